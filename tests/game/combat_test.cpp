// The attack sequence: replay from recorded dice, side-effect-free predictions, overrun,
// reactive artillery, the extra attack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/combat.h"
#include "game/combat_values.h"
#include "game/dice.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "tests/support/combat_fixture.h"

namespace {

// Every table an attack may touch, as bytes.
std::vector<u8> SnapshotTables()
{
  std::vector<u8> bytes;
  auto add = [&bytes](const void* data, size_t size) {
    const u8* p = static_cast<const u8*>(data);
    bytes.insert(bytes.end(), p, p + size);
  };
  add(gUnitTable, sizeof gUnitTable);
  add(&gScenario, sizeof gScenario);
  add(gPlayerTable, sizeof gPlayerTable);
  add(gSpotMap, sizeof gSpotMap);
  add(&gMap, sizeof gMap);
  add(gLeaders, sizeof gLeaders);
  add(gPrestige, sizeof gPrestige);
  add(gDiceTable, sizeof gDiceTable);
  add(&gDiceIndex, sizeof gDiceIndex);
  add(&gDiceRecord, sizeof gDiceRecord);
  add(&gDicePlayback, sizeof gDicePlayback);
  const u32 state = GetDiceState();
  add(&state, sizeof state);
  return bytes;
}

// Infantry against infantry in the open, with enemy artillery behind the defender and a
// supporting tank beside the attacker.
void SetUpSkirmish()
{
  SetUpCombatFixture(10, 10);
  PlaceCombatUnit(0, CF_INFANTRY, 4, 4);
  PlaceCombatUnit(0, CF_TANK, 3, 4);
  Unit* defender = PlaceCombatUnit(1, CF_INFANTRY, 4, 5);
  defender->visibility = 4;
  Unit* artillery = PlaceCombatUnit(1, CF_ARTILLERY, 4, 7);
  artillery->visibility = 4;
}

TEST(PerformAttack, PredictionChangesNoTableAndNoDice)
{
  SetUpSkirmish();
  gDiceRecord = 1;   // an outer action's record must survive as well
  gDiceIndex = 3;
  const std::vector<u8> before = SnapshotTables();
  EXPECT_TRUE(PerformAttack(GetUnitPtr(0, 0), GetUnitPtr(1, 0), 1, false, true, true, true, false));
  EXPECT_EQ(SnapshotTables(), before);
  EXPECT_EQ(gCombatInProgress, 0);
  // The defensive artillery took part in the forecast: the attacker's copy lost strength.
  EXPECT_LT(int(gCombatants[0].unit.strength), 10);
  // The tank's overrun test is a prediction inside a real attack; that too is checked.
  EXPECT_TRUE(PerformAttack(GetUnitPtr(0, 1), GetUnitPtr(1, 0), 1, false, true, false, true, false));
  EXPECT_EQ(SnapshotTables(), before);
}

TEST(PerformAttack, PredictionIsRefusedWhileARealCombatRuns)
{
  SetUpSkirmish();
  gCombatInProgress = 1;
  EXPECT_FALSE(PerformAttack(GetUnitPtr(0, 0), GetUnitPtr(1, 0), 1, false, true, false, true, false));
  gCombatInProgress = 0;
}

// What a replayed combat must give alike: units, cells, leaders and prestige.
std::vector<u8> SnapshotResults()
{
  std::vector<u8> bytes;
  auto add = [&bytes](const void* data, size_t size) {
    const u8* p = static_cast<const u8*>(data);
    bytes.insert(bytes.end(), p, p + size);
  };
  add(gUnitTable, sizeof gUnitTable);
  add(&gScenario, sizeof gScenario);
  add(gLeaders, sizeof gLeaders);
  add(gPrestige, sizeof gPrestige);
  return bytes;
}

void RestoreResults(const std::vector<u8>& bytes)
{
  size_t at = 0;
  auto take = [&bytes, &at](void* data, size_t size) {
    std::memcpy(data, bytes.data() + at, size);
    at += size;
  };
  take(gUnitTable, sizeof gUnitTable);
  take(&gScenario, sizeof gScenario);
  take(gLeaders, sizeof gLeaders);
  take(gPrestige, sizeof gPrestige);
}

// Runs the attack of (0, 0) on (1, 0) locally, then again on "another machine" from the
// same start with another generator and the sender's dice; both ends must match.
void ExpectReplayMatches()
{
  const std::vector<u8> start = SnapshotResults();
  ASSERT_TRUE(PerformAttack(GetUnitPtr(0, 0), GetUnitPtr(1, 0), 1, false, false, false, true, false));
  ASSERT_GT(gDiceIndex, 0);
  EXPECT_EQ(gDiceRecord, 0);   // the modes are back as they were
  s16 dice[DICE_TABLE_SIZE];
  std::memcpy(dice, gDiceTable, sizeof dice);
  const std::vector<u8> after = SnapshotResults();
  EXPECT_NE(after, start);

  RestoreResults(start);
  SetSeed(999);
  std::memcpy(gDiceTable, dice, sizeof dice);
  gDiceIndex = 0;
  ASSERT_TRUE(PerformAttack(GetUnitPtr(0, 0), GetUnitPtr(1, 0), 1, false, false, false, false, true));
  EXPECT_EQ(SnapshotResults(), after);
  EXPECT_EQ(gDicePlayback, 0);
}

TEST(PerformAttack, RecordedCombatReplaysFromItsDice)
{
  SetUpSkirmish();
  ExpectReplayMatches();
  EXPECT_NE(GetUnitPtr(1, 1)->flags & UF_REACTIVE_FIRED, 0u);   // the defensive artillery fired
  EXPECT_GT(int(GetUnitPtr(0, 0)->experience) + int(GetUnitPtr(1, 0)->experience), 0);
}

TEST(PerformAttack, ReplayedRetreatEndsOnTheSameHex)
{
  SetUpCombatFixture(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      SetFixtureHexOwner(x, y, 0);   // a retreat captures a hex
  PlaceCombatUnit(0, CF_TANK, 4, 4);
  Unit* defender = PlaceCombatUnit(1, CF_INFANTRY, 4, 5);
  defender->suppression = 8;   // nearly broken: it falls back
  ExpectReplayMatches();
  EXPECT_EQ(defender->status, US_ON_MAP);
  EXPECT_GT(HexDistance(defender->x, defender->y, 4, 4), 1);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(defender->x, defender->y)), 1);
}

