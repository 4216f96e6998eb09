// unit_art.cpp -- top-down unit silhouettes, drawn once in local coordinates (nose along
// +u, right side along +v) and turned into each facing, then lit from the top left.
#include "tools/art/unit_art.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Chooses a unit's shape from its names and draws that shape once for each facing. DrawUnitShapes
// builds a palette from the group, then gives every facing an empty canvas and a Sketch that
// scales and turns local coordinates. DrawKind passes both to the routine for the kind, which
// paints from the bottom up, so later parts cover earlier ones. LightAndOutline finishes the
// turned pixels, which is why it must run after the drawing. UnitArtKindOf is separate and
// supplies the kind, trying the icon name before the type keyword.
constexpr float kPi = 3.14159265f;

// Draws in local coordinates onto a canvas turned to one facing.
class Sketch {
 public:
  // One facing is pi / 8, so 16 make a full turn. Canvas y grows downward: facing 0 gives a nose
  // direction of (0, 1), which is south, and a right side of (-1, 0), which is west. The canvas is
  // held by reference and must outlive the Sketch.
  Sketch(Canvas& c, int facing, float scale) : c_(c), k_(scale)
  {
    const float a = float(facing) * kPi / 8;
    du_ = {std::sin(a), std::cos(a)};   // 0 south, 4 east, 8 north
    dv_ = {-du_.y, du_.x};
  }
  // Scales first, then turns, then moves to the canvas centre. At facing 4 and scale 1.4 the point
  // (10, 0) lands 14 pixels to the right of the centre.
  ArtPoint At(float u, float v) const
  {
    u *= k_;
    v *= k_;
    return {cx_ + u * du_.x + v * dv_.x, cy_ + u * du_.y + v * dv_.y};
  }
  void Box(float u0, float v0, float u1, float v1, u16 col)
  {
    // The corners are turned one by one and filled as a polygon, because a box is no longer
    // upright once the facing is not a quarter turn.
    const ArtPoint p[4] = {At(u0, v0), At(u1, v0), At(u1, v1), At(u0, v1)};
    c_.FillPolygon(p, 4, col);
  }
  void Poly(std::initializer_list<ArtPoint> local, u16 col)
  {
    std::vector<ArtPoint> p;
    for (const ArtPoint& q : local)
      p.push_back(At(q.x, q.y));
    c_.FillPolygon(p.data(), int(p.size()), col);
  }
  void Disc(float u, float v, float r, u16 col)
  {
    const ArtPoint p = At(u, v);
    c_.FillCircle(p.x, p.y, r * k_, col);
  }
  void Ring(float u, float v, float r, u16 col)
  {
    const ArtPoint p = At(u, v);
    // The line stays 1 pixel thick at any scale and only the radius follows k_, unlike Bar, whose
    // width is scaled too.
    c_.RingCircle(p.x, p.y, r * k_, 1.0f, col);
  }
  void Bar(float u0, float v0, float u1, float v1, float w, u16 col)
  {
    const ArtPoint a = At(u0, v0), b = At(u1, v1);
    c_.Line(a.x, a.y, b.x, b.y, col, w * k_);
  }

 private:
  Canvas& c_;
  float k_;
  ArtPoint du_{}, dv_{};
  float cx_ = UNIT_ART_WIDTH / 2.0f, cy_ = UNIT_ART_HEIGHT / 2.0f;
};

// Colours for one unit, filled once in DrawUnitShapes and shared by all its facings. body and
// detail are tones derived from colours, so a change to colours.body means building body again.
struct Paint {
  UnitColours colours;
  ArtTones body, detail;
  u16 track, wheel, metal, glass;
};

// Must be called before the hull. Each strip starts half a unit inside the given width, so the
// hull covers its inner edge and no gap shows; with width 6 the strips run from 5.5 to 8.5 on both
// sides.
void Tracks(Sketch& s, const Paint& p, float half, float width, float len)
{
  s.Box(-len, -width - 2.5f, len, -width + 0.5f, p.track);
  s.Box(-len, width - 0.5f, len, width + 2.5f, p.track);
  for (float u = -len + 1; u < len; u += 3) {
    s.Box(u, -width - 2.5f, u + 1, -width + 0.5f, ShadeColour(p.track, 25));
    s.Box(u, width - 0.5f, u + 1, width + 2.5f, ShadeColour(p.track, 25));
  }
  (void)half;
}

