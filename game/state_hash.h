// state_hash.h -- one number for the state of a game in play, to compare two games.
//
// Covers the units in use, the scenario block and the player table. The fields that only
// link a unit to its sprite or its last move's animation (equipment pointer, map object,
// path slot) and the bytes of free slots are left out: they say nothing of the game, and a
// loaded game rebuilds them in another order.
#pragma once

#include "platform/types.h"

u64 HashGameState();
