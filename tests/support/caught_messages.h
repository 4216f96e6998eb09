// caught_messages.h -- what an action sends to the other machines, caught without a session.
//
// While catching, a network game runs with slot 1 held by another machine and no session:
// every sequenced message an action sends waits in the send cache for slot 1's receipt,
// where a test reads it.
#pragma once

#include <vector>

#include "platform/types.h"

void StartCatchingMessages();   // network game on, this machine slot 0, caches empty
void StopCatchingMessages();    // back to no network game, caches and slot table empty
// The types waiting, in the order they were sent.
std::vector<int> CaughtMessageTypes();
// The payload of the last waiting message of the type; empty when none.
std::vector<u8> CaughtPayload(int type);
