// editor_scenario.cpp -- clearing, new-scenario defaults, the check before saving, the
// editing budget and the map reload of the scenario editor.
//
// Owns gInEditor.
#include "editor/editor_scenario.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/editor_pages.h"
#include "game/destroy_unit.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "shell/draw_context.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/text_ops.h"

namespace {

// Empties, fills in and checks the scenario being edited, working directly on gScenario, the
// player table and the unit table. ValidateScenario changes nothing and stops at the first
// problem, so the order of its tests decides which message the user sees. The budget and the map
// reload both derive from the scenario block, one from the player's prestige and the other from
// the stored map name. A failed reload leaves no current map, which the check then reports.
constexpr int TEXT_DEFAULT_DESCRIPTION = 138;
constexpr int TEXT_DEFAULT_NAME = 244;

// A player's units: any in use, any on the map, any in reserve without an arrival turn.
struct UnitCensus {
  bool any = false;
  bool onMap = false;
  bool reserveWithoutTurn = false;
};

UnitCensus TakeUnitCensus(int player)
{
  // One pass over the slots answers all three unit questions, so ValidateScenario need not scan
  // the table for each.
  UnitCensus census;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit& unit = gUnitTable[player][slot];
    if (unit.status == US_FREE)
      continue;
    census.any = true;
    if (unit.status == US_ON_MAP)
      census.onMap = true;
    if (unit.status == US_RESERVE && unit.arrivalTurn == 0)
      census.reserveWithoutTurn = true;
  }
  return census;
}

bool SideHasPlayer(int side)
{
  for (int p = 0; p < MAX_PLAYERS; ++p)
    if (IsPlayerInGame(p) && gPlayerTable[p].side == side)
      return true;
  return false;
}

bool SideOwnsVictoryHex(int side)
{
  // The map size is held to the array's bounds, so a larger or negative size cannot index outside
  // gScenario.hexes; a size of 0 finds nothing.
  const int width = std::clamp<int>(gMapWidth, 0, SCEN_MAX_WIDTH);
  const int height = std::clamp<int>(gMapHeight, 0, SCEN_MAX_HEIGHT);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const u32 bits = gScenario.hexes[y][x].bits;
      // The owner test is needed because an unowned victory hex with its side bit clear would
      // otherwise count for side 0.
      if ((bits & HEX_OWNER_MASK) != 0 && (bits & HEX_VICTORY) != 0 && ((bits & HEX_SIDE) != 0) == (side == 1))
        return true;
    }
  return false;
}

}  // namespace

void ClearScenarioHexes()
{
  // Covers the whole array, not just the current map's size, so names left outside a smaller map
  // go too.
  for (int y = 0; y < SCEN_MAX_HEIGHT; ++y)
    for (int x = 0; x < SCEN_MAX_WIDTH; ++x) {
      ScenarioHex& cell = gScenario.hexes[y][x];
      // Freed outright, not marked for reuse: several cells may name one text.
      const int index = int(cell.nameId) - 1;
      // Name ids start at 1: id 0 gives index -1 and is skipped, id 1 frees text 0.
      if (index >= 0 && index < TEXTS_PER_SLOT) {
        std::free(gTextTable[TEXT_SCENARIO][index]);
        // A later cell with the same name then frees a null pointer, which does nothing.
        gTextTable[TEXT_SCENARIO][index] = nullptr;
      }
      cell = ScenarioHex{};
    }
}

void ClearEditorScenario()
{
  ClearScenario();
  FreeScenarioText();
  ResetUnitNames();
  for (int player = 0; player < MAX_PLAYERS; ++player)
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      Unit* unit = GetUnitPtr(player, slot);
      if (IsUnitSlotInUse(unit))
        DestroyUnit(unit, false, false);
    }
  ClearScenarioHexes();
  // Done last, once the units are gone, so that no removed unit still occupies a hex.
  RebuildOccupancy();
}

