// unit_attributes.cpp -- GM_EDIT_UNIT_ATTRIBUTES: level, strength and name of a player's units.
//
// Owns gAttrTop. The rows show gRosterList (the army roster's order) from gAttrTop. A level
// set here also sets the experience it stands for, so that the next experience gain does
// not take it back.
#include "editor/unit_attributes.h"

#include <algorithm>
#include <iterator>

#include "editor/unit_edits.h"
#include "game/army.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"
#include "shell/scroll_bar.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

// Edits go straight into the units of the current player and into that player's defaults in
// gScenario; there is no separate copy to commit. Entering builds the sorted roster and asks for a
// redraw, and drawing paints the backdrop, hotspots, rows and thumb. A click is turned into a row
// by subtracting the first number of its column from gActiveButton, and UnitOfRow turns row plus
// gAttrTop into a unit. Row steps repaint one box, while a change of default rewrites all the
// player's units and redraws the page.
s16 gAttrTop = 0;

namespace {

constexpr int BACKDROP_FRAME = 0;   // of oldescen.s16
constexpr int TEXT_TITLE = 261, TEXT_DEFAULTS = 262;
constexpr int AREA_TITLE = 157, AREA_DEFAULTS = 158;
constexpr int MAX_ATTR_LEVEL = 5;
constexpr int MAX_ATTR_STRENGTH = 10;
constexpr int ROW_TOP = 89, ROW_PITCH = 25;
constexpr int LEVEL_X = 390, STRENGTH_X = 481, BOX_W = 41, BOX_H = 22;
constexpr int DEFAULTS_Y = 401;
// The thumb hotspot, the track hotspot and the three scroll bar calls share these limits; they
// must agree for thumb position and row to match.
constexpr int TRACK_TOP = 105, TRACK_BOTTOM = 356;

void RestoreUnderButton(int index);
void DrawAttrValue(int index);
void DrawAttrName(int index);
void AttrLevelUp();
void AttrLevelDown();
void AttrStrengthUp();
void AttrStrengthDown();
void DefaultLevelUp();
void DefaultLevelDown();
void DefaultStrengthUp();
void DefaultStrengthDown();
void AttrScrollUp();
void AttrScrollDown();
void AttrDragThumb();
void AttrTrackThumb();
void RenameAttrUnit();

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;
// Value boxes have neither HS_ACTIVE nor a click routine: they show a number, and the arrows
// beside them change it.
constexpr u16 BOX = HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW;

// Right and bottom are inclusive, hence the -1: a level box starting at x 390 and 41 wide ends at
// 430.
constexpr Hotspot ValueBox(int x, int y)
{
  return {.flags = BOX, .left = s16(x), .top = s16(y), .right = s16(x + BOX_W - 1), .bottom = s16(y + BOX_H - 1),
          .shapeId = 154, .preDraw = RestoreUnderButton, .postDraw = DrawAttrValue};
}
// Both arrows fit within the height of their box. For the box at y 89, which ends at 110, up spans
// 90 to 98 and down 102 to 110, both starting 3 pixels right of the box.
constexpr Hotspot Step(int x, int y, bool up, HotspotProc click)
{
  const int left = x + BOX_W + 3, top = y + (up ? 1 : 13);
  return {.flags = BUTTON | HS_FIRE_ON_PRESS, .left = s16(left), .top = s16(top), .right = s16(left + 16),
          .bottom = s16(top + 8), .shapeId = s16(up ? 110 : 109), .preDraw = RestoreUnderButton, .click = click};
}
constexpr int RowY(int r) { return ROW_TOP + ROW_PITCH * r; }
constexpr Hotspot NameButton(int r)
{
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW, .left = 77, .top = s16(RowY(r)), .right = 342,
          .bottom = s16(RowY(r) + BOX_H - 1), .textId = 432, .preDraw = RestoreUnderButton, .postDraw = DrawAttrName,
          .click = RenameAttrUnit};
}

