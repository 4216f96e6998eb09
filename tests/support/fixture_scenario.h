// fixture_scenario.h -- scenario-level additions to the rules fixture (move_fixture.h).
//
// SetUpScenarioFixture makes the move fixture's map and clean tables, and also resets what
// a scenario adds: the victory lists and result, the turn (1 of 30), the campaign flags,
// prestige and its percentages, and the dice modes. The helpers below then mark hexes and
// fill the scenario's player records; players, equipment and units come from
// move_fixture.h (AddFixturePlayer, DefineFixtureEquipment, PlaceFixtureUnit).
#pragma once

#include "game/scenario.h"
#include "platform/types.h"
#include "tests/support/move_fixture.h"

void SetUpScenarioFixture(int width, int height, int terrain);

// The scenario player record of an in-game player: its first nation and, from the player
// table, its side (western flag), so that loading the scenario enters it again.
void SetFixtureScenarioPlayer(int player, int nation);

// Owner field and side bit (from the owner's side); player -1 clears the owner.
void SetFixtureHexOwner(int x, int y, int player);
// Victory bit and the starting side (the side that held it at set-up).
void SetFixtureVictoryHex(int x, int y, int startSide);
void SetFixtureDeploymentHex(int x, int y, int player);