void Wheels(Sketch& s, const Paint& p, float width, std::initializer_list<float> at)
{
  // Each position is the middle of a wheel pair, 4 units long. Callers draw the wheels before the
  // body so that nothing of a wheel lies on top of it.
  for (float u : at) {
    s.Box(u - 2, -width - 2, u + 2, -width + 0.5f, p.wheel);
    s.Box(u - 2, width - 0.5f, u + 2, width + 2, p.wheel);
  }
}

// One soldier seen from above: shoulders, helmet, and the rifle carried forward.
void Soldier(Sketch& s, const Paint& p, float u, float v)
{
  // The rifle goes down first so that the shoulders cover its rear end; it shows from about u +
  // 1.9 to u + 5.5.
  s.Bar(u + 1, v + 2.4f, u + 5.5f, v + 2.4f, 0.9f, ArtRgb(34, 30, 26));
  s.Poly({{u - 2.2f, v - 3.6f}, {u + 1, v - 3.8f}, {u + 2.2f, v - 2}, {u + 2.2f, v + 2}, {u + 1, v + 3.8f}, {u - 2.2f, v + 3.6f}},
         p.detail.body);
  s.Disc(u + 0.2f, v, 2.0f, p.body.light);
}

// The tail is square and bevel cuts the nose corners. bevel must not exceed width, or the nose
// points cross over: width 6 with bevel 5 leaves a nose 2 units wide.
void Hull(Sketch& s, const Paint& p, float len, float width, float bevel)
{
  s.Poly({{-len, -width}, {len - bevel, -width}, {len, -width + bevel}, {len, width - bevel}, {len - bevel, width}, {-len, width}},
         p.body.body);
}

void DrawTank(Sketch& s, const Paint& p)
{
  Tracks(s, p, 0, 6, 13);
  Hull(s, p, 13, 6, 3);
  s.Box(-12, -1.5f, -9, 1.5f, p.detail.dark);   // engine deck
  s.Disc(0, 0, 5.2f, p.detail.body);
  s.Poly({{-5, -4}, {2, -5}, {5, -2}, {5, 2}, {2, 5}, {-5, 4}}, p.detail.body);
  // Starts inside the turret, whose front edge is at 5, so the two stay joined at every facing. At
  // scale 1.4 the muzzle lies 30.8 pixels from the centre.
  s.Bar(4, 0, 22, 0, 1.8f, p.detail.dark);
  s.Disc(-2, -2, 1.2f, p.detail.light);
  s.Box(-4, 3, -2, 4, p.colours.mark);
}

void DrawCarrier(Sketch& s, const Paint& p)
{
  Tracks(s, p, 0, 6, 12);
  Hull(s, p, 12, 6, 5);
  s.Box(-11, -4.5f, -3, 4.5f, p.detail.body);   // troop compartment roof
  s.Box(-10, -3.5f, -8, -1.5f, p.detail.dark);
  s.Box(-10, 1.5f, -8, 3.5f, p.detail.dark);
  s.Disc(3, -1.5f, 3, p.detail.body);
  s.Bar(4, -1.5f, 14, -1.5f, 1.2f, p.detail.dark);
  s.Box(-2, 3, 0, 5, p.colours.mark);
}

void DrawRecon(Sketch& s, const Paint& p)
{
  Wheels(s, p, 5, {-8, -2, 5, 10});
  s.Poly({{-11, -5}, {9, -5}, {13, -2}, {13, 2}, {9, 5}, {-11, 5}}, p.body.body);
  s.Disc(1, 0, 3.4f, p.detail.body);
  s.Bar(2, 0, 13, 0, 1.2f, p.detail.dark);
  s.Box(8, -3, 10, 3, p.glass);
  s.Box(-9, 2.5f, -7, 4.5f, p.colours.mark);
}

void DrawTruck(Sketch& s, const Paint& p)
{
  Wheels(s, p, 5, {-9, -4, 8});
  s.Box(-13, -5.5f, 4, 5.5f, p.detail.body);   // cargo tarpaulin
  for (float u = -11; u < 4; u += 4)
    s.Box(u, -5.5f, u + 1, 5.5f, p.detail.dark);
  s.Box(5, -4.5f, 13, 4.5f, p.body.body);   // cab
  s.Box(10, -3.5f, 12, 3.5f, p.glass);
  s.Box(-2, -1, 0, 1, p.colours.mark);
}

