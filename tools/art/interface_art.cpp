// interface_art.cpp -- buttons, panels, cursors, effects, flags and marks of the 30
// interface shape files, at the frame numbers, sizes and anchors the screens draw them with.
#include "tools/art/interface_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "tools/art/button_art.h"

namespace {

constexpr float kPi = 3.14159265f;

void Add(ArtShapeFile& f, Canvas c, s32 xo = 0, s32 yo = 0, s32 ex = 0, s32 ey = 0)
{
  f.frames.push_back({std::move(c), xo, yo, ex, ey});
}

// Pads the file to count frames with small blank-key frames (frames no screen draws).
void PadTo(ArtShapeFile& f, int count)
{
  while (int(f.frames.size()) < count)
    Add(f, Canvas(1, 1, ART_KEY));
}

void SetFrame(ArtShapeFile& f, int frame, Canvas c, s32 xo = 0, s32 yo = 0, s32 ex = 0, s32 ey = 0)
{
  PadTo(f, frame + 1);
  f.frames[size_t(frame)] = {std::move(c), xo, yo, ex, ey};
}

// A file of buttons: base frames, then looks at the given distances (normal + n, pressed
// + p, disabled + d). Frames already set by an earlier look keep their first picture.
struct ButtonDef {
  int w, h;
  ArtIcon icon;
};
void AddButtonLooks(ArtShapeFile& f, const std::vector<ButtonDef>& base, int normal, int pressed, int disabled)
{
  const int n = int(base.size());
  std::vector<bool> set;
  auto put = [&](int frame, const ButtonDef& b, ArtLook look) {
    if (frame < int(set.size()) && set[size_t(frame)])
      return;
    SetFrame(f, frame, MakeButton(b.w, b.h, b.icon, look));
    if (int(set.size()) <= frame)
      set.resize(size_t(frame) + 1, false);
    set[size_t(frame)] = true;
  };
  for (int i = 0; i < n; ++i)
    put(i + normal, base[size_t(i)], LOOK_NORMAL);
  for (int i = 0; i < n; ++i)
    put(i + pressed, base[size_t(i)], LOOK_PRESSED);
  for (int i = 0; i < n; ++i)
    put(i + disabled, base[size_t(i)], LOOK_DISABLED);
}

// ---- BUTTNAP.S16: GUI ids 68-141 ----
ArtIcon ButtonIcon(int id)
{
  switch (id) {
  case 68: return ICON_FOLDER;     case 69: return ICON_NEXT;      case 70: return ICON_DISK;
  case 71: return ICON_UNDO;       case 72: return ICON_PLANE;     case 73: return ICON_CRATE;
  case 74: return ICON_PLUS;       case 75: return ICON_GLOBE;     case 76: return ICON_LAYERS;
  case 77: return ICON_HOURGLASS;  case 78: return ICON_FLAG;      case 79: return ICON_DOCUMENT;
  case 80: return ICON_EYE;        case 81: return ICON_COIN;      case 82: return ICON_HEX;
  case 83: return ICON_GEAR;       case 84: return ICON_TERRAIN;   case 85: return ICON_SLIDERS;
  case 86: return ICON_ENVELOPE;   case 87: return ICON_CHAT;      case 88: return ICON_CROSS;
  case 89: return ICON_LIST;       case 90: return ICON_MENU;      case 91: return ICON_EXPAND;
  case 92: return ICON_MINUS;      case 93: return ICON_UP;        case 94: return ICON_EYE;
  case 95: return ICON_PENCIL;     case 96: return ICON_SWORDS;    case 97: return ICON_STAR;
  case 98: return ICON_CHECK;      case 99: return ICON_PEOPLE;    case 100: return ICON_TROPHY;
  case 101: return ICON_PENCIL;    case 102: return ICON_QUESTION; case 103: return ICON_FILM;
  case 104: return ICON_PLAY;      case 105: return ICON_PLANE;    case 106: return ICON_NOTE;
  case 107: return ICON_SPEAKER;   case 108: return ICON_TRASH;    case 114: return ICON_SHOVEL;
  case 115: return ICON_TARGET;    case 116: return ICON_TANK;     case 117: return ICON_PERSON;
  case 118: return ICON_BOLT;      case 119: return ICON_RIGHT;    case 120: return ICON_LIST;
  // 121-128: the equipment's abilities on the unit screens, 21 x 21.
  case 121: return ICON_SHOVEL;    case 122: return ICON_BOLT;     case 123: return ICON_PERSON;
  case 124: return ICON_LAYERS;    case 125: return ICON_HOURGLASS; case 126: return ICON_SHIP;
  case 127: return ICON_DOWN;      case 128: return ICON_CRATE;
  case 129: return ICON_DOCUMENT;  case 139: return ICON_BULB;     // the game menu's briefing and tips
  case 140: return ICON_PLUS;      case 141: return ICON_PLUS;
  default: return ICON_COUNT;   // drawn by kind below
  }
}

ArtShapeFile DrawButtonShapes()
{
  ArtShapeFile f{"BUTTNAP.S16", {}};
  constexpr int kBase = 74;
  static const ArtIcon kSpare[] = {ICON_STAR, ICON_FLAG, ICON_TARGET, ICON_INFO, ICON_EYE, ICON_BOLT};
  for (int look = 0; look < 3; ++look) {
    const ArtLook l = look == 0 ? LOOK_NORMAL : look == 1 ? LOOK_PRESSED : LOOK_DISABLED;
    for (int frame = 0; frame < kBase; ++frame) {
      const int id = frame + 68;
      if (id == 109 || id == 110)
        Add(f, MakeArrowButton(16, 8, id == 110, l));
      else if (id == 111) {
        Canvas knob(8, 8, ART_KEY);
        knob.FillCircle(4, 4, 4, ART_BRASS_DARK);
        knob.FillCircle(3.6f, 3.6f, 3, l == LOOK_DISABLED ? ART_ICON_DISABLED : ART_BRASS);
        knob.Plot(3, 2, ART_BRASS_LIGHT);
        Add(f, std::move(knob));
      } else if (frame == 62 && look == 0)
        Add(f, MakeHighlightRing(26, 26, ART_BRASS_LIGHT));   // the start menu's highlight
      else {
        ArtIcon icon = ButtonIcon(id);
        if (icon == ICON_COUNT)
          icon = kSpare[id % 6];
        const int side = id >= 121 && id <= 128 ? 21 : 25;   // ability icons fill 21 x 21 records
        Add(f, MakeButton(side, side, icon, l));
      }
    }
  }
  return f;
}

void HexOutline(Canvas& c, float inset, u16 colour, float thickness);

// ---- MOUSA.S16: pointers, wait cursor, loss digits, unknown-contact mark ----
Canvas MakePointer(u16 fill)
{
  Canvas c(15, 22, ART_KEY);   // the cursor leaves out a frame's last column and row
  const ArtPoint p[] = {{0, 0}, {12, 12}, {7, 12.5f}, {10, 19}, {7.5f, 20}, {4.5f, 13.5f}, {0, 17}};
  c.FillPolygon(p, 7, fill);
  c.Outline(ART_BLACK);
  return c;
}

ArtShapeFile DrawMouseShapes()
{
  ArtShapeFile f{"MOUSA.S16", {}};
  Add(f, MakePointer(ART_WHITE));   // 0
  {
    // 1: the odds cursor's frame, drawn over the two flags at (4,9) and (34,9) and the two
    // predicted losses at (10,27) and (41,27) on a 60 x 50 picture centred on the mouse.
    Canvas odds(60, 50, ART_KEY);
    HexOutline(odds, 1.0f, ART_BLACK, 3.0f);
    HexOutline(odds, 1.0f, ART_RED, 1.5f);
    odds.FillRect(29, 8, 2, 32, ART_BLACK);
    odds.FillRect(29, 9, 1, 30, ART_BRASS_LIGHT);
    Add(f, std::move(odds));
  }
  Add(f, MakePointer(ART_BRASS_LIGHT));   // 2
  for (int k = 0; k < 8; ++k) {           // 3-10: the turning hourglass
    Canvas w(20, 20, ART_KEY);
    const float a = float(k) * kPi / 8;
    const float cs = std::cos(a), sn = std::sin(a);
    auto R = [&](float x, float y) { return ArtPoint{10 + x * cs - y * sn, 10 + x * sn + y * cs}; };
    const ArtPoint top[] = {R(-6, -8), R(6, -8), R(0, 0)};
    const ArtPoint bot[] = {R(0, 0), R(6, 8), R(-6, 8)};
    w.FillPolygon(top, 3, ART_BRASS_LIGHT);
    w.FillPolygon(bot, 3, ART_BRASS);
    w.Outline(ART_BLACK);
    Add(f, std::move(w));
  }
  {
    Canvas move(20, 20, ART_KEY);   // 11: move here
    move.RingCircle(10, 10, 8, 2, ART_WHITE);
    move.FillCircle(10, 10, 2, ART_WHITE);
    move.Outline(ART_BLACK);
    Add(f, std::move(move), -10, -10);
    Canvas attack(20, 20, ART_KEY);   // 12: attack
    DrawIconOver(attack, ICON_TARGET, 1, 1, 18, ART_RED);
    attack.Outline(ART_BLACK);
    Add(f, std::move(attack), -10, -10);
  }
  for (int n = 0; n <= 15; ++n) {   // 13-28: predicted losses 0-15
    char digits[4];
    std::snprintf(digits, sizeof digits, "%d", n);
    Canvas d(14, 11, ART_KEY);
    d.FillRect(0, 0, 14, 11, ART_BLACK);
    d.FillRect(1, 1, 12, 9, n == 0 ? ART_GREEN : ART_RED);
    d.Text((14 - Canvas::TextWidth(digits)) / 2, 2, digits, ART_WHITE);
    Add(f, std::move(d));
  }
  // 29 demolition armed, 30 bridge cut; then yes (green) and no (red) for a move (31, 33)
  // and for an air-mission target (32, 34).
  const ArtIcon kPointers[] = {ICON_BOLT, ICON_CROSS, ICON_CHECK, ICON_TARGET, ICON_CROSS, ICON_TARGET};
  const u16 kInk[] = {ART_FIRE, ART_FIRE, ART_GREEN, ART_GREEN, ART_RED, ART_RED};
  for (int k = 0; k < 6; ++k) {
    Canvas p(20, 20, ART_KEY);
    DrawIconOver(p, kPointers[k], 1, 1, 18, kInk[k]);
    p.Outline(ART_BLACK);
    Add(f, std::move(p), -10, -10);
  }
  {
    Canvas unknown(30, 30, ART_KEY);   // 35: an unidentified contact
    unknown.FillCircle(15, 15, 13, ART_BLACK);
    unknown.FillCircle(15, 15, 11.5f, ArtRgb(150, 40, 36));
    unknown.Text(11, 8, "?", ART_WHITE, 2);
    Add(f, std::move(unknown), -15, -15);
  }
  return f;
}

// ---- fire.s16: muzzle flashes, 10 (or 8) frames per facing 0-8 ----
// Facing 0 is south, 4 east, 8 north (the mirrored side draws 9-15 as 7-1).
void FacingVector(int facing, float* dx, float* dy)
{
  const float a = float(facing) * kPi / 8;   // 0 south .. pi north through east
  *dx = std::sin(a);
  *dy = std::cos(a);
}

void AddFireBlock(ArtShapeFile& f, int framesPerFacing, int kind)
{
  constexpr int kSize = 48, kAnchor = kSize / 2;
  for (int facing = 0; facing <= 8; ++facing) {
    float dx, dy;
    FacingVector(facing, &dx, &dy);
    for (int k = 0; k < framesPerFacing; ++k) {
      Canvas c(kSize, kSize, ART_KEY);
      const float phase = float(k) / float(framesPerFacing - 1);
      const float reach = kind == 2 ? 8.0f : 12.0f + 8.0f * phase;
      const float cx = kAnchor + dx * reach, cy = kAnchor + dy * reach;
      const float burst = (kind == 2 ? 3.5f : 7.0f) * (1.0f - std::fabs(phase - 0.3f));
      if (phase < 0.7f || kind == 3) {
        c.FillCircle(cx, cy, burst + 2, ART_FIRE_RED);
        c.FillCircle(cx, cy, burst, ART_FIRE);
        c.FillCircle(cx, cy, burst * 0.45f, ART_WHITE);
      }
      if (kind == 3)   // rockets: a streak leaving the launcher
        c.Line(kAnchor + dx * 6, kAnchor + dy * 6, kAnchor + dx * (10 + 12 * phase), kAnchor + dy * (10 + 12 * phase), ART_SMOKE, 3);
      if (phase >= 0.4f) {   // smoke drifting away
        const float r = 3 + 5 * phase;
        c.FillCircle(cx + dx * 4 * phase, cy + dy * 4 * phase - 3 * phase, r, MixColour(ART_SMOKE, ART_WHITE, int(30 * phase)));
      }
      Add(f, std::move(c), 0, 0, 2 * kAnchor, 2 * kAnchor);
    }
  }
}

ArtShapeFile DrawFireShapes()
{
  ArtShapeFile f{"fire.s16", {}};
  AddFireBlock(f, 10, 0);   // 0-89 generic
  AddFireBlock(f, 10, 1);   // 90-179 artillery
  AddFireBlock(f, 8, 2);    // 180-251 infantry
  AddFireBlock(f, 10, 3);   // 252-341 rocket artillery
  return f;
}

// ---- explode.s16: 13 frames of a fireball; frame 0 carries the effect's size ----
ArtShapeFile DrawExplodeShapes()
{
  ArtShapeFile f{"explode.s16", {}};
  constexpr int kW = 60, kH = 50;
  for (int k = 0; k < 13; ++k) {
    Canvas c(kW, kH, ART_KEY);
    const float t = float(k) / 12.0f;
    ArtNoise noise(77u + u32(k));
    const float r = 6 + 18 * std::sqrt(t);
    for (int b = 0; b < 7; ++b) {
      const float a = float(b) * 2 * kPi / 7 + float(noise.Below(100)) / 100.0f;
      const float d = r * 0.5f;
      const u16 col = t < 0.5f ? ART_FIRE_RED : MixColour(ART_SMOKE, ART_PANEL_DEEP, int(60 * t));
      c.FillCircle(30 + d * std::cos(a), 27 + d * std::sin(a) * 0.8f - 6 * t, r * 0.55f, col);
    }
    if (t < 0.75f) {
      c.FillCircle(30, 27 - 4 * t, r * 0.6f * (1 - t), ART_FIRE);
      c.FillCircle(30, 27 - 4 * t, r * 0.3f * (1 - t), ART_WHITE);
    }
    if (k == 0)
      Add(f, std::move(c), 0, 0, kW, kH);
    else
      Add(f, std::move(c));
  }
  return f;
}

// ---- hex.s16: the selected-hex outline, 60 x 50 ----
void HexOutline(Canvas& c, float inset, u16 colour, float thickness)
{
  const ArtPoint p[6] = {{15 + inset * 0.5f, inset}, {44 - inset * 0.5f, inset}, {59 - inset, 24.5f},
                         {44 - inset * 0.5f, 49 - inset}, {15 + inset * 0.5f, 49 - inset}, {inset, 24.5f}};
  for (int k = 0; k < 6; ++k)
    c.Line(p[k].x, p[k].y, p[(k + 1) % 6].x, p[(k + 1) % 6].y, colour, thickness);
}

ArtShapeFile DrawHexShapes()
{
  ArtShapeFile f{"hex.s16", {}};
  Canvas c(60, 50, ART_KEY);
  HexOutline(c, 1.5f, ART_BLACK, 3.0f);
  HexOutline(c, 1.5f, ART_BRASS_LIGHT, 1.5f);
  Add(f, std::move(c));
  return f;
}

// ---- olduInfo.s16: editor deployment marks of players 0-3, the attack mark ----
const u16 kPlayerColours[4] = {ArtRgb(60, 110, 220), ArtRgb(210, 50, 40), ArtRgb(60, 170, 70), ArtRgb(230, 190, 40)};

// Frames 1-7 are hex-sized deployment marks placed on the hex (the game puts them at the
// centre - (30, 65) plus the offsets); frame 16 is the attack mark in the hex's top-right
// corner, away from the unit (centre - (30, 25) plus the offsets).
ArtShapeFile DrawUnitInfoShapes()
{
  ArtShapeFile f{"olduInfo.s16", {}};
  for (int k = 0; k <= 16; ++k) {
    Canvas c(60, 50, ART_KEY);
    if (k >= 1 && k <= 7) {
      const u16 col = k > 4 ? ShadeColour(kPlayerColours[(k - 1) % 4], -35) : kPlayerColours[(k - 1) % 4];
      HexOutline(c, 3.0f, ART_BLACK, 4.0f);
      HexOutline(c, 3.0f, col, 2.0f);
      Add(f, std::move(c), 0, 40);
    } else if (k == 16) {
      // Row 3: raised over a ground unit the mark stays inside the area its unit restores.
      Canvas mark(16, 16, ART_KEY);
      DrawIconOver(mark, ICON_TARGET, 1, 1, 14, ART_RED);
      mark.Outline(ART_BLACK);
      c.Paste(mark, 38, 3);
      Add(f, std::move(c));
    } else {
      Canvas mark(16, 16, ART_KEY);
      DrawIconOver(mark, ICON_INFO, 1, 1, 14, ART_ICON);
      mark.Outline(ART_BLACK);
      c.Paste(mark, 38, 2);
      Add(f, std::move(c));
    }
  }
  return f;
}

// ---- FLAGS.S16: nation flags, large, medium and small ----
Canvas MakeFlag(int nation, int w, int h, bool dimmed)
{
  Canvas c(w, h, ART_KEY);
  const FlagColours fc = FlagColoursOf(nation);
  c.FillRect(0, 0, w, h, fc.field);
  switch (fc.pattern) {
  case 0: c.FillRect(0, h / 3, w, h - 2 * (h / 3), fc.stripe); break;
  case 1: c.FillRect(w / 3, 0, w - 2 * (w / 3), h, fc.stripe); break;
  case 2: c.FillRect(w / 3 - 1, 0, std::max(2, w / 6), h, fc.stripe); c.FillRect(0, h / 2 - 1, w, std::max(2, h / 5), fc.stripe); break;
  case 3: c.FillCircle(float(w) / 2, float(h) / 2, float(h) * 0.3f, fc.emblem); break;
  case 4: c.FillRect(0, 0, w / 2, h / 2 + 1, fc.stripe); DrawIconOver(c, ICON_STAR, 0, 0, h / 2 + 1, fc.emblem); break;
  default: c.Line(0, float(h), float(w), 0, fc.stripe, float(std::max(2, h / 4))); break;
  }
  if (fc.pattern == 0 || fc.pattern == 1)
    c.FillCircle(float(w) / 2, float(h) / 2, float(std::max(1, h / 6)), fc.emblem);
  // Light from the top left: a bright top edge, a dark bottom one.
  c.FillRect(0, 0, w, 1, ShadeColour(c.At(0, 0), 35));
  c.FrameRect(0, 0, w, h, ART_BLACK);
  if (dimmed)
    c.Shade(1, 1, w - 2, h - 2, -45);
  return c;
}

ArtShapeFile DrawFlagShapes()
{
  ArtShapeFile f{"FLAGS.S16", {}};
  for (int n = 1; n <= 20; ++n) Add(f, MakeFlag(n, 20, 13, false));   // 0-19
  for (int n = 1; n <= 20; ++n) Add(f, MakeFlag(n, 16, 10, false));   // 20-39
  for (int n = 1; n <= 20; ++n) Add(f, MakeFlag(n, 20, 13, true));    // 40-59
  for (int n = 1; n <= 20; ++n) Add(f, MakeFlag(n, 16, 10, true));    // 60-79
  for (int n = 1; n <= 20; ++n) Add(f, MakeFlag(n, 10, 7, false));    // 80-99
  for (int n = 1; n <= 20; ++n) Add(f, MakeFlag(n, 10, 7, true));     // 100-119
  return f;
}

// ---- the strength marks: owner (0-3) x 66 + strength (0-21) + look ----
ArtShapeFile DrawStrengthShapes()
{
  ArtShapeFile f{"strngm.s16", {}};
  for (int owner = 0; owner < 4; ++owner)
    for (int look = 0; look < 3; ++look)
      for (int strength = 0; strength <= 21; ++strength) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%d", strength);
        Canvas c(17, 11, ART_KEY);
        const u16 body = look == 1 ? ShadeColour(kPlayerColours[owner], -55) : kPlayerColours[owner];
        c.FillRect(0, 0, 17, 11, look == 2 ? ART_BRASS_LIGHT : ART_BLACK);
        c.FillRect(1, 1, 15, 9, body);
        c.FillRect(1, 1, 15, 1, ShadeColour(body, 35));
        const u16 ink = look == 1 ? ArtRgb(200, 200, 200) : ART_WHITE;
        const int x = (17 - Canvas::TextWidth(digits)) / 2;
        c.Text(x + 1, 3, digits, ART_BLACK);
        c.Text(x, 2, digits, ink);
        // 3 pixels down: raised 8 over a ground unit, the box still lies inside the 80 x 60
        // the unit's map object restores when it leaves.
        Add(f, std::move(c), 0, 3);
      }
  return f;
}

