// display.cpp -- the headless screen: the last frame presented, kept for tests to read.
#include <cstring>
#include <vector>

#include "platform/device.h"
#include "platform/headless/harness.h"
#include "platform/headless/internal.h"

namespace plat::headless {

static std::vector<u16> gLastFrame;
static DisplayOptions gDisplayOptions;
static bool gHasDisplayOptions = false;

const std::vector<u16>& LastPresentedFrame()
{
  return gLastFrame;
}

void SetDisplayOptions(const DisplayOptions& options)
{
  gDisplayOptions = options;
  gHasDisplayOptions = true;
}

void ResetDisplay()
{
  gLastFrame.clear();
  gDisplayOptions = DisplayOptions{};
  gHasDisplayOptions = false;
}

}  // namespace plat::headless

namespace plat::device {

void PresentFrame(const u16* pixels, s32 pitchBytes, s32 width, s32 height, PixelFormat)
{
  if (pixels == nullptr || width <= 0 || height <= 0 || pitchBytes < width * 2)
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
