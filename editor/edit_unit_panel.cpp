// edit_unit_panel.cpp -- the unit panel of the editor's forces and leader pages.
//
// Owns gEditRosterUnit, gEditRosterShowsUnit and gEditPreviewUnit.
#include "editor/edit_unit_panel.h"

#include <algorithm>
#include <cstdio>

#include "editor/editor_scenario.h"
#include "editor/unit_edits.h"
#include "game/equipment.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/unit_values.h"
#include "screens/purchase_panel.h"
#include "screens/screen_text.h"
#include "screens/unit_panel.h"
#include "screens/unit_screen.h"
#include "shell/draw_context.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

// Shows one unit in a page's hotspot list and edits it there. A page hands its layout to
// SetEditPanelLayout and fills its list from the MakeEditPanel functions; ShowUnitInEditPanel then
// picks the unit, SetEditPanelRecords adapts the records to it and DrawEditPanel paints it.
// Painting reads gEditPreviewUnit, a copy, while edits go to the live unit that GetEditRosterUnit
// finds from player and slot. An edit must therefore refresh the copy before redrawing, and it
// ends by telling the page through unitChanged.
s16 gEditRosterUnit = -1;
// Decides whether there is a unit at all; ShownUnit and GetEditRosterUnit both test it before
// handing one out.
u8 gEditRosterShowsUnit = 0;
Unit gEditPreviewUnit = {};

