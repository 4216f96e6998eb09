// state_hash.h -- one number for the state of a game in play, to compare two games.
//
// Covers the units in use, the scenario block and the player table. The fields that only
// link a unit to its sprite or its last move's animation (equipment pointer, map object,
// path slot) and the bytes of free slots are left out: they say nothing of the game, and a
// loaded game rebuilds them in another order.
#pragma once

#include "platform/types.h"

u64 HashGameState();

// What every machine of a network game, and a replay of a game, hold alike: HashGameState
// without what each machine keeps for itself: how a unit is drawn (its facing), what this
// machine's viewer sees of it (its visibility), whether its deployment panel listed it,
// and the computer opponent's standing orders, which its turns write into the units and no
// message carries.
u64 HashSharedGameState();