void DrawTowedGun(Sketch& s, const Paint& p)
{
  // Both legs start at -3, under the shield that reaches back to -4, so their front ends are
  // hidden.
  s.Bar(-3, -1, -14, -6, 1.5f, p.body.dark);   // split trail
  s.Bar(-3, 1, -14, 6, 1.5f, p.body.dark);
  s.Box(-3, -7, 1, -5, p.wheel);
  s.Box(-3, 5, 1, 7, p.wheel);
  s.Poly({{-4, -5}, {3, -5}, {5, -3}, {5, 3}, {3, 5}, {-4, 5}}, p.body.body);   // shield
  s.Bar(2, 0, 19, 0, 2.0f, p.detail.dark);
  s.Disc(19, 0, 1.4f, p.detail.dark);
  s.Box(-2, -1, 0, 1, p.colours.mark);
}

void DrawSpGun(Sketch& s, const Paint& p)
{
  Tracks(s, p, 0, 6, 13);
  Hull(s, p, 13, 6, 3);
  s.Box(-11, -5.5f, 2, 5.5f, p.detail.body);   // big turret at the rear
  s.Box(-10, -4.5f, -6, 4.5f, p.detail.dark);
  // The barrel begins at 2, exactly at the front edge of the turret box; moving one means moving
  // the other.
  s.Bar(2, 0, 24, 0, 2.2f, p.detail.dark);
  s.Disc(24, 0, 1.4f, p.detail.dark);
  s.Box(-4, 3, -2, 5, p.colours.mark);
}

void DrawRockets(Sketch& s, const Paint& p)
{
  Tracks(s, p, 0, 6, 13);
  Hull(s, p, 13, 6, 3);
  s.Box(7, -4.5f, 13, 4.5f, p.detail.dark);   // cab
  s.Box(-12, -5, 5, 5, p.detail.body);        // the launcher box
  // Three rows of four tubes. The last column sits at -10.5 + 3 * 4.5 = 3 and, with radius 1.1,
  // ends at 4.1, inside the box that ends at 5.
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k)
      s.Disc(-10.5f + float(k) * 4.5f, -3.3f + float(r) * 3.3f, 1.1f, p.detail.dark);
  s.Box(9, 3, 11, 5, p.colours.mark);
}

void DrawAntitank(Sketch& s, const Paint& p)
{
  Wheels(s, p, 5, {-7, 6});
  s.Box(-10, -5, 10, 5, p.body.body);
  s.Box(6, -4, 9, 4, p.glass);
  // Missile tubes on a pedestal.
  s.Disc(-2, 0, 2.5f, p.detail.dark);
  s.Box(-3, -3.5f, 12, -1.5f, p.detail.body);
  s.Box(-3, 1.5f, 12, 3.5f, p.detail.body);
  s.Box(-9, 3, -7, 5, p.colours.mark);
}

void DrawFlak(Sketch& s, const Paint& p)
{
  Tracks(s, p, 0, 6, 12);
  Hull(s, p, 12, 6, 3);
  s.Disc(-1, 0, 5, p.detail.body);
  s.Bar(2, -2.5f, 17, -2.5f, 1.2f, p.detail.dark);
  s.Bar(2, 2.5f, 17, 2.5f, 1.2f, p.detail.dark);
  s.Poly({{-8, -4}, {-5, -5}, {-5, 5}, {-8, 4}}, p.metal);   // radar
  s.Box(-10, 3, -8, 5, p.colours.mark);
}

void DrawSam(Sketch& s, const Paint& p)
{
  Wheels(s, p, 6, {-9, -3, 9});
  s.Box(-13, -6, 13, 6, p.body.body);
  s.Box(9, -5, 13, 5, p.detail.dark);
  for (int k = 0; k < 4; ++k) {   // four missiles on the rail
    // The lanes lie at -4.5, -1.5, 1.5 and 4.5, each 2 units wide with 1 unit between them.
    const float v = -4.5f + float(k) * 3.0f;
    s.Box(-11, v - 1, 6, v + 1, ART_WHITE);
    s.Poly({{6, v - 1}, {9, v}, {6, v + 1}}, ART_RED);
  }
  s.Box(-13, 4.5f, -11, 6, p.colours.mark);
}

