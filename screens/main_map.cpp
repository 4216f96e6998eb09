// main_map.cpp -- the main map screen: its hotspot list, enter and draw routines, the
// toolbar and its enabling rules, the left and right map clicks, the status line and the
// end of a turn.
//
// Owns gMainMapHotspots and the status-line state. The panels (game menu, sound panel,
// full-screen map) only swap the current list: they live in main_map_panels.cpp.
#include "screens/main_map.h"

#include <cstdio>

#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/bridge_demolition.h"
#include "game/combat.h"
#include "game/combat_values.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/replacements.h"
#include "game/scenario.h"
#include "game/screen_hooks.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/weather.h"
#include "net/session.h"
#include "platform/debug_log.h"
#include "screens/air_menu.h"
#include "screens/chat_window.h"
#include "screens/main_map_panels.h"
#include "screens/purchase_screen.h"
#include "screens/save_load_screen.h"
#include "screens/unit_screen.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/yes_no_box.h"

namespace {

// Turns the mouse over the map into status texts and pointers, map clicks into attacks, moves and
// selections, and toolbar presses into mode changes or the end of the turn. A left click tries
// attack, demolition, move and selection in that order and stops at the first that succeeds.
// UpdateStatusLine does its full work when the hovered hex differs from gHoverHexX and gHoverHexY,
// so code that changes what the hex shows sets these to -1 first. SetMainButtonsState derives the
// toolbar from the mode, the turn and the active unit, and is called after actions that may change
// them.
constexpr int BUTTON_LEFT = 762, BUTTON_RIGHT = 787;
constexpr int BUTTON_TOP = 41, BUTTON_PITCH = 36, BUTTON_SIZE = 26;
constexpr int OPTIONS_TOP = 527;

constexpr s16 SHAPE_END_TURN = 77, SHAPE_LEAVE = 98;
constexpr s16 TEXT_END_TURN = 53, TEXT_LEAVE = 440;
constexpr int TEXT_REINFORCEMENTS = 424;
constexpr int TEXT_DAY = 481, TEXT_WEATHER = 317, TEXT_TURN = 172;

constexpr int AREA_DAY = 1, AREA_HEX = 2, AREA_TURN = 3;
constexpr int AREA_UNIT_CLASS = 4, AREA_UNIT_NAME = 5, AREA_UNIT_EXTRA = 6;

constexpr int CURSOR_NORMAL = 0, CURSOR_DEMOLISH = 29, CURSOR_DEMOLISHED = 30;
constexpr int CURSOR_MOVE_OK = 31, CURSOR_TARGET_OK = 32, CURSOR_MOVE_BAD = 33, CURSOR_TARGET_BAD = 34;

constexpr u16 TOOL_FLAGS = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;
constexpr u16 CHAT_LINE_FLAGS = HS_DISABLED | HS_TRANSPARENT | HS_PRE_DRAW;

// Buttons stand in a column by index: 3 gives top 149 and bottom 174. The options button has a
// fixed place further down.
constexpr Hotspot ToolButton(int i, s16 shape, s16 text, u16 extra = 0)
{
  const int top = i == MAIN_OPTIONS ? OPTIONS_TOP : BUTTON_TOP + BUTTON_PITCH * i;
  // A button drawn disabled takes no clicks either.
  const u16 flags = (extra & HS_DISABLED) ? u16((TOOL_FLAGS & ~HS_ACTIVE) | extra) : u16(TOOL_FLAGS | extra);
  return Hotspot{.flags = flags, .left = BUTTON_LEFT, .top = s16(top),
                 .right = BUTTON_RIGHT, .bottom = s16(top + BUTTON_SIZE - 1), .shapeId = shape,
                 .textId = text, .value = 0, .preDraw = DrawMainPanelButtonBack, .postDraw = nullptr,
                 .click = MainButtonClicked, .rightClick = nullptr, .hover = MainButtonHover};
}

}  // namespace

// The MAIN_ constants index this table directly, so the records must stand in their order; the
// assertion checks the count alone.
Hotspot gMainMapHotspots[MAIN_BUTTON_COUNT + 1] = {
    ToolButton(MAIN_AIR_MISSIONS, 105, 487),
    ToolButton(MAIN_NEXT_UNIT, 69, 39),
    ToolButton(MAIN_UNDO, 71, 40, HS_DISABLED),
    ToolButton(MAIN_PURCHASE, 81, 45),
    ToolButton(MAIN_DEPLOY, 78, 243, HS_DISABLED),
    ToolButton(MAIN_ROSTER, 89, 46),
    ToolButton(MAIN_LAYER, 76, 47),
    ToolButton(MAIN_STRATEGIC, 75, 48),
    ToolButton(MAIN_CHAT, 87, 51, HS_BLINKING),
    ToolButton(MAIN_GAME_MENU, 90, 50),
    ToolButton(MAIN_FULL_MAP, 91, 60),
    ToolButton(MAIN_END_TURN, SHAPE_END_TURN, TEXT_END_TURN),
    ToolButton(MAIN_OPTIONS, 83, 49),
    {.flags = CHAT_LINE_FLAGS, .left = 20, .top = 43, .right = 334, .bottom = 54, .preDraw = DrawMainPanelButtonBack},
    {.flags = CHAT_LINE_FLAGS, .left = 10, .top = 576, .right = 790, .bottom = 594,
     .preDraw = DrawMainPanelButtonBack, .click = RunChatEntry},
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .click = MapLeftClick,
     .rightClick = MapRightClick, .hover = MapHover},
    {.flags = HS_END},
};
static_assert(sizeof(gMainMapHotspots) / sizeof(Hotspot) == MAIN_BUTTON_COUNT + 1);