// ---- INFONAP.S16: the unit card and its marks ----
Canvas MakeExperienceMark(int level, int kind)
{
  Canvas c(38, 8, ART_KEY);
  const u16 on = kind == 1 ? ART_BRASS_LIGHT : kind == 2 ? ArtRgb(120, 200, 255) : ArtRgb(230, 230, 210);
  for (int k = 0; k < 6; ++k) {
    const u16 col = k < level ? on : ArtRgb(60, 64, 70);
    DrawIconOver(c, ICON_STAR, k * 6, 0, 7, col);
  }
  return c;
}

Canvas MakeCard(ArtLook look)
{
  Canvas c(117, 55, ART_KEY);
  const u16 body = look == LOOK_DISABLED ? ArtRgb(58, 60, 64) : look == LOOK_PRESSED ? ArtRgb(92, 86, 60) : ArtRgb(70, 80, 70);
  c.FillRect(0, 0, 117, 55, ART_INK);
  c.Bevel(1, 1, 115, 53, 2, body, look != LOOK_PRESSED);
  c.Gradient(4, 4, 109, 47, ShadeColour(body, 15), ShadeColour(body, -25));
  c.FillRect(4, 47, 109, 4, ShadeColour(body, -40));   // the ground the picture stands on
  if (look == LOOK_PRESSED)
    c.FrameRect(2, 2, 113, 51, ART_BRASS_LIGHT);
  return c;
}

