// fixture_scenario.h -- scenario-level additions to the rules fixture (move_fixture.h).
//
// SetUpScenarioFixture makes the move fixture's map and clean tables, and also resets what
// a scenario adds: the victory lists and result, the turn (1 of 30), the campaign flags,
// prestige and its percentages, and the dice modes. The helpers below then mark hexes and
// fill the scenario's player records; players, equipment and units come from
// move_fixture.h (AddFixturePlayer, DefineFixtureEquipment, PlaceFixtureUnit).
#pragma once

#include <string>
#include <vector>

#include "game/scenario.h"
#include "platform/types.h"
#include "tests/support/move_fixture.h"
#include "tests/support/temp_folder.h"

void SetUpScenarioFixture(int width, int height, int terrain);

// The scenario player record of an in-game player: its first nation and, from the player
// table, its side (western flag), so that loading the scenario enters it again.
void SetFixtureScenarioPlayer(int player, int nation);

// Owner field and side bit (from the owner's side); player -1 clears the owner.
void SetFixtureHexOwner(int x, int y, int player);
// Victory bit and the starting side (the side that held it at set-up).
void SetFixtureVictoryHex(int x, int y, int startSide);
void SetFixtureDeploymentHex(int x, int y, int player);

// The first tile of map picture 0, as large as a map of width x height hexes: a scenario
// is refused when its picture cannot be drawn.
std::vector<u8> MakeFixtureMapTile(int width, int height);

// Writes a 12 x 10 two-player scenario into the folder's SCENZR (player 0 nation 3 on side
// 0, player 1 nation 8 on side 1, one unit each, 12 turns) with its map "hills", and the
// map tile into map/. Needs the GUI texts of the caller; leaves no scenario loaded, only
// the equipment.
constexpr int FIXTURE_SCENARIO_WIDTH = 12, FIXTURE_SCENARIO_HEIGHT = 10;
void WriteFixtureScenarioFile(const TempFolder& folder, const std::string& file, const std::string& title,
                              int day = 4, int month = 6, int year = 94);
