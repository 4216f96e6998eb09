// ai_purchase_test.cpp -- the computer buys for weak supply-hex objectives, never a type
// marked "no AI buy", and scores types of one class by stance.
#include <gtest/gtest.h>

#include "ai/ai_concentrations.h"
#include "ai/ai_objectives.h"
#include "ai/ai_purchase.h"
#include "ai/ai_turn.h"
#include "game/equipment.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit_values.h"
#include "tests/support/combat_fixture.h"

namespace {

// Checks what the computer buys and where, using two antitank types that differ only in attack
// value and in the flag that forbids the computer to buy one. Plan runs the defence analysis up to
// the defenders needed, and BuyReinforcements then spends prestige on that result, so Plan has to
// come first and again after a change to the map.
constexpr int EQ_AT_NO_AI = 20;
constexpr int EQ_AT_PLAIN = 21;
constexpr int NATION = 2;

class AiPurchaseTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetUpCombatFixture(16, 16);
    SetFixtureScenarioPlayer(0, NATION);
    // This date lies after the start of both types in year 10, so availability rules out neither
    // of them.
    gScenario.startYear = 20;
    gScenario.startMonth = 5;
    for (int id : {EQ_AT_NO_AI, EQ_AT_PLAIN}) {
      FixtureEquipment desc;
      desc.equipClass = CLASS_ANTITANK;
      desc.moveMode = MOVEMODE_GUN;
      desc.move = 2;
      DefineFixtureEquipment(id, desc);
      Equipment& e = gEquipment[id];
      e.nation = NATION;
      e.startYear = 10;
      e.startMonth = 1;
      e.value = 5;
      e.attack[TARGET_HARD] = 4;
      e.groundDefense = 3;
    }
    // The better type is the one the computer may not buy.
    gEquipment[EQ_AT_NO_AI].attack[TARGET_HARD] = 12;
    gEquipment[EQ_AT_NO_AI].flags |= EQUIP_NO_AI_BUY;
    // A supply hex of player 0 on open ground, an enemy tank close by.
    SetFixtureHexOwner(5, 5, 0);
    ScenarioCellPtr(5, 5)->bits |= HEX_SUPPLY;
    // The tank three hexes away, together with stance 0, makes the supply hex ask for a defender.
    PlaceCombatUnit(1, CF_TANK, 8, 5);
    gPlayerTable[0].aiStance = 0;
    gAiPlayer = 0;
  }
  void TearDown() override { gAiPlayer = -1; }

  void Plan()
  {
    AnalyseConcentrations(0);
    BuildObjectiveList(0);
    CountThreats(0);
    SetDefendersNeeded(0);
  }
};

TEST_F(AiPurchaseTest, BuysOnlyTypesTheComputerMayBuyAndHoldsTheObjective)
{
  gPrestige[0] = 200;
  Plan();
  ASSERT_EQ(gAiObjectiveCount, 1);
  ASSERT_EQ(int(gAiObjectives[0].supply), 1);
  ASSERT_GE(int(gAiObjectives[0].needed), 1);
  BuyReinforcements(0);
  int bought = 0;
  for (int s = 0; s < MAX_UNITS; ++s) {
    const Unit& u = gUnitTable[0][s];
    if (u.status == US_FREE)
      continue;
    ++bought;
    EXPECT_EQ(int(u.ownEquipment), EQ_AT_PLAIN);
    EXPECT_EQ(int(u.status), int(US_ON_MAP));
    EXPECT_EQ(int(u.aiOrder), AI_ORDER_HOLD);
    EXPECT_EQ(int(u.aiTargetX), int(u.x));
  }
  EXPECT_GE(bought, 1);
  EXPECT_LT(int(gPrestige[0]), 200);
  const Unit* first = &gUnitTable[0][0];
  // The first unit appears on the supply hex itself.
  EXPECT_EQ(int(first->x), 5);
  EXPECT_EQ(int(first->y), 5);
}

TEST_F(AiPurchaseTest, NoPrestigeOrNoSupplyHexBuysNothing)
{
  gPrestige[0] = 0;
  Plan();
  BuyReinforcements(0);
  EXPECT_EQ(gUnitTable[0][0].status, US_FREE);
  gPrestige[0] = 200;
  // The hex stays player 0's, but without supply it is no place to buy for, even with 200
  // prestige.
  ScenarioCellPtr(5, 5)->bits &= ~u32(HEX_SUPPLY);
  // The objective keeps its own supply mark, so the list must be rebuilt to notice the change.
  Plan();
  BuyReinforcements(0);
  EXPECT_EQ(gUnitTable[0][0].status, US_FREE);
}

TEST_F(AiPurchaseTest, BetterEquipmentScoresByClassAndStanceAndKeepsTheFirstOnTies)
{
  // The comparison looks at the values alone: 12 beats 4 in either argument position, although the
  // winner is barred from purchase.
  EXPECT_EQ(BetterEquipment(EQ_AT_PLAIN, EQ_AT_NO_AI, 0), EQ_AT_NO_AI);
  EXPECT_EQ(BetterEquipment(EQ_AT_NO_AI, EQ_AT_PLAIN, 1), EQ_AT_NO_AI);
  // With both at 4 the scores tie, and whichever type is passed first is returned.
  gEquipment[EQ_AT_NO_AI].attack[TARGET_HARD] = 4;
  EXPECT_EQ(BetterEquipment(EQ_AT_PLAIN, EQ_AT_NO_AI, 0), EQ_AT_PLAIN);
  EXPECT_EQ(BetterEquipment(EQ_AT_NO_AI, EQ_AT_PLAIN, 0), EQ_AT_NO_AI);
  // An id outside the table loses to a valid one, whichever side it is on.
  EXPECT_EQ(BetterEquipment(1200, EQ_AT_PLAIN, 0), EQ_AT_PLAIN);
  EXPECT_EQ(BetterEquipment(EQ_AT_PLAIN, -1, 0), EQ_AT_PLAIN);
}

}  // namespace
