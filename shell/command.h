// command.h -- keyboard commands: the accelerator table and HandleCommand.
//
// The frame loop turns key-downs into MSG_COMMAND through gAccelTable; the main window's
// procedure passes the command to HandleCommand. Modal loops translate no accelerators but
// the quit key (IsQuitKey).
#pragma once

#include "platform/types.h"
#include "platform/window.h"

// Command ids: the program's own numbers, kept as they are.
enum : u32 {
  CMD_AIR_MISSION_MENU = 40002,   // M
  CMD_NEXT_UNIT = 40008,          // N
  CMD_UNDO_MOVE = 40009,          // X
  CMD_PURCHASE = 40010,           // R
  CMD_DEPLOY = 40011,             // D
  CMD_ARMY_ROSTER = 40012,        // F
  CMD_INSPECT_UNIT = 40013,       // B
  CMD_UNIT_INFO = 40014,          // V
  CMD_AIR_GROUND_LAYER = 40015,   // A
  CMD_STRATEGIC_MAP = 40016,      // S
  CMD_UNUSED_SHIFT_R = 40017,     // Shift+R: does nothing
  CMD_END_TURN = 40018,           // Shift+E
  CMD_CHAT = 40019,               // C
  CMD_UNIT_HINT_BOXES = 40020,    // T
  CMD_SET_UNIT_ASIDE = 40021,     // O
  CMD_PREV_UNIT = 40022,          // P
  CMD_BRIEFING = 40023,           // 1
  CMD_CREDITS = 40024,            // 2
  CMD_SOUND_EFFECTS = 40025,      // 3
  CMD_MUSIC = 40026,              // 4
  CMD_UNUSED_5 = 40027,           // 5: does nothing
  CMD_MAP_OPTION = 40028,         // 6
  CMD_HEX_GRID = 40029,           // 7
  CMD_AIR_LIFT = 40031,           // Alt+E
  CMD_RESUPPLY = 40032,           // Alt+S
  CMD_REPLACE = 40033,            // Alt+R
  CMD_UNIT_STRENGTH = 40034,      // 8
  CMD_CENTRE_ON_UNIT = 40035,     // Space
  CMD_SAVE_GAME = 40036,          // Ctrl+S
  CMD_LOAD_GAME = 40037,          // Ctrl+L
  CMD_QUIT = 40038,               // Ctrl+Q
  CMD_QUICK_SAVE = 40039,         // Ctrl+A
  CMD_SCROLL_UP = 40042,          // Up arrow
  CMD_SCROLL_DOWN = 40043,        // Down arrow
  CMD_SCROLL_LEFT = 40044,        // Left arrow
  CMD_SCROLL_RIGHT = 40045,       // Right arrow
  CMD_ESCAPE = 40046,             // Esc
  CMD_FULL_SCREEN_MAP = 40047,    // Shift+F
  CMD_SCROLL_FASTER = 40048,      // keypad +
  CMD_SCROLL_SLOWER = 40049,      // keypad -
  CMD_UNUSED_ALT_A = 40050,       // Alt+A: does nothing
  CMD_DOSSIER = 40051,            // G
  CMD_WEATHER = 40052,            // W
  CMD_LIMITED_AMMO = 40053,       // L
};

constexpr int ACCEL_COUNT = 44;
// The 44 keys in table order; TranslateAccelerator takes the first match.
extern const plat::Accelerator gAccelTable[ACCEL_COUNT];

// Carries out a command in the current mode. Ctrl+Q ends the game in every mode; apart from
// it, while the local user may not act (a computer's or another machine's turn) only C
// works, and only in a multiplayer game; with no current player nothing is blocked. A
// command that does not apply to the mode is ignored.
void HandleCommand(u32 command);
// Whether a key-down is the quit key (the modal loops, which translate no other key, ask).
bool IsQuitKey(const plat::Message& keyDown);
