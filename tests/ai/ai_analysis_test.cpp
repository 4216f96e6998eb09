// ai_analysis_test.cpp -- objectives, threats, defenders, concentrations and attack targets
// on small fixtures.
#include <gtest/gtest.h>

#include "ai/ai_concentrations.h"
#include "ai/ai_objectives.h"
#include "ai/ai_turn.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "tests/support/combat_fixture.h"

namespace {

// Checks the computer's planning steps on a 20 by 20 map, each through the global lists it leaves
// behind. For defence the order is AnalyseConcentrations, BuildObjectiveList, CountThreats,
// SetDefendersNeeded and AssignAllDefenders, every step filling in more of gAiObjectives. For
// attack, FindAttackTargets makes the target list, AssignNearestTargets pairs units with it, and
// GiveAttackOrders turns the pairs into orders. The tests stop at the step they examine and set
// the player's stance first where the result depends on it.
void FreeFixtureSlot(Unit* unit)
{
  unit->status = US_FREE;
  RebuildOccupancy();
}

class AiAnalysisTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetUpCombatFixture(20, 20);
    gAiPlayer = 0;
  }
  void TearDown() override { gAiPlayer = -1; }
};

TEST_F(AiAnalysisTest, HexValuesByKindAndSide)
{
  SetFixtureHexOwner(2, 2, 0);
  SetFixtureVictoryHex(2, 2, 0);
  SetFixtureHexOwner(3, 3, 0);
  ScenarioCellPtr(3, 3)->bits |= HEX_AI_VICTORY;
  SetFixtureHexOwner(4, 4, 0);
  ScenarioCellPtr(4, 4)->bits |= HEX_SUPPLY;
  SetFixtureHexOwner(5, 5, 0);
  // Supply alone is worth 2, but a supply hex that was captured before drops to 1, the same as a
  // plain owned hex.
  ScenarioCellPtr(5, 5)->bits |= HEX_SUPPLY | HEX_CAPTURED_BEFORE;
  SetFixtureHexOwner(6, 6, 0);
  SetFixtureHexOwner(7, 7, 1);
  ScenarioCellPtr(7, 7)->bits |= HEX_SUPPLY;
  struct Case {
    int x, y;
    bool ownSide;
    int value;
  };
  // The last flag picks whose hexes count: with true the hex must belong to player 0's side, with
  // false to the enemy's, and the other side's hexes are worth 0. So 7,7 gives 0 and then 2.
  const Case cases[] = {
    {2, 2, true, 3}, {3, 3, true, 3}, {4, 4, true, 2}, {5, 5, true, 1}, {6, 6, true, 1},
    {8, 8, true, 0},                   // nobody's
    {7, 7, true, 0}, {7, 7, false, 2}, // the enemy's supply hex
    {2, 2, false, 0}, {8, 8, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HexObjectiveValue(c.x, c.y, 0, c.ownSide), c.value) << c.x << "," << c.y << " own " << c.ownSide;
}

TEST_F(AiAnalysisTest, ObjectiveListSortsByValueKeepsScanOrderAndCapsAtThirty)
{
  // 40 plain hexes and one victory hex scanned last.
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 4; ++y)
      SetFixtureHexOwner(x, y, 0);
  SetFixtureHexOwner(15, 15, 0);
  SetFixtureVictoryHex(15, 15, 0);
  BuildObjectiveList(0);
  // There are 41 candidates for 30 places. The victory hex is scanned last, yet it must come
  // first, so the cap may not simply cut off the end of the scan.
  ASSERT_EQ(gAiObjectiveCount, AI_MAX_OBJECTIVES);
  EXPECT_EQ(int(gAiObjectives[0].x), 15);
  EXPECT_EQ(int(gAiObjectives[0].value), 3);
  EXPECT_EQ(int(gAiObjectives[1].x), 1);
  EXPECT_EQ(int(gAiObjectives[1].y), 1);
  EXPECT_EQ(int(gAiObjectives[2].y), 2);
  // The scan goes down each column of four before the next: 28 plain hexes fill columns 1 to 7,
  // and the 29th is 8,1.
  EXPECT_EQ(int(gAiObjectives[29].x), 8);   // the 29th plain hex in scan order
  EXPECT_EQ(int(gAiObjectives[29].y), 1);
  EXPECT_EQ(int(gAiObjectives[0].nearest), AI_NONE);
}

