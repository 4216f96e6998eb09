// leader_page.cpp -- GM_EDIT_LEADERS: thirteen offer rows paged by thirteen, the unit panel
// and its controls, and Back.
//
// Owns the offer list, built for gEditPreviewUnit on entry. A row is checked while its offer
// is the unit's leader request.
#include "editor/leader_page.h"

#include <algorithm>

#include "editor/edit_unit_panel.h"
#include "editor/editor_pages.h"
#include "editor/unit_edits.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/text_table.h"
#include "screens/briefing.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Shows the leader offers for the previewed unit as a window of thirteen rows over a longer list,
// and writes the row clicked to the roster unit. Entry builds the list and opens the window on the
// unit's current request; paging moves the window, and each row finds its offer again from the
// window's top plus its own position. A successful choice goes to the roster unit first and is
// then copied back to gEditPreviewUnit, which the row checks are read from. Hotspot indices tie
// the button table, the row arithmetic and the shared unit panel together, so all three must keep
// the same order.
s16 gAbilityCount = 0;
// List index of the offer in the first row; it stays between 0 and max(0, count - 13), so a list
// of more than 13 offers fills every row.
s16 gAbilityTop = 0;
// The selected offer's value, not its index in the list or its row; 0 is the "no leader" offer.
s16 gAbilitySel = 0;

namespace {

// These values are indices into gEditLeaderButtons, so a record added or moved there needs the
// same change here.
enum LeaderButton : int {
  LEADER_MARKER_0 = 0,   // 0-3: the panel card's areas
  LEADER_PANEL_CARD = 4,
  LEADER_FLAG = 5,
  LEADER_ICON_0 = 6,     // 6-25: value and ability icons
  LEADER_ROW_0 = 26,     // 26-38: the offers
  LEADER_ROW_LAST = LEADER_ROW_0 + 12,
  LEADER_PAGE_UP,
  LEADER_PAGE_DOWN,
  LEADER_STRENGTH_UP,    // 41-47: the panel's controls
  LEADER_BACK = LEADER_STRENGTH_UP + EDIT_CONTROL_COUNT,
  LEADER_SCREEN,
  LEADER_BUTTON_COUNT
};
constexpr int OFFER_ROWS = LEADER_ROW_LAST - LEADER_ROW_0 + 1;
static_assert(OFFER_ROWS == 13 && LEADER_BACK == 48 && LEADER_BUTTON_COUNT == 50);

constexpr int TEXT_NO_LEADER = 269, TEXT_RANDOM_LEADER = 313, TEXT_ABILITY_NAMES = 269;
constexpr int TEXT_LABEL = 565, TEXT_TITLE = 568;
constexpr int ROW_MARK = 1;   // MG_SNAP frame
constexpr u8 SELECTED_COLOUR = 8, TEXT_COLOUR = 9;

// Entries from gAbilityCount on are not valid; read through GetAbilityOffer, which answers -1 for
// them.
s32 gAbilityList[MAX_LEADER_OFFERS];

void LeaderPostDraw(int index);
void LeaderHover();
void ChooseAbility();
void AbilityPageUp();
void AbilityPageDown();

// The shared panel's records get this page's routines, so LeaderPostDraw and LeaderHover see panel
// buttons as well as offer rows and must pass them on.
constexpr EditPanelProcs PROCS = {LeaderPostDraw, LeaderHover, EditLeadersEscape};

// Rows are 29 pixels apart: row 0 starts at y 73 and row 12 at 73 + 348 = 421, ending at 447.
Hotspot OfferRow(int k)
{
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW, .left = 314, .top = s16(73 + 29 * k),
          .right = 575, .bottom = s16(99 + 29 * k), .shapeId = 155, .textId = 564,
          .preDraw = RestoreEditRecordBackground, .postDraw = LeaderPostDraw, .click = ChooseAbility,
          .rightClick = EditLeadersEscape, .hover = LeaderHover};
}

