// button_art.cpp -- icons, buttons, panels and rows of the interface.
#include "tools/art/button_art.h"

#include <cmath>

namespace {

// Draws the interface's icons, buttons, panels and list rows from simple canvas shapes. DrawIcon
// scales a glyph to the size asked for, and some glyphs cut holes by painting ART_KEY. For that
// reason MakeButton and DrawIconOver draw the glyph on a key-filled canvas of its own and paste it
// afterwards. The Make functions return a new canvas, while DrawPanelInto, DrawIcon and
// DrawIconOver paint on the caller's.
constexpr float kPi = 3.14159265f;

// Lets a shape be written as a list of points in the call itself; the list lives until the call
// returns.
void Poly(Canvas& c, std::initializer_list<ArtPoint> pts, u16 colour)
{
  c.FillPolygon(pts.begin(), int(pts.size()), colour);
}

}  // namespace

// The gear, speaker and undo icons paint ART_KEY straight onto c, so calling this on a finished
// background leaves key-coloured patches there. Use DrawIconOver for that case.
void DrawIcon(Canvas& c, ArtIcon icon, int x0, int y0, int size, u16 col)
{
  // Icons are drawn on a 16-unit grid scaled to the square.
  const float s = float(size) / 16.0f;
  // X and Y turn grid units into canvas pixels: with x0 = 10 and size 24, s is 1.5 and X(8) is 22.
  auto X = [&](float u) { return float(x0) + u * s; };
  auto Y = [&](float v) { return float(y0) + v * s; };
  // Strokes never get thinner than one pixel: size 8 would give 0.8 and is raised to 1, while size
  // 16 gives 1.6.
  const float t = std::max(1.0f, 1.6f * s);
  switch (icon) {
  case ICON_NONE: break;
  case ICON_CHECK: c.Line(X(3), Y(8.5f), X(6.5f), Y(12), col, t * 1.4f); c.Line(X(6.5f), Y(12), X(13), Y(4), col, t * 1.4f); break;
  case ICON_CROSS: c.Line(X(4), Y(4), X(12), Y(12), col, t * 1.4f); c.Line(X(12), Y(4), X(4), Y(12), col, t * 1.4f); break;
  case ICON_UP: Poly(c, {{X(8), Y(3)}, {X(14), Y(12)}, {X(2), Y(12)}}, col); break;
  case ICON_DOWN: Poly(c, {{X(2), Y(4)}, {X(14), Y(4)}, {X(8), Y(13)}}, col); break;
  case ICON_LEFT: Poly(c, {{X(3), Y(8)}, {X(12), Y(2)}, {X(12), Y(14)}}, col); break;
  case ICON_RIGHT: Poly(c, {{X(4), Y(2)}, {X(13), Y(8)}, {X(4), Y(14)}}, col); break;
  case ICON_NEXT:
    Poly(c, {{X(2), Y(3)}, {X(8), Y(8)}, {X(2), Y(13)}}, col);
    Poly(c, {{X(8), Y(3)}, {X(14), Y(8)}, {X(8), Y(13)}}, col);
    break;
  // The bars' thickness is cut to whole pixels, so the minimum of 2 matters at small sizes: at
  // size 8 the arms would otherwise be 1 pixel thick.
  case ICON_PLUS: c.FillRect(int(X(7)), int(Y(3)), std::max(2, int(2 * s)), int(10 * s), col); c.FillRect(int(X(3)), int(Y(7)), int(10 * s), std::max(2, int(2 * s)), col); break;
  case ICON_MINUS: c.FillRect(int(X(3)), int(Y(7)), int(10 * s), std::max(2, int(2 * s)), col); break;
  case ICON_SWORDS:
    c.Line(X(3), Y(3), X(12), Y(12), col, t); c.Line(X(13), Y(3), X(4), Y(12), col, t);
    c.Line(X(9), Y(13), X(13), Y(9), col, t); c.Line(X(3), Y(9), X(7), Y(13), col, t);
    break;
  case ICON_STAR: {
    ArtPoint p[10];
    for (int k = 0; k < 10; ++k) {
      // Ten corners 36 degrees apart, starting straight up because y grows downwards. Even corners
      // lie on radius 7 and odd ones on radius 3, so the first is at (8, 1.5).
      const float a = -kPi / 2 + float(k) * kPi / 5;
      const float r = (k % 2 == 0) ? 7.0f : 3.0f;
      p[k] = {X(8 + r * std::cos(a)), Y(8.5f + r * std::sin(a))};
    }
    c.FillPolygon(p, 10, col);
    break;
  }
  case ICON_PERSON: c.FillCircle(X(8), Y(4.5f), 2.5f * s, col); Poly(c, {{X(4), Y(14)}, {X(5), Y(8)}, {X(11), Y(8)}, {X(12), Y(14)}}, col); break;
  case ICON_PEOPLE:
    c.FillCircle(X(5), Y(5), 2.2f * s, col); Poly(c, {{X(1.5f), Y(13)}, {X(2.5f), Y(8)}, {X(7.5f), Y(8)}, {X(8.5f), Y(13)}}, col);
    c.FillCircle(X(11), Y(5), 2.2f * s, col); Poly(c, {{X(7.5f), Y(13)}, {X(8.5f), Y(8)}, {X(13.5f), Y(8)}, {X(14.5f), Y(13)}}, col);
    break;
  case ICON_ENVELOPE:
    c.FrameRect(int(X(2)), int(Y(4)), int(12 * s), int(9 * s), col);
    c.Line(X(2), Y(4), X(8), Y(9), col, t * 0.8f); c.Line(X(14), Y(4), X(8), Y(9), col, t * 0.8f);
    break;
  // Both icons share one drawing: a cup, a stem and a foot.
  case ICON_MEDAL:
  case ICON_TROPHY:
    Poly(c, {{X(4), Y(2)}, {X(12), Y(2)}, {X(11), Y(8)}, {X(5), Y(8)}}, col);
    // The ellipse reaches down to 9.5, past the top of the stem at 9, so no gap shows between
    // them.
    c.FillEllipse(X(8), Y(6), 4 * s, 3.5f * s, col);
    c.FillRect(int(X(7)), int(Y(9)), std::max(2, int(2 * s)), int(3 * s), col);
    c.FillRect(int(X(4.5f)), int(Y(12)), int(7 * s), std::max(2, int(2 * s)), col);
    break;
  case ICON_PENCIL:
    Poly(c, {{X(11), Y(2)}, {X(14), Y(5)}, {X(6), Y(13)}, {X(3), Y(10)}}, col);
    Poly(c, {{X(3), Y(10)}, {X(6), Y(13)}, {X(2), Y(14)}}, col);
    break;
  case ICON_FOLDER:
    Poly(c, {{X(2), Y(4)}, {X(6), Y(4)}, {X(7), Y(5.5f)}, {X(14), Y(5.5f)}, {X(14), Y(13)}, {X(2), Y(13)}}, col);
    break;
  case ICON_DISK:
    c.FillRect(int(X(2)), int(Y(2)), int(12 * s), int(12 * s), col);
    // Details use shades of col, not fixed colours, so they follow the colour the caller picks.
    c.FillRect(int(X(4.5f)), int(Y(2)), int(7 * s), int(4 * s), ShadeColour(col, -60));
    c.FillRect(int(X(4)), int(Y(9)), int(8 * s), int(4 * s), ShadeColour(col, -40));
    break;
  case ICON_FILM:
    c.FillRect(int(X(2)), int(Y(3)), int(12 * s), int(10 * s), col);
    for (int k = 0; k < 4; ++k) {
      // The film's holes stand at 3, 6, 9 and 12 units across, in one row near the top and one
      // near the bottom, each at least a pixel in size.
      c.FillRect(int(X(3 + 3 * k)), int(Y(4)), std::max(1, int(1.4f * s)), std::max(1, int(1.4f * s)), ShadeColour(col, -70));
      c.FillRect(int(X(3 + 3 * k)), int(Y(11)), std::max(1, int(1.4f * s)), std::max(1, int(1.4f * s)), ShadeColour(col, -70));
    }
    break;
  case ICON_PLAY: Poly(c, {{X(4), Y(2)}, {X(13), Y(8)}, {X(4), Y(14)}}, col); break;
  case ICON_QUESTION: {
    const float hook[][2] = {{4.5f, 5.5f}, {5.5f, 3}, {8, 2}, {10.5f, 3}, {11.5f, 5}, {11, 7}, {8.5f, 8.5f}, {8, 10.5f}};
    // Eight points make seven strokes, so the loop stops one short of the last point.
    for (int k = 0; k + 1 < 8; ++k)
      c.Line(X(hook[k][0]), Y(hook[k][1]), X(hook[k + 1][0]), Y(hook[k + 1][1]), col, t * 1.1f);
    c.FillCircle(X(8), Y(13.5f), 1.4f * s, col);
    break;
  }
  case ICON_INFO: c.FillCircle(X(8), Y(3.5f), 1.5f * s, col); c.FillRect(int(X(7)), int(Y(6)), std::max(2, int(2 * s)), int(8 * s), col); break;
  case ICON_GEAR:
    // Eight spokes at 45 degrees reach out to 6.5 units. The disc of radius 4.5 drawn next hides
    // their inner parts and leaves 2 units standing out as teeth.
    for (int k = 0; k < 8; ++k) {
      const float a = float(k) * kPi / 4;
      c.Line(X(8), Y(8), X(8 + 6.5f * std::cos(a)), Y(8 + 6.5f * std::sin(a)), col, 2.2f * s);
    }
    c.FillCircle(X(8), Y(8), 4.5f * s, col);
    // The hub is a hole in the key colour, so it has to come after the disc.
    c.FillCircle(X(8), Y(8), 1.8f * s, ART_KEY);
    break;
  case ICON_SPEAKER:
    Poly(c, {{X(2), Y(6)}, {X(5), Y(6)}, {X(9), Y(2)}, {X(9), Y(14)}, {X(5), Y(10)}, {X(2), Y(10)}}, col);
    // Only the right half of this ring is wanted, as the sound wave. It spans 4 to 14 units
    // across, and the key rectangle below wipes columns 4 to 9.
    c.RingCircle(X(9), Y(8), 5 * s, std::max(1.0f, s), col);
    c.FillRect(int(X(4)), int(Y(0)), int(5 * s), int(16 * s), ART_KEY);
    // The wipe also removed most of the speaker's body, so the same polygon is drawn again; this
    // has to stay the last step.
    Poly(c, {{X(2), Y(6)}, {X(5), Y(6)}, {X(9), Y(2)}, {X(9), Y(14)}, {X(5), Y(10)}, {X(2), Y(10)}}, col);
    break;
  case ICON_NOTE:
    c.FillEllipse(X(5), Y(12), 2.5f * s, 2 * s, col); c.FillRect(int(X(7)), int(Y(2)), std::max(1, int(1.5f * s)), int(10 * s), col);
    Poly(c, {{X(7), Y(2)}, {X(13), Y(4)}, {X(13), Y(6)}, {X(7), Y(4.5f)}}, col);
    break;
  case ICON_FLAG:
    c.FillRect(int(X(3)), int(Y(2)), std::max(1, int(1.5f * s)), int(12 * s), col);
    Poly(c, {{X(4.5f), Y(2)}, {X(13), Y(4.5f)}, {X(4.5f), Y(8)}}, col);
    break;
  case ICON_PLANE:
    // The outline mirrors about x = 8 with the nose at the top, so a corner moved on one side
    // needs its partner moved too.
    Poly(c, {{X(8), Y(1)}, {X(9), Y(3)}, {X(9), Y(6)}, {X(15), Y(9)}, {X(15), Y(10)}, {X(9), Y(9)}, {X(9), Y(12)},
             {X(11), Y(14)}, {X(5), Y(14)}, {X(7), Y(12)}, {X(7), Y(9)}, {X(1), Y(10)}, {X(1), Y(9)}, {X(7), Y(6)}, {X(7), Y(3)}},
         col);
    break;
  case ICON_HEX: {
    ArtPoint p[6] = {{X(5), Y(2)}, {X(11), Y(2)}, {X(14.5f), Y(8)}, {X(11), Y(14)}, {X(5), Y(14)}, {X(1.5f), Y(8)}};
    // The modulo closes the outline: the sixth stroke runs from corner 5 back to corner 0.
    for (int k = 0; k < 6; ++k)
      c.Line(p[k].x, p[k].y, p[(k + 1) % 6].x, p[(k + 1) % 6].y, col, t);
    break;
  }
  case ICON_GLOBE:
    c.RingCircle(X(8), Y(8), 6.5f * s, t, col);
    c.Line(X(1.5f), Y(8), X(14.5f), Y(8), col, t * 0.7f);
    c.Line(X(8), Y(1.5f), X(8), Y(14.5f), col, t * 0.7f);
    break;
  case ICON_UNDO:
    c.RingCircle(X(8.5f), Y(9), 5 * s, t, col);
    // Cuts the lower left quarter out of the ring to open the arrow. The arrowhead has to follow,
    // as it covers the cut end and part of it lies inside the wiped square.
    c.FillRect(int(X(1)), int(Y(9)), int(7 * s), int(7 * s), ART_KEY);
    Poly(c, {{X(1), Y(8)}, {X(7), Y(8)}, {X(4), Y(13)}}, col);
    break;
  case ICON_CRATE:
    c.FillRect(int(X(2)), int(Y(4)), int(12 * s), int(10 * s), col);
    c.FrameRect(int(X(2)), int(Y(4)), int(12 * s), int(10 * s), ShadeColour(col, -50));
    c.Line(X(2), Y(4), X(14), Y(14), ShadeColour(col, -50), std::max(1.0f, s));
    c.Line(X(14), Y(4), X(2), Y(14), ShadeColour(col, -50), std::max(1.0f, s));
    break;
  case ICON_COIN:
    c.FillCircle(X(8), Y(8), 6.5f * s, col);
    c.RingCircle(X(8), Y(8), 5 * s, std::max(1.0f, s), ShadeColour(col, -45));
    // The digit grows only in whole steps: its scale is 1 below size 32 and becomes 2 at size 32.
    c.Text(int(X(6)), int(Y(4.5f)), "1", ShadeColour(col, -55), std::max(1, int(s)));
    break;
  case ICON_LIST:
    for (int k = 0; k < 4; ++k) {
      c.FillRect(int(X(2)), int(Y(3 + 3 * k)), std::max(2, int(2 * s)), std::max(1, int(1.5f * s)), col);
      c.FillRect(int(X(5)), int(Y(3 + 3 * k)), int(9 * s), std::max(1, int(1.5f * s)), col);
    }
    break;
  case ICON_MENU:
    for (int k = 0; k < 3; ++k)
      c.FillRect(int(X(2)), int(Y(3.5f + 4 * k)), int(12 * s), std::max(2, int(2 * s)), col);
    break;
  case ICON_EXPAND:
    Poly(c, {{X(2), Y(2)}, {X(7), Y(2)}, {X(2), Y(7)}}, col); Poly(c, {{X(14), Y(2)}, {X(14), Y(7)}, {X(9), Y(2)}}, col);
    Poly(c, {{X(2), Y(14)}, {X(2), Y(9)}, {X(7), Y(14)}}, col); Poly(c, {{X(14), Y(14)}, {X(9), Y(14)}, {X(14), Y(9)}}, col);
    break;
  case ICON_HOURGLASS:
    Poly(c, {{X(3), Y(2)}, {X(13), Y(2)}, {X(8), Y(8)}}, col); Poly(c, {{X(8), Y(8)}, {X(13), Y(14)}, {X(3), Y(14)}}, col);
    break;
  case ICON_CHAT:
    c.FillEllipse(X(8), Y(7), 6.5f * s, 4.5f * s, col); Poly(c, {{X(4), Y(10)}, {X(8), Y(11)}, {X(3), Y(15)}}, col);
    break;
  case ICON_EYE:
    c.FillEllipse(X(8), Y(8), 7 * s, 4 * s, col); c.FillCircle(X(8), Y(8), 2.6f * s, ShadeColour(col, -70));
    break;
  case ICON_SHOVEL:
    c.Line(X(12), Y(2), X(7), Y(9), col, t); c.Line(X(10), Y(2), X(14), Y(4), col, t);
    Poly(c, {{X(5), Y(8)}, {X(9), Y(11)}, {X(5), Y(15)}, {X(2), Y(12)}}, col);
    break;
  case ICON_TARGET:
    c.RingCircle(X(8), Y(8), 6 * s, t, col); c.FillCircle(X(8), Y(8), 1.6f * s, col);
    // The four ticks start outside the ring, cross it and stop 4 units from the centre, which
    // leaves the dot standing free.
    c.Line(X(8), Y(0.5f), X(8), Y(4), col, t); c.Line(X(8), Y(12), X(8), Y(15.5f), col, t);
    c.Line(X(0.5f), Y(8), X(4), Y(8), col, t); c.Line(X(12), Y(8), X(15.5f), Y(8), col, t);
    break;
  case ICON_TANK:
    c.FillRect(int(X(1)), int(Y(9)), int(14 * s), int(4 * s), col);
    c.FillRect(int(X(4)), int(Y(6)), int(7 * s), int(3 * s), col);
    c.Line(X(10), Y(7), X(15), Y(6), col, t * 0.8f);
    break;
  case ICON_TRASH:
    c.FillRect(int(X(3)), int(Y(3)), int(10 * s), std::max(2, int(2 * s)), col);
    Poly(c, {{X(4), Y(6)}, {X(12), Y(6)}, {X(11), Y(14)}, {X(5), Y(14)}}, col);
    break;
  case ICON_LAYERS:
    Poly(c, {{X(8), Y(2)}, {X(15), Y(6)}, {X(8), Y(10)}, {X(1), Y(6)}}, col);
    Poly(c, {{X(1), Y(9)}, {X(3), Y(8)}, {X(8), Y(11)}, {X(13), Y(8)}, {X(15), Y(9)}, {X(8), Y(13)}}, col);
    break;
  case ICON_DOCUMENT:
    Poly(c, {{X(3), Y(1)}, {X(10), Y(1)}, {X(13), Y(4)}, {X(13), Y(15)}, {X(3), Y(15)}}, col);
    for (int k = 0; k < 3; ++k)
      c.FillRect(int(X(5)), int(Y(6 + 3 * k)), int(6 * s), std::max(1, int(s)), ShadeColour(col, -60));
    break;
  case ICON_BOLT: Poly(c, {{X(9), Y(1)}, {X(3), Y(9)}, {X(7.5f), Y(9)}, {X(6), Y(15)}, {X(13), Y(6)}, {X(8.5f), Y(6)}}, col); break;
  case ICON_SHIP:
    Poly(c, {{X(1), Y(10)}, {X(15), Y(10)}, {X(13), Y(14)}, {X(3), Y(14)}}, col);
    c.FillRect(int(X(5)), int(Y(6)), int(6 * s), int(4 * s), col);
    c.Line(X(8), Y(2), X(8), Y(6), col, t * 0.8f);
    break;
  case ICON_HELICOPTER:
    c.FillEllipse(X(7), Y(9), 4 * s, 2.6f * s, col);
    c.Line(X(10), Y(8.5f), X(15), Y(7), col, t * 0.8f);
    c.Line(X(1.5f), Y(4), X(13.5f), Y(4), col, t * 0.7f);
    c.Line(X(7), Y(4), X(7), Y(7), col, t * 0.7f);
    c.Line(X(3), Y(13.5f), X(11), Y(13.5f), col, t * 0.7f);
    break;
  case ICON_SHIELD: Poly(c, {{X(8), Y(1)}, {X(14), Y(3)}, {X(13), Y(9)}, {X(8), Y(15)}, {X(3), Y(9)}, {X(2), Y(3)}}, col); break;
  case ICON_BOMB:
    c.FillEllipse(X(8), Y(9.5f), 3.2f * s, 5 * s, col);
    Poly(c, {{X(5), Y(1)}, {X(11), Y(1)}, {X(8), Y(5)}}, col);
    break;
  case ICON_TERRAIN:   // two peaks and a tree line
    Poly(c, {{X(1), Y(13)}, {X(6), Y(4)}, {X(9), Y(9)}, {X(11), Y(6)}, {X(15), Y(13)}}, col);
    // The cap shares its tip, (6, 4), with the left peak, so the two have to move together.
    Poly(c, {{X(5), Y(6)}, {X(6), Y(4)}, {X(7), Y(6)}}, ShadeColour(col, 60));
    c.FillRect(int(X(1)), int(Y(13)), int(14 * s), std::max(1, int(1.5f * s)), ShadeColour(col, -45));
    break;
  case ICON_SLIDERS:   // a mixer: three tracks with their knobs
    for (int k = 0; k < 3; ++k) {
      c.FillRect(int(X(3.5f + 4.5f * k)), int(Y(2)), std::max(1, int(s)), int(12 * s), col);
      // The knobs sit at heights 9, 4 and 7 from left to right. Each is 4 units wide and starts
      // 1.5 units left of its 1-unit track, which centres it.
      c.FillRect(int(X(2 + 4.5f * k)), int(Y(k == 1 ? 4 : k == 0 ? 9 : 7)), int(4 * s), std::max(2, int(2.5f * s)), col);
    }
    break;
  case ICON_BULB:
    c.FillCircle(X(8), Y(6.5f), 4.8f * s, col);
    // The neck starts at 10, inside the bulb's circle that ends at 11.3, so the two shapes join.
    c.FillRect(int(X(6)), int(Y(10)), int(4 * s), int(2.5f * s), col);
    c.FillRect(int(X(6.5f)), int(Y(13)), int(3 * s), std::max(1, int(1.5f * s)), ShadeColour(col, -40));
    break;
  case ICON_COUNT: break;
  }
}

