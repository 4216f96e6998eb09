// editor_pages.cpp -- the editor's shared page conventions: the toolbar, the help line, the
// hover marks, leaving a page and leaving the editor.
//
// Owns gEditTextContext and gEditScenarioName.
#include "editor/editor_pages.h"

#include "editor/editor_scenario.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "shell/draw_context.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/message_window.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/yes_no_box.h"

// Builds and runs the ten-button toolbar at the head of an editor page's hotspot list, marks the
// button under the mouse and works out where a page leads next. The functions act on the current
// gHotspotList and need the toolbar to be its records 0-9. On a toolbar click the page's leave
// step runs before the mode or the player changes, so it still sees the state it belongs to.
// Saving goes through ValidateScenario and leaving through a question; when either is refused, the
// page stays and its leave step does not run.
DrawContext gEditTextContext;
char gEditScenarioName[EDIT_NAME_CHARS + 1] = {};

namespace {

constexpr int TOOLBAR_TOP = 33, TOOLBAR_SIDE = 26;
// Neighbours in a group are 10 pixels apart and groups 45: button 0 ends at 142, button 1 runs
// 153-178, button 2 starts at 224.
constexpr s16 TOOLBAR_LEFT[EDIT_TB_COUNT] = {117, 153, 224, 260, 331, 367, 403, 439, 510, 546};
constexpr s16 TOOLBAR_SHAPE[EDIT_TB_COUNT] = {174, 175, 176, 177, 170, 171, 172, 173, 68, 88};
constexpr s16 TOOLBAR_HINT[EDIT_TB_COUNT] = {518, 519, 520, 521, 522, 523, 524, 525, 121, 110};
constexpr int TEXT_LEAVE_QUESTION = 577;

void SetToolbarButton(int button, bool active, bool checked)
{
  SetButtonActive(button, active ? 1 : 0);
  // Toggled only when it differs from the wanted state, so a second call changes nothing.
  if (((gHotspotList[button].flags & HS_CHECKED) != 0) != checked)
    gHotspotList[button].flags ^= HS_CHECKED;
}

// The page each of buttons 0-3 opens.
constexpr s32 TOOLBAR_PAGE[4] = {GM_EDIT_SCENARIO_LIST, GM_MAP_CHOOSER, GM_EDIT_GAME_CONFIG, GM_EDIT_PLAYERS};

s32 OwnPageOf(s32 mode)
{
  for (int b = 0; b < 4; ++b)
    if (TOOLBAR_PAGE[b] == mode)
      return b;
  // The player editor has no entry in the table, so its player buttons still act there.
  return -1;
}

}  // namespace

Hotspot MakeEditorToolbarButton(int i, HotspotProc click, HotspotProc hover, HotspotDrawProc preDraw)
{
  // An index outside the tables takes button 0's entries instead of reading past them.
  const int b = (i >= 0 && i < EDIT_TB_COUNT) ? i : 0;
  // Right and bottom are the last pixels inside: button 0 covers 117-142 by 33-58.
  return {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = TOOLBAR_LEFT[b], .top = TOOLBAR_TOP,
          .right = s16(TOOLBAR_LEFT[b] + TOOLBAR_SIDE - 1), .bottom = s16(TOOLBAR_TOP + TOOLBAR_SIDE - 1),
          .shapeId = TOOLBAR_SHAPE[b], .textId = TOOLBAR_HINT[b], .preDraw = preDraw, .click = click,
          .hover = hover};
}

void SetEditorToolbarStates(int ownButton, int currentPlayer)
{
  if (gHotspotList == nullptr || gHotspotCount < EDIT_TB_COUNT)
    return;
  const bool mapChosen = gCurrentMap != -1;
  for (int b = 0; b < EDIT_TB_COUNT; ++b) {
    bool active = b != EDIT_TB_MAP;
    if (b == EDIT_TB_SETTINGS || b == EDIT_TB_PLAYERS)
      active = mapChosen;
    // Button 5 gives player 1; the page buttons give negative numbers and fail the range test
    // below.
    const int player = b - EDIT_TB_PLAYER_0;
    const bool isPlayerButton = player >= 0 && player < MAX_PLAYERS;
    if (isPlayerButton)
      active = player != currentPlayer && IsPlayerEditable(player);
    const bool own = b == ownButton || (isPlayerButton && player == currentPlayer);
    // The own button is shown checked but takes no click, whatever was worked out above.
    SetToolbarButton(b, active && !own, own);
  }
}

