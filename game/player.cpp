// player.cpp -- the player table, the view player and the local-turn test.
//
// Owns gPlayerTable and the current/view globals. The turn sequence in turn.cpp moves the
// current player on; this file only answers who plays and who watches.
#include "game/player.h"

#include <cstring>

#include "game/spotting.h"
#include "net/session.h"
#include "shell/game_mode.h"

Player gPlayerTable[MAX_PLAYERS];

s16 gCurrentPlayer = -1;
s16 gCurrentUnit = -1;
s16 gViewPlayer = 0;
u8 gViewSide = SIDE_NONE;
s16 gTurn = 0;
u8 gFirstTurn = 0;
u8 gCanUndoMove = 0;
s32 gTurnTimeLimit = 0;
u8 gEmailGame = 0;
char gEmailPlayerNames[MAX_PLAYERS][EMAIL_NAME_SIZE] = {};

// Game modes that belong to no player's turn: the map chooser and the editor's pages.
constexpr int MODE_MAP_CHOOSER = 24;
constexpr int MODE_EDITOR_FIRST = 38;
constexpr int MODE_EDITOR_LAST = 51;   // 52 and 53 (return to start, movie) are not editor modes

void ClearPlayerTable()
{
  std::memset(gPlayerTable, 0, sizeof gPlayerTable);
}

bool SetPlayerEntry(int player, int side, int stance)
{
  Player* entry = GetPlayerPtr(player);
  if (entry == nullptr)
    return false;
  entry->inGame = 1;
  entry->done = 0;
  entry->side = static_cast<u8>(side);
  entry->aiStance = static_cast<u8>(stance);
  return true;
}

Player* GetPlayerPtr(int player)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS)
    return nullptr;
  return &gPlayerTable[player];
}

bool IsPlayerInGame(int player)
{
  const Player* entry = GetPlayerPtr(player);
  return entry != nullptr && entry->inGame != 0;
}

// First in-game human player, of the given side or (side SIDE_NONE) of any side; -1 none.
static int FindHumanPlayer(int side)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const Player& entry = gPlayerTable[p];
    if (entry.inGame && !entry.computer && (side == SIDE_NONE || entry.side == side))
      return p;
  }
  return -1;
}

void SetViewPlayer(int player)
{
  const Player* entry = GetPlayerPtr(player);
  if (gNetworkGame) {
    gViewPlayer = gIAm;
    const Player* local = GetPlayerPtr(gIAm);
    gViewSide = local != nullptr ? local->side : SIDE_NONE;
    return;
  }
  if (entry == nullptr)
    return;
  int view = player;
  if (entry->computer) {
    view = FindHumanPlayer(entry->side);
    if (view < 0)
      view = FindHumanPlayer(SIDE_NONE);
  }
  if (view < 0) {
    // Computer against computer: nobody's fog applies.
    gFogOfWar = 0;
    gViewSide = SIDE_NONE;
    gViewPlayer = static_cast<s16>(player);
    return;
  }
  gViewPlayer = static_cast<s16>(view);
  gViewSide = gPlayerTable[view].side;
}

bool IsLocalPlayersTurn()
{
  const Player* current = GetPlayerPtr(gCurrentPlayer);
  if (current == nullptr || current->computer) {
    const bool editorMode = gGameMode == MODE_MAP_CHOOSER
        || (gGameMode >= MODE_EDITOR_FIRST && gGameMode <= MODE_EDITOR_LAST);
    if (!editorMode)
      return false;
  }
  return gIAm == IAM_NONE || gIAm == gCurrentPlayer;
}