void DrawIconOver(Canvas& canvas, ArtIcon icon, int x, int y, int size, u16 colour)
{
  // The glyph gets its own key-filled square, so holes cut by DrawIcon land there and not in the
  // caller's picture.
  Canvas glyph(size, size, ART_KEY);
  DrawIcon(glyph, icon, 0, 0, size, colour);
  canvas.Paste(glyph, x, y);
}

Canvas MakeButton(int w, int h, ArtIcon icon, ArtLook look)
{
  Canvas c(w, h, ART_KEY);
  const u16 body = look == LOOK_DISABLED ? ArtRgb(70, 74, 80) : look == LOOK_LIT ? ArtRgb(92, 104, 118) : ART_PANEL;
  // The ink fills the whole button, and the bevel, set in by one pixel, leaves it showing as an
  // outline.
  c.FillRect(0, 0, w, h, ART_INK);
  // The last argument turns the bevel's light round for a pressed button. Buttons narrower than 20
  // pixels get a one-pixel bevel, to leave room for the face.
  c.Bevel(1, 1, w - 2, h - 2, w >= 20 ? 2 : 1, body, look != LOOK_PRESSED);
  if (look == LOOK_PRESSED)
    c.Shade(3, 3, w - 6, h - 6, -12);
  // A faint brass rim on the top edge says "clickable".
  if (look != LOOK_DISABLED && w >= 16)
    c.FillRect(3, 1, w - 6, 1, look == LOOK_PRESSED ? ART_BRASS_DARK : ART_BRASS);
  // The icon is a square with 4 pixels of margin along the shorter side: a 30 x 22 button gives
  // 14, placed at (8, 4). A button with a side under 14 pixels gets no icon, since inner falls
  // below 6.
  const int inner = std::min(w, h) - 8;
  if (inner >= 6 && icon != ICON_NONE) {
    // A pressed button's icon moves one pixel right and down, along with the turned bevel.
    const int dx = look == LOOK_PRESSED ? 1 : 0;
    const int x = (w - inner) / 2 + dx, y = (h - inner) / 2 + dx;
    const u16 ink = look == LOOK_DISABLED ? ART_ICON_DISABLED : look == LOOK_LIT ? ART_BRASS_LIGHT : ART_ICON;
    // Drawn apart first: icons cut holes with the key colour.
    Canvas glyph(inner, inner, ART_KEY);
    DrawIcon(glyph, icon, 0, 0, inner, ink);
    // The shadow goes down before the glyph, which then covers all but its offset edge. Disabled
    // buttons have none and look flat.
    if (look != LOOK_DISABLED)
      c.PasteTinted(glyph, x + 1, y + 1, ART_INK);   // shadow away from the light
    c.Paste(glyph, x, y);
  }
  return c;
}

