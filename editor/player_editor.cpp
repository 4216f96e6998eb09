// player_editor.cpp -- GM_EDIT_PLAYER: the map view with the editor toolbar at the top and a
// column of tools at the right edge, for the player gCurrentPlayer.
//
// Owns gHexTool, gNationSlot and gPlayerEditorNext. The hex grid is on while the page is
// shown; leaving it for another editor page or the save screen closes the overview and
// switches the grid off.
#include "editor/player_editor.h"

#include <cstdio>

#include "editor/editor_pages.h"
#include "editor/editor_scenario.h"
#include "editor/hex_tools.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "platform/debug_log.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "screens/unit_screen.h"
#include "shell/draw_context.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/dirty_rects.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Runs the scenario editor's page for one player, driven by a hotspot table whose indexes double
// as button numbers. Clicks and hovers find their button in gActiveButton, so handlers shared by
// several buttons work out the tool, direction or player from it. Entering the page sets the
// player's budget and button states. A map click applies the selected tool with the selected
// nation, then redraws the map and reprints the hex status. The overview and the grid are linked:
// opening one hides the other, and leaving for another page goes through a routine that switches
// both off.
s32 gHexTool = HEX_TOOL_NONE;
s16 gNationSlot = 0;
s32 gPlayerEditorNext = GM_EDIT_PLAYER;

namespace {

enum EditorButton : int {
  PE_NEXT_SLOT = EDIT_TB_COUNT,
  PE_PREVIOUS_SLOT,
  PE_TOOL_VICTORY,   // 12-16: tools 1-5
  PE_TOOL_OWNER,
  PE_TOOL_SUPPLY,
  PE_TOOL_ENTRENCH,
  PE_TOOL_TRIGGER,
  PE_AIR_LAYER,
  PE_OVERVIEW,
  PE_FORCES,
  PE_PURCHASE,
  PE_DEPLOY,
  PE_CONTINUE,
  PE_MAP,
  PE_BUTTON_COUNT
};
// Tool numbers become button indexes by a fixed offset, so the five tool buttons must stay
// contiguous and in tool order: tool 1 is button 12, tool 5 is button 16.
static_assert(PE_TOOL_VICTORY + int(HEX_TOOL_TRIGGER) - 1 == PE_TOOL_TRIGGER);

constexpr int MAP_AREA = 268, SAVED_AREA = 263;
constexpr int AREA_HEX = 2, AREA_NATION = 3, AREA_UNIT_1 = 4, AREA_UNIT_2 = 5, AREA_VALUE = 6;
constexpr int TEXT_UNITS_VALUE = 43;   // misc text
constexpr int SLOT_MARK = 2;           // MG_SNAP frame
constexpr int FLAG_INSET = 6;

// Written when the overview opens and read when it closes, to decide whether the grid comes back.
u8 gGridBeforeOverview = 0;
u8 gUnitHintShown = 0;
s16 gLastHintPlayer = -1, gLastHintSlot = -1;
// Doubles as a cache: hovering over the same hex again does no work until ForgetHoverHex resets
// it.
s16 gEditHoverX = -1, gEditHoverY = -1;   // the hex the status line shows, -1 none

void RestoreUnderButton(int index);
void DrawNationSlotFlag(int index);
void CycleNationSlot();
void SelectHexTool();
void ToggleAirLayerButton();
void ToggleOverviewButton();
void PlayerEditorForces();
void OnPurchaseButton();
void OnDeployButton();
void PlayerEditorContinue();
void PlayerEditorToolbarClick();
void PlayerEditorHover();
void ApplyHexTool();
void PlayerEditorRightClick();
void PlayerEditorMapHover();

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;

// Every tool gets the flag routine as postDraw, but in the table just the owner tool sets
// HS_POST_DRAW, and the routine itself ignores other indexes.
constexpr Hotspot Tool(int left, int top, int right, int bottom, int shape, int hint, HotspotProc click,
                       u16 flags = BUTTON)
{
  return {.flags = flags, .left = s16(left), .top = s16(top), .right = s16(right), .bottom = s16(bottom),
          .shapeId = s16(shape), .textId = s16(hint), .preDraw = RestoreUnderButton, .postDraw = DrawNationSlotFlag,
          .click = click, .hover = PlayerEditorHover};
}
constexpr Hotspot Column(int top, int shape, int hint, HotspotProc click)
{
  return Tool(762, top, 787, top + 25, shape, hint, click);
}

#define TOOLBAR(i) MakeEditorToolbarButton(i, PlayerEditorToolbarClick, PlayerEditorHover, RestoreUnderButton)

// Entry order must match EditorButton, because handlers index this table with gActiveButton and
// the PE_ constants. Inserting a button means changing both.
Hotspot gPlayerEditorButtons[] = {
    TOOLBAR(0), TOOLBAR(1), TOOLBAR(2), TOOLBAR(3), TOOLBAR(4),
    TOOLBAR(5), TOOLBAR(6), TOOLBAR(7), TOOLBAR(8), TOOLBAR(9),
    {.flags = BUTTON, .left = 762, .top = 74, .right = 778, .bottom = 82, .shapeId = 109, .textId = 199,
     .preDraw = RestoreUnderButton, .click = CycleNationSlot, .rightClick = CycleNationSlot, .hover = PlayerEditorHover},
    {.flags = BUTTON, .left = 762, .top = 32, .right = 778, .bottom = 40, .shapeId = 110, .textId = 198,
     .preDraw = RestoreUnderButton, .click = CycleNationSlot, .rightClick = CycleNationSlot, .hover = PlayerEditorHover},
    Column(93, 178, 530, SelectHexTool),
    Tool(754, 44, 788, 70, 167, 366, SelectHexTool, BUTTON | HS_POST_DRAW),
    Column(129, 73, 531, SelectHexTool),
    Column(165, 114, 137, SelectHexTool),
    Column(201, 179, 532, SelectHexTool),
    Column(273, 76, 47, ToggleAirLayerButton),
    Column(309, 75, 48, ToggleOverviewButton),
    Column(382, 120, 534, PlayerEditorForces),
    Column(417, 81, 45, OnPurchaseButton),
    Column(453, 78, 243, OnDeployButton),
    Column(527, 98, 535, PlayerEditorContinue),
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .click = ApplyHexTool,
     .rightClick = PlayerEditorRightClick, .hover = PlayerEditorMapHover},
    {.flags = HS_END},
};
#undef TOOLBAR
// The extra entry is the HS_END terminator, which has no EditorButton value.
static_assert(sizeof gPlayerEditorButtons / sizeof gPlayerEditorButtons[0] == PE_BUTTON_COUNT + 1);

