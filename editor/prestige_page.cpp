// prestige_page.cpp -- GM_EDIT_PRESTIGE_BUCKETS: a player's prestige for each turn.
//
// Owns gPrestigeSetAll. The values are the ScenarioPlayer's turnPrestige, kept within
// 0-9990 in steps of 10.
#include "editor/prestige_page.h"

#include <algorithm>

#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Edits the current player's turnPrestige values through a hotspot table made of three parallel
// groups: boxes, up arrows and down arrows, each with the thirty turns first and the set-all entry
// last. An arrow finds its box by subtracting its group's first index from gActiveButton. Values
// go straight into gScenario; a single step redraws one box, while a set-all step overwrites every
// turn and asks for a full redraw.
s16 gPrestigeSetAll = 0;

namespace {

constexpr int MAX_TURN_PRESTIGE = 9990;
constexpr int PRESTIGE_STEP = 10;
constexpr int BACKDROP_FRAME = 0;   // of oldescen.s16
constexpr int TEXT_TITLE = 260, TEXT_SET_ALL = 445;
constexpr int AREA_TITLE = 154, AREA_SET_ALL = 155;
constexpr int BOX_W = 41, BOX_H = 26;
constexpr int SET_ALL_X = 440, SET_ALL_Y = 423;

void RestoreUnderButton(int index);
void DrawBucketValue(int index);
void BucketUp();
void BucketDown();
void SetAllBucketsUp();
void SetAllBucketsDown();

// Turns run down five columns of six: i = 13 is column 2, row 1, so x is 320 and y is 245 + 27 =
// 272.
constexpr int BoxX(int i) { return i == PRESTIGE_SET_ALL_BOX ? SET_ALL_X : 80 + 120 * (i / 6); }
constexpr int BoxY(int i) { return i == PRESTIGE_SET_ALL_BOX ? SET_ALL_Y : 245 + 27 * (i % 6); }

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;

constexpr Hotspot Box(int i)
{
  return {.flags = HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW, .left = s16(BoxX(i)), .top = s16(BoxY(i)),
          .right = s16(BoxX(i) + BOX_W - 1), .bottom = s16(BoxY(i) + BOX_H - 1), .shapeId = 154,
          .preDraw = RestoreUnderButton, .postDraw = DrawBucketValue};
}
constexpr Hotspot Arrow(int i, bool up)
{
  // Both arrows stand 3 pixels right of the box and are 9 high; starting 1 and 15 below its top,
  // they fit its 26 pixels without touching.
  const int x = BoxX(i) + BOX_W + 3, y = BoxY(i) + (up ? 1 : 15);
  return {.flags = BUTTON | HS_FIRE_ON_PRESS, .left = s16(x), .top = s16(y), .right = s16(x + 16), .bottom = s16(y + 8),
          .shapeId = s16(up ? 110 : 109), .preDraw = RestoreUnderButton,
          .click = i == PRESTIGE_SET_ALL_BOX ? (up ? SetAllBucketsUp : SetAllBucketsDown) : (up ? BucketUp : BucketDown)};
}

// Expands six table entries at a time. The groups must keep the order of the PRESTIGE_ constants,
// which the click and draw routines count from.
#define BOXES(f, a) f(a + 0), f(a + 1), f(a + 2), f(a + 3), f(a + 4), f(a + 5)
#define UP(i) Arrow(i, true)
#define DOWN(i) Arrow(i, false)
Hotspot gPrestigeHotspots[] = {
    BOXES(Box, 0), BOXES(Box, 6), BOXES(Box, 12), BOXES(Box, 18), BOXES(Box, 24), Box(PRESTIGE_SET_ALL_BOX),
    BOXES(UP, 0), BOXES(UP, 6), BOXES(UP, 12), BOXES(UP, 18), BOXES(UP, 24), UP(PRESTIGE_SET_ALL_BOX),
    BOXES(DOWN, 0), BOXES(DOWN, 6), BOXES(DOWN, 12), BOXES(DOWN, 18), BOXES(DOWN, 24), DOWN(PRESTIGE_SET_ALL_BOX),
    {.flags = BUTTON, .left = 596, .top = 412, .right = 621, .bottom = 437, .shapeId = 98, .textId = 259,
     .preDraw = RestoreUnderButton, .click = PrestigePageBack},
    {.flags = HS_END},
};
#undef BOXES
#undef UP
#undef DOWN
static_assert(std::size(gPrestigeHotspots) == PRESTIGE_BUTTON_COUNT + 1);

ScenarioPlayer& EditedPlayer()
{
  // An invalid gCurrentPlayer falls back to player 0, so callers get a valid reference in any
  // case.
  return gScenario.players[(gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS) ? gCurrentPlayer : 0];
}

// Stops at the ends instead of wrapping: 9990 + 10 stays 9990. The result fits an s16, so the
// callers' casts lose nothing.
int StepValue(int value, int step) { return std::clamp(value + step, 0, MAX_TURN_PRESTIGE); }

void RestoreUnderButton(int index)
{
  if (index < 0 || index >= PRESTIGE_BUTTON_COUNT)
    return;
  const Hotspot& h = gPrestigeHotspots[index];
  // The clip is the button's own rectangle and the backdrop is drawn shifted back by its corner,
  // so exactly the piece that belongs under the button appears there.
  DrawContext clip{h.left, h.top, h.right, h.bottom, gScreenContext.surface};
  DrawShape(&clip, &gEscenShapes, BACKDROP_FRAME, -clip.x0, -clip.y0);
}

void DrawBucketValue(int index)
{
  const Hotspot& h = gPrestigeHotspots[index];
  SetTextColorIndex(9);
  if (index == PRESTIGE_SET_ALL_BOX) {
    PrintCentredInRect(h.left, h.top + 6, h.right, h.bottom, &gScreenContext, "%d", int(gPrestigeSetAll));
  } else {
    // Turn values get a fixed print position, 10 pixels left of the box's middle: box 0 spans 80
    // to 120, so x is 90.
    const int centre = (h.left + h.right) / 2 - 10;
    PrintXY(centre, h.top + 6, &gScreenContext, "%d", int(EditedPlayer().turnPrestige[index]));
  }
  SetTextColorIndex(0);
}

void StepBucket(int step)
{
  // The sign of the step tells which group was clicked: button 36 going up and button 67 going
  // down both give box 5, which is turn 6.
  const int box = gActiveButton - (step > 0 ? PRESTIGE_UP_FIRST : PRESTIGE_DOWN_FIRST);
  if (box < 0 || box >= SCEN_PRESTIGE_TURNS)
    return;
  s16& value = EditedPlayer().turnPrestige[box];
  value = s16(StepValue(value, step));
  DrawHotspot(PRESTIGE_BOX_FIRST + box);
}

void BucketUp() { StepBucket(PRESTIGE_STEP); }
void BucketDown() { StepBucket(-PRESTIGE_STEP); }

void SetAllBuckets(int step)
{
  // Steps from the set-all value, not from what the turns hold, so the first click up after
  // entering gives every turn 10 and loses values set one by one.
  gPrestigeSetAll = s16(StepValue(gPrestigeSetAll, step));
  for (s16& value : EditedPlayer().turnPrestige)
    value = gPrestigeSetAll;
  RequestRedraw(0);
}

void SetAllBucketsUp() { SetAllBuckets(PRESTIGE_STEP); }
void SetAllBucketsDown() { SetAllBuckets(-PRESTIGE_STEP); }

}  // namespace

