// terrain_art.cpp -- the map picture: ground by terrain with soft borders, then water,
// coasts, features, roads and bridges, all lit from the top left.
#include "tools/art/terrain_art.h"

#include <algorithm>
#include <cmath>

#include "game/hex.h"
#include "game/map.h"

namespace {

// Turns the current map in gMap into one picture and cuts that picture into tiles. PaintMapPicture
// drives the rest: it finds a terrain for each pixel through Wobble, paints the ground and fills a
// water mask, then lays coasts, rivers, features, roads and bridge decks over one another on the
// same canvas. Later layers cover earlier ones, so the order of the calls is part of the result.
// Scattered detail takes its random numbers from seeds made of the hex position.
// FindMapBridgeSites sets the order in which broken-bridge frames are appended.
constexpr int kPictureSide = 1920;

// Only these two terrains enter the water mask, so only they get foam and beaches from
// PaintCoasts; a port or a lake region counts as land there even though rivers join it.
bool IsWaterTerrain(int t)
{
  return t == TERRAIN_OCEAN || t == TERRAIN_LAKE;
}

// Linear water that runs from hex to hex.
bool IsRiverTerrain(int t)
{
  return t == TERRAIN_RIVER || t == TERRAIN_STREAM || t == TERRAIN_IMPASSABLE_RIVER;
}

bool JoinsWater(int t)
{
  return IsRiverTerrain(t) || IsWaterTerrain(t) || t == TERRAIN_PORT || t == TERRAIN_LAKE_REGION;
}

u16 GroundColour(int terrain)
{
  switch (terrain) {
  case TERRAIN_CITY: return ArtRgb(150, 146, 128);
  case TERRAIN_AIRFIELD: return ArtRgb(126, 156, 84);
  case TERRAIN_FOREST: return ArtRgb(58, 98, 46);
  case TERRAIN_JUNGLE: return ArtRgb(40, 92, 50);
  case TERRAIN_HILL: return ArtRgb(150, 142, 86);
  case TERRAIN_MOUNTAIN: return ArtRgb(128, 114, 96);
  case TERRAIN_SAND: return ArtRgb(222, 204, 146);
  case TERRAIN_SWAMP: return ArtRgb(92, 110, 74);
  case TERRAIN_OCEAN: return ArtRgb(36, 78, 130);
  case TERRAIN_FORTIFICATION: return ArtRgb(132, 140, 96);
  case TERRAIN_PORT: return ArtRgb(146, 142, 126);
  case TERRAIN_ESCARPMENT: return ArtRgb(160, 130, 90);
  case TERRAIN_ROUGH: return ArtRgb(160, 150, 118);
  case TERRAIN_LAKE: return ArtRgb(64, 120, 170);
  case TERRAIN_RICE_FIELDS: return ArtRgb(120, 176, 92);
  case TERRAIN_LAKE_REGION: return ArtRgb(110, 150, 88);
  default: return ArtRgb(118, 154, 78);   // clear, river and stream banks
  }
}

// Gives -1 outside the map, which PaintMapPicture takes as no ground. The bounds are tested before
// gMap.hexes is indexed, row first.
int TerrainOfHex(int column, int row)
{
  if (column < 0 || row < 0 || column >= gMapWidth || row >= gMapHeight)
    return -1;
  return gMap.hexes[row][column].terrain;
}

// The hex a picture pixel belongs to, its border wobbled by noise so regions look natural
// while every hex centre keeps its own terrain. The wobble is sampled every 4 pixels.
class Wobble {
 public:
  // One sample per 4 pixels, plus two spare columns and rows, because Terrain also reads the
  // samples to the right and below: with a width of 640 the last pixel uses columns 159 and 160 of
  // 162.
  Wobble(int w, int h) : cols_(w / 4 + 2), rows_(h / 4 + 2), dx_(size_t(cols_) * size_t(rows_)), dy_(dx_.size())
  {
    for (int j = 0; j < rows_; ++j)
      for (int i = 0; i < cols_; ++i) {
        // Noise is centred on 128 and divided down to a shift in pixels: a sample of 184 gives
        // (184 - 128) / 14 = 4. A smaller divisor makes borders wander further and can carry
        // foreign ground up to a hex centre.
        dx_[size_t(j * cols_ + i)] = float(SmoothNoise(11, float(i * 4), float(j * 4), 17) - 128) / 14.0f;
        dy_[size_t(j * cols_ + i)] = float(SmoothNoise(12, float(i * 4), float(j * 4), 17) - 128) / 14.0f;
      }
  }
  int Terrain(int px, int py, int* column, int* row) const
  {
    const int i = px / 4, j = py / 4;
    const float fx = float(px % 4) / 4, fy = float(py % 4) / 4;
    auto lerp = [&](const std::vector<float>& v) {
      const float a = v[size_t(j * cols_ + i)], b = v[size_t(j * cols_ + i + 1)];
      const float c = v[size_t((j + 1) * cols_ + i)], d = v[size_t((j + 1) * cols_ + i + 1)];
      // Bilinear blend of the four samples around the pixel. In the middle of a cell, with fx and
      // fy both 0.5, it comes to (a + b + c + d) / 4, so the shift changes gradually and borders
      // show no 4-pixel steps.
      return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
    };
    // The looked-up position moves, not the pixel, so each pixel gets exactly one answer and
    // regions have no holes or overlaps between them.
    if (!MapPixelToHex(px + int(lerp(dx_)), py + int(lerp(dy_)), column, row))
      return -1;
    return TerrainOfHex(*column, *row);
  }