void DrawInfantry(Sketch& s, const Paint& p, int kind)
{
  // Front, left, right and rear of a diamond. The centre stays free for the mark, which is drawn
  // last. A kind other than 1 or 2 adds nothing to the four soldiers.
  const float spots[4][2] = {{8, 0}, {0, -9}, {0, 9}, {-8, 0}};
  for (const auto& q : spots)
    Soldier(s, p, q[0], q[1]);
  if (kind == 1) {   // engineers: a charge and a shovel
    s.Bar(8, -6, 13, -9, 1.4f, p.metal);
    s.Box(12, -11, 15, -8, p.detail.dark);
  } else if (kind == 2) {   // paratroops: a canopy behind
    // The point at (-12, 0) hollows the front edge, which leaves a crescent behind the rear
    // soldier, whose back is at -10.2.
    s.Poly({{-10, -11}, {-14, -6}, {-15, 0}, {-14, 6}, {-10, 11}, {-12, 0}}, ART_WHITE);
  }
  s.Disc(0, 0, 2, p.colours.mark);
}

void DrawFort(Sketch& s, const Paint& p)
{
  // The concrete is the same for every group; only the gun and the mark use the palette. The
  // larger, darker octagon shows as a rim around the smaller one.
  const u16 concrete = ArtRgb(150, 148, 136);
  s.Poly({{12, -6}, {6, -12}, {-6, -12}, {-12, -6}, {-12, 6}, {-6, 12}, {6, 12}, {12, 6}}, ShadeColour(concrete, -20));
  s.Poly({{9, -4}, {4, -9}, {-4, -9}, {-9, -4}, {-9, 4}, {-4, 9}, {4, 9}, {9, 4}}, concrete);
  s.Box(8, -4, 12, 4, ART_BLACK);   // the embrasure, toward the front
  s.Bar(9, 0, 18, 0, 2.0f, p.detail.dark);
  s.Disc(0, 0, 2.5f, p.colours.mark);
}

void DrawFighter(Sketch& s, const Paint& p)
{
  s.Poly({{16, 0}, {10, -2}, {-12, -2}, {-12, 2}, {10, 2}}, p.body.body);
  // Left and right halves are separate polygons mirrored in v, so a change to one needs the same
  // change with v reversed in the other. The leading edge runs from 6 at the root back to -6 at
  // the tip, which gives the sweep.
  s.Poly({{6, -2}, {-6, -15}, {-10, -15}, {-6, -2}}, p.body.body);
  s.Poly({{6, 2}, {-6, 15}, {-10, 15}, {-6, 2}}, p.body.body);
  s.Poly({{-8, -2}, {-14, -7}, {-15, -7}, {-13, -2}}, p.body.dark);
  s.Poly({{-8, 2}, {-14, 7}, {-15, 7}, {-13, 2}}, p.body.dark);
  s.Box(6, -1, 11, 1, p.glass);
  s.Disc(-4, -9, 1.6f, p.colours.mark);
  s.Disc(-4, 9, 1.6f, p.colours.mark);
}

void DrawBomber(Sketch& s, const Paint& p)
{
  s.Poly({{17, 0}, {13, -2.5f}, {-15, -2}, {-15, 2}, {13, 2.5f}}, p.body.body);
  s.Poly({{5, -2}, {0, -19}, {-4, -19}, {-4, -2}}, p.body.body);
  s.Poly({{5, 2}, {0, 19}, {-4, 19}, {-4, 2}}, p.body.body);
  s.Poly({{-12, -2}, {-15, -8}, {-17, -8}, {-16, -2}}, p.body.dark);
  s.Poly({{-12, 2}, {-15, 8}, {-17, 8}, {-16, 2}}, p.body.dark);
  // The engines reach forward to 6 while the leading edge at v 7 is near 3.5, so they stick out in
  // front of the wing.
  s.Box(0, -10, 6, -7, p.detail.dark);   // engines
  s.Box(0, 7, 6, 10, p.detail.dark);
  s.Box(12, -1, 15, 1, p.glass);
  s.Disc(-2, -14, 1.6f, p.colours.mark);
  s.Disc(-2, 14, 1.6f, p.colours.mark);
}

