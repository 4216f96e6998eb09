// movie_art.cpp -- the kit's movie scenes: a background drawn once, moving shapes over it.
#include "tools/art/movie_art.h"

#include <algorithm>
#include <cmath>

#include "tools/art/interface_art.h"

namespace {

// Draws the pictures of six movie scenes. The constructor paints the parts of a scene that stand
// still into background_; Picture turns a picture number into a time t from 0 to 1 and draws the
// moving parts on a canvas of its own. In the two scenes with a changing sky, background_ holds
// only ridges over ART_KEY, pasted over each new sky, and crest_ gives the tanks their ground. The
// other scenes start from a copy of background_. Nothing is carried from one picture to the next,
// so their order does not matter.
constexpr float kPi = 3.14159265f;
constexpr u16 kInk = ArtRgb(10, 10, 12);

// 0 at the start of [from, to], 1 at its end, clamped outside it.
float Phase(float t, float from, float to)
{
  // from and to must differ, since their distance is the divisor. From 0.45 to 0.75, a t of 0.6
  // gives about 0.5.
  return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

// Paints whole rows: top to middle over the first 0.6 of the horizon, middle to bottom over the
// rest, plain bottom below it. With a horizon of 400, row 240 has the middle colour and row 400
// the bottom one.
void SkyGradient(Canvas& c, int horizon, u16 top, u16 middle, u16 bottom)
{
  for (int j = 0; j < c.Height(); ++j) {
    const float t = float(j) / float(std::max(horizon, 1));
    const u16 sky = t < 0.6f ? MixColour(top, middle, int(t / 0.6f * 100))
                             : MixColour(middle, bottom, std::min(100, int((t - 0.6f) / 0.4f * 100)));
    c.FillRect(0, j, c.Width(), 1, sky);
  }
}

// Rolling ground whose top at column i is crest[i]: three ridges, the nearest darkest.
std::vector<int> DrawRidges(Canvas& c, int base, const u16 (&colours)[3])
{
  std::vector<int> crest(size_t(c.Width()), c.Height());
  // The farthest ridge goes first: each column is filled down to the canvas's foot, so a nearer
  // ridge must be painted over it.
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < c.Width(); ++i) {
      // The divisors are 3, 2 and 6, which makes the nearest ridge the flattest; the second noise
      // adds small bumps.
      const int rise = SmoothNoise(70 + u32(r), float(i), 0, 110.0f - 25 * float(r)) / (r == 2 ? 6 : 3 - r)
                       + SmoothNoise(80 + u32(r), float(i), 0, 19) / 14;
      // Each ridge starts a twelfth of the height lower. With base 288 on 480 rows that is 288,
      // 328 and 368, less half the rise.
      const int top = base + r * c.Height() / 12 - rise / 2;
      c.FillRect(i, top, 1, c.Height() - top, colours[r]);
      if (r == 2)
        crest[size_t(i)] = top;
    }
  return crest;
}

// A title in a colour of its own, centred, with a dark shadow.
void FadedTitle(Canvas& c, const char* text, int y, int scale, u16 colour)
{
  const int x = (c.Width() - Canvas::TextWidth(text, scale)) / 2;
  c.Text(x + 2, y + 2, text, ART_BLACK, scale);
  c.Text(x, y, text, colour, scale);
}

// Returns the smallest y, the highest ground, in columns x0 to x1 - 1, so that no bump under a
// tank rises over it. Columns off the canvas are skipped; if none remain, the last column's height
// is used, or 0 for an empty crest.
int CrestUnder(const std::vector<int>& crest, int x0, int x1)
{
  int top = 1 << 20;
  for (int i = std::max(x0, 0); i < std::min(x1, int(crest.size())); ++i)
    top = std::min(top, crest[size_t(i)]);
  return top == 1 << 20 ? (crest.empty() ? 0 : crest.back()) : top;
}

// ---- The scenes ----

void DrawIntro(Canvas& c, const Canvas& ground, const std::vector<int>& crest, float t)
{
  // Dawn: the sun rises out of the haze while the sky brightens.
  const int w = c.Width(), h = c.Height();
  const int light = int(60 * t);
  // The upper two colours move at most 60 percent toward their brighter ones; the orange at the
  // horizon stays fixed.
  SkyGradient(c, h * 2 / 3, MixColour(ArtRgb(10, 14, 36), ArtRgb(40, 60, 110), light),
              MixColour(ArtRgb(60, 50, 84), ArtRgb(150, 110, 120), light), ArtRgb(236, 140, 64));
  // The sun climbs from 0.66 to 0.50 of the height. It is drawn before the ground is pasted, so
  // the ridges can hide it.
  const float sunY = float(h) * (0.66f - 0.16f * t);
  c.FillCircle(float(w) * 0.7f, sunY, float(h) / 12, ArtRgb(255, 190, 110));
  c.FillCircle(float(w) * 0.7f, sunY, float(h) / 15, ArtRgb(255, 224, 160));
  c.Paste(ground, 0, 0);
  // Three tanks drive along the near crest; two helicopters cross the other way.
  for (int k = 0; k < 3; ++k) {
    const float s = 1.4f - 0.2f * float(k);
    // The leading tank runs from x -90 to w + 70; the smaller ones trail it by 156 and 260 pixels.
    const float x = -90.0f + t * float(w + 160) - float(k) * 130.0f * s;
    // 40 * s is the hull's length in SideTank, so the gun reaching ahead of it is not measured.
    const int top = CrestUnder(crest, int(x), int(x + 40 * s));
    SideTank(c, x, float(top + 3), s, kInk);
  }
  SideHelicopter(c, float(w) + 60 - t * float(w) * 1.1f, float(h) * 0.28f, 1.3f, ArtRgb(24, 20, 30));
  SideHelicopter(c, float(w) + 140 - t * float(w) * 1.0f, float(h) * 0.36f, 0.9f, ArtRgb(30, 26, 36));
  // Then the title: brass that comes out of the sky's colour.
  const float title = Phase(t, 0.45f, 0.75f);
  const int scale = std::max(4, w / 64);
  // While fading, the letters are flat and start from the sky colour read at the title's place
  // before they are drawn. At full strength BigTitle takes over with its shaded brass.
  if (title >= 1.0f)
    BigTitle(c, "KORVANE", h / 6, scale);
  else if (title > 0.0f)
    FadedTitle(c, "KORVANE", h / 6, scale, MixColour(c.At(w / 2, h / 6), ART_BRASS, int(title * 100)));
  const float subtitle = Phase(t, 0.7f, 0.85f);
  if (subtitle > 0.0f)
    FadedTitle(c, "MODERN COMBINED ARMS", h / 6 + 10 * scale, std::max(1, scale / 5),
               MixColour(c.At(w / 2, h / 6 + 10 * scale), ART_ICON, int(subtitle * 100)));
}

// An arrow from (x0, y) whose head has reached x.
void Arrow(Canvas& c, float x0, float x, float y, u16 colour)
{
  const float dir = x >= x0 ? 1.0f : -1.0f;
  // The shaft stops 14 pixels short of the tip, inside the 18-pixel head, so its blunt end does
  // not show past the point.
  c.Line(x0, y, x - dir * 14, y, colour, 8);
  const ArtPoint head[] = {{x, y}, {x - dir * 18, y - 13}, {x - dir * 18, y + 13}};
  c.FillPolygon(head, 3, colour);
}

void DrawOpening(Canvas& c, float t)
{
  const int w = c.Width(), h = c.Height();
  const float reach = Phase(t, 0.1f, 0.8f);
  // The upper left arrow ends at 0.45 of the width and the right one at 0.6, so a gap stays
  // between them: 288 and 384 on a width of 640.
  Arrow(c, float(w) * 0.08f, float(w) * (0.1f + 0.35f * reach), float(h) * 0.45f, ArtRgb(60, 110, 200));
  Arrow(c, float(w) * 0.08f, float(w) * (0.1f + 0.25f * reach), float(h) * 0.65f, ArtRgb(60, 110, 200));
  Arrow(c, float(w) * 0.92f, float(w) * (0.9f - 0.3f * reach), float(h) * 0.55f, ART_RED);
  const float title = Phase(t, 0.0f, 0.3f);
  FadedTitle(c, "THE CAMPAIGN BEGINS", h / 12, std::max(2, w / 160),
             MixColour(ART_PANEL_DEEP, ART_BRASS_LIGHT, int(title * 100)));
}

void DrawVictory(Canvas& c, float t)
{
  const int w = c.Width(), h = c.Height();
  const float poleX = float(w) * 0.5f, poleTop = float(h) * 0.25f, poleFoot = float(h) * 0.7f;
  c.Line(poleX, poleFoot, poleX, poleTop, ART_PANEL_SHINE, 3);
  const float raised = Phase(t, 0.05f, 0.7f);
  // The 40-pixel flag starts with its lower edge at the pole's foot and ends with its upper edge
  // at the pole's top. On 480 rows flagTop goes from 296 to 120.
  const float flagTop = poleFoot - 40 - (poleFoot - 40 - poleTop) * raised;
  // Six full waves over the movie, 4 pixels each way. Both free corners move together, so the flag
  // slants without changing height.
  const float wave = std::sin(t * 12 * kPi) * 4;
  const ArtPoint flag[] = {{poleX + 2, flagTop}, {poleX + 70, flagTop + wave}, {poleX + 70, flagTop + 40 + wave},
                           {poleX + 2, flagTop + 40}};
  c.FillPolygon(flag, 4, ArtRgb(60, 110, 200));
  c.FillRect(int(poleX) + 2, int(flagTop) + 16, 68, 8, ART_WHITE);
  const float title = Phase(t, 0.6f, 0.85f);
  if (title > 0.0f)
    FadedTitle(c, "VICTORY", h * 3 / 4 + 10, std::max(3, w / 80),
               MixColour(ArtRgb(40, 70, 40), ART_BRASS_LIGHT, int(title * 100)));
}

void DrawDefeat(Canvas& c, float t, int index)
{
  const int w = c.Width(), h = c.Height();
  const float ground = float(h) * 0.72f;
  SideTank(c, float(w) * 0.2f, ground, 1.6f, ArtRgb(30, 26, 22));
  SideTank(c, float(w) * 0.62f, ground + 6, 1.3f, ArtRgb(30, 26, 22));
  // Smoke puffs rise and spread from each wreck; each puff's path is fixed by its number.
  for (int wreck = 0; wreck < 2; ++wreck) {
    const float x0 = float(w) * (wreck == 0 ? 0.27f : 0.67f);
    for (int puff = 0; puff < 10; ++puff) {
      // Ten puffs 7 pictures apart fill a cycle of 70 evenly, so the smoke column has no gaps. Age
      // follows the picture number, not t, so the smoke's pace does not depend on the movie's
      // length.
      const float age = float((index + puff * 7) % 70) / 70.0f;
      const float x = x0 + std::sin(float(puff) * 1.7f) * 10 + age * 40;
      const float y = ground - 20 - age * float(h) * 0.6f;
      c.FillCircle(x, y, 6 + age * 22, MixColour(ArtRgb(60, 56, 52), ArtRgb(110, 104, 98), int(age * 100)));
    }
    // The outer flame flickers through radii 7, 8 and 9 from picture to picture.
    c.FillCircle(x0, ground - 14, 7 + float(index % 3), ART_FIRE_RED);
    c.FillCircle(x0, ground - 14, 4, ART_FIRE);
  }
  const float title = Phase(t, 0.5f, 0.8f);
  if (title > 0.0f)
    FadedTitle(c, "DEFEAT", h / 10, std::max(3, w / 80), MixColour(ArtRgb(70, 60, 52), ART_RED, int(title * 100)));
}

void DrawStar(Canvas& c, float cx, float cy, float outer, float turn, u16 colour)
{
  ArtPoint points[10];
  for (int k = 0; k < 10; ++k) {
    // Corners lie 36 degrees apart, alternately far and near; the quarter turn taken off puts the
    // first one straight up when turn is 0.
    const float angle = turn + float(k) * kPi / 5 - kPi / 2;
    const float r = k % 2 == 0 ? outer : outer * 0.42f;
    points[k] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
  }
  c.FillPolygon(points, 10, colour);
}

void DrawCampaignWon(Canvas& c, float t)
{
  const int w = c.Width(), h = c.Height();
  const float cx = float(w) / 2, cy = float(h) * 0.45f;
  // 36 degrees in all, half the angle between two points, so the star starts with a point up and
  // ends with one down.
  const float turn = t * kPi / 5;
  const float grow = Phase(t, 0.0f, 0.4f);
  DrawStar(c, cx, cy, float(h) * (0.1f + 0.18f * grow), -turn, ART_BRASS);
  DrawStar(c, cx, cy, float(h) * (0.06f + 0.1f * grow), -turn, ART_BRASS_LIGHT);
  const float title = Phase(t, 0.4f, 0.7f);
  if (title > 0.0f)
    FadedTitle(c, "CAMPAIGN WON", h * 4 / 5, std::max(3, w / 90),
               MixColour(ART_PANEL_DEEP, ART_BRASS_LIGHT, int(title * 100)));
}

void DrawCampaignLost(Canvas& c, const Canvas& ground, const std::vector<int>& crest, float t)
{
  const int w = c.Width(), h = c.Height();
  // The sky loses up to 85 percent of its light but the sun only half as much, so it still stands
  // out as it sinks.
  const int dark = int(85 * t);
  SkyGradient(c, h * 2 / 3, ShadeColour(ArtRgb(40, 40, 70), -dark), ShadeColour(ArtRgb(120, 70, 70), -dark),
              ShadeColour(ArtRgb(220, 110, 50), -dark));
  c.FillCircle(float(w) * 0.35f, float(h) * (0.58f + 0.12f * t), float(h) / 14, ShadeColour(ArtRgb(255, 170, 90), -dark / 2));
  c.Paste(ground, 0, 0);
  const float x = float(w) * (0.55f + 0.08f * t);
  SideTank(c, x, float(CrestUnder(crest, int(x), int(x + 56)) + 3), 1.4f, kInk);
  const float title = Phase(t, 0.45f, 0.75f);
  if (title > 0.0f)
    FadedTitle(c, "CAMPAIGN LOST", h / 8, std::max(3, w / 90), MixColour(ArtRgb(60, 40, 50), ART_ICON, int(title * 100)));
}

}  // namespace

