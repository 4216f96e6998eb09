// A short scenario played by script through the rules functions: select, move, attack and
// end turn for two human players over several turns, until a victory hex decides it.
#include <gtest/gtest.h>

#include "game/combat.h"
#include "game/combat_values.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/turn.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "tests/support/combat_fixture.h"

namespace {

constexpr int TARGET_X = 9;
constexpr int TARGET_Y = 5;

// Player 0 drives its tank at the victory hex: next to it, attack what holds it; an empty
// hex, move in.
void PlayAttackerTurn()
{
  Unit* tank = GetUnitPtr(0, 0);
  if (tank == nullptr || tank->status != US_ON_MAP)
    return;
  ASSERT_TRUE(SetUnitActive(0, tank->slot, false, false));
  Unit* holder = nullptr;
  for (int s = 0; s < MAX_UNITS; ++s) {
    Unit* u = GetUnitPtr(1, s);
    if (u->status == US_ON_MAP && u->x == TARGET_X && u->y == TARGET_Y)
      holder = u;
  }
  if (holder == nullptr) {
    MoveUnitComplete(tank, TARGET_X, TARGET_Y, true, false);
    return;
  }
  if (HexDistance(tank->x, tank->y, TARGET_X, TARGET_Y) > 1) {
    const int stepX = tank->x + 4 < TARGET_X - 1 ? tank->x + 4 : TARGET_X - 1;   // within its movement
    MoveUnitComplete(tank, stepX, TARGET_Y, true, false);
    if (tank->status != US_ON_MAP || HexDistance(tank->x, tank->y, TARGET_X, TARGET_Y) > 1)
      return;
  }
  if (CanAttackTarget(tank, holder, 1, true, false, false)
      && PerformAttack(tank, holder, 1, false, false, true, true, false))
    EndUnitAction(tank, false, false);
  // After an overrun the tank may move on into the hex it cleared.
  if (tank->status == US_ON_MAP && (tank->flags & UF_OVERRAN) && gScenarioResult == RESULT_NONE)
    MoveUnitComplete(tank, TARGET_X, TARGET_Y, true, false);
}

// Player 1's artillery shells the tank when it can reach it.
void PlayDefenderTurn()
{
  Unit* artillery = GetUnitPtr(1, 1);
  Unit* tank = GetUnitPtr(0, 0);
  if (artillery->status != US_ON_MAP || tank->status != US_ON_MAP)
    return;
  ASSERT_TRUE(SetUnitActive(1, artillery->slot, false, false));
  const int range = HexDistance(artillery->x, artillery->y, tank->x, tank->y);
  if (CanAttackTarget(artillery, tank, range, true, false, false)
      && PerformAttack(artillery, tank, range, false, false, true, true, false))
    EndUnitAction(artillery, false, false);
}

TEST(ScriptedPlay, TankTakesTheVictoryHexOverSeveralTurns)
{
  SetUpCombatFixture(14, 10);
  SetFixtureScenarioPlayer(0, 1);
  SetFixtureScenarioPlayer(1, 2);
  gFogOfWar = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 7; x < 14; ++x)
      SetFixtureHexOwner(x, y, 1);
  SetFixtureVictoryHex(TARGET_X, TARGET_Y, 1);
  BuildVictoryHexLists();
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 1, 5);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, TARGET_X, TARGET_Y);
  infantry->strength = 3;
  Unit* artillery = PlaceCombatUnit(1, CF_ARTILLERY, 12, 5);
  ASSERT_EQ(int(tank->slot), 0);
  ASSERT_EQ(int(artillery->slot), 1);

  StartFirstTurn(false, 0);
  int turns = 0;
  while (gScenarioResult == RESULT_NONE && turns < 6) {
    ++turns;
    ASSERT_EQ(gCurrentPlayer, 0);
    PlayAttackerTurn();
    if (gScenarioResult != RESULT_NONE)
      break;
    EndTurn(false);
    ASSERT_EQ(gCurrentPlayer, 1);
    PlayDefenderTurn();
    EndTurn(false);
  }
  EXPECT_GE(turns, 2);   // the way there takes more than one turn
  EXPECT_EQ(gScenarioResult, RESULT_VICTORY);
  EXPECT_EQ(gResultSide, 0);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(TARGET_X, TARGET_Y)), 0);
  EXPECT_EQ(int(tank->status), US_ON_MAP);
  EXPECT_EQ(int(tank->x), TARGET_X);
  EXPECT_EQ(int(tank->y), TARGET_Y);
  // The defender is gone from its hex: destroyed, or fallen back and still in play.
  EXPECT_FALSE(infantry->status == US_ON_MAP && infantry->x == TARGET_X && infantry->y == TARGET_Y);
  EXPECT_GT(int(tank->experience), 0);
  EXPECT_GT(int(gPrestige[0]), 0);   // the first capture paid
}

}  // namespace