// The hex the status line last described; -1 makes the next update treat the hex under the mouse
// as new.
s16 gHoverHexX = -1, gHoverHexY = -1;
// Nonzero when the unit areas of the status line may hold text. Several routines set it without
// showing a unit, so that the next empty hex clears those areas.
u8 gStatusUnitShown = 0;
u8 gOddsCursorShown = 0;
s16 gHintedUnitPlayer = -1, gHintedUnitSlot = -1;
// Which pointer rule set the cursor last: 1 the helicopter's move, 2 the air mission's target, 0
// neither. Together with gTargetCursorLegal it saves setting the same shape again at each hover.
u8 gTargetCursorKind = 0;
u8 gTargetCursorLegal = 0;
// Set by a right click on a bridge that can be blown and cleared when the mouse reaches another
// hex, so the left click that follows has to fall on the same hex.
u8 gDemolishArmed = 0;
u8 gUnitHintBoxes = 0;
Unit* gHexGroundUnit = nullptr;
Unit* gHexAirUnit = nullptr;

// The rules keep the toolbar and the status line up to date through these.
[[maybe_unused]] static const bool gMainMapHooksSet = [] {
  gMainButtonsHook = SetMainButtonsState;
  gStatusLineHook = ResetStatusLine;
  return true;
}();

