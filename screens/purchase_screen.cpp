// purchase_screen.cpp -- GM_PURCHASE, GM_UPGRADE and GM_PURCHASE_EDITOR: the class buttons,
// the buy list, the own-unit column with Sell, Buy or Upgrade, the hints.
//
// Buying goes through PurchaseUnit, selling through SellReserveUnit and upgrading through
// UpgradeArmyUnit: this file changes no unit itself. gPlaceTable holds the own column (the
// units waiting to be placed, or in GM_UPGRADE the core units), kept in roster order.
#include "screens/purchase_screen.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/army.h"
#include "game/equipment.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "platform/debug_log.h"
#include "screens/briefing.h"
#include "screens/main_map_panels.h"
#include "screens/purchase_panel.h"
#include "screens/unit_panel.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/yes_no_box.h"

// Runs the whole screen from one record table, gPurchaseHotspots, in which a record's position
// decides what a click, hover or redraw of it means. EnterPurchaseScreen installs the table, saves
// the backdrop and chooses the starting lists. The click procedures then change the shared
// selection (gPurchaseUnit, gBuyEquipment, gBuyClass, gBuyNation) and call the panel and refresh
// functions, which read it, so the selection has to be set first. The class counts and the visible
// buy list are built in the same gEquipList, so the list of the chosen class must be built last.
u8 gPurchaseReturnMode = GM_MAIN_MAP;
s32 gBuyNation = 0;
s32 gBuyClass = 0;
u8 gBuyClassButton = 5;
s16 gBuyListTop = 0;
s16 gOwnListTop = 0;
// 0 means nothing is chosen. CellEquipment also returns 0 for an empty cell, so both have to be
// tested before they are compared.
s16 gBuyEquipment = 0;
// A roster slot of gCurrentPlayer, not a row of gPlaceTable; -1 for none. Rows move when the table
// is sorted, slots do not.
s16 gPurchaseUnit = -1;
u8 gPanelShowsUnit = 0;
u8 gPanelShowsEquipment = 0;
s16 gAttachmentSurcharge = 0;
s16 gBuyLevel = 0;
// Used for the cost and the request of a new unit; upgrades are priced with PRICE_ORDINARY
// whatever stands here.
u8 gBuyPriceKind = PRICE_ORDINARY;
// Entry 0 stays 0 because counting starts at class 1; class 0 serves as "no class chosen" during
// the set-up.
s16 gClassCounts[CLASS_COUNT] = {};
Unit gPreviewUnit = {};

