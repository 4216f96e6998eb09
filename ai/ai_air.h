// ai_air.h -- the computer's air missions: reconnaissance over partly seen enemies its
// artillery could hit, strikes on seen air defence, strikes the forecast says destroy their
// target, and support strikes on strong enemies near its own strong units.
//
// Each mission is flown through the same rules as a human's (air_missions.h,
// air_flights.h) and paid from the player's air points.
#pragma once

#include "platform/types.h"

void FlyReconMissions(int player);
void StrikeAirDefence(int player);
void StrikeUnits(int player);
void SupportStrike(int player);

// Some unit of the player on the map with strength above 7 whose current class is
// Infantry, Tank or Helicopter lies within HexSpan radius of (x, y).
bool OwnStrongUnitNear(int player, int x, int y, int radius);