namespace {

// Null also when gCurrentUnit still names a unit that has left the map, so callers need not check
// its status.
Unit* ActiveUnit()
{
  Unit* unit = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  return (unit != nullptr && unit->status == US_ON_MAP) ? unit : nullptr;
}

bool IsAirUnit(const Unit* unit)
{
  return GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR;
}

// The low four bits of visibility hold the level: 0x32 is level 2 and passes a test for 2 but not
// for 4. Without fog, or for the viewer's own side, the level does not matter.
bool UnitSeenByViewer(const Unit* unit, int level)
{
  return !gFogOfWar || unit->side == gViewSide || (unit->visibility & 0x0F) >= level;
}

// The hidden flag counts only under fog of war; a unit without a map object flag word is not
// hidden.
bool IsUnitObjectHidden(const Unit* unit)
{
  const u32* flags = GetMapObjectFlags(unit->mapObject);
  return flags != nullptr && gFogOfWar && (*flags & MO_HIDDEN) != 0;
}

// The unit of the hex on the other layer than unit, from the last UnitAtHex.
Unit* OtherUnitOfHex(const Unit* unit)
{
  // May return null. A later UnitAtHex replaces both pointers, so this must be asked before
  // looking at another hex.
  return unit == gHexGroundUnit ? gHexAirUnit : gHexGroundUnit;
}

// The modes whose map record's hover is the status line: the map, the revealed map, the
// air-mission target and the deployment panels of play and of the editor.
bool IsStatusLineMode(s32 mode)
{
  return mode == GM_MAIN_MAP || mode == GM_MAP_REVEALED || mode == GM_AIR_MISSION_TARGET || mode == GM_DEPLOY
      || mode == GM_EDIT_DEPLOY || mode == GM_EDIT_HEX_DEPLOY;
}

// Clicks, hovering and right clicks: in the revealed map, on the local turn, and in a
// network game while another machine plays.
bool MayInspectMap()
{
  if (gGameMode == GM_MAP_REVEALED || IsLocalPlayersTurn())
    return true;
  return gNetworkGame && gCurrentPlayer != gIAm;
}

// Forces a full update although the mouse has not moved: the hex counts as new, and if it is empty
// the old unit texts are cleared.
void RebuildStatusLine()
{
  gHoverHexX = -1;
  gStatusUnitShown = 1;
  UpdateStatusLine();
}

// The overview's click: the view goes there and the overview closes.
void OverviewClick()
{
  if (MiniMapClickToView(gMouseX, gMouseY)) {
    ToggleStrategicMap();
    SetMainButtonsState();
    gRedrawAll = 1;
  }
}

bool SameLayer(const Unit* a, const Unit* b)
{
  return IsAirUnit(a) == IsAirUnit(b);
}

// Step 6 of the left click: attack the shown unit or the other unit of its hex.
bool TryAttack(Unit* active, Unit* shown)
{
  Unit* target = shown;
  int distance = HexDistance(active->x, active->y, target->x, target->y);
  if (!CanAttackTarget(active, target, distance, true, false, false)) {
    target = OtherUnitOfHex(shown);
    // The second unit of the hex must be seen at level 2 at least; otherwise a click could attack
    // a unit the player does not know of.
    if (target == nullptr || !UnitSeenByViewer(target, 2))
      return false;
    distance = HexDistance(active->x, active->y, target->x, target->y);
    if (!CanAttackTarget(active, target, distance, true, false, false))
      return false;
  }
  // An aircraft and a ground unit do not turn to face each other.
  if (SameLayer(active, target))
    RotateUnitsToFace(active, target);
  if (!PerformAttack(active, target, distance, false, false, true, true, false))
    return false;
  SetMainButtonsState();
  // Reactive fire may have destroyed the attacker: its slot is then no longer on the map.
  if (active->status == US_ON_MAP)
    EndUnitAction(active, false, false);
  return true;
}

// Step 7: the armed demolition on an empty hex.
bool TryDemolition(Unit* active, int x, int y)
{
  if (!IsDemolitionEngineer(active, x, y))
    return false;
  if (DemolishBridge(x, y))
    SetCursorShape(CURSOR_DEMOLISHED);
  // The attempt uses up the engineer's attack whatever DemolishBridge returned; only the pointer
  // depends on that result.
  active->flags |= UF_FIRED | UF_SPOT_FIRED;
  active->flags &= ~u32(UF_CAN_ATTACK);
  gDemolishArmed = 0;
  DeselectUnit();
  DrawMapObjects(0, 1);
  SetMainButtonsState();
  return true;
}

// Whether a click on the hex moves the active unit there: no unit of its side shown there on
// the viewed layer, not its own hex, and reachable on its move map. The helicopter's pointer
// asks the same, so that it says yes exactly where the click moves.
bool CanMoveActiveUnitTo(const Unit* active, int x, int y)
{
  u8 player = 0, slot = 0;
  if (UnitAtHex(x, y, 0, 0, &player, &slot)) {
    const Unit* there = GetUnitPtr(player, slot);
    // A friendly unit blocks the move only on the layer being viewed, so a click can still send an
    // aircraft over a friendly ground unit.
    if (there != nullptr && IsAirUnit(there) == (gAirLayerSelected != 0) && there->side == active->side)
      return false;
  }
  if (active->x == x && active->y == y)
    return false;
  // The map is filled again only when it belongs to another unit, because the helicopter's pointer
  // asks this at each hover.
  if (!IsMoveMapOfUnit(active))
    FillMoveMaps(active, 255, 255);
  // A cost of 255 marks a hex the unit cannot reach.
  return GetMoveCost(x, y) != 255;
}

// Step 8: a move onto the hex.
bool TryMove(Unit* active, int x, int y)
{
  // A click fills the maps afresh even if they are already this unit's, so the move is not decided
  // on costs kept from an earlier hover.
  FillMoveMaps(active, 255, 255);
  if (!CanMoveActiveUnitTo(active, x, y))
    return false;
  if (!MoveUnitComplete(active, x, y, true, false))
    return false;
  SetMainButtonsState();
  return true;
}

bool TrySelect(Unit* unit)
{
  if (unit == nullptr || IsUnitObjectHidden(unit))
    return false;
  return SetUnitActive(unit->owner, unit->slot, true, false);
}

// Step 9: select, deselect.
void SelectClick(Unit* shown)
{
  if (shown == nullptr || IsUnitObjectHidden(shown)) {
    SetMainButtonsState();
    return;
  }
  // Clicking the active unit again deselects it.
  if (shown == ActiveUnit()) {
    RebuildOccupancy();
    gCurrentUnit = -1;
    DrawMapObjects(0, 1);
    SetMainButtonsState();
    return;
  }
  // If the shown unit cannot be selected, the one on the other layer of the hex gets its turn.
  if (!TrySelect(shown) && !TrySelect(OtherUnitOfHex(shown))) {
    SetMainButtonsState();
    return;
  }
  Unit* active = ActiveUnit();
  // The view switches to the layer of the unit just selected. CanMoveActiveUnitTo compares with
  // the viewed layer, so a unit left on the other one would be blocked by the wrong units.
  if (active != nullptr && IsAirUnit(active) != (gAirLayerSelected != 0)) {
    gAirLayerSelected = !gAirLayerSelected;
    DrawMapObjects(0, 1);
    gRedrawScreen = 1;
  }
  if (active != nullptr)
    FillMoveMaps(active, 255, 255);
  RequestRedraw(0);
  gHoverHexX = -1;
  UpdateStatusLine();
  SetMainButtonsState();
}

void SetMainButton(int i, u8 on)
{
  SetListButtonActive(gMainMapHotspots, i, on);
}

void SetMainButtonChecked(int i, bool on)
{
  if (on)
    gMainMapHotspots[i].flags |= HS_CHECKED;
  else
    gMainMapHotspots[i].flags &= u16(~HS_CHECKED);
}

bool PlayerHasAirMission()
{
  return UpdateAirMissionButtons(gCurrentPlayer);
}

void NextUnitClicked()
{
  gCurrentUnit = s16(NextUnitToAct());
  SetCursorShape(CURSOR_NORMAL);
  // gCurrentUnit may name no unit after the search, and then nothing is activated.
  if (gCurrentPlayer >= 0 && GetUnitPtr(gCurrentPlayer, gCurrentUnit) != nullptr)
    SetUnitActive(gCurrentPlayer, gCurrentUnit, true, false);
  SetMainButtonsState();
}

void UndoClicked()
{
  if (Unit* active = ActiveUnit())
    AbortMove(active, false);
  SetMainButton(MAIN_UNDO, 0);
  SetMainButtonsState();
}

void LayerClicked()
{
  gAirLayerSelected = !gAirLayerSelected;
  DrawMapObjects(0, 1);
  gRedrawScreen = 1;
  RequestRedraw(1);
  SetMainButtonsState();
}

// The nation name of a nation code (1-20); "" for none.
const char* NationName(int nation)
{
  return TextOf(TEXT_GUI, nation >= 1 ? nation - 1 : -1);
}

void PrintFixedStatus(int x, int y)
{
  char line[160];
  PrintInArea(AREA_HEX, "%s", FormatHexStatus(line, sizeof line, x, y));
  // The revealed map shows the hex alone; the scenario is over, so weather and turn are left out.
  if (gGameMode == GM_MAP_REVEALED)
    return;
  const bool wet = gWeather == 2 || gWeather == 3;
  SetTextColorIndex(wet ? 12 : 0);
  // Weather 2 gives text 319. A value outside 0-3 gives -1 instead of running into unrelated
  // texts.
  const int weather = (gWeather >= 0 && gWeather <= 3) ? TEXT_WEATHER + gWeather : -1;
  PrintInArea(AREA_DAY, "%s %s", TextOf(TEXT_GUI, TEXT_DAY + (gNightTurn ? 1 : 0)), TextOf(TEXT_GUI, weather));
  SetTextColorIndex(0);
  const int nation = (gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS) ? gScenario.players[gCurrentPlayer].nations[0] : 0;
  PrintInArea(AREA_TURN, "%s %s %d", NationName(nation), TextOf(TEXT_GUI, TEXT_TURN), int(gTurn));
  SetTextColorIndex(0);
}

// The mission aircraft while the player picks its target, null otherwise.
Unit* TargetingAircraft()
{
  return gGameMode == GM_AIR_MISSION_TARGET && IsUnitSlotInUse(gMissionAircraft) ? gMissionAircraft : nullptr;
}

// Step 6 of the hover: the odds cursor over an attackable unit, and its description. A
// striking mission aircraft is put on the hovered hex for the forecast, then goes back.
void HoverUnit(int x, int y)
{
  u8 player = 0, slot = 0;
  // The same lookup as the first one in MapLeftClick, so the odds shown belong to the unit a click
  // would attack.
  UnitAtHex(x, y, 1, 0, &player, &slot);
  Unit* shown = GetUnitPtr(player, slot);
  gStatusUnitShown = 1;
  Unit* active = ActiveUnit();
  Unit* aircraft = TargetingAircraft();
  Unit* attacker = nullptr;
  if (gAirMissionActive && aircraft != nullptr && IsLegalAirTarget(x, y, aircraft))
    attacker = aircraft;
  else if (active != nullptr && gGameMode == GM_MAIN_MAP)
    attacker = active;
  if (attacker != nullptr && shown != nullptr && attacker->side != shown->side) {
    const s16 homeX = attacker->x, homeY = attacker->y;
    // An aircraft on a mission strikes from above its target, so the distance below comes out as 0
    // instead of the way from its base.
    if (attacker == aircraft) {
      attacker->x = s16(x);
      attacker->y = s16(y);
    }
    Unit* target = shown;
    int distance = HexDistance(attacker->x, attacker->y, target->x, target->y);
    bool can = CanAttackTarget(attacker, target, distance, true, false, false);
    // As in TryAttack, the other unit of the hex is tried when the first cannot be attacked; if
    // there is none, no odds are shown.
    if (!can && (target = OtherUnitOfHex(shown)) != nullptr) {
      distance = HexDistance(attacker->x, attacker->y, target->x, target->y);
      can = CanAttackTarget(attacker, target, distance, true, false, false);
    }
    if (can && PerformAttack(attacker, target, distance, false, true, true, false, false)) {
      SetCombatOddsCursor(attacker, target);
      gOddsCursorShown = 1;
    }
    // Must run whether or not there was a forecast, since the aircraft's real position was
    // overwritten above.
    attacker->x = homeX;
    attacker->y = homeY;
    // The hint describes the unit that the selecting lookup finds, which may differ from the one
    // just used as target.
    UnitAtHex(x, y, 0, 0, &player, &slot);
    shown = GetUnitPtr(player, slot);
  }
  if (shown == nullptr)
    return;
  ShowUnitHint(shown, 0);
  if (shown->owner != gHintedUnitPlayer || shown->slot != gHintedUnitSlot) {
    gHintedUnitPlayer = shown->owner;
    gHintedUnitSlot = shown->slot;
  }
}

void HoverEmptyHex()
{
  Unit* active = ActiveUnit();
  // The areas are cleared once, on leaving a unit; further empty hexes skip this. With the hint
  // boxes off, the active unit's description then takes the free place.
  if (gStatusUnitShown) {
    ClearTextArea(AREA_UNIT_CLASS);
    ClearTextArea(AREA_UNIT_NAME);
    ClearTextArea(AREA_UNIT_EXTRA);
    gStatusUnitShown = 0;
    if (gGameMode == GM_MAIN_MAP && !gUnitHintBoxes && active != nullptr)
      ShowUnitHint(active, 0);
  }
  gHintedUnitPlayer = gHintedUnitSlot = -1;
}

void UpdateCursorForHex(bool onMap, int x, int y)
{
  // The odds cursor stays while the mouse remains on the hex. Kind 0 makes the next pointer rule
  // set its shape anew.
  if (gOddsCursorShown) {
    gTargetCursorKind = 0;
    return;
  }
  if (const Unit* aircraft = TargetingAircraft(); aircraft != nullptr && onMap) {
    // A carried unit that jumps or is flown in shows the move pointers, every other mission
    // the target pointers.
    const u8 legal = IsLegalAirTarget(x, y, aircraft) ? 1 : 0;
    const bool carried = (aircraft->airMissionType == MISSION_TRANSPORT || aircraft->airMissionType == MISSION_DROP)
        && GetUnitEquipmentOrNone(gMissionCargo).transportType >= TRANSPORT_AIR_MOBILE;
    const int good = carried ? CURSOR_MOVE_OK : CURSOR_TARGET_OK, bad = carried ? CURSOR_MOVE_BAD : CURSOR_TARGET_BAD;
    const int cursor = gCursorId;
    // The current cursor is compared as well as the remembered kind, because other code may have
    // changed the shape in between.
    if (gTargetCursorKind != 2 || (cursor != good && cursor != bad) || gTargetCursorLegal != legal)
      SetCursorShape(legal ? good : bad);
    gTargetCursorKind = 2;
    gTargetCursorLegal = legal;
    return;
  }
  const Unit* active = ActiveUnit();
  if (onMap && gGameMode == GM_MAIN_MAP && active != nullptr && GetOwnEquipmentClass(active) == CLASS_HELICOPTER) {
    const u8 movable = CanMoveActiveUnitTo(active, x, y) ? 1 : 0;
    if (gTargetCursorKind != 1 || gTargetCursorLegal != movable)
      SetCursorShape(movable ? CURSOR_MOVE_OK : CURSOR_MOVE_BAD);
    gTargetCursorKind = 1;
    gTargetCursorLegal = movable;
    return;
  }
  // The odds cursor of the last enemy goes away over a unit that may not be attacked too.
  gTargetCursorKind = 0;
  // An armed demolition keeps its pointer until the mouse leaves the hex.
  if (!gDemolishArmed)
    SetCursorShape(CURSOR_NORMAL);
}

// The notice of reinforcements that arrived for the human at this machine: the view goes to
// the first of them, which becomes active.
void ShowArrivedReinforcements()
{
  const Player* player = GetPlayerPtr(gCurrentPlayer);
  // For a computer player, or a player at another machine, the notice is not shown and stays
  // pending.
  if (player == nullptr || player->computer || (gNetworkGame && gIAm != IAM_NONE && gIAm != gCurrentPlayer))
    return;
  ArrivedUnits& arrived = gArrivedUnits[gCurrentPlayer];
  if (!arrived.any)
    return;
  // Cleared before the search, so the notice is not repeated even if none of the listed units is
  // on the map.
  arrived.any = 0;
  for (int i = 0; i < ARRIVED_LIST_SIZE; ++i) {
    const Unit* unit = GetUnitPtr(gCurrentPlayer, arrived.slots[i]);
    if (unit == nullptr || unit->status != US_ON_MAP)
      continue;
    CentreViewOnHex(unit->x, unit->y);
    SetUnitActive(gCurrentPlayer, unit->slot, true, false);
    AskYesNo(TextOf(TEXT_GUI, TEXT_REINFORCEMENTS), 0);
    return;
  }
}

}  // namespace

