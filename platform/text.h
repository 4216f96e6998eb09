// text.h -- the game's one font, text layout and drawing on surfaces, lines, and CP1252.
//
// Text bytes are CP1252. The font is Liberation Sans at a 12-pixel em in 14-pixel lines,
// drawn without antialiasing so that colour-keyed surfaces get no fringes. When the font
// file cannot be opened a built-in fixed font is used, so text never disappears.
#pragma once

#include <string_view>

#include "platform/display.h"

namespace plat {

constexpr int TEXT_LINE_HEIGHT = 14;

// Opens the game font (once; later calls return at once, whichever font is open, until
// CloseGameFont). False when only the fixed font could be had. The first text call opens
// it when nobody has. useFixed forces the fixed font (tests that want exact widths):
// every byte >= 0x20 advances 6 pixels, a glyph is a 4 x 8 block at (x + 1, y + 3), the
// space paints nothing. Widths are sums of advances (no kerning).
bool OpenGameFont(bool useFixed = false);
void CloseGameFont();
bool IsFixedFont();

int TextWidth(std::string_view text);   // advance width of one run, no wrapping; tabs are 0 wide

// Drawing formats.
enum : u32 {
  TEXT_LEFT = 0x0,
  TEXT_CENTRE = 0x1,
  TEXT_RIGHT = 0x2,
  TEXT_WORDBREAK = 0x10,   // break lines at spaces to fit the rectangle's width
  TEXT_MEASURE = 0x400,    // draw nothing; set rect.right and rect.bottom to the text's extent
};

// One laid-out line: bytes [begin, end) of the text, the spaces at a break excluded.
struct TextLine {
  u32 begin = 0, end = 0;
  s32 width = 0;
};
// Lays text out for the given width. '\n' (and "\r\n") ends a line; with wordBreak a line
// is the longest run of whole words that fits, and a word wider than the width is cut after
// its last fitting character. Writes at most maxLines lines; returns how many the text has.
int LayoutText(std::string_view text, int width, bool wordBreak, TextLine* lines, int maxLines);

// Draws text into rect on the surface in one pixel value, clipped to rect and the surface.
// Line k is at rect.top + 14 k. Returns the text's height (lines x 14), 0 for none; draws
// nothing while the surface is locked.
int DrawTextOnSurface(Surface* surface, std::string_view text, Rect& rect, u32 format, u16 pixel);

// A one-pixel line from (x0, y0) toward (x1, y1), the end point excluded, clipped to the surface.
bool DrawLineOnSurface(Surface* surface, s32 x0, s32 y0, s32 x1, s32 y1, u16 pixel);

// CP1252 <-> UTF-8. Characters outside CP1252 are dropped; false when something was dropped
// or the output was cut. The output always ends with a zero byte when outSize > 0.
bool Cp1252FromUtf8(std::string_view utf8, char* out, size_t outSize);
bool Utf8FromCp1252(std::string_view cp1252, char* out, size_t outSize);
u32 UnicodeFromCp1252(u8 c);   // code point; 0 for the five unassigned bytes

// Character classes of CP1252 for every language, in place of the runtime's locale.
bool IsAlpha1252(u8 c);   // ASCII and accented letters
bool IsDigit1252(u8 c);
bool IsPunct1252(u8 c);
bool IsSpace1252(u8 c);
bool IsPrint1252(u8 c);   // a character that draws or the space

}  // namespace plat
