// canvas.cpp -- the kit art's drawing surface and its letter set.
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Both sizes are raised to at least 1 before pixels_ is sized from them, which relies on width_
// and height_ being declared ahead of pixels_. Canvas(0, -3) becomes one pixel, so the buffer is
// not empty.
Canvas::Canvas(int width, int height, u16 fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_), fill)
{
}

u16 Canvas::At(int x, int y) const
{
  // Reading outside gives the key colour, so Outline can test neighbours past the border and see
  // them as empty.
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return ART_KEY;
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Canvas::Plot(int x, int y, u16 colour)
{
  // This test is the clipping that lines, circles, polygons and pastes depend on; they pass
  // coordinates without checking them against the canvas.
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = colour;
}

void Canvas::Fill(u16 colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Canvas::FillRect(int x, int y, int w, int h, u16 colour)
{
  // Clipping the rectangle first lets the loops write without a test per pixel: x = -3 with w = 5
  // leaves columns 0 and 1. A zero or negative w or h leaves an empty range and draws nothing.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i)
      pixels_[size_t(j) * size_t(width_) + size_t(i)] = colour;
}

void Canvas::FrameRect(int x, int y, int w, int h, u16 colour)
{
  // The border lies inside the w x h rectangle, hence the - 1 on the far sides.
  FillRect(x, y, w, 1, colour);
  FillRect(x, y + h - 1, w, 1, colour);
  FillRect(x, y, 1, h, colour);
  FillRect(x + w - 1, y, 1, h, colour);
}

void Canvas::Bevel(int x, int y, int w, int h, int depth, u16 body, bool raised)
{
  const ArtTones t = TonesOf(body);
  const u16 topLeft = raised ? t.light : t.dark;
  const u16 bottomRight = raised ? t.dark : t.light;
  // The body goes down first because it covers the whole rectangle and would wipe out the edges.
  FillRect(x, y, w, h, body);
  // Each pass draws a ring one pixel further in. The bottom and right strips come last, so they
  // own the corners they share with the left and top strips.
  for (int d = 0; d < depth; ++d) {
    FillRect(x + d, y + d, w - 2 * d, 1, topLeft);
    FillRect(x + d, y + d, 1, h - 2 * d, topLeft);
    FillRect(x + d, y + h - 1 - d, w - 2 * d, 1, bottomRight);
    FillRect(x + w - 1 - d, y + d, 1, h - 2 * d, bottomRight);
  }
}

void Canvas::Gradient(int x, int y, int w, int h, u16 top, u16 bottom)
{
  // The percentage runs over h - 1 steps so that the last row reaches 100: with h = 5 the rows get
  // 0, 25, 50, 75 and 100. A single row takes 0, which also avoids dividing by zero.
  for (int j = 0; j < h; ++j)
    FillRect(x, y + j, w, 1, MixColour(top, bottom, h > 1 ? j * 100 / (h - 1) : 0));
}

void Canvas::Shade(int x, int y, int w, int h, int percent)
{
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) {
      u16& p = pixels_[size_t(j) * size_t(width_) + size_t(i)];
      // Key pixels mark transparency; shading them would turn them into visible colour.
      if (p != ART_KEY)
        p = ShadeColour(p, percent);
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, u16 colour, float thickness)
{
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Two samples per pixel of length leave no gaps: a line of length 5 takes 10 steps, 11 samples.
  // The minimum of 1 keeps the division by steps valid when both ends coincide.
  const int steps = std::max(1, int(length * 2.0f));
  const float r = thickness / 2.0f;
  for (int s = 0; s <= steps; ++s) {
    const float px = x0 + dx * float(s) / float(steps), py = y0 + dy * float(s) / float(steps);
    if (thickness <= 1.0f)
      Plot(int(std::floor(px + 0.5f)), int(std::floor(py + 0.5f)), colour);
    else
      FillCircle(px, py, r, colour);
  }
}

void Canvas::FillCircle(float cx, float cy, float r, u16 colour) { FillEllipse(cx, cy, r, r, colour); }

void Canvas::RingCircle(float cx, float cy, float r, float thickness, u16 colour)
{
  const int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
  const int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
  for (int j = y0; j <= y1; ++j)
    for (int i = x0; i <= x1; ++i) {
      const float d = std::sqrt((i + 0.5f - cx) * (i + 0.5f - cx) + (j + 0.5f - cy) * (j + 0.5f - cy));
      // The band lies wholly inside r: radius 8 with thickness 2 paints distances 6 to 8.
      if (d <= r && d >= r - thickness)
        Plot(i, j, colour);
    }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, u16 colour)
{
  // Leaves before the divisions below when a radius is zero or negative, so a shape shrunk to
  // nothing draws nothing.
  if (rx <= 0 || ry <= 0)
    return;
  const int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  const int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
  for (int j = y0; j <= y1; ++j)
    for (int i = x0; i <= x1; ++i) {
      // Distance is measured from the pixel's centre, hence + 0.5. A circle of radius 4 centred on
      // (4, 4) covers columns 0-7, and in row 0 only columns 2-5.
      const float u = (i + 0.5f - cx) / rx, v = (j + 0.5f - cy) / ry;
      if (u * u + v * v <= 1.0f)
        Plot(i, j, colour);
    }
}

void Canvas::FillPolygon(const ArtPoint* points, int count, u16 colour)
{
  if (count < 3)
    return;
  float top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  std::vector<float> crossings;
  // Only rows that are both within the polygon's height and on the canvas are scanned; columns are
  // left to Plot.
  for (int j = std::max(0, int(std::floor(top))); j <= std::min(height_ - 1, int(std::ceil(bottom))); ++j) {
    const float y = float(j) + 0.5f;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const ArtPoint& a = points[i];
      const ArtPoint& b = points[(i + 1) % count];
      // One end counts as on the line and the other must be strictly past it, so a corner lying
      // exactly on the scan line is not counted twice where the outline passes through. Horizontal
      // edges fail both halves, which keeps b.y - a.y from being zero below.
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
        crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit; the gaps between pairs stay unpainted, which
    // gives the even-odd rule.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Takes the pixels whose centres lie between the crossings: 2.2 and 5.7 give columns 2 to 5,
      // with centres 2.5 to 5.5.
      const int x0 = int(std::ceil(crossings[k] - 0.5f)), x1 = int(std::floor(crossings[k + 1] - 0.5f));
      for (int i = x0; i <= x1; ++i)
        Plot(i, j, colour);
    }
  }
}

namespace {

// 5 x 7 letters: seven rows, bit 4 the leftmost dot.
struct Glyph {
  char c;
  u8 rows[7];
};
const Glyph kGlyphs[] = {
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {28, 18, 17, 17, 17, 18, 28}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'+', {0, 4, 4, 31, 4, 4, 0}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},      {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},      {'%', {24, 25, 2, 4, 8, 19, 3}},
    {'/', {1, 1, 2, 4, 8, 16, 16}},      {':', {0, 12, 12, 0, 12, 12, 0}},
    {'\'', {4, 4, 8, 0, 0, 0, 0}},       {'&', {12, 18, 20, 8, 21, 18, 13}},
};

const Glyph* FindGlyph(char c)
{
  // The table holds capitals only, so small letters are folded to them before the search.
  if (c >= 'a' && c <= 'z')
    c = char(c - 'a' + 'A');
  for (const Glyph& g : kGlyphs)
    if (g.c == c)
      return &g;
  return nullptr;
}

}  // namespace

