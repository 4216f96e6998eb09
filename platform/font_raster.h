// font_raster.h -- the TrueType rasteriser behind text.cpp (platform/sdl/font_ttf.cpp).
//
// Internal to the platform layer. The face is opened without antialiasing, hinted for
// monochrome, kerning off, so a run's width is the sum of its characters' advances.
// Callers serialise (the shell draws under one lock).
#pragma once

#include <vector>

#include "platform/types.h"

namespace plat::raster {

// Opens the game face; false when the font file or the library cannot be had.
bool OpenTtfFace();
void CloseTtfFace();

// Advance in pixels of each CP1252 byte; 0 for control bytes and the unassigned ones.
// Valid while the face is open.
const int* TtfAdvances();   // 256 entries

// One rendered run: coverage is width x height bytes, 1 where the glyphs paint. Row 0 is
// the top of the 14-pixel line box; column 0 lies originX pixels right of the pen.
struct GlyphRun {
  s32 width = 0;
  s32 height = 0;
  s32 originX = 0;
  std::vector<u8> coverage;
};
// Renders a UTF-8 run. False (and an empty run) when nothing could be rendered.
bool RenderTtfRun(const char* utf8, GlyphRun& out);

}  // namespace plat::raster
