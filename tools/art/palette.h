// palette.h -- the kit art's colours: one palette, light from the top left.
//
// Every picture of the kit is drawn from these colours so that the screens look alike.
// Colours are 5-6-5 pixels; ART_KEY is the shape files' transparent pixel.
#pragma once

#include "platform/types.h"

constexpr u16 ArtRgb(int r, int g, int b)
{
  return u16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

constexpr u16 ART_KEY = 0xF81F;

// Panels and buttons: a cool steel grey with a brass trim.
constexpr u16 ART_INK = ArtRgb(12, 14, 18);
constexpr u16 ART_PANEL_DEEP = ArtRgb(26, 31, 38);
constexpr u16 ART_PANEL_DARK = ArtRgb(40, 47, 56);
constexpr u16 ART_PANEL = ArtRgb(62, 72, 84);
constexpr u16 ART_PANEL_LIGHT = ArtRgb(104, 116, 130);
constexpr u16 ART_PANEL_SHINE = ArtRgb(160, 172, 186);
constexpr u16 ART_BRASS = ArtRgb(196, 160, 74);
constexpr u16 ART_BRASS_LIGHT = ArtRgb(240, 210, 120);
constexpr u16 ART_BRASS_DARK = ArtRgb(120, 92, 36);
constexpr u16 ART_ICON = ArtRgb(236, 226, 196);
constexpr u16 ART_ICON_DISABLED = ArtRgb(108, 112, 118);
constexpr u16 ART_RED = ArtRgb(200, 48, 40);
constexpr u16 ART_GREEN = ArtRgb(70, 170, 70);
constexpr u16 ART_WHITE = ArtRgb(248, 248, 240);
constexpr u16 ART_BLACK = ArtRgb(0, 0, 0);
constexpr u16 ART_FIRE = ArtRgb(255, 200, 60);
constexpr u16 ART_FIRE_RED = ArtRgb(230, 90, 20);
constexpr u16 ART_SMOKE = ArtRgb(90, 88, 84);

// Mixes a toward b by percent (0 = a, 100 = b).
u16 MixColour(u16 a, u16 b, int percent);
// Lighter (percent > 0, toward white) or darker (percent < 0, toward black).
u16 ShadeColour(u16 colour, int percent);

// The three tones of a body colour under the top-left light.
struct ArtTones {
  u16 dark, body, light;
};
ArtTones TonesOf(u16 body);

// Unit colour schemes by the icon name's last letter: w west, e east, a Asian, else neutral.
struct UnitColours {
  u16 body;     // hull and wings
  u16 detail;   // turret, deck, markings
  u16 mark;     // the side's identifying stripe
};
UnitColours UnitColoursOf(char group);

// The two colours of nation n's flag (1-20; others get grey).
struct FlagColours {
  u16 field, stripe, emblem;
  int pattern;   // 0 horizontal bands, 1 vertical bands, 2 cross, 3 disc, 4 star, 5 diagonal
};
FlagColours FlagColoursOf(int nation);
