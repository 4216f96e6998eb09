// air_fixture.h -- air missions on top of the combat fixture: Tac Bomber types that fly
// every mission for both players' nations, units that can be carried, and a map view.
#pragma once

#include "game/unit.h"
#include "tests/support/combat_fixture.h"

// Equipment ids beyond the combat fixture's.
enum : int {
  AF_BOMBER_0 = 10,     // player 0's mission aircraft (nation AF_NATION_0), every mission
  AF_BOMBER_1 = 11,     // player 1's
  AF_PARATROOPS = 12,   // infantry carried by a drop (air-mobile transport type)
  AF_AIRMOBILE_TANK = 13,   // a tank flown in by air transport (naval type: own airfield)
  AF_HELICOPTER = 14,
};
constexpr int AF_NATION_0 = 3;
constexpr int AF_NATION_1 = 8;
constexpr int AF_YEAR = 94, AF_MONTH = 6;   // the scenario date; the bombers date from 1/90

// SetUpCombatFixture(width, height) plus the types above, the scenario players' nations
// and air points, the date, a map view over the whole small map, and no pending mission.
void SetUpAirFixture(int width, int height, int airPoints = 100);

// The unit's level to the other side (low nibble of its visibility).
void SetSeenLevel(Unit* unit, int level);
int SeenLevel(const Unit* unit);