void DrawReconPlane(Sketch& s, const Paint& p)
{
  s.Poly({{13, 0}, {10, -2}, {-13, -1}, {-13, 1}, {10, 2}}, p.body.body);
  s.Box(2, -17, 6, 17, p.body.body);   // long straight wing
  s.Box(-13, -6, -10, 6, p.body.dark);
  s.Box(7, -1, 10, 1, p.glass);
  s.Disc(4, -13, 1.4f, p.colours.mark);
  s.Disc(4, 13, 1.4f, p.colours.mark);
}

void DrawHelicopter(Sketch& s, const Paint& p)
{
  s.Poly({{12, 0}, {9, -4}, {-4, -4}, {-6, -1.5f}, {-6, 1.5f}, {-4, 4}, {9, 4}}, p.body.body);
  s.Box(-20, -1, -5, 1, p.body.body);                  // tail boom
  s.Box(-21, -3.5f, -19, 3.5f, p.body.dark);           // tail rotor
  s.Box(7, -2.5f, 11, 2.5f, p.glass);
  s.Box(-1, -6.5f, 5, -4, p.detail.dark);              // stub wings with rockets
  s.Box(-1, 4, 5, 6.5f, p.detail.dark);
  // Ring and blades are thin lines, so the body shows through them. The blades cross at the ring's
  // centre, (2, 0), where the mark then covers the hub; these parts have to move together.
  s.Ring(2, 0, 17, ShadeColour(p.metal, -20));        // the rotor disc
  s.Bar(-14, -10, 18, 10, 1.2f, p.metal);
  s.Bar(-14, 10, 18, -10, 1.2f, p.metal);
  s.Disc(2, 0, 1.6f, p.colours.mark);
}

void DrawAirTransport(Sketch& s, const Paint& p)
{
  s.Poly({{18, 0}, {15, -3.5f}, {-15, -3}, {-17, -1}, {-17, 1}, {-15, 3}, {15, 3.5f}}, p.body.body);
  s.Poly({{6, -3}, {1, -23}, {-3, -23}, {-2, -3}}, p.body.body);
  s.Poly({{6, 3}, {1, 23}, {-3, 23}, {-2, 3}}, p.body.body);
  s.Box(-16, -8, -12, 8, p.body.dark);
  for (float v : {-16.0f, -9.0f, 9.0f, 16.0f})
    s.Box(3, v - 1.2f, 8, v + 1.2f, p.detail.dark);
  s.Box(14, -1.5f, 16, 1.5f, p.glass);
  s.Disc(-1, -19, 1.6f, p.colours.mark);
  s.Disc(-1, 19, 1.6f, p.colours.mark);
}

void ShipHull(Sketch& s, u16 col, float len, float beam)
{
  // The hull reaches full width 1.8 beams behind the bow: for len 20 and beam 4 that is at 20 -
  // 7.2 = 12.8.
  s.Poly({{len, 0}, {len - beam * 1.8f, -beam}, {-len + 2, -beam * 0.9f}, {-len, -beam * 0.5f}, {-len, beam * 0.5f},
          {-len + 2, beam * 0.9f}, {len - beam * 1.8f, beam}},
         col);
}

// dir is 1 for guns toward the bow and -1 for guns toward the stern. Barrels are 2.4 times size
// long, so a turret of size 2 at 11 has its muzzles at 15.8.
void Turret(Sketch& s, const Paint& p, float u, float size, int dir)
{
  s.Disc(u, 0, size, p.detail.body);
  s.Bar(u, -size * 0.35f, u + float(dir) * size * 2.4f, -size * 0.35f, 1.0f, p.detail.dark);
  s.Bar(u, size * 0.35f, u + float(dir) * size * 2.4f, size * 0.35f, 1.0f, p.detail.dark);
}

