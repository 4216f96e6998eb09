// combat_fixture.h -- equipment types with combat values for the combat and capture tests,
// on top of the scenario fixture (fixture_scenario.h).
#pragma once

#include "game/unit.h"
#include "tests/support/fixture_scenario.h"

// Equipment ids the fixture defines.
enum : int {
  CF_TANK = 1,
  CF_INFANTRY = 2,
  CF_ARTILLERY = 3,
  CF_FORT = 4,
  CF_RECON = 5,
  CF_FIGHTER = 6,
  CF_AIR_DEFENSE = 7,
};

// A width x height map of Clear, players 0 (side 0) and 1 (side 1) in the game, the combat
// equipment, no leaders, limited ammunition and weather effects on, a fixed dice seed.
void SetUpCombatFixture(int width, int height);

// PlaceFixtureUnit and a move-map occupancy rebuild.
Unit* PlaceCombatUnit(int player, int equipmentId, int x, int y);
