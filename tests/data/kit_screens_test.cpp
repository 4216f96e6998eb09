// kit_screens_test.cpp -- a player's path through the screens on the kit: start menu,
// scenario selection, the briefing of turn 1, the map, and from the end screen back; Esc on
// the e-mail start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/victory.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "screens/briefing.h"
#include "screens/end_screen.h"
#include "screens/scenario_select.h"
#include "screens/start_menu.h"
#include "shell/app_state.h"
#include "shell/command.h"
#include "shell/display_surfaces.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/interface_shapes.h"
#include "shell/shape.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/yes_no_box.h"
#include "tests/data/kit_folder.h"
#include "tests/support/surface_pixels.h"

namespace {

void Click(int x, int y) { ClickOnKitScreen(x, y); }

void Hover(int x, int y)
{
  gMouseX = s16(x);
  gMouseY = s16(y);
  ScanButtons(plat::MSG_MOUSE_MOVE, x, y);
}

// The next frame as the player sees it.
std::vector<u16> PresentFrame()
{
  DrawModalFrame();
  return ReadPixels(plat::GetPrimarySurface());
}

TEST(KitScreens, StartMenuToTheBriefingAndTheMapAndFromTheEndScreenBack)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  ASSERT_EQ(gGameMode, GM_START_MENU);

  // The kit's two-player scenarios are listed; the first one starts with player 1 played
  // by the computer.
  Click(382, 555);
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);
  ASSERT_GE(gScenarioCount, 1);
  const std::string file = gScenarioList[0].fileName;
  Click(100, 50);
  EXPECT_EQ(gScenarioSel, 0);
  // Its marker stands on the world picture, drawn after the description around it.
  {
    const ShapeItem* marker = GetShapeItem(&gMplayShapes, 45);
    ASSERT_NE(marker, nullptr);
    const int x = gScenarioList[0].players[0].locationX, y = gScenarioList[0].players[0].locationY;
    const std::vector<u16> screen = ReadPixels(gBackSurface);
    const std::vector<u16> picture = ReadPixels(marker->surface.get());
    const int cx = marker->width / 2, cy = marker->height / 2;
    EXPECT_EQ(screen[size_t(y + cy) * 800 + x + cx], picture[size_t(cy) * marker->width + cx]);
  }
  EXPECT_EQ(gSideComputerButton[1], 1);
  Click(253, 556);
  ASSERT_EQ(gGameMode, GM_BRIEFING) << file;
  EXPECT_EQ(gTurn, 1);
  EXPECT_EQ(gPlayerTable[1].computer, 1);
  char date[160];
  EXPECT_STRNE(FormatBriefingDate(date, sizeof date), "") << file;

  // Continue: deployment or the map.
  Click(400, 300);
  EXPECT_TRUE(gGameMode == GM_MAIN_MAP || gGameMode == GM_DEPLOY) << gGameMode;

  // A decided scenario's end screen, then back to the start menu.
  gTurn = s16(gScenario.totalTurns + 1);
  GoToEndScreen();
  ASSERT_EQ(gGameMode, GM_END_OF_SCENARIO);
  EXPECT_NE(gScenarioResult, RESULT_NONE);
  Click(100, 100);
  EXPECT_EQ(gGameMode, GM_START_MENU);

  // The same scenario again in the same run: its briefing lies over the map as the first
  // one did, not over the scenario screen the pages last held.
  Click(382, 555);
  Click(100, 50);
  Click(253, 556);
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  const std::vector<u16> shown = ReadPixels(gBackSurface);
  gRedrawAll = 1;   // the map view copied afresh
  DrawWinnerBackdrop();
  const std::vector<u16> map = ReadPixels(gBackSurface);
  ASSERT_EQ(shown.size(), map.size());
  for (int y = 30; y < 180; y += 10)   // above the panel and its tip
    for (int x = 0; x < 800; x += 40)
      ASSERT_EQ(shown[size_t(y) * 800 + x], map[size_t(y) * 800 + x]) << x << "," << y;

  StopProgramOnKit();
}

