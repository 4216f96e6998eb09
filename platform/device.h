// device.h -- the narrow interface that each backend (sdl/, headless/) implements.
//
// The backend-neutral modules of platform/ are written once over these calls. Only the
// platform layer includes this header.
#pragma once

#include "platform/display.h"
#include "platform/window.h"

namespace plat::device {

// Shows one 16-bit frame in the window (SDL) or keeps a copy of it (headless).
// Main thread only.
void PresentFrame(const u16* pixels, s32 pitchBytes, s32 width, s32 height, PixelFormat format);

}  // namespace plat::device
