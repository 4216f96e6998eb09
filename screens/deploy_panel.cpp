// deploy_panel.cpp -- the deployment panel: a 180-pixel column over the right of the main
// map with six unit cards of gPlaceTable, its buttons, and the map clicks that place and
// take back units.
#include "screens/deploy_panel.h"

#include <algorithm>
#include <cstring>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/screen_hooks.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "screens/purchase_screen.h"
#include "screens/unit_panel.h"
#include "screens/unit_screen.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Runs the deployment panel from one table of hotspots: the records' callbacks read gActiveButton
// to learn which card or button was hit, and other code moves that index to act as if a card had
// been clicked. The cards are a window of six rows on gPlaceTable that starts at gPlaceTop, while
// gPlaceSelected holds a unit slot, not a row. A map click places the selected unit and removes it
// from the table, and the removal hook then picks the next selection; a click on a unit already
// placed puts it back. Card flags are derived from the table, so UpdateDeployRoster has to follow
// a change of table, page or selection. Opening the panel sets the main map's view flags aside,
// and closing it brings them back.
s16 gLastPlacedUnit = -1;
u8 gDeployFacing = 0;
u8 gDeployPanelOpen = 0;
u16 gSavedMapViewFlags = 0;
u8 gEntrenchTool = 0;

// Placement tells the roster through this when a unit leaves the place table.
[[maybe_unused]] static const bool gDeployPanelHookSet = [] {
  // The assignment is a side effect of initialising the constant, so the hook is in place without
  // a call from any setup routine.
  gPlaceRemovedHook = SelectAfterPlaceRemoval;
  return true;
}();

namespace {

// The values are indexes into gDeployHotspots, so a record that is added or moved there needs the
// same change here. The loops over DEPLOY_PURCHASE to DEPLOY_DONE and DEPLOY_CARD_FIRST to
// DEPLOY_ROSTER_DOWN also rely on these runs staying unbroken.
enum DeployButton : int {
  DEPLOY_MAP = 0,
  DEPLOY_NEXT_PLAYER = 1,
  DEPLOY_ENTRENCH = 2,
  DEPLOY_PURCHASE = 3,
  DEPLOY_LAYER = 4,
  DEPLOY_STRATEGIC = 5,
  DEPLOY_HEX_GRID = 6,
  DEPLOY_DONE = 7,
  // Grouped by area, not by card: 8-13 are the first area of cards 0-5, 14-19 the second, and so
  // on.
  DEPLOY_HINT_FIRST = 8,     // 8-31: four hint areas per card
  DEPLOY_CARD_FIRST = 32,    // 32-37
  DEPLOY_ROSTER_UP = 38,
  DEPLOY_ROSTER_DOWN = 39,
  DEPLOY_HOVER = 40,
  DEPLOY_BUTTON_COUNT = 41,
};
constexpr int ROSTER_ROWS = 6;
constexpr int CARD_PITCH = 72;
constexpr int PANEL_LEFT = 620, PANEL_TOP = 22, PANEL_RIGHT = 799, PANEL_BOTTOM = 571;
constexpr int PANEL_FRAME_X = 620;   // one place for the panel frame and the button backs
constexpr int FACINGS = 16;
// What DeployClickAt wipes from a unit before placing it, so that nothing it did earlier counts
// against it on the map.
constexpr u32 UF_PLACED_CLEAR = UF_SPOT_FIRED | UF_SPOT_MOVED | UF_FIRED | UF_MOVED | UF_FINISHED;

void DeployButtonBack(int index);
void DrawRosterCard(int index);
void DeployMapClick();
void DeployMapRightClick();
void DeployHover();
void SelectRowClick();
void CardRightClick();
void RosterUp();
void RosterDown();
void NextPlacePlayer();
void ToggleEntrenchTool();
void UpdateMapStatus();

// A 26-pixel button if the edges are inclusive; left and right click do the same.
Hotspot Button(int left, int top, int shape, int help, HotspotProc click)
{
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = s16(left), .top = s16(top),
          .right = s16(left + 25), .bottom = s16(top + 25), .shapeId = s16(shape), .textId = s16(help),
          .preDraw = DeployButtonBack, .click = click, .rightClick = click, .hover = DeployHover};
}