Canvas MakeArrowButton(int w, int h, bool up, ArtLook look)
{
  Canvas c(w, h, ART_KEY);
  // LOOK_LIT has no case of its own here, so a lit arrow button looks the same as a normal one.
  const u16 body = look == LOOK_DISABLED ? ArtRgb(70, 74, 80) : ART_PANEL;
  c.FillRect(0, 0, w, h, ART_INK);
  c.Bevel(1, 1, w - 2, h - 2, 1, body, look != LOOK_PRESSED);
  const u16 ink = look == LOOK_DISABLED ? ART_ICON_DISABLED : ART_BRASS_LIGHT;
  const float cx = float(w) / 2, top = 2.0f, bottom = float(h) - 2.0f;
  // The arrow keeps 3 pixels free at each side, and its half width is held to 0.9 of its height so
  // that a wide, low button does not get a flattened arrow. For 40 x 12 the sides would allow 17,
  // but the height of 8 limits it to 7.2.
  const float half = std::min(float(w) / 2 - 3, (bottom - top) * 0.9f);
  ArtPoint p[3];
  if (up)
    p[0] = {cx, top}, p[1] = {cx + half, bottom}, p[2] = {cx - half, bottom};
  else
    p[0] = {cx - half, top}, p[1] = {cx + half, top}, p[2] = {cx, bottom};
  c.FillPolygon(p, 3, ink);
  return c;
}