// A full frame as the player sees it, the mouse resting inside the boxes below.
std::vector<u16> FullFrame()
{
  gMouseX = 380;
  gMouseY = 250;
  RedrawScreenNow();
  return ReadPixels(plat::GetPrimarySurface());
}

// A screen under an overlay keeps what its own buttons draw. Only the overlay may differ:
// its box (frame 0 of the game-function shapes at (194,184), the yes/no box and the option
// menu alike) and its own buttons, some of which reach past the box; and the two status bars
// with their corner pieces, which every overlay clears.
void ExpectSameAroundTheOverlay(const std::vector<u16>& before, const std::vector<u16>& after, const char* what)
{
  const ShapeItem* box = GetShapeItem(&gGameFuncShapes, 0);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(before.size(), after.size());
  std::vector<plat::Rect> overlay = {{194, 184, 194 + box->width - 1, 184 + box->height - 1}};
  for (int i = 0; i < gHotspotCount; ++i)
    if (gHotspotList[i].right - gHotspotList[i].left < 700)   // not the whole-screen record
      overlay.push_back({gHotspotList[i].left, gHotspotList[i].top, gHotspotList[i].right, gHotspotList[i].bottom});
  const int top = std::max(22, int(GetShapeItem(&gMainBarShapes, 0)->height)), bottom = 570;
  int changed = 0, firstX = -1, firstY = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < 800; ++x) {
      const bool inOverlay = std::any_of(overlay.begin(), overlay.end(), [&](const plat::Rect& r) {
        return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
      });
      if (!inOverlay && before[size_t(y) * 800 + x] != after[size_t(y) * 800 + x] && changed++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  EXPECT_EQ(changed, 0) << what << ": " << changed << " pixels changed, the first at (" << firstX << "," << firstY
                        << ")";
}

// The middle pixel of a shape frame drawn at (x, y) of the screen.
void ExpectShapeOnScreen(const std::vector<u16>& screen, const ShapeTable* table, int frame, int x, int y, const char* what)
{
  const ShapeItem* item = GetShapeItem(table, frame);
  ASSERT_NE(item, nullptr) << what;
  const std::vector<u16> picture = ReadPixels(item->surface.get());
  const int cx = item->width / 2, cy = item->height / 2;
  EXPECT_EQ(screen[size_t(y + cy) * 800 + x + cx], picture[size_t(cy) * item->width + cx]) << what;
}

void OpenYesNoBox()
{
  std::strcpy(gYesNoText, "Leave the program?");
  gYesNoTwoButtons = 1;
  SetGameMode(GM_YES_NO, 0);
}

TEST(KitScreens, OverlaysKeepWhatTheButtonsOfTheScreenUnderThemDraw)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  gAppActive = 1;   // the window is shown: frames are drawn
  // The scenario selection with a scenario chosen: its flags and its marker.
  Click(382, 555);
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);
  Click(100, 85);   // Signal Ridge, which starts on the map
  ASSERT_EQ(gScenarioSel, 1);
  std::vector<u16> screen = FullFrame();
  OpenYesNoBox();
  const std::vector<u16> boxed = FullFrame();
  ExpectSameAroundTheOverlay(screen, boxed, "a box over the scenario selection");
  // The side flags, which a full redraw draws too.
  for (int player = 0; player < 2; ++player)
    ExpectShapeOnScreen(boxed, &gFlagShapes, gScenarioList[1].players[player].nations[0] - 1, 48, player == 0 ? 479 : 548,
                        "a side flag");
  RestoreLastGameMode();
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);

  // The main map: its toolbar, under a box and under the option menu.
  Click(253, 556);
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  Click(400, 300);
  ASSERT_EQ(gGameMode, GM_MAIN_MAP);
  screen = FullFrame();
  OpenYesNoBox();
  ExpectSameAroundTheOverlay(screen, FullFrame(), "a box over the map");
  RestoreLastGameMode();
  ASSERT_EQ(gGameMode, GM_MAIN_MAP);
  screen = FullFrame();
  Click(774, 540);   // the option menu
  ASSERT_EQ(gGameMode, GM_LOADSAVE_OPTIONS);
  ExpectSameAroundTheOverlay(screen, FullFrame(), "the option menu over the map");

  gAppActive = 0;
  StopProgramOnKit();
}

