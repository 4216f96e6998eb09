// start_picture.cpp -- the two full-screen pictures: the screens' common background and
// the start menu's picture.
#include <algorithm>
#include <cmath>

#include "tools/art/button_art.h"
#include "tools/art/interface_art.h"

// A faint hex lattice of the game's 60 x 50 hexes.
void HexLattice(Canvas& c, u16 colour)
{
  for (int col = 0; col * 45 < c.Width() + 60; ++col)
    for (int row = -1; row * 50 < c.Height() + 50; ++row) {
      const float x = float(col * 45), y = float(row * 50 + (col % 2 ? 25 : 0));
      c.Line(x + 15, y, x + 44, y, colour);
      c.Line(x + 44, y, x + 59, y + 25, colour);
      c.Line(x + 59, y + 25, x + 44, y + 50, colour);
    }
}

void BigTitle(Canvas& c, const char* text, int y, int scale)
{
  const int w = Canvas::TextWidth(text, scale);
  const int x = (c.Width() - w) / 2;
  c.Text(x + scale / 2 + 2, y + scale / 2 + 2, text, ART_BLACK, scale);
  for (int d = 0; d < scale / 3; ++d)
    c.Text(x - d, y - d, text, ART_BRASS_DARK, scale);
  c.Text(x - scale / 3, y - scale / 3, text, ART_BRASS, scale);
  // A bright band on the letters' upper rows: the light from above.
  for (int j = y - scale / 3; j < y - scale / 3 + 2 * scale; ++j)
    for (int i = x - scale; i < x + w + scale; ++i)
      if (c.At(i, j) == ART_BRASS)
        c.Plot(i, j, ART_BRASS_LIGHT);
}

// A tank seen from the side, facing right, its tracks on y.
void SideTank(Canvas& c, float x, float y, float s, u16 col)
{
  const ArtPoint hull[] = {{x, y - 4 * s}, {x + 3 * s, y - 9 * s}, {x + 34 * s, y - 9 * s}, {x + 40 * s, y - 4 * s}, {x + 35 * s, y}, {x + 4 * s, y}};
  c.FillPolygon(hull, 6, col);
  const ArtPoint turret[] = {{x + 10 * s, y - 9 * s}, {x + 13 * s, y - 15 * s}, {x + 26 * s, y - 15 * s}, {x + 29 * s, y - 9 * s}};
  c.FillPolygon(turret, 4, col);
  c.Line(x + 26 * s, y - 12.5f * s, x + 52 * s, y - 13.5f * s, col, 2 * s);
}

void SideHelicopter(Canvas& c, float x, float y, float s, u16 col)
{
  c.FillEllipse(x, y, 12 * s, 5 * s, col);
  c.Line(x, y, x - 26 * s, y - 3 * s, col, 2.5f * s);
  c.Line(x - 26 * s, y - 3 * s, x - 28 * s, y - 9 * s, col, 2 * s);
  c.Line(x - 22 * s, y - 9 * s, x + 22 * s, y - 10 * s, col, 1.2f * s);
  c.Line(x, y - 5 * s, x, y - 9.5f * s, col, 1.5f * s);
  c.Line(x - 6 * s, y + 6 * s, x + 8 * s, y + 6 * s, col, 1.2f * s);
}

namespace {

// The world picture of the scenario screens: a muted theatre map under a graticule, at
// (i, j) of the picture.
u16 WorldPicturePixel(int i, int j)
{
  const float x = float(i), y = float(j);
  // Land rises toward the east and the north; the sea fills the west and south-west.
  const int height = SmoothNoise(41, x, y, 120) / 2 + SmoothNoise(42, x, y, 37) / 4 + SmoothNoise(43, x, y, 13) / 16 +
                     int(x * 0.24f) - int(y * 0.08f) - 6;
  u16 p;
  if (height < 128)
    p = MixColour(ArtRgb(18, 34, 54), ArtRgb(30, 54, 80), std::min(100, height * 100 / 128));
  else if (height < 133)
    p = ArtRgb(120, 112, 80);   // the coast
  else
    p = MixColour(ArtRgb(54, 64, 44), ArtRgb(92, 84, 64), std::min(100, (height - 133) * 2));
  if (i % 49 == 0 || j % 49 == 0)
    p = MixColour(p, ArtRgb(140, 150, 160), 25);
  return p;
}

// The list panel on the left holds the scenario lists, the players' settings and the text
// screen's left column: x 0-330 under the title strip, stepped out to x 375 from y 113,
// where the editor's lists and their arrows reach x 368 from y 119. Left of x 331 above the
// step the scenario descriptions begin at x 352; right of x 375 the multiplayer chat and
// player rows begin at x 380.
constexpr int LIST_TOP = 22, LIST_RIGHT = 331, LIST_STEP_TOP = 113, LIST_STEP_RIGHT = 376;
bool InListPanel(int x, int y)
{
  if (x < 0 || x >= 800 || y < LIST_TOP || y >= 600)
    return false;
  return x < LIST_RIGHT || (y >= LIST_STEP_TOP && x < LIST_STEP_RIGHT);
}

// The panel's frame, from the outside in: ink, steel, dark brass, brass, ink; RING for its face.
constexpr int RING = 5;
int ListPanelRing(int x, int y)
{
  for (int k = 1; k <= RING; ++k)
    for (int dy = -k; dy <= k; ++dy)
      for (int dx = -k; dx <= k; ++dx)
        if ((dx == -k || dx == k || dy == -k || dy == k) && !InListPanel(x + dx, y + dy))
          return k - 1;
  return RING;
}

}  // namespace

