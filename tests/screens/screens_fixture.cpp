// screens_fixture.cpp -- the screens' test fixture.
#include "tests/screens/screens_fixture.h"

#include <cstdio>
#include <vector>

#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/text.h"
#include "platform/window.h"
#include "screens/scenario_select.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/pending.h"
#include "shell/screen.h"
#include "shell/shape_writer.h"
#include "shell/text_draw.h"
#include "tests/support/fixture_scenario.h"

namespace {

constexpr int FIXTURE_MAP_WIDTH = 12, FIXTURE_MAP_HEIGHT = 10;   // the scenario WriteScenario writes

// The interface texts the screens print, every other id a placeholder.
void LoadGuiTexts()
{
  std::vector<std::string> lines(600, "-");
  lines[2] = "China";
  lines[7] = "Germany";
  lines[32] = "East";
  lines[33] = "West";
  lines[34] = "Brilliant Victory";
  lines[35] = "Victory";
  lines[36] = "Minor Victory";
  lines[37] = "Defeat";
  lines[38] = "No side has won";
  lines[162] = "Start the scenario";
  lines[220] = "%s - turn %d of %d";
  lines[316] = "Weather: %s, %s";
  lines[317] = "Fair";
  lines[481] = "Day";
  lines[509] = "Air supremacy %d%%";
  lines[599] = "could not be loaded";
  std::string image;
  for (const std::string& line : lines)
    image += line + "\n";
  ReadTextImage(TEXT_GUI, reinterpret_cast<const u8*>(image.data()), image.size());
}

// The first tile of map picture 0, as large as a map of width x height hexes: a scenario
// is refused when its picture cannot be drawn.
std::vector<u8> MakeMapTileImage(int width, int height)
{
  int px = 0, py = 0;
  HexToPixel(width - 1, height - 1, &px, &py);
  const int w = px + 1, h = py + 1;
  std::vector<u16> pixels(size_t(w) * h, 0x4208);
  const ShapeFrameSource frame{w, h, 0, 0, 0, 0, pixels.data(), false};
  std::vector<u8> image;
  WriteShapeImage(&frame, 1, image);
  return image;
}

void SetTexts(int slot, const std::string& text)
{
  ReadTextImage(slot, reinterpret_cast<const u8*>(text.data()), text.size());
}

}  // namespace

void ScreensTest::SetUp()
{
  plat::headless::Reset();
  ASSERT_EQ(CreateDisplaySurfaces(), plat::DISPLAY_OK);
  ASSERT_EQ(SetupDrawContexts(), 1);
  plat::OpenGameFont(true);
  ClearDirtyRects();
  ClearHotspotState();
  gAppActive = 1;
  mFolder.Put("SCENZR/keep", std::string());
  mFolder.Put("USERZR/keep", std::string());
  mFolder.Put("map/map0000.s16", MakeMapTileImage(FIXTURE_MAP_WIDTH, FIXTURE_MAP_HEIGHT));
  plat::SetProgramFolder(mFolder.Path().c_str());
  ASSERT_TRUE(InitGamePaths());
  FreeAllText();
  LoadGuiTexts();
  gGameMode = GM_NONE;
  gLastGameMode = GM_NONE;
  gEmailGame = 0;
  gIAm = IAM_NONE;
  gCurrentPlayer = -1;
}

void ScreensTest::TearDown()
{
  FreeScenarioList();
  FreeAllText();
  ClearHotspotState();
  ReleaseDisplaySurfaces();
  plat::CloseGameFont();
  plat::SetProgramFolder(nullptr);
  gGameMode = GM_NONE;
  gLastGameMode = GM_NONE;
  gEmailGame = 0;
  gRedrawScreen = 2;
  gRedrawAll = 1;
  gAppActive = 0;
}

void ScreensTest::WriteScenario(const std::string& file, const std::string& title, int day, int month, int year)
{
  SetUpScenarioFixture(FIXTURE_MAP_WIDTH, FIXTURE_MAP_HEIGHT, TERRAIN_CLEAR);
  DefineFixtureEquipment(1, {});
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1, true);
  SetFixtureScenarioPlayer(0, 3);
  SetFixtureScenarioPlayer(1, 8);
  PlaceFixtureUnit(0, 1, 2, 2)->flags |= UF_SCENARIO;
  PlaceFixtureUnit(1, 1, 9, 7)->flags |= UF_SCENARIO;
  gScenario.totalTurns = 12;
  gScenario.startDay = s16(day);
  gScenario.startMonth = s16(month);
  gScenario.startYear = s16(year);
  gScenario.players[0].locationX = 400;
  gScenario.players[0].locationY = 200;
  std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "hills");
  SetTexts(TEXT_SCENARIO, title + "\n");
  SetTexts(TEXT_SCEN_UNITS, "x\n");
  ASSERT_TRUE(WriteMapFile(mFolder.Join("SCENZR/hills.map").c_str()));
  ASSERT_TRUE(SaveScenario(mFolder.Join("SCENZR/" + file).c_str(), false));
  // Nothing of the scenario stays loaded but the equipment.
  ClearUnitTable();
  ClearPlayerTable();
  ClearScenario();
}

void ScreensTest::Click(int x, int y)
{
  gMouseX = s16(x);
  gMouseY = s16(y);
  gLeftButtonDown = 1;
  ScanButtons(plat::MSG_LBUTTON_DOWN, x, y);
  gLeftButtonDown = 0;
  ScanButtons(plat::MSG_LBUTTON_UP, x, y);
}

void ScreensTest::Hover(int x, int y)
{
  gMouseX = s16(x);
  gMouseY = s16(y);
  ScanButtons(plat::MSG_MOUSE_MOVE, x, y);
}
