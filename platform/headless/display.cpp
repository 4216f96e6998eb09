// display.cpp -- the headless screen: the last frame presented, kept when a test asks.
#include <cstring>
#include <vector>

#include "platform/device.h"
#include "platform/headless/harness.h"
#include "platform/headless/internal.h"

namespace plat::headless {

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
  headless::gLastChanges.assign(rects, rects + (rects != nullptr && rectCount > 0 ? rectCount : 0));
  if (!headless::gKeepFrames || pixels == nullptr || width <= 0 || height <= 0 || pitchBytes < width * 2)
    return;
  std::vector<u16>& frame = headless::gLastFrame;
  frame.resize(static_cast<size_t>(width) * height);
  const u8* row = reinterpret_cast<const u8*>(pixels);
  for (s32 y = 0; y < height; ++y, row += pitchBytes)
    std::memcpy(&frame[static_cast<size_t>(y) * width], row, static_cast<size_t>(width) * 2);
}

const DisplayOptions* DisplayOptionsOverride()
{
  return headless::gHasDisplayOptions ? &headless::gDisplayOptions : nullptr;
}

}  // namespace plat::device
