// The main map screen played with clicks: select, move, undo, attack, end the turn, the
// status line, the toolbar rules, bridge demolition, the panels and the chat log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "game/archive.h"
#include "game/archive_writer.h"
#include "game/bridge_demolition.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "net/session.h"
#include "platform/headless/harness.h"
#include "screens/chat_window.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "screens/unit_screen.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/settings.h"
#include "shell/shape_writer.h"
#include "shell/dirty_rects.h"
#include "shell/text_draw.h"
#include "platform/display.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/combat_fixture.h"
#include "tests/support/surface_pixels.h"

namespace {

constexpr int TOOL_X = 770;
int ToolY(int button) { return button == MAIN_OPTIONS ? 530 : 45 + 36 * button; }

void LoadTexts(int slot, const std::string& text)
{
  ReadTextImage(slot, reinterpret_cast<const u8*>(text.data()), text.size());
}

class MainMapTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    SetUpCombatFixture(14, 10);
    SetFixtureScenarioPlayer(0, 3);
    SetFixtureScenarioPlayer(1, 8);
    gScenario.totalTurns = 10;
    gFogOfWar = 0;
    gViewSide = 0;
    gCurrentPlayer = 0;
    gCurrentUnit = -1;
    gCanUndoMove = 0;
    gAirLayerSelected = 0;
    gMapViewFlags = 0;
    gStrategicMap = 0;
    gTerrainView = 0;
    gMapPixelWidth = gMapPixelHeight = MAP_SURFACE_SIDE;
    gViewLeft = 0, gViewTop = 22, gViewRight = 799, gViewBottom = 571;
    gScrollX = gScrollY = 0;
    gAnimating = 0;
    // A white picture, so that shading shows.
    gMapSurface->Fill(nullptr, 0xFFFF);
    gCleanMapSurface->Fill(nullptr, 0xFFFF);
    ClearShadeMasks();
    std::string misc;
    for (int t = 0; t < 20; ++t)
      misc += "Terrain" + std::to_string(t) + "\n";
    LoadTexts(TEXT_MISC, misc);
    LoadTexts(TEXT_SCENARIO, "Hill 203\n");
  }
  void TearDown() override
  {
    gCurrentPlayer = -1;
    gCurrentUnit = -1;
    gMapPixelWidth = gMapPixelHeight = 0;
    ScreensTest::TearDown();
  }
  // The screen point of a hex centre.
  static void HexPoint(int c, int r, int* x, int* y)
  {
    int px = 0, py = 0;
    HexToPixel(c, r, &px, &py);
    *x = px - gScrollX + gViewLeft;
    *y = py - gScrollY + gViewTop;
  }
  static void ClickHex(int c, int r)
  {
    int x = 0, y = 0;
    HexPoint(c, r, &x, &y);
    Click(x, y);
  }
  static void RightClickHex(int c, int r)
  {
    int x = 0, y = 0;
    HexPoint(c, r, &x, &y);
    gMouseX = s16(x);
    gMouseY = s16(y);
    ScanButtons(plat::MSG_RBUTTON_DOWN, x, y);
  }
  static void HoverHex(int c, int r)
  {
    int x = 0, y = 0;
    HexPoint(c, r, &x, &y);
    Hover(x, y);
  }
  static bool IsHexTinted(int c, int r)
  {
    int px = 0, py = 0;
    HexToPixel(c, r, &px, &py);
    plat::LockedRect locked;
    if (gMapSurface->Lock(nullptr, locked) != plat::DISPLAY_OK)
      return false;
    const u16 pixel = reinterpret_cast<const u16*>(locked.bits + size_t(py) * locked.pitch)[px];
    gMapSurface->Unlock();
    return pixel != 0xFFFF;
  }
  void EnterMap()
  {
    SetGameMode(GM_MAIN_MAP, 1);
    ASSERT_EQ(gGameMode, GM_MAIN_MAP);
    ASSERT_EQ(gHotspotList, gMainMapHotspots);
  }
};

