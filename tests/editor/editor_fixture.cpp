// editor_fixture.cpp -- the editor pages' test fixture.
#include "tests/editor/editor_fixture.h"

#include <cstdio>
#include <vector>

#include "editor/map_chooser.h"
#include "editor/scenario_dialogs.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit_values.h"
#include "net/session.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/text.h"
#include "platform/window.h"
#include "screens/main_map.h"
#include "screens/scenario_select.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/shape_writer.h"
#include "shell/text_draw.h"
#include "tests/support/fixture_scenario.h"

// The extern declarations in the header give these two constants external linkage; a plain const
// pointer at namespace scope would stay private to this file. LoadEditorTexts puts the same
// strings into the text table, so a test compares against what the editor was given.
const char* const kNoMapText = "The scenario has no map";
const char* const kLeaveQuestion = "Leave the editor?";

namespace {

// The interface texts the editor prints, every other id a placeholder.
void LoadEditorTexts()
{
  // A line's index is its text id, so the table covers ids 0 to 599.
  std::vector<std::string> lines(600, "-");
  lines[113] = "Prestige";
  lines[138] = "Describe the scenario";
  lines[244] = "New scenario";
  lines[269] = "No leader";
  // Ability a has its name at id 269 + a: 9 to 43 fill ids 278 to 312, ending just before the
  // random leader's 313. The "No leader" text at 269 fits the same rule as ability 0.
  for (int a = 9; a <= 43; ++a)
    lines[size_t(269 + a)] = "Ability " + std::to_string(a);
  lines[313] = "Random leader";
  lines[369] = kNoMapText;
  lines[370] = "The scenario has no title";
  lines[371] = "A side has no player";
  lines[372] = "A player has no nation";
  lines[373] = "A player has no units";
  lines[374] = "A reserve unit arrives on turn 0";
  lines[375] = "A side has no victory hex";
  lines[376] = "A player has no units on the map";
  lines[536] = "Make a new scenario";
  lines[575] = "Strength %d (%d)";
  lines[577] = kLeaveQuestion;
  std::string image;
  for (const std::string& line : lines)
    image += line + "\n";
  ReadTextImage(TEXT_GUI, reinterpret_cast<const u8*>(image.data()), image.size());
}

// Each type starts from the FixtureEquipment defaults and overrides only what sets it apart; the
// tank is the defaults unchanged.
void DefineEquipment()
{
  ClearEquipmentTable();
  FixtureEquipment tank;
  DefineFixtureEquipment(EF_TANK, tank);
  FixtureEquipment infantry;
  infantry.equipClass = CLASS_INFANTRY;
  infantry.moveMode = MOVEMODE_LEG;
  DefineFixtureEquipment(EF_INFANTRY, infantry);
  FixtureEquipment fighter;
  fighter.equipClass = CLASS_FIGHTER;
  fighter.moveMode = MOVEMODE_AIR;
  fighter.medium = MEDIUM_AIR;
  DefineFixtureEquipment(EF_FIGHTER, fighter);
  FixtureEquipment fort;
  fort.equipClass = CLASS_FORT;
  DefineFixtureEquipment(EF_FORT, fort);
  FixtureEquipment supply;
  supply.equipClass = CLASS_TRUCK;
  // This assignment replaces the whole flag word, so EQUIP_VALID has to be named again beside
  // EQUIP_SUPPLY.
  supply.flags = EQUIP_VALID | EQUIP_SUPPLY;
  DefineFixtureEquipment(EF_SUPPLY, supply);
  // The loop relies on the EF_ ids being consecutive from EF_TANK to EF_SUPPLY; a type added after
  // EF_SUPPLY would miss these values.
  for (int id = EF_TANK; id <= EF_SUPPLY; ++id) {
    gEquipment[id].value = 10;
    gEquipment[id].maxAmmo = 5;
    gEquipment[id].iconShape = -1;
    gEquipment[id].nation = 1;
  }
}

}  // namespace