namespace {

void DrawPurchaseItem(int index);
void PurchaseScreenHover();
void OnClassButtonClick();
void OnBuyCellClick();
void OnBuyButtonClick();
void BuyListPageUp();
void BuyListPageDown();
void OnOwnUnitClick();
void OnSellButtonClick();
void OwnColumnPageUp();
void OwnColumnPageDown();

// Classes of the class buttons 0-6; when the selected one is inactive, the buttons are
// tried in the second order.
constexpr int kClassOfButton[CLASS_BUTTONS] = {CLASS_AIR_DEFENSE, CLASS_ANTITANK, CLASS_ARTILLERY, CLASS_INFANTRY,
                                               CLASS_RECON,       CLASS_TANK,     CLASS_HELICOPTER};
// Button numbers, not classes: tank, infantry, artillery, antitank, recon, helicopter, air
// defence.
constexpr int kFallbackButtons[CLASS_BUTTONS] = {5, 3, 2, 1, 4, 6, 0};
constexpr int DEFAULT_CLASS_BUTTON = 5;
constexpr int SELECTION_FRAME = 32;   // of gInfoShapes
constexpr int MARKER_ITEMS = 7;       // the panel card and the six own cards
constexpr int PANEL_X[3] = {18, 103, 620}, PANEL_Y = 40;

// First text area of each group; the cell or card number is added. Ten cells use 11-20 for names
// and 21-30 for prices, six own cards use 51-56.
enum : int {
  AREA_CELL_NAME = 11, AREA_CELL_PRICE = 21, AREA_OWN_NAME = 51,
  AREA_BUTTON_BACK = 264, AREA_OTHER_BACK = 265, AREA_COLUMN_BACK = 266,
};
enum : int {
  TEXT_COST = 480, TEXT_SELL_QUESTION = 431, TEXT_OWN_UPGRADE = 501, TEXT_CELL_UPGRADE = 502,
  TEXT_OWN_BUY = 503, TEXT_CELL_BUY = 504, TEXT_HELP_BUY = 452, TEXT_HELP_UPGRADE = 455, TEXT_HELP_EDITOR = 456,
};
// Whole flag words. Assigning one of them drops HS_CHECKED, so a mark has to be added afterwards,
// as UpdateClassButtons does.
constexpr u16 FLAGS_BUTTON = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr u16 FLAGS_OFF = HS_PRE_DRAW | HS_SHOWN | HS_DISABLED;
constexpr u16 FLAGS_HOVER_ONLY = HS_DISABLED;
constexpr u16 FLAGS_ICON = HS_PRE_DRAW | HS_SHOWN;
constexpr u16 FLAGS_CARD = HS_POST_DRAW | HS_DISABLED | HS_SHOWN;
constexpr u16 FLAGS_HIDDEN = HS_TRANSPARENT;

Hotspot Record(int left, int top, int right, int bottom, u16 flags, int shape = -1, int help = -1,
               HotspotProc click = nullptr)
{
  // The records share the same drawing and hover procedures, which tell them apart by index alone;
  // only the click procedure differs.
  return {.flags = flags, .left = s16(left), .top = s16(top), .right = s16(right), .bottom = s16(bottom),
          .shapeId = s16(shape), .textId = s16(help), .preDraw = RestorePurchaseButtonBackground,
          .postDraw = DrawPurchaseItem, .click = click, .hover = PurchaseScreenHover};
}

Hotspot LevelButton(int r)
{
  // Shapes count up while help texts count down: button 0 has shape 136 and help 571, button 2 has
  // shape 138 and help 569.
  return Record(29, 50 + 30 * r, 55, 76 + 30 * r, FLAGS_BUTTON, 136 + r, 571 - r, OnLevelButtonClick);
}

Hotspot ClassButton(int r)
{
  constexpr s16 kHelp[CLASS_BUTTONS] = {95, 97, 98, 99, 100, 101, 102};
  return Record(29, 143 + 58 * r, 81, 187 + 58 * r, FLAGS_BUTTON, 4 + r, kHelp[r], OnClassButtonClick);
}

Hotspot FlagArea(int i)
{
  const int r = i / 2, c = i % 2;
  // Lies over the flag that DrawPurchaseItem puts 4 right and 37 down in the cell. For i = 3 (row
  // 1, column 1) the cell starts at 266,154 and this area at 270,191. Moving one means moving the
  // other.
  return Record(128 + 142 * c, 105 + 86 * r, 148 + 142 * c, 118 + 86 * r, FLAGS_HOVER_ONLY);
}

Hotspot BuyCell(int i)
{
  const int r = i / 2, c = i % 2;
  return Record(124 + 142 * c, 68 + 86 * r, 241 + 142 * c, 123 + 86 * r, HS_POST_DRAW | HS_SHOWN | HS_ACTIVE, 219,
                -1, OnBuyCellClick);
}

// Value icon i (0-15) of the panel.
Hotspot ValueIcon(int i)
{
  const int r = i / 4, c = i % 4;
  // Columns are 44 apart and rows 53. Icon 5 is row 1, column 1, so it starts at 464,261. Icon 0
  // is not drawn and only answers the hover.
  return Record(420 + 44 * c, 208 + 53 * r, 463 + 44 * c, 260 + 53 * r, i == 0 ? FLAGS_HOVER_ONLY : FLAGS_ICON,
                gPanelIconShapes[i], gPanelIconHelps[i]);
}

Hotspot AbilityIcon(int i)
{
  // Not left to right: the first two abilities take the middle columns, the third the left one and
  // the fourth the right one.
  constexpr s16 kX[4] = {475, 519, 431, 563};
  return Record(kX[i], 438, kX[i] + 20, 458, HS_PRE_DRAW | HS_DISABLED);
}

Hotspot AttachmentButton(int i)
{
  constexpr s16 kX[9] = {127, 160, 193, 226, 259, 292, 323, 358, 391};
  constexpr s16 kShape[9] = {113, 114, 115, 116, 117, 118, 119, 120, 134};
  return Record(kX[i], 503, kX[i] + 26, 529, FLAGS_BUTTON, kShape[i], 20 + i, OnAttachmentButtonClick);
}

// Marker m (0-27): experience, leader, first and second attachment of the panel card
// (item 0) and the six own cards (items 1-6).
Hotspot Marker(int m)
{
  // Markers are grouped by kind first, then by item; CardHint undoes this with the same division.
  // Marker 16 is kind 2, item 2: right column, upper row of the second own card, at x 728 and y 74
  // + 72 = 146.
  const int kind = m / MARKER_ITEMS, item = m % MARKER_ITEMS;
  const int right = kind >= 2 ? 1 : 0, lower = kind % 2;
  const int x = item == 0 ? (right ? 543 : 452) : (right ? 728 : 637);
  const int y = item == 0 ? (lower ? 129 : 104) : (lower ? 99 : 74) + 72 * (item - 1);
  return Record(x, y, x + 17, y + 16, FLAGS_HOVER_ONLY);
}

Hotspot OwnCard(int r)
{
  return Record(633, 68 + 72 * r, 750, 123 + 72 * r, FLAGS_CARD, 219, -1, OnOwnUnitClick);
}

Hotspot SellRecord()
{
  Hotspot sell = Record(635, 514, 661, 540, FLAGS_BUTTON, 92, 328, OnSellButtonClick);
  // Both mouse buttons run the same procedure, so both ask before anything is sold.
  sell.rightClick = OnSellButtonClick;
  return sell;
}

}  // namespace

