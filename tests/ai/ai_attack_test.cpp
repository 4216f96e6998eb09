// ai_attack_test.cpp -- the computer judges attacks by the combat's forecast.
#include <gtest/gtest.h>

#include "ai/ai_attack.h"
#include "ai/ai_turn.h"
#include "game/combat.h"
#include "game/combat_values.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/spotting.h"
#include "tests/support/combat_fixture.h"

namespace {

// Checks how the computer decides on an attack: EvaluateAttack fills two grades from the combat
// forecast and accepts or refuses, ChooseAttackTarget picks among the enemies in reach, and
// AttackPhase carries attacks out. Judge wraps a single evaluation, returning the filled record
// and leaving the verdict in accepted, so a test must read accepted before it judges again. A low
// defender grade means heavy losses for the target. Fog of war is off unless a test turns it on.
class AiAttackTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetUpCombatFixture(12, 12);
    gFogOfWar = 0;
    gAiPlayer = 0;
  }
  void TearDown() override { gAiPlayer = -1; }

  AiAttackEval Judge(Unit* a, Unit* d, int mode, int careful = 0)
  {
    // The record is filled by position, so a change to the field order of AiAttackEval has to be
    // followed here and in the test that builds its own record.
    AiAttackEval e{a, d, 0, 0, 1, u8(careful), u8(mode), 0};
    accepted = EvaluateAttack(&e);
    return e;
  }
  bool accepted = false;
};

TEST_F(AiAttackTest, AcceptsAnAttackWhoseForecastFavoursIt)
{
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 5, 5);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 6, 5);
  infantry->strength = 4;
  // Taken just before the evaluation and compared after it: a forecast that drew from the dice
  // would change the results of later combat.
  const u32 dice = GetDiceState();
  const AiAttackEval e = Judge(tank, infantry, AI_MODE_BOLD);
  EXPECT_TRUE(accepted) << int(e.attackerGrade) << "/" << int(e.defenderGrade);
  EXPECT_LE(int(e.defenderGrade), 6);
  // The forecast changes neither the units nor the dice.
  EXPECT_EQ(int(infantry->strength), 4);
  EXPECT_EQ(int(tank->strength), 10);
  EXPECT_EQ(GetDiceState(), dice);
}

TEST_F(AiAttackTest, RefusesAnAttackWhoseForecastCostsMoreThanItGains)
{
  Unit* infantry = PlaceCombatUnit(0, CF_INFANTRY, 5, 5);
  infantry->strength = 3;
  Unit* fort = PlaceCombatUnit(1, CF_FORT, 6, 5);
  fort->entrenchment = 3;
  const AiAttackEval e = Judge(infantry, fort, AI_MODE_NORMAL);
  EXPECT_FALSE(accepted) << int(e.attackerGrade) << "/" << int(e.defenderGrade);
}

TEST_F(AiAttackTest, AnAttackWithoutAForecastIsRefusedWithTheWorstGrades)
{
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 1, 1);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 8, 8);
  // Out of range: no forecast is made, so the last forecast's slots must not count.
  Judge(PlaceCombatUnit(0, CF_TANK, 7, 8), infantry, AI_MODE_BOLD);
  // Judge fixes the fifth value at 1, so this record is built by hand. The evaluation just before
  // it was of neighbouring units; grades of 7 and 8 show that nothing of it was reused.
  AiAttackEval e{tank, infantry, 0, 0, 9, 0, AI_MODE_BOLD, 0};
  EXPECT_FALSE(EvaluateAttack(&e));
  EXPECT_EQ(int(e.attackerGrade), 7);
  EXPECT_EQ(int(e.defenderGrade), 8);
}

TEST_F(AiAttackTest, SureKillModeTakesOnlyTargetsThatAreDestroyedOrNearlySo)
{
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 5, 5);
  Unit* weak = PlaceCombatUnit(1, CF_INFANTRY, 6, 5);
  weak->strength = 1;
  const AiAttackEval kill = Judge(tank, weak, AI_MODE_SURE_KILL);
  EXPECT_TRUE(accepted) << int(kill.attackerGrade) << "/" << int(kill.defenderGrade);
  EXPECT_LE(int(kill.defenderGrade), 2);
  // The same tank in the same mode now faces a full-strength tank, so the refusal comes from the
  // target alone.
  Unit* strong = PlaceCombatUnit(1, CF_TANK, 4, 5);
  const AiAttackEval hard = Judge(tank, strong, AI_MODE_SURE_KILL);
  EXPECT_FALSE(accepted) << int(hard.attackerGrade) << "/" << int(hard.defenderGrade);
}

TEST_F(AiAttackTest, ChoosesTheTargetThatSuffersMostAndOnlySeenEnemies)
{
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 5, 5);
  Unit* sturdy = PlaceCombatUnit(1, CF_INFANTRY, 6, 5);
  Unit* weak = PlaceCombatUnit(1, CF_INFANTRY, 4, 5);
  // The weak unit was placed second, so choosing it cannot come from simply taking the first
  // candidate.
  weak->strength = 1;
  int ag = 0, dg = 0;
  EXPECT_EQ(ChooseAttackTarget(tank, 0, AI_MODE_BOLD, &ag, &dg), weak);
  (void)sturdy;
  // With fog of war only units seen at level 2 or more are candidates.
  gFogOfWar = 1;
  sturdy->visibility = 2;
  weak->visibility = 1;
  EXPECT_EQ(ChooseAttackTarget(tank, 0, AI_MODE_BOLD, &ag, &dg), sturdy);
}

TEST_F(AiAttackTest, AttackPhaseAttacksWithOwnUnitsOnly)
{
  AddFixturePlayer(2, 0);   // an ally of player 0
  PlaceCombatUnit(0, CF_TANK, 5, 5);
  Unit* allyTank = PlaceCombatUnit(2, CF_TANK, 7, 6);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 6, 5);
  infantry->strength = 2;
  PlaceCombatUnit(1, CF_INFANTRY, 10, 10);   // side 1 keeps a unit, so the scenario goes on
  const u32 allyFlags = allyTank->flags;
  gCurrentPlayer = 0;
  // The phase is called directly here, so the test itself supplies the current player and the
  // action budget.
  gAiActionBudget = AI_ACTION_BUDGET;
  ResetAiStats();
  AttackPhase(0);
  EXPECT_GE(int(gAiStats.attacks), 1);
  // A destroyed unit's slot is freed, so its strength is checked only as the alternative.
  EXPECT_TRUE(infantry->status == US_FREE || infantry->strength < 2);
  EXPECT_EQ(int(allyTank->flags), allyFlags);
  EXPECT_EQ(int(allyTank->x), 7);
  EXPECT_EQ(int(allyTank->y), 6);
}

}  // namespace
