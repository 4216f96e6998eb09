// inspect_unit.cpp -- GM_INSPECT_UNIT: the unit inspection screen.
//
// Reads the unit, its leader and the campaign's level-up record afresh at every draw; a
// level-up entry names a campaign block only when it lies inside the campaign's 50.
#include "screens/inspect_unit.h"

#include "game/campaign_progress.h"
#include "game/combat_values.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "platform/debug_log.h"
#include "screens/main_map_panels.h"
#include "screens/unit_panel.h"
#include "screens/unit_screen.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Shows one unit's card, flag, description, kills and level-ups, read through gInspectUnitPtr,
// which must be set before the mode is entered. Entry installs the hotspot list, prepares the
// backdrop and fills in the flag and card areas. A draw restores the background, prints the texts
// and then runs the hotspot table, whose callbacks paint the card and the button backs. Hovering
// moves the highlight and the hint, and the exits either restore the last mode or hand the unit to
// the unit screen.
Unit* gInspectUnitPtr = nullptr;

namespace {

// The values are indexes into gInspectHotspots, so a record moved there must move here too; the
// assertion below the table checks the count, not the order.
enum InspectButton : int {
  INSPECT_FLAG = 0,
  INSPECT_EXPERIENCE_AREA = 1,
  INSPECT_LEADER_AREA = 2,
  INSPECT_ATTACHMENT_AREA_1 = 3,
  INSPECT_ATTACHMENT_AREA_2 = 4,
  INSPECT_CARD = 5,
  INSPECT_KILLS_FIRST = 6,   // 6-13
  INSPECT_BACK = 14,
  INSPECT_CLOSE = 15,
  INSPECT_SCREEN = 16,
  INSPECT_BUTTON_COUNT = 17,
};
constexpr int KILL_CATEGORIES = 8;
constexpr int LEVEL_UP_ENTRIES = 6;
constexpr int CAMPAIGN_BLOCKS = 50;
constexpr int LINE_X = 336, LINE_Y = 158, LINE_STEP = 13;
constexpr int LEVEL_ICON_X = 299, LEVEL_TITLE_X = 316, LEVEL_FIRST_Y = 252, LEVEL_STEP = 16;
constexpr int LEVEL_HEADER_X = 336, LEVEL_HEADER_Y = 232;
constexpr int LEVEL_ICON = 0;                                   // of gInspectShapes
// Category 3 uses icon 4 when the unit has such kills and icon 12 when it has none.
constexpr int KILLS_ICON_FIRST = 1, NO_KILLS_ICON_FIRST = 9;    // + category
enum : int { TEXT_VALUE_LABEL = 480, TEXT_LEVEL_UPS = 433, TEXT_KILLS = 500 };

void InspectButtonBack(int index);
void InspectPostDraw(int index);
void InspectHover();
void BackToUnitScreen();

// Two rows of four boxes: category 5 lies in the second column of the second row, at x 336 and y
// 433.
int KillBoxX(int category) { return 268 + 68 * (category % 4); }
int KillBoxY(int category) { return category < 4 ? 393 : 433; }

// A help of -1 stands for no text. The two attachment areas start that way, and EnterInspectUnit
// passes them to SetCardAreaHelps together with the unit.
Hotspot HintArea(int left, int top, int help)
{
  return {.flags = HS_DISABLED, .left = s16(left), .top = s16(top), .right = s16(left + 18), .bottom = s16(top + 17),
          .textId = s16(help), .hover = InspectHover};
}

Hotspot KillBox(int category)
{
  const int x = KillBoxX(category), y = KillBoxY(category);
  return {.flags = HS_DISABLED, .left = s16(x), .top = s16(y), .right = s16(x + 36), .bottom = s16(y + 24),
          .textId = s16(492 + category), .hover = InspectHover};
}

Hotspot Button(int left, int shape, int help, HotspotProc click)
{
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = s16(left), .top = 496, .right = s16(left + 25),
          .bottom = 521, .shapeId = s16(shape), .textId = s16(help), .preDraw = InspectButtonBack,
          .click = click, .hover = InspectHover};
}

