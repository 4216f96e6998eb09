// army_test.cpp -- the roster order, what a unit is worth, strength steps and sales.
#include <gtest/gtest.h>

#include <vector>

#include "game/army.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "shell/map_objects.h"
#include "net/message_table.h"
#include "tests/support/caught_messages.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Checks how a player's reserve army is listed, valued, strengthened and sold. The fixture defines
// six unit types at one price and gives player 0 two nations and 1000 prestige. The tests put
// units in reserve, call a rule and compare the shared globals: the roster, the place table and
// the prestige. Both lists are snapshots made by their build calls, so units must be set up before
// building.
enum : int { TANK = 1, INFANTRY = 2, ARTILLERY = 3, FIGHTER = 4, TRUCK = 5, HELICOPTER = 6 };
constexpr int VALUE = 30;   // of every type
// With this ability, strength above 10 is valued at the plain price and strength steps cost
// nothing.
constexpr int ABILITY_FREE_STRENGTH = 14;

class ArmyTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    SetUpScenarioFixture(10, 10, TERRAIN_CLEAR);
    ClearMapObjects();
    ClearLeaderTable();
    // The first pair is spelled out because the list takes its element type from it; the bare
    // braces after it could not supply one.
    for (auto [id, equipClass] : {std::pair{TANK, CLASS_TANK}, {INFANTRY, CLASS_INFANTRY}, {ARTILLERY, CLASS_ARTILLERY},
                                  {FIGHTER, CLASS_FIGHTER}, {TRUCK, CLASS_TRUCK}, {HELICOPTER, CLASS_HELICOPTER}}) {
      FixtureEquipment desc;
      desc.equipClass = u8(equipClass);
      DefineFixtureEquipment(id, desc);
      gEquipment[id].value = VALUE;
    }
    AddFixturePlayer(0, 0);
    gCurrentPlayer = 0;
    // The order of these two entries matters for sorting: nation 3 has position 0 and nation 7
    // position 1.
    gScenario.players[0].nations[0] = 3;
    gScenario.players[0].nations[1] = 7;
    gRosterPurchasePhase = 0;
    gPrestige[0] = 1000;
  }
  // These globals outlive the test, so they are put back for whichever test runs next.
  void TearDown() override
  {
    gRosterPurchasePhase = 0;
    gCurrentPlayer = -1;
    ClearMapObjects();
  }
  // A unit in reserve of player 0.
  static Unit* Reserve(int equipment, int nation = 3)
  {
    // Placed on the map first and then moved to reserve by its status; the hex means nothing
    // afterwards.
    Unit* unit = PlaceFixtureUnit(0, equipment, 0, 0);
    unit->status = US_RESERVE;
    unit->nation = u8(nation);
    unit->maxStrength = 10;
    return unit;
  }
  static std::vector<int> RosterSlots()
  {
    std::vector<int> slots;
    for (int i = 0; i < gRosterCount; ++i)
      slots.push_back(gRosterList[i].slot);
    return slots;
  }
  static void GiveLeader(Unit* unit, int ability)
  {
    gLeaders[unit->owner][0].flags = LEADER_IN_USE;
    gLeaders[unit->owner][0].ability = u8(ability);
    // One more than the index in gLeaders: entry 0 is leader 1.
    unit->leader = 1;
  }
};