// Never null: a player number out of range falls back to player 0's nations.
const u8* EditedNations()
{
  const int p = (gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS) ? gCurrentPlayer : 0;
  return gScenario.players[p].nations;
}

// Can return 0 when the slot is empty, so DrawNationSlotFlag tests for at least 1 before using it
// as an index.
int SelectedNation()
{
  const int slot = (gNationSlot >= 0 && gNationSlot < SCEN_NATIONS) ? gNationSlot : 0;
  return EditedNations()[slot];
}

// Changes the flag alone; the caller has to redraw the button for it to show.
void SetChecked(int button, bool on)
{
  Hotspot& h = gPlayerEditorButtons[button];
  h.flags = on ? u16(h.flags | HS_CHECKED) : u16(h.flags & ~HS_CHECKED);
}

void UpdatePlayerEditorButtons()
{
  // At most one tool ends up checked, and none when gHexTool is HEX_TOOL_NONE.
  for (int tool = HEX_TOOL_VICTORY; tool <= HEX_TOOL_TRIGGER; ++tool)
    SetChecked(PE_TOOL_VICTORY + tool - 1, tool == gHexTool);
  SetEditorToolbarStates(-1, gCurrentPlayer);
  SetChecked(PE_OVERVIEW, gStrategicMap != 0);
  SetChecked(PE_AIR_LAYER, gAirLayerSelected != 0);
  SetButtonActive(PE_FORCES, 1);
  SetButtonActive(PE_PURCHASE, 1);
  // PlayerEditorContinue acts on this stored value, so it has to be refreshed whenever the player
  // changes; EnterPlayerEditor does so through this function.
  gPlayerEditorNext = NextPlayerEditorStep();
  // Continue is active if saving comes next or the following player can be edited. With player 1
  // current, player 2 not editable and a next step other than saving, it is inactive.
  const bool continues = gPlayerEditorNext == GM_SAVE_SCENARIO || IsPlayerEditable(gCurrentPlayer + 1);
  SetButtonActive(PE_CONTINUE, continues ? 1 : 0);
}