// Starts without HS_SHOWN; RefreshAbilityRows sets it when the offers exceed one page.
Hotspot Arrow(int top, int shape, HotspotProc click)
{
  return {.flags = HS_ACTIVE | HS_PRE_DRAW, .left = 583, .top = s16(top), .right = 599, .bottom = s16(top + 8),
          .shapeId = s16(shape), .preDraw = RestoreEditRecordBackground, .click = click,
          .rightClick = EditLeadersEscape, .hover = LeaderHover};
}

// Four consecutive icon records; the five uses below make icons 0-19, which are buttons 6-25.
#define ICONS(i) MakeEditPanelIcon(i, PROCS), MakeEditPanelIcon(i + 1, PROCS), MakeEditPanelIcon(i + 2, PROCS), \
      MakeEditPanelIcon(i + 3, PROCS)

Hotspot gEditLeaderButtons[] = {
    MakeEditPanelMarker(0, PROCS), MakeEditPanelMarker(1, PROCS), MakeEditPanelMarker(2, PROCS),
    MakeEditPanelMarker(3, PROCS),
    MakeEditPanelCard(PROCS),
    MakeEditPanelFlag(PROCS),
    ICONS(0), ICONS(4), ICONS(8), ICONS(12), ICONS(16),
    OfferRow(0), OfferRow(1), OfferRow(2), OfferRow(3), OfferRow(4), OfferRow(5), OfferRow(6),
    OfferRow(7), OfferRow(8), OfferRow(9), OfferRow(10), OfferRow(11), OfferRow(12),
    Arrow(73, 110, AbilityPageUp), Arrow(439, 109, AbilityPageDown),
    MakeEditPanelControl(EDIT_STRENGTH_UP, PROCS), MakeEditPanelControl(EDIT_STRENGTH_DOWN, PROCS),
    MakeEditPanelControl(EDIT_STRENGTH_SHOW, PROCS), MakeEditPanelControl(EDIT_LEVEL_UP, PROCS),
    MakeEditPanelControl(EDIT_LEVEL_DOWN, PROCS), MakeEditPanelControl(EDIT_LEVEL_SHOW, PROCS),
    MakeEditPanelControl(EDIT_NAME, PROCS),
    {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = 553, .top = 508, .right = 579, .bottom = 534, .shapeId = 98,
     .textId = 110, .preDraw = RestoreEditRecordBackground, .click = EditLeadersEscape,
     .rightClick = EditLeadersEscape, .hover = LeaderHover},
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 799, .bottom = 599, .rightClick = EditLeadersEscape,
     .hover = LeaderHover},
    {.flags = HS_END},
};
#undef ICONS
// The extra record is the HS_END terminator. This checks the number of records, not their order.
static_assert(sizeof gEditLeaderButtons / sizeof gEditLeaderButtons[0] == LEADER_BUTTON_COUNT + 1);

// Tells the shared panel code where its records sit in this page's table. The icons and the
// controls are given by their first index, so each group must stay consecutive.
const EditPanelLayout LAYOUT = {
    .list = gEditLeaderButtons,
    .markers = {0, 1, 2, 3},
    .card = LEADER_PANEL_CARD,
    .flag = LEADER_FLAG,
    .firstIcon = LEADER_ICON_0,
    .strengthUp = LEADER_STRENGTH_UP,
    .unitChanged = nullptr,
};

// Without a matching request the list opens at the top with offer 0 selected.
void BuildAbilityList()
{
  gAbilityTop = 0;
  gAbilitySel = 0;
  gAbilityCount = s16(BuildLeaderOffers(&gEditPreviewUnit, gAbilityList));
  // The unit's request is the chosen offer, and the list opens on it.
  for (int i = 0; i < gAbilityCount; ++i)
    if (gAbilityList[i] == gEditPreviewUnit.leaderRequest) {
      gAbilitySel = s16(gAbilityList[i]);
      gAbilityTop = s16(i);
    }
  // Pulls the top back so the last page is full: with 20 offers and the request at index 15, 15 +
  // 13 passes 20 and the top becomes 7. A list shorter than a page stays at 0.
  if (gAbilityTop + OFFER_ROWS > gAbilityCount)
    gAbilityTop = s16(std::max(0, gAbilityCount - OFFER_ROWS));
}

