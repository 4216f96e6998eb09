// surface_pixels.cpp -- reading a surface's pixels in tests.
#include "tests/support/surface_pixels.h"

// Copies a surface's pixels into one vector under a lock, stepping between rows by the pitch in
// bytes, which can exceed the visible width.
std::vector<u16> ReadPixels(plat::Surface* surface)
{
  plat::LockedRect locked;
  std::vector<u16> out;
  if (surface->Lock(nullptr, locked) != plat::DISPLAY_OK)
    return out;
  for (s32 y = 0; y < surface->Height(); ++y)
    for (s32 x = 0; x < surface->Width(); ++x)
      out.push_back(reinterpret_cast<const u16*>(locked.bits + y * locked.pitch)[x]);
  surface->Unlock();
  return out;
}