// ---- overview and grid ----

void OpenOverview()
{
  // Saved before the toggle below, which would otherwise lose the state CloseOverview needs.
  gGridBeforeOverview = gShowHexGrid;
  if (gShowHexGrid)
    ToggleHexGrid();
  gStrategicMap = 1;
  SetChecked(PE_OVERVIEW, true);
  RequestRedraw(1);
}

void CloseOverview()
{
  // The map view was not drawn while the overview was up. Setting both pages' positions to -1
  // makes them differ from any non-negative scroll position, so DrawPlayerEditorScreen draws the
  // view again on each page.
  gBufferScrollX[0] = gBufferScrollX[1] = -1;
  gBufferScrollY[0] = gBufferScrollY[1] = -1;
  gStrategicMap = 0;
  // ToggleHexGrid flips the state, so it is called only when the grid was on before and is off
  // now.
  if (gGridBeforeOverview && !gShowHexGrid)
    ToggleHexGrid();
  DrawMapObjects(0, 1);
  SetChecked(PE_OVERVIEW, false);
  RequestRedraw(1);
}

// Leaving the page: no overview, no grid.
void LeavePlayerEditorView()
{
  // The overview goes first because closing it may switch the grid back on; the test below then
  // switches it off. In the other order the grid could stay on after leaving.
  if (gStrategicMap)
    CloseOverview();
  if (gShowHexGrid)
    ToggleHexGrid();
}

// A click inside the overview moves the view there and closes it.
void OverviewClickAt(int x, int y)
{
  // A click that MiniMapClickToView turns down leaves the overview open.
  if (MiniMapClickToView(x, y))
    CloseOverview();
}

// ---- drawing ----

void RestoreUnderButton(int index)
{
  if (index < 0 || index >= PE_BUTTON_COUNT)
    return;
  const Hotspot& h = gPlayerEditorButtons[index];
  const int areaIndex = gStrategicMap ? SAVED_AREA : MAP_AREA;
  // One shared text area is moved to each button in turn, so its rectangle holds just the last
  // button restored. The one-pixel margin turns a column button spanning 762 to 787 into an area
  // from 761 to 788.
  TextArea& area = gTextAreas[areaIndex];
  area.x1 = s16(h.left - 1);
  area.y1 = s16(h.top - 1);
  area.x2 = s16(h.right + 1);
  area.y2 = s16(h.bottom + 1);
  ClearTextArea(areaIndex);
}

void DrawNationSlotFlag(int index)
{
  if (index != PE_TOOL_OWNER)
    return;
  const int nation = SelectedNation();
  const Hotspot& h = gPlayerEditorButtons[index];
  // Nations count from 1 and flag frames from 0, so nation 1 draws frame 0. An empty slot or a
  // number beyond the equipment nations draws no flag.
  if (nation >= 1 && nation < MAX_EQUIP_NATIONS)
    DrawShape(&gScreenContext, &gFlagShapes, nation - 1, h.left + FLAG_INSET, h.top + FLAG_INSET);
}

// The status line of the hex the mouse last rested on: its name or terrain and place, and
// the player's first nation.
void PrintHexStatus()
{
  if (gEditHoverX < 0)
    return;
  char line[160];
  PrintInArea(AREA_HEX, "%s", FormatHexStatus(line, sizeof line, gEditHoverX, gEditHoverY));
  // Slot 0 is shown here whatever slot gNationSlot has selected.
  const int nation = EditedNations()[0];
  PrintInArea(AREA_NATION, "%s", nation >= 1 ? TextOf(TEXT_GUI, nation - 1) : "");
  SetTextColorIndex(0);
}

void PrintUnitsValue()
{
  PrintInArea(AREA_VALUE, "%s %d", TextOf(TEXT_MISC, TEXT_UNITS_VALUE), int(SumUnitValues(gCurrentPlayer, 2)));
}