// Shown and active change together, so a row without an offer is neither drawn as a button nor
// clickable.
void SetRowFlags(int button, bool shown, bool checked)
{
  Hotspot& h = gEditLeaderButtons[button];
  u16 flags = shown ? u16(h.flags | HS_SHOWN | HS_ACTIVE) : u16(h.flags & ~(HS_SHOWN | HS_ACTIVE));
  flags = checked ? u16(flags | HS_CHECKED) : u16(flags & ~HS_CHECKED);
  h.flags = flags;
}

// Unforced, a row is redrawn just when its flags change. Paging can put a different offer in a row
// with identical flags, so callers that move the window must force the redraw.
void RefreshAbilityRows(bool forced)
{
  for (int k = 0; k < OFFER_ROWS; ++k) {
    const int offer = GetAbilityOffer(gAbilityTop + k);
    const u16 before = gEditLeaderButtons[LEADER_ROW_0 + k].flags;
    SetRowFlags(LEADER_ROW_0 + k, offer >= 0, offer >= 0 && offer == gEditPreviewUnit.leaderRequest);
    if (forced || gEditLeaderButtons[LEADER_ROW_0 + k].flags != before) {
      // A row without an offer gets its background back, which removes whatever text or mark stood
      // there.
      if (offer < 0)
        RestoreEditRecordBackground(LEADER_ROW_0 + k);
      DrawHotspotOf(gEditLeaderButtons, LEADER_ROW_0 + k);
    }
  }
  // The arrows' flags change here without a redraw; on entry the full page draw that follows
  // paints them.
  const bool paged = gAbilityCount > OFFER_ROWS;
  for (int b : {int(LEADER_PAGE_UP), int(LEADER_PAGE_DOWN)}) {
    Hotspot& h = gEditLeaderButtons[b];
    h.flags = paged ? u16(h.flags | HS_SHOWN) : u16(h.flags & ~HS_SHOWN);
  }
}

void LeaderPostDraw(int index)
{
  if (index < LEADER_ROW_0 || index > LEADER_ROW_LAST) {
    EditPanelPostDraw(index);
    return;
  }
  // The table index becomes a list index: button 28 with the window's top at 13 is offer 13 + 28 -
  // 26 = 15.
  const int offer = GetAbilityOffer(gAbilityTop + index - LEADER_ROW_0);
  if (offer < 0)
    return;
  // Offers 0 and random have texts of their own; any other is an offset from the name base, so
  // offer 3 prints text 272.
  const int text = offer == 0 ? TEXT_NO_LEADER : offer == LEADER_REQUEST_RANDOM ? TEXT_RANDOM_LEADER : TEXT_ABILITY_NAMES + offer;
  const Hotspot& h = gEditLeaderButtons[index];
  SetTextColorIndex(offer == gAbilitySel ? SELECTED_COLOUR : TEXT_COLOUR);
  PrintCentredInRect(h.left + 10, h.top + 6, h.right - 10, h.bottom - 4, &gScreenContext, "%s", TextOf(TEXT_GUI, text));
  SetTextColorIndex(0);
}

// Clicking the offer already selected does nothing. The list is not rebuilt after a choice, so the
// window stays where it is.
void ChooseAbility()
{
  const int offer = GetAbilityOffer(gAbilityTop + gActiveButton - LEADER_ROW_0);
  Unit* unit = GetEditRosterUnit();
  if (offer < 0 || offer == gAbilitySel || unit == nullptr)
    return;
  gAbilitySel = s16(offer);
  // Without a free leader slot the unit keeps what it had: the rows show that.
  if (ChooseUnitLeader(unit, offer))
    gEditPreviewUnit = *unit;
  else
    gAbilitySel = gEditPreviewUnit.leaderRequest;
  // Forced, because the selection colour depends on gAbilitySel, which is not part of the flags
  // the unforced path compares.
  RefreshAbilityRows(true);
  DrawHotspotOf(gEditLeaderButtons, LEADER_PANEL_CARD);
}

