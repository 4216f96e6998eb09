// text.cpp -- the game font, text layout, text and lines on surfaces, and CP1252.
//
// One layout (LayoutText) serves drawing and measuring alike, so that measured and drawn
// texts always agree. Widths are sums of per-character advances: the TrueType face is
// used without kerning, and the fixed font advances 6 pixels a byte. Glyphs are painted
// in one pixel value through a lock of the surface, so a text drawn into the primary
// marks it for presenting like any other write.
#include "platform/text.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/font_raster.h"

namespace plat {

namespace {

// ---- CP1252 ----

// Code points of 0x80-0x9F; 0 for the five bytes the code page leaves unassigned.
constexpr u16 kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The CP1252 byte of a code point, or -1 when the code page has none.
int Cp1252FromUnicode(u32 code)
{
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
    return static_cast<int>(code);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] != 0 && kCp1252High[i] == code)
      return 0x80 + i;
  return -1;
}

// Appends the UTF-8 form of code; false when it does not fit (nothing is written then).
bool PutUtf8(u32 code, char* out, size_t outSize, size_t* used)
{
  char bytes[3];
  size_t count = 0;
  if (code < 0x80) {
    bytes[count++] = static_cast<char>(code);
  } else if (code < 0x800) {
    bytes[count++] = static_cast<char>(0xC0 | (code >> 6));
    bytes[count++] = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes[count++] = static_cast<char>(0xE0 | (code >> 12));
    bytes[count++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes[count++] = static_cast<char>(0x80 | (code & 0x3F));
  }
  if (*used + count + 1 > outSize)   // room for the closing zero too
    return false;
  for (size_t i = 0; i < count; ++i)
    out[(*used)++] = bytes[i];
  return true;
}

// Decodes one UTF-8 character at text[*pos]; -1 for a malformed one (one byte is skipped).
s32 TakeUtf8(std::string_view text, size_t* pos)
{
  const u8 lead = static_cast<u8>(text[*pos]);
  ++*pos;
  if (lead < 0x80)
    return lead;
  int extra = 0;
  u32 code = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  size_t p = *pos;
  for (int i = 0; i < extra; ++i, ++p) {
    if (p >= text.size() || (static_cast<u8>(text[p]) & 0xC0) != 0x80)
      return -1;
    code = (code << 6) | (static_cast<u8>(text[p]) & 0x3F);
  }
  *pos = p;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return -1;   // overlong forms and surrogates are malformed
  return static_cast<s32>(code);
}

// ---- The font ----

enum class FontState : u8 { None, Fixed, Ttf };
FontState gFontState = FontState::None;

constexpr int FIXED_ADVANCE = 6;
constexpr int FIXED_GLYPH_X = 1, FIXED_GLYPH_Y = 3, FIXED_GLYPH_W = 4, FIXED_GLYPH_H = 8;

const int* FixedAdvances()
{
  static const auto table = [] {
    std::vector<int> advances(256, 0);
    for (int c = 0x20; c < 256; ++c)
      advances[c] = FIXED_ADVANCE;
    return advances;
  }();
  return table.data();
}

// Text is drawn in whatever font exists; the first use opens it.
const int* CurrentAdvances()
{
  if (gFontState == FontState::None)
    OpenGameFont(false);
  return gFontState == FontState::Ttf ? raster::TtfAdvances() : FixedAdvances();
}

int RunWidth(const int* advances, std::string_view text, size_t begin, size_t end)
{
  int width = 0;
  for (size_t i = begin; i < end; ++i)
    width += advances[static_cast<u8>(text[i])];
  return width;
}

// ---- Layout ----

struct LineSink {
  std::string_view text;
  const int* advances;
  TextLine* lines;
  int maxLines;
  int count = 0;

  void Add(size_t begin, size_t end)
  {
    if (lines != nullptr && count < maxLines)
      lines[count] = TextLine{static_cast<u32>(begin), static_cast<u32>(end),
                              RunWidth(advances, text, begin, end)};
    ++count;
  }
};

size_t SkipSpaces(std::string_view text, size_t pos, size_t end)
{
  while (pos < end && text[pos] == ' ')
    ++pos;
  return pos;
}

// The end of the longest run of whole words from lineStart that fits width, or, when not
// even the first word fits, the end of its longest fitting head (at least one character).
size_t FitLine(std::string_view text, const int* advances, size_t lineStart, size_t end, int width)
{
  size_t lineEnd = lineStart;
  int lineWidth = 0;
  while (true) {
    const size_t wordStart = SkipSpaces(text, lineEnd, end);
    if (wordStart == end)
      return lineEnd;   // only spaces remain: they are dropped with the break
    size_t wordEnd = wordStart;
    while (wordEnd < end && text[wordEnd] != ' ')
      ++wordEnd;
    const int wide = lineWidth + RunWidth(advances, text, lineEnd, wordEnd);
    if (wide <= width) {
      lineEnd = wordEnd;
      lineWidth = wide;
      continue;
    }
    if (lineEnd != lineStart)
      return lineEnd;
    size_t cut = wordStart + 1;
    int cutWidth = RunWidth(advances, text, lineStart, cut);
    while (cut < wordEnd && cutWidth + advances[static_cast<u8>(text[cut])] <= width)
      cutWidth += advances[static_cast<u8>(text[cut++])];
    return cut;
  }
}

// One paragraph (no line breaks inside), broken at spaces.
void LayoutParagraph(LineSink& sink, size_t begin, size_t end, int width)
{
  size_t lineStart = begin;   // leading spaces of a paragraph are kept, as typed
  while (true) {
    const size_t lineEnd = FitLine(sink.text, sink.advances, lineStart, end, width);
    if (lineEnd == lineStart) {   // nothing but spaces
      if (lineStart == begin)
        sink.Add(begin, begin);
      return;
    }
    sink.Add(lineStart, lineEnd);
    lineStart = SkipSpaces(sink.text, lineEnd, end);
    if (lineStart == end)
      return;
  }
}

// ---- Painting ----

struct PaintTarget {
  LockedRect pixels;   // locked at (0, 0)
  Rect clip;           // inside the surface
  u16 pixel;
};

void PaintBlock(const PaintTarget& target, s32 x, s32 y, s32 w, s32 h)
{
  const s32 left = std::max(x, target.clip.left), right = std::min(x + w, target.clip.right);
  const s32 top = std::max(y, target.clip.top), bottom = std::min(y + h, target.clip.bottom);
  for (s32 row = top; row < bottom; ++row) {
    u16* out = reinterpret_cast<u16*>(target.pixels.bits + static_cast<size_t>(row) * target.pixels.pitch);
    for (s32 col = left; col < right; ++col)
      out[col] = target.pixel;
  }
}

void PaintFixedRun(const PaintTarget& target, std::string_view run, s32 x, s32 y)
{
  for (const char ch : run) {
    const u8 c = static_cast<u8>(ch);
    if (c < 0x20)
      continue;
    if (c != ' ')
      PaintBlock(target, x + FIXED_GLYPH_X, y + FIXED_GLYPH_Y, FIXED_GLYPH_W, FIXED_GLYPH_H);
    x += FIXED_ADVANCE;
  }
}

void PaintGlyphRun(const PaintTarget& target, const raster::GlyphRun& run, s32 x, s32 y)
{
  x += run.originX;
  for (s32 row = 0; row < run.height; ++row) {
    const s32 py = y + row;
    if (py < target.clip.top || py >= target.clip.bottom)
      continue;
    u16* out = reinterpret_cast<u16*>(target.pixels.bits + static_cast<size_t>(py) * target.pixels.pitch);
    const u8* in = &run.coverage[static_cast<size_t>(row) * run.width];
    const s32 first = std::max<s32>(0, target.clip.left - x);
    const s32 last = std::min<s32>(run.width, target.clip.right - x);
    for (s32 col = first; col < last; ++col)
      if (in[col] != 0)
        out[x + col] = target.pixel;
  }
}

// Renders the drawable stretches of a run (control and unassigned bytes are 0 wide).
void PaintTtfRun(const PaintTarget& target, std::string_view run, s32 x, s32 y)
{
  const int* advances = raster::TtfAdvances();
  std::string utf8;
  raster::GlyphRun glyphs;
  size_t i = 0;
  while (i < run.size()) {
    if (advances[static_cast<u8>(run[i])] == 0) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < run.size() && advances[static_cast<u8>(run[end])] != 0)
      ++end;
    utf8.assign((end - i) * 3 + 1, '\0');
    Utf8FromCp1252(run.substr(i, end - i), utf8.data(), utf8.size());
    if (raster::RenderTtfRun(utf8.c_str(), glyphs))
      PaintGlyphRun(target, glyphs, x, y);
    x += RunWidth(advances, run, i, end);
    i = end;
  }
}