 private:
  // Members are built in declaration order: dx_ is sized from cols_ and rows_, and dy_ from dx_,
  // so this order must stay.
  int cols_, rows_;
  std::vector<float> dx_, dy_;
};

void Centre(int column, int row, float* x, float* y)
{
  int px = 0, py = 0;
  HexToPixel(column, row, &px, &py);
  *x = float(px);
  *y = float(py);
}

struct Neighbour {
  int column, row, direction;
};

// The distinct neighbours of a hex (directions 2 and 6 repeat 1/3 and 7/5).
std::vector<Neighbour> NeighboursOf(int column, int row)
{
  std::vector<Neighbour> out;
  for (int d : {DIR_NORTH, DIR_NORTH_EAST, DIR_SOUTH_EAST, DIR_SOUTH, DIR_SOUTH_WEST, DIR_NORTH_WEST}) {
    int x = column, y = row;
    if (StepToNeighbour(d, &x, &y))
      out.push_back({x, y, d});
  }
  return out;
}

// ---- the ground ----
u16 GroundPixel(int terrain, int px, int py)
{
  const u16 base = GroundColour(terrain);
  // Two noise layers with different settings, both centred on 0, so ground gets lighter as well as
  // darker. With n = 70 and m = -40 the shade is 5 - 4 = 1.
  const int n = SmoothNoise(21, float(px), float(py), 9) - 128;
  const int m = SmoothNoise(22, float(px), float(py), 40) - 128;
  int shade = n / 14 + m / 10;
  switch (terrain) {
  case TERRAIN_OCEAN:
  case TERRAIN_LAKE: {
    // Waves: short bright dashes.
    const int w = SmoothNoise(23, float(px) * 2.0f, float(py) * 5.0f, 9);
    shade = m / 16 + (w > 200 ? 18 : 0);
    break;
  }
  case TERRAIN_SAND: shade = int(8 * std::sin(float(px) * 0.09f + float(m) * 0.05f + float(py) * 0.03f)) + n / 20; break;
  case TERRAIN_RICE_FIELDS: {
    // Vertical dykes stand every 18 pixels. Each strip shifts its cross dykes by 5 so that they do
    // not line up: strip 0 has them at y 0 and 14, strip 1 (x 18 to 35) at y 9 and 23.
    const bool dyke = (px % 18 == 0) || ((py + (px / 18) * 5) % 14 == 0);
    if (dyke)
      return ArtRgb(150, 170, 110);
    if (((px / 18) + (py / 14)) % 3 == 0)
      return MixColour(base, ArtRgb(120, 170, 170), 40);
    break;
  }
  case TERRAIN_SWAMP:
    if (SmoothNoise(24, float(px), float(py), 7) > 175)
      return ArtRgb(70, 96, 96);
    break;
  case TERRAIN_ROUGH:
    if (SmoothNoise(25, float(px), float(py), 3) > 215)
      return ArtRgb(110, 104, 92);
    break;
  default: break;
  }
  return ShadeColour(base, shade);
}

// ---- features ----
void Tree(Canvas& c, float x, float y, float r, u16 crown, bool palm)
{
  c.FillEllipse(x + r * 0.5f, y + r * 0.6f, r, r * 0.8f, ShadeColour(crown, -55));   // shadow
  if (palm) {
    for (int k = 0; k < 5; ++k) {
      // 1.2566 is a fifth of a full turn in radians, which spaces the five fronds evenly.
      const float a = float(k) * 1.2566f;
      c.Line(x, y, x + r * 1.3f * std::cos(a), y + r * 1.3f * std::sin(a), crown, 2.0f);
    }
    c.FillCircle(x - 0.5f, y - 0.5f, r * 0.35f, ShadeColour(crown, 30));
    return;
  }
  c.FillCircle(x, y, r, crown);
  c.FillCircle(x - r * 0.3f, y - r * 0.3f, r * 0.5f, ShadeColour(crown, 22));
}

void Mound(Canvas& c, float x, float y, float rx, float ry, u16 base)
{
  c.FillEllipse(x + 2, y + 2, rx, ry, ShadeColour(base, -35));
  c.FillEllipse(x, y, rx, ry, base);
  c.FillEllipse(x - rx * 0.3f, y - ry * 0.35f, rx * 0.55f, ry * 0.45f, ShadeColour(base, 18));
}

void Peak(Canvas& c, float x, float y, float w, float h, u16 rock)
{
  const ArtPoint left[] = {{x - w, y}, {x, y - h}, {x, y}};
  const ArtPoint right[] = {{x, y - h}, {x + w, y}, {x, y}};
  c.FillPolygon(left, 3, ShadeColour(rock, 20));
  c.FillPolygon(right, 3, ShadeColour(rock, -35));
  // At 0.7 of the height a slope is 0.3 w from the axis, so the outer corners of the snow lie
  // exactly on the edges: for w 17 and h 30 that is 5.1 to each side and 21 up. The fourth point,
  // at 0.62 h, pulls the snow line down in the middle.
  const ArtPoint snow[] = {{x - w * 0.3f, y - h * 0.7f}, {x, y - h}, {x + w * 0.3f, y - h * 0.7f}, {x, y - h * 0.62f}};
  c.FillPolygon(snow, 4, ArtRgb(236, 236, 240));
}

void Building(Canvas& c, float x, float y, float w, float h, u16 roof)
{
  c.FillRect(int(x) + 2, int(y) + 2, int(w), int(h), ArtRgb(60, 60, 56));   // shadow
  c.FillRect(int(x), int(y), int(w), int(h), roof);
  c.FillRect(int(x), int(y), int(w), 1, ShadeColour(roof, 30));
  c.FillRect(int(x), int(y), 1, int(h), ShadeColour(roof, 20));
  c.FillRect(int(x), int(y + h / 2), int(w), 1, ShadeColour(roof, -25));   // the ridge line
}

void PaintFeatures(Canvas& c, int column, int row, int terrain)
{
  float cx, cy;
  Centre(column, row, &cx, &cy);
  // The seed depends only on position and terrain, so a hex looks the same each time it is
  // painted. Adding or removing a draw shifts the later ones in the same hex, but not in other
  // hexes.
  ArtNoise rnd(u32(column * 131 + row * 7919 + terrain * 17 + 1));
  auto jitter = [&](int range) { return float(rnd.Below(2 * range + 1) - range); };
  switch (terrain) {
  case TERRAIN_FOREST:
  case TERRAIN_JUNGLE: {
    const bool jungle = terrain == TERRAIN_JUNGLE;
    const u16 crown = jungle ? ArtRgb(30, 110, 46) : ArtRgb(46, 84, 38);
    for (int k = 0; k < (jungle ? 16 : 12); ++k)
      Tree(c, cx + jitter(20), cy + jitter(16), 4.0f + float(rnd.Below(3)), ShadeColour(crown, rnd.Below(20) - 10), jungle && k % 3 == 0);
    break;
  }
  case TERRAIN_HILL:
    Mound(c, cx - 9 + jitter(3), cy + 6 + jitter(3), 15, 10, ArtRgb(150, 138, 78));
    Mound(c, cx + 9 + jitter(3), cy - 6 + jitter(3), 14, 9, ArtRgb(162, 150, 90));
    break;
  case TERRAIN_MOUNTAIN:
    Peak(c, cx + 2 + jitter(3), cy + 2, 17, 30 + jitter(3), ArtRgb(134, 120, 104));
    Peak(c, cx - 12 + jitter(2), cy + 14, 14, 22 + jitter(3), ArtRgb(124, 110, 96));
    Peak(c, cx + 13 + jitter(2), cy + 17, 12, 19 + jitter(3), ArtRgb(118, 106, 92));
    break;
  case TERRAIN_CITY:
  case TERRAIN_PORT: {
    const u16 roofs[3] = {ArtRgb(176, 84, 64), ArtRgb(150, 150, 150), ArtRgb(196, 120, 80)};
    const bool port = terrain == TERRAIN_PORT;
    if (port) {   // the harbour basin fills the hex's lower half, quays around it
      c.FillEllipse(cx, cy + 9, 23, 12, ArtRgb(150, 140, 120));
      c.FillEllipse(cx, cy + 10, 21, 10, ArtRgb(44, 92, 146));
    }
    c.FillRect(int(cx) - 20, int(cy) - 1, 40, 3, ArtRgb(120, 116, 104));   // streets
    if (!port)
      c.FillRect(int(cx) - 1, int(cy) - 17, 3, 34, ArtRgb(120, 116, 104));
    // Blocks of houses in the four quarters between the two streets.
    for (int q = 0; q < (port ? 2 : 4); ++q) {
      // q selects the quarter: even is left and odd is right, 0 and 1 lie above the street, 2 and
      // 3 below. A port stops after the upper two because its basin takes the rest.
      const float qx = q % 2 == 0 ? -1.0f : 1.0f, qy = q < 2 ? -1.0f : 1.0f;
      for (int k = 0; k < 3; ++k) {
        const float bw = 7 + float(rnd.Below(4)), bh = 6 + float(rnd.Below(3));
        // The offset gives the edge nearest the street, so a house on the left or above also steps
        // back by its own size. With a draw of 6 and bw 8, a left house runs from cx - 18 to cx -
        // 10.
        const float bx = cx + qx * (4 + float(rnd.Below(12))) - (qx < 0 ? bw : 0);
        const float by = cy + qy * (4 + float(rnd.Below(9))) - (qy < 0 ? bh : 0);
        Building(c, bx, by, bw, bh, roofs[rnd.Below(3)]);
      }
    }
    if (port) {
      for (int k = 0; k < 3; ++k)
        c.FillRect(int(cx) - 14 + k * 12, int(cy) + 2, 3, 12, ArtRgb(170, 160, 140));   // piers
      c.FillEllipse(cx + 3, cy + 15, 7, 2.5f, ArtRgb(210, 210, 210));   // a ship alongside
    }
    break;
  }
  case TERRAIN_AIRFIELD:
    c.FillRect(int(cx) - 22, int(cy) - 4, 44, 8, ArtRgb(100, 100, 100));
    for (int k = -18; k < 18; k += 8)
      c.FillRect(int(cx) + k, int(cy), 4, 1, ART_WHITE);
    Building(c, cx - 10, cy - 16, 14, 8, ArtRgb(160, 160, 150));
    break;
  case TERRAIN_FORTIFICATION:
    for (int k = 0; k < 5; ++k) {   // a zigzag trench line
      // Each stroke starts at the height where the last one ended: even ones go from +5 to -5, odd
      // ones back, in five steps of 8 from cx - 20 to cx + 20.
      const float x0 = cx - 20 + float(k) * 8, x1 = x0 + 8;
      c.Line(x0, cy + (k % 2 ? -5.0f : 5.0f), x1, cy + (k % 2 ? 5.0f : -5.0f), ArtRgb(70, 60, 44), 2.5f);
    }
    Building(c, cx - 5, cy - 16, 10, 7, ArtRgb(170, 170, 160));
    Building(c, cx - 4, cy + 9, 9, 6, ArtRgb(170, 170, 160));
    break;
  case TERRAIN_ESCARPMENT:
    for (int k = -20; k <= 20; k += 4) {   // the cliff edge, hatched downhill
      const float y = cy - 2 + 3 * std::sin(float(k) * 0.3f);
      c.Line(cx + float(k), y, cx + float(k) + 2, y + 7, ArtRgb(96, 72, 48), 1.5f);
    }
    c.Line(cx - 21, cy - 3, cx + 21, cy - 3, ArtRgb(196, 168, 120), 2.0f);
    break;
  case TERRAIN_ROUGH:
    for (int k = 0; k < 6; ++k)
      Mound(c, cx + jitter(18), cy + jitter(14), 3 + float(rnd.Below(2)), 2.5f, ArtRgb(140, 132, 116));
    break;
  case TERRAIN_SWAMP:
    for (int k = 0; k < 10; ++k) {   // reeds
      const float x = cx + jitter(20), y = cy + jitter(16);
      c.Line(x, y, x - 1, y - 5, ArtRgb(60, 80, 40), 1.0f);
      c.Line(x + 2, y, x + 3, y - 4, ArtRgb(60, 80, 40), 1.0f);
    }
    break;
  case TERRAIN_LAKE_REGION:
    for (int k = 0; k < 4; ++k) {
      const float x = cx + jitter(14), y = cy + jitter(11);
      c.FillEllipse(x, y, 6 + float(rnd.Below(3)), 4 + float(rnd.Below(2)), ArtRgb(214, 200, 150));
      c.FillEllipse(x, y, 5 + float(rnd.Below(2)), 3, ArtRgb(64, 120, 170));
    }
    break;
  case TERRAIN_SAND:
    for (int k = 0; k < 3; ++k) {
      const float x = cx + jitter(14), y = cy + jitter(12);
      c.Line(x - 8, y, x + 8, y - 2, ArtRgb(236, 222, 170), 1.5f);
      c.Line(x - 8, y + 1.5f, x + 8, y - 0.5f, ArtRgb(190, 170, 116), 1.0f);
    }
    break;
  default: break;
  }
}

// ---- rivers, roads and bridges ----
float RiverWidth(int terrain)
{
  return terrain == TERRAIN_IMPASSABLE_RIVER ? 12.0f : terrain == TERRAIN_RIVER ? 8.0f : 4.0f;
}

void PaintRivers(Canvas& c)
{
  // Both passes cover the whole map. With two strokes per hex instead, the bank of a later hex
  // would be drawn over the water of a neighbour already finished.
  for (int pass = 0; pass < 2; ++pass)   // banks first, then water over them
    for (int row = 0; row < gMapHeight; ++row)
      for (int column = 0; column < gMapWidth; ++column) {
        const int t = TerrainOfHex(column, row);
        if (!IsRiverTerrain(t))
          continue;
        float cx, cy;
        Centre(column, row, &cx, &cy);
        const float w = RiverWidth(t) + (pass == 0 ? 4.0f : 0.0f);
        const u16 col = pass == 0 ? ArtRgb(96, 120, 70) : t == TERRAIN_IMPASSABLE_RIVER ? ArtRgb(30, 64, 120) : ArtRgb(56, 110, 170);
        int joined = 0;
        for (const Neighbour& n : NeighboursOf(column, row)) {
          const int nt = TerrainOfHex(n.column, n.row);
          if (!JoinsWater(nt))
            continue;
          float nx, ny;
          Centre(n.column, n.row, &nx, &ny);
          // Toward a wide water the river runs all the way; toward a river, to the middle.
          const float reach = IsRiverTerrain(nt) ? 0.5f : 0.8f;
          // Where two rivers meet, the arm narrows to the thinner one. In the water pass a river
          // of 8 beside a stream of 4 ends its arm with a stroke of (8 + 4) / 2 = 6, and the
          // stream draws its own half at 4.
          const float mw = IsRiverTerrain(nt) ? std::min(w, RiverWidth(nt) + (pass == 0 ? 4.0f : 0.0f)) : w;
          const float mx = cx + (nx - cx) * reach, my = cy + (ny - cy) * reach;
          // A gentle bend: through a point pushed aside by noise.
          const float bend = float(SmoothNoise(31, mx, my, 10) - 128) / 40.0f;
          // Moves the halfway point sideways, at right angles to the arm. At a noise value of 168
          // bend is 1 and the shift is 5 percent of the arm's length. Two river hexes read the
          // noise at their shared midpoint but face opposite ways, so their halves bow to opposite
          // sides and form a slight S.
          const float qx = (cx + mx) / 2 - (my - cy) * bend * 0.05f, qy = (cy + my) / 2 + (mx - cx) * bend * 0.05f;
          c.Line(cx, cy, qx, qy, col, w);
          c.Line(qx, qy, mx, my, col, (w + mw) / 2);
          ++joined;
        }
        // A river hex without water neighbours becomes a small pond; otherwise a round cap fills
        // the joint where the arms meet.
        if (joined == 0)
          c.FillEllipse(cx, cy, w * 1.5f, w, col);
        else
          c.FillCircle(cx, cy, w / 2, col);
      }
}

void PaintRoads(Canvas& c)
{
  const u16 edge = ArtRgb(96, 84, 64), surface = ArtRgb(196, 180, 140);
  // The edges of all roads go down before any surface, so joints between hexes stay open instead
  // of being crossed by a dark line.
  for (int pass = 0; pass < 2; ++pass)
    for (int row = 0; row < gMapHeight; ++row)
      for (int column = 0; column < gMapWidth; ++column) {
        const u8 roads = gMap.hexes[row][column].roads;
        if (roads == 0)
          continue;
        float cx, cy;
        Centre(column, row, &cx, &cy);
        for (int d = 0; d < DIR_COUNT; ++d) {
          // Bit d of the road byte stands for direction d. Each hex draws just its own half, so an
          // unbroken road needs the matching bit in the neighbour too.
          if (!(roads & (1 << d)))
            continue;
          int x = column, y = row;
          if (!StepToNeighbour(d, &x, &y) || (x == column && y == row))
            continue;
          float nx, ny;
          Centre(x, y, &nx, &ny);
          c.Line(cx, cy, (cx + nx) / 2, (cy + ny) / 2, pass == 0 ? edge : surface, pass == 0 ? 5.0f : 3.0f);
        }
        c.FillCircle(cx, cy, pass == 0 ? 2.5f : 1.5f, pass == 0 ? edge : surface);
      }
}

// A road over a river hex is a bridge: a deck across the water with its rails.
void PaintBridges(Canvas& c)
{
  for (int row = 0; row < gMapHeight; ++row)
    for (int column = 0; column < gMapWidth; ++column) {
      const u8 roads = gMap.hexes[row][column].roads;
      const int t = TerrainOfHex(column, row);
      if (roads == 0 || !IsRiverTerrain(t))
        continue;
      float cx, cy;
      Centre(column, row, &cx, &cy);
      for (int d = 0; d < DIR_COUNT; ++d) {
        if (!(roads & (1 << d)))
          continue;
        int x = column, y = row;
        if (!StepToNeighbour(d, &x, &y))
          continue;
        float nx, ny;
        Centre(x, y, &nx, &ny);
        const float len = std::sqrt((nx - cx) * (nx - cx) + (ny - cy) * (ny - cy));
        const float ux = (nx - cx) / len, uy = (ny - cy) / len;
        // The deck reaches 4 pixels past the water on each bank: a river of 8 gives a span of 16
        // and a half of 8, while the water ends 4 from the centre.
        const float span = RiverWidth(t) + 8;
        const float half = span / 2;
        // The deck from the centre out past the water, rails on both sides.
        c.Line(cx - ux * 2, cy - uy * 2, cx + ux * half, cy + uy * half, ArtRgb(60, 56, 50), 7.0f);
        c.Line(cx - ux * 2, cy - uy * 2, cx + ux * half, cy + uy * half, ArtRgb(170, 160, 140), 4.0f);
      }
      c.FillCircle(cx, cy, 3.5f, ArtRgb(170, 160, 140));
    }
}

// Beaches where land meets the sea or a lake, foam on the water side: pixels within four
// of a change between water and land along their row or column.
void PaintCoasts(Canvas& c, const std::vector<u8>& water, int w, int h)
{
  constexpr int kReach = 4;
  // Borders are marked first and blended later, so a pixel near several borders is mixed once, not
  // once for each border.
  std::vector<u8> near(water.size(), 0);
  auto at = [&](int x, int y) { return water[size_t(y) * size_t(w) + size_t(x)]; };
  auto mark = [&](int x, int y) { near[size_t(y) * size_t(w) + size_t(x)] = 1; };
  // A change between x - 1 and x marks x - 4 to x + 3, four pixels on each side: a change at x =
  // 100 marks 96 to 103. Positions outside the picture are skipped.
  for (int y = 0; y < h; ++y)
    for (int x = 1; x < w; ++x)
      if (at(x, y) != at(x - 1, y))
        for (int k = -kReach; k < kReach; ++k)
          if (x + k >= 0 && x + k < w)
            mark(x + k, y);
  for (int y = 1; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (at(x, y) != at(x, y - 1))
        for (int k = -kReach; k < kReach; ++k)
          if (y + k >= 0 && y + k < h)
            mark(x, y + k);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!near[size_t(y) * size_t(w) + size_t(x)])
        continue;
      if (at(x, y) == 1)
        c.Plot(x, y, MixColour(c.At(x, y), ArtRgb(200, 220, 230), 45));
      else
        c.Plot(x, y, MixColour(c.At(x, y), ArtRgb(226, 210, 156), 75));
    }
}

}  // namespace

