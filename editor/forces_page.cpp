// forces_page.cpp -- GM_EDIT_FORCES: ten unit cards paged by ten, the unit panel, the
// strength, level and name controls, the leader page button and Back.
//
// Owns the page's roster list. It is built when the page is entered from the player editor
// and kept when the leader page returns, so the selection stays.
#include "editor/forces_page.h"

#include "editor/edit_unit_panel.h"
#include "editor/editor_pages.h"
#include "editor/unit_edits.h"
#include "game/army.h"
#include "game/equipment.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "screens/briefing.h"
#include "screens/unit_panel.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Shows the units of gCurrentPlayer as cards, ten at a time, and lets one be picked for the shared
// unit panel. The roster is a sorted list of unit slots; a card finds its unit through
// gEditRosterTop plus its own number, so paging moves only that offset. Picking a card hands the
// unit to the panel, which reaches back through LAYOUT for its records and to redraw the picked
// card. The selection is held twice, as a roster row here and as a unit slot in the panel, and the
// two must be set and cleared together. Changes of state refresh the records first and then draw
// from them.
s16 gEditRosterCount = 0;
// Roster index of the unit on card 0.
s16 gEditRosterTop = 0;
// A row of the whole roster, not a card number, so it stays valid while paging; -1 for none.
s16 gRosterSelRow = -1;

namespace {

// These are indexes into gEditForcesButtons, so the order here and the order of the table must
// change together.
enum ForcesButton : int {
  FORCES_MARKER_0 = 0,   // 0-43: experience, leader, attachment 1, attachment 2 of the panel
                         // card (item 0) and the ten cards (items 1-10)
  FORCES_PANEL_CARD = 44,
  FORCES_CARD_0 = 45,
  FORCES_FLAG = 55,
  FORCES_ICON_0 = 56,    // 56-75: value and ability icons
  FORCES_PAGE_UP = 76,
  FORCES_PAGE_DOWN,
  FORCES_LEADER,
  FORCES_STRENGTH_UP,    // 79-85: the panel's controls
  FORCES_BACK = 86,
  FORCES_SCREEN,
  FORCES_BUTTON_COUNT
};
constexpr int MARKER_ITEMS = 1 + EDIT_ROSTER_CARDS;
// MarkerOf and the panel's layout compute record numbers from these counts; a change that breaks
// the arithmetic stops the build here.
static_assert(4 * MARKER_ITEMS == FORCES_PANEL_CARD);
static_assert(FORCES_STRENGTH_UP + EDIT_CONTROL_COUNT == FORCES_BACK);

// One entry for each unit slot, so the list cannot overflow.
constexpr int MAX_ROSTER = MAX_UNITS;
constexpr int AREA_CARD_NAME = 57, AREA_CARD_CLASS = 67;
constexpr int TEXT_LABEL = 565;
constexpr u8 TEXT_COLOUR = 9;
// The sort key is kept beside the slot so that inserting a unit need not work out the others' keys
// again.
struct RosterEntry {
  s16 slot;
  u8 key;
};
RosterEntry gEditRoster[MAX_ROSTER];

void ForcesPostDraw(int index);
void ForcesHover();
void SelectEditRosterCard();
void EditRosterPageUp();
void EditRosterPageDown();
void OpenLeaderPage();
void RedrawSelectedCard();

constexpr EditPanelProcs PROCS = {ForcesPostDraw, ForcesHover, EditForcesEscape};

Hotspot Marker(int item, int area)
{
  if (item == 0)
    return MakeEditPanelMarker(area, PROCS);
  // Cards fill rows of two from the left: k = 3 is row 1, column 1.
  const int k = item - 1, r = k / 2, c = k % 2;
  // Areas 0 and 1 are the left pair, 2 and 3 the right; even areas lie above odd ones. Area 3 of
  // card 3 is at 415 + 143 = 558, 96 + 88 = 184.
  const int left = (area < 2 ? 324 : 415) + 143 * c;
  const int top = (area % 2 == 0 ? 71 : 96) + 88 * r;
  return {.flags = HS_DISABLED, .left = s16(left), .top = s16(top), .right = s16(left + 17), .bottom = s16(top + 16),
          .rightClick = EditForcesEscape, .hover = ForcesHover};
}

Hotspot Card(int k)
{
  const int r = k / 2, c = k % 2;
  // Starts disabled; RefreshEditRosterCards enables the cards that have a unit. Card 3 covers
  // 463-580 by 153-208, which encloses its four markers.
  return {.flags = HS_POST_DRAW | HS_SHOWN | HS_DISABLED | HS_PRE_DRAW, .left = s16(320 + 143 * c), .top = s16(65 + 88 * r),
          .right = s16(437 + 143 * c), .bottom = s16(120 + 88 * r), .shapeId = 219,
          .preDraw = RestoreEditRecordBackground, .postDraw = ForcesPostDraw, .click = SelectEditRosterCard,
          .rightClick = EditForcesEscape, .hover = ForcesHover};
}

Hotspot Button(int left, int top, int right, int bottom, int shape, int hint, HotspotProc click)
{
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = s16(left), .top = s16(top), .right = s16(right),
          .bottom = s16(bottom), .shapeId = s16(shape), .textId = s16(hint), .preDraw = RestoreEditRecordBackground,
          .click = click, .rightClick = EditForcesEscape, .hover = ForcesHover};
}