// The order is part of the logic: the procedures subtract the first index of a group from
// gActiveButton, and the hover tests ranges such as "from the first marker up to Sell". The
// markers, the panel card, the own cards and Sell must therefore stay next to each other in this
// order. HS_END closes the list.
Hotspot gPurchaseHotspots[PURCHASE_RECORD_COUNT + 1] = {
    // The flag of gBuyNation, under the level buttons: never drawn (each cell shows its flag).
    Record(40, 79, 72, 105, HS_TRANSPARENT | HS_DISABLED),
    Record(48, 110, 64, 118, HS_TRANSPARENT | HS_DISABLED, 109, 199),   // nation arrows: never active
    Record(48, 66, 64, 74, HS_TRANSPARENT | HS_DISABLED, 110, 198),
    LevelButton(0), LevelButton(1), LevelButton(2),
    ClassButton(0), ClassButton(1), ClassButton(2), ClassButton(3), ClassButton(4), ClassButton(5), ClassButton(6),
    FlagArea(0), FlagArea(1), FlagArea(2), FlagArea(3), FlagArea(4),
    FlagArea(5), FlagArea(6), FlagArea(7), FlagArea(8), FlagArea(9),
    BuyCell(0), BuyCell(1), BuyCell(2), BuyCell(3), BuyCell(4),
    BuyCell(5), BuyCell(6), BuyCell(7), BuyCell(8), BuyCell(9),
    Record(569, 514, 595, 540, FLAGS_BUTTON, 81, 107, OnBuyButtonClick),
    Record(389, 71, 405, 79, HS_SHOWN | HS_ACTIVE, 110, -1, BuyListPageUp),
    Record(389, 456, 405, 464, HS_SHOWN | HS_ACTIVE, 109, -1, BuyListPageDown),
    Record(422, 78, 442, 91, FLAGS_HOVER_ONLY),
    ValueIcon(0), ValueIcon(1), ValueIcon(2), ValueIcon(3), ValueIcon(4), ValueIcon(5), ValueIcon(6), ValueIcon(7),
    ValueIcon(8), ValueIcon(9), ValueIcon(10), ValueIcon(11), ValueIcon(12), ValueIcon(13), ValueIcon(14), ValueIcon(15),
    AbilityIcon(0), AbilityIcon(1), AbilityIcon(2), AbilityIcon(3),
    AttachmentButton(0), AttachmentButton(1), AttachmentButton(2), AttachmentButton(3), AttachmentButton(4),
    AttachmentButton(5), AttachmentButton(6), AttachmentButton(7), AttachmentButton(8),
    Marker(0),  Marker(1),  Marker(2),  Marker(3),  Marker(4),  Marker(5),  Marker(6),
    Marker(7),  Marker(8),  Marker(9),  Marker(10), Marker(11), Marker(12), Marker(13),
    Marker(14), Marker(15), Marker(16), Marker(17), Marker(18), Marker(19), Marker(20),
    Marker(21), Marker(22), Marker(23), Marker(24), Marker(25), Marker(26), Marker(27),
    Record(448, 98, 565, 153, FLAGS_CARD, 219),
    OwnCard(0), OwnCard(1), OwnCard(2), OwnCard(3), OwnCard(4), OwnCard(5),
    SellRecord(),
    Record(723, 514, 749, 540, FLAGS_BUTTON, 98, 110, LeavePurchaseScreen),
    Record(756, 71, 772, 79, HS_SHOWN | HS_ACTIVE, 110, -1, OwnColumnPageUp),
    Record(756, 472, 772, 480, HS_SHOWN | HS_ACTIVE, 109, -1, OwnColumnPageDown),
    Record(0, 0, 800, 600, FLAGS_HOVER_ONLY, -1, TEXT_HELP_BUY),
    {.flags = HS_END},
};
// Checks only the number of records. Two swapped groups still compile, but clicks and hints then
// reach the wrong record.
static_assert(std::size(gPurchaseHotspots) == PURCHASE_RECORD_COUNT + 1);

namespace {

bool IsUpgradeMode() { return gGameMode == GM_UPGRADE; }

// Turns a stored slot into a unit at the moment of use, and gives null when the slot is no longer
// in use, so callers test the result.
Unit* OwnUnit(int slot)
{
  Unit* unit = GetUnitPtr(gCurrentPlayer, slot);
  return IsUnitSlotInUse(unit) ? unit : nullptr;
}

// The unit on own card k (0-5), or null.
Unit* OwnCardUnit(int k)
{
  const int row = gOwnListTop + k;
  // The row test leaves the cards beyond a short column empty: with 4 rows and top 0, cards 4 and
  // 5 give null.
  return k >= 0 && k < OWN_CARDS && row < gPlaceCount ? OwnUnit(gPlaceTable[row].slot) : nullptr;
}

// The equipment on buy cell c (0-9), 0 for none.
int CellEquipment(int c)
{
  const int row = gBuyListTop + c;
  // The test of c matters because callers pass differences of record indexes, which can fall
  // outside the ten cells.
  return c >= 0 && c < BUY_CELLS && row < gEquipListCount ? gEquipList[row] : 0;
}

// A linear search by slot. The row found holds only until the table is next sorted or rebuilt.
int PlaceRowOf(int slot)
{
  for (int row = 0; row < gPlaceCount; ++row)
    if (gPlaceTable[row].slot == slot)
      return row;
  return -1;
}

int ClampOwnTop(int top)
{
  // The highest top that still fills the column, never below 0. With 20 rows and six cards, 18
  // becomes 14; with 4 rows the limit would be -2, so the result is 0.
  return std::max(std::min(top, gPlaceCount - OWN_CARDS), 0);
}

// Redraws a record only when its flags really differ, so refreshing the class buttons does not
// repaint the unchanged ones.
void SetFlagsIfChanged(int index, u16 flags)
{
  if (gPurchaseHotspots[index].flags == flags)
    return;
  gPurchaseHotspots[index].flags = flags;
  DrawHotspot(index);
}

void DrawPurchaseBackdrop()
{
  // The map copied afresh (the main map's toolbar must not show through) with the first
  // panel, then the other two, saved as the background.
  DrawPanelBackdrop(&gPurchaseShapes, 1, PANEL_X[0], PANEL_Y, true);
  // A panel that cannot be drawn is only logged, and the set-up goes on without it.
  for (int i = 1; i < 3; ++i)
    if (!DrawShapeTranslucent(&gScreenContext, &gPurchaseShapes, 1 + i, PANEL_X[i], PANEL_Y))
      DebugPrint("ERROR : Drawing the purchase panel %d failed \n", 1 + i);
  // Has to come after the three panels, because full redraws start from this saved picture.
  SaveBackground();
}

void CountBuyListsByClass()
{
  for (int c = 1; c < CLASS_COUNT; ++c) {
    // Each call overwrites gEquipList and gEquipListCount, so the list of the last class is left
    // behind. A caller that shows buy cells afterwards has to build the wanted class again.
    BuildBuyList(c, gBuyNation, gScenario.startYear, gScenario.startMonth, 0, 0);
    gClassCounts[c] = gEquipListCount;
  }
}

void UpdateClassButtons()
{
  for (int i = 0; i < CLASS_BUTTONS; ++i) {
    const int equipClass = kClassOfButton[i];
    // There must be something to buy in the class, and for upgrading also a unit of that class in
    // the column, since -1 in gFirstRowOfClass means no row.
    const bool on = gClassCounts[equipClass] > 0 && (!IsUpgradeMode() || gFirstRowOfClass[equipClass] != -1);
    u16 flags = on ? FLAGS_BUTTON : FLAGS_OFF;
    if (equipClass == gBuyClass)
      flags |= HS_CHECKED;
    SetFlagsIfChanged(PURCHASE_CLASS_FIRST + i, flags);
  }
}

void ChooseStartClassButton()
{
  // Brings the HS_ACTIVE flags tested below up to date. It relies on CountBuyListsByClass having
  // run for gBuyNation.
  UpdateClassButtons();
  const auto active = [](int button) { return (gPurchaseHotspots[PURCHASE_CLASS_FIRST + button].flags & HS_ACTIVE) != 0; };
  if (!active(gBuyClassButton)) {
    const int* found = std::find_if(std::begin(kFallbackButtons), std::end(kFallbackButtons), active);
    // With no tanks on offer but some infantry, button 5 fails and button 3 is taken. If no class
    // has anything, the default stays and the buy list is empty.
    gBuyClassButton = u8(found != std::end(kFallbackButtons) ? *found : DEFAULT_CLASS_BUTTON);
  }
  gBuyClass = kClassOfButton[gBuyClassButton];
}

void RefreshOwnUnitColumn(bool noSelection)
{
  for (int k = 0; k < OWN_CARDS; ++k) {
    const int index = PURCHASE_OWN_FIRST + k;
    const Unit* unit = OwnCardUnit(k);
    Hotspot& card = gPurchaseHotspots[index];
    SetListButtonActive(gPurchaseHotspots, index, unit != nullptr);
    card.textId = s16(unit == nullptr ? -1 : IsUpgradeMode() ? TEXT_OWN_UPGRADE : TEXT_OWN_BUY);
    const bool marked = unit != nullptr && !noSelection && unit->slot == gPurchaseUnit;
    // Set after SetListButtonActive and rewritten for every card, so a mark does not stay behind
    // on a card that now shows another unit.
    card.flags = marked ? u16(card.flags | HS_CHECKED) : u16(card.flags & ~HS_CHECKED);
    DrawHotspot(index);
  }
}

void ScrollOwnColumnTo(int slot)
{
  const int row = PlaceRowOf(slot);
  // A row already in view leaves the column still. With top 0, row 5 changes nothing, while row 6
  // of 20 becomes the new top.
  if (row < 0 || (row >= gOwnListTop && row < gOwnListTop + OWN_CARDS))
    return;
  gOwnListTop = s16(ClampOwnTop(row));
}

// Starts the buy list anew for gBuyClass and gBuyNation: counts, class button, list, first page,
// no choice. The panel is left alone, so callers update it themselves when it still shows the old
// choice.
void RebuildBuyList()
{
  CountBuyListsByClass();
  const int* button = std::find(std::begin(kClassOfButton), std::end(kClassOfButton), gBuyClass);
  gBuyClassButton = u8(button != std::end(kClassOfButton) ? button - std::begin(kClassOfButton) : 0);
  UpdateClassButtons();
  // Comes after the counting, which left the list of another class in gEquipList.
  BuildBuyList(gBuyClass, gBuyNation, gScenario.startYear, gScenario.startMonth, 0, 0);
  gBuyListTop = 0;
  gBuyEquipment = 0;
  RefreshBuyCells(true);
}

void BuildUpgradeList(int player)
{
  // The whole table is emptied, not just the used rows, so no slot of an earlier list survives
  // behind gPlaceCount.
  for (PlaceTableEntry& entry : gPlaceTable)
    entry = {-1, PLACE_KEY_EMPTY};
  gPlaceCount = 0;
  gPlaceTop = 0;
  gPlaceSelected = -1;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit* unit = GetUnitPtr(player, slot);
    // Free slots, units flagged UF_SCENARIO and units that have yet to arrive cannot be upgraded
    // here.
    if (unit == nullptr || unit->status == US_FREE || (unit->flags & UF_SCENARIO) || unit->arrivalTurn != 0)
      continue;
    gPlaceTable[gPlaceCount++] = {s16(slot), 0};
  }
  SortPlaceTable(gPlaceTable, gPlaceCount);
}