const char* FormatHexStatus(char* out, size_t size, int x, int y)
{
  const ScenarioHex* cell = ScenarioCellPtr(x, y);
  const char* name = "";
  // Name numbers start at 1, so nameId 5 is text 4 and 0 means unnamed. An unnamed hex, an empty
  // name or the terrain view falls back to the terrain's name.
  if (cell != nullptr && cell->nameId != 0 && !gTerrainView)
    name = TextOf(TEXT_SCENARIO, int(cell->nameId) - 1);
  if (name[0] == 0)
    name = TextOf(TEXT_MISC, TerrainAt(x, y));
  std::snprintf(out, size, " %s (%d,%d)", name, x, y);
  return out;
}

void EnterMainScreen()
{
  // A timed wait or a text entry returns to a screen that is still set up, so the current list and
  // status line are kept.
  if (gLastGameMode != GM_TIMED_WAIT && gLastGameMode != GM_TEXT_ENTRY) {
    SetShadeRefreshCallback(gGameMode == GM_AIR_MISSION_TARGET ? ShadeRefreshAll : ShadeRefreshDefault);
    InstallMapViewList();
    // May move the view to the arrivals, which puts another hex under the mouse, so the status
    // line is updated after it.
    ShowArrivedReinforcements();
    gHoverHexX = -1;
    gStatusUnitShown = 1;
    UpdateStatusLine();
  }
}