// Expands one column at a time, twelve rows each, so a column's buttons are numbered in sequence
// and its row is the button number minus the column's first.
#define ROWS(f) f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11)
#define LEVEL_BOX(r) ValueBox(LEVEL_X, RowY(r))
#define LEVEL_UP(r) Step(LEVEL_X, RowY(r), true, AttrLevelUp)
#define LEVEL_DOWN(r) Step(LEVEL_X, RowY(r), false, AttrLevelDown)
#define STRENGTH_BOX(r) ValueBox(STRENGTH_X, RowY(r))
#define STRENGTH_UP(r) Step(STRENGTH_X, RowY(r), true, AttrStrengthUp)
#define STRENGTH_DOWN(r) Step(STRENGTH_X, RowY(r), false, AttrStrengthDown)
// Positions must match the ATTR_ constants, which the handlers and draw routines use as indices
// into this array.
Hotspot gAttributeHotspots[] = {
    ROWS(LEVEL_BOX), ROWS(LEVEL_UP), ROWS(LEVEL_DOWN), ROWS(STRENGTH_BOX), ROWS(STRENGTH_UP), ROWS(STRENGTH_DOWN),
    ValueBox(LEVEL_X, DEFAULTS_Y), Step(LEVEL_X, DEFAULTS_Y, true, DefaultLevelUp),
    Step(LEVEL_X, DEFAULTS_Y, false, DefaultLevelDown),
    ValueBox(STRENGTH_X, DEFAULTS_Y), Step(STRENGTH_X, DEFAULTS_Y, true, DefaultStrengthUp),
    Step(STRENGTH_X, DEFAULTS_Y, false, DefaultStrengthDown),
    {.flags = BUTTON | HS_FIRE_ON_PRESS, .left = 551, .top = 80, .right = 575, .bottom = 103, .shapeId = 110,
     .preDraw = RestoreUnderButton, .click = AttrScrollUp},
    {.flags = BUTTON | HS_FIRE_ON_PRESS, .left = 551, .top = 357, .right = 575, .bottom = 380, .shapeId = 109,
     .preDraw = RestoreUnderButton, .click = AttrScrollDown},
    {.flags = BUTTON | HS_CAPTURES, .left = 551, .top = TRACK_TOP, .right = 575, .bottom = TRACK_TOP + SCROLL_THUMB_HEIGHT - 1,
     .shapeId = 111, .preDraw = RestoreUnderButton, .hover = AttrTrackThumb},
    {.flags = HS_ACTIVE, .left = 551, .top = TRACK_TOP, .right = 575, .bottom = TRACK_BOTTOM, .click = AttrDragThumb},
    {.flags = BUTTON, .left = 551, .top = 430, .right = 576, .bottom = 455, .shapeId = 98, .textId = 259,
     .preDraw = RestoreUnderButton, .click = AttributePageBack},
    ROWS(NameButton),
    {.flags = HS_END},
};
#undef ROWS
#undef LEVEL_BOX
#undef LEVEL_UP
#undef LEVEL_DOWN
#undef STRENGTH_BOX
#undef STRENGTH_UP
#undef STRENGTH_DOWN
// One more than the button count, for the HS_END terminator. Only the number of entries is
// checked, not their order.
static_assert(std::size(gAttributeHotspots) == ATTR_BUTTON_COUNT + 1);

// A current player outside the range falls back to player 0, so EditedPlayer stays inside the
// players array.
int EditedPlayerIndex() { return (gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS) ? gCurrentPlayer : 0; }
ScenarioPlayer& EditedPlayer() { return gScenario.players[EditedPlayerIndex()]; }

// The unit in row r, or null past the list.
Unit* UnitOfRow(int r)
{
  // With gAttrTop at 5, row 3 is roster entry 8, whose slot number then leads to the unit.
  const int entry = gAttrTop + r;
  if (r < 0 || r >= ATTR_ROWS || entry < 0 || entry >= gRosterCount)
    return nullptr;
  Unit* unit = GetUnitPtr(EditedPlayerIndex(), gRosterList[entry].slot);
  // A roster entry may name a slot that is no longer in use; its row is then treated like one past
  // the list.
  return IsUnitSlotInUse(unit) ? unit : nullptr;
}

// Level and experience have to change together, at 100 points a level: level 3 stores 300, and
// level 5 stores 500.
void SetLevel(Unit* unit, int level)
{
  unit->level = u8(level);
  unit->experience = u16(level * 100);
}

// Current strength is set along with the maximum, so a damaged unit is at full strength after any
// edit here.
void SetStrength(Unit* unit, int strength) { unit->strength = unit->maxStrength = u8(strength); }

