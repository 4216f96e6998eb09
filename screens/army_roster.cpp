// army_roster.cpp -- GM_FORCES: the army roster, its panel and its buttons.
//
// The list comes from BuildSortedUnitList every visit; strength steps, sales and upgrades go
// through the army rules (army.h), renaming through SetPlayerGivenName. gPreviewUnit holds
// a copy of the selected unit for the panel and is refreshed after every change.
#include "screens/army_roster.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/army.h"
#include "game/destroy_unit.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "game/weather.h"
#include "screens/briefing.h"
#include "screens/dossier_screen.h"
#include "screens/inspect_unit.h"
#include "screens/main_map.h"
#include "screens/purchase_panel.h"
#include "screens/purchase_screen.h"
#include "screens/save_load_screen.h"
#include "screens/screen_text.h"
#include "screens/unit_panel.h"
#include "screens/unit_screen.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"
#include "shell/yes_no_box.h"

// Runs the army roster from one hotspot table, whose record index tells the draw, click and hover
// routines which item they serve. Entering the screen builds the sorted list and the selection,
// then DrawForcesScreen paints the lot once. A card click copies the unit into gPreviewUnit and
// refreshes cards and panel; the buttons either change the live unit through the army rules or
// switch to another game mode. The selection is kept as a unit slot and the page as a list row, so
// whatever changes the list must rebuild it, clamp the page and refresh both halves.
s16 gRosterTop = 0;
s16 gRosterUnit = -1;
u8 gRosterShowsUnit = 0;