void DrawMainScreen()
{
  if (gStrategicMap) {
    DrawStrategicMap();
  } else if (gRedrawAll || gBufferScrollX[gBackBufferIndex] != gScrollX || gBufferScrollY[gBackBufferIndex] != gScrollY) {
    gBufferScrollX[gBackBufferIndex] = s16(gScrollX);
    gBufferScrollY[gBackBufferIndex] = s16(gScrollY);
    DrawMapView(gScrollX, gScrollY, 0);
  }
  if (gMapViewFlags & MAPVIEW_SOUND_PANEL)
    DrawSoundPanelFrame();
  if (!DrawActiveObjects())
    DebugPrint("ERROR DrawMainScreen : failed to draw active object \n");
  DrawMainStatus();
}

void DrawMainStatus()
{
  if (gRedrawScreen) {
    DrawMainPanel();
    gRedrawScreen = 0;
    // The bars were cleared: their texts come back in every mode whose map hover writes
    // them, not only after the mouse reaches another hex.
    if (IsStatusLineMode(gGameMode)) {
      gHoverHexX = -1;
      gStatusUnitShown = 1;
      UpdateStatusLine();
    }
  } else {
    DrawAllHotspots();
  }
}

void DrawMainPanel()
{
  // The order matters: the bar shapes cover cleared strips, and the hotspots go on top of the
  // bars.
  ClearTopAndBottomBars();
  DrawShape(&gScreenContext, &gMainBarShapes, 0, 0, 0);
  DrawShape(&gScreenContext, &gMainBarShapes, 1, 796, 0);
  DrawShape(&gScreenContext, &gMainBarShapes, 0, 0, 570);
  DrawShape(&gScreenContext, &gMainBarShapes, 2, 796, 570);
  DrawAllHotspots();
}

