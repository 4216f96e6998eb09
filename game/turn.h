// turn.h -- the turn sequence: player turns, new turns, the start of play and the end of a
// turn; the active unit and unit cycling; the per-turn unit resets and entrenchment.
//
// One turn: every in-game player that is not done moves once, in player order 0-3.
// EndTurn marks the current player done and passes to the next; when nobody is left,
// NewTurn clears the done flags and starts the next turn. Main thread only.
#pragma once

#include "game/unit.h"
#include "platform/types.h"

constexpr int ENTRENCH_MAX = 5;

extern const u8 gEntrenchRate[22];      // by equipment class 0-21
extern const u8 gTerrainDefence[20];    // by terrain 0-19

// The next unit of the current player, circularly after gCurrentUnit (from slot 0 when
// there is none) and ending with the current unit itself, that is on the map, may still
// move and is not set aside; -1 none.
int NextUnitToAct();

// The same scan backwards, without the current unit; -1 (and no active unit) when none.
int PrevUnitToAct();

// True when another unit of the current player on the map may still move and is not set
// aside.
bool AnyOtherUnitCanAct();

// Makes the unit of the current player active: undo state, move map, view. Refused (false,
// logged) for another player, a slot outside 0-99 or a unit not on the map.
bool SetUnitActive(int player, int slot, bool centre, bool fromMessage);

// Turn start of an in-game player's units on the map: flags, movement, suppression, the
// visibility of the viewed side's own units; then its spotting.
void StartPlayerTurn(int player);

// End-of-turn reset of a player's units on the map, so they enter the others' turns fresh.
void ResetUnitTurnFlags(int player);

// End-of-turn entrenchment growth of a player's units, and of one unit.
void UpdatePlayerEntrenchment(int player);
void UpdateEntrenchment(Unit* unit);

// Passes the turn to the next in-game player that is not done: the new current player, or
// -1 when every in-game player is done.
int NextPlayer(int delay);

// Starts the next turn with the first in-game player; false when the scenario is over.
bool NewTurn(bool checkEnd, int delay);

// Starts play of a loaded scenario (turn 1).
void StartFirstTurn(bool checkEnd, int delay);

// Ends the current player's turn: called locally it records the dice of the change and
// sends them; applied from a message it plays them back.
void EndTurn(bool fromMessage);

// After an e-mail game is loaded: the next in-game player that is not done (0 when none).
int NextPlayerNotDone();