// Steps back a full page but stops at 0, so a top of 17 goes to 4 and then to 0.
void AbilityPageUp()
{
  const int top = std::max(0, gAbilityTop - OFFER_ROWS);
  if (top == gAbilityTop)
    return;
  gAbilityTop = s16(top);
  RefreshAbilityRows(true);
}

void AbilityPageDown()
{
  int top = gAbilityTop + OFFER_ROWS;
  // The last step is shortened to keep the page full: with 30 offers the top goes 0, 13, 17, since
  // 26 would leave four rows. With fewer than 13 offers this turns negative, and the next line
  // brings it back to 0.
  if (gAbilityCount - top < OFFER_ROWS)
    top = gAbilityCount - OFFER_ROWS;
  top = std::max(0, top);
  if (top == gAbilityTop)
    return;
  gAbilityTop = s16(top);
  RefreshAbilityRows(true);
}

// Covers the icons, the offer rows and everything from the first panel control on; the card areas,
// the flag and the two page arrows are left out.
bool IsRedrawnOnLeave(int index)
{
  return (index >= LEADER_ICON_0 && index <= LEADER_ROW_LAST) || index >= LEADER_STRENGTH_UP;
}

// Acts when the pointer reaches a different button; gHelpButton holds the one it was on before.
void LeaderHover()
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= LEADER_BUTTON_COUNT)
    return;
  // Redrawing the button just left removes its hover mark. The full-screen record is excluded, as
  // it has no picture of its own.
  if (IsRedrawnOnLeave(gHelpButton) && gHelpButton < LEADER_SCREEN)
    DrawHotspotOf(gEditLeaderButtons, gHelpButton);
  const Hotspot& h = gEditLeaderButtons[active];
  if (active >= LEADER_ROW_0 && active <= LEADER_ROW_LAST) {
    if (h.flags & HS_SHOWN)
      DrawShape(&gScreenContext, &gMplayShapes, ROW_MARK, h.left, h.top);
    ShowHotspotHelp();
  } else if (!RunEditPanelHover(active)) {
    if (active == LEADER_BACK)
      DrawHotspotHighlight();
    ShowHotspotHelp();
  }
  // Set last, because the redraw above needs the previous button.
  gHelpButton = s16(active);
}

}  // namespace

int GetAbilityOffer(int i)
{
  return (i >= 0 && i < gAbilityCount) ? gAbilityList[i] : -1;
}

void EnterEditLeaders()
{
  gSuppressButtonDrawing = 1;
  SetHotspotList(gEditLeaderButtons);
  SetEditPanelLayout(&LAYOUT);
  // Back from a wait or text entry box the list, page and selection are kept; rebuilding would
  // move the window back to the unit's request. The hotspot list and panel layout are set before
  // this test, so both paths have them.
  if (gLastGameMode == GM_TIMED_WAIT || gLastGameMode == GM_TEXT_ENTRY) {
    gSuppressButtonDrawing = 0;
    return;
  }
  DrawPanelBackdrop(&gPurchaseShapes, 2, 105, 38, true);
  // Must come before RefreshAbilityRows, which reads the list, its count and the window's top.
  BuildAbilityList();
  SetEditPanelRecords();
  RefreshAbilityRows(true);
  gSuppressButtonDrawing = 0;
  gRedrawScreen = 1;
  RequestRedraw(0);
}

// A full repaint that runs once per request through gRedrawScreen; the background goes first
// because everything else is drawn over it. Paging and choosing draw their rows directly instead.
void DrawEditLeaders()
{
  if (!gRedrawScreen)
    return;
  RestoreBackground();
  DrawHotspotTable(gEditLeaderButtons);
  DrawEditPanel();
  DrawEditBudgetLine();
  SetTextColorIndex(TEXT_COLOUR);
  PrintXY(138, 489, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_LABEL));
  PrintXY(326, 58, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_TITLE));
  SetTextColorIndex(0);
  gRedrawScreen = 0;
}

// Serves the Back button and right clicks alike. A choice is applied when its row is clicked, so
// leaving does not undo it.
void EditLeadersEscape() { SetGameMode(GM_EDIT_FORCES, 1); }
