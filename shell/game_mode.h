// game_mode.h -- the game modes: every screen is one, with an enter routine, a draw routine,
// an optional message procedure and an Esc action, all held in one table (game_mode.cpp).
//
// Only SetGameMode, SetGameModeReturningTo and RestoreLastGameMode change gGameMode
// (ResetToStartScreen excepted).
// Main thread only; the clock thread may read gGameMode.
#pragma once

#include <atomic>

#include "platform/types.h"
#include "platform/window.h"

enum GameMode : s32 {
  GM_NONE = 0,   // before start-up has shown the start menu
  GM_MAP_BACKDROP = 1,
  GM_START_MENU = 2,
  GM_TEXT_SCREEN = 3,
  GM_EMAIL_GAME_START = 4,
  GM_MAIN_MAP = 5,
  GM_PURCHASE = 6,
  GM_UPGRADE = 7,
  GM_PURCHASE_EDITOR = 8,
  GM_SAVE_GAME = 9,
  GM_LOAD_GAME = 10,
  GM_SAVE_SCENARIO = 11,
  GM_LOADSAVE_OPTIONS = 12,
  GM_POPUP_MENU = 13,
  GM_BRIEFING = 14,
  GM_END_OF_SCENARIO = 15,
  GM_MAP_REVEALED = 16,
  GM_DOSSIER = 17,
  GM_HIGH_SCORES = 18,
  GM_MULTIPLAYER_SETUP = 19,
  GM_INSPECT_UNIT = 20,
  GM_USER_SCENARIO_SELECT = 21,
  GM_SCENARIO_SELECT = 22,
  GM_CAMPAIGN_SELECT = 23,
  GM_MAP_CHOOSER = 24,
  GM_FORCES = 25,
  GM_DEPLOY = 26,
  GM_TIMED_WAIT = 27,
  GM_YES_NO = 28,
  GM_TEXT_ENTRY = 29,
  GM_MOVIE_STREAM = 30,
  GM_UNIT_INFO = 31,
  GM_NEW_EQUIPMENT = 32,
  GM_MESSAGE_WINDOW = 33,
  GM_AIR_MISSION_MENU = 34,
  GM_AIR_MISSION_FLIGHT = 35,
  GM_AIR_MISSION_TARGET = 36,
  GM_AIR_SUPREMACY = 37,
  GM_EDIT_SCENARIO_LIST = 38,
  GM_EDIT_PLAYER = 39,
  GM_EDIT_GAME_CONFIG = 40,
  GM_EDIT_PLAYERS = 41,
  GM_EDIT_FORCES = 42,
  GM_EDIT_LEADERS = 43,
  GM_EDIT_PRESTIGE_BUCKETS = 44,
  GM_EDIT_UNIT_ATTRIBUTES = 45,
  GM_EDIT_HEX_SETUP = 46,
  GM_EDIT_DEPLOY = 47,
  GM_EDIT_MAIN = 48,
  GM_EDIT_MAP = 49,
  GM_EDIT_HEX_DEPLOY = 50,
  GM_EDIT_HEX_DATA = 51,
  GM_RETURN_TO_START = 52,
  GM_MOVIE = 53,
  GM_COUNT = 54,   // table size: modes 1-53, entry 0 unused
};

extern std::atomic<s32> gGameMode;   // current mode 1-53 (0 before start-up); read by the clock thread
extern s32 gLastGameMode;            // mode before the last switch; overlays draw and return to it

// Switches to a mode and runs its enter routine; with redraw, draws the new screen at once.
// Switching to the current mode does nothing at all (no enter routine, no redraw).
void SetGameMode(s32 mode, u8 redraw);
// Back to gLastGameMode (no redraw, gRedrawAll set); gLastGameMode becomes the mode left.
void RestoreLastGameMode();
// SetGameMode as if from returnMode: the new screen's enter routine sees returnMode as the
// previous mode, and leaving it goes back there. A screen hands its own way back on so.
void SetGameModeReturningTo(s32 mode, s32 returnMode, u8 redraw);

// The overlay modes (12, 27, 28, 29, 33) draw the mode underneath, then their own box.
bool IsOverlayGameMode(s32 mode);
// The modal modes (27 timed wait, 28 yes/no, 29 text entry): enter routines of screens skip
// their set-up when coming back from one of these.
bool IsModalGameMode(s32 mode);

// The message procedure of a mode, or null for the main window's procedure.
using GameModeProc = void (*)(const plat::Message& message);
GameModeProc GetGameModeProc(s32 mode);
// DrawScreen's two steps. The screen of a mode (DrawScreen passes gLastGameMode for an
// overlay); modes without a screen of their own, and unknown ones, draw the main map.
void DrawGameModeScreen(s32 mode);
// The screen under the current overlay mode: gLastGameMode's, drawn with the list that was
// current when the overlay opened over it (the option menu, the yes/no box and the message
// window make their own list current; the screen's buttons still draw themselves).
void DrawGameModeUnderlay();
// That list's buttons alone, in list order (the option menu's backdrop over the main map).
void DrawUnderlayHotspots();
// The mode whose screen is being drawn: the one under the overlay while DrawGameModeUnderlay
// runs, gGameMode otherwise. Main thread.
s32 GetDrawnGameMode();
// The box an overlay mode draws over that screen (the options menu, the yes/no box, the
// message text); nothing for the other modes.
void DrawGameModeOverlay(s32 mode);
// Runs the Esc action of the current mode; false when it has none.
bool RunGameModeEscape();
