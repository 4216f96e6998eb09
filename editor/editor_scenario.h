// editor_scenario.h -- the scenario as the editor starts, edits and checks it: clearing it,
// the defaults of a new scenario, the editing budget, the map reload, and the check that
// must pass before it is saved. Main thread only.
#pragma once

#include "platform/types.h"

// GUI texts of the check's problems, in the order they are looked for.
enum : int {
  CHECK_NO_MAP = 369,
  CHECK_NO_TITLE = 370,
  CHECK_SIDE_WITHOUT_PLAYER = 371,
  CHECK_PLAYER_WITHOUT_NATION = 372,
  CHECK_PLAYER_WITHOUT_UNITS = 373,
  CHECK_RESERVE_ARRIVES_TURN_0 = 374,
  CHECK_SIDE_WITHOUT_VICTORY_HEX = 375,
  CHECK_PLAYER_WITHOUT_PLACED_UNITS = 376,
};

// Empties the scenario: the block zeroed, the scenario texts freed (unit names reset),
// every unit removed without animation, the hex cells cleared, the move map's occupancy
// rebuilt.
void ClearEditorScenario();
// Zeroes every hex cell and frees the hex names they name (a name shared by several cells
// is freed once).
void ClearScenarioHexes();
// A new scenario's settings: block, player records and description first zeroed; two
// players, the western nation 1 and the eastern nation 3, ten turns from 9 January 1939.
void SetNewScenarioDefaults();

// 0 when the scenario may be saved, else the CHECK_ text of the first problem: no map, no
// title, a side without a player, a player without nation, without units, without a unit on
// the map, with a reserve unit that arrives on turn 0, a side without a victory hex.
int ValidateScenario();

// The player's editing budget: its starting prestige less the value of all its units, 0
// when they are worth more; written to gPrestige.
void SetEditorBudget(int player);
// Loads the scenario's map file again, with its picture from the tiles (gCurrentMap is -1
// until it has loaded), and redraws the hex overlays and the map objects. False when the
// map does not load.
bool ReloadEditorMap();