namespace {

// Borrowed, not copied: the page's layout must stay alive while the panel is in use. Control,
// Record and DrawRecord use it unchecked, so their callers test for null first.
const EditPanelLayout* gEditPanel = nullptr;

// Value i is printed in area 82 + i, up to area 95.
constexpr int AREA_NAME = 77, AREA_CLASS = 78, AREA_EQUIPMENT = 79, AREA_STRENGTH = 80, AREA_FIRST_VALUE = 82;
constexpr int AREA_LAST_PANEL = 95, AREA_BUDGET = 96, AREA_NAME_BUTTON = 152, AREA_SCRATCH = 267;
constexpr int FLAG_X = 121, FLAG_Y = 66;
constexpr int TEXT_STRENGTH_LINE = 575, TEXT_BUDGET = 113;
constexpr int DISPLAY_FRAME = 5, NAME_MARK = 1;   // MG_SNAP frames
// The strength pictures lie in blocks of 66 per owner: owner 1 with a maximum strength of 10 uses
// frame 66 + 10 = 76.
constexpr int STRENGTH_FRAMES_PER_OWNER = 66;
constexpr int ICON_TARGET_TYPE = 1, ICON_MOVE_MODE = 5;   // of the 16 value icons
constexpr u8 TEXT_COLOUR = 9;

constexpr struct { s16 x, y; } MARKER_PLACE[4] = {{155, 112}, {155, 137}, {246, 112}, {246, 137}};
// Entries 1 and 5 have no fixed picture. SetEditPanelRecords gives them 224 and 228 when no unit
// is shown and otherwise leaves them to SetEquipmentIconRecords.
constexpr s16 ICON_SHAPE[EDIT_VALUE_ICONS] = {-1, -1, 225, 226, 227, -1, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241};
constexpr s16 ICON_HELP[EDIT_VALUE_ICONS] = {-1, -1, 75, 78, 94, -1, 76, 88, 77, 90, 87, 89, 74, 91, 92, 93};
// In record order, not left to right: the third ability icon stands leftmost, at 130.
constexpr s16 ABILITY_X[EDIT_ABILITY_ICONS] = {174, 218, 130, 262};
struct ControlDef {
  s16 left, top, right, bottom, shape, hint;
};
// Rows are indexed by control number and must keep the order of CONTROL_CLICK. The two rows with
// shape -1 have no click handler either; their picture comes from the post-draw step.
constexpr ControlDef CONTROL_DEF[EDIT_CONTROL_COUNT] = {
    {472, 508, 488, 516, 110, 510}, {472, 524, 488, 532, 109, 511}, {442, 508, 468, 534, -1, 191},
    {525, 508, 541, 516, 110, 566}, {525, 524, 541, 532, 109, 567}, {495, 508, 521, 534, -1, 192},
    {126, 508, 390, 534, 155, 432},
};

void EditStrengthUp();
void EditStrengthDown();
void EditLevelUp();
void EditLevelDown();
void RenameScenarioUnit();
constexpr HotspotProc CONTROL_CLICK[EDIT_CONTROL_COUNT] = {EditStrengthUp, EditStrengthDown, nullptr, EditLevelUp,
                                                           EditLevelDown, nullptr, RenameScenarioUnit};

// The controls are consecutive records starting at strengthUp, so a page must lay them out in the
// order of CONTROL_DEF.
int Control(int c) { return gEditPanel->strengthUp + c; }
Hotspot& Record(int index) { return gEditPanel->list[index]; }
void DrawRecord(int index) { DrawHotspotOf(gEditPanel->list, index); }

// Active and disabled are switched as opposites; the record's other flags stay as they were.
void SetRecordActive(int index, bool on)
{
  Hotspot& h = Record(index);
  h.flags = on ? u16((h.flags | HS_ACTIVE) & ~HS_DISABLED) : u16((h.flags & ~HS_ACTIVE) | HS_DISABLED);
}

// Gives the copy for drawing. Code that changes the unit needs GetEditRosterUnit instead.
const Unit* ShownUnit() { return gEditRosterShowsUnit ? &gEditPreviewUnit : nullptr; }

// After a change of the selected unit: the copy follows, the panel and the page show it.
void AfterUnitChange(Unit* unit)
{
  // Comes first because the redraws below take their numbers from the copy and would otherwise
  // show the old ones.
  gEditPreviewUnit = *unit;
  DrawRecord(Control(EDIT_STRENGTH_SHOW));
  DrawRecord(Control(EDIT_LEVEL_SHOW));
  DrawRecord(gEditPanel->card);
  SetTextColorIndex(TEXT_COLOUR);
  char line[TEXT_BUFFER_SIZE];
  // The second number is strength plus possible replacements: strength 7 with 3 replacements
  // passes 7 and 10.
  PrintInArea(AREA_STRENGTH, "%s", FormatText(line, sizeof line, TEXT_GUI, TEXT_STRENGTH_LINE, "dd", int(unit->strength),
                                             int(unit->strength) + GetReplacementCount(unit)));
  SetTextColorIndex(0);
  DrawEditBudgetLine();
  if (gEditPanel->unitChanged != nullptr)
    gEditPanel->unitChanged();
}

// The edit functions return false when they refuse, and then nothing is redrawn and the page is
// not told.
void ApplyToSelected(bool (*edit)(Unit*))
{
  Unit* unit = GetEditRosterUnit();
  if (gEditPanel != nullptr && unit != nullptr && edit(unit))
    AfterUnitChange(unit);
}

void EditStrengthUp() { ApplyToSelected(RaiseEditedStrength); }
void EditStrengthDown() { ApplyToSelected(LowerEditedStrength); }
void EditLevelUp() { ApplyToSelected(RaiseEditedLevel); }
void EditLevelDown() { ApplyToSelected(LowerEditedLevel); }

// Passed to EnterText as its drawing callback. The background and button are redrawn before the
// text, so a shortened name leaves no old letters behind.
void DrawRenameEntry(const char* text)
{
  const Hotspot& h = Record(Control(EDIT_NAME));
  RestoreEditRecordBackground(Control(EDIT_NAME));
  DrawGuiShape(&gScreenContext, h.shapeId, h.left, h.top);
  const DrawContext field{h.left + 10, h.top + 5, h.right, h.bottom, gScreenContext.surface};
  SetTextColorIndex(TEXT_COLOUR);
  DrawInputText(0, text, &field);
  SetTextColorIndex(0);
}

void RenameScenarioUnit()
{
  Unit* unit = GetEditRosterUnit();
  if (gEditPanel == nullptr || unit == nullptr)
    return;
  EnterText(EDIT_NAME_MAX, 0, GetUnitName(unit), DrawRenameEntry);
  // A cancelled entry is tested first, so SetScenarioUnitName is not called for it; a refused name
  // also leaves before the redraw.
  if (gEntryCancelled || !SetScenarioUnitName(unit, gEntryText))
    return;
  gEditPreviewUnit = *unit;
  ReplayDeferredClick();
  DrawRecord(Control(EDIT_NAME));
  SetTextColorIndex(TEXT_COLOUR);
  PrintInArea(AREA_NAME, "%s", GetUnitName(unit));
  SetTextColorIndex(0);
  if (gEditPanel->unitChanged != nullptr)
    gEditPanel->unitChanged();
}

void PrintPanelValues(const Unit* unit)
{
  UnitScreenValue values[UNIT_SCREEN_VALUE_COUNT];
  GetUnitScreenValues(unit, values);
  // Bounded twice, by the number of values and by the last panel area, so that a longer value list
  // cannot print into the budget area at 96.
  for (int i = 0; i < UNIT_SCREEN_VALUE_COUNT && AREA_FIRST_VALUE + i <= AREA_LAST_PANEL; ++i) {
    // Ammunition shows its maximum, the other values their current figure.
    const int shown = i == VALUE_AMMO ? values[i].maximum : values[i].value;
    // Printed over the icon drawn just before, which leaves its lower part for it.
    const TextArea& a = gTextAreas[AREA_FIRST_VALUE + i];
    SetTextColorIndex(values[i].raised ? 12 : TEXT_COLOUR);
    PrintCentredInRect(a.x1, a.y1, a.x2, a.y2, &gScreenContext, values[i].defensiveOnly ? "[%d]" : "%d", shown);
  }
  SetTextColorIndex(0);
}

}  // namespace

