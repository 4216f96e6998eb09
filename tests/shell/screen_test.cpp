// screen_test.cpp -- the dirty list, page copies, the flip, clipped blits and the saved background.
#include <thread>

#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "tests/shell/draw_fixture.h"

namespace {

bool SameRect(const plat::Rect& a, const plat::Rect& b)
{
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr plat::Rect FULL_SCREEN{0, 0, 800, 600};

TEST_F(ScreenTest, DirtyRectsAreClampedMergedAndDropped)
{
  struct Case {
    int left, top, right, bottom;
    plat::Rect want;   // right and bottom exclusive
  } cases[] = {
      {790, 590, 820, 640, {790, 590, 800, 600}},
      {-5, -5, 10, 10, {0, 0, 11, 11}},
  };
  for (const Case& c : cases) {
    ClearDirtyRects();
    AddDirtyRect(c.left, c.top, c.right, c.bottom);
    ASSERT_EQ(gDirtyRectCount, 1);
    EXPECT_TRUE(SameRect(gDirtyRects[0], c.want)) << c.left << "," << c.top;
  }
  // Touching rectangles merge; a rectangle wholly off the screen is dropped.
  ClearDirtyRects();
  AddDirtyRect(0, 0, 99, 9);     // exclusive right 100
  AddDirtyRect(100, 0, 120, 9);
  AddDirtyRect(900, 0, 950, 10);
  AddDirtyRect(0, -40, 10, -20);
  ASSERT_EQ(gDirtyRectCount, 1);
  EXPECT_TRUE(SameRect(gDirtyRects[0], plat::Rect{0, 0, 121, 10}));
}

// Puts 20 disjoint rectangles (and a 21st when asked) into the list.
void AddDisjointRects(int count)
{
  for (int i = 0; i < count; ++i)
    AddDirtyRect(i * 30, 100, i * 30 + 10, 110);
}

TEST_F(ScreenTest, TwentyFirstRectTurnsTheNextCopyIntoAFullCopy)
{
  for (int count : {20, 21}) {
    SCOPED_TRACE(count);
    FillPage(gBackSurface, 0x1111);
    FillPage(gPrimarySurface, 0x2222);
    ClearDirtyRects();
    AddDisjointRects(count);
    EXPECT_EQ(gDirtyOverflow, count > 20 ? 1 : 0);
    EXPECT_EQ(gDirtyRectCount, 20);
    EXPECT_EQ(UpdateDirtyRects(0), 1);
    EXPECT_EQ(PixelAt(gPrimarySurface, 5, 105), 0x1111);                    // a listed rectangle
    EXPECT_EQ(PixelAt(gPrimarySurface, 700, 500), count > 20 ? 0x1111 : 0x2222);
    EXPECT_EQ(gDirtyRectCount, 0);
    EXPECT_EQ(gDirtyOverflow, 0);
  }
}

TEST_F(ScreenTest, FailedCopyIsNeverALostUpdate)
{
  FillPage(gBackSurface, 0x1111);
  FillPage(gPrimarySurface, 0x2222);
  AddDirtyRect(0, 0, 9, 9);
  AddDirtyRect(100, 0, 109, 9);
  AddDirtyRect(200, 0, 209, 9);
  StartLogCapture();
  plat::InjectDisplayFault(plat::DisplayOp::Blit, plat::DISPLAY_ERR_GENERIC, 1);
  EXPECT_EQ(UpdateDirtyRects(0), 0);
  EXPECT_EQ(PixelAt(gPrimarySurface, 0, 0), 0x2222);     // the failed one
  EXPECT_EQ(PixelAt(gPrimarySurface, 100, 0), 0x1111);   // the others still went
  EXPECT_EQ(PixelAt(gPrimarySurface, 200, 0), 0x1111);
  EXPECT_EQ(gDirtyOverflow, 1);                          // so the next copy is whole
  EXPECT_EQ(UpdateDirtyRects(0), 1);
  EXPECT_EQ(PixelAt(gPrimarySurface, 0, 0), 0x1111);
  // A busy blitter is waited for.
  FillPage(gBackSurface, 0x3333);
  AddDirtyRect(0, 0, 9, 9);
  plat::InjectDisplayFault(plat::DisplayOp::Blit, plat::DISPLAY_ERR_STILL_DRAWING, 2);
  EXPECT_EQ(UpdateDirtyRects(0), 1);
  EXPECT_EQ(PixelAt(gPrimarySurface, 0, 0), 0x3333);
}

// The wait-cursor tick copies dirty rectangles on its own thread; a loss it meets is left to
// the main thread, whose restore re-enters the mode (enter routines are the main thread's).
TEST_F(ScreenTest, SurfaceLossOffTheMainThreadIsRestoredByTheMainThread)
{
  gGameMode = GM_MAP_BACKDROP;
  gLastGameMode = GM_START_MENU;
  FillPage(gBackSurface, 0x1111);
  FillPage(gPrimarySurface, 0x2222);
  AddDirtyRect(0, 0, 9, 9);
  StartLogCapture();
  plat::InjectDisplayFault(plat::DisplayOp::Blit, plat::DISPLAY_ERR_SURFACE_LOST, 1);
  u8 copied = 1;
  std::thread([&] { copied = UpdateDirtyRects(0); }).join();
  EXPECT_EQ(copied, 0);
  EXPECT_FALSE(LogContains("before gGameMode"));
  EXPECT_EQ(gDirtyRectCount, 1);   // kept for the main thread's copy
  RefreshScreen();
  EXPECT_TRUE(LogContains("before gGameMode"));
  EXPECT_EQ(gGameMode, GM_MAP_BACKDROP);
  StartLogCapture();   // once restored, the next frame restores nothing
  RefreshScreen();
  EXPECT_FALSE(LogContains("before gGameMode"));
}

TEST_F(ScreenTest, FlipReplaysTheDirtyListSoBothPagesAgree)
{
  FillPage(gBackSurface, 0x0000);
  FillPage(gPrimarySurface, 0x0000);
  FillRect16(10, 10, 20, 20, 0x7777);   // marks (10,10)-(21,21)
  FlipSurface();
  EXPECT_EQ(gBackBufferIndex, 1);
  EXPECT_EQ(PixelAt(gPrimarySurface, 15, 15), 0x7777);   // shown
  EXPECT_EQ(PixelAt(gBackSurface, 15, 15), 0x7777);      // and copied into the new back buffer
  EXPECT_EQ(gDirtyRectCount, 0);
}

TEST_F(ScreenTest, RestoredBackgroundIsCopiedWhole)
{
  FillPage(gBackSurface, 0x4444);
  SaveBackground();
  FillPage(gBackSurface, 0x0000);
  FillPage(gPrimarySurface, 0x0000);
  ClearDirtyRects();
  RestoreBackground();
  EXPECT_EQ(gDirtyOverflow, 1);
  EXPECT_EQ(DrawPartialFrame(), 1);
  EXPECT_EQ(PixelAt(gPrimarySurface, 799, 599), 0x4444);
}

TEST_F(ScreenTest, BlitToScreenClippedCutsAtTheScreenEdges)
{
  std::unique_ptr<plat::Surface> source;
  ASSERT_EQ(plat::CreateSurface(90, 70, source), plat::DISPLAY_OK);
  source->Fill(nullptr, 0x5A5A);
  struct Case {
    int x, y;
    int drawn;
  } cases[] = {{-100, 0, 0}, {760, 580, 40 * 20}, {-10, -10, 80 * 60}, {800, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    FillPage(gBackSurface, 0x0000);
    plat::Rect rect{0, 0, 90, 70};
    EXPECT_EQ(BlitToScreenClipped(c.x, c.y, source.get(), &rect, 0), 1);
    EXPECT_EQ(CountPixels(gBackSurface, FULL_SCREEN, 0x5A5A), c.drawn);
  }
}

TEST_F(ScreenTest, ShapesOnTheBackBufferMarkWhatTheyDrew)
{
  std::vector<TestFrame> frames{TestFrame(800, 600, 0x0F0F)};
  ShapeTable table;
  ASSERT_TRUE(LoadTestShapes(frames, table));
  // A full-screen frame clipped to a small context costs a small copy.
  const DrawContext area{100, 200, 149, 219, gBackSurface};
  ASSERT_EQ(DrawShape(&area, &table, 0, -100, -200), 1);
  ASSERT_EQ(gDirtyRectCount, 1);
  EXPECT_TRUE(SameRect(gDirtyRects[0], plat::Rect{100, 200, 151, 221}));
  EXPECT_EQ(CountPixels(gBackSurface, FULL_SCREEN, 0x0F0F), 50 * 20);
  // Off the back buffer nothing is marked.
  ClearDirtyRects();
  ASSERT_EQ(DrawShape(&gBackgroundContext, &table, 0, 0, 0), 1);
  EXPECT_EQ(gDirtyRectCount, 0);
  FreeShapes(&table);
}

// Released surfaces take the contexts drawn on them along: drawing after the release does
// nothing, where it would write into freed memory.
TEST_F(ScreenTest, ReleasedSurfacesLeaveNoContextOnThem)
{
  std::vector<TestFrame> frames{TestFrame(20, 20, 0x0F0F)};
  ShapeTable table;
  ASSERT_TRUE(LoadTestShapes(frames, table));
  gOddsCursorContext.surface = gOddsCursorSurface;   // as the odds cursor leaves it
  ReleaseDisplaySurfaces();
  for (const DrawContext* context : {&gScreenContext, &gBackgroundContext, &gMapViewContext, &gMapContext,
                                     &gOddsCursorContext, &gHintContext})
    EXPECT_EQ(context->surface, nullptr);
  EXPECT_EQ(DrawShape(&gScreenContext, &table, 0, 10, 10), 0);
  EXPECT_EQ(DrawShape(&gMapContext, &table, 0, 10, 10), 0);
  EXPECT_EQ(FillSurfaceRect(&gBackgroundContext, 0), 0);
  PrintInArea(1, "%s", "after the release");
  EXPECT_EQ(gDirtyRectCount, 0);
  FreeShapes(&table);
}

TEST_F(ScreenTest, InactiveApplicationDrawsNoFrame)
{
  gAppActive = 0;
  gRedrawAll = 1;
  const u64 presents = plat::GetPresentCount();
  EXPECT_EQ(DrawScreen(), 0);
  EXPECT_EQ(gRedrawAll, 1);
  EXPECT_EQ(plat::GetPresentCount(), presents);
  gAppActive = 1;
  EXPECT_EQ(DrawScreen(), 1);
  EXPECT_EQ(gRedrawAll, 0);
  EXPECT_GT(plat::GetPresentCount(), presents);
}

TEST_F(ScreenTest, MapViewCopiesFromTheScrollPosition)
{
  gMapSurface->Fill(nullptr, 0x0101);
  const plat::Rect marker{40, 30, 41, 31};
  gMapSurface->Fill(&marker, 0x7E7E);
  FillPage(gBackSurface, 0x0000);
  ASSERT_EQ(DrawMapView(40, 30, 0), 1);
  EXPECT_EQ(PixelAt(gBackSurface, 0, 22), 0x7E7E);   // the view's top-left corner
  EXPECT_EQ(PixelAt(gBackSurface, 0, 21), 0x0000);   // above the view: untouched
  // A negative scroll is raised to 0 rather than failing every frame.
  EXPECT_EQ(DrawMapView(-5, -5, 0), 1);
}

}  // namespace