// Turns a record number back into card and corner: record 15 is 7 past the first, so card 1,
// corner 1, which lies at left 637, top 99 + 72 = 171. Corners 0 and 1 are the left pair, 2 and 3
// the right pair.
Hotspot HintArea(int record)
{
  const int card = (record - DEPLOY_HINT_FIRST) % ROSTER_ROWS;
  const int corner = (record - DEPLOY_HINT_FIRST) / ROSTER_ROWS;   // 0-3
  const int left = corner < 2 ? 637 : 728;
  const int top = (corner % 2 == 0 ? 74 : 99) + CARD_PITCH * card;
  return {.flags = HS_DISABLED, .left = s16(left), .top = s16(top), .right = s16(left + 17),
          .bottom = s16(top + 16), .hover = DeployHover};
}

// The background is drawn before the card's shape and the unit after it. Row 2 lies at top 68 +
// 144 = 212.
Hotspot Card(int row)
{
  const int top = 68 + CARD_PITCH * row;
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW, .left = 633, .top = s16(top),
          .right = 750, .bottom = s16(top + 55), .shapeId = 219, .preDraw = DeployButtonBack,
          .postDraw = DrawRosterCard, .click = SelectRowClick, .rightClick = CardRightClick,
          .hover = DeployHover};
}

// Records 8-31 are the cards' hint areas, 32-37 the cards themselves.
Hotspot gDeployHotspots[] = {
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .click = DeployMapClick,
     .rightClick = DeployMapRightClick, .hover = UpdateMapStatus},
    Button(762, 71, 69, 39, NextPlacePlayer),
    Button(762, 428, 71, 137, ToggleEntrenchTool),
    Button(762, 140, 81, 45, OnDeployPurchaseButton),
    Button(762, 212, 76, 47, ToggleAirGroundLayer),
    Button(762, 284, 75, 48, OnDeployStrategicMap),
    Button(762, 356, 82, 55, ToggleHexGridAndShade),
    Button(762, 527, 98, 115, OnDeployDone),
    HintArea(8),  HintArea(9),  HintArea(10), HintArea(11), HintArea(12), HintArea(13),
    HintArea(14), HintArea(15), HintArea(16), HintArea(17), HintArea(18), HintArea(19),
    HintArea(20), HintArea(21), HintArea(22), HintArea(23), HintArea(24), HintArea(25),
    HintArea(26), HintArea(27), HintArea(28), HintArea(29), HintArea(30), HintArea(31),
    Card(0), Card(1), Card(2), Card(3), Card(4), Card(5),
    {.flags = HS_ACTIVE | HS_SHOWN, .left = 686, .top = 42, .right = 702, .bottom = 50, .shapeId = 110,
     .textId = 108, .click = RosterUp, .hover = DeployHover},
    {.flags = HS_ACTIVE | HS_SHOWN, .left = 686, .top = 497, .right = 702, .bottom = 505, .shapeId = 109,
     .textId = 109, .click = RosterDown, .hover = DeployHover},
    {.flags = HS_DISABLED, .left = 0, .top = 22, .right = 799, .bottom = 571, .hover = DeployHover},
    {.flags = HS_END},
};
// The extra record is the HS_END terminator. This catches a missing or surplus record, but not two
// that changed places.
static_assert(sizeof gDeployHotspots / sizeof gDeployHotspots[0] == DEPLOY_BUTTON_COUNT + 1);

bool IsDeployMode(int mode)
{
  return mode == GM_DEPLOY || mode == GM_EDIT_DEPLOY || mode == GM_EDIT_HEX_DEPLOY;
}

bool IsEditorDeployMode(int mode)
{
  return mode == GM_EDIT_DEPLOY || mode == GM_EDIT_HEX_DEPLOY;
}

// Checks the slot as well as the pointer, so callers only have to test for null.
Unit* SelectedUnit()
{
  Unit* unit = GetUnitPtr(gCurrentPlayer, gPlaceSelected);
  return unit != nullptr && IsUnitSlotInUse(unit) ? unit : nullptr;
}

bool IsAirUnit(const Unit* unit)
{
  return GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR;
}