// One step within low-high; past an end it starts again at the other value given.
int Wrap(int value, int step, int low, int high, int belowLow, int aboveHigh)
{
  // With limits 0 and 5 and the row's end values 5 and 1, stepping up from 5 gives 6 and so
  // returns 1, and stepping down from 0 gives -1 and so returns 5.
  value += step;
  return value > high ? aboveHigh : value < low ? belowLow : value;
}

void RestoreUnderButton(int index)
{
  if (index < 0 || index >= ATTR_BUTTON_COUNT)
    return;
  const Hotspot& h = gAttributeHotspots[index];
  DrawContext clip{h.left, h.top, h.right, h.bottom, gScreenContext.surface};
  // Draws the whole backdrop shifted by the button's corner and clipped to its rectangle, so the
  // piece that lands there lines up with the full picture. A button at 77, 89 uses the offset -77,
  // -89.
  DrawShape(&clip, &gEscenShapes, BACKDROP_FRAME, -clip.x0, -clip.y0);
}

void DrawAttrValue(int index)
{
  // -1 means nothing to print. Zero cannot serve for that, as it is a valid level.
  int value = -1;
  if (index == ATTR_DEFAULT_LEVEL_BOX) {
    value = EditedPlayer().defaultLevel;
  } else if (index == ATTR_DEFAULT_STRENGTH_BOX) {
    value = EditedPlayer().defaultStrength;
  } else if (index >= ATTR_STRENGTH_BOX_FIRST && index < ATTR_STRENGTH_BOX_FIRST + ATTR_ROWS) {
    if (const Unit* unit = UnitOfRow(index - ATTR_STRENGTH_BOX_FIRST))
      value = unit->maxStrength;
  } else if (const Unit* unit = UnitOfRow(index - ATTR_LEVEL_BOX_FIRST)) {
    // Level boxes are reached by elimination. UnitOfRow returns null for a row outside the twelve,
    // so no range test is needed for other indices.
    value = unit->level;
  }
  if (value < 0)
    return;
  const Hotspot& h = gAttributeHotspots[index];
  SetTextColorIndex(9);
  PrintCentredInRect(h.left, h.top + 4, h.right, h.bottom, &gScreenContext, "%d", value);
  SetTextColorIndex(0);
}

void DrawAttrName(int index)
{
  const Unit* unit = UnitOfRow(index - ATTR_NAME_FIRST);
  if (unit == nullptr)
    return;
  const Hotspot& h = gAttributeHotspots[index];
  SetTextColorIndex(9);
  PrintRightInRect(h.left, h.top + 4, h.right - 4, h.bottom, &gScreenContext, "%s", GetUnitName(unit));
  SetTextColorIndex(0);
}

// Names and rows again; the boxes and buttons of rows past the list are shown empty.
void DrawAttrNames()
{
  for (int r = 0; r < ATTR_ROWS; ++r) {
    // A row without a unit loses its active arrows and name button, which matters when the roster
    // is shorter than the page. The flags are set before the drawing loop so that the buttons are
    // drawn in their new state.
    const bool used = UnitOfRow(r) != nullptr;
    for (int first : {ATTR_LEVEL_UP_FIRST, ATTR_LEVEL_DOWN_FIRST, ATTR_STRENGTH_UP_FIRST, ATTR_STRENGTH_DOWN_FIRST,
                      ATTR_NAME_FIRST})
      SetButtonActive(first + r, used ? 1 : 0);
    for (int first : {ATTR_LEVEL_BOX_FIRST, ATTR_LEVEL_UP_FIRST, ATTR_LEVEL_DOWN_FIRST, ATTR_STRENGTH_BOX_FIRST,
                      ATTR_STRENGTH_UP_FIRST, ATTR_STRENGTH_DOWN_FIRST, ATTR_NAME_FIRST})
      DrawHotspot(first + r);
  }
}

void PlaceThumb()
{
  SetScrollThumb(gRosterCount, ATTR_ROWS, TRACK_TOP, TRACK_BOTTOM, ATTR_THUMB, gAttrTop, gRosterCount);
}

void ScrollTo(int top)
{
  // The order of min and max matters for short rosters. With 30 units the top is limited to 18;
  // with 8 units the limit is -4, which max then raises to 0.
  top = std::max(0, std::min(top, gRosterCount - ATTR_ROWS));
  if (top == gAttrTop)
    return;
  gAttrTop = s16(top);
  DrawAttrNames();
  PlaceThumb();
}

