// air_missions_test.cpp -- air points and their refunds, the mission aircraft and their
// crews, and the tests whether a mission may fly and where.
#include <gtest/gtest.h>

#include "game/air_missions.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/victory.h"
#include "tests/support/air_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Exercises the air mission rules on a 16 by 12 fixture map: rolling, spending and refunding air
// points, picking the aircraft type, carrying crew experience from one aircraft to the next, and
// judging lifts, drops and targets. SetUp prepares the shared globals before each test. The tests
// then write straight into those tables, call a rule and read the result or the same tables back.
// Order matters where a rule works from derived data: the airfield list and the move maps are
// built after the terrain they depend on.
class AirMissionRules : public ::testing::Test {
 protected:
  void SetUp() override { SetUpAirFixture(16, 12); }
};

// Three four-sided dice on a base of 8 give 11 to 20. The roll must replace the old total: a
// second roll added to the first would already reach 22 and break the upper bound.
TEST_F(AirMissionRules, StartingPointsAreBasePlusThreeD4)
{
  AddFixturePlayer(2, 0);
  gPlayerTable[2].inGame = 0;
  gScenario.players[0].maxAirPoints = 8;
  // A leftover balance, so that the 0 checked below proves the roll clears a player who is out of
  // the game instead of skipping him.
  gScenario.players[2].airPoints = 50;
  for (int round = 0; round < 20; ++round) {
    RollStartingAirPoints();
    EXPECT_GE(int(gScenario.players[0].airPoints), 8 + 3);
    EXPECT_LE(int(gScenario.players[0].airPoints), 8 + 12);
  }
  EXPECT_EQ(int(gScenario.players[2].airPoints), 0);   // not in the game
  EXPECT_EQ(GetBaseAirPoints(2), 0);
  EXPECT_EQ(GetBaseAirPoints(7), 0);
}

// A strike takes 20 of the 25 points. The next mission finds only 5 and takes those, so
// pointsSpent ends at 20 + 5 = 25: it counts what was really taken, not the listed price, and a
// later refund works from that number.
TEST_F(AirMissionRules, SpendingTakesTheCostOrWhatIsLeft)
{
  gScenario.players[0].airPoints = 25;
  UseAirMissionPoints(0, MISSION_STRIKE);
  EXPECT_EQ(int(gScenario.players[0].airPoints), 5);
  UseAirMissionPoints(0, MISSION_AD_STRIKE);
  EXPECT_EQ(int(gScenario.players[0].airPoints), 0);
  EXPECT_EQ(int(gPlayerTable[0].pointsSpent), 25);
  UseAirMissionPoints(0, MISSION_TRANSPORT);   // free
  EXPECT_EQ(int(gPlayerTable[0].pointsSpent), 25);
}

struct RefundCase {
  const char* name;
  int airLevel;        // side 1's percent; player 0 is on side 0
  int spent;
  int lostType, lost;  // strength points of mission aircraft lost
  // Points added to the balance the player already has, not the final balance.
  int expected;
};

// The refund is the side's supremacy percent of the points spent, less a price for each strength
// point lost, and never below 0. With airLevel 60, side 0 holds 40 percent: 30 spent gives 12, and
// one lost strike point takes 2, leaving 10. At airLevel 90 the share of 20 is only 2, so five
// losses leave nothing.
TEST_F(AirMissionRules, RefundIsTheSupremacyShareLessTheLosses)
{
  const RefundCase cases[] = {
      {"40 percent of 30, one strike aircraft point lost", 60, 30, MISSION_STRIKE, 1, 12 - 2},
      {"nothing lost", 60, 30, MISSION_STRIKE, 0, 12},
      {"losses beyond the share give nothing", 90, 20, MISSION_AD_STRIKE, 5, 0},
      {"full supremacy", 0, 45, MISSION_RECON, 10, 45 - 10},
  };
  for (const RefundCase& c : cases) {
    gScenario.airLevel = u8(c.airLevel);
    // Starting from 7 shows that the refund is added to the balance and does not overwrite it.
    gScenario.players[0].airPoints = 7;
    Player& player = gPlayerTable[0];
    player.pointsSpent = s16(c.spent);
    player.aircraftLost[c.lostType] = s16(c.lost);
    player.missionsOrdered[MISSION_STRIKE] = 2;
    RefundAirPoints(0);
    EXPECT_EQ(int(gScenario.players[0].airPoints), 7 + c.expected) << c.name;
    // The counters must be zero afterwards, or the next refund would pay for the same spending
    // again. The loop relies on this too, since each case sets only its own loss type.
    EXPECT_EQ(int(player.pointsSpent), 0) << c.name;
    EXPECT_EQ(int(player.aircraftLost[c.lostType]), 0) << c.name;
    EXPECT_EQ(int(player.missionsOrdered[MISSION_STRIKE]), 0) << c.name;
  }
}