namespace {

// These indices are positions in gRosterHotspots, so a record added in the middle shifts every
// later constant, and the range tests in the hover code with them.
constexpr int ROSTER_MARKER_FIRST = 0;   // 0-43: experience, leader and two attachment markers of 11 cards
constexpr int ROSTER_PANEL_CARD = 44;
constexpr int ROSTER_CARD_FIRST = 45;    // 45-54
constexpr int ROSTER_FLAG = 55;
constexpr int ROSTER_ICON_FIRST = 56;    // 56-71 (56 transport, 57 target type, 61 move mode)
constexpr int ROSTER_ABILITY_FIRST = 72; // 72-75
constexpr int ROSTER_PAGE_UP = 76;
constexpr int ROSTER_PAGE_DOWN = 77;
constexpr int ROSTER_REINFORCE = 78;
constexpr int ROSTER_REDUCE = 79;
constexpr int ROSTER_AIR_SUPREMACY = 80;
constexpr int ROSTER_DOSSIER = 81;
constexpr int ROSTER_INSPECT = 82;
constexpr int ROSTER_SHOW_ON_MAP = 83;
constexpr int ROSTER_PURCHASE = 84;
constexpr int ROSTER_UPGRADE = 85;
constexpr int ROSTER_RENAME = 86;
constexpr int ROSTER_DONE = 87;
constexpr int ROSTER_DISBAND = 88;
constexpr int ROSTER_OPTIONS = 89;
constexpr int ROSTER_SCREEN = 90;
constexpr int ROSTER_RECORD_COUNT = 91;
constexpr int CARDS = 10;
constexpr int MARKER_ITEMS = 11;   // the panel card and the ten cards
constexpr int PANEL_FRAME = 2, PANEL_X = 105, PANEL_Y = 38;
constexpr int FLAG_X = 121, FLAG_Y = 66;
constexpr int RENAME_CHARS = 20;

// Cards address their text by card number: names in areas 57-66, classes in 67-76. The panel's
// value areas run from 82 to 95, right up to the prestige line at 96.
enum : int {
  AREA_CARD_NAME = 57, AREA_CARD_CLASS = 67, AREA_NAME = 77, AREA_CLASS = 78, AREA_EQUIPMENT = 79,
  AREA_STRENGTH = 80, AREA_FLAG = 81, AREA_VALUES = 82, AREA_PRESTIGE = 96, AREA_BACK = 267,
};
enum : int {
  TEXT_PRESTIGE = 113, TEXT_DISBAND = 67, TEXT_SELL = 328, TEXT_DISBAND_QUESTION = 431, TEXT_HELP = 453,
  TEXT_HELP_PHASE = 576, TEXT_STRENGTH_LINE = 575,
};
// Hidden buttons carry neither HS_SHOWN nor HS_ACTIVE. Hover-only records are not shown either,
// but still have a hover routine that gives them a hint.
constexpr u16 FLAGS_BUTTON = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr u16 FLAGS_ICON = HS_PRE_DRAW | HS_SHOWN;
constexpr u16 FLAGS_CARD = HS_POST_DRAW | HS_DISABLED | HS_SHOWN;
constexpr u16 FLAGS_HIDDEN = HS_TRANSPARENT;
constexpr u16 FLAGS_HOVER_ONLY = HS_DISABLED;

// Tells the shared unit panel code which records of this table are the flag, the transport, target
// type and move mode icons, and the first ability icon.
const UnitPanelRecords kRosterRecords = {ROSTER_FLAG, ROSTER_ICON_FIRST, ROSTER_ICON_FIRST + 1, ROSTER_ICON_FIRST + 5,
                                         ROSTER_ABILITY_FIRST};

void RestoreRosterButtonBackground(int index);
void DrawRosterItem(int index);
void RosterHover();
void OnRosterCardClick();
void OnRosterCardRightClick();
void RosterPageUp();
void RosterPageDown();
void RosterButtonClick();
void RenameRosterUnit();
void OpenRosterOptions();
void OnRosterRightClick();

// Every record built here shares the same pre-draw, post-draw and hover routines, which sort out
// by index what to do. A shape or help of -1 means none.
Hotspot Record(int left, int top, int right, int bottom, u16 flags, int shape = -1, int help = -1,
               HotspotProc click = nullptr)
{
  return {.flags = flags, .left = s16(left), .top = s16(top), .right = s16(right), .bottom = s16(bottom),
          .shapeId = s16(shape), .textId = s16(help), .preDraw = RestoreRosterButtonBackground,
          .postDraw = DrawRosterItem, .click = click, .hover = RosterHover};
}

// Marker m (0-43): kind m / 11 (experience, leader, attachment 1, attachment 2) of item
// m % 11 (the panel card, then the ten cards).
Hotspot Marker(int m)
{
  // For m = 25 the kind is 2 (attachment 1) and the item 3, the third card: row 1, column 0, so
  // the marker spans 415,159 to 432,175.
  const int kind = m / MARKER_ITEMS, item = m % MARKER_ITEMS;
  const int right = kind >= 2 ? 1 : 0, lower = kind % 2;
  int x = right ? 246 : 155, y = lower ? 137 : 112;
  // Item 0 keeps the panel card's place; the ten cards follow in two columns 143 pixels apart and
  // rows 88 pixels apart, matching Card.
  if (item > 0) {
    const int r = (item - 1) / 2, c = (item - 1) % 2;
    x = (right ? 415 : 324) + 143 * c;
    y = (lower ? 96 : 71) + 88 * r;
  }
  return Record(x, y, x + 17, y + 16, FLAGS_HOVER_ONLY);
}

// Cards fill row by row, two to a row: k = 3 is row 1, column 1, spanning 463,153 to 580,208.
Hotspot Card(int k)
{
  const int r = k / 2, c = k % 2;
  Hotspot card = Record(320 + 143 * c, 65 + 88 * r, 437 + 143 * c, 120 + 88 * r, FLAGS_CARD, 219, -1, OnRosterCardClick);
  card.rightClick = OnRosterCardRightClick;
  return card;
}

// Four icons to a row: i = 5 is row 1, column 1, at 163,274. The first one starts without
// HS_SHOWN.
Hotspot ValueIcon(int i)
{
  const int r = i / 4, c = i % 4;
  return Record(119 + 44 * c, 221 + 53 * r, 162 + 44 * c, 273 + 53 * r, i == 0 ? FLAGS_HOVER_ONLY : FLAGS_ICON,
                gPanelIconShapes[i], gPanelIconHelps[i]);
}

Hotspot AbilityIcon(int i)
{
  // The places are not in left-to-right order: the first two icons take the middle, the third the
  // left end and the fourth the right end.
  constexpr s16 kX[4] = {174, 218, 130, 262};
  return Record(kX[i], 454, kX[i] + 20, 474, HS_PRE_DRAW | HS_DISABLED);
}

Hotspot Button(int left, int shape, int help, HotspotProc click)
{
  return Record(left, 508, left + 26, 534, FLAGS_BUTTON, shape, help, click);
}

Hotspot PageButton(int top, int shape, HotspotProc click)
{
  Hotspot page = Record(583, top, 599, top + 8, FLAGS_BUTTON, shape, -1, click);
  // Without a hover routine the page buttons never reach RosterHover through their own record, so
  // they show no help and no highlight.
  page.hover = nullptr;
  return page;
}

// The order must match the ROSTER_ constants. Show on map and Upgrade both stand at x 426;
// SetPhaseButtons keeps just one of them visible.
Hotspot gRosterHotspots[] = {
    Marker(0),  Marker(1),  Marker(2),  Marker(3),  Marker(4),  Marker(5),  Marker(6),  Marker(7),  Marker(8),
    Marker(9),  Marker(10), Marker(11), Marker(12), Marker(13), Marker(14), Marker(15), Marker(16), Marker(17),
    Marker(18), Marker(19), Marker(20), Marker(21), Marker(22), Marker(23), Marker(24), Marker(25), Marker(26),
    Marker(27), Marker(28), Marker(29), Marker(30), Marker(31), Marker(32), Marker(33), Marker(34), Marker(35),
    Marker(36), Marker(37), Marker(38), Marker(39), Marker(40), Marker(41), Marker(42), Marker(43),
    Record(151, 106, 268, 161, FLAGS_CARD, 219),
    Card(0), Card(1), Card(2), Card(3), Card(4), Card(5), Card(6), Card(7), Card(8), Card(9),
    Record(121, 66, 141, 79, FLAGS_HOVER_ONLY),
    ValueIcon(0),  ValueIcon(1),  ValueIcon(2),  ValueIcon(3),  ValueIcon(4),  ValueIcon(5),  ValueIcon(6),
    ValueIcon(7),  ValueIcon(8),  ValueIcon(9),  ValueIcon(10), ValueIcon(11), ValueIcon(12), ValueIcon(13),
    ValueIcon(14), ValueIcon(15),
    AbilityIcon(0), AbilityIcon(1), AbilityIcon(2), AbilityIcon(3),
    PageButton(67, 110, RosterPageUp),
    PageButton(461, 109, RosterPageDown),
    Button(146, 273, 510, RosterButtonClick),
    Button(186, 272, 511, RosterButtonClick),
    Button(226, 105, 505, RosterButtonClick),
    Button(346, 79, 54, RosterButtonClick),
    Button(386, 100, 491, RosterButtonClick),
    Button(426, 94, 64, RosterButtonClick),
    Button(466, 81, 107, RosterButtonClick),
    Button(426, 93, 66, RosterButtonClick),
    Button(506, 95, 432, RenameRosterUnit),
    Button(553, 98, 110, LeaveForcesScreen),
    Button(306, 92, TEXT_DISBAND, RosterButtonClick),
    Button(266, 83, 49, OpenRosterOptions),
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 800, .bottom = 600, .textId = TEXT_HELP,
     .rightClick = OnRosterRightClick, .hover = RosterHover},
    {.flags = HS_END},
};
// The extra record is the HS_END terminator. The check catches a missing or surplus record, but
// not two in the wrong order.
static_assert(std::size(gRosterHotspots) == ROSTER_RECORD_COUNT + 1);