// The value icons of the unit screens (INFONAP 34-55), one row of four per line of values.
// Each screen prints a value before it draws the icons, partly inside the icon's 44 x 53
// rectangle, so a picture fills only the rows its line of values leaves free (top..bottom),
// and the frame is only that picture, placed by its offset: the screens restore the frame's
// rectangle, grown by 2, under an icon before they draw it. A mark is drawn small in a shield.
struct ValueIconDef {
  ArtIcon icon, mark;
  int top, bottom;
};
// The army roster prints its strength line 11 rows above the first row's rectangle, down to
// row 2 of it; the picture and what is restored under it start below.
constexpr int ROW_1_TOP = 5, ROW_1_BOTTOM = 36;    // its values at rows 38-50
constexpr int ROW_2_TOP = 0, ROW_2_BOTTOM = 42;    // values at rows 44-52 and 0-3 of the next
constexpr int ROW_3_TOP = 5, ROW_3_BOTTOM = 49;    // values at rows 51-52 and 0-12 of the next
constexpr int ROW_4_TOP = 14, ROW_4_BOTTOM = 52;   // values below the icon
const ValueIconDef kValueIcons[22] = {
    {ICON_HELICOPTER, ICON_NONE, ROW_1_TOP, ROW_1_BOTTOM},   // 34 air mobile
    {ICON_SHIP, ICON_NONE, ROW_1_TOP, ROW_1_BOTTOM},         // 35 naval transport
    {ICON_QUESTION, ICON_NONE, ROW_1_TOP, ROW_1_BOTTOM},     // 36 not shown
    {ICON_PERSON, ICON_NONE, ROW_1_TOP, ROW_1_BOTTOM},       // 37 soft target
    {ICON_TANK, ICON_NONE, ROW_1_TOP, ROW_1_BOTTOM},         // 38 hard, air or helicopter target
    {ICON_CRATE, ICON_NONE, ROW_1_TOP, ROW_1_BOTTOM},        // 39 ammunition
    {ICON_EYE, ICON_NONE, ROW_1_TOP, ROW_1_BOTTOM},          // 40 spotting
    {ICON_HEX, ICON_NONE, ROW_2_TOP, ROW_2_BOTTOM},          // 41 profile
    {ICON_NEXT, ICON_NONE, ROW_2_TOP, ROW_2_BOTTOM},         // 42 moves on land
    {ICON_SHIP, ICON_NONE, ROW_2_TOP, ROW_2_BOTTOM},         // 43 moves at sea
    {ICON_PLANE, ICON_NONE, ROW_2_TOP, ROW_2_BOTTOM},        // 44 flies
    {ICON_PERSON, ICON_NONE, ROW_2_TOP, ROW_2_BOTTOM},       // 45 walks or dives
    {ICON_TARGET, ICON_NONE, ROW_2_TOP, ROW_2_BOTTOM},       // 46 range
    {ICON_PEOPLE, ICON_NONE, ROW_2_TOP, ROW_2_BOTTOM},       // 47 soft attack
    {ICON_SWORDS, ICON_NONE, ROW_3_TOP, ROW_3_BOTTOM},       // 48 close combat
    {ICON_HELICOPTER, ICON_NONE, ROW_3_TOP, ROW_3_BOTTOM},   // 49 helicopter attack
    {ICON_TANK, ICON_NONE, ROW_3_TOP, ROW_3_BOTTOM},         // 50 hard attack
    {ICON_PLANE, ICON_NONE, ROW_3_TOP, ROW_3_BOTTOM},        // 51 air attack
    {ICON_SHIELD, ICON_SWORDS, ROW_4_TOP, ROW_4_BOTTOM},     // 52 close-combat defence
    {ICON_SHIELD, ICON_TANK, ROW_4_TOP, ROW_4_BOTTOM},       // 53 ground defence
    {ICON_SHIELD, ICON_PLANE, ROW_4_TOP, ROW_4_BOTTOM},      // 54 air defence
    {ICON_SHIELD, ICON_BOMB, ROW_4_TOP, ROW_4_BOTTOM},       // 55 indirect defence
};