TEST_F(AiAnalysisTest, ThreatsCountEnemyGroundUnitsAndTheNearestFighter)
{
  SetFixtureHexOwner(5, 5, 0);
  SetFixtureVictoryHex(5, 5, 0);
  PlaceCombatUnit(1, CF_ARTILLERY, 7, 5);   // close, but not a fighting class for "nearest"
  PlaceCombatUnit(1, CF_TANK, 9, 5);
  PlaceCombatUnit(1, CF_FORT, 6, 6);        // forts never count
  PlaceCombatUnit(1, CF_INFANTRY, 15, 5);   // too far
  PlaceCombatUnit(0, CF_TANK, 5, 6);        // own units never count
  BuildObjectiveList(0);
  CountThreats(0);
  ASSERT_EQ(gAiObjectiveCount, 1);
  // The two are the artillery two hexes away and the tank four away.
  EXPECT_EQ(int(gAiObjectives[0].closeEnemies), 2);
  // The artillery is closer at 2, but the distance is taken from the tank, so 4 is expected.
  EXPECT_EQ(int(gAiObjectives[0].nearest), 4);
}

TEST_F(AiAnalysisTest, DefendersNeededByStance)
{
  SetFixtureHexOwner(5, 5, 0);
  SetFixtureVictoryHex(5, 5, 0);
  SetFixtureHexOwner(12, 12, 0);   // value 1 with an enemy tank 2 away
  PlaceCombatUnit(1, CF_TANK, 14, 12);
  struct Case {
    int stance;
    int victoryNeeded, plainNeeded;
  };
  // Stance 0 asks for three defenders on the victory hex and one on the threatened plain hex;
  // stance 1 keeps a single one on the victory hex, and stance 7 asks for none.
  const Case cases[] = {{0, 3, 1}, {1, 1, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    gPlayerTable[0].aiStance = u8(c.stance);
    AnalyseConcentrations(0);
    // The whole chain runs again for each stance. The count of 2 below also shows that the list is
    // rebuilt and not appended to.
    BuildObjectiveList(0);
    CountThreats(0);
    SetDefendersNeeded(0);
    ASSERT_EQ(gAiObjectiveCount, 2);
    EXPECT_EQ(int(gAiObjectives[0].needed), c.victoryNeeded) << "stance " << c.stance;
    EXPECT_EQ(int(gAiObjectives[1].needed), c.plainNeeded) << "stance " << c.stance;
  }
}

TEST_F(AiAnalysisTest, DefendersGetHoldOrdersByTerrainPreference)
{
  SetFixtureHexOwner(5, 5, 0);
  SetFixtureVictoryHex(5, 5, 0);
  SetFixtureTerrain(5, 5, TERRAIN_CITY);
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 5, 5);
  Unit* infantry = PlaceCombatUnit(0, CF_INFANTRY, 6, 6);
  Unit* far = PlaceCombatUnit(0, CF_INFANTRY, 15, 15);
  gPlayerTable[0].aiStance = 0;
  AnalyseConcentrations(0);
  BuildObjectiveList(0);
  CountThreats(0);
  SetDefendersNeeded(0);
  AssignAllDefenders(0);
  const AiObjective& o = gAiObjectives[0];
  // The infantry at 15,15 is too far away to be taken, so two of the three own units are assigned.
  EXPECT_EQ(int(o.assigned), 2);
  // Close terrain: the infantry comes first, then the tank.
  EXPECT_EQ(ObjectiveUnit(o, 0), infantry);
  EXPECT_EQ(ObjectiveUnit(o, 1), tank);
  EXPECT_EQ(int(infantry->aiOrder), AI_ORDER_HOLD);
  // The order points at the objective's column, not at 6, where the infantry stands now.
  EXPECT_EQ(int(infantry->aiTargetX), 5);
  EXPECT_EQ(int(far->aiOrder), AI_ORDER_NONE);
}

TEST_F(AiAnalysisTest, ALoneUnitMakesNoConcentrationThreeDo)
{
  PlaceCombatUnit(1, CF_TANK, 10, 10);
  Unit* stray = PlaceCombatUnit(1, CF_TANK, 2, 2);
  stray->x = 300;   // a hex from a bad file adds nothing
  stray->y = -1;
  AnalyseConcentrations(0);
  // The stray goes back onto the map before its slot is freed, so the fixture is left with valid
  // coordinates.
  stray->x = 2;
  stray->y = 2;
  FreeFixtureSlot(stray);
  int marked = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      EXPECT_LE(gAiDensity[y][x][0], 1);
      marked += gAiDensity[y][x][0];
    }
  // One unit marks the hexes up to two away: 1 + 6 + 12 = 19. At 10,10 that area lies wholly on
  // the map, so nothing is clipped.
  EXPECT_EQ(marked, 19);
  EXPECT_EQ(gAiEnemyClusterCount, 0);
  PlaceCombatUnit(1, CF_TANK, 10, 11);
  PlaceCombatUnit(1, CF_INFANTRY, 11, 10);
  AnalyseConcentrations(0);
  ASSERT_EQ(gAiEnemyClusterCount, 1);
  // The three units stand within two hexes of one another, so their marks overlap and add up to 3.
  EXPECT_EQ(int(gAiEnemyClusters[0].weight), 3);
  EXPECT_EQ(gAiOwnClusterCount, 0);
}