Canvas DrawScreenBackground()
{
  // 1. The world picture, where the scenarios have their markers, fills the screen right of
  //    the list panel under a dark glass: descriptions, chat lines and player rows read on it.
  //    Its top is the title strip, plain across the screen, so that no frame crosses the
  //    titles and the description's first line.
  Canvas c(800, 600, ART_PANEL_DEEP);
  const u16 strip = ArtRgb(22, 27, 34);
  for (int j = 0; j < 600; ++j)
    for (int i = 0; i < 800; ++i) {
      u16 p = strip;
      if (i >= LIST_RIGHT - RING && j >= 20) {
        const int dim = j < 150 ? -64 : j > 330 ? -42 : -64 + (j - 150) * 22 / 180;
        const u16 world = ShadeColour(WorldPicturePixel(i - LIST_RIGHT, j - 26), dim);
        p = MixColour(strip, world, std::min(100, (j - 20) * 4));
      }
      c.Plot(i, j, p);
    }
  // 2. The screen's edge.
  c.FrameRect(0, 0, 800, 600, ART_INK);
  c.FrameRect(1, 1, 798, 598, ART_BRASS_DARK);
  c.FrameRect(2, 2, 796, 596, ART_INK);
  // 3. The list panel over it.
  const u16 rings[RING] = {ART_INK, ART_PANEL_DARK, ART_BRASS_DARK, ART_BRASS, ART_INK};
  const u16 faceBottom = ShadeColour(ART_PANEL_DEEP, -30);
  for (int j = LIST_TOP; j < 600; ++j)
    for (int i = 0; i < LIST_STEP_RIGHT; ++i) {
      if (!InListPanel(i, j))
        continue;
      const int ring = ListPanelRing(i, j);
      c.Plot(i, j, ring < RING ? rings[ring] : MixColour(ART_PANEL_DEEP, faceBottom, (j - LIST_TOP) * 100 / (600 - LIST_TOP)));
    }
  return c;
}

Canvas DrawStartPicture()
{
  Canvas c(800, 600, ART_KEY);
  // Dusk sky: deep blue above, a warm band over the horizon.
  for (int j = 0; j < 600; ++j) {
    const float t = float(j) / 380.0f;
    const u16 sky = t < 0.6f ? MixColour(ArtRgb(14, 20, 44), ArtRgb(70, 60, 90), int(t / 0.6f * 100))
                             : MixColour(ArtRgb(70, 60, 90), ArtRgb(230, 130, 60), int((t - 0.6f) / 0.4f * 100));
    c.FillRect(0, j, 800, 1, sky);
  }
  c.FillCircle(560, 372, 46, ArtRgb(255, 190, 110));
  c.FillCircle(560, 372, 38, ArtRgb(255, 220, 150));
  // Three ridges, nearer ones darker and flatter; the near one is where the armour drives.
  const u16 ridges[3] = {ArtRgb(66, 50, 66), ArtRgb(40, 34, 44), ArtRgb(20, 20, 24)};
  const int base[3] = {360, 410, 470};
  auto ridgeTop = [&](int r, int i) {
    const int h = SmoothNoise(20 + u32(r), float(i), 0, 140.0f - 30 * float(r)) / (r == 2 ? 5 : 3 - r) +
                  SmoothNoise(30 + u32(r), float(i), 0, 23) / 12;
    return base[r] - h / 2 - 10;
  };
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 800; ++i) {
      const int top = ridgeTop(r, i);
      c.FillRect(i, top, 1, 600 - top, ridges[r]);
      if (r == 2)
        c.FillRect(i, top, 1, 1, ArtRgb(120, 80, 60));   // the sunset on the crest
    }
  // A column of armour along the near crest, helicopters above.
  const u16 ink = ArtRgb(10, 10, 12);
  const float tanks[3][2] = {{60, 1.6f}, {190, 1.3f}, {300, 1.1f}};
  for (const auto& t : tanks) {
    int crest = 600;
    for (int i = int(t[0]); i < int(t[0] + 40 * t[1]); ++i)
      crest = std::min(crest, ridgeTop(2, i));
    SideTank(c, t[0], float(crest + 3), t[1], ink);
  }
  SideHelicopter(c, 640, 250, 1.5f, ArtRgb(24, 20, 30));
  SideHelicopter(c, 720, 290, 1.0f, ArtRgb(30, 26, 36));
  // A faint hex grid laid over the ground.
  Canvas grid(800, 130, ART_KEY);
  HexLattice(grid, ArtRgb(60, 54, 44));
  for (int j = 0; j < 130; ++j)
    for (int i = 0; i < 800; ++i)
      if (grid.At(i, j) != ART_KEY && c.At(i, 470 + j) != ink)
        c.Plot(i, 470 + j, MixColour(c.At(i, 470 + j), ArtRgb(120, 96, 60), 35 + j / 4));
  BigTitle(c, "KORVANE", 90, 12);
  const char* subtitle = "MODERN COMBINED ARMS";
  c.Text((800 - Canvas::TextWidth(subtitle, 2)) / 2 + 1, 201, subtitle, ART_BLACK, 2);
  c.Text((800 - Canvas::TextWidth(subtitle, 2)) / 2, 200, subtitle, ART_ICON, 2);
  // The menu's plate behind the ten buttons at y 543-567, x 370-736.
  DrawPanelInto(c, 356, 530, 394, 50, false);
  return c;
}