// The picture alone; its frame is placed def.top rows down.
Canvas MakeValueIcon(const ValueIconDef& def, ArtLook look)
{
  constexpr int kW = 44;
  const int h = def.bottom - def.top + 1;
  Canvas face = MakeButton(kW, h, def.icon, look);
  if (def.mark != ICON_NONE) {
    const int size = (std::min(kW, h) - 8) / 2;
    DrawIconOver(face, def.mark, (kW - size) / 2, (h - size) / 2 - 1, size, ART_INK);
  }
  return face;
}

ArtShapeFile DrawInfoShapes()
{
  ArtShapeFile f{"INFONAP.S16", {}};
  for (int k = 0; k <= 6; ++k) SetFrame(f, k, MakeExperienceMark(k, 1));
  {
    Canvas leader(18, 18, ART_KEY);
    DrawIconOver(leader, ICON_STAR, 0, 0, 18, ART_BRASS_LIGHT);
    leader.Outline(ART_BLACK);
    SetFrame(f, 7, std::move(leader));
  }
  static const ArtIcon kAttachments[9] = {ICON_SHOVEL, ICON_CRATE, ICON_PLANE, ICON_EYE, ICON_TARGET,
                                          ICON_BOLT, ICON_PERSON, ICON_FLAG, ICON_GEAR};
  for (int k = 0; k < 9; ++k) {
    Canvas a(18, 18, ART_KEY);
    a.Bevel(0, 0, 18, 18, 1, ArtRgb(50, 70, 100), true);
    DrawIconOver(a, kAttachments[k], 2, 2, 14, ART_ICON);
    SetFrame(f, 8 + k, std::move(a));
  }
  for (int k = 0; k <= 6; ++k) SetFrame(f, 17 + k, MakeExperienceMark(k, 0));
  for (int k = 0; k <= 6; ++k) SetFrame(f, 24 + k, MakeExperienceMark(k, 2));
  SetFrame(f, 31, MakeHighlightRing(117, 55, ART_WHITE));
  SetFrame(f, 32, MakeHighlightRing(117, 55, ART_BRASS_LIGHT));
  SetFrame(f, 33, MakeCard(LOOK_DISABLED));
  for (int k = 0; k < 22; ++k) {   // 34-55 icons, 57-78 their highlights
    SetFrame(f, 34 + k, MakeValueIcon(kValueIcons[k], LOOK_NORMAL), 0, kValueIcons[k].top);
    SetFrame(f, 57 + k, MakeValueIcon(kValueIcons[k], LOOK_LIT), 0, kValueIcons[k].top);
  }
  SetFrame(f, 56, MakeCard(LOOK_NORMAL));
  SetFrame(f, 79, MakeCard(LOOK_PRESSED));
  return f;
}

// ---- screen panels ----
ArtShapeFile DrawPanelFile(const char* name, std::initializer_list<std::pair<int, int>> panels)
{
  ArtShapeFile f{name, {}};
  for (const auto& p : panels)
    Add(f, MakePanel(p.first, p.second, true));
  return f;
}

std::vector<ButtonDef> Buttons(int n, int w, int h, std::initializer_list<ArtIcon> icons)
{
  std::vector<ButtonDef> out;
  const ArtIcon* list = icons.begin();
  for (int i = 0; i < n; ++i)
    out.push_back({w, h, i < int(icons.size()) ? list[i] : ICON_STAR});
  return out;
}

ArtShapeFile DrawPurchaseShapes()
{
  ArtShapeFile f{"PURCHACW.S16", {}};
  // Ids 4-10: the class buttons (air defence, antitank, artillery, infantry, recon, tank,
  // helicopter) at the 53 x 45 of their records. First, since the looks also fill frames
  // 0-6, which the panels below then take.
  AddButtonLooks(f, Buttons(7, 53, 45, {ICON_UP, ICON_BOLT, ICON_TARGET, ICON_PERSON, ICON_EYE, ICON_TANK, ICON_HELICOPTER}), 4, 11, 18);
  Canvas back(800, 600, ART_KEY);
  DrawPanelInto(back, 0, 22, 800, 549, true);
  SetFrame(f, 0, std::move(back));
  SetFrame(f, 1, MakePanel(80, 520, true));    // at (18,40): the classes
  SetFrame(f, 2, MakePanel(512, 520, true));   // at (103,40): the list; the roster's panel at (105,38)
  SetFrame(f, 3, MakePanel(162, 520, true));   // at (620,40): the own units
  PadTo(f, 25);
  return f;
}

ArtShapeFile DrawBriefShapes()
{
  ArtShapeFile f{"BRIEF.S16", {}};
  // 0 at (134,193): the briefing and the winner. It ends at y 362, above the tip box that
  // the briefing centres on y 400.
  Add(f, MakePanel(532, 170, true));
  // 1-8: the message frame's corners and edges; 9: its fill tile.
  const int sizes[8][2] = {{8, 8}, {8, 8}, {8, 8}, {8, 8}, {32, 8}, {32, 8}, {8, 32}, {8, 32}};
  for (int k = 0; k < 8; ++k) {
    Canvas c(sizes[k][0], sizes[k][1], ART_BRASS);
    c.FillRect(0, 0, c.Width(), 1, ART_BRASS_LIGHT);
    c.FillRect(0, c.Height() - 1, c.Width(), 1, ART_BRASS_DARK);
    Add(f, std::move(c));
  }
  Canvas tile(32, 32, ART_PANEL_DEEP);
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i)
      if (SmoothNoise(9, float(i), float(j), 4) > 170)
        tile.Plot(i, j, ART_PANEL_DARK);
  Add(f, std::move(tile));
  return f;
}

// A full-screen page: the common background with one big panel.
Canvas MakePage(int x, int y, int w, int h)
{
  Canvas c = DrawScreenBackground();
  DrawPanelInto(c, x, y, w, h, true);
  return c;
}