void DrawShip(Sketch& s, const Paint& p, UnitArtKind kind)
{
  const u16 grey = ArtRgb(128, 134, 140);
  const u16 hull = MixColour(grey, p.colours.body, 25);
  const u16 deck = ShadeColour(hull, 12);
  switch (kind) {
  case UART_DESTROYER:
    ShipHull(s, hull, 20, 4);
    s.Box(-4, -2, 6, 2, deck);
    Turret(s, p, 11, 2.0f, 1);
    Turret(s, p, -12, 2.0f, -1);
    s.Disc(-2, 0, 1.4f, p.detail.dark);
    break;
  case UART_CRUISER:
    ShipHull(s, hull, 23, 5);
    s.Box(-6, -3, 7, 3, deck);
    Turret(s, p, 13, 2.5f, 1);
    // The rear turret of the pair is drawn second, so its barrels, which reach 9 + 2.3 * 2.4 =
    // 14.5, lie over the front turret at 13.
    Turret(s, p, 9, 2.3f, 1);
    Turret(s, p, -14, 2.5f, -1);
    s.Disc(-1, 0, 1.8f, p.detail.dark);
    break;
  case UART_BATTLESHIP:
    ShipHull(s, hull, 25, 7);
    s.Box(-7, -4, 8, 4, deck);
    Turret(s, p, 16, 3.2f, 1);
    Turret(s, p, 10, 3.0f, 1);
    Turret(s, p, -15, 3.2f, -1);
    s.Disc(0, 0, 2.2f, p.detail.dark);
    break;
  case UART_CARRIER_SHIP:
    s.Poly({{26, -2}, {20, -7}, {-25, -7}, {-25, 7}, {20, 7}, {26, 2}}, ArtRgb(84, 88, 92));
    s.Bar(-22, 0, 22, 0, 1.0f, ART_WHITE);
    s.Bar(-10, 5, 18, -4, 1.0f, ArtRgb(230, 220, 120));
    s.Box(-4, 7, 6, 10, hull);   // the island
    s.Poly({{-16, -3}, {-12, -5}, {-12, -1}}, p.body.body);   // a plane on deck
    break;
  case UART_SEA_TRANSPORT:
    ShipHull(s, hull, 20, 6);
    for (int k = 0; k < 3; ++k)
      s.Box(-12 + float(k) * 8, -4, -6 + float(k) * 8, 4, p.detail.body);   // hatches
    s.Box(-18, -4, -14, 4, deck);
    break;
  // Reached only for submarines, because DrawKind sends just the six ship kinds here. Another ship
  // kind needs a case in both functions.
  default:   // submarine
    s.Poly({{20, 0}, {16, -3}, {-16, -2.5f}, {-21, 0}, {-16, 2.5f}, {16, 3}}, ArtRgb(40, 44, 48));
    s.Box(2, -1.5f, 8, 1.5f, ArtRgb(70, 74, 80));   // the sail
    s.Bar(-19, -4, -19, 4, 1.0f, ArtRgb(40, 44, 48));
    break;
  }
  s.Disc(-4, 0, 1.2f, p.colours.mark);
}

void DrawBridging(Sketch& s, const Paint& p)
{
  Tracks(s, p, 0, 6, 13);
  Hull(s, p, 13, 6, 3);
  // The span covers the whole hull; only the outer 1.5 units of each track, from 7 to 8.5, stay
  // visible beside it.
  s.Box(-15, -7, 15, 7, p.detail.body);   // the folded span
  s.Box(-15, -1, 15, 1, p.detail.dark);
  for (float u = -12; u < 15; u += 6)
    s.Box(u, -7, u + 1, 7, p.detail.dark);
}

void DrawGeneric(Sketch& s, const Paint& p)
{
  Wheels(s, p, 5, {-7, 6});
  s.Box(-10, -5, 10, 5, p.body.body);
  s.Box(-7, -3, 5, 3, p.detail.body);
  s.Box(6, -4, 9, 4, p.glass);
  s.Disc(-1, 0, 1.5f, p.colours.mark);
}

// Infantry, engineers and paratroops share one routine and differ by the number passed. A kind
// without a case here is drawn as the generic vehicle.
void DrawKind(Sketch& s, const Paint& p, UnitArtKind kind)
{
  switch (kind) {
  case UART_TANK: DrawTank(s, p); break;
  case UART_CARRIER: DrawCarrier(s, p); break;
  case UART_RECON: DrawRecon(s, p); break;
  case UART_TRUCK: DrawTruck(s, p); break;
  case UART_TOWED_GUN: DrawTowedGun(s, p); break;
  case UART_SP_GUN: DrawSpGun(s, p); break;
  case UART_ROCKETS: DrawRockets(s, p); break;
  case UART_ANTITANK: DrawAntitank(s, p); break;
  case UART_FLAK: DrawFlak(s, p); break;
  case UART_SAM: DrawSam(s, p); break;
  case UART_INFANTRY: DrawInfantry(s, p, 0); break;
  case UART_ENGINEERS: DrawInfantry(s, p, 1); break;
  case UART_PARATROOPS: DrawInfantry(s, p, 2); break;
  case UART_FORT: DrawFort(s, p); break;
  case UART_FIGHTER: DrawFighter(s, p); break;
  case UART_BOMBER: DrawBomber(s, p); break;
  case UART_RECON_PLANE: DrawReconPlane(s, p); break;
  case UART_HELICOPTER: DrawHelicopter(s, p); break;
  case UART_AIR_TRANSPORT: DrawAirTransport(s, p); break;
  case UART_DESTROYER: case UART_CRUISER: case UART_BATTLESHIP: case UART_CARRIER_SHIP:
  case UART_SEA_TRANSPORT: case UART_SUBMARINE: DrawShip(s, p, kind); break;
  case UART_BRIDGING: DrawBridging(s, p); break;
  default: DrawGeneric(s, p); break;
  }
}