void SelectUpgradeUnit()
{
  // A unit the list does not hold (none, or one not of the core army) gives way to the first.
  if (PlaceRowOf(gPurchaseUnit) < 0)
    gPurchaseUnit = gPlaceCount > 0 ? gPlaceTable[0].slot : s16(-1);
  const Unit* unit = OwnUnit(gPurchaseUnit);
  if (unit == nullptr)
    return;
  const int equipClass = GetOwnEquipmentClass(unit);
  // Compared before both globals are overwritten below. The set-up and the class buttons put
  // impossible values there on purpose to force a new list.
  const bool changed = equipClass != gBuyClass || unit->nation != gBuyNation;
  ScrollOwnColumnTo(unit->slot);
  gBuyClass = equipClass;
  gBuyNation = unit->nation;
  ShowInPurchasePanel(PANEL_OWN_UNIT);
  RefreshOwnUnitColumn(false);
  if (changed)
    RebuildBuyList();
  else
    RefreshBuyCells(true);
}

// Brings an own unit of gBuyClass into view and, if select is set, makes it gPurchaseUnit. A
// selected unit already of that class is kept. Returns true only when it has set the selection.
bool FindOwnUnitOfClass(bool select)
{
  const Unit* selected = OwnUnit(gPurchaseUnit);
  if (select && selected != nullptr && GetOwnEquipmentClass(selected) == gBuyClass)
    select = false;
  for (int k = 0; k < OWN_CARDS; ++k) {
    const Unit* unit = OwnCardUnit(k);
    if (unit == nullptr || GetOwnEquipmentClass(unit) != gBuyClass)
      continue;
    if (!select)
      return false;
    gPurchaseUnit = unit->slot;
    return true;
  }
  const int row = gBuyClass >= 0 && gBuyClass < CLASS_COUNT ? gFirstRowOfClass[gBuyClass] : -1;
  if (row < 0 || row >= gPlaceCount)
    return false;
  // The first row of the class goes to the top as far as the end of the table allows. With 20 rows
  // and first row 17 the top is clamped to 14, and the unit stands on card 3, counted from 0.
  gOwnListTop = s16(row);
  if (select)
    gPurchaseUnit = gPlaceTable[row].slot;
  gOwnListTop = s16(ClampOwnTop(gOwnListTop));
  return select;
}