// A medal of the dossier, 30 x 59: a striped ribbon and a star on a disc, gold for a
// brilliant victory, silver for a victory, bronze for a minor victory.
Canvas MakeMedal(int grade)
{
  static const u16 kMetal[3] = {ART_BRASS_LIGHT, ArtRgb(200, 204, 212), ArtRgb(184, 120, 64)};
  static const u16 kRibbon[3] = {ART_RED, ArtRgb(40, 90, 170), ART_GREEN};
  Canvas c(30, 59, ART_KEY);
  c.FillRect(7, 0, 16, 30, kRibbon[grade]);
  for (int k = 0; k <= grade; ++k)
    c.FillRect(10 + 4 * k, 0, 2, 30, ART_WHITE);
  c.FrameRect(7, 0, 16, 30, ART_BLACK);
  c.FillCircle(15, 44, 14, ART_BLACK);
  c.FillCircle(15, 44, 13, kMetal[grade]);
  c.RingCircle(15, 44, 10, 1, ShadeColour(kMetal[grade], -40));
  DrawIconOver(c, ICON_STAR, 6, 35, 18, ShadeColour(kMetal[grade], -55));
  return c;
}

ArtShapeFile DrawDossierShapes()
{
  ArtShapeFile f{"DOSSZR.S16", {}};
  for (int grade = 0; grade < 3; ++grade)   // ids 11-13
    Add(f, MakeMedal(grade));
  return f;
}

ArtShapeFile DrawEscenShapes()
{
  ArtShapeFile f{"oldescen.s16", {}};
  // Ids 35-63 -> frames 0-28: pages, bars and buttons; pressed + 19, disabled + 38.
  std::vector<ButtonDef> base = Buttons(29, 25, 25,
      {ICON_NONE, ICON_NONE, ICON_NONE, ICON_NONE, ICON_NONE, ICON_FOLDER, ICON_DISK, ICON_PLUS, ICON_MINUS,
       ICON_UP, ICON_DOWN, ICON_LEFT, ICON_RIGHT, ICON_HEX, ICON_FLAG, ICON_PERSON, ICON_PEOPLE, ICON_STAR,
       ICON_TANK, ICON_PLANE, ICON_CRATE, ICON_TARGET, ICON_PENCIL, ICON_TRASH, ICON_LIST, ICON_GEAR,
       ICON_CHECK, ICON_CROSS, ICON_EYE});
  AddButtonLooks(f, base, 0, 19, 38);
  SetFrame(f, 0, MakePage(20, 30, 760, 540));
  SetFrame(f, 1, MakeRow(583, 24, LOOK_NORMAL));
  SetFrame(f, 2, MakeRow(583, 24, LOOK_LIT));
  SetFrame(f, 3, MakePanel(256, 202, true));   // at (272,199)
  SetFrame(f, 4, MakePanel(343, 409, true));
  // 6-9: the hex set-up page's marker of players 1-4, in the player's colour.
  for (int player = 0; player < 4; ++player) {
    Canvas marker(18, 14, ART_KEY);
    marker.Bevel(0, 0, 18, 14, 1, kPlayerColours[player], true);
    const char digit[2] = {char('1' + player), 0};
    marker.Text(6, 3, digit, ART_WHITE);
    SetFrame(f, 6 + player, std::move(marker));
  }
  PadTo(f, 67);
  return f;
}

// ---- the editor's buttons of MG_SNAP.S16 ----

// A glyph drawn into a size x size canvas in colour.
using GlyphDrawer = void (*)(Canvas& g, int size, u16 colour);

void DrawSunGlyph(Canvas& g, int n, u16 col)
{
  const float c = n / 2.0f, r = n * 0.22f;
  g.FillCircle(c, c, r, col);
  for (int k = 0; k < 8; ++k) {
    const float a = k * kPi / 4;
    g.Line(c + std::cos(a) * r * 1.5f, c + std::sin(a) * r * 1.5f, c + std::cos(a) * r * 2.2f, c + std::sin(a) * r * 2.2f, col, 1.4f);
  }
}

void DrawMoonGlyph(Canvas& g, int n, u16 col)
{
  const float c = n / 2.0f;
  g.FillCircle(c, c, n * 0.38f, col);
  g.FillCircle(c + n * 0.2f, c - n * 0.12f, n * 0.32f, ART_KEY);
}

void DrawCloudShape(Canvas& g, int n, float top, u16 col)
{
  g.FillCircle(n * 0.36f, top + n * 0.22f, n * 0.17f, col);
  g.FillCircle(n * 0.58f, top + n * 0.16f, n * 0.22f, col);
  g.FillRect(int(n * 0.16f), int(top + n * 0.22f), int(n * 0.68f), int(n * 0.17f), col);
  g.FillCircle(n * 0.78f, top + n * 0.28f, n * 0.11f, col);
}

void DrawCloudGlyph(Canvas& g, int n, u16 col) { DrawCloudShape(g, n, n * 0.22f, col); }

void DrawRainGlyph(Canvas& g, int n, u16 col)
{
  DrawCloudShape(g, n, n * 0.05f, col);
  for (int k = 0; k < 3; ++k) {
    const float x = n * (0.3f + 0.2f * k);
    g.Line(x, n * 0.58f, x - n * 0.08f, n * 0.9f, col, 1.3f);
  }
}

void DrawSnowGlyph(Canvas& g, int n, u16 col)
{
  const float c = n / 2.0f, r = n * 0.42f;
  for (int k = 0; k < 3; ++k) {
    const float a = k * kPi / 3 + kPi / 2;
    const float dx = std::cos(a) * r, dy = std::sin(a) * r;
    g.Line(c - dx, c - dy, c + dx, c + dy, col, 1.3f);
    for (int e = -1; e <= 1; e += 2) {   // the ticks near each end
      const float ex = c + e * dx * 0.65f, ey = c + e * dy * 0.65f;
      g.Line(ex, ey, ex + std::cos(a + e * 2.4f) * r * 0.3f, ey + std::sin(a + e * 2.4f) * r * 0.3f, col, 1.0f);
      g.Line(ex, ey, ex + std::cos(a - e * 2.4f) * r * 0.3f, ey + std::sin(a - e * 2.4f) * r * 0.3f, col, 1.0f);
    }
  }
}

// Dry summer ground: a low field under a small sun.
void DrawFieldGlyph(Canvas& g, int n, u16 col)
{
  g.FillCircle(n * 0.7f, n * 0.28f, n * 0.14f, col);
  g.FillEllipse(n * 0.45f, n * 0.95f, n * 0.6f, n * 0.3f, col);
}

// The climate zones: a globe with the zone's band lit, from the equator to the pole.
template <int ZONE>
void DrawZoneGlyph(Canvas& g, int n, u16 col)
{
  const float c = n / 2.0f, r = n * 0.45f;
  g.RingCircle(c, c, r, 1.2f, col);
  const float band = r * 0.34f;
  const float y = c + r * 0.6f - ZONE * band * 0.75f;
  for (int row = int(y - band / 2); row <= int(y + band / 2); ++row) {
    const float dy = row + 0.5f - c;
    if (dy * dy >= r * r)
      continue;
    const float half = std::sqrt(r * r - dy * dy);
    g.FillRect(int(c - half), row, int(2 * half), 1, col);
  }
}

template <char LETTER>
void DrawLetterGlyph(Canvas& g, int n, u16 col)
{
  const char text[2] = {LETTER, 0};
  const int scale = n >= 16 ? 2 : 1;
  g.Text((n - Canvas::TextWidth(text, scale)) / 2, (n - 7 * scale) / 2, text, col, scale);
}

struct EditorButtonDef {
  int frame, w, h;
  ArtIcon icon;          // ICON_NONE: the drawer's glyph
  GlyphDrawer drawer;    // null with an icon
};

// A button of the editor's pages; its chosen (pressed) look is brass, so that the checked
// member of a group of choices stands out.
Canvas MakeEditorButton(const EditorButtonDef& def, ArtLook look)
{
  if (def.drawer == nullptr && look != LOOK_PRESSED)
    return MakeButton(def.w, def.h, def.icon, look);
  Canvas c = MakeButton(def.w, def.h, ICON_NONE, look);
  if (look == LOOK_PRESSED) {
    c.Bevel(1, 1, def.w - 2, def.h - 2, 2, ART_BRASS_DARK, false);
    c.FrameRect(0, 0, def.w, def.h, ART_BRASS_LIGHT);
  }
  const int inner = std::min(def.w, def.h) - 8;
  const u16 ink = look == LOOK_DISABLED ? ART_ICON_DISABLED : look == LOOK_PRESSED ? ART_WHITE : ART_ICON;
  Canvas glyph(inner, inner, ART_KEY);
  if (def.drawer != nullptr)
    def.drawer(glyph, inner, ink);
  else
    DrawIcon(glyph, def.icon, 0, 0, inner, ink);
  const int x = (def.w - inner) / 2, y = (def.h - inner) / 2;
  if (look != LOOK_DISABLED)
    c.PasteTinted(glyph, x + 1, y + 1, ART_INK);
  c.Paste(glyph, x, y);
  return c;
}