TEST_F(AirMissionRules, SupremacyIsReadAsAPercentage)
{
  gScenario.airLevel = 30;
  EXPECT_EQ(GetAirSupremacy(1), 30);
  EXPECT_EQ(GetAirSupremacy(0), 70);
  // There are only sides 0 and 1; another side number reads as no supremacy.
  EXPECT_EQ(GetAirSupremacy(2), 0);
  gScenario.airLevel = 250;   // from a damaged save
  // The level is capped at 100 before side 0's share is taken from it, otherwise 250 would give
  // side 0 a share of -150.
  EXPECT_EQ(GetAirSupremacy(1), 100);
  EXPECT_EQ(GetAirSupremacy(0), 0);
}

TEST_F(AirMissionRules, NewestTypeAvailableAtTheDateFliesTheMission)
{
  // A newer type of the same nation dated next month is not used yet.
  DefineFixtureEquipment(20, FixtureEquipment{});
  // Copying the whole entry gives the new type the bomber's nation and mission bits, so only the
  // date can decide between them. The copy also brings the bomber's index along, which the next
  // line puts right.
  gEquipment[20] = gEquipment[AF_BOMBER_0];
  gEquipment[20].equipIndex = 20;
  gEquipment[20].startYear = AF_YEAR;
  gEquipment[20].startMonth = AF_MONTH + 1;
  EXPECT_EQ(FindMissionAircraftType(0, MISSION_STRIKE), AF_BOMBER_0);
  gScenario.startMonth = AF_MONTH + 1;
  EXPECT_EQ(FindMissionAircraftType(0, MISSION_STRIKE), 20);
  // Only types with the mission's bit.
  gEquipment[20].airMission = 1u << MISSION_RECON;
  EXPECT_EQ(FindMissionAircraftType(0, MISSION_STRIKE), AF_BOMBER_0);
  EXPECT_EQ(FindMissionAircraftType(0, MISSION_RECON), 20);
  // None outside the types, for another nation or a player out of the game.
  EXPECT_EQ(FindMissionAircraftType(0, 8), NO_MISSION_AIRCRAFT);
  gScenario.players[0].nations[0] = 5;
  EXPECT_EQ(FindMissionAircraftType(0, MISSION_STRIKE), NO_MISSION_AIRCRAFT);
  EXPECT_EQ(FindMissionAircraftType(3, MISSION_STRIKE), NO_MISSION_AIRCRAFT);
}

// A new aircraft starts with the stored crew experience plus 1. Recording takes off 5 for each
// strength point below 10: 249 becomes 250, and at strength 7 the crew keeps 250 - 15 = 235, so
// the next aircraft starts at 236.
TEST_F(AirMissionRules, CrewKeepsExperienceLessFivePerLostStep)
{
  gPlayerTable[0].crewExperience[MISSION_STRIKE] = 249;
  Unit* aircraft = CreateMissionAircraft(0, MISSION_STRIKE);
  ASSERT_NE(aircraft, nullptr);
  EXPECT_EQ(int(aircraft->currentEquipment), AF_BOMBER_0);
  EXPECT_EQ(int(aircraft->status), US_RESERVE);
  EXPECT_TRUE(aircraft->flags & UF_SCENARIO);
  EXPECT_EQ(int(aircraft->airMissionType), MISSION_STRIKE);
  EXPECT_EQ(int(aircraft->experience), 250);
  aircraft->strength = 7;
  RecordCrewExperience(aircraft);
  EXPECT_EQ(int(gPlayerTable[0].crewExperience[MISSION_STRIKE]), 235);
  Unit* next = CreateMissionAircraft(0, MISSION_STRIKE);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(int(next->experience), 236);
  EXPECT_EQ(int(next->level), 2);
  // An overstrength transport (its cargo's 12) loses nothing; 600 is the ceiling.
  next->strength = 12;
  next->experience = 700;
  RecordCrewExperience(next);
  EXPECT_EQ(int(gPlayerTable[0].crewExperience[MISSION_STRIKE]), 600);
  // Ten lost steps would cost 50 of the 20 points; the result stops at 0 instead of going
  // negative.
  next->strength = 0;
  next->experience = 20;
  RecordCrewExperience(next);
  EXPECT_EQ(int(gPlayerTable[0].crewExperience[MISSION_STRIKE]), 0);
}