s32 LineStartX(const Rect& rect, s32 lineWidth, u32 format)
{
  if (format & TEXT_RIGHT)
    return rect.right - lineWidth;
  if (format & TEXT_CENTRE)
    return rect.left + (rect.right - rect.left - lineWidth) / 2;
  return rect.left;
}

}  // namespace

// ---- The font ----

bool OpenGameFont(bool useFixed)
{
  if (useFixed) {
    raster::CloseTtfFace();
    gFontState = FontState::Fixed;
    return false;
  }
  // Once a font is open it stays: a test that forced the fixed font keeps it through
  // every later call, until CloseGameFont.
  if (gFontState != FontState::None)
    return gFontState == FontState::Ttf;
  gFontState = raster::OpenTtfFace() ? FontState::Ttf : FontState::Fixed;
  return gFontState == FontState::Ttf;
}

void CloseGameFont()
{
  raster::CloseTtfFace();
  gFontState = FontState::None;
}

bool IsFixedFont()
{
  CurrentAdvances();
  return gFontState != FontState::Ttf;
}

int TextWidth(std::string_view text) { return RunWidth(CurrentAdvances(), text, 0, text.size()); }

// ---- Layout and drawing ----

int LayoutText(std::string_view text, int width, bool wordBreak, TextLine* lines, int maxLines)
{
  LineSink sink{text, CurrentAdvances(), lines, maxLines};
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
      ++end;
    if (wordBreak)
      LayoutParagraph(sink, pos, end, width);
    else
      sink.Add(pos, end);
    if (end < text.size())   // "\r\n" is one break; a lone '\r' counts as '\n'
      end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    pos = end;
  }
  return sink.count;
}