// Call this after changing map data or leaving the map, so that the next map hover prints the hex
// again even if the mouse has not moved.
void ForgetHoverHex() { gEditHoverX = gEditHoverY = -1; }

// ---- the right-hand column ----

void CycleNationSlot()
{
  const u8* nations = EditedNations();
  const int before = gNationSlot;
  int slot = gNationSlot;
  // The direction comes from the button, so left and right clicks on an arrow do the same. With
  // nations 5, 7, 0 and zeros after, forward goes 0, 1, 0; back from 0 starts at the last slot and
  // skips down to 1. Forward wraps at the first empty slot, so nations behind a gap are not
  // reached that way.
  if (gActiveButton == PE_NEXT_SLOT) {
    ++slot;
    if (slot >= SCEN_NATIONS || nations[slot] == 0)
      slot = 0;
  } else {
    --slot;
    if (slot < 0) {
      slot = SCEN_NATIONS - 1;
      while (slot > 0 && nations[slot] == 0)
        --slot;
    }
  }
  gNationSlot = s16(slot);
  if (slot != before)
    DrawHotspot(PE_TOOL_OWNER);
}

void SelectHexTool()
{
  // Button 14 gives 14 - 12 + 1, tool 3. Clicking the tool already selected puts it away.
  const int tool = gActiveButton - PE_TOOL_VICTORY + 1;
  const int previous = gHexTool;
  gHexTool = tool == previous ? HEX_TOOL_NONE : tool;
  // The old button is unchecked and redrawn before the new one. When both are the same button, the
  // comparison below fails because gHexTool is now HEX_TOOL_NONE, and it stays unchecked.
  if (previous >= HEX_TOOL_VICTORY && previous <= HEX_TOOL_TRIGGER) {
    SetChecked(PE_TOOL_VICTORY + previous - 1, false);
    DrawHotspot(PE_TOOL_VICTORY + previous - 1);
  }
  SetChecked(gActiveButton, gHexTool == tool);
  DrawHotspot(gActiveButton);
}

void ToggleAirLayerButton()
{
  gAirLayerSelected = gAirLayerSelected ? 0 : 1;
  SetChecked(PE_AIR_LAYER, gAirLayerSelected != 0);
  DrawMapObjects(0, 1);
  RequestRedraw(0);
}

void ToggleOverviewButton()
{
  if (gStrategicMap)
    CloseOverview();
  else
    OpenOverview();
}

void PlayerEditorForces() { SetGameMode(GM_EDIT_FORCES, 1); }
void OnPurchaseButton() { PlayerEditorPurchase(); }
void OnDeployButton() { PlayerEditorPlaceUnits(); }

// The next player, in place: no mode change.
void SwitchEditedPlayer(int player)
{
  // Set before EnterPlayerEditor, which reads it for the budget, the toolbar and the Continue
  // state.
  gCurrentPlayer = s16(player);
  MarkWholeScreenDirty();
  SetCursorShape(0);
  HideHint();
  EnterPlayerEditor();
  RequestRedraw(1);
}

void PlayerEditorContinue()
{
  if (gPlayerEditorNext == GM_EDIT_PLAYER) {
    SwitchEditedPlayer(gCurrentPlayer + 1);
    return;
  }
  // The leave routine is handed over as a callback rather than called here, so this function
  // itself leaves the overview and grid alone.
  CheckAndOpenSaveScreen(LeavePlayerEditorView);
}

void PlayerEditorToolbarClick()
{
  const int button = gActiveButton;
  if (button >= EDIT_TB_PLAYER_0 && button < EDIT_TB_PLAYER_0 + MAX_PLAYERS) {
    // Clicking the player already being edited does nothing, which keeps the selected nation slot
    // and hover state.
    if (button - EDIT_TB_PLAYER_0 != gCurrentPlayer)
      SwitchEditedPlayer(button - EDIT_TB_PLAYER_0);
    return;
  }
  RunEditorToolbarClick(button, LeavePlayerEditorView);
}

// ---- hover ----