// The unit in the card's row, or null.
Unit* RowUnit(int row)
{
  // With gPlaceTop 6 and gPlaceCount 8, rows 0 and 1 give entries 6 and 7, and rows 2-5 give null.
  const int entry = gPlaceTop + row;
  if (row < 0 || row >= ROSTER_ROWS || entry >= gPlaceCount)
    return nullptr;
  Unit* unit = GetUnitPtr(gCurrentPlayer, gPlaceTable[entry].slot);
  return unit != nullptr && IsUnitSlotInUse(unit) ? unit : nullptr;
}

// The unit on a hex, hidden ones included: the viewed layer's first, else the other's.
Unit* UnitShownAt(int x, int y)
{
  int player = 0, slot = 0;
  // Layer 1 is air and 0 ground, so 1 - first below is the layer not being viewed.
  const int first = gAirLayerSelected ? 1 : 0;
  if (GetMoveCellOccupant(x, y, first, &player, &slot) || GetMoveCellOccupant(x, y, 1 - first, &player, &slot))
    return GetUnitPtr(player, slot);
  return nullptr;
}

// Flips the bit only when it differs from the wanted state; nothing is drawn, so the caller has to
// do that.
void SetButtonChecked(int index, bool on)
{
  if (((gDeployHotspots[index].flags & HS_CHECKED) != 0) != on)
    gDeployHotspots[index].flags ^= HS_CHECKED;
}

// The layer the selected unit needs is brought on top.
void ShowLayerOfSelected()
{
  const Unit* unit = SelectedUnit();
  if (unit != nullptr && IsAirUnit(unit) != (gAirLayerSelected != 0))
    ToggleAirGroundLayer();
}

void PressCard(int row, bool on)
{
  SetButtonChecked(DEPLOY_CARD_FIRST + row, on);
  DrawHotspot(DEPLOY_CARD_FIRST + row);
}

// Repaints the piece of the panel frame behind a button or card. The context is narrowed to the
// button, 2 pixels wider on the left and 6 on the right, and the whole frame is drawn shifted so
// that the matching part falls inside it. For the button at 762, 71 the context starts at 760, 71
// and the shift is 620 - 760 = -140 and 22 - 71 = -49.
void DeployButtonBack(int index)
{
  if (index < 0 || index >= DEPLOY_BUTTON_COUNT)
    return;
  const Hotspot& button = gDeployHotspots[index];
  DrawContext context = gScreenContext;
  context.x0 = button.left - 2;
  context.y0 = button.top;
  context.x1 = button.right + 6;
  context.y1 = button.bottom;
  BltShapeClipped(&context, &gDeployShapes, 0, PANEL_FRAME_X - context.x0, PANEL_TOP - context.y0, 0);
}

void DrawRosterCard(int index)
{
  const Unit* unit = RowUnit(index - DEPLOY_CARD_FIRST);
  if (unit != nullptr)
    DrawUnitCard(unit, &gDeployHotspots[index]);
}

// Goes back a full page but stops at the first entry: from 4 the top becomes 0, not -2.
void RosterUp()
{
  gPlaceTop = static_cast<s16>(std::max(gPlaceTop - ROSTER_ROWS, 0));
  UpdateDeployRoster();
}

void RosterDown()
{
  // Moves on only if entries follow the page, then pulls the top back so the last page stays full.
  // With 8 entries and top 0, the top goes to 6, only 2 entries would remain, so it becomes 8 - 6
  // = 2.
  if (gPlaceTop + ROSTER_ROWS < gPlaceCount) {
    gPlaceTop = static_cast<s16>(gPlaceTop + ROSTER_ROWS);
    if (gPlaceCount - gPlaceTop < ROSTER_ROWS)
      gPlaceTop = static_cast<s16>(std::max(gPlaceCount - ROSTER_ROWS, 0));
  }
  UpdateDeployRoster();
}

// Acts on gActiveButton, which InitDeployPanel and DeployClickAt set by hand before calling it. It
// is a toggle: a card that is already pressed is released and the selection becomes -1, so those
// callers clear HS_CHECKED first.
void SelectRowClick()
{
  const int index = gActiveButton;
  if (index < DEPLOY_CARD_FIRST || index >= DEPLOY_CARD_FIRST + ROSTER_ROWS)
    return;
  if (gDeployHotspots[index].flags & HS_CHECKED) {
    gPlaceSelected = -1;
    PressCard(index - DEPLOY_CARD_FIRST, false);
  } else {
    SelectPlaceRow(index - DEPLOY_CARD_FIRST);
    if (IsDeployMode(gGameMode))
      ShowLayerOfSelected();
  }
  RedrawMapObjects();
}