int DrawTextOnSurface(Surface* surface, std::string_view text, Rect& rect, u32 format, u16 pixel)
{
  const bool wordBreak = (format & TEXT_WORDBREAK) != 0;
  const int count = LayoutText(text, rect.right - rect.left, wordBreak, nullptr, 0);
  std::vector<TextLine> lines(static_cast<size_t>(count));
  LayoutText(text, rect.right - rect.left, wordBreak, lines.data(), count);
  const int height = count * TEXT_LINE_HEIGHT;
  if (format & TEXT_MEASURE) {
    s32 widest = 0;
    for (const TextLine& line : lines)
      widest = std::max(widest, line.width);
    rect.right = rect.left + widest;
    rect.bottom = rect.top + height;
    return height;
  }
  if (surface == nullptr || count == 0)
    return 0;
  PaintTarget target;
  target.clip = Rect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, surface->Width()),
                     std::min(rect.bottom, surface->Height())};
  target.pixel = pixel;
  if (target.clip.left >= target.clip.right || target.clip.top >= target.clip.bottom)
    return height;   // wholly clipped away
  if (surface->Lock(nullptr, target.pixels) != DISPLAY_OK)
    return 0;   // locked elsewhere or lost: nothing can be drawn
  const bool fixed = gFontState != FontState::Ttf;
  for (int k = 0; k < count; ++k) {
    const s32 y = rect.top + k * TEXT_LINE_HEIGHT;
    if (y >= target.clip.bottom || y + TEXT_LINE_HEIGHT <= target.clip.top)
      continue;
    const std::string_view run = text.substr(lines[k].begin, lines[k].end - lines[k].begin);
    const s32 x = LineStartX(rect, lines[k].width, format);
    if (fixed)
      PaintFixedRun(target, run, x, y);
    else
      PaintTtfRun(target, run, x, y);
  }
  surface->Unlock();
  return height;
}