// Works in passes: a branch sets broad defaults for the mode, later lines override single buttons,
// and the sound panel has the last word. A new rule must come after the loop that would overwrite
// it.
void SetMainButtonsState()
{
  Hotspot* list = gMainMapHotspots;
  if (gGameMode == GM_AIR_MISSION_TARGET) {
    // Starts after the air-mission button, which keeps its state because pressing it in this mode
    // cancels the mission.
    for (int i = MAIN_NEXT_UNIT; i <= MAIN_OPTIONS; ++i)
      SetMainButton(i, 0);
    SetMainButton(MAIN_MAP_AREA, 1);
    SetMainButton(MAIN_LAYER, 1);
  } else if (gGameMode == GM_AIR_MISSION_FLIGHT) {
    // During the flight even the map area is off, and the early return skips the drawing too.
    for (int i = 0; i < MAIN_BUTTON_COUNT; ++i)
      SetMainButton(i, 0);
    return;
  } else if (gGameMode == GM_MAP_REVEALED) {
    // Layer and overview keep the state the last turn left them in.
    for (int i = 0; i <= MAIN_OPTIONS; ++i)
      if (i != MAIN_LAYER && i != MAIN_STRATEGIC)
        SetMainButton(i, 0);
    // The end-turn button serves as the way out of the revealed map. The last branch puts back its
    // normal shape and text for the next scenario.
    list[MAIN_END_TURN].shapeId = SHAPE_LEAVE;
    list[MAIN_END_TURN].textId = TEXT_LEAVE;
    SetMainButton(MAIN_END_TURN, 1);
    SetMainButton(MAIN_MAP_AREA, 1);
  } else {
    list[MAIN_END_TURN].shapeId = SHAPE_END_TURN;
    list[MAIN_END_TURN].textId = TEXT_END_TURN;
    const u8 local = IsLocalPlayersTurn() ? 1 : 0;
    for (int i = 0; i <= MAIN_OPTIONS; ++i)
      SetMainButton(i, local);
    SetMainButton(MAIN_MAP_AREA, 1);
    SetMainButton(MAIN_CHAT, gNetworkGame ? 1 : 0);
    // A network player waiting for the others can still change the layer and open the options.
    if (gNetworkGame) {
      SetMainButton(MAIN_LAYER, 1);
      SetMainButton(MAIN_OPTIONS, 1);
    }
    // Asked only on the local turn, since these are not plain queries: HasUnitsToDeploy rebuilds
    // the place table and CanUndoMove can clear gCanUndoMove.
    if (local) {
      SetMainButton(MAIN_AIR_MISSIONS, gCurrentPlayer >= 0 && PlayerHasAirMission());
      SetMainButton(MAIN_NEXT_UNIT, AnyOtherUnitCanAct());
      SetMainButton(MAIN_UNDO, CanUndoMove());
      SetMainButton(MAIN_DEPLOY, HasUnitsToDeploy());
    }
    SetMainButton(MAIN_GAME_MENU, local);
  }
  if (gGameMode != GM_AIR_MISSION_FLIGHT) {
    SetMainButtonChecked(MAIN_STRATEGIC, gStrategicMap != 0);
    SetMainButtonChecked(MAIN_LAYER, gAirLayerSelected != 0);
    if (gMapViewFlags & MAPVIEW_SOUND_PANEL)
      for (int i = 0; i <= MAIN_STRATEGIC; ++i)
        SetMainButton(i, 0);
  }
  // With a panel's list current, DrawAllHotspots would draw that list instead of the toolbar, so
  // only the states are updated.
  if (gHotspotList == gMainMapHotspots)
    DrawAllHotspots();
}

