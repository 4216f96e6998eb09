// cursor_test.cpp -- the software cursor, the hint box, the odds cursor and the wait cursor.
#include <gtest/gtest.h>

#include <vector>

#include "game/unit.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/interface_shapes.h"
#include "shell/text_draw.h"
#include "tests/shell/draw_fixture.h"

namespace {

constexpr u16 BACKGROUND = 0x0F0F;
constexpr int BIG_FRAME = 11;   // centred hot spot, larger than the save area

u16 FrameColour(int frame) { return u16(0x3000 + frame); }

class CursorTest : public ScreenTest {
 protected:
  void SetUp() override
  {
    ScreenTest::SetUp();
    std::vector<TestFrame> frames;
    for (int f = 0; f < 36; ++f) {
      const int side = f == BIG_FRAME ? 0 : f == 1 ? 40 : (f >= 13 && f <= 28) ? 6 : 10;
      frames.emplace_back(side ? side : 100, side ? side : 70, FrameColour(f));
    }
    // The odds frame is a border round a transparent middle, where flags and digits show.
    for (int y = 1; y < 39; ++y)
      for (int x = 1; x < 39; ++x)
        frames[1].At(x, y) = SHAPE_FILE_KEY;
    ASSERT_TRUE(LoadTestShapes(frames, gMouseShapes));
    std::vector<TestFrame> flags{TestFrame(12, 8, 0x5001), TestFrame(12, 8, 0x5002)};
    ASSERT_TRUE(LoadTestShapes(flags, gFlagShapes));
    ResetCursor();
    gBackSurface->Fill(nullptr, BACKGROUND);
    gPrimarySurface->Fill(nullptr, BACKGROUND);
  }
  void TearDown() override
  {
    ResetCursor();
    ScreenTest::TearDown();
  }
  static void ResetCursor()
  {
    StopCursorTimer();
    gCursorId = CURSOR_NONE;
    gCursorDrawn = 0;
    gHintDrawn = 0;
    ClearDirtyRects();
  }
};

TEST_F(CursorTest, AtTheScreenCornerOnlyTheVisiblePartIsSavedAndShown)
{
  gMouseX = 795, gMouseY = 595;
  SetCursorShape(0);
  DrawCursor();
  EXPECT_EQ(gCursorDrawn, 1);
  EXPECT_EQ(PixelAt(gBackSurface, 795, 595), FrameColour(0));
  EXPECT_EQ(PixelAt(gBackSurface, 799, 599), FrameColour(0));
  EXPECT_EQ(PixelAt(gBackSurface, 794, 595), BACKGROUND);
  ASSERT_EQ(gDirtyRectCount, 1);
  EXPECT_EQ(gDirtyRects[0].left, 795);
  EXPECT_EQ(gDirtyRects[0].right, 800);
  ClearDirtyRects();
  EraseCursor();
  EXPECT_EQ(gCursorDrawn, 0);
  EXPECT_EQ(CountPixels(gBackSurface, plat::Rect{790, 590, 800, 600}, BACKGROUND), 100);
}

// The shown page keeps the cursor between frames: an unmoved cursor over an unchanged
// screen costs no copy and no present; a moved one is taken from the old place and shown
// at the new one; a change under it is copied with the cursor over it.
TEST_F(CursorTest, OnlyAMovedOrChangedCursorReachesTheShownPage)
{
  gMouseX = 200, gMouseY = 200;
  SetCursorShape(0);
  const auto partialFrame = [] {
    DrawCursor();
    UpdateDirtyRects(0);
    plat::PresentIfDirty();
  };
  partialFrame();
  EXPECT_EQ(PixelAt(gPrimarySurface, 201, 201), FrameColour(0));
  EXPECT_EQ(PixelAt(gBackSurface, 201, 201), BACKGROUND);   // the back buffer never keeps it
  plat::PresentIfDirty();   // reading the page locked it, which counts as a change
  const u64 presents = plat::GetPresentCount();
  for (int pass = 0; pass < 3; ++pass) {
    DrawCursor();
    EXPECT_EQ(gDirtyRectCount, 0);
    EXPECT_EQ(gDirtyOverflow, 0);
    UpdateDirtyRects(0);
    plat::PresentIfDirty();
  }
  EXPECT_EQ(plat::GetPresentCount(), presents);

  gBackSurface->Fill(nullptr, 0x0101);   // under the cursor and around it
  AddDirtyRect(195, 195, 204, 204);
  partialFrame();
  EXPECT_EQ(PixelAt(gPrimarySurface, 201, 201), FrameColour(0));
  EXPECT_EQ(PixelAt(gPrimarySurface, 196, 196), 0x0101);
  EXPECT_EQ(PixelAt(gPrimarySurface, 205, 205), FrameColour(0));   // kept from before

  gMouseX = 400;
  partialFrame();
  EXPECT_EQ(PixelAt(gPrimarySurface, 401, 201), FrameColour(0));
  EXPECT_EQ(PixelAt(gPrimarySurface, 205, 205), 0x0101);   // the old place shows the screen again
  SetCursorShape(12);
  partialFrame();
  EXPECT_EQ(PixelAt(gPrimarySurface, 400, 200), FrameColour(12));
  // A copy that no DrawCursor prepared takes the cursor away rather than keeping half.
  AddDirtyRect(395, 195, 404, 204);
  UpdateDirtyRects(0);
  EXPECT_EQ(PixelAt(gPrimarySurface, 400, 200), 0x0101);
  EXPECT_EQ(PixelAt(gPrimarySurface, 405, 205), 0x0101);
  partialFrame();
  EXPECT_EQ(PixelAt(gPrimarySurface, 400, 200), FrameColour(12));
}

TEST_F(CursorTest, AFrameLargerThanTheSaveAreaIsCutToIt)
{
  gMouseX = 300, gMouseY = 300;
  SetCursorShape(BIG_FRAME);
  EXPECT_EQ(gCursorHotX, 50);
  EXPECT_EQ(gCursorHotY, 35);
  DrawCursor();
  const int x = 300 - 50, y = 300 - 35;
  EXPECT_EQ(PixelAt(gBackSurface, x + 79, y + 59), FrameColour(BIG_FRAME));
  EXPECT_EQ(PixelAt(gBackSurface, x + 85, y + 10), BACKGROUND);
  EXPECT_EQ(PixelAt(gBackSurface, x + 10, y + 65), BACKGROUND);
  EraseCursor();
  EXPECT_EQ(CountPixels(gBackSurface, plat::Rect{x, y, x + 100, y + 70}, BACKGROUND), 7000);
}

TEST_F(CursorTest, AnIdWithoutAFrameKeepsTheCursor)
{
  SetCursorShape(0);
  StartLogCapture();
  SetCursorShape(500);
  EXPECT_EQ(gCursorId, 0);
  EXPECT_TRUE(LogContains("ERROR : SetCursorShape"));
  StopLogCapture();
}

TEST_F(CursorTest, WaitCursorAnimatesOnItsTimerAndEndsWithAnotherCursor)
{
  SetCursorShape(3);
  StartWaitCursor();   // a wait cursor shows already: no timer
  EXPECT_EQ(gCursorTimer, 0u);
  SetCursorShape(0);
  StartWaitCursor();
  EXPECT_NE(gCursorTimer, 0u);
  EXPECT_EQ(gCursorId, 3);
  EXPECT_EQ(gMouseX, 400);
  plat::headless::AdvanceClock(CURSOR_TIMER_MS);
  EXPECT_EQ(gCursorId, 4);
  // The tick composed the cursor into the shown page without a full frame.
  EXPECT_EQ(PixelAt(gPrimarySurface, 401, 301), FrameColour(4));
  plat::headless::AdvanceClock(7 * CURSOR_TIMER_MS);
  EXPECT_EQ(gCursorId, 3);   // 10 is followed by 3
  SetCursorShape(0);
  EXPECT_EQ(gCursorTimer, 0u);
  plat::headless::AdvanceClock(3 * CURSOR_TIMER_MS);
  EXPECT_EQ(gCursorId, 0);
}

TEST_F(CursorTest, OddsCursorShowsFlagsOnlyForAFullySeenDefender)
{
  Unit attacker{}, defender{};
  attacker.nation = 1;
  defender.nation = 2;
  defender.visibility = 4;
  ASSERT_EQ(SetCombatOddsCursor(&attacker, &defender), 1);
  EXPECT_EQ(gCursorId, CURSOR_ODDS);
  SetCursorShape(CURSOR_ODDS);   // keeps the composed cursor
  EXPECT_EQ(PixelAt(gOddsCursorSurface, 5, 10), 0x5001);
  EXPECT_EQ(PixelAt(gOddsCursorSurface, 35, 10), 0x5002);
  gMouseX = 400, gMouseY = 300;
  DrawCursor();
  EXPECT_EQ(PixelAt(gBackSurface, 400 - gCursorHotX + 5, 300 - gCursorHotY + 10), 0x5001);
  EraseCursor();
  defender.visibility = 3;
  SetCombatOddsCursor(&attacker, &defender);
  EXPECT_NE(PixelAt(gOddsCursorSurface, 5, 10), 0x5001);
  EXPECT_EQ(SetCombatOddsCursor(nullptr, &defender), 0);
  SetCursorShape(0);
  DrawCursor();
  EXPECT_EQ(PixelAt(gBackSurface, 400, 300), FrameColour(0));
  EraseCursor();
}

TEST_F(CursorTest, HintBoxIsDrawnWithTheCursorAndErasedWithIt)
{
  gHints[0].shown = 1;
  gHints[0].x = 100;
  gHints[0].y = 100;
  std::snprintf(gHints[0].text, sizeof gHints[0].text, "Hold");
  SetTextColorIndex(1);
  ASSERT_EQ(RenderHintText(), 1);
  EXPECT_GT(int(gHints[0].width), 0);
  const plat::Rect box{100, 100, 400, 160};
  DrawCursor();
  EXPECT_EQ(gHintDrawn, 1);
  EXPECT_LT(CountPixels(gBackSurface, box, BACKGROUND), 300 * 60);
  EraseCursor();
  EXPECT_EQ(gHintDrawn, 0);
  EXPECT_EQ(CountPixels(gBackSurface, box, BACKGROUND), 300 * 60);
}

}  // namespace
