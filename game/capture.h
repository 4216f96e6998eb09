// capture.h -- the reward a trigger hex draws when it is captured (hex_capture.h takes
// the hex itself).
//
// GoodTrigger changes the hex cell's trigger bit and, by the reward, the unit, its
// player's air points and prestige, or the campaign. Main thread only.
#pragma once

#include "game/unit.h"
#include "platform/types.h"

// GoodTrigger rewards (the d5 picks the first one tried; each falls through to the next).
enum : int {
  TRIGGER_PROTOTYPE = 1,
  TRIGGER_AIR_POINTS = 2,
  TRIGGER_LEADER = 3,
  TRIGGER_EXPERIENCE = 4,
  TRIGGER_PRESTIGE = 5,
};

// Clears the side's trigger bit of (x, y) and gives the unit's player a reward: the
// TRIGGER_* given. Records its own dice unless fromMessage or a record runs already, and
// sends the Trigger message only when it recorded them itself.
int GoodTrigger(int x, int y, Unit* unit, bool fromMessage);