// ---- records ----

Hotspot MakeEditPanelMarker(int area, const EditPanelProcs& procs)
{
  // An area outside 0 to 3 is pulled to the nearest marker, which keeps the table index valid.
  const int a = std::clamp(area, 0, 3);
  return {.flags = HS_DISABLED, .left = MARKER_PLACE[a].x, .top = MARKER_PLACE[a].y, .right = s16(MARKER_PLACE[a].x + 17),
          .bottom = s16(MARKER_PLACE[a].y + 16), .rightClick = procs.back, .hover = procs.hover};
}

Hotspot MakeEditPanelCard(const EditPanelProcs& procs)
{
  // Starts disabled; SetEditPanelRecords activates it once a unit is shown.
  return {.flags = HS_POST_DRAW | HS_SHOWN | HS_DISABLED | HS_PRE_DRAW, .left = 151, .top = 106, .right = 268,
          .bottom = 161, .shapeId = 219, .preDraw = RestoreEditRecordBackground, .postDraw = procs.postDraw,
          .rightClick = procs.back, .hover = procs.hover};
}

Hotspot MakeEditPanelFlag(const EditPanelProcs& procs)
{
  // Has no shape of its own: DrawEditPanel paints the flag at the same corner, and this record
  // carries the help text and the mouse handlers.
  return {.flags = HS_DISABLED, .left = FLAG_X, .top = FLAG_Y, .right = 141, .bottom = 79, .rightClick = procs.back,
          .hover = procs.hover};
}

