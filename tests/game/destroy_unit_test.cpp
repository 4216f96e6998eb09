// destroy_unit_test.cpp -- removing units from play.
#include <gtest/gtest.h>

#include "game/destroy_unit.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/victory.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Checks what removing a unit changes around it: its slot, its map object, the selection, the cell
// lookup and the hexes its side held. Each test starts from SetUpDestroyFixture, which puts one
// tank per side on a clear map, then calls DestroyUnit and reads back the units and globals.
constexpr int EQ_TANK = 1;

struct DestroyFixture {
  Unit* own;
  Unit* enemy;
};

DestroyFixture SetUpDestroyFixture()
{
  SetUpScenarioFixture(9, 7, TERRAIN_CLEAR);
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  DefineFixtureEquipment(EQ_TANK, FixtureEquipment{});
  DestroyFixture f{PlaceFixtureUnit(0, EQ_TANK, 2, 2), PlaceFixtureUnit(1, EQ_TANK, 6, 4)};
  f.own->mapObject = 3;
  f.enemy->mapObject = 4;
  gCurrentPlayer = 0;
  // Runs after both tanks are placed, so that the occupancy includes them.
  RebuildOccupancy();
  return f;
}

TEST(DestroyUnitTest, FreesTheSlotOnceAndForgetsTheMapObject)
{
  DestroyFixture f = SetUpDestroyFixture();
  // This tank keeps side 1 on the map, so the result must stay RESULT_NONE.
  Unit* second = PlaceFixtureUnit(1, EQ_TANK, 5, 2);
  DestroyUnit(f.enemy, false, true);
  EXPECT_EQ(f.enemy->status, US_FREE);
  EXPECT_EQ(+f.enemy->mapObject, -1);
  f.enemy->mapObject = 9;   // as if the slot's old object had gone to someone else
  DestroyUnit(f.enemy, true, true);
  EXPECT_EQ(+f.enemy->mapObject, 9);
  DestroyUnit(nullptr, true, true);
  EXPECT_EQ(second->status, US_ON_MAP);
  EXPECT_EQ(gScenarioResult, RESULT_NONE);
}

TEST(DestroyUnitTest, TheActiveUnitIsDeselected)
{
  DestroyFixture f = SetUpDestroyFixture();
  gCurrentUnit = f.own->slot;
  DestroyUnit(f.own, false, true);
  EXPECT_EQ(gCurrentUnit, -1);
  int player = -1, slot = -1;
  EXPECT_FALSE(GetMoveCellOccupant(2, 2, 0, &player, &slot));
  EXPECT_TRUE(GetMoveCellOccupant(6, 4, 0, &player, &slot));
}

TEST(DestroyUnitTest, ASideWipedOffTheMapHandsOverItsHexes)
{
  DestroyFixture f = SetUpDestroyFixture();
  // Side 0 must take (3, 3), held by player 1, and (5, 5), held by nobody.
  gVictoryHexes[0][0] = {3, 3, 1};
  gVictoryHexes[0][1] = {5, 5, 1};
  gVictoryHexCount[0] = 2;
  SetFixtureHexOwner(3, 3, 1);
  // Without the animation (a unit lost inside another action) nothing is decided.
  Unit copy = *f.enemy;
  DestroyUnit(f.enemy, false, true);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(3, 3)), 1);
  *f.enemy = copy;
  DestroyUnit(f.enemy, true, true);
  const ScenarioHex* taken = ScenarioCellPtr(3, 3);
  EXPECT_EQ(GetHexOwner(taken), 0);
  // The side bit has to follow the new owner; for side 0 it is clear.
  EXPECT_EQ(taken->bits & HEX_SIDE, 0u);
  // Just the hex held by the beaten side changes hands; one without an owner stays unowned.
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(5, 5)), -1);
}

}  // namespace