// The sort key is the class rank times 10 plus the nation's position, or 5 for a foreign nation.
// The foreign tank gets 0 + 5 = 5 and the artillery 20 + 0 = 20. Of the nine units seven are
// listed, as the fighter and the tank due on turn 4 are left out.
TEST_F(ArmyTest, RosterListsByClassThenNationAndKeepsSlotOrderForEqualKeys)
{
  const int infantry = Reserve(INFANTRY)->slot;        // rank 6
  const int tankSecond = Reserve(TANK, 7)->slot;       // rank 0, nation position 1
  const int tankFirst = Reserve(TANK, 3)->slot;        // rank 0, position 0
  const int tankForeign = Reserve(TANK, 12)->slot;     // none of the player's nations: 5
  Reserve(FIGHTER);                                    // never listed
  const int artillery = Reserve(ARTILLERY)->slot;      // rank 2
  const int tankAgain = Reserve(TANK, 3)->slot;        // equal key: after tankFirst
  Reserve(TANK)->arrivalTurn = 4;                      // a reinforcement still to come
  Unit* helicopter = Reserve(HELICOPTER);              // rank 7, a scenario unit
  helicopter->flags |= UF_SCENARIO;

  BuildSortedUnitList(0);
  EXPECT_EQ(RosterSlots(), (std::vector<int>{tankFirst, tankAgain, tankSecond, tankForeign, artillery, infantry,
                                             helicopter->slot}));
  EXPECT_EQ(GetRosterSortKey(GetUnitPtr(0, tankForeign)), 5);
  EXPECT_EQ(GetRosterSortKey(GetUnitPtr(0, artillery)), 20);
  // The purchase phase lists only the core army.
  gRosterPurchasePhase = 1;
  BuildSortedUnitList(0);
  // The helicopter is a scenario unit and drops out, leaving six.
  EXPECT_EQ(gRosterCount, 6);
  BuildSortedUnitList(4);
  // A player without units must get an empty roster, not the six rows of the call before.
  EXPECT_EQ(gRosterCount, 0);
}

// Unlike the roster, this table keeps the fighter, in row 0. That pushes the first tank to row 1
// and the infantry to row 3. A class with no row of its own reads -1.
TEST_F(ArmyTest, PlaceTableSortsLikeTheRosterAndFindsEachClassByItsOwnEquipment)
{
  Unit* infantry = Reserve(INFANTRY);
  infantry->currentEquipment = TRUCK;   // riding in its truck
  Unit* fighter = Reserve(FIGHTER);     // unlisted class: sorts before every listed one
  Unit* tank = Reserve(TANK, 7);
  Unit* tankFirst = Reserve(TANK, 3);
  BuildPlaceTable(0);
  ASSERT_EQ(gPlaceCount, 4);
  const std::vector<int> want = {fighter->slot, tankFirst->slot, tank->slot, infantry->slot};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(int(gPlaceTable[row].slot), want[row]) << row;
  EXPECT_EQ(gFirstRowOfClass[CLASS_TANK], 1);
  EXPECT_EQ(gFirstRowOfClass[CLASS_INFANTRY], 3);
  // The infantry's current equipment is the truck, yet it counts as infantry: the class comes from
  // the unit's own equipment.
  EXPECT_EQ(gFirstRowOfClass[CLASS_TRUCK], -1);
  EXPECT_EQ(gFirstRowOfClass[CLASS_ARTILLERY], -1);
}

struct ValueCase {
  const char* name;
  int maxStrength;
  u32 levelFlag;
  int attachments;
  // Whether the unit gets a leader with ABILITY_FREE_STRENGTH.
  bool freeStrength;   // the leader ability
  int value;
};

// Strength up to 10 is worth 30 a point and each point above it 60, so 12 gives 300 + 120 = 420,
// or 360 less the leader's saving down to 300 when the ability makes the extra points free.
TEST_F(ArmyTest, PrestigeValueFollowsStrengthLevelAttachmentsAndLeader)
{
  const ValueCase cases[] = {
      {"full strength", 10, 0, 0, false, 300},
      {"half strength", 5, 0, 0, false, 150},
      {"under strength rounds down", 7, 0, 0, false, 210},
      {"overstrength counts double", 12, 0, 0, false, 420},
      {"overstrength with the leader", 12, 0, 0, true, 300},
      {"bought at level 1", 10, UF_BOUGHT_LEVEL1, 0, false, 330},
      {"bought at level 2 with two attachments", 10, UF_BOUGHT_LEVEL2, 2, false, 430},
  };
  for (const ValueCase& c : cases) {
    // The leader of an earlier case would otherwise stay in the table and could lower the value of
    // a later unit.
    ClearLeaderTable();
    Unit* unit = Reserve(TANK);
    unit->maxStrength = u8(c.maxStrength);
    unit->flags |= c.levelFlag;
    for (int i = 0; i < c.attachments; ++i)
      unit->attachments[i] = u8(ATTACH_CAV + i);
    if (c.freeStrength)
      GiveLeader(unit, ABILITY_FREE_STRENGTH);
    EXPECT_EQ(GetUnitPrestigeValue(unit), c.value) << c.name;
    // Gives the slot back so that the cases do not pile up units.
    unit->status = US_FREE;
  }
  EXPECT_EQ(GetUnitPrestigeValue(nullptr), 0);
}

