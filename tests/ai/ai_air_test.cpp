// ai_air_test.cpp -- the computer's air missions: which targets each pass takes, what it
// pays, and when it stops.
#include <gtest/gtest.h>

#include "ai/ai_air.h"
#include "ai/ai_turn.h"
#include "game/air_missions.h"
#include "game/equipment.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "shell/game_mode.h"
#include "tests/support/air_fixture.h"

namespace {

// Runs the computer's recon, air defence, unit and support passes one at a time on a small map and
// checks the mission counters, the air points left and the strength of the units spared. The
// fixture makes player 0 the computer; the tests then place units, set how well the enemy is seen
// and call a pass directly. Results come back through globals: gAiStats, the scenario's air points
// and the unit table, where a count of tactical bombers shows that no strike aircraft stays
// behind.
int AircraftInPlay()
{
  int count = 0;
  for (const auto& row : gUnitTable)
    for (const Unit& u : row)
      if (u.status != US_FREE && gEquipment[u.currentEquipment].equipClass == CLASS_TAC_BOMBER)
        ++count;
  return count;
}

class AiAirTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    SetUpAirFixture(16, 12);
    gPlayerTable[0].computer = 1;
    gCurrentPlayer = 0;
    gAiPlayer = 0;
    gAiActionBudget = AI_ACTION_BUDGET;
    // The counters are globals and the tests compare them with absolute numbers, so they have to
    // start from zero each time.
    ResetAiStats();
    SetGameMode(GM_MAIN_MAP, 0);
  }
  void TearDown() override { gAiPlayer = -1; }
  static int Points() { return gScenario.players[0].airPoints; }
  static void SetPoints(int points) { gScenario.players[0].airPoints = s16(points); }
};

TEST_F(AiAirTest, ReconOverPartlySeenEnemiesTheArtilleryReaches)
{
  PlaceCombatUnit(0, CF_ARTILLERY, 4, 6);   // range 3
  Unit* seen = PlaceCombatUnit(1, CF_TANK, 6, 6);
  SetSeenLevel(seen, 4);                       // fully seen: no target
  Unit* far = PlaceCombatUnit(1, CF_TANK, 12, 6);
  SetSeenLevel(far, 2);                        // out of the artillery's reach
  Unit* partly = PlaceCombatUnit(1, CF_INFANTRY, 6, 7);
  SetSeenLevel(partly, 2);
  // Without fog of war there is nothing to find out.
  gFogOfWar = 0;
  FlyReconMissions(0);
  EXPECT_EQ(gAiStats.reconMissions, 0);
  gFogOfWar = 1;
  FlyReconMissions(0);
  // Three enemies are on the map but one qualifies: the tank at 6,6 is already at level 4, and the
  // one at 12,6 is eight hexes from artillery that reaches 3.
  EXPECT_EQ(gAiStats.reconMissions, 1);
  EXPECT_GE(SeenLevel(partly), 3);
  EXPECT_LT(SeenLevel(far), 3);
  EXPECT_EQ(Points(), 90);
  EXPECT_EQ(AircraftInPlay(), 0);
}

TEST_F(AiAirTest, AirDefenceStrikeWithFewPointsStrikesOnceAndStops)
{
  Unit* first = PlaceCombatUnit(1, CF_AIR_DEFENSE, 8, 4);
  Unit* second = PlaceCombatUnit(1, CF_AIR_DEFENSE, 8, 8);
  Unit* hidden = PlaceCombatUnit(1, CF_AIR_DEFENSE, 3, 8);
  SetSeenLevel(first, 3);
  SetSeenLevel(second, 4);
  SetSeenLevel(hidden, 2);
  // Seventeen lies above the floor of 15, so one strike flies; it takes the whole balance, which
  // leaves nothing for another air defence unit.
  SetPoints(17);
  StrikeAirDefence(0);
  EXPECT_EQ(gAiStats.airDefenceStrikes, 1);
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(int(gPlayerTable[0].pointsSpent), 17);
  EXPECT_EQ(int(second->strength), 10);
  EXPECT_EQ(AircraftInPlay(), 0);
  // Below 15 points nothing flies.
  SetPoints(14);
  StrikeAirDefence(0);
  EXPECT_EQ(gAiStats.airDefenceStrikes, 1);
}

TEST_F(AiAirTest, StrikesOnlyWhereTheForecastDestroysTheTarget)
{
  Unit* strong = PlaceCombatUnit(1, CF_TANK, 6, 6);
  Unit* weak = PlaceCombatUnit(1, CF_INFANTRY, 10, 6);
  SetSeenLevel(strong, 4);
  SetSeenLevel(weak, 4);
  weak->strength = 1;
  StrikeUnits(0);
  EXPECT_EQ(gAiStats.unitStrikes, 1);
  EXPECT_EQ(Points(), 80);   // the skipped strike cost nothing
  EXPECT_EQ(int(strong->strength), 10);
  EXPECT_EQ(AircraftInPlay(), 0);
}

TEST_F(AiAirTest, SupportStrikeNeedsAStrongTargetNearAStrongOwnUnit)
{
  Unit* own = PlaceCombatUnit(0, CF_TANK, 4, 6);
  Unit* weakTank = PlaceCombatUnit(1, CF_TANK, 6, 6);
  weakTank->strength = 7;
  Unit* farTank = PlaceCombatUnit(1, CF_TANK, 13, 6);
  for (Unit* u : {weakTank, farTank})
    SetSeenLevel(u, 4);
  // Neither target qualifies yet: the tank two hexes away has strength 7, and the full-strength
  // one stands nine hexes from the own tank.
  SupportStrike(0);
  EXPECT_EQ(gAiStats.supportStrikes, 0);
  // A strong tank within five of a strong own tank is struck; a weakened own unit is no
  // reason.
  Unit* target = PlaceCombatUnit(1, CF_TANK, 8, 6);
  SetSeenLevel(target, 4);
  own->strength = 7;
  SupportStrike(0);
  EXPECT_EQ(gAiStats.supportStrikes, 0);
  own->strength = 10;
  SupportStrike(0);
  EXPECT_EQ(gAiStats.supportStrikes, 1);   // once a pass
  EXPECT_EQ(Points(), 80);
  EXPECT_EQ(int(farTank->strength), 10);
  EXPECT_EQ(int(weakTank->strength), 7);
}

TEST_F(AiAirTest, StrongUnitNearCountsInfantryTanksAndHelicoptersAbove7)
{
  PlaceCombatUnit(0, CF_ARTILLERY, 5, 5);
  EXPECT_FALSE(OwnStrongUnitNear(0, 5, 5, 5));
  Unit* infantry = PlaceCombatUnit(0, CF_INFANTRY, 9, 5);
  EXPECT_TRUE(OwnStrongUnitNear(0, 5, 5, 5));
  // The infantry is four hexes away, inside a radius of 5 but outside 3.
  EXPECT_FALSE(OwnStrongUnitNear(0, 5, 5, 3));
  // Seven itself fails, the same limit SupportStrike applies to the own tank in the test above.
  infantry->strength = 7;
  EXPECT_FALSE(OwnStrongUnitNear(0, 5, 5, 5));
  EXPECT_FALSE(OwnStrongUnitNear(4, 5, 5, 5));
}

}  // namespace