void SetNewScenarioDefaults()
{
  ClearScenario();
  ClearPlayerTable();
  // Printed through "%s" so a percent sign in the text stays plain; text too long for the buffer
  // is cut and still ends in a zero.
  std::snprintf(gScenarioDescription, sizeof gScenarioDescription, "%s", TextOf(TEXT_GUI, TEXT_DEFAULT_DESCRIPTION));
  std::snprintf(gEditScenarioName, sizeof gEditScenarioName, "%s", TextOf(TEXT_GUI, TEXT_DEFAULT_NAME));
  Scenario& s = gScenario;
  // No title yet, which ValidateScenario refuses; until one is given the name box shows
  // gEditScenarioName.
  s.titleId = -1;
  s.weather = 0;
  s.latitude = 3;
  s.startDay = 9;
  s.startMonth = 1;
  s.startYear = 39;
  s.totalTurns = 10;
  s.turnLimits[0] = s.turnLimits[1] = s.turnLimits[2] = 10;
  s.victoryCounts[0] = 10;
  s.firstTurnDay = 1;
  s.ground = 0;
  s.startAirLevel = s.airLevel = 50;
  s.triggerEndTurn[0] = s.triggerEndTurn[1] = 5;
  s.triggerPrestige[0] = s.triggerPrestige[1] = 500;
  s.offensive[0] = s.offensive[1] = 1;
  s.descriptionInUserFolder = 1;
  for (ScenarioPlayer& record : s.players) {
    record.stance = 1;
    record.maxAirPoints = 20;
    record.prestige = 5000;
  }
  // The two players stand on opposite sides and each has a first nation, as the check before
  // saving asks; units and victory hexes are still to be placed.
  s.players[0].nations[0] = 1;
  s.players[0].western = 1;
  s.players[1].nations[0] = 3;
  s.players[1].western = 0;
  // Side 1 is the western side throughout the editor.
  gPlayerTable[0].inGame = 1;
  gPlayerTable[0].side = 1;
  gPlayerTable[0].aiStance = 1;
  gPlayerTable[1].inGame = 1;
  gPlayerTable[1].side = 0;
  gPlayerTable[1].aiStance = 1;
}

int ValidateScenario()
{
  if (gCurrentMap == -1)
    return CHECK_NO_MAP;
  // As unsigned, -1 becomes a huge number, so one comparison rejects both ends and TextOf gets
  // only valid ids. An empty title counts as none.
  if (static_cast<unsigned>(gScenario.titleId) >= TEXTS_PER_SLOT || TextOf(TEXT_SCENARIO, gScenario.titleId)[0] == 0)
    return CHECK_NO_TITLE;
  for (int side = 0; side < SCEN_SIDES; ++side)
    if (!SideHasPlayer(side))
      return CHECK_SIDE_WITHOUT_PLAYER;
  UnitCensus census[MAX_PLAYERS];
  for (int p = 0; p < MAX_PLAYERS; ++p)
    census[p] = TakeUnitCensus(p);
  // Each check runs over every player before the next one.
  const auto anyPlayer = [&](auto fails) {
    for (int p = 0; p < MAX_PLAYERS; ++p)
      if (IsPlayerInGame(p) && fails(p))
        return true;
    return false;
  };
  if (anyPlayer([](int p) { return gScenario.players[p].nations[0] == 0; }))
    return CHECK_PLAYER_WITHOUT_NATION;
  // Tested over all players before placement: if player 0 has only reserves and player 1 has no
  // units, player 1's problem is the one returned.
  if (anyPlayer([&](int p) { return !census[p].any; }))
    return CHECK_PLAYER_WITHOUT_UNITS;
  if (anyPlayer([&](int p) { return !census[p].onMap; }))
    return CHECK_PLAYER_WITHOUT_PLACED_UNITS;
  if (anyPlayer([&](int p) { return census[p].reserveWithoutTurn; }))
    return CHECK_RESERVE_ARRIVES_TURN_0;
  for (int side = 0; side < SCEN_SIDES; ++side)
    if (!SideOwnsVictoryHex(side))
      return CHECK_SIDE_WITHOUT_VICTORY_HEX;
  return 0;
}

void SetEditorBudget(int player)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS)
    return;
  // Signed 64-bit, so the difference may fall below zero before it is clamped: 5000 less 1200
  // leaves 3800, 5000 less 6200 leaves 0.
  const s64 budget = s64(gScenario.players[player].prestige) - SumUnitValues(player, 2);
  gPrestige[player] = u16(std::clamp<s64>(budget, 0, PRESTIGE_MAX));
}

bool ReloadEditorMap()
{
  // A copy: the loader must not edit or read past the block's 20-byte field.
  char name[SCEN_NAME_SIZE];
  std::memcpy(name, gScenario.mapName, sizeof name);
  name[SCEN_NAME_SIZE - 1] = 0;
  // Cleared before loading, so a failed load leaves no map chosen and the old map is not taken for
  // the scenario's.
  gCurrentMap = -1;
  if (!LoadMap(name, true))
    return false;
  DrawMapObjects(1, 1);
  return true;
}