// The flag record starts with a rectangle of no size at 291, 95; EnterInspectUnit hands it to
// SetUnitFlagArea once the unit is known.
Hotspot gInspectHotspots[] = {
    {.flags = HS_DISABLED, .left = 291, .top = 95, .right = 291, .bottom = 95, .hover = InspectHover},
    HintArea(337, 101, 192),
    HintArea(337, 126, 193),
    HintArea(428, 101, -1),
    HintArea(428, 126, -1),
    {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW, .left = 333, .top = 95, .right = 450,
     .bottom = 150, .textId = 63, .preDraw = InspectButtonBack, .postDraw = InspectPostDraw,
     .click = BackToUnitScreen, .hover = InspectHover},
    KillBox(0), KillBox(1), KillBox(2), KillBox(3), KillBox(4), KillBox(5), KillBox(6), KillBox(7),
    Button(439, 80, 63, BackToUnitScreen),
    Button(481, 98, 110, CloseInspectUnit),
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 800, .bottom = 600, .textId = 457,
     .rightClick = CloseInspectUnit, .hover = InspectHover},
    {.flags = HS_END},
};
static_assert(sizeof gInspectHotspots / sizeof gInspectHotspots[0] == INSPECT_BUTTON_COUNT + 1);

// A pointer to a slot no longer in use counts as no unit, so the drawing routines need just one
// null test.
Unit* InspectedUnit()
{
  return IsUnitSlotInUse(gInspectUnitPtr) ? gInspectUnitPtr : nullptr;
}

// The card and the four small areas on it, records 1-5, share one highlight.
bool IsCardArea(int record) { return record >= INSPECT_EXPERIENCE_AREA && record <= INSPECT_CARD; }
bool IsButton(int record) { return record == INSPECT_BACK || record == INSPECT_CLOSE; }

// The scenarios of a core unit's level-ups, with their header; only in a campaign.
void DrawLevelUps(const Unit* unit)
{
  // The level-up record is looked up by slot alone, so a unit of another player with the same slot
  // number would show the wrong scenarios.
  if (!gCampaignActive || unit->owner != 0 || (unit->flags & UF_SCENARIO))
    return;
  int y = LEVEL_FIRST_Y;
  for (int entry = 0; entry < LEVEL_UP_ENTRIES; ++entry) {
    // Stored block numbers start at 1: a stored 0 becomes -1 and is skipped, and 50 becomes 49,
    // the last one accepted.
    const int block = GetCampaignLevelUpBlock(unit->slot, entry) - 1;
    if (block < 0 || block >= CAMPAIGN_BLOCKS)
      continue;
    DrawShape(&gScreenContext, &gInspectShapes, LEVEL_ICON, LEVEL_ICON_X, y);
    PrintXY(LEVEL_TITLE_X, y, &gScreenContext, "%s", GetCampaignBlockTitle(block));
    // The line advances only after an entry is printed, so skipped entries leave no gaps in the
    // list.
    y += LEVEL_STEP;
  }
  // An unchanged y means that nothing was listed, and then the header is left out as well.
  if (y != LEVEL_FIRST_Y)
    PrintXY(LEVEL_HEADER_X, LEVEL_HEADER_Y, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_LEVEL_UPS));
}

void DrawKills(const Unit* unit)
{
  PrintCentredInRect(280, 378, 497, 390, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_KILLS));
  for (int i = 0; i < KILL_CATEGORIES; ++i) {
    const int x = KillBoxX(i), y = KillBoxY(i);
    const int kills = unit->kills[i];
    DrawShape(&gScreenContext, &gInspectShapes, (kills > 0 ? KILLS_ICON_FIRST : NO_KILLS_ICON_FIRST) + i, x, y);
    PrintCentredInRect(x, y + 27, x + 37, y + 40, &gScreenContext, "%d", kills);
  }
}

}  // namespace

void EnterInspectUnit()
{
  SetHotspotList(gInspectHotspots);
  SetHelpHotspot(-1);
  gRedrawAll = 1;
  DrawUnitPanelBackdrop(false);
  const Unit* unit = InspectedUnit();
  // After a modal mode the areas are left as they were; without a unit there is nothing to fill
  // them from.
  if (IsModalGameMode(gLastGameMode) || unit == nullptr)
    return;
  SetUnitFlagArea(gInspectHotspots, INSPECT_FLAG, unit);
  SetCardAreaHelps(&gInspectHotspots[INSPECT_LEADER_AREA], &gInspectHotspots[INSPECT_ATTACHMENT_AREA_1],
                   &gInspectHotspots[INSPECT_ATTACHMENT_AREA_2], unit);
}