// The hint box of a button: under a toolbar button, left of a column button.
void ShowButtonHint(const Hotspot& h)
{
  const char* text = h.textId >= 0 ? TextOf(TEXT_GUI, h.textId) : "";
  if (text[0] == 0 || (h.flags & HS_TRANSPARENT)) {
    HideHint();
    return;
  }
  const int width = MeasureTextWidth(text);
  // Toolbar hints are centred below the button. A column hint ends 15 pixels left of it: for a
  // button at 762 and a text 100 wide, it starts at 647.
  if (gActiveButton < EDIT_TB_COUNT)
    ShowHint((h.left + h.right) / 2 - width / 2, h.bottom + 5, 0, "%s", text);
  else
    ShowHint(h.left - 15 - width, (h.top + h.bottom) / 2 - 5, 0, "%s", text);
}

// Leaves out the slot arrows and the map, which get no highlight to remove. A gHelpButton of -1
// fails both ranges too.
bool IsRedrawnOnLeave(int button)
{
  return (button >= 0 && button < EDIT_TB_COUNT) || (button >= PE_TOOL_VICTORY && button <= PE_CONTINUE);
}

void PlayerEditorHover()
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= gHotspotCount)
    return;
  if (IsRedrawnOnLeave(gHelpButton))
    DrawHotspot(gHelpButton);
  const Hotspot& h = gPlayerEditorButtons[active];
  // The owner tool shows a nation flag, so it gets its own mark frame instead of the usual
  // highlight.
  if (active == PE_TOOL_OWNER)
    DrawShape(&gScreenContext, &gMplayShapes, SLOT_MARK, h.left, h.top);
  else if (active != PE_NEXT_SLOT && active != PE_PREVIOUS_SLOT && active != PE_MAP && (h.flags & HS_ACTIVE))
    DrawHotspotHighlight();
  if (active == PE_MAP)
    HideHint();
  else
    ShowButtonHint(h);
  // Updated last, since the redraw above still needs the button being left.
  gHelpButton = s16(active);
  ForgetHoverHex();
  ClearTopBar();
}

void PlayerEditorMapHover()
{
  // Does its work just on entry to the map, where it clears the old button's highlight and forgets
  // the hex. While the mouse stays on the map it returns at once, and the remembered hex survives
  // for the comparison below.
  PlayerEditorHover();
  // 1. The hex under the mouse, through the overview while it is shown.
  int x = -1, y = -1;
  const bool onMap = gStrategicMap ? MiniMapClickToHex(gMouseX, gMouseY, &x, &y) : ScreenToHex(gMouseX, gMouseY, &x, &y);
  if (!onMap) {
    ForgetHoverHex();
    gStatusUnitShown = 1;
    return;
  }
  if (x == gEditHoverX && y == gEditHoverY)
    return;
  // 2. A new hex.
  HideHint();
  gEditHoverX = s16(x);
  gEditHoverY = s16(y);
  // 3-4. Its unit, or the value of the player's units.
  u8 player = 0, slot = 0;
  if (UnitAtHex(x, y, 0, 1, &player, &slot)) {
    ShowUnitHint(GetUnitPtr(player, slot), 0);
    gUnitHintShown = 1;
    gLastHintPlayer = player;
    gLastHintSlot = slot;
  } else {
    // The unit areas are cleared once, on the first empty hex after a unit, not on every empty
    // hex.
    if (gUnitHintShown) {
      ClearTextArea(AREA_UNIT_1);
      ClearTextArea(AREA_UNIT_2);
      gUnitHintShown = 0;
    }
    PrintUnitsValue();
  }
  // 5-6. The hex and the player's nation.
  PrintHexStatus();
}

// ---- the map ----

void RedrawMapAfterTool(bool rebuild)
{
  // The tool's result chooses between reloading the map and the lighter path. There, object
  // backgrounds are put back before the overlays are drawn, and the objects go on top last;
  // otherwise the old backgrounds would cover the new overlays.
  if (rebuild) {
    ReloadEditorMap();
  } else {
    RestoreAllObjectBackgrounds();
    DrawHexOverlays();
    DrawMapObjects(1, 1);
  }
  RequestRedraw(0);
  // The mouse is still on the edited hex, so without this the hover would see no change and keep
  // the old status text.
  ForgetHoverHex();
  PlayerEditorMapHover();
}