TEST(PerformAttack, TankOverrunsAWeakDefenderWithoutDice)
{
  SetUpCombatFixture(10, 10);
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 4, 4);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 4, 5);
  infantry->strength = 1;
  ASSERT_TRUE(PerformAttack(tank, infantry, 1, false, false, false, true, false));
  EXPECT_EQ(gDiceIndex, 0);                 // the forecast decided it: nothing was rolled
  EXPECT_EQ(infantry->status, US_FREE);     // destroyed, and not revived by the copy-back
  EXPECT_EQ(tank->strength, 10);
  EXPECT_NE(tank->flags & UF_OVERRAN, 0u);
  EXPECT_EQ(tank->ammo, 8);                 // the overrun used a shot
  EXPECT_GT(tank->experience, 0);
}

TEST(PerformAttack, AttackerKnockedOutByArtilleryNeverFires)
{
  SetUpCombatFixture(10, 10);
  Unit* attacker = PlaceCombatUnit(0, CF_INFANTRY, 4, 4);
  Unit* defender = PlaceCombatUnit(1, CF_INFANTRY, 4, 5);
  PlaceCombatUnit(1, CF_ARTILLERY, 4, 6);   // hidden: it still fires in a real attack
  gEquipment[CF_ARTILLERY].attack[TARGET_SOFT] = 40;
  // The forecast does not count the hidden artillery: there the attacker fires.
  ASSERT_TRUE(PerformAttack(attacker, defender, 1, false, true, false, false, false));
  EXPECT_GT(int(gCombatants[0].unit.strength), 0);
  EXPECT_LT(int(gCombatants[1].unit.strength), 10);
  ASSERT_TRUE(PerformAttack(attacker, defender, 1, false, false, false, true, false));
  EXPECT_EQ(attacker->status, US_FREE);
  EXPECT_EQ(defender->strength, 10);
  EXPECT_NE(GetUnitPtr(1, 1)->flags & UF_REACTIVE_FIRED, 0u);
}

TEST(PerformAttack, ExtraAttackLeaderFiresTwice)
{
  SetUpCombatFixture(10, 10);
  Unit* attacker = PlaceCombatUnit(0, CF_INFANTRY, 4, 4);
  gLeaders[0][0].flags = LEADER_IN_USE;
  gLeaders[0][0].ability = LEADER_EXTRA_ATTACK;
  attacker->leader = 1;
  Unit* defender = PlaceCombatUnit(1, CF_INFANTRY, 4, 5);
  ASSERT_TRUE(PerformAttack(attacker, defender, 1, false, false, false, true, false));
  EXPECT_NE(attacker->flags & UF_EXTRA_ATTACK_USED, 0u);
  EXPECT_EQ(attacker->flags & UF_FIRED, 0u);
  ASSERT_TRUE(CanAttackTarget(attacker, defender, 1, true, false, false));
  ASSERT_TRUE(PerformAttack(attacker, defender, 1, false, false, false, true, false));
  EXPECT_NE(attacker->flags & UF_FIRED, 0u);
  EXPECT_FALSE(CanAttackTarget(attacker, defender, 1, true, false, false));
}

}  // namespace