// Game state lives in globals that outlast a test, so each one the pages depend on is set here
// whatever the previous test left. A failed ASSERT here keeps the test body from running, but
// gtest still calls TearDown.
void EditorTest::SetUp()
{
  plat::headless::Reset();
  ASSERT_EQ(CreateDisplaySurfaces(), plat::DISPLAY_OK);
  ASSERT_EQ(SetupDrawContexts(), 1);
  plat::OpenGameFont(true);
  ClearDirtyRects();
  ClearHotspotState();
  ClearMapObjects();
  ClearLeaderTable();
  gAppActive = 1;
  // A file in each folder makes the folder exist, ready for the maps and scenarios saved there
  // later by path.
  mFolder.Put("SCENZR/keep", std::string());
  mFolder.Put("USERZR/keep", std::string());
  // Picture 0: one 640 x 480 tile.
  std::vector<u16> pixels(size_t(640) * 480, 0x2222);
  // The frame only points at the pixels, so the vector must live until WriteShapeImage has run.
  ShapeFrameSource frame{640, 480, 0, 0, 0, 0, pixels.data(), true};
  std::vector<u8> tile;
  ASSERT_TRUE(WriteShapeImage(&frame, 1, tile));
  mFolder.Put("map/map0000.s16", tile);
  plat::SetProgramFolder(mFolder.Path().c_str());
  ASSERT_TRUE(InitGamePaths());
  FreeAllText();
  LoadEditorTexts();
  DefineEquipment();
  ClearUnitTable();
  ClearPlayerTable();
  ClearScenario();
  WriteMap("plain");
  // WriteMap has left its hexes in gMap, but no map counts as loaded; StartNewScenario later
  // checks that this is no longer -1.
  gCurrentMap = -1;
  gScenarioJustLoaded = 0;   // an earlier test's load would have the settings dialog reload its map
  gMapLoadedInDialog = 0;
  gShowHexGrid = 0;
  gStrategicMap = 0;
  gAirLayerSelected = 0;
  gScrollX = gScrollY = 0;
  gGameMode = GM_START_MENU;
  gLastGameMode = GM_NONE;
  gInEditor = 0;
  gIAm = IAM_NONE;
  gCurrentPlayer = -1;
  gCurrentUnit = -1;
}

void EditorTest::TearDown()
{
  FreeScenarioList();
  FreeAllText();
  ClearHotspotState();
  ClearMapObjects();
  ClearUnitTable();
  ReleaseDisplaySurfaces();
  plat::CloseGameFont();
  // The temporary folder belongs to the fixture object, which outlives TearDown, so the platform
  // lets go of the path while the folder still exists.
  plat::SetProgramFolder(nullptr);
  gGameMode = GM_NONE;
  gLastGameMode = GM_NONE;
  gInEditor = 0;
  gCurrentMap = -1;
  gShowHexGrid = 0;
  gStrategicMap = 0;
  gRedrawScreen = 2;
  gRedrawAll = 1;
  gAppActive = 0;
}

// Builds the map in the global gMap, replacing any map a test has loaded there. The city at (3, 3)
// and the ocean at (4, 4) are fixed and are written after the fill, so they stand out whatever
// terrain is passed.
void EditorTest::WriteMap(const std::string& name, int terrain)
{
  ClearMapData();
  gMap.picture = 0;
  gMap.width = 14;
  gMap.height = 11;
  for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < MAP_MAX_WIDTH; ++x)
      gMap.hexes[y][x].terrain = u16(terrain);
  gMap.hexes[3][3].terrain = TERRAIN_CITY;
  gMap.hexes[4][4].terrain = TERRAIN_OCEAN;
  ASSERT_TRUE(WriteMapFile(mFolder.Join("SCENZR/" + name + ".map").c_str()));
}