// Light from the top left: bright pixels where the sprite's edge faces up-left, dark ones
// facing down-right, then a black outline so the unit stands out on any terrain.
void LightAndOutline(Canvas& c)
{
  // Neighbours are read from c while changes go to lit, so shading one pixel cannot affect the
  // test on the next.
  Canvas lit = c;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const u16 p = c.At(x, y);
      if (p == ART_KEY)
        continue;
      // This works on the turned picture, so the light stays at the top left whatever the facing.
      // The bright test comes first: a line one pixel wide, open on both sides, is lightened.
      if (c.At(x - 1, y) == ART_KEY || c.At(x, y - 1) == ART_KEY)
        lit.Plot(x, y, ShadeColour(p, 35));
      else if (c.At(x + 1, y) == ART_KEY || c.At(x, y + 1) == ART_KEY)
        lit.Plot(x, y, ShadeColour(p, -35));
    }
  // Comes after the shading, since an outline drawn first would take the place of the unit's edge
  // and be shaded itself.
  lit.Outline(ArtRgb(16, 16, 14));
  c = lit;
}

bool IsAircraft(UnitArtKind kind)
{
  return kind == UART_FIGHTER || kind == UART_BOMBER || kind == UART_RECON_PLANE || kind == UART_HELICOPTER ||
         kind == UART_AIR_TRANSPORT;
}

// Ground units fill most of a hex; wide aircraft and long ships are drawn to fit it.
float ScaleOf(UnitArtKind kind)
{
  // The result multiplies all local coordinates. A tank hull, 13 units from centre to nose, takes
  // 18.2 pixels at 1.4; the air transport's wing of 23 units takes about 21.9 at 0.95.
  switch (kind) {
  case UART_AIR_TRANSPORT: case UART_BOMBER: case UART_BATTLESHIP: case UART_CARRIER_SHIP: return 0.95f;
  case UART_FIGHTER: case UART_RECON_PLANE: case UART_HELICOPTER: case UART_CRUISER: case UART_DESTROYER:
  case UART_SEA_TRANSPORT: case UART_SUBMARINE: return 1.1f;
  case UART_FORT: return 1.3f;
  default: return 1.4f;
  }
}