bool DrawLineOnSurface(Surface* surface, s32 x0, s32 y0, s32 x1, s32 y1, u16 pixel)
{
  if (surface == nullptr)
    return false;
  LockedRect locked;
  if (surface->Lock(nullptr, locked) != DISPLAY_OK)
    return false;
  const s32 width = surface->Width(), height = surface->Height();
  const bool missesSurface = std::max(x0, x1) < 0 || std::min(x0, x1) >= width || std::max(y0, y1) < 0
                             || std::min(y0, y1) >= height;
  if (!missesSurface) {
    const s64 dx = std::abs(static_cast<s64>(x1) - x0), dy = -std::abs(static_cast<s64>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    s64 err = dx + dy, x = x0, y = y0;
    while (x != x1 || y != y1) {   // the end point itself is not drawn
      if (x >= 0 && x < width && y >= 0 && y < height)
        reinterpret_cast<u16*>(locked.bits + static_cast<size_t>(y) * locked.pitch)[x] = pixel;
      const s64 twice = 2 * err;
      if (twice >= dy) {
        err += dy;
        x += sx;
      }
      if (twice <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
  surface->Unlock();
  return true;
}

// ---- CP1252 ----

u32 UnicodeFromCp1252(u8 c) { return (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : c; }

bool Utf8FromCp1252(std::string_view cp1252, char* out, size_t outSize)
{
  if (outSize == 0)
    return cp1252.empty();
  size_t used = 0;
  bool whole = true;
  for (const char ch : cp1252) {
    const u8 c = static_cast<u8>(ch);
    const u32 code = UnicodeFromCp1252(c);
    if (code == 0 && c != 0) {
      whole = false;   // unassigned byte
      continue;
    }
    if (!PutUtf8(code, out, outSize, &used)) {
      whole = false;
      break;
    }
  }
  out[used] = 0;
  return whole;
}

bool Cp1252FromUtf8(std::string_view utf8, char* out, size_t outSize)
{
  if (outSize == 0)
    return utf8.empty();
  size_t used = 0, pos = 0;
  bool whole = true;
  while (pos < utf8.size()) {
    const int c = [&] {
      const s32 code = TakeUtf8(utf8, &pos);
      return code < 0 ? -1 : Cp1252FromUnicode(static_cast<u32>(code));
    }();
    if (c < 0) {
      whole = false;
      continue;
    }
    if (used + 2 > outSize) {
      whole = false;
      break;
    }
    out[used++] = static_cast<char>(c);
  }
  out[used] = 0;
  return whole;
}

bool IsAlpha1252(u8 c)
{
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
    return true;
  switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
      return true;
    default:
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

bool IsDigit1252(u8 c) { return c >= '0' && c <= '9'; }

bool IsSpace1252(u8 c) { return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0; }

bool IsPrint1252(u8 c) { return c >= 0x20 && c != 0x7F && UnicodeFromCp1252(c) != 0; }

// Everything printable that is no letter, digit or space: marks, symbols, currency, fractions.
bool IsPunct1252(u8 c) { return IsPrint1252(c) && !IsAlpha1252(c) && !IsDigit1252(c) && !IsSpace1252(c); }

}  // namespace plat
