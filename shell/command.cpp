// command.cpp -- the accelerator table and the commands it produces.
//
// Owns gAccelTable. HandleCommand runs on the main thread from the main window's procedure.
#include "shell/command.h"

#include <algorithm>

#include "editor/map_chooser.h"
#include "editor/player_editor.h"
#include "game/air_missions.h"
#include "game/player.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "game/weather.h"
#include "net/session.h"
#include "screens/deploy_panel.h"
#include "screens/dossier_screen.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "screens/scenario_select.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "screens/options_menu.h"
#include "screens/save_load_screen.h"
#include "screens/inspect_unit.h"
#include "screens/unit_screen.h"
#include "shell/game_mode.h"
#include "shell/frame_loop.h"
#include "shell/hotspot.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/shutdown.h"

using plat::MOD_ALT;
using plat::MOD_CTRL;
using plat::MOD_SHIFT;

// In the order of the original resource: the first match wins.
const plat::Accelerator gAccelTable[ACCEL_COUNT] = {
    {0, '1', CMD_BRIEFING},
    {0, '2', CMD_CREDITS},
    {0, '3', CMD_SOUND_EFFECTS},
    {0, '4', CMD_MUSIC},
    {0, '5', CMD_UNUSED_5},
    {0, '6', CMD_MAP_OPTION},
    {0, '7', CMD_HEX_GRID},
    {0, '8', CMD_UNIT_STRENGTH},
    {0, 'A', CMD_AIR_GROUND_LAYER},
    {MOD_CTRL, 'A', CMD_QUICK_SAVE},
    {MOD_ALT, 'A', CMD_UNUSED_ALT_A},
    {0, 'B', CMD_INSPECT_UNIT},
    {0, 'C', CMD_CHAT},
    {0, 'D', CMD_DEPLOY},
    {MOD_ALT, 'E', CMD_AIR_LIFT},
    {MOD_SHIFT, 'E', CMD_END_TURN},
    {0, 'F', CMD_ARMY_ROSTER},
    {MOD_SHIFT, 'F', CMD_FULL_SCREEN_MAP},
    {0, 'G', CMD_DOSSIER},
    {0, 'L', CMD_LIMITED_AMMO},
    {MOD_CTRL, 'L', CMD_LOAD_GAME},
    {0, 'M', CMD_AIR_MISSION_MENU},
    {0, 'N', CMD_NEXT_UNIT},
    {0, 'O', CMD_SET_UNIT_ASIDE},
    {0, 'P', CMD_PREV_UNIT},
    {MOD_CTRL, 'Q', CMD_QUIT},
    {0, 'R', CMD_PURCHASE},
    {MOD_ALT, 'R', CMD_REPLACE},
    {MOD_SHIFT, 'R', CMD_UNUSED_SHIFT_R},
    {0, 'S', CMD_STRATEGIC_MAP},
    {MOD_CTRL, 'S', CMD_SAVE_GAME},
    {MOD_ALT, 'S', CMD_RESUPPLY},
    {0, 'T', CMD_UNIT_HINT_BOXES},
    {0, 'V', CMD_UNIT_INFO},
    {0, plat::KEY_PAD_PLUS, CMD_SCROLL_FASTER},
    {0, plat::KEY_DOWN, CMD_SCROLL_DOWN},
    {0, plat::KEY_ESCAPE, CMD_ESCAPE},
    {0, plat::KEY_LEFT, CMD_SCROLL_LEFT},
    {0, plat::KEY_RIGHT, CMD_SCROLL_RIGHT},
    {0, plat::KEY_SPACE, CMD_CENTRE_ON_UNIT},
    {0, plat::KEY_PAD_MINUS, CMD_SCROLL_SLOWER},
    {0, plat::KEY_UP, CMD_SCROLL_UP},
    {0, 'W', CMD_WEATHER},
    {0, 'X', CMD_UNDO_MOVE},
};