void DrawPanelInto(Canvas& c, int x, int y, int w, int h, bool withTitleBar)
{
  // The layers go from the outside in, each covering the middle of the one before so that only its
  // rim stays visible: ink, bevel, two brass lines, then the deep inner field. Changing one inset
  // means changing those inside it.
  c.FillRect(x, y, w, h, ART_INK);
  c.Bevel(x + 1, y + 1, w - 2, h - 2, 2, ART_PANEL_DARK, true);
  c.FrameRect(x + 3, y + 3, w - 6, h - 6, ART_BRASS_DARK);
  c.FrameRect(x + 4, y + 4, w - 8, h - 8, ART_BRASS);
  c.Gradient(x + 6, y + 6, w - 12, h - 12, ART_PANEL_DEEP, ShadeColour(ART_PANEL_DEEP, -30));
  c.FrameRect(x + 6, y + 6, w - 12, h - 12, ART_INK);
  // The title strip starts 7 pixels in, just inside the ink frame at 6, and is left out on panels
  // 40 pixels high or less, even when asked for.
  if (withTitleBar && h > 40)
    c.Gradient(x + 7, y + 7, w - 14, 16, ART_PANEL, ART_PANEL_DARK);
  // Rivets at the corners.
  if (w > 40 && h > 40) {
    // The -10 mirrors the +9, as the last column is w - 1: in a 100-pixel panel the rivets sit at
    // 9 and 90, each nine pixels from its edge.
    const int r[4][2] = {{x + 9, y + 9}, {x + w - 10, y + 9}, {x + 9, y + h - 10}, {x + w - 10, y + h - 10}};
    for (const auto& p : r) {
      // The half pixel centres the disc on the middle of the pixel that Plot then lights as a
      // glint.
      c.FillCircle(float(p[0]) + 0.5f, float(p[1]) + 0.5f, 1.6f, ART_BRASS_DARK);
      c.Plot(p[0], p[1], ART_BRASS_LIGHT);
    }
  }
}

