// ai_turn_test.cpp -- the computer's whole turn: it acts only with its own units, within
// its budget, and stops once the scenario is decided.
#include <gtest/gtest.h>

#include <cstring>

#include "ai/ai_attack.h"
#include "ai/ai_concentrations.h"
#include "ai/ai_movement.h"
#include "ai/ai_objectives.h"
#include "ai/ai_turn.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "tests/support/combat_fixture.h"

namespace {

struct Snapshot {
  Unit units[MAX_UNITS];
};

class AiTurnTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetUpCombatFixture(16, 16);
    gFogOfWar = 0;
    AddFixturePlayer(2, 0, true);   // a computer ally of player 0
    AddFixturePlayer(3, 1);
    for (int p = 0; p < MAX_PLAYERS; ++p)
      gPlayerTable[p].aiStance = 1;
    gPlayerTable[0].computer = 1;
    // Side 0 holds a victory hex near the ally; side 1 holds one the computer wants.
    SetFixtureHexOwner(4, 4, 0);
    SetFixtureVictoryHex(4, 4, 0);
    SetFixtureHexOwner(11, 8, 1);
    SetFixtureVictoryHex(11, 8, 1);
    SetFixtureHexOwner(12, 12, 1);
    SetFixtureVictoryHex(12, 12, 1);
    gScenario.offensive[0] = 1;
    gScenario.totalTurns = 10;
    BuildVictoryHexLists();
    gCurrentPlayer = 0;
  }
  void TearDown() override { gAiPlayer = -1; }
};

TEST_F(AiTurnTest, MovesAndAttacksWithItsOwnUnitsOnly)
{
  PlaceCombatUnit(0, CF_TANK, 3, 8);
  PlaceCombatUnit(0, CF_INFANTRY, 5, 5);
  PlaceCombatUnit(2, CF_INFANTRY, 4, 4);   // the ally holds the objective
  PlaceCombatUnit(2, CF_TANK, 5, 9);
  PlaceCombatUnit(1, CF_INFANTRY, 9, 8);
  PlaceCombatUnit(1, CF_TANK, 14, 14);
  PlaceCombatUnit(3, CF_INFANTRY, 10, 10);
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (Unit& u : gUnitTable[p])
      if (u.status == US_ON_MAP)
        u.ammo = u8(2 * GetMaxAmmo(&u));   // nobody needs to resupply first
  Snapshot others[MAX_PLAYERS];
  for (int p = 1; p < MAX_PLAYERS; ++p)
    std::memcpy(others[p].units, gUnitTable[p], sizeof others[p].units);
  ResetAiStats();
  RunComputerTurn(0);
  EXPECT_GT(gAiStats.moves, 0);
  EXPECT_LE(gAiStats.actions, AI_ACTION_BUDGET);
  // The ally's units (orders aside) and the enemies' positions are as they were, unless
  // an attack of the computer hit an enemy.
  for (int s = 0; s < MAX_UNITS; ++s) {
    const Unit& before = others[2].units[s];
    const Unit& after = gUnitTable[2][s];
    if (before.status == US_FREE)
      continue;
    EXPECT_EQ(int(after.x), int(before.x));
    EXPECT_EQ(int(after.y), int(before.y));
    EXPECT_EQ(u32(after.flags), u32(before.flags));
    EXPECT_EQ(int(after.movementLeft), int(before.movementLeft));
  }
  for (int p : {1, 3})
    for (int s = 0; s < MAX_UNITS; ++s)
      if (gUnitTable[p][s].status == US_ON_MAP) {
        EXPECT_EQ(u32(gUnitTable[p][s].flags & (UF_MOVED | UF_FIRED)), u32(others[p].units[s].flags & (UF_MOVED | UF_FIRED)));
      }
}

TEST_F(AiTurnTest, AMoveOfAnotherPlayersUnitIsRefused)
{
  Unit* ally = PlaceCombatUnit(2, CF_TANK, 5, 9);
  Unit* enemy = PlaceCombatUnit(1, CF_TANK, 12, 9);
  gAiPlayer = 0;
  gAiActionBudget = AI_ACTION_BUDGET;
  EXPECT_FALSE(AiMoveUnitTo(ally, 6, 9));
  EXPECT_FALSE(AiMoveUnitTo(enemy, 11, 9));
  EXPECT_FALSE(StepAside(ally));
  EXPECT_EQ(int(ally->x), 5);
  EXPECT_EQ(int(enemy->x), 12);
  EXPECT_EQ(gAiActionBudget, AI_ACTION_BUDGET);
}