// One area for all eleven items, panel first: the order that MarkerOf takes apart.
#define MARKERS(area)                                                                                             \
  Marker(0, area), Marker(1, area), Marker(2, area), Marker(3, area), Marker(4, area), Marker(5, area),            \
      Marker(6, area), Marker(7, area), Marker(8, area), Marker(9, area), Marker(10, area)
#define ICONS(i) MakeEditPanelIcon(i, PROCS), MakeEditPanelIcon(i + 1, PROCS), MakeEditPanelIcon(i + 2, PROCS), \
      MakeEditPanelIcon(i + 3, PROCS)

// A record's position is its ForcesButton number. The markers go area by area, and the HS_END
// record closes the table.
Hotspot gEditForcesButtons[] = {
    MARKERS(0), MARKERS(1), MARKERS(2), MARKERS(3),
    MakeEditPanelCard(PROCS),
    Card(0), Card(1), Card(2), Card(3), Card(4), Card(5), Card(6), Card(7), Card(8), Card(9),
    MakeEditPanelFlag(PROCS),
    ICONS(0), ICONS(4), ICONS(8), ICONS(12), ICONS(16),
    Button(583, 67, 599, 75, 110, -1, EditRosterPageUp),
    Button(583, 461, 599, 469, 109, -1, EditRosterPageDown),
    Button(409, 508, 435, 534, 150, 564, OpenLeaderPage),
    MakeEditPanelControl(EDIT_STRENGTH_UP, PROCS), MakeEditPanelControl(EDIT_STRENGTH_DOWN, PROCS),
    MakeEditPanelControl(EDIT_STRENGTH_SHOW, PROCS), MakeEditPanelControl(EDIT_LEVEL_UP, PROCS),
    MakeEditPanelControl(EDIT_LEVEL_DOWN, PROCS), MakeEditPanelControl(EDIT_LEVEL_SHOW, PROCS),
    MakeEditPanelControl(EDIT_NAME, PROCS),
    Button(553, 508, 579, 534, 98, 110, EditForcesEscape),
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 799, .bottom = 599, .textId = 534,
     .rightClick = EditForcesEscape, .hover = ForcesHover},
    {.flags = HS_END},
};
#undef ICONS
#undef MARKERS
// Proves the number of records only; two swapped records would still compile.
static_assert(sizeof gEditForcesButtons / sizeof gEditForcesButtons[0] == FORCES_BUTTON_COUNT + 1);