namespace {

// ChangeScrollStep clamps to these pixel limits: at 80 a further increase stays at 80, at 8 a
// further decrease stays at 8.
constexpr int SCROLL_STEP_MIN = 8, SCROLL_STEP_MAX = 80, SCROLL_STEP_DELTA = 8;
constexpr int DEPLOY_FACINGS = 16;

// Main-map toolbar buttons and game-menu items the keys press.
enum {
  // These values are written to gActiveButton, so they must follow the toolbar's button order;
  // MAIN_BTN_CHAT is the same index as CHAT_BUTTON in clock_thread.cpp, and the two have to change
  // together.
  MAIN_BTN_AIR_MISSIONS = 0, MAIN_BTN_NEXT_UNIT = 1, MAIN_BTN_UNDO = 2, MAIN_BTN_PURCHASE = 3,
  MAIN_BTN_DEPLOY = 4, MAIN_BTN_ROSTER = 5, MAIN_BTN_LAYER = 6, MAIN_BTN_STRATEGIC = 7,
  MAIN_BTN_CHAT = 8, MAIN_BTN_END_TURN = 11, MAIN_BTN_HINT_BOXES = 18,
};
enum { MENU_ITEM_BRIEFING = 0, MENU_ITEM_CREDITS = 1, MENU_ITEM_MAP_OPTION = 3, MENU_ITEM_HEX_GRID = 4 };
// Deployment panel buttons.
enum { DEPLOY_BTN_PURCHASE = 3, DEPLOY_BTN_LAYER = 4, DEPLOY_BTN_STRATEGIC = 5, DEPLOY_BTN_HEX_GRID = 6 };

// Keys are blocked while someone else plays the turn. With no current player (start menu,
// selection screens, editor) nothing is blocked.
bool AreKeysBlocked()
{
  // The sign test comes first: with no current player the result is false and IsLocalPlayersTurn
  // is not asked.
  return gCurrentPlayer >= 0 && !IsLocalPlayersTurn();
}

// MainButtonClicked takes no argument and is told the button through gActiveButton, so the index
// must be stored before the call. Conditions such as CanUndoMove are tested by
// HandleMainMapCommand beforehand, not here.
void PressMainButton(int button)
{
  gActiveButton = static_cast<s16>(button);
  MainButtonClicked();
}

// Uses the same hand-over through gActiveButton as PressMainButton, but the number counts
// game-menu items: 3 is the map option here and the purchase button there.
void PressGameMenuItem(int item)
{
  gActiveButton = static_cast<s16>(item);
  GameMenuButtonClicked();
}

// The current player's active unit, or null: either index may be -1.
Unit* GetCurrentUnitPtr()
{
  // A non-null pointer is not enough, because it can point to a slot that holds no unit; callers
  // rely on this one check and test only for null.
  Unit* unit = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  return (unit != nullptr && IsUnitSlotInUse(unit)) ? unit : nullptr;
}

// Called for GM_INSPECT_UNIT and GM_UNIT_INFO, which keep their unit in separate pointers. The
// pointer is set before the mode changes, and without a current unit neither is touched.
void ShowCurrentUnitScreen(GameMode mode)
{
  Unit* unit = GetCurrentUnitPtr();
  if (unit == nullptr)
    return;
  if (mode == GM_INSPECT_UNIT)
    gInspectUnitPtr = unit;
  else
    gUnitScreenUnit = unit;
  SetGameMode(mode, 1);
}

void SetCurrentUnitAside()
{
  // The exclusive-or makes the key a toggle: a second press on the same unit clears the flag
  // again.
  if (Unit* unit = GetCurrentUnitPtr())
    unit->flags ^= UF_SET_ASIDE;
}

void SelectPreviousUnit()
{
  // The result replaces gCurrentUnit even when it names no unit; the check below then skips the
  // activation, while the buttons are still brought up to date for the new selection.
  gCurrentUnit = static_cast<s16>(PrevUnitToAct());
  if (GetCurrentUnitPtr() != nullptr)
    SetUnitActive(gCurrentPlayer, gCurrentUnit, true, false);
  SetMainButtonsState();
}

// Alt+E, Alt+S, Alt+R act on the current unit as its unit screen's buttons would.
void RunUnitScreenAction(u32 command)
{
  Unit* unit = GetCurrentUnitPtr();
  if (unit == nullptr)
    return;
  // The three actions below take no argument, so the unit is handed over here first. It stays set
  // even when the matching test fails and nothing is carried out.
  gUnitScreenUnit = unit;
  if (command == CMD_AIR_LIFT && CanFlyAirMission(unit, 2, gCurrentPlayer))
    AirLiftShownUnit();
  else if (command == CMD_RESUPPLY && CanResupplyOwnUnit(unit))
    UnitScreenResupply();
  else if (command == CMD_REPLACE && CanReplaceOwnUnit(unit))
    UnitScreenReplace();
}

void ToggleUnitStrength()
{
  gShowUnitStrength = !gShowUnitStrength;
  // The objects are drawn with the new setting first, because RequestRedraw(1) draws the full
  // frame at once and would otherwise show them as they were.
  DrawMapObjects(0, 1);
  RequestRedraw(1);
}

void CentreOnCurrentUnit()
{
  if (Unit* unit = GetCurrentUnitPtr())
    CentreViewOnObject(unit->mapObject, 1);
}

void OpenSaveLoadScreen(GameMode mode)
{
  if (gNetworkGame)
    return;
  // The return mode is fixed to the main map because only HandleMainMapCommand calls this; a call
  // from another mode would need its own value here.
  gLoadSaveReturnMode = GM_MAIN_MAP;
  SetGameMode(mode, 1);
}

// Scrolls within [0, bound]: a picture smaller than the view never scrolls negative.
void ScrollMapBy(s32* scroll, int delta, int pictureSize, int viewSize)
{
  // The lower limit of 0 also keeps std::clamp valid, since its upper bound must not be below its
  // lower one. With a picture of 1000 and a view of 640 the bound is 359, so a step of 80 from 320
  // stops at 359; with a picture of 600 it is 0 instead of -41.
  const int bound = std::max(0, pictureSize - viewSize - 1);
  *scroll = std::clamp(*scroll + delta, 0, bound);
  // Only flags the redraw for a later frame, and does so even when the clamp left the position
  // unchanged.
  gRedrawAll = 1;
}

void ScrollMap(u32 command)
{
  // Both view edges are inclusive, hence the added 1: edges 0 and 639 give a width of 640.
  const int viewWidth = gViewRight - gViewLeft + 1;
  const int viewHeight = gViewBottom - gViewTop + 1;
  // The last branch takes whatever is not up, down or left, so callers must pass only the four
  // scroll commands.
  if (command == CMD_SCROLL_UP)
    ScrollMapBy(&gScrollY, -gScrollStep, gMapPixelHeight, viewHeight);
  else if (command == CMD_SCROLL_DOWN)
    ScrollMapBy(&gScrollY, gScrollStep, gMapPixelHeight, viewHeight);
  else if (command == CMD_SCROLL_LEFT)
    ScrollMapBy(&gScrollX, -gScrollStep, gMapPixelWidth, viewWidth);
  else
    ScrollMapBy(&gScrollX, gScrollStep, gMapPixelWidth, viewWidth);
}

void ChangeScrollStep(int delta)
{
  gScrollStep = std::clamp(gScrollStep + delta, SCROLL_STEP_MIN, SCROLL_STEP_MAX);
}

void OpenOwnDossier()
{
  // Set before the mode changes, so that a choice left from an earlier visit is not carried into
  // the dossier.
  gDossierChoice = -1;
  SetGameMode(GM_DOSSIER, 1);
}

void ToggleOfflineOption(u8* option)
{
  // In a network game the option keeps its value. Otherwise the negation stores exactly 0 or 1,
  // whatever non-zero value was there.
  if (!gNetworkGame)
    *option = !*option;
}

// The keys of the main map.
void HandleMainMapCommand(u32 command)
{
  // Commands that have a toolbar button or menu item go through gActiveButton and the click
  // handler, and the others act directly. Commands without a case fall through to default, and
  // HandleCommonCommand still sees every command afterwards.
  switch (command) {
    case CMD_AIR_MISSION_MENU: PressMainButton(MAIN_BTN_AIR_MISSIONS); break;
    case CMD_NEXT_UNIT: PressMainButton(MAIN_BTN_NEXT_UNIT); break;
    case CMD_UNDO_MOVE: if (CanUndoMove()) PressMainButton(MAIN_BTN_UNDO); break;
    case CMD_PURCHASE: PressMainButton(MAIN_BTN_PURCHASE); break;
    case CMD_DEPLOY: if (HasUnitsToDeploy()) PressMainButton(MAIN_BTN_DEPLOY); break;
    case CMD_ARMY_ROSTER: PressMainButton(MAIN_BTN_ROSTER); break;
    case CMD_INSPECT_UNIT: ShowCurrentUnitScreen(GM_INSPECT_UNIT); break;
    case CMD_UNIT_INFO: ShowCurrentUnitScreen(GM_UNIT_INFO); break;
    case CMD_AIR_GROUND_LAYER: PressMainButton(MAIN_BTN_LAYER); break;
    case CMD_STRATEGIC_MAP: PressMainButton(MAIN_BTN_STRATEGIC); break;
    case CMD_END_TURN: PressMainButton(MAIN_BTN_END_TURN); break;
    case CMD_CHAT: if (IsMultiplayerGame()) PressMainButton(MAIN_BTN_CHAT); break;
    case CMD_UNIT_HINT_BOXES: PressMainButton(MAIN_BTN_HINT_BOXES); break;
    case CMD_SET_UNIT_ASIDE: SetCurrentUnitAside(); break;
    case CMD_PREV_UNIT: SelectPreviousUnit(); break;
    case CMD_BRIEFING: PressGameMenuItem(MENU_ITEM_BRIEFING); break;
    case CMD_CREDITS: PressGameMenuItem(MENU_ITEM_CREDITS); break;
    case CMD_SOUND_EFFECTS: ToggleSoundEffects(); break;
    case CMD_MUSIC: ToggleMusic(); break;
    case CMD_MAP_OPTION: PressGameMenuItem(MENU_ITEM_MAP_OPTION); break;
    // Ignored while the strategic map shows; HandleDeployCommand applies the same condition to its
    // own grid button.
    case CMD_HEX_GRID: if (!gStrategicMap) PressGameMenuItem(MENU_ITEM_HEX_GRID); break;
    case CMD_AIR_LIFT:
    case CMD_RESUPPLY:
    case CMD_REPLACE: RunUnitScreenAction(command); break;
    case CMD_UNIT_STRENGTH: ToggleUnitStrength(); break;
    case CMD_CENTRE_ON_UNIT: CentreOnCurrentUnit(); break;
    case CMD_SAVE_GAME: OpenSaveLoadScreen(GM_SAVE_GAME); break;
    case CMD_LOAD_GAME: OpenSaveLoadScreen(GM_LOAD_GAME); break;
    // The network test stands here because QuickSave is called directly, whereas
    // OpenSaveLoadScreen makes that test itself for the two cases above.
    case CMD_QUICK_SAVE: if (!gNetworkGame) QuickSave(); break;
    case CMD_SCROLL_UP:
    case CMD_SCROLL_DOWN:
    case CMD_SCROLL_LEFT:
    case CMD_SCROLL_RIGHT: ScrollMap(command); break;
    case CMD_FULL_SCREEN_MAP: ToggleFullScreenMap(); break;
    case CMD_SCROLL_FASTER: ChangeScrollStep(SCROLL_STEP_DELTA); break;
    case CMD_SCROLL_SLOWER: ChangeScrollStep(-SCROLL_STEP_DELTA); break;
    case CMD_DOSSIER: OpenOwnDossier(); break;
    case CMD_WEATHER: ToggleOfflineOption(&gWeatherEffects); break;
    case CMD_LIMITED_AMMO: ToggleOfflineOption(&gLimitedAmmo); break;
    default: break;   // 40017, 40027 and 40050 do nothing
  }
}

// + and - turn the unit placed last among the 16 facings.
void TurnLastPlacedUnit(int delta)
{
  // gDeployFacing changes only when the last placed unit exists, so the stored facing and the
  // sprite's facing move together.
  Unit* unit = GetUnitPtr(gCurrentPlayer, gLastPlacedUnit);
  if (unit == nullptr || !IsUnitSlotInUse(unit))
    return;
  // Adding 16 before the remainder keeps it from going negative, since % in C++ takes the sign of
  // the dividend: facing 0 turned by -1 gives 15 % 16 = 15, and 15 turned by 1 gives 32 % 16 = 0.
  gDeployFacing = static_cast<u8>((gDeployFacing + delta + DEPLOY_FACINGS) % DEPLOY_FACINGS);
  SetObjectFacing(unit->mapObject, gDeployFacing);
  RedrawMapObjects();
}

// Works like PressMainButton, but the deployment panel has a separate procedure per button, so the
// caller passes it along; index and procedure must belong to the same button.
void PressDeployButton(int button, void (*procedure)())
{
  gActiveButton = static_cast<s16>(button);
  procedure();
}

void HandleDeployCommand(u32 command)
{
  // The same keys can mean something else here than on the main map: plus and minus turn a unit
  // instead of changing the scroll step, and the layer button has index 4, not 6.
  switch (command) {
    case CMD_PURCHASE: PressDeployButton(DEPLOY_BTN_PURCHASE, OnDeployPurchaseButton); break;
    case CMD_AIR_GROUND_LAYER: PressDeployButton(DEPLOY_BTN_LAYER, ToggleAirGroundLayer); break;
    case CMD_STRATEGIC_MAP: PressDeployButton(DEPLOY_BTN_STRATEGIC, OnDeployStrategicMap); break;
    case CMD_HEX_GRID:
      if (!gStrategicMap)
        PressDeployButton(DEPLOY_BTN_HEX_GRID, ToggleHexGridAndShade);
      break;
    case CMD_SCROLL_FASTER: TurnLastPlacedUnit(1); break;
    case CMD_SCROLL_SLOWER: TurnLastPlacedUnit(-1); break;
    default: break;
  }
}

// Up and Down page the lists of the file and selection screens.
void PageListScreen(u32 command)
{
  // HandleCommonCommand passes only the up and down scroll commands, so anything that is not up
  // counts as down.
  const bool up = command == CMD_SCROLL_UP;
  switch (gGameMode) {
    case GM_SAVE_GAME:
    case GM_LOAD_GAME:
    case GM_SAVE_SCENARIO: up ? SaveListPageUp() : SaveListPageDown(); break;
    case GM_USER_SCENARIO_SELECT:
    case GM_SCENARIO_SELECT: up ? ScrollTitlesUp() : ScrollTitlesDown(); break;
    case GM_MAP_CHOOSER: up ? MapListPageUp() : MapListPageDown(); break;
    case GM_START_MENU:
      if (up)
        FlipSurface();   // the start menu's Up shows the back buffer once
      break;
    default: break;
  }
}

// The keys that work outside the main map too.
void HandleCommonCommand(u32 command)
{
  // These tests are independent, not a chain, and read gGameMode afresh after
  // HandleMainMapCommand, which may have changed the mode. A new entry must therefore not react to
  // the very command that opens its mode.
  if (gGameMode == GM_START_MENU && command == CMD_SOUND_EFFECTS)
    ToggleSoundEffects();
  if (gGameMode == GM_START_MENU && command == CMD_MUSIC)
    ToggleMusic();
  if (gGameMode == GM_EDIT_PLAYER && command == CMD_DEPLOY)
    PlayerEditorPlaceUnits();
  if (gGameMode == GM_DEPLOY)
    HandleDeployCommand(command);
  // Up and Down from the main map arrive here too, after they have scrolled the map;
  // PageListScreen ignores them because it has no case for that mode.
  if (command == CMD_SCROLL_UP || command == CMD_SCROLL_DOWN)
    PageListScreen(command);
}

}  // namespace