// A sunk box that a screen prints a value or draws a flag into.
Canvas MakeFieldBox(int w, int h)
{
  Canvas c(w, h, ART_KEY);
  c.FillRect(0, 0, w, h, ART_INK);
  c.Bevel(1, 1, w - 2, h - 2, 1, ART_PANEL_DEEP, false);
  return c;
}

ArtShapeFile DrawMplayShapes()
{
  ArtShapeFile f{"MG_SNAP.S16", {}};
  std::vector<ButtonDef> base = Buttons(43, 25, 25,
      {ICON_NONE, ICON_NONE, ICON_UP, ICON_DOWN, ICON_PLUS, ICON_MINUS, ICON_CHAT, ICON_GEAR, ICON_PERSON,
       ICON_LEFT, ICON_RIGHT, ICON_CHECK, ICON_NONE, ICON_NONE, ICON_GLOBE, ICON_PEOPLE, ICON_FLAG});
  AddButtonLooks(f, base, 0, 36, 72);
  SetFrame(f, 0, MakeRow(266, 27, LOOK_NORMAL));
  SetFrame(f, 1, MakeHighlightRing(266, 27, ART_BRASS_LIGHT));   // row highlight
  SetFrame(f, 7, MakeButton(25, 26, ICON_GEAR, LOOK_NORMAL));    // computer player
  SetFrame(f, 8, MakeButton(25, 26, ICON_PERSON, LOOK_NORMAL));  // human player
  SetFrame(f, 43, MakeButton(25, 26, ICON_GEAR, LOOK_PRESSED));
  SetFrame(f, 44, MakeButton(25, 26, ICON_PERSON, LOOK_PRESSED));
  SetFrame(f, 12, MakeFieldBox(41, 26));             // a value box, and the prestige field
  SetFrame(f, 12 + 36, MakeFieldBox(41, 26));
  SetFrame(f, 12 + 72, MakeFieldBox(41, 26));
  SetFrame(f, 13, MakeRow(266, 27, LOOK_NORMAL));    // title row
  SetFrame(f, 49, MakeRow(266, 27, LOOK_PRESSED));
  {
    Canvas dim = MakeRow(266, 27, LOOK_NORMAL);   // 85: a title row the player cannot choose
    dim.Shade(0, 0, dim.Width(), dim.Height(), -35);
    SetFrame(f, 13 + 72, std::move(dim));
  }
  {
    Canvas marker(25, 25, ART_KEY);   // 45: the scenario's place on the map
    marker.FillCircle(12.5f, 12.5f, 11, ART_BLACK);
    marker.FillCircle(12.5f, 12.5f, 9.5f, ART_RED);
    marker.RingCircle(12.5f, 12.5f, 6, 2, ART_WHITE);
    marker.FillCircle(12.5f, 12.5f, 2, ART_WHITE);
    SetFrame(f, 45, std::move(marker));
  }
  // The editor pages' buttons: weather, ground, climate, choices, player numbers, toolbar.
  const EditorButtonDef editor[] = {
      {14, 33, 26, ICON_NONE, DrawFieldGlyph}, {15, 33, 26, ICON_NONE, DrawSnowGlyph},
      {16, 33, 26, ICON_NONE, DrawSunGlyph},   {17, 33, 26, ICON_NONE, DrawCloudGlyph},
      {18, 33, 26, ICON_NONE, DrawRainGlyph},  {19, 33, 26, ICON_NONE, DrawZoneGlyph<0>},
      {20, 33, 26, ICON_NONE, DrawZoneGlyph<1>}, {21, 33, 26, ICON_NONE, DrawZoneGlyph<2>},
      {22, 33, 26, ICON_NONE, DrawZoneGlyph<3>}, {23, 33, 26, ICON_NONE, DrawZoneGlyph<4>},
      {26, 26, 26, ICON_CHECK, nullptr},        {27, 26, 26, ICON_CROSS, nullptr},
      {28, 28, 28, ICON_NONE, DrawLetterGlyph<'1'>}, {29, 28, 28, ICON_NONE, DrawLetterGlyph<'2'>},
      {30, 28, 28, ICON_NONE, DrawLetterGlyph<'3'>}, {31, 28, 28, ICON_NONE, DrawLetterGlyph<'4'>},
      {32, 26, 26, ICON_LIST, nullptr},         {33, 26, 26, ICON_TERRAIN, nullptr},
      {34, 26, 26, ICON_SLIDERS, nullptr},      {35, 26, 26, ICON_PEOPLE, nullptr},
      {36, 26, 26, ICON_STAR, nullptr},         {37, 26, 26, ICON_BOLT, nullptr},
      {39, 27, 28, ICON_NONE, DrawLetterGlyph<'E'>}, {40, 27, 28, ICON_NONE, DrawLetterGlyph<'W'>},
      {41, 33, 26, ICON_NONE, DrawMoonGlyph},
  };
  for (const EditorButtonDef& def : editor) {
    SetFrame(f, def.frame, MakeEditorButton(def, LOOK_NORMAL));
    SetFrame(f, def.frame + 36, MakeEditorButton(def, LOOK_PRESSED));
    SetFrame(f, def.frame + 72, MakeEditorButton(def, LOOK_DISABLED));
  }
  // A nation slot (a flag is drawn into it) and the prestige box: sunk, chosen when brass.
  for (const auto& [frame, w, h] : {std::tuple{25, 35, 28}, std::tuple{42, 60, 28}}) {
    SetFrame(f, frame, MakeFieldBox(w, h));
    Canvas chosen = MakeFieldBox(w, h);
    chosen.FrameRect(0, 0, w, h, ART_BRASS_LIGHT);
    chosen.FrameRect(1, 1, w - 2, h - 2, ART_BRASS);
    SetFrame(f, frame + 36, std::move(chosen));
    SetFrame(f, frame + 72, MakeFieldBox(w, h));
  }
  // The editor's hover marks: rings round a choice or a flag box (2), a value box (4) and a
  // prestige box (6); the background of a strength or level display (5).
  SetFrame(f, 2, MakeHighlightRing(35, 28, ART_BRASS_LIGHT));
  SetFrame(f, 4, MakeHighlightRing(41, 26, ART_BRASS_LIGHT));
  SetFrame(f, 5, MakeFieldBox(27, 27));
  SetFrame(f, 6, MakeHighlightRing(60, 28, ART_BRASS_LIGHT));
  PadTo(f, 115);
  return f;
}

// The file screen's panel: a sunken box for the description (230,99)-(547,211) and a sunken
// list whose eight lines (229, 240 + 27k)-(556, 259 + 27k) show even where no file is.
Canvas MakeFilePanel()
{
  constexpr int X = 194, Y = 78;
  Canvas c = MakePanel(412, 444, true);
  c.Bevel(230 - X - 2, 99 - Y - 2, 547 - 230 + 5, 211 - 99 + 5, 1, ART_PANEL_DEEP, false);
  c.Bevel(229 - X - 3, 240 - Y - 4, 556 - 229 + 7, 27 * 7 + 20 + 8, 1, ART_PANEL_DEEP, false);
  for (int k = 0; k < 8; ++k)
    c.FillRect(229 - X, 240 + 27 * k - Y, 556 - 229 + 1, 20, ART_PANEL_DARK);
  return c;
}

ArtShapeFile DrawLoadSaveShapes()
{
  ArtShapeFile f{"loadsave.s16", {}};
  std::vector<ButtonDef> base = Buttons(10, 25, 25,
      {ICON_NONE, ICON_FOLDER, ICON_DISK, ICON_TRASH, ICON_UP, ICON_DOWN, ICON_GEAR, ICON_SPEAKER, ICON_NOTE, ICON_CHECK});
  AddButtonLooks(f, base, 0, 10, 20);
  SetFrame(f, 0, MakeFilePanel());   // at (194,78)
  SetFrame(f, 10, MakePanel(412, 444, true));
  SetFrame(f, 20, MakePanel(412, 444, true));
  return f;
}