int Canvas::TextWidth(const char* text, int scale)
{
  const int n = int(std::strlen(text));
  // Each character takes five dots and a gap, and the last gap is dropped: two characters at scale
  // 1 are 11 pixels wide. Empty text is 0, not a negative width.
  return n > 0 ? (n * 6 - 1) * scale : 0;
}

void Canvas::Text(int x, int y, const char* text, u16 colour, int scale)
{
  for (int k = 0; text[k] != 0; ++k) {
    // A character without a glyph, such as a space, draws nothing but still takes its cell,
    // because the position comes from k. This keeps Text in step with TextWidth.
    const Glyph* g = FindGlyph(text[k]);
    if (g != nullptr)
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[row] & (16 >> col))
            FillRect(x + (k * 6 + col) * scale, y + row * scale, scale, scale, colour);
  }
}

void Canvas::Paste(const Canvas& source, int x, int y)
{
  for (int j = 0; j < source.height_; ++j)
    for (int i = 0; i < source.width_; ++i) {
      const u16 p = source.pixels_[size_t(j) * size_t(source.width_) + size_t(i)];
      // Skipping key pixels lets the picture below show through. The position may be negative or
      // run over the far edge, since Plot clips.
      if (p != ART_KEY)
        Plot(x + i, y + j, p);
    }
}