// One rule of a lookup table. Stems must be lower case, because StartsWithNoCase lowers only the
// text it compares with them.
struct StemKind {
  const char* stem;
  UnitArtKind kind;
};
// Longest stems first where one is the start of another.
const StemKind kStems[] = {
    {"shipt", UART_SEA_TRANSPORT}, {"spaa", UART_FLAK},     {"mlrs", UART_ROCKETS},   {"atgm", UART_ANTITANK},
    {"bunk", UART_FORT},           {"heli", UART_HELICOPTER}, {"airt", UART_AIR_TRANSPORT}, {"rcnp", UART_RECON_PLANE},
    {"bridg", UART_BRIDGING},      {"para", UART_PARATROOPS}, {"gen20", UART_DESTROYER}, {"gp20", UART_FIGHTER},
    {"ac23", UART_HELICOPTER},     {"i30", UART_INFANTRY},  {"cgo", UART_AIR_TRANSPORT}, {"ftr", UART_FIGHTER},
    {"atk", UART_BOMBER},          {"rcn", UART_RECON},     {"trk", UART_TRUCK},      {"sup", UART_TRUCK},
    {"how", UART_TOWED_GUN},       {"spg", UART_SP_GUN},    {"sam", UART_SAM},        {"inf", UART_INFANTRY},
    {"eng", UART_ENGINEERS},       {"ifv", UART_CARRIER},   {"sub", UART_SUBMARINE},  {"lcu", UART_SEA_TRANSPORT},
    {"tbd", UART_GENERIC},         {"tk", UART_TANK},       {"sf", UART_INFANTRY},    {"bb", UART_BATTLESHIP},
    {"bc", UART_BATTLESHIP},       {"ca", UART_CRUISER},    {"cl", UART_CRUISER},     {"cv", UART_CARRIER_SHIP},
    {"dd", UART_DESTROYER},
};
// UnitArtKindOf also compares lengths for this table, so a keyword must match in full and the
// order does not matter: aty is not taken for at.
const StemKind kTypeKeywords[] = {
    {"inf", UART_INFANTRY},  {"tk", UART_TANK},         {"rcn", UART_RECON},      {"at", UART_ANTITANK},
    {"aa", UART_FLAK},       {"ad", UART_SAM},          {"frt", UART_FORT},       {"tpt", UART_TRUCK},
    {"aty", UART_TOWED_GUN}, {"zftr", UART_FIGHTER},    {"tb", UART_BOMBER},      {"ah", UART_HELICOPTER},
    {"ztpt", UART_AIR_TRANSPORT}, {"sub", UART_SUBMARINE}, {"sdd", UART_DESTROYER}, {"sbb", UART_BATTLESHIP},
    {"car", UART_CARRIER_SHIP}, {"stpt", UART_SEA_TRANSPORT}, {"sbc", UART_BATTLESHIP}, {"sca", UART_CRUISER},
    {"scl", UART_CRUISER},
};

bool StartsWithNoCase(const char* text, const char* stem)
{
  // A text shorter than the stem fails at its terminating zero, so nothing beyond its end is read.
  // The cast keeps negative char values away from tolower, which does not accept them.
  for (; *stem != 0; ++stem, ++text)
    if (std::tolower(static_cast<unsigned char>(*text)) != *stem)
      return false;
  return true;
}

}  // namespace

UnitArtKind UnitArtKindOf(const char* iconName, const char* typeKeyword)
{
  // The first stem that fits wins, so rcnp has to stand before rcn or recon planes would become
  // recon vehicles. The type keyword counts only when no stem fits, and a null argument just skips
  // its table.
  if (iconName != nullptr)
    for (const StemKind& s : kStems)
      if (StartsWithNoCase(iconName, s.stem))
        return s.kind;
  if (typeKeyword != nullptr)
    for (const StemKind& s : kTypeKeywords)
      if (StartsWithNoCase(typeKeyword, s.stem) && std::strlen(typeKeyword) == std::strlen(s.stem))
        return s.kind;
  return UART_GENERIC;
}

ArtShapeFile DrawUnitShapes(const char* name, UnitArtKind kind, char group)
{
  ArtShapeFile file{std::string(name) + ".s16", {}};
  Paint p;
  p.colours = UnitColoursOf(group);
  p.body = TonesOf(p.colours.body);
  p.detail = TonesOf(p.colours.detail);
  p.track = ArtRgb(44, 42, 38);
  p.wheel = ArtRgb(30, 30, 30);
  p.metal = ArtRgb(170, 170, 164);
  p.glass = ArtRgb(120, 170, 200);
  if (IsAircraft(kind)) {   // aircraft in a lighter, greyer finish
    // Only the body colour changes, so its tones are built again while the detail tones keep the
    // group's own colour.
    p.colours.body = MixColour(p.colours.body, ArtRgb(150, 156, 160), 45);
    p.body = TonesOf(p.colours.body);
  }
  for (int facing = 0; facing < UNIT_ART_FACINGS; ++facing) {
    // Each facing is drawn afresh instead of by turning a finished picture. ART_KEY marks the
    // empty pixels, and LightAndOutline finds the unit's edge by them.
    Canvas c(UNIT_ART_WIDTH, UNIT_ART_HEIGHT, ART_KEY);
    Sketch s(c, facing, ScaleOf(kind));
    DrawKind(s, p, kind);
    LightAndOutline(c);
    // Frames are added in facing order, so the index in file.frames is the facing. The canvas is
    // moved out, and the next turn of the loop makes a new one.
    file.frames.push_back({std::move(c)});
  }
  return file;
}