KitMovieArt::KitMovieArt(KitMovieScene scene, int width, int height)
    : scene_(scene), background_(width, height, ART_KEY)
{
  Canvas& c = background_;
  switch (scene) {
    case MOVIE_SCENE_INTRO:
      crest_ = DrawRidges(c, height * 3 / 5, {ArtRgb(66, 50, 66), ArtRgb(40, 34, 44), ArtRgb(20, 20, 24)});
      break;
    case MOVIE_SCENE_CAMPAIGN_LOST:
      crest_ = DrawRidges(c, height * 2 / 3, {ArtRgb(50, 40, 50), ArtRgb(30, 26, 32), ArtRgb(14, 14, 16)});
      break;
    case MOVIE_SCENE_OPENING:
      // The theatre: sea in the west, land rising east, under the game's hexes.
      for (int j = 0; j < height; ++j) {
        // The coast is worked out anew for each row, which gives the shore its ragged line.
        const int coast = width / 4 + SmoothNoise(91, 0, float(j), 60) / 5 - 25;
        c.FillRect(0, j, coast, 1, ArtRgb(24, 40, 60));
        c.FillRect(coast, j, width - coast, 1, MixColour(ArtRgb(70, 78, 54), ArtRgb(96, 88, 66), j * 100 / height));
      }
      HexLattice(c, ArtRgb(110, 116, 100));
      // Darkens the top sixth, where DrawOpening puts the title.
      c.Shade(0, 0, width, height / 6, -40);
      break;
    case MOVIE_SCENE_VICTORY:
      SkyGradient(c, height, ArtRgb(40, 80, 150), ArtRgb(110, 150, 200), ArtRgb(190, 210, 220));
      // The ellipse's centre lies below the canvas and its top at 0.67 of the height, just above
      // the pole's foot at 0.7, so the pole stands in the hill.
      c.FillEllipse(float(width) / 2, float(height) * 1.05f, float(width) * 0.7f, float(height) * 0.38f,
                    ArtRgb(50, 90, 50));
      break;
    case MOVIE_SCENE_DEFEAT:
      SkyGradient(c, height, ArtRgb(50, 46, 44), ArtRgb(90, 80, 70), ArtRgb(140, 110, 80));
      c.FillRect(0, height * 7 / 10, width, height, ArtRgb(54, 46, 36));
      break;
    case MOVIE_SCENE_CAMPAIGN_WON:
    default:
      // Rays from where the star will stand.
      c.Fill(ART_PANEL_DEEP);
      for (int k = 0; k < 16; ++k) {
        const float angle = float(k) * kPi / 8;
        // Must stay the same centre as in DrawCampaignWon, or the star leaves the middle of its
        // rays.
        const float cx = float(width) / 2, cy = float(height) * 0.45f;
        c.Line(cx, cy, cx + std::cos(angle) * float(width), cy + std::sin(angle) * float(width),
               MixColour(ART_PANEL_DEEP, ART_BRASS_DARK, 60), 6);
      }
      break;
  }
}

Canvas KitMovieArt::Picture(int index, int pictures) const
{
  // The last picture gets exactly 1: of 100 pictures, number 99. A single picture gets 0, which
  // avoids a division by zero.
  const float t = pictures > 1 ? float(index) / float(pictures - 1) : 0.0f;
  // These two scenes redraw the sky behind the ridges, so they cannot start from the background as
  // the others do.
  switch (scene_) {
    case MOVIE_SCENE_INTRO: {
      Canvas c(background_.Width(), background_.Height(), ART_BLACK);
      DrawIntro(c, background_, crest_, t);
      return c;
    }
    case MOVIE_SCENE_CAMPAIGN_LOST: {
      Canvas c(background_.Width(), background_.Height(), ART_BLACK);
      DrawCampaignLost(c, background_, crest_, t);
      return c;
    }
    default:
      break;
  }
  Canvas c = background_;
  switch (scene_) {
    case MOVIE_SCENE_OPENING: DrawOpening(c, t); break;
    case MOVIE_SCENE_VICTORY: DrawVictory(c, t); break;
    case MOVIE_SCENE_DEFEAT: DrawDefeat(c, t, index); break;
    default: DrawCampaignWon(c, t); break;
  }
  return c;
}