bool IsPlayerEditable(int player)
{
  return gCurrentMap != -1 && IsPlayerInGame(player) && gScenario.players[player].nations[0] != 0;
}

int NextPlayerEditorStep()
{
  switch (gGameMode) {
    case GM_EDIT_PLAYER: {
      const int next = gCurrentPlayer + 1;
      // The first player not in the game ends the round: with players 0 and 1 in, 0 leads to the
      // player editor and 1 to saving. The last-player test comes first so that next stays in
      // range. gCurrentPlayer itself is not moved here.
      return (gCurrentPlayer >= MAX_PLAYERS - 1 || !IsPlayerInGame(next)) ? GM_SAVE_SCENARIO : GM_EDIT_PLAYER;
    }
    case GM_EDIT_GAME_CONFIG: return GM_EDIT_PLAYERS;
    case GM_EDIT_PLAYERS: return GM_EDIT_PLAYER;
    case GM_MAP_CHOOSER:
    case GM_EDIT_SCENARIO_LIST: return GM_EDIT_GAME_CONFIG;
    default: return GM_START_MENU;
  }
}

bool CheckAndOpenSaveScreen(void (*leaveStep)())
{
  const int problem = ValidateScenario();
  if (problem != 0) {
    // The problem number is itself the GUI text id of its message.
    ShowMessage(TextOf(TEXT_GUI, problem));
    return false;
  }
  if (leaveStep != nullptr)
    leaveStep();
  SetGameMode(GM_SAVE_SCENARIO, 1);
  return true;
}

void RunEditorToolbarClick(int button, void (*leaveStep)())
{
  if (button < 0 || button >= EDIT_TB_COUNT || button == OwnPageOf(gGameMode))
    return;
  if (button == EDIT_TB_CHECK) {
    CheckAndOpenSaveScreen(leaveStep);
    return;
  }
  if (button == EDIT_TB_LEAVE) {
    // The page is left only on Yes; its leave step runs then.
    if (!AskYesNo(TextOf(TEXT_GUI, TEXT_LEAVE_QUESTION), 1)) {
      RequestRedraw(0);
      return;
    }
    if (leaveStep != nullptr)
      leaveStep();
    gInEditor = 0;
    SetGameMode(GM_START_MENU, 1);
    return;
  }
  if (leaveStep != nullptr)
    leaveStep();
  // Check and leave have returned above, so 4 and up is a player: button 6 gives player 2.
  // gCurrentPlayer changes only after the leave step has run for the old one.
  if (button >= EDIT_TB_PLAYER_0) {
    gCurrentPlayer = s16(button - EDIT_TB_PLAYER_0);
    SetGameMode(GM_EDIT_PLAYER, 1);
    return;
  }
  SetGameMode(TOOLBAR_PAGE[button], 1);
}

void RunEditorPageHover(int (*markOf)(int button))
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= gHotspotCount || gHotspotList == nullptr)
    return;
  // gHelpButton is still the button left behind; its range is tested because it indexes the
  // current list.
  if (gHelpButton >= 0 && gHelpButton < gHotspotCount && markOf(gHelpButton) != EDIT_MARK_NONE)
    DrawHotspot(gHelpButton);
  const Hotspot& h = gHotspotList[active];
  const int mark = markOf(active);
  if (mark == EDIT_MARK_FRAME) {
    DrawHotspotHighlight();
  } else if (mark == EDIT_MARK_FLASH) {
    // The flag is set for this one draw; the checked picture stays on screen until the button is
    // redrawn on leaving.
    gHotspotList[active].flags |= HS_CHECKED;
    DrawHotspot(active);
    gHotspotList[active].flags &= u16(~HS_CHECKED);
  } else if (mark >= 0) {
    DrawShape(&gScreenContext, &gMplayShapes, mark, h.left, h.top);
  }
  ShowEditorHelp(h.textId);
  gHelpButton = s16(active);
}

void ShowEditorHelp(int textId)
{
  if (textId >= 0)
    PrintInArea(EDIT_HELP_AREA, "%s", TextOf(TEXT_GUI, textId));
  else
    ClearTextArea(EDIT_HELP_AREA);
}