Hotspot MakeEditPanelIcon(int i, const EditPanelProcs& procs)
{
  if (i >= EDIT_VALUE_ICONS) {
    // Indices after the value icons are ability icons: with 16 value icons, i = 18 gives k = 2 and
    // x = 130. Larger indices end on the last ability icon.
    const int k = std::min(i - EDIT_VALUE_ICONS, EDIT_ABILITY_ICONS - 1);
    return {.flags = HS_PRE_DRAW | HS_DISABLED, .left = ABILITY_X[k], .top = 454, .right = s16(ABILITY_X[k] + 20),
            .bottom = 474, .preDraw = RestoreEditRecordBackground, .rightClick = procs.back, .hover = procs.hover};
  }
  // Four icons to a row, 44 apart across and 53 down: i = 6 is row 1, column 2, so left is 119 +
  // 88 = 207 and top is 221 + 53 = 274.
  const int r = i / 4, c = i % 4;
  return {.flags = i == 0 ? u16(HS_DISABLED) : u16(HS_PRE_DRAW | HS_SHOWN), .left = s16(119 + 44 * c),
          .top = s16(221 + 53 * r), .right = s16(162 + 44 * c), .bottom = s16(273 + 53 * r), .shapeId = ICON_SHAPE[i],
          .textId = ICON_HELP[i], .preDraw = RestoreEditRecordBackground, .rightClick = procs.back,
          .hover = procs.hover};
}

Hotspot MakeEditPanelControl(int control, const EditPanelProcs& procs)
{
  // The click handler below is picked with the same clamp, so place and action come from the same
  // control.
  const ControlDef& s = CONTROL_DEF[std::clamp(control, 0, EDIT_CONTROL_COUNT - 1)];
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW, .left = s.left, .top = s.top, .right = s.right,
          .bottom = s.bottom, .shapeId = s.shape, .textId = s.hint, .preDraw = RestoreEditRecordBackground,
          .postDraw = procs.postDraw, .click = CONTROL_CLICK[std::clamp(control, 0, EDIT_CONTROL_COUNT - 1)],
          .rightClick = procs.back, .hover = procs.hover};
}

// ---- state ----

void SetEditPanelLayout(const EditPanelLayout* layout) { gEditPanel = layout; }

// Looks the slot up among the current player's units, so after gCurrentPlayer changes the unit
// must be chosen again with ShowUnitInEditPanel. Returns null when no unit is shown or its slot is
// no longer in use.
Unit* GetEditRosterUnit()
{
  Unit* unit = GetUnitPtr(gCurrentPlayer, gEditRosterUnit);
  return gEditRosterShowsUnit && IsUnitSlotInUse(unit) ? unit : nullptr;
}

// Sets flag, slot and copy together; null clears them. It draws nothing and leaves the records
// alone, so SetEditPanelRecords and DrawEditPanel have to follow.
void ShowUnitInEditPanel(const Unit* unit)
{
  gEditRosterShowsUnit = unit != nullptr ? 1 : 0;
  gEditRosterUnit = unit != nullptr ? unit->slot : s16(-1);
  gEditPreviewUnit = unit != nullptr ? *unit : Unit{};
}

void SetEditPanelRecords()
{
  if (gEditPanel == nullptr)
    return;
  const Unit* unit = ShownUnit();
  SetRecordActive(gEditPanel->card, unit != nullptr);
  SetRecordActive(Control(EDIT_NAME), unit != nullptr);
  Hotspot& flag = Record(gEditPanel->flag);
  // Nations count from 1 and the help texts from 0: nation 3 gets text 2. A nation out of range
  // gets -1.
  flag.textId = unit != nullptr && unit->nation >= 1 && unit->nation < MAX_EQUIP_NATIONS ? s16(unit->nation - 1) : -1;
  const int first = gEditPanel->firstIcon;
  if (unit != nullptr) {
    SetEquipmentIconRecords(gEditPanel->list, {first, first + ICON_TARGET_TYPE, first + ICON_MOVE_MODE, first + EDIT_VALUE_ICONS},
                            GetUnitEquipmentOrNone(unit), GetEquipmentOrNone(unit->ownEquipment).transportType);
    SetCardAreaHelps(&Record(gEditPanel->markers[1]), &Record(gEditPanel->markers[2]), &Record(gEditPanel->markers[3]), unit);
    return;
  }
  // No unit: the icons as the panel shows them empty.
  Record(first).flags &= u16(~HS_SHOWN);
  // These two keep a picture even without a unit, and DrawEditPanel draws them in that case.
  Record(first + ICON_TARGET_TYPE).shapeId = 224;
  Record(first + ICON_TARGET_TYPE).textId = 71;
  Record(first + ICON_MOVE_MODE).shapeId = 228;
  Record(first + ICON_MOVE_MODE).textId = 584;
  for (int k = 0; k < EDIT_ABILITY_ICONS; ++k)
    Record(first + EDIT_VALUE_ICONS + k).flags &= u16(~HS_SHOWN);
}