void EnterEditPrestigeBuckets()
{
  SetHotspotList(gPrestigeHotspots);
  // Returning from a modal mode keeps the set-all value; a fresh entry starts it at 0 without
  // touching the turns.
  if (IsModalGameMode(gLastGameMode))
    return;
  gPrestigeSetAll = 0;
  RequestRedraw(0);
}

void DrawEditPrestigeBuckets()
{
  if (!gRedrawScreen)
    return;
  // 1. The backdrop, 2. the buttons, 3. the titles, 4. the turn numbers.
  FillRect16(0, 0, 800, 600, GetTextColor16(7));   // the backdrop leaves its margins open
  // On failure gRedrawScreen stays set, so the next call tries the whole page again.
  if (!DrawShape(&gScreenContext, &gEscenShapes, BACKDROP_FRAME, 0, 0))
    return;
  DrawAllHotspots();
  gRedrawScreen = 0;
  // The areas' own background is another page's: printed over the backdrop as it is.
  SetTextColorIndex(9);
  const TextArea& title = gTextAreas[AREA_TITLE];
  PrintCentredInRect(title.x1, title.y1, title.x2, title.y2 + 8, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_TITLE));
  const TextArea& setAll = gTextAreas[AREA_SET_ALL];
  PrintRightInRect(setAll.x1, setAll.y1, setAll.x2, setAll.y2 + 8, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_SET_ALL));
  // Uses the boxes' own grid, 52 pixels further left, with the same 6 pixel drop, so each number
  // lines up with its value.
  for (int i = 0; i < SCEN_PRESTIGE_TURNS; ++i)
    PrintXY(28 + 120 * (i / 6), 245 + 27 * (i % 6) + 6, &gScreenContext, "%d", i + 1);
  SetTextColorIndex(0);
}

void PrestigePageBack() { SetGameMode(GM_EDIT_HEX_SETUP, 1); }

const Hotspot* GetPrestigePageButton(int index)
{
  return (index >= 0 && index < PRESTIGE_BUTTON_COUNT) ? &gPrestigeHotspots[index] : nullptr;
}
