// pending.h -- stand-ins for what the parts still to be built will own.
//
// Each declaration moves to its owner's header when that part lands; the definitions in
// pending.cpp do nothing (or hold a neutral value) until then.
#pragma once

#include <atomic>

#include "platform/types.h"
#include "platform/window.h"

// Network play: the session, the slot table and the transport are declared by their own
// headers, included here for the callers of the stand-ins they replaced.
#include "net/player_slots.h"   // NetworkPlayerName
#include "net/session.h"        // gIAm, gNetworkGame, gSessionEnded, SetAppGuid, CloseSession
#include "net/transport.h"      // PollNetwork




// Main map panels and chat.



// The sound panel.

// Calendar time in seconds (seeds the dice at start-up).



// Map surface, map view and map objects.




// Turns, victory, the computer opponent.




// Rules not built yet, called by the turn sequence, the move maps and spotting.
struct Unit;







// Values the unit values read from parts not built yet.

// What the unit actions and the hex capture call in parts not built yet.


// The end of a scenario: the network's reveal of all units.

// Map objects of units, unit values, removal and placement of units.



// Called by the combat and capture rules.