// Applies the attachments and the cost as the panel shows them now, so it must run before the
// panel is filled for something else. Returns false without a selected unit or when the upgrade is
// refused.
bool UpgradeSelectedUnit(int equipment)
{
  Unit* unit = OwnUnit(gPurchaseUnit);
  if (unit == nullptr)
    return false;
  return UpgradeArmyUnit(unit, equipment, gPreviewUnit.attachments, GetPurchaseCost(equipment, PRICE_ORDINARY));
}

// The table outlives the visit, so each value is set for both cases; otherwise Upgrade's picture
// or the hidden level buttons would remain when buying next.
void SetModeRecords()
{
  Hotspot& help = gPurchaseHotspots[PURCHASE_SCREEN];
  Hotspot& buy = gPurchaseHotspots[PURCHASE_BUY];
  const int mode = gGameMode;
  help.textId = s16(mode == GM_UPGRADE ? TEXT_HELP_UPGRADE : mode == GM_PURCHASE_EDITOR ? TEXT_HELP_EDITOR : TEXT_HELP_BUY);
  buy.shapeId = s16(mode == GM_UPGRADE ? 93 : 81);
  buy.textId = s16(mode == GM_UPGRADE ? 66 : 107);
  gPurchaseHotspots[PURCHASE_SELL].flags = mode == GM_UPGRADE ? FLAGS_HIDDEN : FLAGS_OFF;
  for (int i = 0; i < BUY_LEVELS; ++i)
    gPurchaseHotspots[PURCHASE_LEVEL_FIRST + i].flags = mode == GM_UPGRADE ? FLAGS_HIDDEN : FLAGS_BUTTON;
}

// The set-up after the backdrop: what the mode lists and shows first.
void SetUpPurchaseScreen()
{
  // 1. The mode's own records, and a fresh state.
  SetModeRecords();
  gBuyListTop = gOwnListTop = 0;
  gBuyClass = 0;
  gBuyClassButton = DEFAULT_CLASS_BUTTON;
  gPanelShowsUnit = gPanelShowsEquipment = 0;
  gBuyLevel = 0;
  // Coming back from a unit information screen keeps the earlier return mode; otherwise Done would
  // lead back to that screen. Step 2 may leave at once, so this has to be settled before it.
  if (gLastGameMode != GM_UNIT_INFO && gLastGameMode != GM_INSPECT_UNIT)
    gPurchaseReturnMode = u8(gLastGameMode);
  // 2. Upgrading: the core army, from the unit asked for.
  if (IsUpgradeMode()) {
    BuildUpgradeList(gCurrentPlayer);
    if (gPlaceCount == 0) {
      DebugPrint("ERROR: Went to Upgrade with no units!\n");
      LeavePurchaseScreen();
      return;
    }
    gBuyNation = MAX_EQUIP_NATIONS;   // no nation: the unit's own is taken
    SelectUpgradeUnit();
    return;
  }
  // 3. Buying: the units waiting to be placed, the player's first nation.
  BuildPlaceTable(gCurrentPlayer);
  // Buying starts without a selected unit, whereas upgrading above keeps the slot stored by
  // OpenUpgradeScreen.
  gPurchaseUnit = -1;
  gBuyEquipment = 0;
  const int player = gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS ? gCurrentPlayer : 0;
  gBuyNation = gScenario.players[player].nations[0];
  CountBuyListsByClass();
  // Needs the counts just made, and sets the gBuyClass from which RebuildBuyList works below.
  ChooseStartClassButton();
  ShowInPurchasePanel(PANEL_EMPTY);
  RefreshOwnUnitColumn(false);
  RebuildBuyList();
}

void DrawPurchaseItem(int index)
{
  const Hotspot& h = gPurchaseHotspots[index];
  if (index == PURCHASE_NATION_FLAG) {
    // Nations count from 1 and flag shapes from 0, so nation 1 uses frame 0. Values outside 1-20
    // have no flag.
    if (gBuyNation >= 1 && gBuyNation <= 20)
      DrawShape(&gScreenContext, &gFlagShapes, gBuyNation - 1, h.left + 7, h.top + 7);
  } else if (index >= PURCHASE_CELL_FIRST && index < PURCHASE_CELL_FIRST + BUY_CELLS) {
    const int c = index - PURCHASE_CELL_FIRST;
    const int equipment = CellEquipment(c);
    if (equipment == 0) {
      ClearTextArea(AREA_CELL_NAME + c);
      ClearTextArea(AREA_CELL_PRICE + c);
      return;
    }
    const Equipment& type = GetEquipmentOrNone(equipment);
    int level = IsUpgradeMode() || gBuyLevel < 0 ? 0 : gBuyLevel;
    // The level is lowered for this card only. With gBuyLevel 2, a nation without level 2 is drawn
    // with level 1 and gBuyLevel stays as it is.
    if (level == 2 && !IsLevelTwoNation(type.nation))
      level = 1;
    DrawUnitCardDetails(&h, equipment, level, level);
    if (equipment == gBuyEquipment)
      DrawShape(&gScreenContext, &gInfoShapes, SELECTION_FRAME, h.left, h.top);
    if (type.nation >= 1 && type.nation <= 20)
      DrawShape(&gScreenContext, &gFlagShapes, type.nation - 1, h.left + 4, h.top + 37);
    SetTextColorIndex(9);
    PrintInArea(AREA_CELL_NAME + c, "%s", TextOf(TEXT_EQUIPMENT, equipment));
    // The list price without level or attachments: a value of 24 prints as 240. The full cost is
    // worked out by GetPurchaseCost.
    PrintInArea(AREA_CELL_PRICE + c, "%s %d", TextOf(TEXT_GUI, TEXT_COST), type.value * 10);
    // Text colour is shared state, so it goes back to 0 for whatever is printed next.
    SetTextColorIndex(0);
  } else if (index >= PURCHASE_OWN_FIRST && index < PURCHASE_OWN_FIRST + OWN_CARDS) {
    const int k = index - PURCHASE_OWN_FIRST;
    const Unit* unit = OwnCardUnit(k);
    if (unit == nullptr) {
      ClearTextArea(AREA_OWN_NAME + k);
      return;
    }
    DrawUnitCard(unit, &h);
    if (unit->slot == gPurchaseUnit)
      DrawShape(&gScreenContext, &gInfoShapes, SELECTION_FRAME, h.left, h.top);
    SetTextColorIndex(9);
    PrintInArea(AREA_OWN_NAME + k, "%s", GetUnitName(unit));
    SetTextColorIndex(0);
  } else if (index == PURCHASE_PANEL_CARD && (gPanelShowsUnit || gPanelShowsEquipment)) {
    DrawUnitCard(&gPreviewUnit, &h);
  }
}

