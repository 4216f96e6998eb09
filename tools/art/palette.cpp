// palette.cpp -- colour mixing and the unit and flag colour schemes.
#include "tools/art/palette.h"

// Mixes 5-6-5 colours and holds the colour schemes of units and flags. The work is done in
// MixColour, which blends each channel by itself; ShadeColour calls it with white or black, and
// TonesOf calls ShadeColour for the dark and light tones. The two scheme lookups are fixed tables
// with a neutral answer for unknown input.
u16 MixColour(u16 a, u16 b, int percent)
{
  if (percent < 0)
    percent = 0;
  if (percent > 100)
    percent = 100;
  const int ar = a >> 11, ag = (a >> 5) & 63, ab = a & 31;
  const int br = b >> 11, bg = (b >> 5) & 63, bb = b & 31;
  // Whole-number division drops the fraction, so a channel stops short on a's side: 10 toward 31
  // by 50 percent gives 20. At 100 it is exactly b's.
  const int r = ar + (br - ar) * percent / 100;
  const int g = ag + (bg - ag) * percent / 100;
  const int bl = ab + (bb - ab) * percent / 100;
  u16 mixed = u16((r << 11) | (g << 5) | bl);
  // ART_KEY itself mixed at 0 percent also comes back changed, as 0xF83F, so transparent pixels
  // must be skipped before mixing if they are to stay transparent.
  if (mixed == ART_KEY)
    mixed ^= 0x0020;   // never the transparent pixel by accident
  return mixed;
}

u16 ShadeColour(u16 colour, int percent)
{
  // Full lightening ends at ART_WHITE, which is slightly warm, not at 0xFFFF.
  return percent >= 0 ? MixColour(colour, ART_WHITE, percent) : MixColour(colour, ART_BLACK, -percent);
}

ArtTones TonesOf(u16 body)
{
  return {ShadeColour(body, -45), body, ShadeColour(body, 35)};
}

UnitColours UnitColoursOf(char group)
{
  switch (group) {
  case 'w': case 'W': return {ArtRgb(92, 112, 58), ArtRgb(62, 78, 40), ArtRgb(70, 120, 210)};
  case 'e': case 'E': return {ArtRgb(150, 128, 86), ArtRgb(108, 90, 58), ArtRgb(210, 50, 40)};
  case 'a': case 'A': return {ArtRgb(84, 110, 104), ArtRgb(56, 76, 72), ArtRgb(236, 196, 40)};
  default: return {ArtRgb(120, 120, 116), ArtRgb(84, 84, 82), ArtRgb(230, 230, 230)};
  }
}

FlagColours FlagColoursOf(int nation)
{
  // A row's place is its nation number less one, so a row put in the middle would renumber those
  // after it.
  static const FlagColours kFlags[20] = {
      {ArtRgb(30, 60, 150), ArtRgb(240, 240, 240), ArtRgb(200, 30, 40), 4},    // 1
      {ArtRgb(200, 30, 30), ArtRgb(240, 240, 240), ArtRgb(30, 60, 160), 0},    // 2
      {ArtRgb(210, 30, 30), ArtRgb(250, 210, 30), ArtRgb(250, 210, 30), 4},    // 3
      {ArtRgb(20, 20, 20), ArtRgb(210, 30, 30), ArtRgb(250, 200, 30), 0},      // 4
      {ArtRgb(30, 60, 160), ArtRgb(240, 240, 240), ArtRgb(210, 30, 40), 1},    // 5
      {ArtRgb(40, 60, 140), ArtRgb(210, 30, 40), ArtRgb(240, 240, 240), 2},    // 6
      {ArtRgb(240, 240, 240), ArtRgb(210, 30, 40), ArtRgb(210, 30, 40), 3},    // 7
      {ArtRgb(30, 130, 60), ArtRgb(240, 240, 240), ArtRgb(210, 30, 40), 1},    // 8
      {ArtRgb(30, 80, 170), ArtRgb(250, 210, 30), ArtRgb(250, 210, 30), 2},    // 9
      {ArtRgb(210, 40, 40), ArtRgb(240, 240, 240), ArtRgb(240, 240, 240), 2},  // 10
      {ArtRgb(240, 240, 240), ArtRgb(30, 60, 150), ArtRgb(30, 60, 150), 0},    // 11
      {ArtRgb(30, 110, 60), ArtRgb(240, 240, 240), ArtRgb(240, 240, 240), 3},  // 12
      {ArtRgb(250, 140, 30), ArtRgb(240, 240, 240), ArtRgb(30, 130, 60), 1},   // 13
      {ArtRgb(30, 60, 150), ArtRgb(250, 210, 30), ArtRgb(240, 240, 240), 5},   // 14
      {ArtRgb(140, 30, 40), ArtRgb(240, 240, 240), ArtRgb(240, 240, 240), 0},  // 15
      {ArtRgb(60, 150, 220), ArtRgb(240, 240, 240), ArtRgb(250, 210, 30), 3},  // 16
      {ArtRgb(20, 100, 50), ArtRgb(250, 210, 30), ArtRgb(210, 30, 40), 5},     // 17
      {ArtRgb(200, 30, 30), ArtRgb(20, 20, 20), ArtRgb(240, 240, 240), 4},     // 18
      {ArtRgb(90, 60, 130), ArtRgb(240, 240, 240), ArtRgb(250, 210, 30), 1},   // 19
      {ArtRgb(30, 30, 30), ArtRgb(240, 240, 240), ArtRgb(30, 130, 60), 2},     // 20
  };
  // The bounds must match the table's 20 rows; this check keeps the index below within them.
  if (nation < 1 || nation > 20)
    return {ArtRgb(140, 140, 140), ArtRgb(200, 200, 200), ArtRgb(90, 90, 90), 0};
  return kFlags[nation - 1];
}