void MainButtonClicked()
{
  const int button = gActiveButton;
  // Keys press buttons too: Esc the options, R the purchase.
  if (gAnimating)
    return;
  switch (button) {
    case MAIN_AIR_MISSIONS:
      // The same button opens the mission menu on the map and cancels while a target is being
      // picked.
      if (gGameMode == GM_AIR_MISSION_TARGET)
        CancelAirMission();
      else if (PlayerHasAirMission())
        SetGameMode(GM_AIR_MISSION_MENU, 1);
      break;
    case MAIN_NEXT_UNIT: NextUnitClicked(); break;
    case MAIN_UNDO: UndoClicked(); break;
    case MAIN_PURCHASE: OpenPurchaseScreen(); break;
    case MAIN_DEPLOY:
      gDeployWholeZone = 0;
      SetGameMode(GM_DEPLOY, 1);
      break;
    case MAIN_ROSTER: SetGameMode(GM_FORCES, 1); break;
    case MAIN_LAYER: LayerClicked(); break;
    case MAIN_STRATEGIC:
      ToggleStrategicMap();
      SetMainButtonsState();
      break;
    case MAIN_CHAT:
      // The chat window belongs to the main map; other screens never draw it.
      if (gGameMode == GM_MAIN_MAP)
        ToggleChatWindow();
      break;
    case MAIN_GAME_MENU: ToggleMapViewPanel(PANEL_GAME_MENU); break;
    case MAIN_FULL_MAP: ToggleFullScreenMap(); break;
    case MAIN_END_TURN: EndTurnClicked(); break;
    case MAIN_OPTIONS:
      // Noted before SetGameMode replaces the mode it is to return to.
      gLoadSaveReturnMode = gGameMode;
      SetGameMode(GM_LOADSAVE_OPTIONS, 1);
      break;
    case MAIN_HINT_BOXES:
      gUnitHintBoxes = !gUnitHintBoxes;
      HideHint();
      break;
    default: return;
  }
  // These buttons change what lies under a mouse that has not moved, so the status line would
  // otherwise keep describing the old view.
  if (button == MAIN_NEXT_UNIT || button == MAIN_LAYER || button == MAIN_STRATEGIC || button == MAIN_GAME_MENU
      || button == MAIN_FULL_MAP || button == MAIN_HINT_BOXES)
    RebuildStatusLine();
}

void MapLeftClick()
{
  if (gAnimating) {
    // A click during an animation speeds it up and is not taken as an order.
    gTurboMove = 1;
    return;
  }
  if (gCombatInProgress || !IsLocalPlayersTurn())
    return;
  if (gStrategicMap) {
    OverviewClick();
    return;
  }
  int x = 0, y = 0;
  if (gGameMode == GM_MAP_REVEALED)
    return;
  if (!ScreenToHex(gMouseX, gMouseY, &x, &y)) {
    SetMainButtonsState();
    return;
  }
  // While a target is being picked, a click belongs to the mission; it must not reach the active
  // unit's attack or move below.
  if (gGameMode == GM_AIR_MISSION_TARGET) {
    DoTheAirMission(x, y, false);
    return;
  }
  Unit* active = ActiveUnit();
  u8 player = 0, slot = 0;
  Unit* shown = UnitAtHex(x, y, 1, 0, &player, &slot) ? GetUnitPtr(player, slot) : nullptr;
  if (shown != nullptr && active != nullptr && shown->side != active->side && TryAttack(active, shown))
    return;
  // Comes before the move, or an engineer able to enter the hex would walk there instead of
  // blowing the bridge.
  if (shown == nullptr && active != nullptr && gDemolishArmed && TryDemolition(active, x, y))
    return;
  if (active != nullptr && TryMove(active, x, y))
    return;
  // Selection looks the hex up again with the third argument 0 instead of 1, so it may find
  // another unit than the attack did.
  shown = UnitAtHex(x, y, 0, 0, &player, &slot) ? GetUnitPtr(player, slot) : nullptr;
  SelectClick(shown);
}

void MapRightClick()
{
  if (!MayInspectMap() || gCombatInProgress)
    return;
  if (gAnimating) {
    gTurboMove = 1;
    return;
  }
  if (gStrategicMap) {
    OverviewClick();
    return;
  }
  int x = 0, y = 0;
  const bool onMap = ScreenToHex(gMouseX, gMouseY, &x, &y);
  u8 player = 0, slot = 0;
  Unit* shown = (onMap && UnitAtHex(x, y, 0, 0, &player, &slot)) ? GetUnitPtr(player, slot) : nullptr;
  Unit* active = ActiveUnit();
  bool armed = false;
  if (shown != nullptr) {
    // An enemy's details need level 4: visibility 0x34 opens the screen, 0x33 does not.
    // RevealAllUnits sets exactly 4, which opens them after the scenario.
    if (shown->side == gViewSide || (shown->visibility & 0x0F) >= 4)
      OpenUnitScreen(shown);
    else
      DebugPrint("unit at (%d,%d) is not seen well enough to show\n", x, y);
  } else if (onMap && gGameMode == GM_AIR_MISSION_TARGET) {
    CancelAirMission();
  } else if (onMap && IsLocalPlayersTurn() && CanDemolishBridgeAt(active, x, y)) {
    SetCursorShape(CURSOR_DEMOLISH);
    // Only arms the demolition; the left click on this hex carries it out.
    gDemolishArmed = 1;
    armed = true;
  } else {
    // Any other right click, also one off the map, drops the selection.
    DeselectUnit();
    DrawMapObjects(0, 1);
    SetMainButtonsState();
    RequestRedraw(0);
    gHoverHexY = -1;
    RebuildStatusLine();
  }
  // Leaves the demolition pointer alone when it was set just above.
  if (!armed)
    SetCursorShape(CURSOR_NORMAL);
}