// Unlike the left click this never releases the card, so the unit whose screen opens is also the
// selected one.
void CardRightClick()
{
  SelectPlaceRow(gActiveButton - DEPLOY_CARD_FIRST);
  if (IsDeployMode(gGameMode))
    RedrawMapObjects();
  if (Unit* unit = SelectedUnit())
    OpenUnitScreen(unit);
}

void NextPlacePlayer()
{
  // Starts one past the current player and wraps round without reaching that player again, so when
  // nobody else is in the game nothing changes.
  for (int step = 1; step < MAX_PLAYERS; ++step) {
    const int player = (gCurrentPlayer + step) % MAX_PLAYERS;
    if (IsPlayerInGame(player)) {
      // Set before the roster is refreshed, because RowUnit looks up the table's slots under
      // gCurrentPlayer.
      gCurrentPlayer = static_cast<s16>(player);
      gCurrentUnit = static_cast<s16>(NextUnitToAct());
      BuildPlaceTable(player);
      UpdateDeployRoster();
      RequestRedraw(1);
      return;
    }
  }
}

// Tool and button flag are flipped together and have to stay in step; while the tool is on, map
// clicks change entrenchment instead.
void ToggleEntrenchTool()
{
  gEntrenchTool = gEntrenchTool ? 0 : 1;
  ToggleButtonChecked(DEPLOY_ENTRENCH);
}

void UpdateMapStatus()
{
  UpdateStatusLine();
}

void DeployMapClick()
{
  DeployClickAt(gMouseX, gMouseY);
}

void DeployMapRightClick()
{
  DeployRightClickAt(gMouseX, gMouseY);
}

// The hint left of a card, by the area under the mouse: experience, leader, attachments,
// else the unit's name.
void ShowCardHint(int record, const Unit* unit)
{
  const Hotspot& card = gDeployHotspots[DEPLOY_CARD_FIRST + (record - DEPLOY_HINT_FIRST) % ROSTER_ROWS];
  // Record 20 is 12 past the first hint area, so area 2 of card 0. The card's own record gives
  // area -1.
  const int area = record < DEPLOY_CARD_FIRST ? (record - DEPLOY_HINT_FIRST) / ROSTER_ROWS : -1;
  char text[TEXT_BUFFER_SIZE];
  const char* shown = FormatCardAreaText(text, sizeof text, unit, area);
  if (shown == nullptr)
    shown = GetUnitName(unit);
  const int y = (card.top + card.bottom) / 2 - 5;
  // The text ends 15 pixels left of the card whatever its width, level with the card's middle.
  ShowHint(card.left - MeasureTextWidth(shown) - 15, y, 0, "%s", shown);
}

void DeployHover()
{
  const int record = gActiveButton;
  // gHelpButton remembers the record handled last, so moving the mouse within one record does not
  // draw its hint again.
  if (record == gHelpButton || record < 0 || record >= DEPLOY_BUTTON_COUNT)
    return;
  if (gHelpButton >= DEPLOY_NEXT_PLAYER && gHelpButton <= DEPLOY_DONE)
    DrawHotspot(gHelpButton);
  if (record >= DEPLOY_HINT_FIRST && record < DEPLOY_CARD_FIRST + ROSTER_ROWS) {
    // Also right for the cards themselves, since their records start 24, a multiple of six, after
    // the first hint area: record 34 gives 26 % 6 = row 2.
    const int row = (record - DEPLOY_HINT_FIRST) % ROSTER_ROWS;
    ClearTopBar();
    if (const Unit* unit = RowUnit(row))
      ShowCardHint(record, unit);
  } else if (record != DEPLOY_MAP && record != DEPLOY_HOVER) {
    if (record > DEPLOY_DONE)
      ClearTopBar();
    ShowHotspotHelp();
  }
  gHelpButton = static_cast<s16>(record);
}