TEST_F(AirMissionRules, MayFlyNeedsAPlayerASlotAndAnAircraft)
{
  // A strike carries nothing, so no unit is needed; a transport without one is refused below.
  EXPECT_TRUE(CanFlyAirMission(nullptr, MISSION_STRIKE, 0));
  EXPECT_FALSE(CanFlyAirMission(nullptr, MISSION_STRIKE, 2));   // not in the game
  EXPECT_FALSE(CanFlyAirMission(nullptr, 0, 0));
  EXPECT_FALSE(CanFlyAirMission(nullptr, MISSION_TRANSPORT, 0));   // nothing to carry
  // Every slot taken: no room for the aircraft. The test takes nothing itself.
  for (int s = 0; s < MAX_UNITS; ++s)
    gUnitTable[1][s].status = US_RESERVE;
  EXPECT_FALSE(CanFlyAirMission(nullptr, MISSION_STRIKE, 1));
  gUnitTable[1][40].status = US_FREE;
  EXPECT_TRUE(CanFlyAirMission(nullptr, MISSION_STRIKE, 1));
  // The query must leave the free slot as it was, because it may be asked many times before a
  // mission is really ordered.
  EXPECT_EQ(int(gUnitTable[1][40].status), US_FREE);
}

struct LiftCase {
  const char* name;
  int equipment;
  // Applied on top of the flags the placed unit already has, which is how a case can take away
  // UF_CAN_MOVE.
  u32 setFlags, clearFlags;
  bool onOwnAirfield;
  bool expected;
};

TEST_F(AirMissionRules, AirLiftNeedsAFreshUnitThatCanBeCarried)
{
  SetFixtureTerrain(4, 7, TERRAIN_AIRFIELD);
  SetFixtureHexOwner(4, 7, 0);
  // Built after the terrain and owner are set, so that the new airfield can be in the list.
  BuildAirfieldList();
  const LiftCase cases[] = {
      {"fresh paratroops", AF_PARATROOPS, 0, 0, false, true},
      {"paratroops that moved", AF_PARATROOPS, UF_MOVED, 0, false, false},
      {"paratroops that fired", AF_PARATROOPS, UF_FIRED, 0, false, false},
      {"paratroops that may not move", AF_PARATROOPS, 0, UF_CAN_MOVE, false, false},
      {"a tank flown from its airfield", AF_AIRMOBILE_TANK, 0, 0, true, true},
      {"a tank away from an airfield", AF_AIRMOBILE_TANK, 0, 0, false, false},
      {"a unit without transport", CF_TANK, 0, 0, false, false},
  };
  for (const LiftCase& c : cases) {
    // Each case needs an empty map, or the units of earlier cases would share its hex.
    ClearUnitTable();
    Unit* unit = PlaceCombatUnit(0, c.equipment, c.onOwnAirfield ? 4 : 7, 7);
    unit->flags = (unit->flags | c.setFlags) & ~c.clearFlags;
    EXPECT_EQ(CanFlyAirMission(unit, MISSION_TRANSPORT, 0), c.expected) << c.name;
    EXPECT_EQ(CanFlyAirMission(unit, MISSION_DROP, 0), c.expected) << c.name;
  }
  // Inside the range of an enemy air defence the side sees: no lift.
  ClearUnitTable();
  Unit* unit = PlaceCombatUnit(0, AF_PARATROOPS, 7, 7);
  // Two hexes away, so inside the defence's range of 3. It stops the lift from seen level 3 up; at
  // level 2 it does not count.
  Unit* defence = PlaceCombatUnit(1, CF_AIR_DEFENSE, 9, 7);
  SetSeenLevel(defence, 3);
  EXPECT_FALSE(CanBeAirlifted(unit));
  SetSeenLevel(defence, 2);
  EXPECT_TRUE(CanBeAirlifted(unit));
  // An air unit over it: no lift either.
  PlaceCombatUnit(0, CF_FIGHTER, 7, 7);
  EXPECT_FALSE(CanBeAirlifted(unit));
}