TEST_F(AiTurnTest, AlliedDefendersCountButAreNeverMoved)
{
  SetFixtureTerrain(4, 4, TERRAIN_CITY);
  Unit* allyInfantry = PlaceCombatUnit(2, CF_INFANTRY, 5, 4);
  gPlayerTable[0].aiStance = 0;
  gAiPlayer = 0;
  AnalyseConcentrations(0);
  BuildObjectiveList(0);
  CountThreats(0);
  SetDefendersNeeded(0);
  AssignAllDefenders(0);
  ASSERT_GE(gAiObjectiveCount, 1);
  EXPECT_EQ(ObjectiveUnit(gAiObjectives[0], 0), allyInfantry);
  gAiActionBudget = AI_ACTION_BUDGET;
  MoveGarrisons(0);
  ReinforceGarrisons(0);
  EXPECT_EQ(int(allyInfantry->x), 5);
  EXPECT_EQ(int(allyInfantry->y), 4);
}

TEST_F(AiTurnTest, ADecidedScenarioStopsTheTurnAndABadPlayerDoesNothing)
{
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 3, 8);
  PlaceCombatUnit(1, CF_TANK, 14, 14);
  gScenarioResult = RESULT_VICTORY;
  ResetAiStats();
  RunComputerTurn(0);
  EXPECT_EQ(gAiStats.moves, 0);
  EXPECT_EQ(int(tank->x), 3);
  gScenarioResult = RESULT_NONE;
  gCurrentUnit = 5;
  RunComputerTurn(4);
  EXPECT_EQ(gCurrentUnit, -1);
  EXPECT_EQ(gAiStats.moves, 0);
}

TEST_F(AiTurnTest, StandingOrdersAndTargetsOffTheMap)
{
  Unit* fresh = PlaceCombatUnit(0, CF_TANK, 3, 8);
  fresh->aiOrder = AI_ORDER_ATTACK;
  fresh->aiTargetX = 300;
  Unit* worn = PlaceCombatUnit(0, CF_TANK, 3, 10);
  worn->strength = 5;
  gPrestige[0] = 5000;
  SetStandingOrders(0);
  EXPECT_EQ(int(fresh->aiOrder), AI_ORDER_NONE);
  EXPECT_EQ(int(fresh->aiTargetX), 3);
  EXPECT_EQ(int(fresh->aiTargetY), 8);
  if (GetReplacementCount(worn) >= 4) {
    EXPECT_EQ(int(worn->aiOrder), AI_ORDER_REFIT);
  }
}

// An aircraft sent to refit or resupply flies toward an airfield more than one move away;
// a ground unit's target on those orders means nothing and draws no advance.
TEST_F(AiTurnTest, AircraftOnRefitOrResupplyFlyTowardAFarAirfield)
{
  struct Case {
    u8 order;
    void (*pass)(int);
  };
  for (const Case& c : {Case{AI_ORDER_REFIT, RefitPass}, Case{AI_ORDER_RESUPPLY, ResupplyPass}}) {
    SetUp();
    Unit* plane = PlaceCombatUnit(0, CF_FIGHTER, 1, 8);
    plane->aiOrder = c.order;
    plane->aiTargetX = 14;
    plane->aiTargetY = 8;
    plane->ammo = 0;
    const int before = HexDistance(plane->x, plane->y, 14, 8);
    ASSERT_GT(before, int(plane->movementLeft) + 1);
    gAiPlayer = 0;
    gAiActionBudget = AI_ACTION_BUDGET;
    c.pass(0);
    EXPECT_LT(HexDistance(plane->x, plane->y, 14, 8), before) << int(c.order);
    Unit* tank = PlaceCombatUnit(0, CF_TANK, 3, 3);
    tank->aiOrder = c.order;
    tank->aiTargetX = 14;
    tank->aiTargetY = 14;
    EXPECT_FALSE(AdvanceTowardTarget(tank, false)) << int(c.order);
    TearDown();
  }
}

// The hex a tank moves to for its attack is the last victory hex it needs: the scenario is
// decided there and the attack is not made.
TEST_F(AiTurnTest, AMoveIntoAttackPositionThatDecidesTheScenarioEndsThePhase)
{
  SetFixtureHexOwner(12, 12, 0);
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 10, 8);
  for (int x = 9; x <= 11; ++x)
    for (int y = 7; y <= 9; ++y)
      if (HexDistance(10, 8, x, y) == 1 && !(x == 11 && y == 8))
        SetFixtureTerrain(x, y, TERRAIN_OCEAN);
  Unit* enemy = PlaceCombatUnit(1, CF_INFANTRY, 12, 8);
  enemy->strength = 3;
  tank->ammo = u8(2 * GetMaxAmmo(tank));
  gAiPlayer = 0;
  gAiActionBudget = AI_ACTION_BUDGET;
  ResetAiStats();
  AttackPhase(0);
  EXPECT_EQ(int(tank->x), 11);
  EXPECT_NE(int(gScenarioResult), int(RESULT_NONE));
  EXPECT_EQ(gAiStats.attacks, 0);
  EXPECT_EQ(int(enemy->strength), 3);
}

}  // namespace