// The panel card is item 0 of each marker area, so its records are the first of each run: 0, 11,
// 22 and 33.
const EditPanelLayout LAYOUT = {
    .list = gEditForcesButtons,
    .markers = {0, MARKER_ITEMS, 2 * MARKER_ITEMS, 3 * MARKER_ITEMS},
    .card = FORCES_PANEL_CARD,
    .flag = FORCES_FLAG,
    .firstIcon = FORCES_ICON_0,
    .strengthUp = FORCES_STRENGTH_UP,
    .unitChanged = RedrawSelectedCard,
};

// The unit of card k, or null.
Unit* CardUnit(int k)
{
  // Past the end of the roster the slot is -1 and there is no unit; callers test the result for
  // null.
  return GetUnitPtr(gCurrentPlayer, GetEditRosterSlot(gEditRosterTop + k));
}

void SetCardFlags(int button, bool active, bool checked)
{
  Hotspot& h = gEditForcesButtons[button];
  // Active and disabled exclude each other, so each is cleared when the other is set.
  u16 flags = active ? u16((h.flags | HS_ACTIVE) & ~HS_DISABLED) : u16((h.flags & ~HS_ACTIVE) | HS_DISABLED);
  flags = checked ? u16(flags | HS_CHECKED) : u16(flags & ~HS_CHECKED);
  h.flags = flags;
}

void RefreshEditRosterCards()
{
  for (int k = 0; k < EDIT_ROSTER_CARDS; ++k) {
    const Unit* unit = CardUnit(k);
    // The selection is matched by unit slot, so the mark follows the unit when the cards are
    // paged.
    SetCardFlags(FORCES_CARD_0 + k, unit != nullptr, unit != nullptr && gEditRosterShowsUnit && unit->slot == gEditRosterUnit);
    // Empty cards are drawn too, which wipes the unit an earlier page left there.
    DrawHotspotOf(gEditForcesButtons, FORCES_CARD_0 + k);
  }
}

void RefreshEditForcesPanel()
{
  // The records come first, since the drawing below reads their states.
  SetEditPanelRecords();
  const Unit* unit = GetEditRosterUnit();
  SetListButtonActive(gEditForcesButtons, FORCES_LEADER, unit != nullptr && UnitMayHaveLeader(unit) ? 1 : 0);
  DrawEditPanel();
  // What these four show depends on the selected unit, so they are drawn again over the fresh
  // panel.
  for (int b : {FORCES_STRENGTH_UP + EDIT_NAME, int(FORCES_LEADER), FORCES_STRENGTH_UP + EDIT_STRENGTH_SHOW,
                FORCES_STRENGTH_UP + EDIT_LEVEL_SHOW})
    DrawHotspotOf(gEditForcesButtons, b);
}

void RedrawSelectedCard()
{
  // Nothing is drawn when the selected row is on another page: row 13 is card 3 while the top is
  // 10, and no card while it is 0.
  for (int k = 0; k < EDIT_ROSTER_CARDS; ++k)
    if (gEditRosterTop + k == gRosterSelRow)
      DrawHotspotOf(gEditForcesButtons, FORCES_CARD_0 + k);
}

void DrawCardTexts(int k, const Unit* unit)
{
  if (unit == nullptr) {
    // Without this the name and class of the unit shown before would stay on an empty card.
    ClearTextArea(AREA_CARD_NAME + k);
    ClearTextArea(AREA_CARD_CLASS + k);
    return;
  }
  SetTextColorIndex(TEXT_COLOUR);
  PrintInArea(AREA_CARD_NAME + k, "%s", GetUnitName(unit));
  PrintInArea(AREA_CARD_CLASS + k, "%s", GetClassName(&GetUnitEquipmentOrNone(unit)));
  SetTextColorIndex(0);
}