void AttrScrollUp()
{
  if (gAttrTop > 0)
    ScrollTo(gAttrTop - 1);
}

void AttrScrollDown()
{
  if (gAttrTop + ATTR_ROWS < gRosterCount)
    ScrollTo(gAttrTop + 1);
}

void AttrDragThumb()
{
  const int row = DragScrollThumb(gRosterCount, ATTR_ROWS, TRACK_TOP, TRACK_BOTTOM, ATTR_THUMB, 1);
  // Clamped as in ScrollTo, but without its early return: the rows are redrawn even when the drag
  // ends where it began.
  gAttrTop = s16(std::max(0, std::min(row, gRosterCount - ATTR_ROWS)));
  DrawAttrNames();
}

void AttrTrackThumb()
{
  const int row = TrackScrollThumb(gRosterCount, ATTR_ROWS, TRACK_TOP, TRACK_BOTTOM, ATTR_THUMB, 1);
  // A negative row means there is no new position. Skipping an unchanged row avoids repainting all
  // twelve rows while the pointer stays within one step.
  if (row < 0 || row == gAttrTop)
    return;
  gAttrTop = s16(std::max(0, std::min(row, gRosterCount - ATTR_ROWS)));
  DrawAttrNames();
}

// The first button of the arrow column serves twice: it gives the row, and then the number of the
// level box to repaint. The fourth arrow of a column is row 3, so box ATTR_LEVEL_BOX_FIRST + 3 is
// redrawn.
void StepRowLevel(int first, int step)
{
  Unit* unit = UnitOfRow(gActiveButton - first);
  if (unit == nullptr)
    return;
  // Stepping up from 5 lands on 1, not 0; level 0 is reached by stepping down from 1.
  SetLevel(unit, Wrap(unit->level, step, 0, MAX_ATTR_LEVEL, MAX_ATTR_LEVEL, 1));
  DrawHotspot(ATTR_LEVEL_BOX_FIRST + gActiveButton - first);
}

void StepRowStrength(int first, int step)
{
  Unit* unit = UnitOfRow(gActiveButton - first);
  if (unit == nullptr)
    return;
  // Steps from the maximum, which is the number the box shows, not from the current strength of a
  // damaged unit.
  SetStrength(unit, Wrap(unit->maxStrength, step, 1, MAX_ATTR_STRENGTH, MAX_ATTR_STRENGTH, 1));
  DrawHotspot(ATTR_STRENGTH_BOX_FIRST + gActiveButton - first);
}

void AttrLevelUp() { StepRowLevel(ATTR_LEVEL_UP_FIRST, 1); }
void AttrLevelDown() { StepRowLevel(ATTR_LEVEL_DOWN_FIRST, -1); }
void AttrStrengthUp() { StepRowStrength(ATTR_STRENGTH_UP_FIRST, 1); }
void AttrStrengthDown() { StepRowStrength(ATTR_STRENGTH_DOWN_FIRST, -1); }

// A default changed: every unit of the player takes it.
void ApplyDefaults(bool level)
{
  const ScenarioPlayer& player = EditedPlayer();
  // Goes through all unit slots instead of the visible rows, so units scrolled out of view change
  // too. Values set for single units are overwritten.
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = GetUnitPtr(EditedPlayerIndex(), slot);
    if (!IsUnitSlotInUse(unit))
      continue;
    if (level)
      SetLevel(unit, player.defaultLevel);
    else
      SetStrength(unit, player.defaultStrength);
  }
  // Many rows and the default box may have changed, so the whole page is redrawn instead of single
  // boxes.
  RequestRedraw(0);
}

void StepDefaultLevel(int step)
{
  u8& value = EditedPlayer().defaultLevel;
  // Unlike a row's level, the default goes from 5 back to 0. It is stored before ApplyDefaults
  // runs, which reads it from the player again.
  value = u8(Wrap(value, step, 0, MAX_ATTR_LEVEL, MAX_ATTR_LEVEL, 0));
  ApplyDefaults(true);
}

void StepDefaultStrength(int step)
{
  u8& value = EditedPlayer().defaultStrength;
  value = u8(Wrap(value, step, 1, MAX_ATTR_STRENGTH, MAX_ATTR_STRENGTH, 1));
  ApplyDefaults(false);
}