void UpdateStatusLine()
{
  SetHelpHotspot(-1);
  if (!MayInspectMap())
    return;
  int x = -1, y = -1;
  // The overview has its own scale, so it needs its own conversion from mouse to hex.
  const bool onMap = gStrategicMap ? MiniMapClickToHex(gMouseX, gMouseY, &x, &y) : ScreenToHex(gMouseX, gMouseY, &x, &y);
  if (!onMap) {
    gStatusUnitShown = 1;
    // Off the map the hex is forgotten, so coming back to the same one writes its texts again.
    gHoverHexX = gHoverHexY = -1;
    UpdateCursorForHex(false, 0, 0);
    return;
  }
  // On an unchanged hex only the pointer is checked, which spares a new combat forecast at each
  // mouse event.
  if (x == gHoverHexX && y == gHoverHexY) {
    UpdateCursorForHex(true, x, y);
    return;
  }
  const Unit* aircraft = TargetingAircraft();
  // Must be set before HoverUnit, which reads it to decide whether the aircraft is the attacker.
  // Transport and drop missions get no forecast.
  gAirMissionActive = aircraft != nullptr
      && (aircraft->airMissionType == MISSION_AD_STRIKE || aircraft->airMissionType == MISSION_STRIKE);
  gDemolishArmed = 0;
  HideHint();
  gHoverHexX = s16(x);
  gHoverHexY = s16(y);
  // Cleared before HoverUnit, which sets it again when the new hex offers an attack;
  // UpdateCursorForHex reads the outcome at the end.
  gOddsCursorShown = 0;
  u8 player = 0, slot = 0;
  if (UnitAtHex(x, y, 1, 0, &player, &slot))
    HoverUnit(x, y);
  else
    HoverEmptyHex();
  Unit* active = ActiveUnit();
  if (gGameMode == GM_MAIN_MAP && gUnitHintBoxes && active != nullptr)
    ShowUnitHint(active, 1);
  PrintFixedStatus(x, y);
  UpdateCursorForHex(true, x, y);
}

void ResetStatusLine()
{
  gHoverHexX = gHoverHexY = -1;
  gStatusUnitShown = 1;
  UpdateStatusLine();
}

void EndTurnClicked()
{
  // Panels and overview are closed first, whichever of the ways out below is taken.
  CloseMapViewPanels();
  if (gStrategicMap)
    ToggleStrategicMap();
  if (gGameMode == GM_MAP_REVEALED) {
    LeaveScenario();
    return;
  }
  // In an e-mail game the turn ends by saving: the player is marked as done first, so that the
  // saved game contains it, and EndTurn is not called here.
  if (gEmailGame) {
    if (Player* player = GetPlayerPtr(gCurrentPlayer))
      player->done = 1;
    SetGameMode(GM_SAVE_GAME, 1);
    return;
  }
  // Saved before EndTurn, so the file holds the player's position as he left it.
  if (!gNetworkGame)
    QuickSave();
  EndTurn(false);
  SetMainButtonsState();
}

// Also drops a leftover permission once no unit is active, so it cannot come back with the next
// selection.
bool CanUndoMove()
{
  if (ActiveUnit() == nullptr)
    gCanUndoMove = 0;
  return gCanUndoMove != 0;
}

bool IsMultiplayerGame()
{
  return gNetworkGame != 0;
}

bool HasUnitsToDeploy()
{
  if (gCurrentPlayer < 0)
    return false;
  // Refills the shared place table for the current player; gPlaceCount is read only after that.
  BuildPlaceTable(gCurrentPlayer);
  return gPlaceCount > 0;
}

// Own units cannot be serviced while an air mission is being aimed or flown.
static bool MayServiceOwnUnit(const Unit* unit)
{
  return unit != nullptr && unit->owner == gCurrentPlayer && gGameMode != GM_AIR_MISSION_FLIGHT
         && gGameMode != GM_AIR_MISSION_TARGET;
}

bool CanResupplyOwnUnit(Unit* unit)
{
  return MayServiceOwnUnit(unit) && CanResupply(unit);
}

bool CanReplaceOwnUnit(Unit* unit)
{
  return MayServiceOwnUnit(unit) && CanReplace(unit);
}

bool CanDemolishBridgeAt(const Unit* unit, int x, int y)
{
  // The result is an index, so 0 is a bridge too; a negative value means none is intact there.
  return IsDemolitionEngineer(unit, x, y) && FindIntactBridge(x, y) >= 0;
}