// The view moves to the first hex where the unit may be placed, unless one is in view.
void CentreOnFirstPlaceableHex(const Unit* unit)
{
  // Remembers the first match in column order, but the scan goes on, because a later hex that is
  // already in view cancels the move.
  int firstX = -1, firstY = -1;
  for (int x = 0; x < gMapWidth; ++x)
    for (int y = 0; y < gMapHeight; ++y) {
      if (!CanPlaceUnitAt(x, y, unit))
        continue;
      int px = 0, py = 0;
      HexToPixel(x, y, &px, &py);
      if (px >= gScrollX && px <= gScrollX + gViewRight - gViewLeft && py >= gScrollY
          && py <= gScrollY + gViewBottom - gViewTop)
        return;
      if (firstX < 0) {
        firstX = x;
        firstY = y;
      }
    }
  // Without a single hex that allows the unit, the view stays where it is.
  if (firstX >= 0)
    CentreViewOnHex(firstX, firstY);
}

}  // namespace

// The list, the button states and the shading callback are set on each entry, even on a return
// from another screen; only the table, page and selection are left alone then.
void InitDeployPanel(int player)
{
  SetHotspotList(gDeployHotspots);
  SetButtonChecked(DEPLOY_STRATEGIC, gStrategicMap != 0);
  SetButtonActive(DEPLOY_HEX_GRID, gStrategicMap ? 0 : 1);
  SetButtonChecked(DEPLOY_HEX_GRID, gShowHexGrid != 0);
  SetButtonChecked(DEPLOY_LAYER, gAirLayerSelected != 0);
  SetShadeRefreshCallback(ShadeDeployHexes);
  // Back from the unit information (or its inspection) or a yes/no box, the panel is kept
  // as it was.
  if (gLastGameMode == GM_UNIT_INFO || gLastGameMode == GM_INSPECT_UNIT || gLastGameMode == GM_YES_NO)
    return;
  // Has to come before the panel opens, since ToggleDeployPanel refreshes the cards from this
  // table.
  BuildPlaceTable(player);
  if (!gDeployPanelOpen)
    ToggleDeployPanel();
  if (gPlaceCount > 0)
    CentreOnFirstPlaceableHex(GetUnitPtr(gCurrentPlayer, gPlaceTable[0].slot));
  gLastPlacedUnit = -1;
  gPlaceTop = 0;
  if (gPlaceCount > 0) {
    // A card still pressed from a deployment left without Done (the turn time-out) would
    // be let go by the click below.
    for (int row = 0; row < ROSTER_ROWS; ++row)
      gDeployHotspots[DEPLOY_CARD_FIRST + row].flags &= u16(~HS_CHECKED);
    // Selects the first card as a click would, which also brings up the layer its unit needs.
    gActiveButton = DEPLOY_CARD_FIRST;
    SelectRowClick();
  }
  UpdateDeployRoster();
}