// ---- clicks ----

void OnClassButtonClick()
{
  const int button = gActiveButton - PURCHASE_CLASS_FIRST;
  // A click on the class already shown does nothing, which keeps the page and the choice.
  if (button < 0 || button >= CLASS_BUTTONS || kClassOfButton[button] == gBuyClass)
    return;
  gBuyClassButton = u8(button);
  gBuyClass = kClassOfButton[button];
  UpdateAttachmentButtons();
  if (IsUpgradeMode()) {
    FindOwnUnitOfClass(true);
    // No unit has to match class 0, so SelectUpgradeUnit sees a change and rebuilds the list. It
    // must follow FindOwnUnitOfClass, which searches by gBuyClass. If nothing was found, the old
    // unit stays selected and brings its own class back.
    gBuyClass = 0;
    SelectUpgradeUnit();   // class and nation from the unit now selected
  } else {
    FindOwnUnitOfClass(false);
    RefreshOwnUnitColumn(false);
    RebuildBuyList();
    // RebuildBuyList has just cleared gBuyEquipment, so a panel showing equipment would no longer
    // match any choice. A panel showing an own unit stays.
    if (gPanelShowsEquipment)
      ShowInPurchasePanel(PANEL_EMPTY);
  }
  RequestRedraw(0);
}

void OnBuyCellClick()
{
  const int equipment = CellEquipment(gActiveButton - PURCHASE_CELL_FIRST);
  if (equipment == 0 || equipment == gBuyEquipment)
    return;
  // Read before ShowInPurchasePanel switches the panel to the equipment.
  const bool showedUnit = gPanelShowsUnit != 0;
  gBuyEquipment = s16(equipment);
  // Cleared first, so that Sell never offers the unit no longer chosen.
  if (!IsUpgradeMode())
    gPurchaseUnit = -1;
  ShowInPurchasePanel(PANEL_EQUIPMENT);
  RefreshBuyCells(false);
  // When upgrading, the column needs a new drawing only if the panel showed the unit until now, to
  // take its mark away; gPurchaseUnit itself stays, as the upgrade is for it.
  if (!IsUpgradeMode() || showedUnit)
    RefreshOwnUnitColumn(true);
}

void OnBuyButtonClick()
{
  // Cleared before the attempt, so undo is gone even when the purchase or upgrade is refused.
  gCanUndoMove = 0;
  if (IsUpgradeMode()) {
    if (!UpgradeSelectedUnit(gBuyEquipment))
      return;
    ShowPurchasePrestige();
    // The equipment is now on the unit, so the choice ends and the panel goes back to the own
    // unit.
    gBuyEquipment = 0;
    ShowInPurchasePanel(PANEL_OWN_UNIT);
    RefreshOwnUnitColumn(true);
    RefreshBuyCells(false);
    return;
  }
  PurchaseRequest request{};
  request.equipment = gBuyEquipment;
  // The attachments come from the panel's copy, where the attachment buttons keep them.
  request.attachment1 = gPreviewUnit.attachments[0];
  request.attachment2 = gPreviewUnit.attachments[1];
  request.player = gCurrentPlayer;
  request.priceKind = gBuyPriceKind;
  request.level = gBuyLevel;
  const s16 slot = PurchaseUnit(request);
  if (slot < 0 || gPlaceCount >= PLACE_TABLE_SIZE)
    return;   // refused: nothing changed
  // The new unit waits in the column for its placement.
  gPlaceTable[gPlaceCount++] = {slot, 0};
  // Sorted before scrolling, because sorting can move the new unit away from the last row.
  SortPlaceTable(gPlaceTable, gPlaceCount);
  ScrollOwnColumnTo(slot);
  RefreshOwnUnitColumn(true);
  const int cost = GetPurchaseCost(gBuyEquipment, gBuyPriceKind);
  // The same choice stays ready for another purchase, so it is weighed against what is left: a
  // cost of 240 with 160 prestige turns Buy off, with 240 it stays on.
  SetButtonActive(PURCHASE_BUY, cost < 0 || gPrestige[gCurrentPlayer] >= cost);
  DrawHotspot(PURCHASE_BUY);
  ShowPurchasePrestige();
  if (Unit* unit = OwnUnit(slot))
    unit->nation = GetEquipmentOrNone(unit->ownEquipment).nation;
}

void BuyListPageUp()
{
  const int top = std::max(gBuyListTop - BUY_CELLS, 0);
  if (top == gBuyListTop)
    return;
  gBuyListTop = s16(top);
  RefreshBuyCells(false);
}

void BuyListPageDown()
{
  int top = gBuyListTop + BUY_CELLS;
  // With 23 entries the tops are 0, 10 and then 13, because 20 + 10 passes the end. A further
  // click gives 13 again and changes nothing; paging up from there gives 3, then 0.
  if (top + BUY_CELLS >= gEquipListCount)
    top = std::max(gEquipListCount - BUY_CELLS, 0);   // the last page ends with the last entry
  if (top == gBuyListTop)
    return;
  gBuyListTop = s16(top);
  RefreshBuyCells(false);
}