u16 TerrainBaseColour(int terrain) { return GroundColour(terrain); }

std::vector<MapBridgeSite> FindMapBridgeSites()
{
  std::vector<MapBridgeSite> sites;
  for (int row = 0; row < gMapHeight; ++row)
    for (int column = 0; column < gMapWidth; ++column) {
      if (gMap.hexes[row][column].roads == 0 || !IsRiverTerrain(TerrainOfHex(column, row)))
        continue;
      // Stops at the limit in reading order, so on a map with more bridges the ones furthest down
      // get no site.
      if (int(sites.size()) == MAX_BRIDGES)
        return sites;
      int px = 0, py = 0;
      HexToPixel(column, row, &px, &py);
      // Half the side of 28 comes off the centre: a hex centred at (100, 60) gets its shape at
      // (86, 46).
      sites.push_back({column, row, px - BRIDGE_SHAPE_SIDE / 2, py - BRIDGE_SHAPE_SIDE / 2});
    }
  return sites;
}

Canvas PaintMapPicture(std::vector<Canvas>* broken)
{
  // The picture reaches the last hex's right and bottom edges, in whole tiles.
  const int reachX = std::min(kPictureSide, HexColumnToX(gMapWidth - 1) + HEX_WIDTH / 2);
  const int reachY = std::min(kPictureSide, gMapHeight * HEX_HEIGHT + HEX_HEIGHT / 2);
  // Rounds up to whole tiles, with at least one: a reach of 700 gives (700 + 639) / 640 = 2 tiles,
  // or 1280 pixels. The cap of 1920 is exactly 3 tile widths and 4 tile heights, so rounding never
  // goes beyond it.
  const int w = std::max(1, (reachX + MAP_TILE_WIDTH - 1) / MAP_TILE_WIDTH) * MAP_TILE_WIDTH;
  const int h = std::max(1, (reachY + MAP_TILE_HEIGHT - 1) / MAP_TILE_HEIGHT) * MAP_TILE_HEIGHT;
  Canvas c(w, h, ArtRgb(20, 24, 20));
  std::vector<u8> water(size_t(w) * size_t(h), 0);
  const Wobble wobble(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int column = 0, row = 0;
      const int t = wobble.Terrain(x, y, &column, &row);
      if (t < 0)
        continue;   // beyond the map: stays dark
      c.Plot(x, y, GroundPixel(t, x, y));
      water[size_t(y) * size_t(w) + size_t(x)] = IsWaterTerrain(t) ? 1 : 0;
    }
  // Coasts must come before the rivers, or foam and sand would be blended over the river mouths.
  PaintCoasts(c, water, w, h);
  PaintRivers(c);
  // Features wait until all ground and rivers are done, because trees and hills may spill over
  // into neighbouring hexes.
  for (int row = 0; row < gMapHeight; ++row)
    for (int column = 0; column < gMapWidth; ++column)
      PaintFeatures(c, column, row, TerrainOfHex(column, row));
  PaintRoads(c);
  // Taken here because the roads are already down but the decks are not; copying after
  // PaintBridges would show the whole bridge in the broken frame. Frames are appended in site
  // order, so frame i belongs to site i when the vector starts empty.
  if (broken != nullptr)
    for (const MapBridgeSite& site : FindMapBridgeSites()) {
      // The place without its deck, the road ends charred and rubble in the water.
      Canvas patch(BRIDGE_SHAPE_SIDE, BRIDGE_SHAPE_SIDE, ART_KEY);
      for (int y = 0; y < BRIDGE_SHAPE_SIDE; ++y)
        for (int x = 0; x < BRIDGE_SHAPE_SIDE; ++x)
          patch.Plot(x, y, c.At(site.pixelX + x, site.pixelY + y));
      ArtNoise rnd(u32(site.column * 31 + site.row * 17 + 5));
      for (int k = 0; k < 7; ++k) {
        // Rubble centres fall between 8 and 20, around the middle of the 28-pixel patch at 14,
        // which is also the hex centre.
        const float x = 8 + float(rnd.Below(13)), y = 8 + float(rnd.Below(13));
        patch.FillCircle(x, y, 1.5f + float(rnd.Below(2)), k % 2 ? ArtRgb(70, 64, 56) : ArtRgb(130, 120, 104));
      }
      patch.FillCircle(14, 14, 3, ArtRgb(40, 36, 32));
      broken->push_back(std::move(patch));
    }
  PaintBridges(c);
  return c;
}

bool CutMapTile(const Canvas& picture, int column, int row, Canvas& tile)
{
  const int x0 = column * MAP_TILE_WIDTH, y0 = row * MAP_TILE_HEIGHT;
  // tile is left untouched when this returns false. Only the right and bottom are tested, so
  // column and row must be 0 or more.
  if (x0 >= picture.Width() || y0 >= picture.Height())
    return false;
  tile = Canvas(MAP_TILE_WIDTH, MAP_TILE_HEIGHT, ArtRgb(20, 24, 20));
  for (int y = 0; y < MAP_TILE_HEIGHT; ++y)
    for (int x = 0; x < MAP_TILE_WIDTH; ++x)
      tile.Plot(x, y, picture.At(x0 + x, y0 + y));
  return true;
}