// Composes the scenario in the live unit, player and scenario tables, saves it and clears them
// again. Call it before setting up units or players of the test's own, since those would be lost.
void EditorTest::WriteScenarioFile(const std::string& folder, const std::string& file, const std::string& title)
{
  ClearUnitTable();
  ClearPlayerTable();
  ClearScenario();
  AddFixturePlayer(0, 1);
  AddFixturePlayer(1, 0);
  SetFixtureScenarioPlayer(0, 1);
  SetFixtureScenarioPlayer(1, 3);
  PlaceFixtureUnit(0, EF_TANK, 2, 2)->flags |= UF_SCENARIO;
  PlaceFixtureUnit(1, EF_TANK, 8, 7)->flags |= UF_SCENARIO;
  gScenario.totalTurns = 8;
  gScenario.startDay = 1;
  gScenario.startMonth = 5;
  gScenario.startYear = 90;
  std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "plain.map");
  // Where the editor puts a scenario's description: a .ply file of the user folder.
  const std::string base = file.substr(0, file.find('.'));
  // The part before the first dot: "one.scn" gives "one", and a name without a dot is taken whole.
  std::snprintf(gScenario.descriptionName, sizeof gScenario.descriptionName, "%s", base.c_str());
  gScenario.descriptionInUserFolder = 1;
  std::snprintf(gScenarioDescription, sizeof gScenarioDescription, "About %s", title.c_str());
  const std::string texts = title + "\n";
  ReadTextImage(TEXT_SCENARIO, reinterpret_cast<const u8*>(texts.data()), texts.size());
  ReadTextImage(TEXT_SCEN_UNITS, reinterpret_cast<const u8*>("x\n"), 2);
  ASSERT_TRUE(SaveScenario(mFolder.Join(folder + "/" + file).c_str(), folder == "USERZR"));
  // Emptied so that a test sees this scenario's contents only by loading the file.
  ClearUnitTable();
  ClearPlayerTable();
  ClearScenario();
  FreeScenarioText();
}

void EditorTest::EnterEditorFromStartMenu()
{
  // Assigned directly, so that the mode change starts from the start menu whichever page the test
  // was on.
  gGameMode = GM_START_MENU;
  SetGameMode(GM_EDIT_SCENARIO_LIST, 1);
}

// Each click relies on the page the one before it opened, hence the mode checks in between. A
// failed ASSERT ends only this helper; the calling test runs on.
void EditorTest::StartNewScenario()
{
  EnterEditorFromStartMenu();
  Click(676, 540);   // Continue with the new-scenario row
  ASSERT_EQ(gGameMode, GM_MAP_CHOOSER);
  // Row 0 must be the fixture's map, because the next click continues with the first row without
  // choosing one.
  ASSERT_STREQ(GetMapListName(0), "plain.map");
  Click(676, 528);   // Continue with the first map
  ASSERT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);
  ASSERT_NE(gCurrentMap, -1);
}

// The position goes both into the mouse globals and into the message, and gLeftButtonDown is held
// only around the press, so code reading either source sees the same click.
void EditorTest::Click(int x, int y)
{
  gMouseX = s16(x);
  gMouseY = s16(y);
  gLeftButtonDown = 1;
  ScanButtons(plat::MSG_LBUTTON_DOWN, x, y);
  gLeftButtonDown = 0;
  ScanButtons(plat::MSG_LBUTTON_UP, x, y);
}

// Only the press is sent; no release follows and gLeftButtonDown is left alone.
void EditorTest::RightClick(int x, int y)
{
  gMouseX = s16(x);
  gMouseY = s16(y);
  ScanButtons(plat::MSG_RBUTTON_DOWN, x, y);
}

void EditorTest::Hover(int x, int y)
{
  gMouseX = s16(x);
  gMouseY = s16(y);
  ScanButtons(plat::MSG_MOUSE_MOVE, x, y);
}

// Map pixels become screen pixels by taking off the scroll and adding the view's corner: map x 300
// with a scroll of 120 and a view starting at 10 gives 190. The result is stale once the map
// scrolls.
void EditorTest::HexOnScreen(int x, int y, int* sx, int* sy)
{
  int px = 0, py = 0;
  HexToPixel(x, y, &px, &py);
  *sx = px - gScrollX + gViewLeft;
  *sy = py - gScrollY + gViewTop;
}

// The request is zeroed first, so fields not named here are 0. The price is the scenario one, so a
// test has to give the player prestige beforehand.
int EditorTest::BuyUnit(int player, int equipment)
{
  PurchaseRequest request{};
  request.equipment = s16(equipment);
  request.player = s16(player);
  request.priceKind = PRICE_SCENARIO;
  return PurchaseUnit(request);
}

// The occupancy is rebuilt only after a successful placement; an empty pointer or a refused hex
// returns false before that.
bool EditorTest::PlaceBoughtUnit(int player, int slot, int x, int y)
{
  Unit* unit = GetUnitPtr(player, slot);
  if (unit == nullptr || !PlaceUnit(x, y, unit, 1, 0, 0))
    return false;
  RebuildOccupancy();
  return true;
}
