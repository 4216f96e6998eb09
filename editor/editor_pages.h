// editor_pages.h -- what every page of the scenario editor shares: the editor flag, the
// ten-button toolbar at the head of each page's hotspot list, the help line and hover marks,
// and the way a page is left.
//
// The pages work straight on the game's own records (gScenario, gPlayerTable, gUnitTable,
// the scenario texts); there is no copy and no undo. Main thread only.
#pragma once

#include "game/scenario.h"   // gInEditor
#include "platform/types.h"
#include "shell/hotspot.h"
#include "shell/shape.h"

// The description panel's draw context: text area 270 on the list page, 139 on the
// settings page.
extern DrawContext gEditTextContext;
// The name box's text while the scenario has no title (a new scenario's default name).
constexpr int EDIT_NAME_CHARS = 30;
extern char gEditScenarioName[EDIT_NAME_CHARS + 1];

// The toolbar's records, 0-9 of every page's list.
enum EditorToolbarButton : int {
  EDIT_TB_LIST = 0,
  EDIT_TB_MAP = 1,
  EDIT_TB_SETTINGS = 2,
  EDIT_TB_PLAYERS = 3,
  EDIT_TB_PLAYER_0 = 4,   // 4-7: the player editor of player 0-3
  EDIT_TB_CHECK = 8,      // check the scenario, then the save screen
  EDIT_TB_LEAVE = 9,      // leave the editor after a question
  EDIT_TB_COUNT = 10,
};
constexpr int EDIT_HELP_AREA = 119;   // the help line across the top

// Toolbar record i (0-9) with the page's procedures; shown, active, with its pre-draw.
Hotspot MakeEditorToolbarButton(int i, HotspotProc click, HotspotProc hover, HotspotDrawProc preDraw);
// The toolbar's states on the current list: the page's own button checked and inactive, the
// map chooser's inactive (except on its own page), settings and players active once a map
// is chosen, and each player button active when IsPlayerEditable (checked and inactive for
// currentPlayer, -1 none). Nothing is redrawn.
void SetEditorToolbarStates(int ownButton, int currentPlayer);

// A map is chosen, the player 0-3 is in the game and has a first nation.
bool IsPlayerEditable(int player);

// What the continue button of a page leads to, by the current mode: 40 from the list and the
// map chooser, 41 from settings, 39 from players; in the player editor 11 (save) when the
// current player is the last in the game, else 39 (the next player); otherwise 2.
int NextPlayerEditorStep();

// The toolbar procedure of every page: button 0-3 to its page, 4-7 to the player editor of
// that player, 8 checks the scenario (its problem in a message window, or the save screen),
// 9 asks whether to leave (Yes: the start menu). leaveStep runs before any mode change (null:
// none). The page's own button does nothing.
void RunEditorToolbarClick(int button, void (*leaveStep)());
// Check and save: the first problem in a message window (the page stays), or the save
// screen; leaveStep runs first when the screen opens. True when the save screen opened.
bool CheckAndOpenSaveScreen(void (*leaveStep)());

// How a page's hover marks a button.
enum EditorMark : int {
  EDIT_MARK_NONE = -1,     // no mark, and not redrawn when the mouse leaves
  EDIT_MARK_FRAME = -2,    // the standard highlight frame
  EDIT_MARK_FLASH = -3,    // drawn checked once (the description box)
  EDIT_MARK_PLAIN = -4,    // no mark, but redrawn when the mouse leaves
  // 0 and up: that frame of the MG_SNAP shapes at the button's top-left corner
};
// The hover of the list pages: the same button again does nothing; the old one is redrawn
// when it was marked, the new one marked, its hint shown in the help line.
void RunEditorPageHover(int (*markOf)(int button));
// The help line shows GUI text id, or is cleared for a negative id.
void ShowEditorHelp(int textId);