void ApplyHexTool()
{
  if (gStrategicMap) {
    OverviewClickAt(gMouseX, gMouseY);
    return;
  }
  int x = 0, y = 0;
  // The edit frame is excluded here, before any tool runs, so this check covers all five tools.
  if (!ScreenToHex(gMouseX, gMouseY, &x, &y) || gHexTool == HEX_TOOL_NONE || IsHexInEditFrame(x, y))
    return;
  RedrawMapAfterTool(ApplyHexToolAt(gHexTool, x, y, gCurrentPlayer, SelectedNation()));
}

void PlayerEditorRightClick()
{
  if (gStrategicMap) {
    OverviewClickAt(gMouseX, gMouseY);
    return;
  }
  int x = 0, y = 0;
  u8 player = 0, slot = 0;
  // The unit screen opens only when the hex, its unit and the unit pointer are all found; anything
  // else falls through to a refresh of the objects and status.
  if (ScreenToHex(gMouseX, gMouseY, &x, &y) && UnitAtHex(x, y, 0, 1, &player, &slot)) {
    if (Unit* unit = GetUnitPtr(player, slot)) {
      OpenUnitScreen(unit);
      return;
    }
  }
  DrawMapObjects(0, 1);
  RequestRedraw(0);
  ForgetHoverHex();
  PlayerEditorMapHover();
}

}  // namespace

void EnterPlayerEditor()
{
  // 1. The page's list; every hex lit.
  gInEditor = 1;
  SetHotspotList(gPlayerEditorButtons);
  SetShadeRefreshCallback(ShadeRefreshAll);
  // 2. Unless back from a wait or an entry: the player's budget, the buttons, the grid on,
  // no overview.
  if (gLastGameMode != GM_TIMED_WAIT && gLastGameMode != GM_TEXT_ENTRY) {
    RebuildOccupancy();
    gNationSlot = 0;
    SetEditorBudget(gCurrentPlayer);
    UpdatePlayerEditorButtons();
    // With the grid already on, CloseOverview below finds nothing to toggle, so the page ends up
    // with the grid on whatever was saved before the overview.
    if (!gShowHexGrid)
      ToggleHexGrid();
    if (gStrategicMap)
      CloseOverview();
    ForgetHoverHex();
  }
  // 3. Drawn whole.
  RequestRedraw(0);
}

void DrawPlayerEditorScreen()
{
  const bool full = gRedrawScreen != 0;
  // Cleared before drawing, so a request made during the drawing is kept for the next frame.
  gRedrawScreen = 0;
  if (gStrategicMap) {
    DrawStrategicMap();
  } else if (gRedrawAll || gBufferScrollX[gBackBufferIndex] != gScrollX || gBufferScrollY[gBackBufferIndex] != gScrollY) {
    gBufferScrollX[gBackBufferIndex] = s16(gScrollX);
    gBufferScrollY[gBackBufferIndex] = s16(gScrollY);
    DrawMapView(gScrollX, gScrollY, 0);
  }
  // The status line is printed again only along with the whole panel; other frames redraw just the
  // hotspots.
  if (full) {
    DrawMainPanel();
    PrintHexStatus();
  } else {
    DrawAllHotspots();
  }
  if (!DrawActiveObjects())
    DebugPrint("ERROR : DrawPlayerEditorScreen failed to draw active object \n");
}

void PlayerEditorEscape()
{
  // The click handler reads gActiveButton, so Escape takes the same path as pressing the leave
  // button, including the leave callback.
  gActiveButton = EDIT_TB_LEAVE;
  PlayerEditorToolbarClick();
}

void PlayerEditorPlaceUnits()
{
  // Callable from outside this page, so it does nothing in another mode.
  if (gGameMode != GM_EDIT_PLAYER)
    return;
  // Closed before the mode change, while this page's button flags and saved grid state still
  // apply. The grid itself is not switched off here.
  if (gStrategicMap)
    CloseOverview();
  SetGameMode(GM_EDIT_DEPLOY, 1);
}

void PlayerEditorPurchase()
{
  SetGameMode(GM_PURCHASE_EDITOR, 1);
}