// The multiplayer setup's cards and buttons (GUI ids 292-301 are frames 0-9): frame 2 the
// card of the small pages, 3 the session list's card, 4 the turn-limit plate, 5 a choice
// row, 6-8 the player counts, 9 the options button. Buttons 5-9 take their disabled look
// at +5 (frames 10-14) and their pressed look at +10 (15-19); the cards have neither.
Canvas MakePlayerCountButton(int count, ArtLook look)
{
  Canvas c = MakeButton(25, 25, ICON_NONE, look);
  const char text[2] = {char('0' + count), 0};
  const int scale = 2;
  const u16 ink = look == LOOK_DISABLED ? ART_PANEL_LIGHT : ART_BRASS_LIGHT;
  c.Text((25 - Canvas::TextWidth(text, scale)) / 2 + (look == LOOK_PRESSED ? 1 : 0), 6 + (look == LOOK_PRESSED ? 1 : 0), text, ink, scale);
  return c;
}

Canvas MakeDialogButton(int frame, ArtLook look)
{
  switch (frame) {
    case 5: return MakeRow(232, 27, look == LOOK_DISABLED ? LOOK_NORMAL : look);
    case 6: case 7: case 8: return MakePlayerCountButton(frame - 4, look);
    default: return MakeButton(26, 26, ICON_GEAR, look);
  }
}

ArtShapeFile DrawDialogShapes()
{
  ArtShapeFile f{"dialog.s16", {}};
  SetFrame(f, 0, MakeButton(25, 25, ICON_CHECK, LOOK_NORMAL));
  SetFrame(f, 1, MakeButton(25, 25, ICON_CROSS, LOOK_NORMAL));
  SetFrame(f, 2, MakePanel(266, 186, true));
  SetFrame(f, 3, MakePanel(292, 274, true));
  Canvas plate = MakeButton(41, 25, ICON_NONE, LOOK_NORMAL);
  DrawIconOver(plate, ICON_HOURGLASS, 12, 4, 17, ART_BRASS_LIGHT);
  SetFrame(f, 4, std::move(plate));
  for (int frame = 5; frame <= 9; ++frame) {
    SetFrame(f, frame, MakeDialogButton(frame, LOOK_NORMAL));
    Canvas disabled = MakeDialogButton(frame, LOOK_DISABLED);
    if (frame == 5)
      disabled.Shade(0, 0, disabled.Width(), disabled.Height(), -40);
    SetFrame(f, frame + 5, std::move(disabled));
    SetFrame(f, frame + 10, MakeDialogButton(frame, LOOK_PRESSED));
  }
  return f;
}

// The bars' corner pieces: frame 0 on the left edge at the top and at the bottom, frames 1
// and 2 on the right edge (x 796) at the top and the bottom.
ArtShapeFile DrawInfoBarShapes()
{
  ArtShapeFile f{"mainbar.s16", {}};
  for (int k = 0; k < 4; ++k) {
    Canvas c(4, 30, ART_KEY);
    c.FillRect(0, 0, 4, 30, ART_BRASS);
    c.FillRect(k == 0 ? 0 : 3, 0, 1, 30, k == 0 ? ART_BRASS_LIGHT : ART_BRASS_DARK);
    c.FillRect(0, 0, 4, 1, ART_BRASS_LIGHT);
    c.FillRect(0, 29, 4, 1, ART_BRASS_DARK);
    Add(f, std::move(c));
  }
  return f;
}

ArtShapeFile DrawAudioShapes()
{
  ArtShapeFile f{"audio.s16", {}};
  Canvas track(10, 167, ART_KEY);
  track.FillRect(3, 0, 4, 167, ART_INK);
  track.FillRect(4, 1, 2, 165, ART_PANEL_LIGHT);
  Add(f, std::move(track));
  Canvas panel = MakePanel(49, 549, false);   // at (751,22)
  DrawIconOver(panel, ICON_NOTE, 16, 14, 18, ART_BRASS_LIGHT);
  DrawIconOver(panel, ICON_SPEAKER, 16, 264, 18, ART_BRASS_LIGHT);
  Add(f, std::move(panel));
  return f;
}

// The icon of each mission picture of AIRNAP (frames 5-11) and of the menu's rows.
ArtIcon MissionIcon(int frame)
{
  switch (frame) {
    case 5: return ICON_BOMB;     // air-defence strike
    case 6: return ICON_TARGET;   // strike
    case 7: return ICON_EYE;      // reconnaissance
    case 8: return ICON_STAR;     // patrol
    case 9: return ICON_PLANE;    // air cover
    case 10: return ICON_CRATE;   // air transport
    default: return ICON_PERSON;  // airborne drop
  }
}

ArtShapeFile DrawAirShapes()
{
  ArtShapeFile f{"AIRNAP.s16", {}};
  Add(f, MakePanel(364, 480, true));   // 0 the panel: menu at (264,48), supremacy at (218,44)
  for (int k = 0; k < 2; ++k) {        // 1 the bar's empty part, 2 its filled part
    Canvas bar(65, 10, ART_KEY);
    bar.Bevel(0, 0, 65, 10, 1, k == 0 ? ART_PANEL_DEEP : ART_GREEN, k == 1);
    Add(f, std::move(bar));
  }
  Canvas track(24, 279, ART_KEY);      // 3 the supremacy slider's track at (493,153)
  track.FillRect(0, 0, 24, 279, ART_INK);
  track.Bevel(9, 4, 6, 271, 1, ART_PANEL_DEEP, false);
  for (int k = 0; k <= 20; ++k)        // a notch for every 5 percent
    track.FillRect(k % 2 == 0 ? 3 : 6, 12 + 12 * k, k % 2 == 0 ? 18 : 12, 1, ART_BRASS_DARK);
  Add(f, std::move(track));
  Canvas header(300, 58, ART_KEY);     // 4 behind the labels and the bar
  header.Bevel(0, 0, 300, 58, 2, ART_PANEL_DEEP, false);
  Add(f, std::move(header));
  for (int look = 0; look < 2; ++look)   // 5-11 not allowed, 12-18 allowed
    for (int k = 5; k <= 11; ++k)
      Add(f, MakeButton(26, 26, MissionIcon(k), look == 0 ? LOOK_DISABLED : LOOK_NORMAL));
  return f;
}

ArtShapeFile DrawGameFuncShapes()
{
  ArtShapeFile f{"gamefunc.s16", {}};
  Add(f, MakePanel(368, 127, true));                        // 0 at (194,184)
  Add(f, MakeHighlightRing(151, 19, ART_BRASS_LIGHT));      // 1 row highlight
  Add(f, MakeRow(151, 19, LOOK_NORMAL));                    // 2 e-mail row
  Add(f, MakeRow(151, 19, LOOK_LIT));                       // 3 chosen: dark, under its yellow name
  return f;
}

// AIRSNAP: GUI ids 263-273 are frame id - 263 disabled, + 8 normal, + 16 pressed. The menu
// uses the rows 266-270 (65 x 41) and the launch button 271; frame 0 is the row highlight.
ArtShapeFile DrawAirSupShapes()
{
  ArtShapeFile f{"AIRSNAP.s16", {}};
  static const ArtIcon kIds[11] = {ICON_NONE, ICON_UP, ICON_DOWN, ICON_BOMB, ICON_TARGET, ICON_EYE,
                                   ICON_STAR, ICON_PLANE, ICON_PLAY, ICON_LEFT, ICON_RIGHT};
  const auto button = [](int id, ArtLook look) {
    const bool row = id >= 3 && id <= 7;
    return MakeButton(row ? 65 : 26, row ? 41 : 26, kIds[id], look);
  };
  for (int frame = 0; frame <= 26; ++frame) {
    if (frame == 0)
      Add(f, MakeHighlightRing(65, 41, ART_BRASS_LIGHT));
    else if (frame < 11)
      Add(f, button(frame, LOOK_DISABLED));
    else if (frame < 19)
      Add(f, button(frame - 8, LOOK_NORMAL));
    else
      Add(f, button(frame - 16, LOOK_PRESSED));
  }
  return f;
}