// A step moves strength and maxStrength together, between 10 and 10 plus the level. Each costs
// twice the unit value of 30: two steps take 1000 to 880, and giving one back returns the full 60.
TEST_F(ArmyTest, StrengthStepsStayWithinFullStrengthAndLevelAndCostTheirPrice)
{
  Unit* unit = Reserve(TANK);
  unit->level = 2;
  unit->strength = 10;
  EXPECT_EQ(GetReinforceCost(unit), 60);
  EXPECT_FALSE(ReduceArmyUnit(unit));   // not below full strength
  EXPECT_TRUE(ReinforceArmyUnit(unit));
  EXPECT_TRUE(ReinforceArmyUnit(unit));
  EXPECT_EQ(int(unit->strength), 12);
  EXPECT_EQ(int(unit->maxStrength), 12);
  EXPECT_EQ(int(gPrestige[0]), 880);
  EXPECT_FALSE(ReinforceArmyUnit(unit));   // full strength + level
  EXPECT_TRUE(ReduceArmyUnit(unit));
  EXPECT_EQ(int(unit->maxStrength), 11);
  EXPECT_EQ(int(gPrestige[0]), 940);
  // A step the owner cannot pay is refused; a gift unit takes none.
  gPrestige[0] = 59;
  EXPECT_FALSE(CanReinforceArmyUnit(unit));
  EXPECT_FALSE(ReinforceArmyUnit(unit));
  EXPECT_EQ(int(gPrestige[0]), 59);
  unit->flags |= UF_GIFT;
  EXPECT_FALSE(ReduceArmyUnit(unit));
  EXPECT_EQ(int(unit->strength), 11);
  // With the leader ability the steps are free.
  unit->flags &= ~UF_GIFT;
  GiveLeader(unit, ABILITY_FREE_STRENGTH);
  // Nothing to pay with, so the step can succeed only if it is really free.
  gPrestige[0] = 0;
  EXPECT_TRUE(ReinforceArmyUnit(unit));
  EXPECT_EQ(int(gPrestige[0]), 0);
}

TEST_F(ArmyTest, SaleRefundsTheValueButNothingForAGiftAndTellsTheOtherMachinesOnce)
{
  Unit* bought = Reserve(TANK);
  Unit* gift = Reserve(INFANTRY);
  gift->flags |= UF_GIFT;
  Unit* placed = PlaceFixtureUnit(0, TANK, 4, 4);
  BuildPlaceTable(0);
  // The tank on the map is not counted; the table holds only the two units in reserve.
  ASSERT_EQ(gPlaceCount, 2);
  gPrestige[0] = 100;
  StartCatchingMessages();
  EXPECT_TRUE(SellReserveUnit(bought));
  // The tank is worth 10 x 30 = 300, added to the 100 already there.
  EXPECT_EQ(int(gPrestige[0]), 400);
  EXPECT_EQ(bought->status, US_FREE);
  EXPECT_EQ(gPlaceCount, 1);
  EXPECT_EQ(CaughtMessageTypes(), std::vector<int>{SELL_UNIT});   // no DESTROY_UNIT after it
  StopCatchingMessages();
  EXPECT_TRUE(SellReserveUnit(gift));
  EXPECT_EQ(int(gPrestige[0]), 400);
  EXPECT_EQ(gPlaceCount, 0);
  // A unit on the map, or a slot already free, is not sold.
  EXPECT_FALSE(SellReserveUnit(placed));
  // Its slot was freed by the first sale; accepting it again would pay the 300 twice.
  EXPECT_FALSE(SellReserveUnit(bought));
  EXPECT_EQ(placed->status, US_ON_MAP);
  EXPECT_EQ(int(gPrestige[0]), 400);
}

}  // namespace