TEST_F(MainMapTest, SelectShadeMoveUndoAttackAndEndTheTurn)
{
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 2, 2);
  Unit* attacker = PlaceCombatUnit(0, CF_TANK, 8, 5);
  Unit* enemy = PlaceCombatUnit(1, CF_TANK, 9, 5);
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(HexDistance(attacker->x, attacker->y, enemy->x, enemy->y), 1);
  EnterMap();

  // Select: the unit becomes active and the hexes it may reach are shaded.
  ClickHex(2, 2);
  ASSERT_EQ(gCurrentUnit, int(tank->slot));
  EXPECT_TRUE(IsHexTinted(2, 4));
  EXPECT_FALSE(IsHexTinted(13, 9));

  // Move by a click: the unit ends on the hex and the move may be undone.
  ClickHex(2, 4);
  EXPECT_EQ(int(tank->x), 2);
  EXPECT_EQ(int(tank->y), 4);
  ASSERT_TRUE(CanUndoMove());
  ASSERT_TRUE(gMainMapHotspots[MAIN_UNDO].flags & HS_ACTIVE);
  Click(TOOL_X, ToolY(MAIN_UNDO));
  EXPECT_EQ(int(tank->x), 2);
  EXPECT_EQ(int(tank->y), 2);
  EXPECT_FALSE(gMainMapHotspots[MAIN_UNDO].flags & HS_ACTIVE);

  // The unit stays active: a click on it deselects it, a second selects it again.
  ASSERT_EQ(gCurrentUnit, int(tank->slot));
  ClickHex(2, 2);
  EXPECT_EQ(gCurrentUnit, -1);
  ClickHex(2, 2);
  EXPECT_EQ(gCurrentUnit, int(tank->slot));

  // Attack the adjacent enemy by a click: the combat's losses are applied.
  ClickHex(8, 5);
  ASSERT_EQ(gCurrentUnit, int(attacker->slot));
  ClickHex(9, 5);
  EXPECT_TRUE(attacker->flags & UF_FIRED);
  EXPECT_TRUE(enemy->status != US_ON_MAP || enemy->strength < 10 || attacker->strength < 10);

  // End Turn: the second player's turn begins with its briefing.
  Click(TOOL_X, ToolY(MAIN_END_TURN));
  EXPECT_EQ(gCurrentPlayer, 1);
  EXPECT_EQ(gGameMode, GM_BRIEFING);
}

TEST_F(MainMapTest, ArrivedReinforcementsAreShownOnceAndTheFirstBecomesActive)
{
  PlaceCombatUnit(0, CF_TANK, 2, 2);
  Unit* arrived = PlaceCombatUnit(0, CF_TANK, 7, 6);
  gArrivedUnits[0].any = 1;
  for (int i = 0; i < ARRIVED_LIST_SIZE; ++i)
    gArrivedUnits[0].slots[i] = -1;
  gArrivedUnits[0].slots[0] = 40;            // names no unit: skipped
  gArrivedUnits[0].slots[1] = arrived->slot;
  plat::headless::PushClick(300, 100);       // closes the notice
  EnterMap();
  EXPECT_EQ(gCurrentUnit, int(arrived->slot));
  EXPECT_EQ(gArrivedUnits[0].any, 0);
  EXPECT_EQ(plat::headless::MessageBoxesShown().size(), 0u);   // the game's own box
}

TEST_F(MainMapTest, StatusLineNamesTheHoveredHexOrItsTerrain)
{
  ScenarioCellPtr(3, 2)->nameId = 1;
  SetFixtureTerrain(5, 5, TERRAIN_FOREST);
  EnterMap();
  char line[160];
  HoverHex(3, 2);
  EXPECT_EQ(gHoverHexX, 3);
  EXPECT_EQ(gHoverHexY, 2);
  EXPECT_STREQ(FormatHexStatus(line, sizeof line, 3, 2), " Hill 203 (3,2)");
  HoverHex(5, 5);
  EXPECT_EQ(gHoverHexX, 5);
  EXPECT_STREQ(FormatHexStatus(line, sizeof line, 5, 5), (" Terrain" + std::to_string(TERRAIN_FOREST) + " (5,5)").c_str());
  // The terrain view names the terrain even where the hex has a name; an unknown name id
  // or terrain gives an empty name, never a read outside the text table.
  gTerrainView = 1;
  EXPECT_STREQ(FormatHexStatus(line, sizeof line, 3, 2), " Terrain0 (3,2)");
  gTerrainView = 0;
  ScenarioCellPtr(3, 2)->nameId = 65535;
  EXPECT_STREQ(FormatHexStatus(line, sizeof line, 3, 2), " Terrain0 (3,2)");
}