// The next-player and entrench buttons work only in GM_EDIT_HEX_DEPLOY; in other modes they are
// switched off, whether the panel is opening or closing. This reads gGameMode, so the panel has to
// be closed before the mode changes.
void ToggleDeployPanel()
{
  const bool editorHex = gGameMode == GM_EDIT_HEX_DEPLOY;
  for (int button : {DEPLOY_NEXT_PLAYER, DEPLOY_ENTRENCH}) {
    Hotspot& record = gDeployHotspots[button];
    record.flags = editorHex ? u16((record.flags | HS_ACTIVE | HS_SHOWN) & ~(HS_TRANSPARENT | HS_DISABLED))
                             : u16((record.flags & ~(HS_ACTIVE | HS_SHOWN)) | HS_TRANSPARENT | HS_DISABLED);
  }
  const bool showing = !gDeployPanelOpen;
  if (showing) {
    // Saved only on the step from hidden to shown, before the flags are zeroed, so closing can put
    // them back.
    gSavedMapViewFlags = gMapViewFlags;
    gMapViewFlags = 0;
  } else {
    for (int i = DEPLOY_PURCHASE; i <= DEPLOY_DONE; ++i)
      gDeployHotspots[i].flags &= u16(~HS_SHOWN);
    for (int i = DEPLOY_CARD_FIRST; i <= DEPLOY_ROSTER_DOWN; ++i)
      gDeployHotspots[i].flags &= u16(~HS_SHOWN);
  }
  DrawContext context = gScreenContext;
  // The left edge doubles as the new right edge of the map view: 620 leaves room for the panel,
  // 799 gives the map the full width and the frame no room to draw.
  context.x0 = showing ? PANEL_LEFT : PANEL_RIGHT;
  context.y0 = PANEL_TOP;
  context.x1 = PANEL_RIGHT;
  context.y1 = PANEL_BOTTOM;
  BltShapeClipped(&context, &gDeployShapes, 0, PANEL_FRAME_X - context.x0, 0, 0);
  SetViewport(gViewLeft, gViewTop, context.x0, gViewBottom, 1);
  // The map's click area follows the viewport's right edge.
  gDeployHotspots[DEPLOY_MAP].right = static_cast<s16>(gViewRight);
  if (showing) {
    for (int i = DEPLOY_CARD_FIRST; i <= DEPLOY_ROSTER_DOWN; ++i)
      gDeployHotspots[i].flags |= HS_SHOWN | HS_ACTIVE;
    for (int i = DEPLOY_PURCHASE; i <= DEPLOY_DONE; ++i)
      gDeployHotspots[i].flags |= HS_SHOWN;
    gDeployPanelOpen = 1;
    // After the loops above, which switch on all six cards; this switches off the rows that have
    // no unit.
    UpdateDeployRoster();
  } else {
    for (int i = DEPLOY_CARD_FIRST; i <= DEPLOY_ROSTER_DOWN; ++i)
      gDeployHotspots[i].flags &= u16(~HS_ACTIVE);
    gMapViewFlags = gSavedMapViewFlags;
    gDeployPanelOpen = 0;
  }
  RequestRedraw(0);
}

// Works out each card's flags afresh from the table. The pressed state comes from gPlaceSelected,
// not from the old flag, because after scrolling the same card stands for another unit.
void UpdateDeployRoster()
{
  for (int row = 0; row < ROSTER_ROWS; ++row) {
    Hotspot& card = gDeployHotspots[DEPLOY_CARD_FIRST + row];
    card.flags &= u16(~HS_CHECKED);
    const Unit* unit = RowUnit(row);
    if (unit == nullptr) {
      // An empty row can't be clicked, and DrawRosterCard draws no unit in it.
      card.flags = u16((card.flags & ~HS_ACTIVE) | HS_DISABLED);
      continue;
    }
    card.flags = u16((card.flags | HS_ACTIVE | HS_SHOWN) & ~HS_DISABLED);
    if (unit->slot == gPlaceSelected)
      card.flags |= HS_CHECKED;
  }
  // Buying is off in GM_EDIT_HEX_DEPLOY.
  const bool canBuy = (gGameMode == GM_DEPLOY || gGameMode == GM_EDIT_DEPLOY);
  Hotspot& purchase = gDeployHotspots[DEPLOY_PURCHASE];
  purchase.flags = canBuy ? u16((purchase.flags | HS_ACTIVE) & ~HS_DISABLED)
                          : u16((purchase.flags & ~HS_ACTIVE) | HS_DISABLED);
  RequestRedraw(0);
}

// An empty or out-of-range row selects nothing and releases whatever was pressed. Only the newly
// pressed card and those being released are redrawn.
void SelectPlaceRow(int row)
{
  const Unit* unit = RowUnit(row);
  gPlaceSelected = unit != nullptr ? unit->slot : s16(-1);
  for (int other = 0; other < ROSTER_ROWS; ++other) {
    const bool pressed = other == row && unit != nullptr;
    if (pressed || (gDeployHotspots[DEPLOY_CARD_FIRST + other].flags & HS_CHECKED))
      PressCard(other, pressed);
  }
}

// The row here is an index into gPlaceTable, not a card; gPlaceCount has already gone down. If
// entry 6 was the last and the only one on a page with top 6, the count is now 6, so entry becomes
// 5, the top moves to 5 and card 0 is selected. An emptied table gives entry -1 and no selection.
void SelectAfterPlaceRemoval(int row)
{
  int entry = row;
  if (entry >= gPlaceCount) {
    entry = gPlaceCount - 1;
    if (entry < gPlaceTop && gPlaceTop > 0)
      --gPlaceTop;
  }
  if (entry < 0) {
    gPlaceSelected = -1;
  } else {
    if (entry < gPlaceTop)
      gPlaceTop = static_cast<s16>(entry);
    SelectPlaceRow(entry - gPlaceTop);
  }
  // Follows the selection, so that the cards are marked for the unit now chosen.
  UpdateDeployRoster();
  ShowLayerOfSelected();
}