// The pixels of the map picture that differ between two copies of it where the owned
// hexes show their flags and markers: the 40 x 40 pixels over each hex's lower edge.
int CountChangedHexFlagPixels(const std::vector<u16>& before, const std::vector<u16>& after)
{
  constexpr int SIDE = 40, LOWER_EDGE = 29;
  int changed = 0;
  for (int y = 0; y < gMapHeight; ++y)
    for (int x = 0; x < gMapWidth; ++x) {
      if ((ScenarioCellPtr(x, y)->bits & HEX_NATION_MASK) == 0)
        continue;
      int px = 0, py = 0;
      HexToPixel(x, y, &px, &py);
      for (int row = std::max(py + LOWER_EDGE - SIDE, 0); row < py + LOWER_EDGE && row < MAP_SURFACE_SIDE; ++row)
        for (int column = std::max(px - SIDE / 2, 0); column < px + SIDE / 2 && column < MAP_SURFACE_SIDE; ++column) {
          const size_t i = size_t(row) * MAP_SURFACE_SIDE + size_t(column);
          changed += before[i] != after[i] ? 1 : 0;
        }
    }
  return changed;
}

// A game saved on the map and loaded from the start menu of a new run shows the flags and
// markers of its hexes, as the map did when it was saved.
TEST(KitScreens, AGameLoadedFromTheStartMenuShowsItsHexFlags)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  gAppActive = 1;   // the window is shown: frames are drawn
  Click(382, 555);
  Click(100, 85);   // Signal Ridge, which starts on the map
  Click(253, 556);
  Click(400, 300);
  ASSERT_EQ(gGameMode, GM_MAIN_MAP);
  const std::vector<u16> saved = ReadPixels(gMapSurface);
  ASSERT_FALSE(saved.empty());
  char path[GAME_PATH_SIZE];
  ASSERT_TRUE(MakeSavePath("flags.sav", path));
  ASSERT_TRUE(SaveGameToFile(path, false, false));

  // The program started again, without a scenario as a new process is, and the game loaded
  // from its start menu: the only saved game is the first row.
  gAppActive = 0;
  StopProgramOnKit();
  ClearScenario();
  ASSERT_EQ(StartProgramOnKit(), 1);
  gAppActive = 1;
  ASSERT_EQ(gGameMode, GM_START_MENU);
  Click(610, 555);
  ASSERT_EQ(gGameMode, GM_LOAD_GAME);
  Click(300, 248);
  Click(526, 483);
  ASSERT_EQ(gGameMode, GM_MAIN_MAP);
  const std::vector<u16> loaded = ReadPixels(gMapSurface);
  ASSERT_EQ(loaded.size(), saved.size());
  EXPECT_EQ(CountChangedHexFlagPixels(saved, loaded), 0);

  plat::DeleteFile(path);
  gAppActive = 0;
  StopProgramOnKit();
}

TEST(KitScreens, EscOnTheEmailStartClearsTheChoiceAndKeepsTheRowsAndButtons)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  gAppActive = 1;   // the window is shown: frames are drawn
  // Through the start menu's e-mail button, as a player gets there: the screen's rows read
  // the button last hit, which a mode set in code would take from an earlier test.
  Click(496, 555);
  ASSERT_EQ(gGameMode, GM_EMAIL_GAME_START);
  EXPECT_EQ(gEmailGame, 1);
  Hover(100, 400);   // over no row or button
  const std::vector<u16> fresh = PresentFrame();

  Click(290, 251);   // the new-game row: OK becomes active
  EXPECT_EQ(gEmailChoice, 0);
  Hover(100, 400);
  EXPECT_NE(PresentFrame(), fresh);
  HandleCommand(CMD_ESCAPE);
  EXPECT_EQ(gGameMode, GM_EMAIL_GAME_START);
  EXPECT_EQ(gEmailChoice, -1);
  EXPECT_FALSE(gHotspotList[2].flags & HS_ACTIVE);
  EXPECT_EQ(PresentFrame(), fresh);

  gAppActive = 0;
  StopProgramOnKit();
}

}  // namespace