void ForcesPostDraw(int index)
{
  if (index >= FORCES_CARD_0 && index < FORCES_CARD_0 + EDIT_ROSTER_CARDS) {
    const int k = index - FORCES_CARD_0;
    const Unit* unit = CardUnit(k);
    // The unit's picture goes down first and the texts over it; an empty card gets only its texts
    // cleared.
    if (unit != nullptr)
      DrawUnitCard(unit, &gEditForcesButtons[index]);
    DrawCardTexts(k, unit);
    return;
  }
  EditPanelPostDraw(index);
}

void SelectEditRosterCard()
{
  const int k = gActiveButton - FORCES_CARD_0;
  const Unit* unit = CardUnit(k);
  // A click on the unit already shown changes nothing, so the page is not redrawn for it.
  if (unit == nullptr || (gEditRosterShowsUnit && unit->slot == gEditRosterUnit))
    return;
  gRosterSelRow = s16(gEditRosterTop + k);
  // Before the cards are refreshed, because their checked state is read from the panel's
  // selection.
  ShowUnitInEditPanel(unit);
  RefreshEditRosterCards();
  RefreshEditForcesPanel();
}

void EditRosterPageUp()
{
  // A short step back stops at the start: from top 7 it goes to 0, not -3.
  const int top = gEditRosterTop - EDIT_ROSTER_CARDS < 0 ? 0 : gEditRosterTop - EDIT_ROSTER_CARDS;
  if (top == gEditRosterTop)
    return;
  gEditRosterTop = s16(top);
  RefreshEditRosterCards();
}

void EditRosterPageDown()
{
  int top = gEditRosterTop + EDIT_ROSTER_CARDS;
  // The last page is kept full: with 23 units, going down from 10 would leave 3 cards, so the top
  // becomes 13. With fewer than ten units the result is negative and is raised to 0 below.
  if (gEditRosterCount - top < EDIT_ROSTER_CARDS)
    top = gEditRosterCount - EDIT_ROSTER_CARDS;
  if (top < 0)
    top = 0;
  if (top == gEditRosterTop)
    return;
  gEditRosterTop = s16(top);
  RefreshEditRosterCards();
}

void OpenLeaderPage()
{
  // The leader page works on the selected unit, so without one the button does nothing.
  if (GetEditRosterUnit() == nullptr)
    return;
  SetGameMode(GM_EDIT_LEADERS, 1);
}

// Which marker area (0-3) and item (0 panel, 1-10 cards) a record is; false for others.
bool MarkerOf(int index, int* area, int* item)
{
  // Record 25 is area 2, item 3. For any other record the two outputs are left untouched.
  if (index < FORCES_MARKER_0 || index >= FORCES_PANEL_CARD)
    return false;
  *area = index / MARKER_ITEMS;
  *item = index % MARKER_ITEMS;
  return true;
}

bool IsRedrawnOnLeave(int index)
{
  // The records whose look the hover may change, and which must be restored. The page arrows get
  // no mark; a gHelpButton of -1 fails the range.
  return (index >= FORCES_ICON_0 && index <= FORCES_BACK && index != FORCES_PAGE_UP && index != FORCES_PAGE_DOWN);
}

void ForcesHover()
{
  const int active = gActiveButton;
  // Also keeps the index inside the table, short of its closing record.
  if (active == gHelpButton || active < 0 || active >= FORCES_BUTTON_COUNT)
    return;
  if (IsRedrawnOnLeave(gHelpButton))
    DrawHotspotOf(gEditForcesButtons, gHelpButton);
  int area = 0, item = 0;
  const Hotspot& h = gEditForcesButtons[active];
  // Item 0 belongs to the panel card and falls through to RunEditPanelHover.
  if (MarkerOf(active, &area, &item) && item > 0) {
    ShowEditCardHint(CardUnit(item - 1), area, h);
  } else if (active >= FORCES_CARD_0 && active < FORCES_CARD_0 + EDIT_ROSTER_CARDS) {
    ShowEditCardHint(CardUnit(active - FORCES_CARD_0), -1, h);
  } else if (!RunEditPanelHover(active)) {
    // The leader and Back buttons are the page's own, so the panel's hover does not frame them.
    if (active == FORCES_LEADER || active == FORCES_BACK)
      DrawHotspotHighlight();
    ShowHotspotHelp();
  }
  // Set last, because the redraw above still needs the button the mouse came from.
  gHelpButton = s16(active);
}

}  // namespace

