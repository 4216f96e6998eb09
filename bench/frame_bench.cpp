// frame_bench.cpp -- frame composition against one memcpy of an 800 x 600 x 16 frame.
//
// FullFrame composes what the main map screen draws in a full frame while the view scrolls:
// the map view at a new scroll position, its column of 13 toolbar buttons, ten animating
// sprites (blitted as the map objects are, keyed and unmarked), then the flip with the dirty
// list replayed into the new back buffer (status texts are repainted only when the whole
// screen is redrawn, so they are left out). PartialFrame redraws three small
// pictures (a button, a mark, a counter), copies those few rectangles to the shown page and
// presents them. Both frames include their present, which here copies what changed into the
// frame the headless display keeps, as a window's texture takes it. TextAreaPrint is one
// print of a changing value into its area, shadow included. Each reports ratio_to_memcpy
// (goals: full frame 5, partial frame with its present 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/shape_writer.h"
#include "shell/text_draw.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t FRAME_BYTES = size_t(SCREEN_WIDTH) * SCREEN_HEIGHT * 2;
constexpr int TOOLBAR_BUTTONS = 13;
constexpr int SPRITES = 10;

// Nanoseconds of one memcpy of a whole frame: the best of several timed batches.
double FrameMemcpyNanoseconds()
{
  static double measured = 0;
  if (measured > 0)
    return measured;
  std::vector<u8> from(FRAME_BYTES, 0x5A), to(FRAME_BYTES);
  double best = 1e30;
  for (int batch = 0; batch < 7; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < 64; ++i) {
      std::memcpy(to.data(), from.data(), FRAME_BYTES);
      benchmark::ClobberMemory();
    }
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 64);
  }
  measured = best;
  return best;
}

// A keyed frame of w x h with a transparent border, as sprites and buttons have.
std::vector<u16> MakeBenchPixels(int w, int h, u16 colour)
{
  std::vector<u16> pixels(size_t(w) * h, colour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4)
        pixels[size_t(y) * w + x] = SHAPE_FILE_KEY;
  return pixels;
}

bool LoadBenchShapes(int frames, int w, int h, ShapeTable& table)
{
  const std::vector<u16> pixels = MakeBenchPixels(w, h, 0x39E7);
  std::vector<ShapeFrameSource> sources(size_t(frames), ShapeFrameSource{w, h, 0, 0, 0, 0, pixels.data(), true});
  std::vector<u8> image;
  return WriteShapeImage(sources.data(), frames, image)
         && LoadShapesFromMemory(image.data(), image.size(), table) == 1;
}

Hotspot gBenchToolbar[TOOLBAR_BUTTONS + 1];
ShapeTable gBenchSprites;

bool SetUpBenchScreen()
{
  plat::headless::Reset();
  plat::headless::KeepPresentedFrames(true);   // presents cost what they cost in play
  if (CreateDisplaySurfaces() != plat::DISPLAY_OK || !SetupDrawContexts())
    return false;
  if (!LoadBenchShapes(TOOLBAR_BUTTONS, 26, 26, gButtonShapes) || !LoadBenchShapes(1, 80, 60, gBenchSprites))
    return false;
  for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
    Hotspot& h = gBenchToolbar[i];
    h = Hotspot{};
    h.flags = HS_SHOWN | HS_ACTIVE;
    h.left = 762;   // the main map's toolbar column
    h.top = s16(41 + 36 * i);
    h.right = 787;
    h.bottom = s16(h.top + 25);
    h.shapeId = s16(68 + i);
  }
  gBenchToolbar[TOOLBAR_BUTTONS] = Hotspot{};
  gBenchToolbar[TOOLBAR_BUTTONS].flags = HS_END;
  SetHotspotList(gBenchToolbar);
  gMapSurface->Fill(nullptr, 0x2945);
  gAppActive = 1;
  gRedrawScreen = 0;
  return true;
}

void TearDownBenchScreen()
{
  FreeShapes(&gBenchSprites);
  FreeInterfaceShapes();
  ClearHotspotState();
  ReleaseDisplaySurfaces();
}

// The main map screen's scrolling full frame, drawn by hand until that screen exists.
void ComposeMainMapFrame(int step)
{
  DrawMapView(step & 63, 0, 1);   // the map view and the toolbar
  for (int i = 0; i < SPRITES; ++i) {
    plat::Rect frame{0, 0, 80, 60};
    BlitToScreenClipped(40 + i * 70, 100 + (i % 3) * 120, gBenchSprites.items[0].surface.get(), &frame,
                        plat::BLIT_KEY_SRC);
  }
  FlipSurface();
}

// Runs body once per iteration and reports its time over one frame memcpy.
template <typename Body>
void RunFrameBenchmark(benchmark::State& state, Body body)
{
  if (!SetUpBenchScreen()) {
    state.SkipWithError("no display");
    return;
  }
  ComposeMainMapFrame(0);
  int step = 0;
  const auto start = Clock::now();
  for (auto _ : state)
    body(step++);
  const double perFrame = std::chrono::duration<double, std::nano>(Clock::now() - start).count()
                          / double(state.iterations());
  state.counters["ratio_to_memcpy"] = perFrame / FrameMemcpyNanoseconds();
  TearDownBenchScreen();
}

void BM_FullFrame(benchmark::State& state)
{
  RunFrameBenchmark(state, [](int step) { ComposeMainMapFrame(step); });
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

void BM_PartialFrame(benchmark::State& state)
{
  RunFrameBenchmark(state, [](int step) {
    DrawHotspot(step % TOOLBAR_BUTTONS);                          // a button changes its look
    DrawShape(&gScreenContext, &gButtonShapes, 1, 300, 30);                      // a mark
    DrawShape(&gScreenContext, &gButtonShapes, step % TOOLBAR_BUTTONS, 700, 2);   // a counter
    DrawPartialFrame();
    plat::PresentIfDirty();
  });
}
BENCHMARK(BM_PartialFrame)->Unit(benchmark::kMicrosecond);

void BM_TextAreaPrint(benchmark::State& state)
{
  RunFrameBenchmark(state, [](int step) {
    PrintInArea(10, "%d:%02d", 4, step % 60);   // the turn clock
    ClearDirtyRects();
  });
}
BENCHMARK(BM_TextAreaPrint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