ArtShapeFile DrawInspectShapes()
{
  ArtShapeFile f{"INSPUNAP.S16", {}};
  Canvas level(14, 14, ART_KEY);   // 0 level up, one per 16-pixel line
  DrawIconOver(level, ICON_UP, 1, 1, 12, ART_BRASS_LIGHT);
  level.Outline(ART_BLACK);
  Add(f, std::move(level));
  // The kill categories: air defence, antitank, artillery, infantry, recon, tanks,
  // fighters and helicopters, tactical bombers; 37 x 25 boxes.
  static const ArtIcon kKinds[8] = {ICON_UP, ICON_BOLT, ICON_TARGET, ICON_PERSON, ICON_EYE, ICON_TANK, ICON_PLANE, ICON_BOMB};
  // The box fills the lowest 17 rows of its 25: the dossier draws the two rows of boxes 33
  // pixels apart with a count 27 below each row's top, so each box ends above its count
  // and begins below the count of the row above.
  const auto box = [](ArtIcon icon, ArtLook look) {
    Canvas c(37, 25, ART_KEY);
    c.Paste(MakeButton(37, 17, icon, look), 0, 8);
    return c;
  };
  for (int k = 0; k < 8; ++k) Add(f, box(kKinds[k], LOOK_LIT));        // 1-8 kills
  for (int k = 0; k < 8; ++k) Add(f, box(kKinds[k], LOOK_DISABLED));   // 9-16 none
  for (int k = 0; k < 9; ++k) Add(f, MakeButton(26, 26, kKinds[k % 8], LOOK_NORMAL));  // 17-25
  return f;
}

ArtShapeFile DrawVicFlagShapes()
{
  ArtShapeFile f{"vicflags.s16", {}};
  for (int k = 0; k < 3; ++k) {
    Canvas c(20, 24, ART_KEY);
    c.FillRect(3, 1, 2, 23, ART_BLACK);
    c.FillRect(3, 1, 1, 23, ART_WHITE);
    const ArtPoint p[] = {{5, 1}, {19, 5}, {5, 10}};
    c.FillPolygon(p, 3, k == 0 ? ART_GREEN : ART_BRASS_LIGHT);
    if (k == 2) {
      const ArtPoint q[] = {{5, 10}, {19, 14}, {5, 19}};
      c.FillPolygon(q, 3, ART_GREEN);
    }
    if (k != 0)
      DrawIconOver(c, ICON_STAR, 6, 2, 7, ART_RED);
    c.Outline(ART_BLACK);
    Add(f, std::move(c));
  }
  return f;
}

ArtShapeFile DrawLeaderShapes()
{
  ArtShapeFile f{"LEADZR.S16", {}};
  for (int side = 0; side < 2; ++side) {
    // 13 pixels: drawn 17 below the unit's centre, it ends inside the area the unit restores.
    Canvas c(13, 13, ART_KEY);
    DrawIconOver(c, ICON_STAR, 0, 0, 13, side == 0 ? ArtRgb(120, 180, 255) : ART_BRASS_LIGHT);
    c.Outline(ART_BLACK);
    Add(f, std::move(c));
  }
  const ArtIcon kMarks[4] = {ICON_BOLT, ICON_BOLT, ICON_TARGET, ICON_TARGET};
  for (int k = 0; k < 4; ++k) {
    Canvas c(14, 14, ART_KEY);
    DrawIconOver(c, kMarks[k], 0, 0, 14, k % 2 == 0 ? ART_RED : ArtRgb(90, 140, 255));
    c.Outline(ART_BLACK);
    Add(f, std::move(c));
  }
  return f;
}

ArtShapeFile DrawEditPlayerShapes()
{
  ArtShapeFile f{"EDPLSNAP.S16", {}};
  // Column heads of the players page: count, side, first nation, further nations, prestige, air points.
  const ArtIcon kIcons[6] = {ICON_PEOPLE, ICON_SWORDS, ICON_FLAG, ICON_FLAG, ICON_COIN, ICON_PLANE};
  for (ArtIcon icon : kIcons)
    Add(f, MakeButton(25, 25, icon, LOOK_NORMAL));
  return f;
}

ArtShapeFile DrawScenDescShapes()
{
  ArtShapeFile f{"scendesc.s16", {}};
  Add(f, MakePanel(402, 141, false));     // 0 description box
  Add(f, MakeRow(402, 141, LOOK_NORMAL)); // 1 as pressed, the next id's base
  Add(f, MakeRow(402, 141, LOOK_PRESSED));
  return f;
}

// The new-equipment panel (oldneqp.s16), placed at (111,64): the picture well, a small
// icon over each value the screen prints (its 20-pixel boxes left at x 147, 189, 231, 273
// and at y 226, 270, 328, 379), the four card wells, the scroll track; then the Done
// picture and the ring round the chosen card.
ArtShapeFile DrawNewEquipShapes()
{
  constexpr int kX = 111, kY = 64;
  struct ValueMark {
    int x, y;
    ArtIcon icon;
    bool defence;
  };
  static const ValueMark kMarks[] = {
      {274, 226, ICON_CRATE, false},  {147, 270, ICON_TARGET, false}, {189, 270, ICON_SWORDS, false},
      {231, 270, ICON_EYE, false},    {273, 270, ICON_PEOPLE, false}, {147, 328, ICON_TANK, false},
      {189, 328, ICON_PERSON, false}, {231, 328, ICON_PLANE, false},  {273, 328, ICON_HELICOPTER, false},
      {147, 379, ICON_TANK, true},    {189, 379, ICON_PLANE, true},   {231, 379, ICON_BOMB, true},
      {273, 379, ICON_HEX, false},
  };
  ArtShapeFile f{"oldneqp.s16", {}};
  Canvas panel = MakePanel(412, 336, false);
  panel.Bevel(172 - kX, 101 - kY, 97, 56, 2, ART_PANEL_DARK, false);   // the picture
  for (const ValueMark& m : kMarks) {
    const int x = m.x - kX, y = m.y - kY;
    panel.Bevel(x, y - 19, 20, 18, 1, ART_PANEL, true);
    if (m.defence) {
      DrawIconOver(panel, ICON_SHIELD, x + 2, y - 18, 16, ART_PANEL_LIGHT);
      DrawIconOver(panel, m.icon, x + 5, y - 15, 10, ART_ICON);
    } else {
      DrawIconOver(panel, m.icon, x + 2, y - 18, 16, ART_ICON);
    }
    panel.Bevel(x, y - 1, 20, 15, 1, ART_PANEL_DEEP, false);
  }
  for (int k = 0; k < 4; ++k)
    panel.Bevel(329 - kX, 86 + 79 * k - kY, 89, 51, 2, ART_PANEL_DARK, false);   // the cards
  panel.Bevel(450 - kX, 110 - kY, 25, 245, 1, ART_PANEL_DEEP, false);           // the track
  Add(f, std::move(panel));
  Add(f, MakeButton(25, 25, ICON_CHECK, LOOK_NORMAL));
  Add(f, MakeHighlightRing(89, 51, ART_BRASS_LIGHT));
  return f;
}

}  // namespace

std::vector<ArtShapeFile> DrawInterfaceShapes()
{
  std::vector<ArtShapeFile> files;
  files.push_back(DrawButtonShapes());
  files.push_back({"STAZR.S16", {}});
  files.back().frames.push_back({DrawScreenBackground()});
  files.back().frames.push_back({DrawStartPicture()});
  files.push_back(DrawMouseShapes());
  files.push_back(DrawFireShapes());
  files.push_back(DrawExplodeShapes());
  files.push_back(DrawHexShapes());
  files.push_back(DrawUnitInfoShapes());
  files.push_back(DrawPurchaseShapes());
  files.push_back(DrawFlagShapes());
  files.push_back(DrawBriefShapes());
  files.push_back(DrawDossierShapes());
  files.push_back(DrawNewEquipShapes());
  files.push_back(DrawPanelFile("CAREER.S16", {{560, 260}}));   // at (120,170)
  files.push_back(DrawLoadSaveShapes());
  files.push_back(DrawDialogShapes());
  files.push_back(DrawEscenShapes());
  files.push_back(DrawMplayShapes());
  files.push_back(DrawInfoShapes());
  files.push_back(DrawInfoBarShapes());
  files.push_back(DrawAudioShapes());
  files.push_back(DrawAirShapes());
  files.push_back(DrawGameFuncShapes());
  files.push_back(DrawAirSupShapes());
  files.push_back(DrawInspectShapes());
  files.push_back(DrawPanelFile("deploy.s16", {{180, 550}}));
  files.push_back(DrawVicFlagShapes());
  files.push_back(DrawLeaderShapes());
  files.push_back(DrawStrengthShapes());
  files.push_back(DrawEditPlayerShapes());
  files.push_back(DrawScenDescShapes());
  return files;
}