// Gives nullptr for a row outside the list and for a listed slot that is no longer in use, so
// callers need only one test.
Unit* RosterUnitAt(int entry)
{
  if (entry < 0 || entry >= gRosterCount)
    return nullptr;
  Unit* unit = GetUnitPtr(gCurrentPlayer, gRosterList[entry].slot);
  return IsUnitSlotInUse(unit) ? unit : nullptr;
}

Unit* CardUnit(int k)
{
  return k >= 0 && k < CARDS ? RosterUnitAt(gRosterTop + k) : nullptr;
}

// The unit is looked up again by slot at every call, so one destroyed since it was selected comes
// back as nullptr instead of a stale pointer.
Unit* SelectedUnit()
{
  Unit* unit = GetUnitPtr(gCurrentPlayer, gRosterUnit);
  return gRosterUnit >= 0 && IsUnitSlotInUse(unit) ? unit : nullptr;
}

// Keeps the last page full: with 23 units a top of 20 becomes 13. With 10 units or fewer the
// result is 0, because the outer max undoes a negative limit.
int ClampTop(int top)
{
  return std::max(std::min(top, gRosterCount - CARDS), 0);
}

// Turns a unit slot into its list row by a linear search; -1 when the list does not hold that
// slot.
int RosterRowOf(int slot)
{
  for (int row = 0; row < gRosterCount; ++row)
    if (gRosterList[row].slot == slot)
      return row;
  return -1;
}

void SetRosterFlags(int index, u16 flags)
{
  gRosterHotspots[index].flags = flags;
}

// Compares the flags before and after, so a button is redrawn only when its state really changed.
void SetActiveIfChanged(int index, bool on)
{
  const u16 before = gRosterHotspots[index].flags;
  SetListButtonActive(gRosterHotspots, index, on);
  if (gRosterHotspots[index].flags != before)
    DrawHotspotOf(gRosterHotspots, index);
}

int Prestige()
{
  // The range test keeps an invalid current player from indexing past gPrestige.
  return gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS ? gPrestige[gCurrentPlayer] : 0;
}

void PrintRosterPrestige()
{
  SetTextColorIndex(9);
  PrintInArea(AREA_PRESTIGE, "%s : %d", TextOf(TEXT_GUI, TEXT_PRESTIGE), Prestige());
  SetTextColorIndex(0);
}

