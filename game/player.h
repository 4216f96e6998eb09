// player.h -- the player record, the player table and whose turn and view it is.
//
// gPlayerTable holds the four players of the game in progress; it is saved with games as a
// raw image. The turn sequence (turn.h) changes gCurrentPlayer and the done flags; screens,
// victory and the network read them here.
#pragma once

#include <cstddef>

#include "game/unit.h"   // MAX_PLAYERS
#include "platform/types.h"

constexpr int MAX_SIDES = 2;
constexpr int PLAYER_MISSION_TYPES = 8;   // air-mission types 0-7
constexpr u8 SIDE_NONE = 2;               // gViewSide when no side is viewed
constexpr u8 IAM_NONE = 0xFF;             // gIAm outside network games
constexpr int EMAIL_NAME_SIZE = 21;       // an e-mail player's name: 20 characters and the terminator

#pragma pack(push, 1)
struct Player {
  u8 inGame;                                 // 1: takes part in the game
  u8 done;                                   // has finished its turn in the current turn
  u8 computer;                               // computer-controlled
  u8 unused;                                 // never read or written: stays 0
  u8 side;                                   // 0/1
  u8 aiStance;                               // computer stance: 0 defensive, 1 offensive
  s16 missionsOrdered[PLAYER_MISSION_TYPES]; // air missions ordered this turn, by type
  s16 crewExperience[PLAYER_MISSION_TYPES];  // air-crew experience by type, 0-600
  s16 pointsSpent;                           // air-mission points spent this turn
  s16 aircraftLost[PLAYER_MISSION_TYPES];    // mission aircraft lost this turn, by type
};
#pragma pack(pop)
static_assert(sizeof(Player) == 56);
static_assert(offsetof(Player, side) == 0x04);
static_assert(offsetof(Player, missionsOrdered) == 0x06);
static_assert(offsetof(Player, crewExperience) == 0x16);
static_assert(offsetof(Player, pointsSpent) == 0x26);
static_assert(offsetof(Player, aircraftLost) == 0x28);

extern Player gPlayerTable[MAX_PLAYERS];

extern s16 gCurrentPlayer;   // player whose turn it is, -1 none
extern s16 gCurrentUnit;     // slot of the current player's active unit, -1 none
extern s16 gViewPlayer;      // player whose fog of war is shown
extern u8 gViewSide;         // side whose view is shown, SIDE_NONE = none
extern s16 gTurn;            // 1 on the first turn
extern u8 gFirstTurn;        // set until the first NewTurn of a scenario has run
extern u8 gCanUndoMove;      // the active unit's last move may be undone
extern s32 gTurnTimeLimit;   // minutes per turn in a network game, 0 none
extern u8 gEmailGame;        // the game is played by passing save files
extern char gEmailPlayerNames[MAX_PLAYERS][EMAIL_NAME_SIZE];   // saved with e-mail games; "" none yet

// Zero all four records (start-up and new games).
void ClearPlayerTable();

// In game = 1, done = 0, side and stance; the computer flag is the caller's. False for a
// player outside 0-3.
bool SetPlayerEntry(int player, int side, int stance);

// Null for a player outside 0-3.
Player* GetPlayerPtr(int player);

// True for a player 0-3 that is in the game.
bool IsPlayerInGame(int player);

// Chooses whose view is shown (gViewPlayer, gViewSide). With no human player at all the
// fog of war is switched off and the player itself is the view.
void SetViewPlayer(int player);

// True when this machine plays the current player's turn. With no current player or a
// computer player only the map chooser and the editor modes count as local.
bool IsLocalPlayersTurn();
