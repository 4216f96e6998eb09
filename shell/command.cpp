// command.cpp -- the accelerator table and the commands it produces.
//
// Owns gAccelTable. HandleCommand runs on the main thread from the main window's procedure.
#include "shell/command.h"

#include "game/player.h"
#include "shell/game_mode.h"
#include "shell/pending.h"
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

// Keys are blocked while someone else plays the turn. With no current player (start menu,
// selection screens, editor) nothing is blocked.
bool AreKeysBlocked()
{
  return gCurrentPlayer >= 0 && !IsLocalPlayersTurn();
}

}  // namespace

void HandleCommand(u32 command)
{
  // 1. Someone else's turn: nothing works (the chat key is the main map's own business).
  if (AreKeysBlocked())
    return;
  // 2. Esc: the mode's own action.
  if (command == CMD_ESCAPE) {
    RunGameModeEscape();
    return;
  }
  // 3. Commands common to every mode.
  if (command == CMD_QUIT)
    endgame(__LINE__, __FILE__);
}