int GetEditRosterSlot(int i)
{
  // Answers -1 outside the list, which lets a card past the last unit ask without a test of its
  // own.
  return (i >= 0 && i < gEditRosterCount) ? gEditRoster[i].slot : -1;
}

void BuildEditRosterList()
{
  gEditRosterCount = 0;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit* unit = GetUnitPtr(gCurrentPlayer, slot);
    if (!IsUnitSlotInUse(unit))
      continue;
    // A negative key keeps the unit out of the roster.
    const int key = GetRosterSortKey(unit);
    if (key < 0)
      continue;
    // Before the first entry with a greater key: equal keys keep slot order.
    int at = gEditRosterCount;
    for (int i = 0; i < gEditRosterCount; ++i)
      if (gEditRoster[i].key > key) {
        at = i;
        break;
      }
    // Moved from the end backwards, so no entry is overwritten before it has been copied. With
    // keys 2, 5, 5 a new 3 goes in at 1 and a new 5 at the end.
    for (int i = gEditRosterCount; i > at; --i)
      gEditRoster[i] = gEditRoster[i - 1];
    gEditRoster[at] = {s16(slot), u8(key)};
    ++gEditRosterCount;
  }
}

void EnterEditForces()
{
  // 1. Set up without drawing: the whole page is drawn once at the end.
  gSuppressButtonDrawing = 1;
  SetHotspotList(gEditForcesButtons);
  // Needed before any panel function below is called, since they find their records through the
  // current layout.
  SetEditPanelLayout(&LAYOUT);
  // Back from a wait or a text entry the page goes on as it was: roster and selection stay and no
  // redraw is asked for. Drawing must be allowed again on this way out too.
  if (gLastGameMode == GM_TIMED_WAIT || gLastGameMode == GM_TEXT_ENTRY) {
    gSuppressButtonDrawing = 0;
    return;
  }
  // 2. The dimmed map under the roster's panel: the map view afresh, without the player editor's buttons.
  DrawPanelBackdrop(&gPurchaseShapes, 2, 105, 38, true);
  // 3. A fresh list, unless back from the leader page.
  if (gLastGameMode != GM_EDIT_LEADERS) {
    BuildEditRosterList();
    // The panel and the row are cleared together, so neither points at a unit of the previous
    // roster.
    ShowUnitInEditPanel(nullptr);
    gRosterSelRow = -1;
    gEditRosterTop = 0;
  }
  // 4. The panel and the cards.
  RefreshEditForcesPanel();
  RefreshEditRosterCards();
  gSuppressButtonDrawing = 0;
  // DrawEditForces does nothing without this flag.
  gRedrawScreen = 1;
  RequestRedraw(0);
}

void DrawEditForces()
{
  if (!gRedrawScreen)
    return;
  // The background goes first and the records, panel and texts over it; the flag is cleared at the
  // end so the page is painted once per request.
  RestoreBackground();
  DrawHotspotTable(gEditForcesButtons);
  DrawEditPanel();
  DrawEditBudgetLine();
  SetTextColorIndex(TEXT_COLOUR);
  PrintXY(138, 489, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_LABEL));
  SetTextColorIndex(0);
  gRedrawScreen = 0;
}

// Used by Back and by the right click. The next entry from the player editor builds a new roster
// with nothing selected.
void EditForcesEscape() { SetGameMode(GM_EDIT_PLAYER, 1); }