// Looks the key press up in gAccelTable instead of naming the key, so a changed quit shortcut
// needs a change in the table only. The type is tested first, so other messages are never
// translated, and the translated message carries the command number in its key field.
bool IsQuitKey(const plat::Message& keyDown)
{
  plat::Message command;
  return keyDown.type == plat::MSG_KEY_DOWN && plat::TranslateAccelerator(gAccelTable, ACCEL_COUNT, keyDown, command)
      && command.key == CMD_QUIT;
}

// The order of the steps is the rule: quitting comes before the turn check, and the turn check
// before everything else. The first three steps return, so a command they take never reaches the
// key handlers, while a main-map command goes through both handlers.
void HandleCommand(u32 command)
{
  // 1. The quit key ends the game whoever's turn it is.
  if (command == CMD_QUIT) {
    endgame(__LINE__, __FILE__);
    // The return keeps the quit command away from the steps below, should endgame come back.
    return;
  }
  // 2. Someone else's turn: only the chat key works, in a multiplayer game.
  if (AreKeysBlocked()) {
    if (command == CMD_CHAT && IsMultiplayerGame())
      PressMainButton(MAIN_BTN_CHAT);
    return;
  }
  // 3. Esc: the mode's own action.
  if (command == CMD_ESCAPE) {
    // Reached only when the keys are not blocked, so Esc has no effect here during someone else's
    // turn.
    RunGameModeEscape();
    return;
  }
  // 4. The main map's keys.
  if (gGameMode == GM_MAIN_MAP)
    HandleMainMapCommand(command);
  // 5. Then the keys of every mode.
  HandleCommonCommand(command);
}
