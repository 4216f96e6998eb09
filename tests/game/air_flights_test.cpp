// air_flights_test.cpp -- air missions flown to their effect: reconnaissance, strikes,
// transports and drops, air cover, hidden air defence, cancelling, and the aircraft's end.
#include <gtest/gtest.h>

#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/combat.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/turn.h"
#include "game/victory.h"
#include "net/message_table.h"
#include "shell/game_mode.h"
#include "tests/support/air_fixture.h"
#include "tests/support/caught_messages.h"
#include "tests/support/fixture_scenario.h"

namespace {

int MissionAircraftInPlay(int player)
{
  int count = 0;
  for (const Unit& u : gUnitTable[player])
    if (u.status != US_FREE && gEquipment[u.currentEquipment].equipClass == CLASS_TAC_BOMBER)
      ++count;
  return count;
}

class AirFlights : public ::testing::Test {
 protected:
  void SetUp() override
  {
    SetUpAirFixture(16, 12);
    gFogOfWar = 1;
    gCurrentPlayer = 0;
    SetGameMode(GM_MAIN_MAP, 0);
  }
  void TearDown() override { StopCatchingMessages(); }
  // Launches a mission of player 0 as the menu would and flies it to (x, y).
  bool Fly(int type, int x, int y, Unit* cargo = nullptr)
  {
    LaunchAirMission(0, type, cargo, false);
    EXPECT_EQ(gGameMode, GM_AIR_MISSION_TARGET);
    return DoTheAirMission(x, y, false);
  }
};

TEST_F(AirFlights, ReconnaissanceRevealsTheEnemyAroundTheTarget)
{
  Unit* near = PlaceCombatUnit(1, CF_TANK, 9, 6);
  Unit* beyond = PlaceCombatUnit(1, CF_TANK, 14, 7);   // 5 hexes away: beyond the radius
  StartCatchingMessages();
  ASSERT_TRUE(Fly(MISSION_RECON, 9, 7));
  EXPECT_GE(SeenLevel(near), 2);
  EXPECT_LT(SeenLevel(beyond), 2);
  EXPECT_EQ(int(gScenario.players[0].airPoints), 90);
  EXPECT_EQ(int(gPlayerTable[0].pointsSpent), 10);
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
  EXPECT_EQ(gMissionAircraft, nullptr);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  // The other machines get the mission as one message, and nothing else.
  EXPECT_EQ(CaughtMessageTypes(), std::vector<int>{AIR_MISSION});
}

TEST_F(AirFlights, ReconnaissanceShotDownByHiddenAirDefenceRevealsNothing)
{
  // The plane's own eyes reach one hex; a surviving reconnaissance would reach three.
  gEquipment[AF_BOMBER_0].spotting = 1;
  gEquipment[CF_AIR_DEFENSE].attack[TARGET_AIR] = 20;
  Unit* defence = PlaceCombatUnit(1, CF_AIR_DEFENSE, 9, 7);
  Unit* tank = PlaceCombatUnit(1, CF_TANK, 12, 7);
  LaunchAirMission(0, MISSION_RECON, nullptr, false);
  ASSERT_NE(gMissionAircraft, nullptr);
  gMissionAircraft->strength = 4;
  ASSERT_TRUE(DoTheAirMission(9, 7, false));
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
  EXPECT_LT(SeenLevel(tank), 2);
  EXPECT_GE(SeenLevel(defence), 3);   // firing gave it away
  EXPECT_EQ(int(gPlayerTable[0].aircraftLost[MISSION_RECON]), 4);
  EXPECT_EQ(int(gPlayerTable[0].pointsSpent), 10);
}

TEST_F(AirFlights, StrikeDealsLossesByTheDiceAndThePlaneLeaves)
{
  Unit* tank = PlaceCombatUnit(1, CF_TANK, 9, 6);
  SetSeenLevel(tank, 4);
  ASSERT_TRUE(Fly(MISSION_STRIKE, 9, 6));
  EXPECT_LT(tank->status == US_ON_MAP ? tank->strength : 0, 10);
  EXPECT_EQ(int(gScenario.players[0].airPoints), 80);
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
  EXPECT_EQ(gCurrentUnit, -1);
  // A hex that is no legal target is refused and costs nothing.
  LaunchAirMission(0, MISSION_STRIKE, nullptr, false);
  EXPECT_FALSE(DoTheAirMission(3, 3, false));
  EXPECT_EQ(int(gScenario.players[0].airPoints), 80);
}

TEST_F(AirFlights, StrikeApproachesFromWhereTheForecastIsBest)
{
  // The aircraft cannot hit the air defence back, so it shoots at an aircraft it reaches.
  gEquipment[AF_BOMBER_0].attack[TARGET_SOFT] = 0;
  Unit* tank = PlaceCombatUnit(1, CF_TANK, 8, 6);
  Unit* defence = PlaceCombatUnit(1, CF_AIR_DEFENSE, 8, 2);   // range 3: reaches the north side
  SetSeenLevel(tank, 4);
  SetSeenLevel(defence, 4);
  LaunchAirMission(0, MISSION_STRIKE, nullptr, true);
  ASSERT_TRUE(FlyInToTarget(8, 6, true));
  Unit* aircraft = gMissionAircraft;
  ASSERT_NE(aircraft, nullptr);
  EXPECT_EQ(HexDistance(aircraft->x, aircraft->y, 8, 6), 1);
  EXPECT_GT(HexDistance(aircraft->x, aircraft->y, 8, 2), 3);
  RemoveMissionAircraft();
  // A target by the map's edge is never approached from the edge row.
  Unit* edge = PlaceCombatUnit(1, CF_TANK, 5, 2);
  SetSeenLevel(edge, 4);
  LaunchAirMission(0, MISSION_STRIKE, nullptr, true);
  ASSERT_TRUE(FlyInToTarget(5, 2, true));
  ASSERT_NE(gMissionAircraft, nullptr);
  EXPECT_EQ(HexDistance(gMissionAircraft->x, gMissionAircraft->y, 5, 2), 1);
  EXPECT_GE(int(gMissionAircraft->y), 2);
  RemoveMissionAircraft();
}

TEST_F(AirFlights, DroppedInfantryLandsAndMayMoveOn)
{
  Unit* paratroops = PlaceCombatUnit(0, AF_PARATROOPS, 3, 6);
  paratroops->strength = 8;
  ASSERT_TRUE(SetUnitActive(0, paratroops->slot, false, true));
  ASSERT_TRUE(Fly(MISSION_DROP, 9, 6, paratroops));
  EXPECT_EQ(int(paratroops->status), US_ON_MAP);
  EXPECT_EQ(int(paratroops->x), 9);
  EXPECT_EQ(int(paratroops->y), 6);
  EXPECT_EQ(int(paratroops->strength), 8);
  EXPECT_TRUE(paratroops->flags & UF_CAN_MOVE);
  EXPECT_FALSE(paratroops->flags & UF_FINISHED);
  EXPECT_EQ(int(gCurrentUnit), int(paratroops->slot));
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
  EXPECT_EQ(int(gScenario.players[0].airPoints), 100);   // free
  int player = 0, slot = 0;
  EXPECT_TRUE(GetMoveCellOccupant(9, 6, 0, &player, &slot));
  EXPECT_EQ(slot, paratroops->slot);
}

TEST_F(AirFlights, TankFlownInByAirTransportMayNotMoveOn)
{
  for (auto [x, y] : {std::pair{3, 6}, std::pair{9, 6}}) {
    SetFixtureTerrain(x, y, TERRAIN_AIRFIELD);
    SetFixtureHexOwner(x, y, 0);
  }
  BuildAirfieldList();
  Unit* tank = PlaceCombatUnit(0, AF_AIRMOBILE_TANK, 3, 6);
  ASSERT_TRUE(CanFlyAirMission(tank, MISSION_TRANSPORT, 0));
  LaunchAirMission(0, MISSION_TRANSPORT, tank, false);
  ASSERT_NE(gMissionAircraft, nullptr);
  EXPECT_EQ(int(gMissionAircraft->airMissionType), MISSION_TRANSPORT);
  EXPECT_FALSE(IsLegalAirTarget(7, 6, gMissionAircraft));   // no airfield to land on
  ASSERT_TRUE(DoTheAirMission(9, 6, false));
  EXPECT_EQ(int(tank->x), 9);
  EXPECT_FALSE(tank->flags & UF_CAN_MOVE);
  EXPECT_FALSE(tank->flags & UF_CAN_ATTACK);
  EXPECT_TRUE(tank->flags & UF_FIRED);
}

TEST_F(AirFlights, TransportTurnedBackByHiddenAirDefenceSetsItsCargoDownAtTheStart)
{
  gEquipment[CF_AIR_DEFENSE].attack[TARGET_AIR] = 1;   // it turns the aircraft back, rarely kills
  Unit* paratroops = PlaceCombatUnit(0, AF_PARATROOPS, 3, 6);
  PlaceCombatUnit(1, CF_AIR_DEFENSE, 11, 6);   // unseen; its range covers the target
  ASSERT_TRUE(Fly(MISSION_DROP, 10, 6, paratroops));
  ASSERT_EQ(int(paratroops->status), US_ON_MAP);
  EXPECT_EQ(int(paratroops->x), 3);
  EXPECT_EQ(int(paratroops->y), 6);
  EXPECT_FALSE(paratroops->flags & UF_CAN_MOVE);
  EXPECT_TRUE(paratroops->flags & UF_FIRED);
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
}

TEST_F(AirFlights, AirCoverChasesAHelicopterAndStaysUntilItsOwnersNextTurn)
{
  Unit* helicopter = PlaceCombatUnit(1, AF_HELICOPTER, 8, 6);
  SetSeenLevel(helicopter, 4);
  ASSERT_TRUE(Fly(MISSION_AIR_COVER, 8, 6));
  EXPECT_EQ(int(helicopter->status), US_RESERVE);
  EXPECT_FALSE(helicopter->flags & UF_FLEEING);
  EXPECT_EQ(int(gScenario.players[0].airPoints), 85);
  ASSERT_EQ(MissionAircraftInPlay(0), 1);
  const Unit* cover = gMissionAircraft;
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(int(cover->status), US_ON_MAP);
  EXPECT_EQ(int(cover->x), 8);
  EXPECT_EQ(int(cover->y), 6);
  EXPECT_FALSE(cover->flags & UF_CAN_ATTACK);
  EXPECT_EQ(gCurrentUnit, -1);
  // The other player's turn leaves it there; its owner's next turn takes it home.
  StartPlayerTurn(1);
  EXPECT_EQ(MissionAircraftInPlay(0), 1);
  gPlayerTable[0].crewExperience[MISSION_AIR_COVER] = 0;
  StartPlayerTurn(0);
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
  EXPECT_EQ(gMissionAircraft, nullptr);
  EXPECT_EQ(int(gPlayerTable[0].crewExperience[MISSION_AIR_COVER]), 1);
}

TEST_F(AirFlights, CancelGivesTheMissionUp)
{
  LaunchAirMission(0, MISSION_STRIKE, nullptr, false);
  ASSERT_EQ(MissionAircraftInPlay(0), 1);
  CancelAirMission();
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
  EXPECT_EQ(gGameMode, GM_AIR_MISSION_MENU);
  EXPECT_EQ(int(gScenario.players[0].airPoints), 100);
  // A transport puts its cargo back on the map as the active unit.
  SetGameMode(GM_MAIN_MAP, 0);
  Unit* paratroops = PlaceCombatUnit(0, AF_PARATROOPS, 3, 6);
  LaunchAirMission(0, MISSION_DROP, paratroops, false);
  ASSERT_NE(gMissionAircraft, nullptr);
  EXPECT_EQ(int(gCurrentUnit), int(gMissionAircraft->slot));
  CancelAirMission();
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(int(gCurrentUnit), int(paratroops->slot));
  EXPECT_EQ(int(paratroops->x), 3);
}

TEST_F(AirFlights, MissionWithoutAircraftOrOffTheMapIsRefused)
{
  EXPECT_FALSE(DoTheAirMission(5, 5, false));
  LaunchAirMission(0, MISSION_RECON, nullptr, true);
  EXPECT_FALSE(DoTheAirMission(40, 5, true));   // even a received target stays on the map
  EXPECT_TRUE(DoTheAirMission(0, 5, true));     // a received edge hex is flown as sent
  EXPECT_EQ(MissionAircraftInPlay(0), 0);
}

}  // namespace