void OnOwnUnitClick()
{
  const Unit* unit = OwnCardUnit(gActiveButton - PURCHASE_OWN_FIRST);
  if (unit == nullptr)
    return;
  gPurchaseUnit = unit->slot;
  // An own unit and a buy choice exclude each other in the panel, so the choice is dropped before
  // anything is redrawn.
  gBuyEquipment = 0;
  if (IsUpgradeMode()) {
    SelectUpgradeUnit();
    return;
  }
  ShowInPurchasePanel(PANEL_OWN_UNIT);
  RefreshBuyCells(true);
  RefreshOwnUnitColumn(false);
}

void OnSellButtonClick()
{
  Unit* unit = OwnUnit(gPurchaseUnit);
  if (IsUpgradeMode() || unit == nullptr)
    return;
  // The sale is tried only after a yes. A no or a refused sale leaves the selection and the panel
  // as they were.
  if (AskYesNo(TextOf(TEXT_GUI, TEXT_SELL_QUESTION), 1) && SellReserveUnit(unit)) {
    // Keeps the last card filled: with top 8 and 13 rows left, 8 + 6 >= 13 gives top 7.
    if (gOwnListTop + OWN_CARDS >= gPlaceCount)
      gOwnListTop = s16(std::max(gPlaceCount - OWN_CARDS, 0));
    gPurchaseUnit = -1;
    RefreshOwnUnitColumn(false);
    ShowPurchasePrestige();
    ShowInPurchasePanel(PANEL_EMPTY);
  }
  // Requested whatever the answer was, since the question has been on the screen either way.
  RequestRedraw(1);
}

void OwnColumnPageUp()
{
  const int top = std::max(gOwnListTop - OWN_CARDS, 0);
  if (top == gOwnListTop)
    return;
  gOwnListTop = s16(top);
  RefreshOwnUnitColumn(false);
}

void OwnColumnPageDown()
{
  // With 14 rows the tops go 0, 6, 8: the clamp stops at 14 - 6, so the last page is full.
  const int top = ClampOwnTop(gOwnListTop + OWN_CARDS);
  if (top == gOwnListTop)
    return;
  gOwnListTop = s16(top);
  RefreshOwnUnitColumn(false);
}

// ---- hover ----

bool IsHighlightedButton(int index)
{
  return (index >= PURCHASE_LEVEL_FIRST && index < PURCHASE_LEVEL_FIRST + BUY_LEVELS) || index == PURCHASE_BUY
         || (index >= PURCHASE_ATTACHMENT_FIRST && index < PURCHASE_ATTACHMENT_FIRST + 9) || index == PURCHASE_SELL
         || index == PURCHASE_DONE;
}

bool IsIconRecord(int index)
{
  // Covers the sixteen value icons and the four ability icons, which stand together just before
  // the attachment buttons.
  return index >= PURCHASE_ICON_FIRST && index < PURCHASE_ATTACHMENT_FIRST;
}

// The hint of a card or one of its markers; null to fall back on the record's own help.
const char* CardHint(char* out, size_t size, int index)
{
  const bool marker = index < PURCHASE_PANEL_CARD;
  // The seventeenth marker (offset 16) gives item 2 and area 2, that is the second own card. A
  // card's own index gives item 0 for the panel and 1-6 for the column.
  const int item = marker ? (index - PURCHASE_MARKER_FIRST) % MARKER_ITEMS : index - PURCHASE_PANEL_CARD;
  const int card = item == 0 ? int(PURCHASE_PANEL_CARD) : PURCHASE_OWN_FIRST + item - 1;
  // An inactive card holds no unit, so neither it nor its markers have a hint of their own.
  if (!(gPurchaseHotspots[card].flags & HS_ACTIVE))
    return nullptr;
  const Unit* unit = item == 0 ? &gPreviewUnit : OwnCardUnit(item - 1);
  if (unit == nullptr)
    return nullptr;
  if (marker) {
    const int area = (index - PURCHASE_MARKER_FIRST) / MARKER_ITEMS;   // the UnitCardArea order
    // A marker without a text of its own falls through to the hint of the card beneath it.
    if (const char* text = FormatCardAreaText(out, size, unit, area))
      return text;
  }
  const int help = gPurchaseHotspots[card].textId;
  // The panel card names its unit, while an own card explains what a click does. An own card
  // without help gives an empty text, which hides the hint.
  std::snprintf(out, size, "%s", item == 0 ? GetUnitName(unit) : help >= 0 ? TextOf(TEXT_GUI, help) : "");
  return out;
}

void PurchaseScreenHover()
{
  const int index = gActiveButton;
  const int old = gHelpButton;
  // Work is done only when the pointer reaches another record; staying on one redraws nothing.
  if (index == old || index < 0 || index > gHotspotCount || index >= PURCHASE_RECORD_COUNT)
    return;
  // 1. The old button loses its highlight.
  if (old >= 0 && old < PURCHASE_RECORD_COUNT
      && (IsHighlightedButton(old) || (IsIconRecord(old) && (gPurchaseHotspots[old].flags & HS_SHOWN))))
    DrawHotspot(old);
  Hotspot& h = gPurchaseHotspots[index];
  char text[TEXT_BUFFER_SIZE];
  if (IsHighlightedButton(index)) {
    // 2. A button: its highlight and help.
    if (h.flags & HS_ACTIVE)
      DrawHotspotHighlight();
    ShowHotspotHelp();
  } else if (index >= PURCHASE_FLAG_AREA_FIRST && index < PURCHASE_CELL_FIRST) {
    // 3. A buy cell's flag: the nation's name.
    const int nation = GetEquipmentOrNone(CellEquipment(index - PURCHASE_FLAG_AREA_FIRST)).nation;
    ShowPurchaseHint(nation >= 1 && nation <= 20 ? TextOf(TEXT_GUI, nation - 1) : "");
  } else if (index >= PURCHASE_CELL_FIRST && index < PURCHASE_BUY) {
    // 4. A buy cell: its help while it holds an entry.
    ShowPurchaseHint(h.textId >= 0 ? TextOf(TEXT_GUI, h.textId) : "");
  } else if (IsIconRecord(index)) {
    // 5. A value icon: drawn pressed once.
    if (h.flags & HS_SHOWN) {
      // The mark is set just for this one drawing and removed at once, so the next redraw in step
      // 1 shows the icon normal again.
      h.flags |= HS_CHECKED;
      DrawHotspot(index);
      h.flags &= ~HS_CHECKED;
    }
    ShowHotspotHelp();
  } else if (index >= PURCHASE_MARKER_FIRST && index < PURCHASE_SELL) {
    // 6. A card or its markers.
    const char* hint = CardHint(text, sizeof text, index);
    if (hint != nullptr)
      ShowPurchaseHint(hint);
    else
      ShowHotspotHelp();
  } else if (index == PURCHASE_SCREEN) {
    // 7. The screen's own help.
    ShowPurchaseHint(TextOf(TEXT_GUI, h.textId));
  } else {
    ShowHotspotHelp();
  }
  // Stored last, because the steps above need the previous record in old.
  gHelpButton = s16(index);
}

}  // namespace