// A full redraw clears both bars; in every mode whose map hover writes the status line the
// texts come back at once, not only once the mouse reaches another hex.
TEST_F(MainMapTest, AFullRedrawWritesTheStatusLineAgainInEveryMapMode)
{
  EnterMap();
  HoverHex(3, 2);
  const auto topBarColours = [] {
    const std::vector<u16> screen = ReadPixels(gBackSurface);
    std::vector<u16> seen;
    for (int y = 2; y <= 20; ++y)
      for (int x = 86; x <= 712; ++x) {
        const u16 pixel = screen[size_t(y) * 800 + x];
        if (std::find(seen.begin(), seen.end(), pixel) == seen.end())
          seen.push_back(pixel);
      }
    return seen.size();
  };
  for (const s32 mode : {GM_MAIN_MAP, GM_DEPLOY, GM_AIR_MISSION_TARGET, GM_EDIT_DEPLOY}) {
    gGameMode = mode;   // only the draw routine the modes share runs
    gRedrawScreen = 1;
    DrawMainStatus();
    EXPECT_GT(topBarColours(), 1u) << "mode " << mode << ": the top bar stayed empty";
  }
  gGameMode = GM_MAIN_MAP;
}

TEST_F(MainMapTest, ButtonsThatStartDisabledTakeNoClicks)
{
  // The list as the program starts, before any screen has set a state: undo and deploy
  // are drawn disabled, and a button drawn disabled must not be active.
  for (int i = 0; i < MAIN_BUTTON_COUNT; ++i) {
    const u16 flags = gMainMapHotspots[i].flags;
    EXPECT_FALSE((flags & HS_ACTIVE) && (flags & HS_DISABLED)) << i;
  }
}

TEST_F(MainMapTest, ToolbarFollowsTheTurnAndTheMode)
{
  PlaceCombatUnit(0, CF_TANK, 2, 2);
  PlaceCombatUnit(0, CF_TANK, 4, 4);
  EnterMap();
  const Hotspot* list = gMainMapHotspots;
  EXPECT_TRUE(list[MAIN_NEXT_UNIT].flags & HS_ACTIVE);
  EXPECT_FALSE(list[MAIN_UNDO].flags & HS_ACTIVE);
  EXPECT_FALSE(list[MAIN_CHAT].flags & HS_ACTIVE);   // no network game
  EXPECT_TRUE(list[MAIN_END_TURN].flags & HS_ACTIVE);
  EXPECT_EQ(list[MAIN_END_TURN].shapeId, 77);

  // The computer's turn: nothing but the map takes clicks.
  gPlayerTable[0].computer = 1;
  SetMainButtonsState();
  for (int i = 0; i <= MAIN_OPTIONS; ++i)
    EXPECT_FALSE(list[i].flags & HS_ACTIVE) << i;
  EXPECT_TRUE(list[MAIN_MAP_AREA].flags & HS_ACTIVE);
  gPlayerTable[0].computer = 0;

  // The revealed map: Leave; layer and overview keep the state the last turn left them in.
  for (const u8 computerTurn : {0, 1}) {
    SCOPED_TRACE(computerTurn ? "after the computer's turn" : "after the player's turn");
    SetGameMode(GM_MAIN_MAP, 1);
    gPlayerTable[0].computer = computerTurn;
    SetMainButtonsState();
    gPlayerTable[0].computer = 0;
    SetGameMode(GM_MAP_REVEALED, 1);
    for (int i = 0; i <= MAIN_OPTIONS; ++i) {
      const bool kept = (i == MAIN_LAYER || i == MAIN_STRATEGIC) && !computerTurn;
      EXPECT_EQ((list[i].flags & HS_ACTIVE) != 0, kept || i == MAIN_END_TURN) << i;
      EXPECT_NE((list[i].flags & HS_ACTIVE) != 0, (list[i].flags & HS_DISABLED) != 0) << i;
    }
    EXPECT_EQ(list[MAIN_END_TURN].shapeId, 98);
    EXPECT_EQ(list[MAIN_END_TURN].textId, 440);
  }

  // An air mission in flight: every record off.
  SetGameMode(GM_AIR_MISSION_FLIGHT, 1);
  for (int i = 0; i < MAIN_BUTTON_COUNT; ++i)
    EXPECT_FALSE(list[i].flags & HS_ACTIVE) << i;
}