void DefaultLevelUp() { StepDefaultLevel(1); }
void DefaultLevelDown() { StepDefaultLevel(-1); }
void DefaultStrengthUp() { StepDefaultStrength(1); }
void DefaultStrengthDown() { StepDefaultStrength(-1); }

// The row whose name is being typed, or -1. It is kept outside RenameAttrUnit because
// DrawRenameEntry receives just the text and must find the field itself.
s16 gRenamedRow = -1;

void DrawRenameEntry(const char* text)
{
  if (gRenamedRow < 0)
    return;
  const int index = ATTR_NAME_FIRST + gRenamedRow;
  const Hotspot& h = gAttributeHotspots[index];
  // The backdrop is put back first, so that characters deleted since the last call do not stay on
  // the screen.
  RestoreUnderButton(index);
  DrawContext field{h.left + 4, h.top + 4, h.right - 4, h.bottom, gScreenContext.surface};
  SetTextColorIndex(11);
  DrawInputText(0, text, &field);
  SetTextColorIndex(0);
}

void RenameAttrUnit()
{
  gRenamedRow = s16(gActiveButton - ATTR_NAME_FIRST);
  Unit* unit = UnitOfRow(gRenamedRow);
  if (unit == nullptr)
    return;
  // The outcome is read from gEntryCancelled and gEntryText right after the call; a cancelled
  // entry leaves the unit's name as it was.
  EnterText(EDIT_NAME_MAX, 0, GetUnitName(unit), DrawRenameEntry);
  if (!gEntryCancelled)
    SetScenarioUnitName(unit, gEntryText);
  // The row is saved before gRenamedRow is reset, as it is still needed to repaint the name button
  // with the new or unchanged name.
  const int row = gRenamedRow;
  gRenamedRow = -1;
  DrawHotspot(ATTR_NAME_FIRST + row);
  // Comes last, so that the name is stored and the row repainted before a click held back during
  // typing can act.
  ReplayDeferredClick();
}

}  // namespace

void EnterEditUnitAttributes()
{
  SetHotspotList(gAttributeHotspots);
  // Coming back from a modal mode, such as typing a name, needs the hotspots again but must keep
  // the roster and the scroll position.
  if (IsModalGameMode(gLastGameMode))
    return;
  // 1. The list of the player's units in roster order, 2. from its first row.
  gRosterCount = 0;
  // Must run before any row is drawn or clicked, since UnitOfRow depends on gRosterList and
  // gRosterCount.
  BuildSortedUnitList(EditedPlayerIndex());
  gAttrTop = 0;
  RequestRedraw(0);
}

void DrawEditUnitAttributes()
{
  if (!gRedrawScreen)
    return;
  FillRect16(0, 0, 800, 600, GetTextColor16(7));   // the backdrop leaves its margins open
  // On failure gRedrawScreen is still set, so the next call tries the whole drawing again.
  if (!DrawShape(&gScreenContext, &gEscenShapes, BACKDROP_FRAME, 0, 0))
    return;
  DrawAllHotspots();
  gRedrawScreen = 0;
  // Follows DrawAllHotspots because it sets which row buttons are active for the current roster
  // and repaints those rows to match.
  DrawAttrNames();
  PlaceThumb();
  SetTextColorIndex(9);
  const TextArea& title = gTextAreas[AREA_TITLE];
  PrintCentredInRect(title.x1, title.y1 - 4, title.x2, title.y2 + 8, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_TITLE));
  const TextArea& defaults = gTextAreas[AREA_DEFAULTS];
  PrintRightInRect(defaults.x1, defaults.y1 + 4, defaults.x2, defaults.y2 + 12, &gScreenContext, "%s",
                   TextOf(TEXT_GUI, TEXT_DEFAULTS));
  SetTextColorIndex(0);
}

void AttributePageBack() { SetGameMode(GM_EDIT_HEX_SETUP, 1); }

const Hotspot* GetAttributePageButton(int index)
{
  // The terminator sits at index ATTR_BUTTON_COUNT, so this test keeps it from being handed out as
  // a button.
  return (index >= 0 && index < ATTR_BUTTON_COUNT) ? &gAttributeHotspots[index] : nullptr;
}
