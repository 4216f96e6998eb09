// The mode switch: enter routines, redraws, the way back, and the table's coverage.
#include <gtest/gtest.h>

#include "platform/headless/harness.h"
#include "shell/dirty_rects.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/screen.h"
#include "shell/yes_no_box.h"

namespace {

class GameModeTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    plat::headless::Reset();
    ClearHotspotState();
    gGameMode = GM_FORCES;
    gLastGameMode = GM_START_MENU;
    ClearRedrawFlags();
  }
  void TearDown() override
  {
    ClearHotspotState();
    gGameMode = GM_NONE;
    gLastGameMode = GM_NONE;
  }
  static void ClearRedrawFlags()
  {
    gDirtyOverflow = 0;
    gRedrawScreen = 0;
    gRedrawAll = 0;
  }
};

TEST_F(GameModeTest, SwitchingToTheCurrentModeDoesNothing)
{
  SetGameMode(GM_FORCES, 1);
  EXPECT_EQ(gGameMode, GM_FORCES);
  EXPECT_EQ(gLastGameMode, GM_START_MENU);
  EXPECT_EQ(gDirtyOverflow, 0);
  EXPECT_EQ(gRedrawScreen, 0);
}

TEST_F(GameModeTest, SwitchRunsTheEnterRoutineAndRedrawsOnlyWhenAsked)
{
  // The backdrop's enter routine leaves no buttons of the screen before it.
  SetGameMode(GM_MAP_BACKDROP, 0);
  EXPECT_EQ(gGameMode, GM_MAP_BACKDROP);
  EXPECT_EQ(gLastGameMode, GM_FORCES);
  EXPECT_EQ(gHotspotCount, -1);
  EXPECT_EQ(ScanButtons(plat::MSG_LBUTTON_DOWN, 10, 10), 0);
  EXPECT_EQ(gDirtyOverflow, 1);   // the next copy moves the whole screen
  EXPECT_EQ(gRedrawScreen, 0);

  // The yes/no box's enter routine makes its list current; the redraw is asked at once.
  ClearRedrawFlags();
  gYesNoTwoButtons = 1;
  SetGameMode(GM_YES_NO, 1);
  EXPECT_EQ(gHotspotCount, 3);
  EXPECT_TRUE(gHotspotList[0].flags & HS_ACTIVE);
  EXPECT_NE(gRedrawScreen, 0);
  EXPECT_EQ(gLastGameMode, GM_MAP_BACKDROP);
}

TEST_F(GameModeTest, RestoreGoesBackAndRemembersTheModeLeft)
{
  SetGameMode(GM_DOSSIER, 0);
  ClearRedrawFlags();
  RestoreLastGameMode();
  EXPECT_EQ(gGameMode, GM_FORCES);
  EXPECT_EQ(gLastGameMode, GM_DOSSIER);
  EXPECT_EQ(gRedrawAll, 1);
}

TEST_F(GameModeTest, EveryModeHasRoutinesThatRun)
{
  for (s32 mode = GM_MAP_BACKDROP; mode < GM_COUNT; ++mode) {
    const s32 before = gGameMode;
    SetGameMode(mode, 0);
    // Mode 52 only hands over to the start menu; the upgrade, with no unit to upgrade,
    // goes back at once.
    const s32 expected = mode == GM_RETURN_TO_START ? s32(GM_START_MENU) : mode == GM_UPGRADE ? before : mode;
    EXPECT_EQ(gGameMode, expected) << mode;
    DrawGameModeScreen(mode);
    DrawGameModeOverlay(mode);
  }
  // Numbers outside the table fall back to the main map's routines.
  SetGameMode(99, 0);
  DrawGameModeScreen(99);
  EXPECT_EQ(gGameMode, 99);
}

TEST_F(GameModeTest, OnlyTheModalMoviesAndMapEditorHaveTheirOwnProcedure)
{
  for (s32 mode = 0; mode < GM_COUNT + 2; ++mode) {
    const bool own = mode == GM_POPUP_MENU || mode == GM_TIMED_WAIT || mode == GM_TEXT_ENTRY
        || mode == GM_MOVIE_STREAM || mode == GM_EDIT_MAP || mode == GM_MOVIE;
    EXPECT_EQ(GetGameModeProc(mode) != nullptr, own) << "mode " << mode;
  }
  EXPECT_TRUE(IsModalGameMode(GM_TEXT_ENTRY));
  EXPECT_FALSE(IsModalGameMode(GM_MESSAGE_WINDOW));
  EXPECT_TRUE(IsOverlayGameMode(GM_LOADSAVE_OPTIONS));
  EXPECT_FALSE(IsOverlayGameMode(GM_POPUP_MENU));
}

}  // namespace
