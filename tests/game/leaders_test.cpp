// leaders_test.cpp -- leader slots, emergence, the bounded ability roll and the ability
// tests.
#include <gtest/gtest.h>

#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "tests/support/fixture_scenario.h"

namespace {

constexpr int EQ_TANK = 1;
constexpr int EQ_FORT = 2;
constexpr int EQ_FIGHTER = 3;
constexpr int EQ_TRUCK = 4;

Unit* SetUpTank()
{
  SetUpScenarioFixture(8, 8, TERRAIN_CLEAR);
  ClearLeaderTable();
  ResetDiceRecord();
  gInEditor = 0;
  AddFixturePlayer(0, 0);
  SetFixtureScenarioPlayer(0, 8);
  DefineFixtureEquipment(EQ_TANK, FixtureEquipment{});
  FixtureEquipment fort;
  fort.equipClass = CLASS_FORT;
  DefineFixtureEquipment(EQ_FORT, fort);
  FixtureEquipment fighter;
  fighter.equipClass = CLASS_FIGHTER;
  fighter.medium = MEDIUM_AIR;
  DefineFixtureEquipment(EQ_FIGHTER, fighter);
  FixtureEquipment truck;
  truck.flags = EQUIP_VALID | EQUIP_SUPPLY;
  DefineFixtureEquipment(EQ_TRUCK, truck);
  return PlaceFixtureUnit(0, EQ_TANK, 2, 2);
}

// Plays back the given rolls from the start of the dice table.
void PlayBack(std::initializer_list<int> rolls)
{
  ResetDiceRecord();
  int i = 0;
  for (int roll : rolls)
    gDiceTable[i++] = s16(roll);
  gDicePlayback = 1;
}

TEST(Leaders, EmergesWhenTheRollIsWithinTheChance)
{
  Unit* unit = SetUpTank();
  unit->leaderChance = 40;
  PlayBack({51, 7});                    // 51 > 40 + 10: none, the chance rises by 7
  EXPECT_FALSE(CreateLeader(unit, 0, 0));
  EXPECT_EQ(unit->leader, 0);
  EXPECT_EQ(unit->leaderChance, 47);

  unit->leaderChance = 40;
  PlayBack({50, 5, 2});                 // 50: a leader; name die 5; ability d35 2 -> 10
  EXPECT_TRUE(CreateLeader(unit, 0, 0));
  ASSERT_EQ(unit->leader, 1);
  const Leader& leader = gLeaders[0][0];
  EXPECT_EQ(leader.flags & LEADER_IN_USE, LEADER_IN_USE);
  EXPECT_EQ(leader.classPower, 2);      // tank
  EXPECT_EQ(leader.ability, 10);
  EXPECT_EQ(leader.nameId, 163 + 5 - 1);   // nation 8's names start at 163
  EXPECT_TRUE(HasLeaderAbility(unit, 2));
  EXPECT_TRUE(HasLeaderAbility(unit, 10));
  EXPECT_FALSE(HasLeaderAbility(unit, 17));
  EXPECT_FALSE(CreateLeader(unit, 0, 0));   // one leader per unit
}

TEST(Leaders, RequestsAndUnsuitedClasses)
{
  Unit* unit = SetUpTank();
  PlayBack({120, 1, 30});               // requested: limit 120; 30 is rolled and ignored
  EXPECT_TRUE(CreateLeader(unit, 17, 0));
  EXPECT_EQ(gLeaders[0][0].ability, 17);   // even for a tank
  EXPECT_EQ(gDiceIndex, 3);

  Unit* other = PlaceFixtureUnit(0, EQ_TANK, 3, 3);
  PlayBack({1, 1, 9, 2});               // 127: random; 9 + 8 = 17 does not suit a tank
  EXPECT_TRUE(CreateLeader(other, LEADER_REQUEST_RANDOM, 0));
  EXPECT_EQ(other->leader, 2);
  EXPECT_EQ(gLeaders[0][1].ability, 10);

  for (int equipment : {EQ_FORT, EQ_FIGHTER, EQ_TRUCK}) {
    Unit* unsuited = PlaceFixtureUnit(0, equipment, 4, 4);
    PlayBack({1, 1, 1});
    EXPECT_FALSE(CreateLeader(unsuited, 120, 0)) << equipment;
    EXPECT_EQ(gDiceIndex, 0) << equipment;   // no die rolled
    unsuited->status = US_FREE;
  }
}

TEST(Leaders, AbilityRollEndsPastTheRecordedDice)
{
  Unit* unit = SetUpTank();
  // Past the 200th die every roll answers 35 / 2 = 17, so the ability would be 25
  // (aircraft only) for ever; the roll must still end with an ability that suits a tank.
  PlayBack({});
  gDiceIndex = DICE_TABLE_SIZE;
  gDiceTable[0] = 0;
  unit->leaderChance = 90;              // the d100 fallback 50 is within 100
  ASSERT_TRUE(CreateLeader(unit, 0, 0));
  const int ability = gLeaders[0][0].ability;
  EXPECT_TRUE(LeaderAbilityFits(ability, unit));
  EXPECT_EQ(ability, 26);               // the first that fits upward from 25

  // Recording past the table ends the same way.
  Unit* other = PlaceFixtureUnit(0, EQ_TANK, 3, 3);
  gDicePlayback = 0;
  gDiceRecord = 1;
  gDiceIndex = DICE_TABLE_SIZE;
  other->leaderChance = 90;
  ASSERT_TRUE(CreateLeader(other, 0, 0));
  EXPECT_EQ(gLeaders[0][1].ability, 26);
  gDiceRecord = 0;
}

TEST(Leaders, SlotsAreFifteenAndFreedByTheirUnits)
{
  Unit* first = SetUpTank();
  PlayBack({});
  gDicePlayback = 0;
  Unit* units[16] = {first};
  for (int i = 1; i < 16; ++i)
    units[i] = PlaceFixtureUnit(0, EQ_TANK, i % 8, i / 8 + 3);
  for (int i = 0; i < 15; ++i) {
    units[i]->leaderChance = 200;       // any d100 succeeds
    ASSERT_TRUE(CreateLeader(units[i], 0, 0)) << i;
  }
  units[15]->leaderChance = 200;
  EXPECT_FALSE(CreateLeader(units[15], 0, 0));
  EXPECT_EQ(units[15]->leader, 0);
  EXPECT_EQ(AllocLeaderSlot(0), -1);
  units[4]->status = US_FREE;           // destroyed: its leader's slot comes back
  EXPECT_EQ(AllocLeaderSlot(0), units[4]->leader - 1);
  EXPECT_EQ(AllocLeaderSlot(4), -1);
  FreeLeaderSlot(0, 99);                // ignored
}

TEST(Leaders, BadLeaderBytesCountAsNone)
{
  Unit* unit = SetUpTank();
  for (int i = 0; i < MAX_LEADERS; ++i)
    gLeaders[0][i] = Leader{LEADER_IN_USE, {}, 0, 24, 2};
  unit->leader = 16;
  EXPECT_FALSE(HasLeaderAbility(unit, 2));
  EXPECT_EQ(GetUnitLeader(unit), nullptr);
  unit->leader = 255;
  EXPECT_EQ(AllocLeaderSlot(0), 0);     // not marked from a byte past the table
}

struct FitCase {
  int ability;
  int equipClass;
  u32 equipFlags;
  int range;
  bool fits;
};

TEST(Leaders, AbilityFitsTheClass)
{
  const FitCase cases[] = {
      {11, CLASS_TANK, 0, 1, true},         {11, CLASS_ARTILLERY, 0, 1, false},
      {16, CLASS_DESTROYER, 0, 1, true},    {16, CLASS_AIR_DEFENSE, 0, 1, false},
      {17, CLASS_INFANTRY, 0, 1, true},     {17, CLASS_TANK, 0, 1, false},
      {18, CLASS_HELICOPTER, 0, 1, true},   {18, CLASS_TANK, 0, 1, false},
      {19, CLASS_TANK, 0, 1, false},        {19, CLASS_RECON, 0, 1, true},
      {21, CLASS_INFANTRY, 0, 1, true},     {21, CLASS_INFANTRY, EQUIP_BRIDGING, 1, false},
      {24, CLASS_RECON, 0, 1, false},       {24, CLASS_HELICOPTER, 0, 1, false},
      {27, CLASS_ARTILLERY, 0, 1, true},    {27, CLASS_FIGHTER, 0, 1, false},
      {28, CLASS_INFANTRY, EQUIP_LIGHT_INFANTRY, 1, false}, {28, CLASS_TANK, 0, 1, true},
      {30, CLASS_ANTITANK, 0, 1, true},     {30, CLASS_TANK, 0, 1, false},
      {31, CLASS_TANK, 0, 1, true},         {33, CLASS_FIGHTER, 0, 1, false},
      {37, CLASS_TANK, 0, 2, true},         {37, CLASS_TANK, 0, 1, false},
      {37, CLASS_ANTITANK, 0, 2, false},    {42, CLASS_ARTILLERY, 0, 3, true},
      {14, CLASS_TANK, 0, 1, false},        {9, CLASS_FIGHTER, 0, 1, true},
  };
  for (const FitCase& c : cases) {
    Unit* unit = SetUpTank();
    gEquipment[EQ_TANK].equipClass = u8(c.equipClass);
    gEquipment[EQ_TANK].flags = EQUIP_VALID | c.equipFlags;
    gEquipment[EQ_TANK].range = u8(c.range);
    EXPECT_EQ(LeaderAbilityFits(c.ability, unit), c.fits) << c.ability << " class " << c.equipClass;
  }
  Unit* unit = SetUpTank();
  gCampaignActive = 1;                  // 14 only in a campaign, not for gifts
  EXPECT_TRUE(LeaderAbilityFits(14, unit));
  unit->flags |= UF_GIFT;
  EXPECT_FALSE(LeaderAbilityFits(14, unit));
  gCampaignActive = 0;
}

TEST(Leaders, RangeAbilityAndNames)
{
  Unit* unit = SetUpTank();
  gEquipment[EQ_TANK].range = 2;
  EXPECT_EQ(GetUnitRange(unit), 2);
  gLeaders[0][0] = Leader{LEADER_IN_USE, {}, 0, 5, 2};
  unit->leader = 1;
  EXPECT_EQ(GetUnitRange(unit), 3);
  gEquipment[EQ_TANK].range = 0;
  EXPECT_EQ(GetUnitRange(unit), 0);
  EXPECT_EQ(GetUnitRange(nullptr), 0);

  const int nations[][3] = {{2, 273, 40}, {20, 103, 110}, {0, 373, 83}, {99, 373, 83}};
  for (const auto& n : nations) {
    PlayBack({1, 1000});
    EXPECT_EQ(RandomLeaderNameId(n[0]), n[1]) << n[0];
    EXPECT_EQ(RandomLeaderNameId(n[0]), n[1] + n[2] - 1) << n[0];   // clamped to the count
  }
  gDicePlayback = 0;
  EXPECT_NE(GetLeaderName(3), nullptr);
}

}  // namespace