// ---- drawing ----

void DrawEditPanel()
{
  if (gEditPanel == nullptr)
    return;
  // Drawn before the test for a unit, so that the previous unit's card is also erased when there
  // is none.
  DrawRecord(gEditPanel->card);
  const Unit* unit = ShownUnit();
  const int first = gEditPanel->firstIcon;
  if (unit == nullptr) {
    for (int area = AREA_NAME; area <= AREA_LAST_PANEL; ++area)
      ClearTextArea(area);
    // SetEditPanelRecords has hidden these icons, so their old pictures are removed by restoring
    // the background directly.
    RestoreEditRecordBackground(first);
    for (int k = 0; k < EDIT_ABILITY_ICONS; ++k)
      RestoreEditRecordBackground(first + EDIT_VALUE_ICONS + k);
    DrawRecord(first + ICON_TARGET_TYPE);
    DrawRecord(first + ICON_MOVE_MODE);
    return;
  }
  // The flag frame is nation - 1, so the range test keeps the index inside the flags.
  if (unit->nation >= 1 && unit->nation < MAX_EQUIP_NATIONS)
    DrawShape(&gScreenContext, &gFlagShapes, unit->nation - 1, FLAG_X, FLAG_Y);
  SetTextColorIndex(TEXT_COLOUR);
  PrintInArea(AREA_NAME, "%s", GetUnitName(unit));
  PrintInArea(AREA_CLASS, "%s", GetClassName(&GetUnitEquipmentOrNone(unit)));
  PrintInArea(AREA_EQUIPMENT, "%s", GetEquipmentName(unit));
  char line[TEXT_BUFFER_SIZE];
  PrintInArea(AREA_STRENGTH, "%s", FormatText(line, sizeof line, TEXT_GUI, TEXT_STRENGTH_LINE, "dd", int(unit->strength),
                                             int(unit->strength) + GetReplacementCount(unit)));
  // The icons first: each value is printed in its icon's lower part.
  for (int i = 0; i < EDIT_VALUE_ICONS + EDIT_ABILITY_ICONS; ++i)
    DrawRecord(first + i);
  PrintPanelValues(unit);
}

void DrawEditBudgetLine()
{
  // Falls back to player 0 when no valid player is current, which keeps the gPrestige index in
  // range.
  const int player = (gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS) ? gCurrentPlayer : 0;
  SetTextColorIndex(TEXT_COLOUR);
  PrintInArea(AREA_BUDGET, "%s : %d", TextOf(TEXT_GUI, TEXT_BUDGET), int(gPrestige[player]));
  SetTextColorIndex(0);
}

void RestoreEditRecordBackground(int index)
{
  if (gEditPanel == nullptr || index < 0 || index >= CountHotspots(gEditPanel->list))
    return;
  const Hotspot& h = Record(index);
  // A value icon's ground is its picture's, as on the army roster: the icon's rectangle
  // reaches up into the strength line.
  if (index >= gEditPanel->firstIcon && index < gEditPanel->firstIcon + EDIT_VALUE_ICONS) {
    RestoreUnderButtonPicture(h, AREA_SCRATCH, 2, 0);
    return;
  }
  // Two pixels wider on each side than the record: the card at 151 to 268 is restored from 149 to
  // 270.
  RestoreUnderRect(h.left - 2, h.top - 2, h.right + 2, h.bottom + 2);
}