// A click does one of four things: leaves the strategic map, deepens entrenchment with the
// editor's tool, takes a unit back, or places the selected one. It is ignored during an animation
// or off the map.
void DeployClickAt(int sx, int sy)
{
  if (gAnimating)
    return;
  if (gStrategicMap) {
    OnDeployStrategicMap();
    gRedrawAll = 1;
    return;
  }
  int x = 0, y = 0;
  if (!ScreenToHex(sx, sy, &x, &y) || x < 0 || y < 0 || x >= gMapWidth || y >= gMapHeight)
    return;
  Unit* selected = SelectedUnit();
  // While a unit is selected, only an own unit in the viewed layer is handled as a unit click. One
  // in the other layer lets the click go on to placement, so an aircraft can be tried over a
  // ground unit.
  Unit* onHex = UnitShownAt(x, y);
  // Taking back one of this turn's placements.
  if (onHex != nullptr && onHex->owner == gCurrentPlayer
      && (selected == nullptr || IsAirUnit(onHex) == (gAirLayerSelected != 0))) {
    if (gGameMode == GM_EDIT_HEX_DEPLOY && gEntrenchTool) {
      // Stops at 255, but the click is used up all the same.
      if (onHex->entrenchment < 255)
        ++onHex->entrenchment;
      RedrawMapObjects();
      return;
    }
    // Outside the editor, a unit without UF_IN_DEPLOY_LIST stays put.
    if (!IsEditorDeployMode(gGameMode) && !(onHex->flags & UF_IN_DEPLOY_LIST))
      return;
    if (!PickUpUnit(onHex, false))
      return;
    // The roster's last page, so the unit just taken back is shown and selected.
    gPlaceTop = static_cast<s16>(std::max(gPlaceCount - ROSTER_ROWS, 0));
    UpdateDeployRoster();
    // Finds the last filled card: with 3 entries the top is 0, rows 5 to 3 are empty and row 2 is
    // taken.
    for (int row = ROSTER_ROWS - 1; row >= 0; --row) {
      if (RowUnit(row) != nullptr) {
        // Released first, because SelectRowClick would deselect a card that is already pressed.
        PressCard(row, false);
        gActiveButton = static_cast<s16>(DEPLOY_CARD_FIRST + row);
        SelectRowClick();
        break;
      }
    }
    RebuildOccupancy();
    RedrawMapObjects();
    RequestRedraw(1);
    return;
  }
  if (selected == nullptr)
    return;
  selected->facing = gDeployFacing;
  // Relies on the order of the class values: those below CLASS_FIGHTER are refused on ocean before
  // PlaceUnit is asked.
  if (IsDeployMode(gGameMode) && TerrainAt(x, y) == TERRAIN_OCEAN && GetOwnEquipmentClass(selected) < CLASS_FIGHTER)
    return;
  selected->flags = (selected->flags & ~UF_PLACED_CLEAR) | UF_CAN_ATTACK | UF_CAN_MOVE;
  ResetMovement(selected);
  // On a refusal the unit keeps its table entry and stays selected for another try.
  if (!PlaceUnit(x, y, selected, 0, 1, 0))
    return;
  // Has to be noted before the removal, whose hook moves gPlaceSelected to another unit.
  gLastPlacedUnit = gPlaceSelected;
  RemoveFromPlaceTable(selected->slot);
  RebuildOccupancy();
  RedrawMapObjects();
}

// In GM_DEPLOY this is the main map's ordinary right click. In the editor it lowers entrenchment,
// not below 0, or turns the unit.
void DeployRightClickAt(int sx, int sy)
{
  if (gAnimating)
    return;
  int x = 0, y = 0;
  if (!ScreenToHex(sx, sy, &x, &y))
    return;
  Unit* unit = UnitShownAt(x, y);
  if (unit == nullptr)
    return;
  if (gGameMode == GM_DEPLOY) {
    MapRightClick();
    return;
  }
  if (gEntrenchTool) {
    if (unit->entrenchment > 0)
      --unit->entrenchment;
  } else {
    // Wraps from 15 to 0. The value is shared, so units placed later get this facing too.
    gDeployFacing = static_cast<u8>((gDeployFacing + 1) % FACINGS);
    SetObjectFacing(unit->mapObject, gDeployFacing);
  }
  RedrawMapObjects();
}