void DrawInspectUnit()
{
  const Unit* unit = InspectedUnit();
  // Returns before gRedrawScreen is cleared, so a pending redraw request is kept.
  if (unit == nullptr) {
    DebugPrint("ERROR : gInspectUnitPtr is null \n");
    return;
  }
  gRedrawScreen = 0;
  ClearTopAndBottomBars();
  RestoreBackground();
  DrawUnitFlag(unit);
  SetTextColorIndex(9);
  int y = LINE_Y;
  PrintXY(LINE_X, y, &gScreenContext, "%s", GetClassName(&GetUnitEquipmentOrNone(unit)));
  PrintXY(LINE_X, y += LINE_STEP, &gScreenContext, "%s", GetEquipmentName(unit));
  // A gift unit still pending gets no name line, and the value moves up into its place: y 184
  // instead of 197.
  if (!gGiftUnitPending)
    PrintXY(LINE_X, y += LINE_STEP, &gScreenContext, "%s", GetUnitName(unit));
  // The value is that of the unit at full strength: a step cost of 12 and a maximum strength of 10
  // give 120, whatever losses it has now.
  PrintXY(LINE_X, y += LINE_STEP, &gScreenContext, "%s %d", TextOf(TEXT_GUI, TEXT_VALUE_LABEL),
          int(GetUnitStepCost(unit)) * int(unit->maxStrength));
  DrawLevelUps(unit);
  DrawKills(unit);
  SetTextColorIndex(0);
  // Comes last because the card and buttons are painted over the background restored above.
  DrawHotspotTable(gInspectHotspots);
}

void CloseInspectUnit()
{
  // A call made when another mode is already current must not send that mode back to its
  // predecessor.
  if (gGameMode != GM_INSPECT_UNIT)
    return;
  RestoreLastGameMode();
  RequestRedraw(1);
}

namespace {

void InspectButtonBack(int index)
{
  // A button also restores a margin around itself: the one at 439 to 464 restores from 437 to 470.
  // The card restores just its own rectangle.
  const Hotspot& h = gInspectHotspots[index];
  if (index == INSPECT_CARD)
    RestoreUnderRect(h.left, h.top, h.right, h.bottom);
  else
    RestoreUnderRect(h.left - 2, h.top - 2, h.right + 6, h.bottom);
}

void InspectPostDraw(int index)
{
  if (const Unit* unit = InspectedUnit())
    DrawUnitCard(unit, &gInspectHotspots[index]);
}

void InspectHover()
{
  const int record = gActiveButton;
  const int old = gHelpButton;
  if (record == old || record < 0 || record >= INSPECT_BUTTON_COUNT)
    return;
  if (old >= 0 && old < INSPECT_BUTTON_COUNT) {
    // Moving between the card and its small areas keeps the highlight. Leaving them redraws record
    // 5, whose callbacks restore the background and paint the plain card.
    if (IsCardArea(old) && !IsCardArea(record))
      DrawHotspot(INSPECT_CARD);
    if (IsButton(old))
      DrawHotspot(old);
  }
  if (IsCardArea(record) && !IsCardArea(old))
    DrawShape(&gScreenContext, &gInfoShapes, UNIT_CARD_HIGHLIGHT, UNIT_CARD_LEFT, UNIT_CARD_TOP);
  else if (IsButton(record))
    DrawHotspotHighlight();
  char text[TEXT_BUFFER_SIZE];
  const Unit* unit = InspectedUnit();
  const char* hint = nullptr;
  if (record == INSPECT_EXPERIENCE_AREA)
    hint = FormatCardAreaText(text, sizeof text, unit, CARD_AREA_EXPERIENCE);
  else if (record == INSPECT_LEADER_AREA)
    hint = FormatCardAreaText(text, sizeof text, unit, CARD_AREA_LEADER);
  // A formatted text for the unit takes precedence over the record's own. If there is neither, the
  // hint stays null and is passed on as such.
  if (hint == nullptr && gInspectHotspots[record].textId >= 0)
    hint = TextOf(TEXT_GUI, gInspectHotspots[record].textId);
  ShowUnitPanelHint(hint);
  SetHelpHotspot(record);
}

void BackToUnitScreen()
{
  gUnitScreenUnit = gInspectUnitPtr;
  // With a gift unit pending, the unit screen returns here. Otherwise it returns to the mode from
  // before the inspection, so the two screens do not keep leading back to each other.
  SetGameModeReturningTo(GM_UNIT_INFO, gGiftUnitPending ? s32(GM_INSPECT_UNIT) : gLastGameMode, 1);
}

}  // namespace
