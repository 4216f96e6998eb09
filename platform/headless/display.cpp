// display.cpp -- the headless screen: the last frame presented, kept when a test asks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/device.h"
#include "platform/headless/harness.h"
#include "platform/headless/internal.h"

namespace plat::headless {

// Backs the platform's display calls with plain memory. PresentFrame records the changed
// rectangles of each present and, only while frames are kept, copies the pixels into a tightly
// packed buffer without the source's row padding. The harness functions switch that copying on,
// read the results back and set the options that DisplayOptionsOverride hands to the platform.
// ResetDisplay returns all of it to the starting state.
static std::vector<u16> gLastFrame;
static bool gKeepFrames = false;   // a simulation reads no frame: it pays nothing for them
static std::vector<Rect> gLastChanges;
static DisplayOptions gDisplayOptions;
static bool gHasDisplayOptions = false;

const std::vector<u16>& LastPresentedFrame()
{
  return gLastFrame;
}

const std::vector<Rect>& LastPresentedChanges()
{
  return gLastChanges;
}

void KeepPresentedFrames(bool keep)
{
  // Emptying the buffer makes the next kept frame fail the size test in PresentFrame, so it is
  // copied whole instead of being patched onto stale pixels.
  gKeepFrames = keep;
  if (!keep)
    gLastFrame.clear();
}

void SetDisplayOptions(const DisplayOptions& options)
{
  gDisplayOptions = options;
  gHasDisplayOptions = true;
}

void ResetDisplay()
{
  gLastFrame.clear();
  gLastChanges.clear();
  gKeepFrames = false;
  gDisplayOptions = DisplayOptions{};
  gHasDisplayOptions = false;
}

}  // namespace plat::headless

namespace plat::device {

void PresentFrame(const u16* pixels, s32 pitchBytes, s32 width, s32 height, PixelFormat, const Rect* rects,
                  int rectCount)
{
  // Recorded before the early return, so the changes are known even when no pixels are kept. Null
  // rects or a count of 0 or less gives an empty list, which stands for the whole frame.
  headless::gLastChanges.assign(rects, rects + (rects != nullptr && rectCount > 0 ? rectCount : 0));
  if (!headless::gKeepFrames || pixels == nullptr || width <= 0 || height <= 0 || pitchBytes < width * 2)
    return;
  std::vector<u16>& frame = headless::gLastFrame;
  const u8* base = reinterpret_cast<const u8*>(pixels);
  // Like a window's texture: only the changed parts are copied into the frame kept.
  if (frame.size() == static_cast<size_t>(width) * height && !headless::gLastChanges.empty()) {
    for (const Rect& r : headless::gLastChanges) {
      // Clipped to the frame: with width 640, a rectangle from -5 to 10 copies columns 0 to 9.
      const s32 left = std::max(r.left, 0), right = std::min(r.right, width);
      for (s32 y = std::max(r.top, 0); y < std::min(r.bottom, height) && left < right; ++y)
        std::memcpy(&frame[static_cast<size_t>(y) * width + left], base + static_cast<size_t>(y) * pitchBytes + left * 2,
                    static_cast<size_t>(right - left) * 2);
    }
    return;
  }
  frame.resize(static_cast<size_t>(width) * height);
  for (s32 y = 0; y < height; ++y)
    std::memcpy(&frame[static_cast<size_t>(y) * width], base + static_cast<size_t>(y) * pitchBytes,
                static_cast<size_t>(width) * 2);
}

const DisplayOptions* DisplayOptionsOverride()
{
  return headless::gHasDisplayOptions ? &headless::gDisplayOptions : nullptr;
}

}  // namespace plat::device
