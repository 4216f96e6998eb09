// display_bench.cpp -- the blitter against a plain memcpy of the same bytes.
//
// Each blit reports ratio_to_memcpy: its time per call over the time of one memcpy of the
// pixels it moves, measured in the same program, so the figures compare across machines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/display.h"

using namespace plat;

namespace {

using Clock = std::chrono::steady_clock;

constexpr s32 SCREEN_W = 800, SCREEN_H = 600;
constexpr s32 SPRITE_SIDE = 64;

// Nanoseconds of one memcpy of this many bytes: the best of several timed batches.
double MemcpyNanoseconds(size_t bytes)
{
  static std::map<size_t, double> measured;
  if (auto found = measured.find(bytes); found != measured.end())
    return found->second;
  std::vector<u8> from(bytes, 0x5A), to(bytes);
  const int reps = static_cast<int>(std::max<size_t>(16, (64u << 20) / bytes));
  double best = 1e30;
  for (int batch = 0; batch < 7; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < reps; ++i) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / reps;
    best = std::min(best, ns);
  }
  measured[bytes] = best;
  return best;
}

std::unique_ptr<Surface> MakeBenchSurface(s32 w, s32 h)
{
  if (!IsDisplayOpen())
    OpenDisplay(SCREEN_W, SCREEN_H, 16);
  std::unique_ptr<Surface> surface;
  CreateSurface(w, h, surface);
  return surface;
}

// Fills a surface from a function of (x, y).
template <typename PixelAt>
void PaintBenchSurface(Surface* surface, PixelAt pixelAt)
{
  LockedRect locked;
  if (surface->Lock(nullptr, locked) != DISPLAY_OK)
    return;
  for (s32 y = 0; y < surface->Height(); ++y)
    for (s32 x = 0; x < surface->Width(); ++x)
      reinterpret_cast<u16*>(locked.bits + y * locked.pitch)[x] = pixelAt(x, y);
  surface->Unlock();
}

// Runs blit once per iteration and reports the ratio to a memcpy of bytes.
template <typename BlitOnce>
void RunBlitBenchmark(benchmark::State& state, size_t bytes, BlitOnce blitOnce)
{
  const double reference = MemcpyNanoseconds(bytes);
  const auto start = Clock::now();
  for (auto _ : state) {
    if (blitOnce() != DISPLAY_OK)
      state.SkipWithError("blit failed");
    benchmark::ClobberMemory();
  }
  const double perCall =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["ratio_to_memcpy"] = perCall / reference;
  state.counters["memcpy_ns"] = reference;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// The map and shape art: about a third of the pixels transparent, in runs.
u16 ScreenPixel(s32 x, s32 y) { return ((x / 7 + y / 5) % 3 == 0) ? ColorKeyFor(GetDisplayFormat()) : u16(x * 31 + y); }

// A round unit sprite: the corners (about a fifth of the square) and an inner ring are transparent.
u16 SpritePixel(s32 x, s32 y)
{
  const s32 dx = x - SPRITE_SIDE / 2, dy = y - SPRITE_SIDE / 2, d2 = dx * dx + dy * dy;
  const bool clear = d2 > 32 * 32 || (d2 > 18 * 18 && d2 < 21 * 21);
  return clear ? ColorKeyFor(GetDisplayFormat()) : u16(0x4208 + x + y);
}

void BM_FullScreenCopy(benchmark::State& state)
{
  auto back = MakeBenchSurface(SCREEN_W, SCREEN_H);
  auto page = MakeBenchSurface(SCREEN_W, SCREEN_H);
  PaintBenchSurface(page.get(), [](s32 x, s32 y) { return u16(x ^ y); });
  RunBlitBenchmark(state, size_t(SCREEN_W) * SCREEN_H * 2,
                   [&] { return back->Blit(nullptr, page.get(), nullptr, 0); });
}
BENCHMARK(BM_FullScreenCopy);

void BM_FullScreenKeyed(benchmark::State& state)
{
  auto back = MakeBenchSurface(SCREEN_W, SCREEN_H);
  auto layer = MakeBenchSurface(SCREEN_W, SCREEN_H);
  PaintBenchSurface(layer.get(), ScreenPixel);
  layer->SetColorKey(ColorKeyFor(GetDisplayFormat()));
  RunBlitBenchmark(state, size_t(SCREEN_W) * SCREEN_H * 2,
                   [&] { return back->Blit(nullptr, layer.get(), nullptr, BLIT_KEY_SRC); });
}
BENCHMARK(BM_FullScreenKeyed);

void BM_SpriteKeyed(benchmark::State& state)
{
  auto back = MakeBenchSurface(SCREEN_W, SCREEN_H);
  auto sprite = MakeBenchSurface(SPRITE_SIDE, SPRITE_SIDE);
  PaintBenchSurface(sprite.get(), SpritePixel);
  sprite->SetColorKey(ColorKeyFor(GetDisplayFormat()));
  const u32 flags = BLIT_KEY_SRC | (state.range(0) != 0 ? u32{BLIT_MIRROR_LR} : 0u);
  s32 x = 0;
  RunBlitBenchmark(state, size_t(SPRITE_SIDE) * SPRITE_SIDE * 2, [&] {
    x = (x + 67) % (SCREEN_W - SPRITE_SIDE);   // sprites land all over the screen
    return back->BlitAt(x, (x * 3) % (SCREEN_H - SPRITE_SIDE), sprite.get(), nullptr, flags);
  });
}
BENCHMARK(BM_SpriteKeyed)->Arg(0)->Arg(1)->ArgName("mirrored");

}  // namespace

BENCHMARK_MAIN();
