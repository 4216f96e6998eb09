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
#include "net/session.h"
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
#include "shell/screen.h"
#include "shell/shape_writer.h"
#include "shell/text_draw.h"
#include "tests/support/fixture_scenario.h"

namespace {

// The interface texts the screens print, every other id a placeholder.
void LoadGuiTexts()
{
  // A text's id is its position here, counted from 0, so 600 lines cover the ids up to 599, the
  // highest one set below.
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
  // Follows a file name in the message box, as in "hills.map could not be loaded".
  lines[599] = "could not be loaded";
  std::string image;
  for (const std::string& line : lines)
    image += line + "\n";
  ReadTextImage(TEXT_GUI, reinterpret_cast<const u8*>(image.data()), image.size());
}

}  // namespace

// The platform is reset before the surfaces and draw contexts are made, and the folder is filled
// before it becomes the program folder. A failed ASSERT ends this method at once; gtest then skips
// the test body but still calls TearDown.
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
  // A scenario does not load without this first picture tile, so it is made to the fixture
  // scenario's size.
  mFolder.Put("map/map0000.s16", MakeFixtureMapTile(FIXTURE_SCENARIO_WIDTH, FIXTURE_SCENARIO_HEIGHT));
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
  // mFolder is destroyed only after TearDown, so the program folder is let go while its path still
  // exists.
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
  WriteFixtureScenarioFile(mFolder, file, title, day, month, year);
  ASSERT_TRUE(mFolder.Has("SCENZR/" + file));
}

// The mouse globals are set before each dispatch so that code reading them agrees with the
// arguments; the button flag is already 0 when the release is sent.
void ScreensTest::Click(int x, int y)
{
  gMouseX = s16(x);
  gMouseY = s16(y);
  gLeftButtonDown = 1;
  ScanButtons(plat::MSG_LBUTTON_DOWN, x, y);
  gLeftButtonDown = 0;
  ScanButtons(plat::MSG_LBUTTON_UP, x, y);
}

// Leaves gLeftButtonDown as it was, which is 0 after a Click.
void ScreensTest::Hover(int x, int y)
{
  gMouseX = s16(x);
  gMouseY = s16(y);
  ScanButtons(plat::MSG_MOUSE_MOVE, x, y);
}