Canvas MakePanel(int w, int h, bool withTitleBar)
{
  Canvas c(w, h, ART_KEY);
  DrawPanelInto(c, 0, 0, w, h, withTitleBar);
  return c;
}

Canvas MakeRow(int w, int h, ArtLook look)
{
  Canvas c(w, h, ART_KEY);
  // The pressed row is light, for the dark title the scenario list writes on it.
  const u16 body = look == LOOK_LIT ? ArtRgb(96, 84, 44) : look == LOOK_PRESSED ? ArtRgb(200, 184, 132) : ART_PANEL_DARK;
  // A row has no ink outline, unlike a button; its bevel runs to the very edge, and the frame of a
  // lit or pressed row is drawn over that edge.
  c.Bevel(0, 0, w, h, 1, body, look != LOOK_PRESSED);
  if (look == LOOK_LIT || look == LOOK_PRESSED)
    c.FrameRect(0, 0, w, h, ART_BRASS_LIGHT);
  return c;
}

Canvas MakeHighlightRing(int w, int h, u16 colour)
{
  // The inside stays in the key colour, and only the two one-pixel frames are painted.
  Canvas c(w, h, ART_KEY);
  c.FrameRect(0, 0, w, h, colour);
  c.FrameRect(1, 1, w - 2, h - 2, ShadeColour(colour, 40));
  return c;
}