// Closes only the panel, not the whole deployment: gDeployWholeZone keeps its value.
void OnDeployPurchaseButton()
{
  if (gDeployPanelOpen)
    ToggleDeployPanel();
  OpenPurchaseScreen();
}

// Also called when a selected unit needs the other layer, so the button's state is set from the
// variable and not flipped.
void ToggleAirGroundLayer()
{
  gAirLayerSelected = gAirLayerSelected ? 0 : 1;
  SetButtonChecked(DEPLOY_LAYER, gAirLayerSelected != 0);
  RequestRedraw(0);
}

void OnDeployStrategicMap()
{
  // A plain flip, which counts on InitDeployPanel having matched the button to gStrategicMap.
  gDeployHotspots[DEPLOY_STRATEGIC].flags ^= HS_CHECKED;
  ToggleStrategicMap();
  SetButtonActive(DEPLOY_HEX_GRID, gStrategicMap ? 0 : 1);
  // On the strategic map the grid button is inactive and drawn pressed; back on the normal map it
  // shows gShowHexGrid again.
  SetButtonChecked(DEPLOY_HEX_GRID, gStrategicMap || gShowHexGrid);
  DrawHotspot(DEPLOY_HEX_GRID);
  DrawHotspot(DEPLOY_STRATEGIC);
}

void OnDeployDone()
{
  // Comes before the mode change, because ToggleDeployPanel chooses its button states by
  // gGameMode.
  CloseDeployment();
  const int from = gGameMode;
  SetGameMode(from == GM_EDIT_DEPLOY ? GM_EDIT_PLAYER : from == GM_EDIT_HEX_DEPLOY ? GM_EDIT_HEX_DATA : GM_MAIN_MAP, 0);
  // Marks what the player's units on the map can spot, the new ones included, before visibility is
  // updated below.
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit* unit = GetUnitPtr(gCurrentPlayer, slot);
    if (unit != nullptr && unit->status == US_ON_MAP)
      MarkSpotArea(GetSpottingRange(unit, false), unit->x, unit->y, unit->side, SPOT_KIND_UNIT, nullptr,
                   unit->level);
  }
  if (gCurrentPlayer >= 0) {
    UpdateVisibilityAll(0);
    UpdateVisibilityAll(1);
  }
  // The unit placed last becomes the active one, with its layer on top and its moves shown.
  // Without one, the current unit's moves are filled in, provided it is on the map.
  if (gGameMode == GM_MAIN_MAP && gLastPlacedUnit != -1) {
    if (!SetUnitActive(gCurrentPlayer, gLastPlacedUnit, true, false))
      return;
    const Unit* unit = GetUnitPtr(gCurrentPlayer, gLastPlacedUnit);
    gAirLayerSelected = GetUnitEquipmentOrNone(unit).moveMode == MOVEMODE_AIR ? 1 : 0;
    FillMoveMaps(unit, 255, 255);
    RedrawMapObjects();
    RequestRedraw(1);
    SetMainButtonsState();
    return;
  }
  if (const Unit* active = GetUnitPtr(gCurrentPlayer, gCurrentUnit); active != nullptr && active->status == US_ON_MAP)
    FillMoveMaps(active, 255, 255);
  RedrawMapObjects();
  RequestRedraw(1);
}

void CloseDeployment()
{
  gDeployWholeZone = 0;
  // Tested because the toggle would open a panel that is already closed.
  if (gDeployPanelOpen)
    ToggleDeployPanel();
}

// Installed by InitDeployPanel as the shade callback. Hexes that accept the selected unit get 0
// and the rest 1; with nothing selected the whole map gets 1.
void ShadeDeployHexes()
{
  gRedrawAll = 1;
  const Unit* unit = SelectedUnit();
  for (int y = 0; y < gMapHeight; ++y)
    for (int x = 0; x < gMapWidth; ++x)
      ShadeHex(x, y, unit != nullptr && CanPlaceUnitAt(x, y, unit) ? 0 : 1);
}