// Shows the current strength and what it would be with the replacements on offer: strength 7 with
// 3 replacements gives 7 and 10.
void PrintStrengthLine(const Unit* unit)
{
  char line[TEXT_BUFFER_SIZE];
  SetTextColorIndex(9);
  PrintInArea(AREA_STRENGTH, "%s",
              FormatText(line, sizeof line, TEXT_GUI, TEXT_STRENGTH_LINE, "dd", int(unit->strength),
                         int(unit->strength) + GetReplacementCount(unit)));
  SetTextColorIndex(0);
}

void ClearRosterPanel()
{
  // Covers areas 77-95, from the name to the last value, and stops just short of the prestige
  // line, which stays up without a selection.
  for (int area = AREA_NAME; area <= AREA_VALUES + 13; ++area)
    ClearTextArea(area);
  for (int index : {int(ROSTER_ICON_FIRST), ROSTER_ABILITY_FIRST, ROSTER_ABILITY_FIRST + 1, ROSTER_ABILITY_FIRST + 2,
                    ROSTER_ABILITY_FIRST + 3})
    RestoreRosterButtonBackground(index);
  // These two icons are drawn again from their records, while the transport and ability icons
  // above only get their background back.
  DrawHotspotOf(gRosterHotspots, ROSTER_ICON_FIRST + 1);
  DrawHotspotOf(gRosterHotspots, ROSTER_ICON_FIRST + 5);
}

// Paints from the copy in gPreviewUnit, not from the live unit, so a caller that changed the unit
// must refresh the copy first.
void DrawRosterPanel()
{
  DrawHotspotOf(gRosterHotspots, ROSTER_PANEL_CARD);
  if (!gRosterShowsUnit) {
    ClearRosterPanel();
    return;
  }
  const Unit* unit = &gPreviewUnit;
  // Nations 1-20 map to flag frames 0-19; with any other code no flag is drawn.
  if (unit->nation >= 1 && unit->nation <= 20)
    DrawShape(&gScreenContext, &gFlagShapes, unit->nation - 1, FLAG_X, FLAG_Y);
  SetTextColorIndex(9);
  PrintInArea(AREA_NAME, "%s", GetUnitName(unit));
  PrintInArea(AREA_CLASS, "%s", GetClassName(&GetUnitEquipmentOrNone(unit)));
  PrintInArea(AREA_EQUIPMENT, "%s", GetEquipmentName(unit));
  PrintStrengthLine(unit);
  DrawUnitPanelValues(unit, AREA_VALUES);
  for (int index : {int(ROSTER_ICON_FIRST), ROSTER_ICON_FIRST + 1, ROSTER_ICON_FIRST + 5, ROSTER_ABILITY_FIRST,
                    ROSTER_ABILITY_FIRST + 1, ROSTER_ABILITY_FIRST + 2, ROSTER_ABILITY_FIRST + 3})
    DrawHotspotOf(gRosterHotspots, index);
}

// Reinforce and Reduce as the rules allow them for the selected unit (purchase phase only).
void SetStrengthButtons(const Unit* unit)
{
  // Outside the purchase phase both buttons are hidden, and returning here leaves the flags that
  // hide them untouched.
  if (!gRosterPurchasePhase)
    return;
  SetActiveIfChanged(ROSTER_REINFORCE, unit != nullptr && CanReinforceArmyUnit(unit));
  SetActiveIfChanged(ROSTER_REDUCE, unit != nullptr && CanReduceArmyUnit(unit));
}

// Brings records, panel and buttons in line with the selection. The icon records are set before
// DrawRosterPanel, which draws from them; the buttons come last and are redrawn one by one where
// they changed.
void RefreshRosterPanel()
{
  const Unit* unit = SelectedUnit();
  SetListButtonActive(gRosterHotspots, ROSTER_PANEL_CARD, gRosterShowsUnit);
  // One button serves both actions. Its help text says sell only when a refund will be paid, the
  // same condition that lies behind the payment in DisbandRosterUnit apart from the gift test,
  // which only shows here.
  const bool sale = gRosterPurchasePhase && unit != nullptr && !(unit->flags & UF_GIFT);
  gRosterHotspots[ROSTER_DISBAND].textId = s16(sale ? TEXT_SELL : TEXT_DISBAND);
  // Resets the ability icons first, so that none set for the previous unit lingers when the next
  // one has fewer.
  for (int i = 0; i < 4; ++i)
    gRosterHotspots[ROSTER_ABILITY_FIRST + i].flags = u16(HS_PRE_DRAW | HS_TRANSPARENT | HS_SHOWN);
  SetUnitPanelIcons(gRosterHotspots, kRosterRecords, gRosterShowsUnit ? &gPreviewUnit : nullptr);
  DrawRosterPanel();
  const bool selected = unit != nullptr;
  // During the purchase phase this record must stay hidden, as Upgrade occupies the same place.
  if (!gRosterPurchasePhase)
    SetActiveIfChanged(ROSTER_SHOW_ON_MAP, selected);
  SetActiveIfChanged(ROSTER_DISBAND, selected);
  SetActiveIfChanged(ROSTER_RENAME, selected);
  SetActiveIfChanged(ROSTER_INSPECT, selected);
  SetStrengthButtons(unit);
}