void OpenPurchaseScreen()
{
  SetGameMode(GM_PURCHASE, 1);
}

void OpenEditorPurchaseScreen()
{
  SetGameMode(GM_PURCHASE_EDITOR, 1);
}

void OpenUpgradeScreen(int slot)
{
  // Stored before the mode change, since the set-up reads it to decide which unit comes first.
  gPurchaseUnit = s16(slot);
  SetGameMode(GM_UPGRADE, 1);
}

void EnterPurchaseScreen()
{
  SetHotspotList(gPurchaseHotspots);
  // Forgets the record last pointed at, so the first hover is taken as new and redraws no old
  // button.
  gHelpButton = -1;
  // Nothing is drawn while the screen sets itself up: the first full frame draws it whole.
  gSuppressButtonDrawing = 1;
  // Returning from a timed wait or a yes/no question keeps the backdrop, lists and selection.
  // Setting up again would lose the unit the question was about.
  if (gLastGameMode != GM_TIMED_WAIT && gLastGameMode != GM_YES_NO) {
    DrawPurchaseBackdrop();
    gPreviewUnit = Unit{};
    SetUpPurchaseScreen();
  }
  gSuppressButtonDrawing = 0;
  gRedrawScreen = 1;
}

void DrawPurchaseScreen()
{
  ClearTopAndBottomBars();
  if (!gRedrawScreen)
    return;
  // The background goes first and covers everything, so records, panel and prestige line all have
  // to be drawn again after it.
  RestoreBackground();
  DrawAllHotspots();
  DrawPurchasePanel();
  ShowPurchasePrestige();
  // Cleared only at the end: while it is set, RestorePurchaseButtonBackground does nothing, as the
  // whole background has just been put back.
  gRedrawScreen = 0;
}

void LeavePurchaseScreen()
{
  const int back = gPurchaseReturnMode;
  // The set-up can leave from within EnterPurchaseScreen while drawing is still suppressed, so the
  // next screen must not inherit that.
  gSuppressButtonDrawing = 0;
  if (back == GM_MAIN_MAP) {
    // Any rows in gPlaceTable lead on to deployment, and only an empty table goes straight to the
    // map. The editor makes the same choice below with its own deploy mode.
    if (gPlaceCount > 0) {
      gDeployWholeZone = 0;
      SetGameMode(GM_DEPLOY, 1);
    } else {
      SetGameMode(GM_MAIN_MAP, 1);
    }
    return;
  }
  if (!gInEditor) {
    gRedrawAll = 1;
    SetGameMode(back, 1);
  } else {
    SetGameMode(gPlaceCount > 0 ? int(GM_EDIT_DEPLOY) : back, 1);
  }
}

void RefreshBuyCells(bool noSelection)
{
  for (int c = 0; c < BUY_CELLS; ++c) {
    const int index = PURCHASE_CELL_FIRST + c;
    const int equipment = CellEquipment(c);
    Hotspot& cell = gPurchaseHotspots[index];
    SetListButtonActive(gPurchaseHotspots, index, equipment != 0);
    cell.textId = s16(equipment == 0 ? -1 : IsUpgradeMode() ? TEXT_CELL_UPGRADE : TEXT_CELL_BUY);
    // All four conditions are needed: without gPanelShowsEquipment, a choice the panel no longer
    // shows would still look pressed.
    const bool marked = equipment != 0 && !noSelection && gPanelShowsEquipment && equipment == gBuyEquipment;
    cell.flags = marked ? u16(cell.flags | HS_CHECKED) : u16(cell.flags & ~HS_CHECKED);
    DrawHotspot(index);
  }
  DrawHotspot(PURCHASE_NATION_FLAG);
}

void RestorePurchaseButtonBackground(int index)
{
  if (index < 0 || index >= PURCHASE_RECORD_COUNT || gRedrawScreen)
    return;
  // One area for each of the three panels: the records up to the last class button lie in the left
  // one, those from the first own card on in the right one, the rest in the middle.
  const int area = index <= PURCHASE_CLASS_FIRST + CLASS_BUTTONS - 1 ? AREA_BUTTON_BACK
                   : index >= PURCHASE_OWN_FIRST                     ? AREA_COLUMN_BACK
                                                                     : AREA_OTHER_BACK;
  // Two pixels below the picture, four under the move-mode icon.
  RestoreUnderButtonPicture(gPurchaseHotspots[index], area, 0, index == PURCHASE_ICON_FIRST + 5 ? 4 : 2);
}

void ShowPurchaseHint(const char* text)
{
  ClearTopBar();
  if (text == nullptr || text[0] == 0) {
    HideHint();
    return;
  }
  // Centred on x 400, the middle of the 800 wide screen: a text 120 wide starts at 340.
  ShowHint(400 - MeasureTextWidth(text) / 2, 5, 0, "%s", text);
}