void Canvas::PasteTinted(const Canvas& source, int x, int y, u16 colour)
{
  // Only the source's silhouette matters here, so a glyph can serve as its own shadow when tinted
  // and pasted a pixel off before the real paste.
  for (int j = 0; j < source.height_; ++j)
    for (int i = 0; i < source.width_; ++i)
      if (source.pixels_[size_t(j) * size_t(source.width_) + size_t(i)] != ART_KEY)
        Plot(x + i, y + j, colour);
}

Canvas Canvas::Mirrored() const
{
  Canvas out(width_, height_);
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i)
      out.pixels_[size_t(j) * size_t(width_) + size_t(width_ - 1 - i)] =
          pixels_[size_t(j) * size_t(width_) + size_t(i)];
  return out;
}

void Canvas::Outline(u16 colour)
{
  // Neighbours are read from pixels_ while the outline goes into a copy; writing in place would
  // make fresh outline pixels count as shape and spread across the canvas.
  std::vector<u16> out = pixels_;
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i) {
      if (At(i, j) != ART_KEY)
        continue;
      // Only the four direct neighbours count, so diagonal gaps stay open. A shape touching the
      // canvas border gets no outline on that side, as there is no pixel to hold it.
      const bool edge = At(i - 1, j) != ART_KEY || At(i + 1, j) != ART_KEY || At(i, j - 1) != ART_KEY ||
                        At(i, j + 1) != ART_KEY;
      if (edge)
        out[size_t(j) * size_t(width_) + size_t(i)] = colour;
    }
  pixels_.swap(out);
}

ShapeFrameSource Canvas::Frame(s32 xOffset, s32 yOffset, s32 extraX, s32 extraY) const
{
  ShapeFrameSource frame;
  frame.width = width_;
  frame.height = height_;
  frame.xOffset = xOffset;
  frame.yOffset = yOffset;
  frame.extraX = extraX;
  frame.extraY = extraY;
  // The frame borrows the buffer rather than copying it. Outline swaps in a new one, so take the
  // frame after drawing is finished.
  frame.pixels = pixels_.data();
  frame.compress = true;
  return frame;
}

u32 ArtNoise::Next()
{
  // Xorshift step: a zero state would stay zero for good, and the constructor's + 1 keeps seed 0
  // from starting there.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

namespace {
int Lattice(u32 seed, int x, int y)
{
  // Unsigned arithmetic wraps, so negative cell coordinates hash as well as positive ones. A
  // corner's value depends only on the seed and its position, which makes neighbouring cells agree
  // on shared corners.
  u32 h = seed * 374761393u + u32(x) * 668265263u + u32(y) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) & 255u);
}
}  // namespace

int SmoothNoise(u32 seed, float x, float y, float scale)
{
  // scale is a divisor and must not be zero.
  const float fx = x / scale, fy = y / scale;
  // Floor, unlike a plain cast, keeps the fractions below in 0 to 1 for negative coordinates too.
  const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  float tx = fx - float(ix), ty = fy - float(iy);
  // Eases the fraction so the slope is zero at cell borders and no creases show: 0.25 becomes
  // about 0.156, while 0 and 1 stay put.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = float(Lattice(seed, ix, iy)), b = float(Lattice(seed, ix + 1, iy));
  const float c = float(Lattice(seed, ix, iy + 1)), d = float(Lattice(seed, ix + 1, iy + 1));
  // Bilinear blend of the four corners: with tx and ty both 0 it gives a, with both 1 it gives d.
  return int(a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty);
}