// Rewrites the state of all ten cards for the current page and draws each one. Cards past the end
// of the list become inactive, which also stops CardHint from giving them a hint.
void RefreshRosterCards()
{
  for (int k = 0; k < CARDS; ++k) {
    const int index = ROSTER_CARD_FIRST + k;
    const Unit* unit = CardUnit(k);
    Hotspot& card = gRosterHotspots[index];
    SetListButtonActive(gRosterHotspots, index, unit != nullptr);
    const bool marked = unit != nullptr && unit->slot == gRosterUnit;
    // The mark is decided by slot, so it follows the selected unit when paging and vanishes while
    // that unit is on another page.
    card.flags = marked ? u16(card.flags | HS_CHECKED) : u16(card.flags & ~HS_CHECKED);
    DrawHotspotOf(gRosterHotspots, index);
  }
}

// Slot, panel flag and copy must change together. Nothing is drawn here; callers refresh the cards
// and the panel afterwards. The unit must not be null.
void ShowRosterUnit(const Unit* unit)
{
  gRosterUnit = unit->slot;
  gRosterShowsUnit = 1;
  gPreviewUnit = *unit;
}

// Starts each fresh visit at the top with nothing selected, unless the player comes from the main
// map with a current unit outside the purchase phase.
void PreselectRosterUnit()
{
  gRosterUnit = -1;
  gRosterTop = 0;
  gRosterShowsUnit = 0;
  if (gCurrentUnit < 0 || gLastGameMode != GM_MAIN_MAP || gRosterPurchasePhase)
    return;
  const int row = RosterRowOf(gCurrentUnit);
  if (row < 0)
    return;
  // The unit's row becomes the first card where the list is long enough: of 30 units, row 14 gives
  // top 14, while row 25 gives top 20 and puts the unit on the sixth card.
  gRosterTop = s16(ClampTop(row));
  // Relies on a fresh list, since ShowRosterUnit reads through the pointer; EnterForcesScreen
  // rebuilds the list just before.
  ShowRosterUnit(RosterUnitAt(row));
}

// Swaps the buttons that exist only in the purchase phase against Show on map. Upgrade is not tied
// to a selection afterwards, unlike Reinforce and Reduce.
void SetPhaseButtons()
{
  const u16 phaseOnly = gRosterPurchasePhase ? FLAGS_BUTTON : FLAGS_HIDDEN;
  for (int index : {int(ROSTER_REINFORCE), ROSTER_REDUCE, ROSTER_AIR_SUPREMACY, ROSTER_UPGRADE})
    SetRosterFlags(index, phaseOnly);
  SetRosterFlags(ROSTER_SHOW_ON_MAP, gRosterPurchasePhase ? FLAGS_HIDDEN : FLAGS_BUTTON);
}

// Redraws only what a strength step alters: the copy, the strength line, the prestige and the two
// buttons, whose limits may just have been reached.
void AfterRosterStrengthChange(const Unit* unit)
{
  gPreviewUnit = *unit;
  PrintStrengthLine(unit);
  PrintRosterPrestige();
  SetStrengthButtons(unit);
}

// Makes the unit current, switches the map to its layer, fills the move maps for it and only then
// changes mode, so the main map opens with everything in place.
void ShowRosterUnitOnMap()
{
  const Unit* unit = SelectedUnit();
  // SetUnitActive may refuse the unit; then the roster simply stays open.
  if (unit == nullptr || !SetUnitActive(gCurrentPlayer, unit->slot, true, false) || gCurrentUnit < 0)
    return;
  const u8 air = GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR ? 1 : 0;
  if (air != gAirLayerSelected) {
    gAirLayerSelected = air;
    RequestRedraw(1);
  }
  FillMoveMaps(unit, 255, 255);
  SetGameMode(GM_MAIN_MAP, 1);
}