// The helicopter's pointer says yes exactly where a click moves it.
TEST_F(MainMapTest, HelicopterPointerAgreesWithTheClick)
{
  constexpr int HELICOPTER = 20;
  FixtureEquipment helicopter;
  helicopter.equipClass = CLASS_HELICOPTER;
  helicopter.moveMode = MOVEMODE_AIR;
  helicopter.medium = MEDIUM_AIR;
  helicopter.move = 6;
  struct Case {
    const char* what;
    int x, y;
  };
  const Case cases[] = {
      {"its own hex", 4, 4}, {"an empty hex in reach", 6, 4}, {"a friendly aircraft", 5, 5},
      {"a friendly ground unit", 3, 5}, {"out of reach", 12, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpCombatFixture(14, 10);
    SetFixtureScenarioPlayer(0, 3);
    SetFixtureScenarioPlayer(1, 8);
    gFogOfWar = 0;
    DefineFixtureEquipment(HELICOPTER, helicopter);
    Unit* heli = PlaceCombatUnit(0, HELICOPTER, 4, 4);
    PlaceCombatUnit(0, CF_FIGHTER, 5, 5);
    PlaceCombatUnit(0, CF_TANK, 3, 5);
    gGameMode = GM_NONE;
    EnterMap();
    ClickHex(4, 4);
    ASSERT_EQ(gCurrentUnit, int(heli->slot));
    ASSERT_EQ(gAirLayerSelected, 1);
    HoverHex(c.x, c.y);
    ASSERT_EQ(gTargetCursorKind, 1);
    const bool says = gTargetCursorLegal != 0;
    ClickHex(c.x, c.y);
    const bool moved = heli->x == c.x && heli->y == c.y && !(c.x == 4 && c.y == 4);
    EXPECT_EQ(says, moved);
  }
}

TEST_F(MainMapTest, RightClickShowsOnlyUnitsSeenWellEnough)
{
  // A right click on a unit shows it and leaves the active unit alone; one anywhere on
  // that screen closes it; one on an empty hex of the map deselects.
  Unit* own = PlaceCombatUnit(0, CF_TANK, 2, 2);
  EnterMap();
  ClickHex(2, 2);
  ASSERT_EQ(gCurrentUnit, int(own->slot));
  RightClickHex(2, 2);
  EXPECT_EQ(gGameMode, GM_UNIT_INFO);
  EXPECT_EQ(gUnitScreenUnit, own);
  EXPECT_EQ(gCurrentUnit, int(own->slot));
  RightClickHex(6, 6);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  RightClickHex(6, 6);
  EXPECT_EQ(gCurrentUnit, -1);

  // An enemy only when it is seen clearly.
  Unit* enemy = PlaceCombatUnit(1, CF_TANK, 4, 4);
  gFogOfWar = 1;
  enemy->visibility = 3;
  RightClickHex(4, 4);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  enemy->visibility = 4;
  RightClickHex(4, 4);
  EXPECT_EQ(gGameMode, GM_UNIT_INFO);
  EXPECT_EQ(gUnitScreenUnit, enemy);
}

class BridgeTest : public MainMapTest {
 protected:
  // Map picture 1 with one bridge on hex (5, 4), loaded from the scenario folder with its
  // bridge shapes from an archive; a road runs through the hex to two neighbours.
  void SetUp() override
  {
    MainMapTest::SetUp();
    std::memcpy(mSavedTable, gBridgeTable, sizeof mSavedTable);
    std::memset(gBridgeState, 0, sizeof gBridgeState);
    int px = 0, py = 0;
    HexToPixel(5, 4, &px, &py);
    gBridgeTable[1][0].pixelX = s16(px - 10);
    gBridgeTable[1][0].pixelY = s16(py - 5);
    gBridgeTable[1][1].pixelX = -1;
    std::vector<u16> pixels(20 * 10, 0x1234);
    const ShapeFrameSource frame{20, 10, 0, 0, 0, 0, pixels.data(), false};
    ASSERT_TRUE(WriteShapeImage(&frame, 1, mShape));
    const ArchiveMember member{"br_01.s16", mShape.data(), mShape.size()};
    ASSERT_TRUE(WriteArchiveImage(std::span<const ArchiveMember>(&member, 1), mArchive));
    ASSERT_TRUE(OpenArchiveImage(mArchive, ARCHIVE_HANDLES));
    gMap.picture = 1;
    ASSERT_TRUE(WriteMapFile(mFolder.Join("SCENZR/bridge.map").c_str()));
    ASSERT_TRUE(LoadMap("bridge", true));
    ASSERT_EQ(FindBridgeAt(5, 4), 0);
    int nx = 5, ny = 4;
    ASSERT_TRUE(StepToNeighbour(1, &nx, &ny));
    mNorth[0] = nx, mNorth[1] = ny;
    nx = 5, ny = 4;
    ASSERT_TRUE(StepToNeighbour(5, &nx, &ny));
    mSouth[0] = nx, mSouth[1] = ny;
    PutRoads();
  }
  void PutRoads()
  {
    SetFixtureRoads(5, 4, 0x22);
    SetFixtureRoads(mNorth[0], mNorth[1], 0x20);
    SetFixtureRoads(mSouth[0], mSouth[1], 0x02);
  }
  void TearDown() override
  {
    std::memcpy(gBridgeTable, mSavedTable, sizeof mSavedTable);
    std::memset(gBridgeState, 0, sizeof gBridgeState);
    CloseArchive();
    gNetworkGame = 0;
    MainMapTest::TearDown();
  }
  Unit* PlaceEngineer(int x, int y)
  {
    Unit* unit = PlaceCombatUnit(0, CF_INFANTRY, x, y);
    GetEquipmentPtr(CF_INFANTRY)->flags |= EQUIP_ENGINEER_1;
    return unit;
  }
  BridgeEntry mSavedTable[MAP_PICTURE_COUNT][MAX_BRIDGES];
  std::vector<u8> mShape, mArchive;
  int mNorth[2], mSouth[2];
};

TEST_F(BridgeTest, ArmedClickBlowsTheBridgeAndTheCutSurvivesAMapReload)
{
  Unit* engineer = PlaceEngineer(mSouth[0], mSouth[1]);
  EnterMap();
  ClickHex(engineer->x, engineer->y);
  ASSERT_EQ(gCurrentUnit, int(engineer->slot));
  RightClickHex(5, 4);
  ASSERT_EQ(gDemolishArmed, 1);
  ClickHex(5, 4);
  EXPECT_EQ(gBridgeState[0], 1);
  EXPECT_EQ(MapCellPtr(5, 4)->roads, 0);
  EXPECT_EQ(MapCellPtr(mNorth[0], mNorth[1])->roads, 0);
  EXPECT_EQ(MapCellPtr(mSouth[0], mSouth[1])->roads, 0);
  EXPECT_TRUE(engineer->flags & UF_FIRED);
  EXPECT_EQ(gCurrentUnit, -1);
  EXPECT_EQ(int(engineer->x), mSouth[0]);   // it did not move onto the hex
  EXPECT_EQ(FindIntactBridge(5, 4), -1);

  // A load reads the road masks from the map file again; the saved states cut them again.
  PutRoads();
  ASSERT_TRUE(WriteMapFile(mFolder.Join("SCENZR/bridge.map").c_str()));
  const u8 saved = gBridgeState[0];
  ASSERT_TRUE(LoadMap("bridge", true));
  gBridgeState[0] = saved;
  ASSERT_EQ(MapCellPtr(5, 4)->roads, 0x22);
  ReapplyBridgeCuts();
  EXPECT_EQ(MapCellPtr(5, 4)->roads, 0);
  EXPECT_EQ(MapCellPtr(mNorth[0], mNorth[1])->roads, 0);
}

TEST_F(BridgeTest, NoDemolitionWithoutArmingForNonEngineersOrInANetworkGame)
{
  Unit* engineer = PlaceEngineer(mSouth[0], mSouth[1]);
  EXPECT_TRUE(CanDemolishBridgeAt(engineer, 5, 4));
  EXPECT_FALSE(CanDemolishBridgeAt(engineer, 7, 7));   // no bridge there, not adjacent
  gNetworkGame = 1;
  EXPECT_FALSE(CanDemolishBridgeAt(engineer, 5, 4));
  gNetworkGame = 0;
  Unit* tank = PlaceCombatUnit(0, CF_TANK, mNorth[0], mNorth[1]);
  EXPECT_FALSE(CanDemolishBridgeAt(tank, 5, 4));
  engineer->flags |= UF_FIRED;
  EXPECT_FALSE(CanDemolishBridgeAt(engineer, 5, 4));
  engineer->flags &= ~u32(UF_FIRED);

  // Without the arming right click a click on the bridge hex moves the engineer.
  EnterMap();
  ClickHex(engineer->x, engineer->y);
  ASSERT_EQ(gCurrentUnit, int(engineer->slot));
  ClickHex(5, 4);
  EXPECT_EQ(gBridgeState[0], 0);
  EXPECT_EQ(int(engineer->x), 5);
  EXPECT_EQ(int(engineer->y), 4);
}

TEST_F(MainMapTest, PanelsSwapTheToolbarList)
{
  EnterMap();
  Click(TOOL_X, ToolY(MAIN_GAME_MENU));
  EXPECT_EQ(gMapViewFlags, MAPVIEW_GAME_MENU);
  EXPECT_NE(gHotspotList, gMainMapHotspots);
  // Game menu button 2 opens the sound panel; its back button returns to the menu.
  Click(TOOL_X, 210);
  EXPECT_EQ(gMapViewFlags, MAPVIEW_SOUND_PANEL);
  // Closing the panels while the sound panel is open leaves the game menu shown.
  CloseMapViewPanels();
  EXPECT_EQ(gMapViewFlags, MAPVIEW_GAME_MENU | MAPVIEW_SOUND_PANEL);
  CloseMapViewPanels();
  EXPECT_EQ(gMapViewFlags, MAPVIEW_SOUND_PANEL);
  ToggleMapViewPanel(PANEL_SOUND);
  ToggleMapViewPanel(PANEL_GAME_MENU);
  EXPECT_EQ(gMapViewFlags, 0);
  EXPECT_EQ(gHotspotList, gMainMapHotspots);

  ToggleFullScreenMap();
  EXPECT_EQ(gMapViewFlags, MAPVIEW_FULL_MAP);
  ToggleFullScreenMap();
  EXPECT_EQ(gHotspotList, gMainMapHotspots);
}

TEST_F(MainMapTest, VolumeTrackClicksAndStoredVolumesGiveLevelsInRange)
{
  EnterMap();
  ToggleMapViewPanel(PANEL_GAME_MENU);
  ToggleMapViewPanel(PANEL_SOUND);
  Click(780, 85);    // the top of the music track
  EXPECT_EQ(gMusicLevel, 15);
  Click(780, 252);   // its bottom
  EXPECT_EQ(gMusicLevel, 0);
  for (int volume : {0, 50, 95, 96, 100}) {
    gSettings.musicVolume = s16(volume);
    InitSoundSliders();
    EXPECT_GE(gMusicLevel, 0) << volume;
    EXPECT_LE(gMusicLevel, 15) << volume;
  }
}

TEST_F(MainMapTest, ChatLogKeepsTheLast25LinesCutToFit)
{
  gChatIx = 0;
  gChatWindowOpen = 0;
  gChatUnread = 0;
  for (int i = 0; i < 26; ++i)
    AddChatLine(std::to_string(i).c_str(), i % 4, 0);
  EXPECT_EQ(gChatIx, 25);
  EXPECT_STREQ(gChatLog[0].text, "1");
  EXPECT_STREQ(gChatLog[24].text, "25");
  EXPECT_EQ(gChatOffset, 14);
  EXPECT_EQ(gChatUnread, 1);

  // A 100-character line keeps its NUL and the sender byte.
  const std::string longLine(120, 'x');
  AddChatLine(longLine.c_str(), 2, 0);
  EXPECT_EQ(std::strlen(gChatLog[24].text), size_t(CHAT_MAX_CHARS));
  EXPECT_EQ(gChatLog[24].sender, 2);

  // Received lines: a sender outside 0-3 is dropped, an unterminated text is cut.
  const s16 before = gChatIx;
  ReceiveChatLine("hi", 3, 7);
  EXPECT_STREQ(gChatLog[24].text, std::string(CHAT_MAX_CHARS, 'x').c_str());
  char raw[CHAT_TEXT_SIZE];
  std::memset(raw, 'y', sizeof raw);
  ReceiveChatLine(raw, sizeof raw, 1);
  EXPECT_EQ(gChatIx, before);
  EXPECT_EQ(std::strlen(gChatLog[24].text), size_t(CHAT_MAX_CHARS));
  EXPECT_EQ(gChatLog[24].sender, 1);
  gChatIx = 0;
  gChatUnread = 0;
}

// An idle frame with the chat window open copies and presents nothing; drawing under the
// window has it blitted again over the change.
TEST_F(MainMapTest, AnOpenChatWindowIsBlittedAgainOnlyOverWhatWasDrawnUnderIt)
{
  gChatIx = 0;
  gChatWindowOpen = 0;
  EnterMap();
  plat::headless::PushKey(plat::KEY_ESCAPE);   // ends the entry the window opens with
  ToggleChatWindow();
  ASSERT_EQ(gChatWindowOpen, 1);
  RefreshScreen();   // the full frame the window asked for
  DrawPartialFrame();
  plat::PresentIfDirty();
  const u64 presents = plat::GetPresentCount();
  for (int pass = 0; pass < 3; ++pass) {
    DrawPartialFrame();
    plat::PresentIfDirty();
  }
  EXPECT_EQ(plat::GetPresentCount(), presents);
  const plat::Rect chat = ChatWindowRect();
  AddDirtyRect(chat.left + 10, chat.top + 10, chat.left + 20, chat.top + 20);
  RefreshChatOverlayOverChanges();
  ASSERT_EQ(gDirtyRectCount, 1);
  EXPECT_EQ(gDirtyRects[0].left, chat.left);
  EXPECT_EQ(gDirtyRects[0].bottom, chat.bottom);
  ClearDirtyRects();
  ToggleChatWindow();
  gChatIx = 0;
}

TEST_F(MainMapTest, ChatEntrySendsEachLineUntilEscAndAClickOnTheMapEndsIt)
{
  gNetworkGame = 1;
  gIAm = 0;
  gChatIx = 0;
  gChatWindowOpen = 0;
  PlaceCombatUnit(0, CF_TANK, 2, 2);
  EnterMap();
  // Enter sends a line and starts the next entry; Esc sends what was typed and ends.
  plat::headless::PushText("hello");
  plat::headless::PushKey(plat::KEY_RETURN);
  plat::headless::PushText("bye");
  plat::headless::PushKey(plat::KEY_ESCAPE);
  Click(TOOL_X, ToolY(MAIN_CHAT));
  EXPECT_EQ(gChatWindowOpen, 1);
  ASSERT_EQ(gChatIx, 2);
  EXPECT_STREQ(gChatLog[0].text, "hello");
  EXPECT_STREQ(gChatLog[1].text, "bye");
  EXPECT_EQ(gChatLog[0].sender, 0);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);

  // A click on a unit during the entry ends it unsent and selects the unit.
  int x = 0, y = 0;
  HexPoint(2, 2, &x, &y);
  plat::headless::PushText("half");
  plat::headless::PushClick(x, y);
  RunChatEntry();
  EXPECT_EQ(gChatIx, 2);
  EXPECT_EQ(gCurrentUnit, 0);
  ToggleChatWindow();
  EXPECT_EQ(gChatWindowOpen, 0);
  gNetworkGame = 0;
  gIAm = IAM_NONE;
  gChatIx = 0;
}

}  // namespace
