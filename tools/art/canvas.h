// canvas.h -- a small 16-bit drawing surface for the kit art: fills, lines, bevels, simple
// shapes and a built-in 5 x 7 letter set, all clipped to the canvas. Needs no display.
//
// Coordinates are pixels, (0, 0) top left; shapes that reach outside are clipped. Every
// operation is deterministic: the same calls give the same pixels.
#pragma once

#include <vector>

#include "platform/types.h"
#include "shell/shape_writer.h"
#include "tools/art/palette.h"

struct ArtPoint {
  float x, y;
};

class Canvas {
 public:
  Canvas(int width, int height, u16 fill = ART_KEY);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const u16* Pixels() const { return pixels_.data(); }
  u16 At(int x, int y) const;
  void Plot(int x, int y, u16 colour);

  void Fill(u16 colour);
  void FillRect(int x, int y, int w, int h, u16 colour);
  void FrameRect(int x, int y, int w, int h, u16 colour);
  // A raised (or, with raised false, sunk) bevel of depth pixels, lit from the top left.
  void Bevel(int x, int y, int w, int h, int depth, u16 body, bool raised);
  // A top-to-bottom gradient from top to bottom colour.
  void Gradient(int x, int y, int w, int h, u16 top, u16 bottom);
  // Darkens (percent < 0) or lightens every non-key pixel of the rectangle.
  void Shade(int x, int y, int w, int h, int percent);
  void Line(float x0, float y0, float x1, float y1, u16 colour, float thickness = 1.0f);
  void FillCircle(float cx, float cy, float r, u16 colour);
  void RingCircle(float cx, float cy, float r, float thickness, u16 colour);
  void FillEllipse(float cx, float cy, float rx, float ry, u16 colour);
  // Even-odd fill of a closed polygon.
  void FillPolygon(const ArtPoint* points, int count, u16 colour);
  // Text in the built-in letters (digits, capitals, a few signs), scale pixels a dot.
  void Text(int x, int y, const char* text, u16 colour, int scale = 1);
  static int TextWidth(const char* text, int scale = 1);
  // Copies source's non-key pixels with its top-left at (x, y).
  void Paste(const Canvas& source, int x, int y);
  // Paints colour wherever source has a non-key pixel, its top-left at (x, y).
  void PasteTinted(const Canvas& source, int x, int y, u16 colour);
  // Mirror image left to right.
  Canvas Mirrored() const;
  // A one-pixel dark outline around every non-key region (drop-shadow side bottom right).
  void Outline(u16 colour);

  // The frame for the shape writer; the canvas must outlive it.
  ShapeFrameSource Frame(s32 xOffset = 0, s32 yOffset = 0, s32 extraX = 0, s32 extraY = 0) const;

 private:
  int width_, height_;
  std::vector<u16> pixels_;
};

// A small deterministic generator (for textures): same seed, same numbers.
class ArtNoise {
 public:
  explicit ArtNoise(u32 seed) : state_(seed * 2654435761u + 1u) {}
  u32 Next();
  int Below(int n) { return n > 0 ? int(Next() % u32(n)) : 0; }

 private:
  u32 state_;
};
// A smooth value-noise field 0-255 at (x, y), scale pixels a cell.
int SmoothNoise(u32 seed, float x, float y, float scale);