// Asks first, then pays, destroys and rebuilds. The backdrop, cards and panel are all redrawn
// because the unit disappears from each of them.
void DisbandRosterUnit()
{
  Unit* unit = SelectedUnit();
  if (unit == nullptr)
    return;
  // The unit is tested again after the box closes, since the pointer was fetched before the
  // question was asked.
  if (AskYesNo(TextOf(TEXT_GUI, TEXT_DISBAND_QUESTION), 1) && IsUnitSlotInUse(unit)) {
    gRosterShowsUnit = 0;
    // Paid back only when sold in the purchase phase (never for a gift).
    if (gRosterPurchasePhase)
      ChangePrestige(GetSaleRefund(unit), unit->owner, 0);
    // Comes after the refund, which is worked out from the unit and paid to its owner.
    DestroyUnit(unit, false, false);
    gRosterUnit = -1;
    // The page is carried over the rebuild and then clamped, as the list has become shorter: 21
    // units at top 11 turn into 20 at top 10.
    const int top = gRosterTop;
    BuildSortedUnitList(gCurrentPlayer);
    gRosterTop = s16(ClampTop(top));
    DrawRosterBackdrop();   // the unit is gone from the map behind the panel too
    RefreshRosterCards();
    RefreshRosterPanel();
  }
  // Requested after a refusal as well, because the question box was opened over the screen either
  // way.
  RequestRedraw(1);
}

void ChangeRosterStrength(bool up)
{
  Unit* unit = SelectedUnit();
  if (unit == nullptr || !gRosterPurchasePhase)
    return;
  // The army rules report whether the step was made; after a refusal nothing on screen has to
  // change.
  if (up ? ReinforceArmyUnit(unit) : ReduceArmyUnit(unit))
    AfterRosterStrengthChange(unit);
}

void RosterButtonClick()
{
  // One routine serves most buttons and tells them apart by the record index in gActiveButton. The
  // cases that open another full screen set gRedrawAll before they switch.
  switch (gActiveButton) {
    case ROSTER_REINFORCE: ChangeRosterStrength(true); return;
    case ROSTER_REDUCE: ChangeRosterStrength(false); return;
    case ROSTER_AIR_SUPREMACY:
      gRedrawAll = 1;
      SetGameMode(GM_AIR_SUPREMACY, 1);
      return;
    case ROSTER_DOSSIER:
      gDossierChoice = -1;
      gRedrawAll = 1;
      SetGameMode(GM_DOSSIER, 1);
      return;
    case ROSTER_INSPECT:
      if (Unit* unit = SelectedUnit()) {
        // Hands over the live unit, not the panel's copy.
        gInspectUnitPtr = unit;
        gRedrawAll = 1;
        SetGameMode(GM_INSPECT_UNIT, 1);
      }
      return;
    case ROSTER_SHOW_ON_MAP: ShowRosterUnitOnMap(); return;
    case ROSTER_PURCHASE:
      gRedrawAll = 1;
      OpenPurchaseScreen();
      return;
    case ROSTER_UPGRADE:
      gRedrawAll = 1;
      // Passes the slot as it stands, which is -1 when nothing is selected.
      OpenUpgradeScreen(gRosterUnit);
      return;
    case ROSTER_DISBAND: DisbandRosterUnit(); return;
    default: return;
  }
}

void OnRosterCardClick()
{
  const int k = gActiveButton - ROSTER_CARD_FIRST;
  const Unit* unit = CardUnit(k);
  // Empty cards and the card already selected are ignored, which spares a needless redraw.
  if (unit == nullptr || unit->slot == gRosterUnit)
    return;
  ShowRosterUnit(unit);
  RefreshRosterCards();
  RefreshRosterPanel();
}

// The unit's information screen, as a right click on a unit opens it everywhere.
void OnRosterCardRightClick()
{
  if (Unit* unit = CardUnit(gActiveButton - ROSTER_CARD_FIRST))
    OpenUnitScreen(unit);
}

// Steps back ten rows but never above the first: 13, 3, 0. Paging leaves the selection and the
// panel alone.
void RosterPageUp()
{
  const int top = std::max(gRosterTop - CARDS, 0);
  if (top == gRosterTop)
    return;
  gRosterTop = s16(top);
  RefreshRosterCards();
}

// The last page is filled up rather than left partly empty: with 23 units the tops run 0, 10, 13,
// so some cards repeat. A further click changes nothing.
void RosterPageDown()
{
  int top = gRosterTop + CARDS;
  if (gRosterCount < top + CARDS)
    top = std::max(gRosterCount - CARDS, 0);
  if (top == gRosterTop)
    return;
  gRosterTop = s16(top);
  RefreshRosterCards();
}