void EditPanelPostDraw(int index)
{
  if (gEditPanel == nullptr)
    return;
  const Unit* unit = ShownUnit();
  const Hotspot& h = Record(index);
  if (index == gEditPanel->card) {
    if (unit != nullptr)
      DrawUnitCard(unit, &h);
  } else if (index == Control(EDIT_STRENGTH_SHOW)) {
    DrawShape(&gScreenContext, &gMplayShapes, DISPLAY_FRAME, h.left, h.top);
    // Shows the maximum strength, unlike the strength line. A value of 66 or more would reach into
    // the next owner's block of frames, so it is not drawn.
    if (unit != nullptr && unit->maxStrength < STRENGTH_FRAMES_PER_OWNER)
      DrawShape(&gScreenContext, &gStrengthShapes, (unit->owner % MAX_PLAYERS) * STRENGTH_FRAMES_PER_OWNER + unit->maxStrength,
                h.left + 7, h.top + 10);
  } else if (index == Control(EDIT_LEVEL_SHOW)) {
    DrawShape(&gScreenContext, &gMplayShapes, DISPLAY_FRAME, h.left, h.top);
    // Capped at EDIT_MAX_LEVEL so that a higher level still uses the last level picture.
    if (unit != nullptr)
      DrawShape(&gScreenContext, &gInfoShapes, std::min<int>(unit->level, EDIT_MAX_LEVEL), h.left + 7, h.top + 4);
  } else if (index == Control(EDIT_NAME)) {
    SetTextColorIndex(TEXT_COLOUR);
    PrintInArea(AREA_NAME_BUTTON, "%s", unit != nullptr ? GetUnitName(unit) : "");
    SetTextColorIndex(0);
  }
}

// ---- hover ----

void ShowEditCardHint(const Unit* unit, int area, const Hotspot& record)
{
  if (unit == nullptr) {
    HideHint();
    return;
  }
  char text[TEXT_BUFFER_SIZE];
  // Area -1 stands for the card as a whole and shows the unit's name, as does an area for which
  // FormatCardAreaText returns null.
  const char* shown = area >= 0 ? FormatCardAreaText(text, sizeof text, unit, area) : nullptr;
  if (shown == nullptr)
    shown = GetUnitName(unit);
  ShowHint(record.right + 4, record.top, 0, "%s", shown);
}

// Returns true when the record belongs to the panel and has been dealt with; false leaves the
// hover to the caller.
bool RunEditPanelHover(int index)
{
  if (gEditPanel == nullptr)
    return false;
  const Hotspot& h = Record(index);
  for (int area = 0; area < 4; ++area)
    if (index == gEditPanel->markers[area]) {
      ShowEditCardHint(ShownUnit(), area, h);
      return true;
    }
  if (index == gEditPanel->card) {
    ShowEditCardHint(ShownUnit(), -1, h);
    return true;
  }
  const int first = gEditPanel->firstIcon;
  if (index >= first && index < first + EDIT_VALUE_ICONS + EDIT_ABILITY_ICONS) {
    if (Record(index).flags & HS_SHOWN) {
      // The checked flag is set just for this one drawing and cleared again, so a later redraw
      // shows the icon in its normal state.
      Record(index).flags |= HS_CHECKED;
      DrawRecord(index);
      Record(index).flags &= u16(~HS_CHECKED);
    }
    ShowHotspotHelp();
    return true;
  }
  if (index == Control(EDIT_NAME)) {
    DrawShape(&gScreenContext, &gMplayShapes, NAME_MARK, h.left, h.top);
    ShowHotspotHelp();
    return true;
  }
  if (index == Control(EDIT_STRENGTH_SHOW) || index == Control(EDIT_LEVEL_SHOW)) {
    DrawHotspotHighlight();
    ShowHotspotHelp();
    return true;
  }
  return false;
}
