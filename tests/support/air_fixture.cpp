// air_fixture.cpp -- air-mission types and set-up for the rules and screen tests.
#include "tests/support/air_fixture.h"

#include "game/air_missions.h"
#include "game/equipment.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/victory.h"
#include "shell/frame_loop.h"
#include "shell/display_surfaces.h"
#include "shell/map_surface.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Builds the state that air-mission tests start from. SetUpAirFixture runs the combat fixture
// first, then lays air equipment, nations, air points, cleared mission globals and a map view over
// it, with DefineBomber filling one bomber row for each nation. SetSeenLevel and SeenLevel work on
// single units afterwards and share the low four bits of the visibility byte.
void DefineBomber(int id, int nation)
{
  FixtureEquipment desc;
  desc.equipClass = CLASS_TAC_BOMBER;
  desc.moveMode = MOVEMODE_AIR;
  desc.medium = MEDIUM_AIR;
  desc.move = 10;
  desc.spotting = 3;
  DefineFixtureEquipment(id, desc);
  Equipment& e = gEquipment[id];
  e.nation = u8(nation);
  e.attack[TARGET_SOFT] = 12;
  e.attack[TARGET_HARD] = 11;
  e.attack[TARGET_HELI] = 4;
  e.groundDefense = 7;
  e.airDefense = 6;
  e.indirectDefense = 7;
  e.targetType = TARGET_AIR;
  e.maxAmmo = 10;
  e.value = 20;
  e.flags |= EQUIP_NO_BUY;
  // 0xFE sets bits 1 to 7 and leaves bit 0 clear, so a mission's number is its bit position.
  e.airMission = 0xFE;   // every mission 1-7
  e.startMonth = 1;
  e.startYear = 90;
}

}  // namespace

void SetUpAirFixture(int width, int height, int airPoints)
{
  SetUpCombatFixture(width, height);
  // Copies the player's side out of gPlayerTable, so it has to follow the combat fixture, which
  // adds players 0 and 1.
  SetFixtureScenarioPlayer(0, AF_NATION_0);
  SetFixtureScenarioPlayer(1, AF_NATION_1);
  gScenario.startYear = AF_YEAR;
  gScenario.startMonth = AF_MONTH;
  gScenario.airLevel = gScenario.startAirLevel = 50;
  for (int p = 0; p < 2; ++p) {
    gScenario.players[p].maxAirPoints = s16(airPoints);
    gScenario.players[p].airPoints = s16(airPoints);
  }
  DefineBomber(AF_BOMBER_0, AF_NATION_0);
  DefineBomber(AF_BOMBER_1, AF_NATION_1);
  FixtureEquipment infantry;
  infantry.equipClass = CLASS_INFANTRY;
  infantry.moveMode = MOVEMODE_LEG;
  infantry.move = 3;
  DefineFixtureEquipment(AF_PARATROOPS, infantry);
  gEquipment[AF_PARATROOPS].transportType = TRANSPORT_AIR_MOBILE;
  gEquipment[AF_PARATROOPS].groundDefense = 5;
  DefineFixtureEquipment(AF_AIRMOBILE_TANK, FixtureEquipment{});
  gEquipment[AF_AIRMOBILE_TANK].transportType = TRANSPORT_NAVAL;
  FixtureEquipment helicopter;
  helicopter.equipClass = CLASS_HELICOPTER;
  helicopter.moveMode = MOVEMODE_AIR;
  helicopter.medium = MEDIUM_AIR;
  helicopter.move = 8;
  DefineFixtureEquipment(AF_HELICOPTER, helicopter);
  gEquipment[AF_HELICOPTER].groundDefense = 5;
  gEquipment[AF_HELICOPTER].airDefense = 4;
  gEquipment[AF_HELICOPTER].targetType = TARGET_HELI;
  // Clears the crew counters of the whole player table, not just the two players in the game.
  for (Player& p : gPlayerTable)
    for (int t = 0; t < PLAYER_MISSION_TYPES; ++t)
      p.crewExperience[t] = p.missionsOrdered[t] = 0;
  ResetAirMissionCounters();
  gMissionAircraft = nullptr;
  gMissionCargo = nullptr;
  gAirMissionActive = 0;
  gReconSpotting = 0;
  gViewSide = 0;
  gMapPixelWidth = gMapPixelHeight = MAP_SURFACE_SIDE;
  gViewLeft = 0, gViewTop = 22, gViewRight = 799, gViewBottom = 571;
  gScrollX = gScrollY = 0;
  BuildAirfieldList();
}

void SetSeenLevel(Unit* unit, int level)
{
  // Keeps the high nibble and cuts the level to four bits: visibility 0xA2 with level 5 becomes
  // 0xA5, and a level of 16 would be stored as 0.
  unit->visibility = u8((unit->visibility & 0xF0) | (level & 0x0F));
}

int SeenLevel(const Unit* unit)
{
  return unit->visibility & 0x0F;
}