// Draw callback for EnterText. It clears the name area and draws the text in a context cut to that
// area, so the entry appears in place of the unit's name.
void DrawRosterRenameEntry(const char* text)
{
  const TextArea& area = gTextAreas[AREA_NAME];
  ClearTextArea(AREA_NAME);
  const DrawContext line{area.x1, area.y1, area.x2, area.y2, gScreenContext.surface};
  SetTextColorIndex(9);
  DrawInputText(0, text, &line);
  SetTextColorIndex(0);
}

void RenameRosterUnit()
{
  Unit* unit = SelectedUnit();
  if (unit == nullptr)
    return;
  gInspectUnitPtr = unit;
  // Starts from the present name and allows RENAME_CHARS characters; the result is read from
  // gEntryText.
  EnterText(RENAME_CHARS, 0, GetUnitName(unit), DrawRosterRenameEntry);
  // Esc, or a message that closed the entry, keeps the old name.
  if (!gEntryCancelled && IsUnitSlotInUse(unit) && SetPlayerGivenName(unit, gEntryText))
    gPreviewUnit = *unit;
  ReplayDeferredClick();
  // The name is printed again whatever the outcome, because the entry line was drawn over it.
  SetTextColorIndex(9);
  PrintInArea(AREA_NAME, "%s", GetUnitName(unit));
  SetTextColorIndex(0);
}

void OpenRosterOptions()
{
  // Must name this screen before the switch, so that the option menu knows where to return.
  gLoadSaveReturnMode = GM_FORCES;
  gRedrawAll = 1;
  SetGameMode(GM_LOADSAVE_OPTIONS, 1);
}

void OnRosterRightClick()
{
  // In the purchase phase a stray right click must not leave, since leaving starts turn 1.
  if (!gRosterPurchasePhase)
    LeaveForcesScreen();
}

// Runs after each record's picture, but only the panel card and the ten cards have anything to
// add; the other indices fall through.
void DrawRosterItem(int index)
{
  const Hotspot& h = gRosterHotspots[index];
  if (index == ROSTER_PANEL_CARD) {
    if (gRosterShowsUnit)
      DrawUnitCard(&gPreviewUnit, &h);
    return;
  }
  if (index < ROSTER_CARD_FIRST || index >= ROSTER_CARD_FIRST + CARDS)
    return;
  const int k = index - ROSTER_CARD_FIRST;
  const Unit* unit = CardUnit(k);
  if (unit == nullptr) {
    // Wipes the name and class that the previous page left beside a card that is now empty.
    ClearTextArea(AREA_CARD_NAME + k);
    ClearTextArea(AREA_CARD_CLASS + k);
    return;
  }
  DrawUnitCard(unit, &h);
  SetTextColorIndex(9);
  PrintInArea(AREA_CARD_NAME + k, "%s", GetUnitName(unit));
  PrintInArea(AREA_CARD_CLASS + k, "%s", GetClassName(&GetUnitEquipmentOrNone(unit)));
  SetTextColorIndex(0);
}

void RestoreRosterButtonBackground(int index)
{
  if (index < 0 || index >= ROSTER_RECORD_COUNT)
    return;
  // The value icons' highlight reaches two pixels past them.
  const int grow = index >= ROSTER_ICON_FIRST && index < ROSTER_ABILITY_FIRST ? 2 : 0;
  RestoreUnderButtonPicture(gRosterHotspots[index], AREA_BACK, grow, 0);
}

// ---- hover ----

bool IsHighlightedButton(int index)
{
  // Air supremacy, index 80, is left out of the range, just as RosterHover leaves it out when it
  // restores the old button.
  return index == ROSTER_REINFORCE || index == ROSTER_REDUCE || (index >= ROSTER_DOSSIER && index <= ROSTER_OPTIONS);
}

bool IsIconRecord(int index)
{
  return index >= ROSTER_ICON_FIRST && index < ROSTER_PAGE_UP;
}

// Finds the unit under a marker or card and writes its hint. Index 25 and index 47 both give item
// 3, card record 47 and the third card's unit. Returns nullptr when that card is inactive or
// empty.
const char* CardHint(char* out, size_t size, int index)
{
  const bool marker = index < ROSTER_PANEL_CARD;
  const int item = marker ? index % MARKER_ITEMS : index - ROSTER_PANEL_CARD;
  const int card = item == 0 ? int(ROSTER_PANEL_CARD) : ROSTER_CARD_FIRST + item - 1;
  if (!(gRosterHotspots[card].flags & HS_ACTIVE))
    return nullptr;
  const Unit* unit = item == 0 ? &gPreviewUnit : CardUnit(item - 1);
  if (unit == nullptr)
    return nullptr;
  // Markers try their own text first and fall back to the unit's name when there is none to show.
  if (marker)
    if (const char* text = FormatCardAreaText(out, size, unit, index / MARKER_ITEMS))
      return text;
  std::snprintf(out, size, "%s", GetUnitName(unit));
  return out;
}

