// combat_fixture.cpp -- combat equipment for the rules tests.
#include "tests/support/combat_fixture.h"

#include "game/air_missions.h"
#include "game/combat.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/unit_values.h"
#include "game/weather.h"

namespace {
// Defines a small set of equipment with fixed combat values and resets the globals that combat
// reads. SetUpCombatFixture builds the scenario fixture, adds two players on opposite sides, then
// turns each kTypes row into an equipment entry in two steps: a FixtureEquipment for the general
// fields and direct writes for attack and defence. PlaceCombatUnit is for use after that, since it
// needs the map, the players and the equipment.
struct CombatValues {
  int id;
  u8 equipClass;
  u8 soft, hard, air, heli;
  u8 groundDefence, airDefence, indirectDefence, close;
  u8 targetType, range, move, moveMode, medium;
};

// Columns follow the field order of CombatValues. The tank row reads: attack 8 soft, 9 hard, 0
// air, 2 helicopter; defence 9 ground, 8 air, 9 indirect; close combat 4; then hard target, range
// 1, move 6.
const CombatValues kTypes[] = {
  {CF_TANK, CLASS_TANK, 8, 9, 0, 2, 9, 8, 9, 4, TARGET_HARD, 1, 6, MOVEMODE_TRACK, MEDIUM_SURFACE},
  {CF_INFANTRY, CLASS_INFANTRY, 6, 3, 0, 1, 4, 5, 4, 6, TARGET_SOFT, 1, 3, MOVEMODE_LEG, MEDIUM_SURFACE},
  {CF_ARTILLERY, CLASS_ARTILLERY, 9, 6, 0, 0, 3, 3, 5, 2, TARGET_SOFT, 3, 2, MOVEMODE_GUN, MEDIUM_SURFACE},
  {CF_FORT, CLASS_FORT, 6, 6, 0, 0, 12, 10, 12, 8, TARGET_HARD, 1, 0, MOVEMODE_GUN, MEDIUM_SURFACE},
  {CF_RECON, CLASS_RECON, 4, 2, 0, 1, 4, 4, 4, 3, TARGET_HARD, 1, 8, MOVEMODE_WHEELED, MEDIUM_SURFACE},
  {CF_FIGHTER, CLASS_FIGHTER, 2, 1, 10, 8, 6, 8, 6, 0, TARGET_AIR, 1, 10, MOVEMODE_AIR, MEDIUM_AIR},
  {CF_AIR_DEFENSE, CLASS_AIR_DEFENSE, 1, 1, 9, 9, 3, 4, 3, 1, TARGET_SOFT, 3, 3, MOVEMODE_GUN, MEDIUM_SURFACE},
};
}

void SetUpCombatFixture(int width, int height)
{
  SetUpScenarioFixture(width, height, TERRAIN_CLEAR);
  ClearLeaderTable();
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  for (const CombatValues& t : kTypes) {
    // A fresh description for each row, so fields the table does not set keep their defaults and
    // nothing carries over.
    FixtureEquipment desc;
    desc.equipClass = t.equipClass;
    desc.moveMode = t.moveMode;
    desc.move = t.move;
    desc.medium = t.medium;
    desc.range = t.range;
    DefineFixtureEquipment(t.id, desc);
    Equipment& e = gEquipment[t.id];
    e.attack[TARGET_SOFT] = t.soft;
    e.attack[TARGET_HARD] = t.hard;
    e.attack[TARGET_AIR] = t.air;
    e.attack[TARGET_HELI] = t.heli;
    e.groundDefense = t.groundDefence;
    e.airDefense = t.airDefence;
    e.indirectDefense = t.indirectDefence;
    e.closeCombat = t.close;
    e.targetType = t.targetType;
    e.value = 12;
    e.maxAmmo = 10;
  }
  gLimitedAmmo = 1;
  gWeatherEffects = 1;
  gAirMissionActive = 0;
  gMissionAircraft = nullptr;
  gCombatInProgress = 0;
  gOverrunCheck = 0;
  gCurrentPlayer = 0;
  gCurrentUnit = -1;
  // The fixed seed makes the dice repeat from test to test; a test that wants other rolls has to
  // seed again after this call.
  SetSeed(12345);
}

Unit* PlaceCombatUnit(int player, int equipmentId, int x, int y)
{
  Unit* unit = PlaceFixtureUnit(player, equipmentId, x, y);
  // The occupancy is derived from the units, so it is rebuilt after each placement to take in the
  // new one.
  RebuildOccupancy();
  return unit;
}