namespace {

TEST(FireHiddenADA, HiddenAirDefenceFiresAtTheActiveAircraft)
{
  SetUpCombatFixture(10, 10);
  Unit* fighter = PlaceCombatUnit(0, CF_FIGHTER, 4, 4);
  Unit* ada = PlaceCombatUnit(1, CF_AIR_DEFENSE, 4, 6);   // hidden, range 3
  Unit* far = PlaceCombatUnit(1, CF_AIR_DEFENSE, 9, 9);   // out of reach
  gCurrentPlayer = 0;
  gCurrentUnit = fighter->slot;
  ASSERT_TRUE(FireHiddenADA(false, false));
  EXPECT_LT(int(fighter->strength), 10);
  EXPECT_NE(fighter->flags & UF_TURNED_BACK, 0u);
  EXPECT_EQ(ada->visibility & 0x0F, 3);
  EXPECT_EQ(far->visibility & 0x0F, 0);
  EXPECT_EQ(gDiceRecord, 0);   // its own record ended with it
  EXPECT_GT(gDiceIndex, 0);
  // Without fog of war nothing is hidden, so nothing fires unseen.
  gFogOfWar = 0;
  const int strength = fighter->strength;
  EXPECT_FALSE(FireHiddenADA(false, false));
  EXPECT_EQ(int(fighter->strength), strength);
}

TEST(FireHiddenADA, ItsLossesOweNothingToTheLastAttacksLossCap)
{
  SetUpCombatFixture(10, 10);
  Unit* fighter = PlaceCombatUnit(0, CF_FIGHTER, 4, 4);
  PlaceCombatUnit(1, CF_AIR_DEFENSE, 4, 6);
  Unit* led = PlaceCombatUnit(0, CF_INFANTRY, 7, 2);   // its leader caps losses to the odds
  gLeaders[0][0].flags = LEADER_IN_USE;
  gLeaders[0][0].ability = LEADER_EXPECTED_LOSSES;
  led->leader = 1;
  Unit* enemy = PlaceCombatUnit(1, CF_INFANTRY, 7, 3);
  enemy->visibility = 4;
  gCurrentPlayer = 0;
  gCurrentUnit = fighter->slot;
  gCapLossesToExpectation = 0;
  const std::vector<u8> start = SnapshotResults();
  auto fireAtTheFighter = [&] {
    SetSeed(1);   // the same seed twice in a row would be ignored
    SetSeed(15);
    gDiceIndex = 0;
    EXPECT_TRUE(FireHiddenADA(false, false));
    return int(fighter->strength);
  };
  const int plain = fireAtTheFighter();
  ASSERT_LT(plain, 10);

  // A forecast by the capped leader leaves the flag as it found it.
  RestoreResults(start);
  ASSERT_TRUE(PerformAttack(led, enemy, 1, false, true, false, false, false));
  EXPECT_EQ(gCapLossesToExpectation, 0);
  EXPECT_EQ(fireAtTheFighter(), plain);

  // After the leader's real attack the flag may stay set; hidden fire still ignores it.
  RestoreResults(start);
  gCapLossesToExpectation = 1;
  EXPECT_EQ(fireAtTheFighter(), plain);
  EXPECT_EQ(gCapLossesToExpectation, 1);
  gCapLossesToExpectation = 0;
}

TEST(CombatTableDump, LogsEveryPairAndChangesNoTable)
{
  SetUpCombatFixture(10, 10);
  for (int id = 1; id <= CF_AIR_DEFENSE; ++id)
    gEquipment[id].flags &= ~EQUIP_VALID;
  gEquipment[CF_TANK].flags |= EQUIP_VALID;
  gEquipment[CF_INFANTRY].flags |= EQUIP_VALID;
  const std::vector<u8> before = SnapshotTables();
  StartLogCapture();
  DumpCombatTable();
  EXPECT_TRUE(LogContains("vs (  2)"));
  EXPECT_TRUE(LogContains("vs (  1)"));
  EXPECT_TRUE(LogContains("Losses"));
  StopLogCapture();
  EXPECT_EQ(gCombatTableDump, 0);
  EXPECT_EQ(SnapshotTables(), before);
  ClearLogCapture();
}

}  // namespace

namespace {

TEST(PerformAttack, StreetFighterAdvancesIntoTheCityAndTakesIt)
{
  SetUpCombatFixture(10, 10);
  SetFixtureTerrain(4, 5, TERRAIN_CITY);
  SetFixtureHexOwner(4, 5, 1);
  SetFixtureVictoryHex(4, 5, 1);
  BuildVictoryHexLists();
  Unit* attacker = PlaceCombatUnit(0, CF_INFANTRY, 4, 4);
  gLeaders[0][0].flags = LEADER_IN_USE;
  gLeaders[0][0].ability = LEADER_STREET_FIGHTER;
  attacker->leader = 1;
  Unit* defender = PlaceCombatUnit(1, CF_INFANTRY, 4, 5);
  defender->strength = 1;
  PlaceCombatUnit(1, CF_TANK, 8, 8);   // its side is not wiped out
  // Every die a 20, as a received attack would play them back.
  for (s16& die : gDiceTable)
    die = 20;
  gDiceIndex = 0;
  ASSERT_TRUE(PerformAttack(attacker, defender, 1, false, false, false, false, true));
  EXPECT_EQ(defender->status, US_FREE);
  EXPECT_EQ(int(attacker->x), 4);
  EXPECT_EQ(int(attacker->y), 5);               // it followed into the City
  EXPECT_EQ(int(attacker->strength), 9);        // the defender's one shot
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(4, 5)), 0);
  EXPECT_EQ(int(gPrestige[0]), 25);
  EXPECT_EQ(gScenarioResult, RESULT_VICTORY);   // the attack's end checks the victory
}

}  // namespace