// Runs as the pointer moves over records. It first redraws the record left behind to remove its
// highlight, then highlights the new one and shows its help; staying on the same record does
// nothing.
void RosterHover()
{
  const int index = gActiveButton;
  const int old = gHelpButton;
  if (index == old || index < 0 || index > gHotspotCount || index >= ROSTER_RECORD_COUNT)
    return;
  // Records below the icons never get a highlight, so they need no redraw, nor do the page buttons
  // and Air supremacy.
  if (old >= ROSTER_ICON_FIRST && old <= ROSTER_OPTIONS && old != ROSTER_PAGE_UP && old != ROSTER_PAGE_DOWN
      && old != ROSTER_AIR_SUPREMACY && (gRosterHotspots[old].flags & HS_SHOWN))
    DrawHotspotOf(gRosterHotspots, old);
  Hotspot& h = gRosterHotspots[index];
  char text[TEXT_BUFFER_SIZE];
  if (index <= ROSTER_CARD_FIRST + CARDS - 1) {
    const char* hint = CardHint(text, sizeof text, index);
    if (hint != nullptr)
      ShowPurchaseHint(hint);
    else
      ShowHotspotHelp();
  } else if (IsIconRecord(index)) {
    if (h.flags & HS_SHOWN) {
      // HS_CHECKED is set only for this one draw. Cleared at once, it lets the next redraw of the
      // icon show the plain look again.
      h.flags |= HS_CHECKED;
      DrawHotspotOf(gRosterHotspots, index);
      h.flags &= ~HS_CHECKED;
    }
    ShowHotspotHelp();
  } else {
    if (IsHighlightedButton(index) && (h.flags & HS_SHOWN) && (h.flags & HS_ACTIVE))
      DrawHotspotHighlight();
    ShowHotspotHelp();
  }
  gHelpButton = s16(index);
}

}  // namespace

void DrawRosterBackdrop()
{
  // The map copied afresh: the main map's toolbar must not show through.
  DrawPanelBackdrop(&gPurchaseShapes, PANEL_FRAME, PANEL_X, PANEL_Y, true);
}

// Prepares everything with button drawing suppressed, then sets gRedrawScreen so that
// DrawForcesScreen paints the finished state in one go.
void EnterForcesScreen()
{
  gSuppressButtonDrawing = 1;
  SetHotspotList(gRosterHotspots);
  gHelpButton = -1;
  DrawRosterBackdrop();
  gRosterHotspots[ROSTER_SCREEN].textId = s16(gRosterPurchasePhase ? TEXT_HELP_PHASE : TEXT_HELP);
  // Back from a box or the rename entry, the list and the selection stand as they were.
  const s32 from = gLastGameMode;
  if (from != GM_TIMED_WAIT && from != GM_YES_NO && from != GM_TEXT_ENTRY) {
    // The list must exist before the preselection searches it, and the phase flags must be set
    // before the refresh below adjusts single buttons.
    BuildSortedUnitList(gCurrentPlayer);
    PreselectRosterUnit();
    SetPhaseButtons();
  }
  // After a timed wait even the refresh is skipped; after a question or a text entry the kept
  // selection is shown anew.
  if (from != GM_TIMED_WAIT) {
    RefreshRosterPanel();
    RefreshRosterCards();
  }
  gSuppressButtonDrawing = 0;
  gRedrawScreen = 1;
}

void DrawForcesScreen()
{
  // Paints only on request. The background goes first, as it would cover everything drawn before
  // it.
  if (!gRedrawScreen)
    return;
  RestoreBackground();
  DrawAllHotspots();
  DrawRosterPanel();
  PrintRosterPrestige();
  gRedrawScreen = 0;
}

void LeaveForcesScreen()
{
  // The ordinary visit just returns to the map; only the purchase phase goes on to start the turn.
  if (!gRosterPurchasePhase) {
    SetGameMode(GM_MAIN_MAP, 1);
    return;
  }
  // The purchase phase ends: the campaign scenario's first turn begins. Neither page may
  // keep the roster under the briefing's panel.
  gRosterPurchasePhase = 0;
  gRedrawAll = 1;
  // DrawPanelBackdrop compares these with the map's scroll position, so -1 on both pages makes it
  // draw the map afresh.
  gBufferScrollX[0] = gBufferScrollX[1] = -1;
  InitWeather();
  // Turn number and first-turn flag are set before NewTurn, which starts the turn.
  gTurn = 1;
  gFirstTurn = 1;
  NewTurn(true, 0);
}