TEST_F(AirMissionRules, DropHexBesideAnUnseenAirDefenceIsLegal)
{
  Unit* cargo = PlaceCombatUnit(0, AF_PARATROOPS, 3, 5);
  Unit* aircraft = CreateMissionAircraft(0, MISSION_DROP);
  ASSERT_NE(aircraft, nullptr);
  aircraft->x = 3;
  aircraft->y = 5;
  aircraft->status = US_ON_MAP;
  aircraft->flags |= UF_CAN_MOVE;
  aircraft->movementLeft = 40;
  // IsLegalAirTarget is handed only the aircraft, so the unit to be dropped reaches it through
  // this global.
  gMissionCargo = cargo;
  Unit* defence = PlaceCombatUnit(1, CF_AIR_DEFENSE, 10, 5);   // range 3
  FillMoveMaps(aircraft, 255, 255);
  SetSeenLevel(defence, 1);
  // Hex 9 is next to the defence at 10, yet legal while the defence is unseen; a refusal would
  // give its position away.
  EXPECT_TRUE(IsLegalDropHex(cargo, 9, 5));
  EXPECT_TRUE(IsLegalAirTarget(9, 5, aircraft));
  SetSeenLevel(defence, 4);
  // The maps were not refilled since the seen level changed, so the defence is checked at the time
  // of the call. Hex 6 stays legal because it is 4 hexes away, one beyond the range.
  EXPECT_FALSE(IsLegalDropHex(cargo, 9, 5));
  EXPECT_TRUE(IsLegalDropHex(cargo, 6, 5));
  // A friend or a seen enemy on the hex refuses it; so does terrain the cargo cannot enter.
  PlaceCombatUnit(0, CF_TANK, 5, 5);
  EXPECT_FALSE(IsLegalDropHex(cargo, 5, 5));
  SetFixtureTerrain(6, 6, TERRAIN_OCEAN);
  // Refilled because the maps still describe the terrain from before the ocean hex was set.
  FillMoveMaps(aircraft, 255, 255);
  EXPECT_FALSE(IsLegalDropHex(cargo, 6, 6));
  EXPECT_FALSE(IsLegalDropHex(nullptr, 6, 5));
}

TEST_F(AirMissionRules, TargetsByMissionType)
{
  Unit* aircraft = CreateMissionAircraft(0, MISSION_RECON);
  ASSERT_NE(aircraft, nullptr);
  gFogOfWar = 1;
  Unit* defence = PlaceCombatUnit(1, CF_AIR_DEFENSE, 6, 6);
  Unit* tank = PlaceCombatUnit(1, CF_TANK, 8, 6);
  Unit* friendTank = PlaceCombatUnit(0, CF_TANK, 4, 6);
  // Shares the hex with the enemy tank, as the friendly fighter does with the friendly tank, so
  // the cases show whether a mission type looks at the ground unit or the air unit.
  Unit* helicopter = PlaceCombatUnit(1, AF_HELICOPTER, 8, 6);
  PlaceCombatUnit(0, CF_FIGHTER, 4, 6);
  SetSeenLevel(tank, 4);
  SetSeenLevel(helicopter, 4);
  SetSeenLevel(defence, 2);
  (void)friendTank;
  struct Case {
    const char* name;
    int type, x, y;
    bool expected;
  } cases[] = {
      {"reconnaissance anywhere inside", MISSION_RECON, 1, 1, true},
      {"never on the outer edge", MISSION_RECON, 0, 5, false},
      {"never on the far edge", MISSION_RECON, 15, 5, false},
      {"air defence seen only partly", MISSION_AD_STRIKE, 6, 6, false},
      {"strike on a seen enemy", MISSION_STRIKE, 8, 6, true},
      {"strike on a friend", MISSION_STRIKE, 4, 6, false},
      {"strike on an empty hex", MISSION_STRIKE, 10, 6, false},
      {"cover over an enemy helicopter", MISSION_AIR_COVER, 8, 6, true},
      {"cover over a friendly aircraft", MISSION_PATROL, 4, 6, false},
      {"cover over open sky", MISSION_AIR_COVER, 10, 6, true},
  };
  for (const Case& c : cases) {
    // The rule reads the mission type from the aircraft, so one aircraft can serve all the cases.
    aircraft->airMissionType = u8(c.type);
    EXPECT_EQ(IsLegalAirTarget(c.x, c.y, aircraft), c.expected) << c.name;
  }
  // One level higher than in the table's case, and the same hex becomes a legal target: a strike
  // on air defence needs seen level 3.
  SetSeenLevel(defence, 3);
  aircraft->airMissionType = MISSION_AD_STRIKE;
  EXPECT_TRUE(IsLegalAirTarget(6, 6, aircraft));
}

}  // namespace
