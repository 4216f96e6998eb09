// font_ttf.cpp -- the game face through SDL2_ttf: Liberation Sans at 12 px, no antialiasing.
//
// Needs no video: the headless backend draws real glyphs too. Runs are rendered solid
// (one palette index per pixel), so text on colour-keyed surfaces gets no blended fringes.
#include <SDL_ttf.h>

#include "platform/font_raster.h"
#include "platform/text.h"

namespace plat::raster {

namespace {

constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr int FONT_POINT_SIZE = 12;   // a 12-pixel em at 72 dpi, the GDI height -12

TTF_Font* gFace = nullptr;
bool gTtfStarted = false;
int gAdvances[256];

void FillAdvances()
{
  for (int c = 0; c < 256; ++c) {
    gAdvances[c] = 0;
    const u32 code = UnicodeFromCp1252(static_cast<u8>(c));
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (c < 0x20 || code == 0)
      continue;
    if (TTF_GlyphMetrics32(gFace, code, &minX, &maxX, &minY, &maxY, &advance) == 0)
      gAdvances[c] = advance;
  }
}

}  // namespace

bool OpenTtfFace()
{
  if (gFace != nullptr)
    return true;
  if (!gTtfStarted) {
    if (TTF_Init() != 0)
      return false;
    gTtfStarted = true;
  }
  gFace = TTF_OpenFont(FONT_FILE, FONT_POINT_SIZE);
  if (gFace == nullptr)
    return false;
  TTF_SetFontHinting(gFace, TTF_HINTING_MONO);
  TTF_SetFontKerning(gFace, 0);
  FillAdvances();
  return true;
}

void CloseTtfFace()
{
  if (gFace != nullptr)
    TTF_CloseFont(gFace);
  gFace = nullptr;
  if (gTtfStarted)
    TTF_Quit();
  gTtfStarted = false;
}

const int* TtfAdvances() { return gAdvances; }

bool RenderTtfRun(const char* utf8, GlyphRun& out)
{
  out = GlyphRun{};
  if (gFace == nullptr || utf8 == nullptr || utf8[0] == 0)
    return false;
  SDL_Surface* run = TTF_RenderUTF8_Solid(gFace, utf8, SDL_Color{255, 255, 255, 255});
  if (run == nullptr)
    return false;
  if (run->format->BytesPerPixel != 1) {   // solid runs are 8-bit: index 0 is the background
    SDL_FreeSurface(run);
    return false;
  }
  if (SDL_MUSTLOCK(run) && SDL_LockSurface(run) != 0) {
    SDL_FreeSurface(run);
    return false;
  }
  out.width = run->w;
  out.height = run->h;
  out.coverage.assign(static_cast<size_t>(run->w) * run->h, 0);
  const u8* rows = static_cast<const u8*>(run->pixels);
  for (int y = 0; y < run->h; ++y)
    for (int x = 0; x < run->w; ++x)
      out.coverage[static_cast<size_t>(y) * run->w + x] = rows[y * run->pitch + x] != 0 ? 1 : 0;
  // Hinted for monochrome, no glyph of the face reaches left of its pen position, so the
  // run starts at the pen and is as wide as its advances.
  out.originX = 0;
  if (SDL_MUSTLOCK(run))
    SDL_UnlockSurface(run);
  SDL_FreeSurface(run);
  return true;
}

}  // namespace plat::raster
