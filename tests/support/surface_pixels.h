// surface_pixels.h -- reading a surface's pixels in tests.
#pragma once

#include <vector>

#include "platform/display.h"

// Rows of the whole surface, top to bottom, read through a lock; empty when it cannot be locked.
std::vector<u16> ReadPixels(plat::Surface* surface);