TEST_F(AiAnalysisTest, ClustersWithinFiveMergeFartherOnesStaySeparate)
{
  AnalyseConcentrations(0);   // empty lists
  ASSERT_EQ(AddEnemyCluster(5, 5, 3), 0);
  EXPECT_EQ(AddEnemyCluster(9, 5, 5), 0);   // absorbed: moves to the heavier cell
  EXPECT_EQ(int(gAiEnemyClusters[0].x), 9);
  EXPECT_EQ(AddEnemyCluster(9, 6, 4), AI_MAX_CLUSTERS);   // absorbed, lighter: nothing
  // Six hexes from 9,5, where the first cluster now lies, is beyond the merge distance of five, so
  // a new entry with index 1 is made.
  EXPECT_EQ(AddEnemyCluster(15, 5, 4), 1);
  EXPECT_EQ(gAiEnemyClusterCount, 2);
}

TEST_F(AiAnalysisTest, AttackTargetsByStance)
{
  SetFixtureHexOwner(3, 3, 0);
  SetFixtureVictoryHex(3, 3, 0);
  SetFixtureHexOwner(15, 15, 1);
  SetFixtureVictoryHex(15, 15, 1);
  SetFixtureHexOwner(12, 4, 1);
  ScenarioCellPtr(12, 4)->bits |= HEX_SUPPLY | HEX_CAPTURED_BEFORE;   // taken before: no target
  AnalyseConcentrations(0);
  gPlayerTable[0].aiStance = 1;
  FindAttackTargets(0);
  ASSERT_EQ(gAiAttackTargetCount, 1);
  EXPECT_EQ(int(gAiAttackTargets[0].x), 15);
  gPlayerTable[0].aiStance = 0;
  // The list is replaced on each call: stance 0 finds the own victory hex at 3,3 instead of the
  // enemy's at 15,15, and stance 5 below finds both.
  FindAttackTargets(0);
  ASSERT_EQ(gAiAttackTargetCount, 1);
  EXPECT_EQ(int(gAiAttackTargets[0].x), 3);
  gPlayerTable[0].aiStance = 5;
  FindAttackTargets(0);
  EXPECT_EQ(gAiAttackTargetCount, 2);
}

TEST_F(AiAnalysisTest, FreeUnitsGetAttackOrdersTowardTheirTargetsInTurn)
{
  SetFixtureHexOwner(15, 3, 1);
  SetFixtureVictoryHex(15, 3, 1);
  SetFixtureHexOwner(15, 15, 1);
  SetFixtureVictoryHex(15, 15, 1);
  Unit* a = PlaceCombatUnit(0, CF_TANK, 3, 3);
  Unit* b = PlaceCombatUnit(0, CF_TANK, 3, 15);
  gPlayerTable[0].aiStance = 1;
  AnalyseConcentrations(0);
  FindAttackTargets(0);
  AssignNearestTargets(0);
  ASSERT_EQ(gAiAttackTargetCount, 2);
  // The table is indexed by player and unit slot and holds an index into gAiAttackTargets. Each
  // tank is 12 hexes from the target in its own row and 18 from the other.
  EXPECT_EQ(int(gAiNearestTarget[0][a->slot]), 0);
  EXPECT_EQ(int(gAiNearestTarget[0][b->slot]), 1);
  CountFreeUnits(0);
  EXPECT_EQ(gAiFreeUnits[CLASS_TANK], 2);
  GiveAttackOrders(0);
  EXPECT_EQ(int(a->aiOrder), AI_ORDER_ATTACK);
  // Both targets lie in column 15, so the row is what tells them apart.
  EXPECT_EQ(int(a->aiTargetY), 3);
  EXPECT_EQ(int(b->aiOrder), AI_ORDER_ATTACK);
  EXPECT_EQ(int(b->aiTargetY), 15);
}

}  // namespace
