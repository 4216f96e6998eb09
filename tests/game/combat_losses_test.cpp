// Combat losses: the d20 fire, losses, retreat and surrender, experience.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "game/combat_losses.h"
#include "game/combat_values.h"
#include "game/dice.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit_values.h"
#include "tests/support/combat_fixture.h"

namespace {

// The next rolls come from this list (as a message's dice would).
void PlayBackRolls(std::initializer_list<int> rolls)
{
  std::memset(gDiceTable, 0, sizeof gDiceTable);
  // The list has to fit into gDiceTable; slots behind it stay 0.
  int i = 0;
  for (int roll : rolls)
    gDiceTable[i++] = static_cast<s16>(roll);
  // Reading starts at slot 0, so gDiceIndex afterwards tells how many rolls were used.
  gDiceIndex = 0;
  gDicePlayback = 1;
  gDiceRecord = 0;
}

// Slot 0 fires shots at slot 1 with the given values.
void SetUpExchange(int attack, int defence, int shots, int targetStrength)
{
  SetUpCombatFixture(8, 8);
  Unit* firer = PlaceCombatUnit(0, CF_INFANTRY, 3, 3);
  Unit* target = PlaceCombatUnit(1, CF_INFANTRY, 3, 4);
  target->strength = static_cast<u8>(targetStrength);
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_TRUE(LoadCombatant(0, firer));
  ASSERT_TRUE(LoadCombatant(1, target));
  // The values are set after the loading, which fills the same records and would overwrite them.
  gCombatants[0].finalAttack = static_cast<s16>(attack);
  gCombatants[0].effectiveStrength = static_cast<u8>(shots);
  gCombatants[1].finalDefence = static_cast<s16>(defence);
  gCombatants[1].finalAttack = 0;
}

TEST(CombatLosses, NaturalTwentyAlwaysKillsAndOneNeverHits)
{
  struct Case { int attack; int defence; std::initializer_list<int> rolls; int kills; int suppression; };
  // The roll plus the difference kills from 15 and suppresses from 11. At difference 0 a 15 kills,
  // 14 and 11 suppress and 10 does nothing. At -10 a 19 comes to only 9 and misses, while the 20
  // kills although it comes to 10.
  const Case cases[] = {
    {1, 11, {20, 19, 1, 15}, 1, 0},           // diff -10: only the 20
    {14, 4, {1, 9, 5, 20}, 2, 2},              // diff +6: 1 misses, 9 and 20 kill, 5 suppresses
    {5, 5, {15, 11, 14, 10}, 1, 2},            // diff 0: 15 kills, 11 and 14 suppress
  };
  for (const Case& c : cases) {
    // There are as many shots as rolls, so each shot takes one die and the index check below can
    // be exact.
    SetUpExchange(c.attack, c.defence, static_cast<int>(c.rolls.size()), 10);
    PlayBackRolls(c.rolls);
    ResolveCombatRound(0, 1, 1, true, false);
    EXPECT_EQ(int(gCombatants[1].killsReceived), c.kills) << c.attack << " vs " << c.defence;
    EXPECT_EQ(int(gCombatants[1].suppressionReceived), c.suppression) << c.attack << " vs " << c.defence;
    EXPECT_EQ(gDiceIndex, static_cast<s16>(c.rolls.size()));
  }
}

TEST(CombatLosses, KillsCappedAtStrengthAndTheUnitIsDestroyed)
{
  // Five shots that all kill, against a strength of 3: the kills have to stop at 3.
  SetUpExchange(20, 0, 5, 3);
  PlayBackRolls({20, 20, 20, 20, 20});
  ResolveCombatRound(0, 1, 1, true, false);
  EXPECT_EQ(int(gCombatants[1].killsReceived), 3);
  EXPECT_EQ(ApplyCombatLosses(1, false, false), 0);
  EXPECT_TRUE(IsCombatantDestroyed(1));
  // This reads the unit table, not the working copy: applying the losses has already freed the
  // slot.
  EXPECT_EQ(GetUnitPtr(1, 0)->status, US_FREE);
  // The working copy stays destroyed when written back.
  WriteBackCombatant(1);
  EXPECT_EQ(GetUnitPtr(1, 0)->status, US_FREE);
}

TEST(CombatLosses, PredictionRollsNothingAndChangesNoTable)
{
  // A difference of +4 kills on rolls of 11 to 20, ten faces of twenty. Ten shots are thus
  // expected to kill 5, which leaves 5 of the strength of 10.
  SetUpExchange(8, 4, 10, 10);
  const u32 diceState = GetDiceState();
  Unit before[MAX_PLAYERS][MAX_UNITS];
  std::memcpy(before, gUnitTable, sizeof before);
  ResolveCombatRound(0, 1, 1, true, true);
  ApplyCombatLosses(1, true, true);
  // An unchanged generator state shows that the forecast was computed without drawing a number.
  EXPECT_EQ(GetDiceState(), diceState);
  EXPECT_EQ(std::memcmp(before, gUnitTable, sizeof before), 0);
  EXPECT_EQ(int(gCombatants[1].unit.strength), 5);   // hits 10 of 20 faces, 10 shots
}

TEST(CombatLosses, LossesNeverExceedStrength)
{
  SetUpExchange(8, 4, 10, 4);
  // Three kills leave 1 of the strength of 4, so only 1 of the 5 suppression can count, and the
  // effective strength falls to 0.
  gCombatants[1].killsReceived = 3;
  gCombatants[1].suppressionReceived = 5;
  gCombatants[1].effectiveStrength = 4;
  EXPECT_EQ(ApplyCombatLosses(1, true, true), 1);
  EXPECT_EQ(int(gCombatants[1].effectiveStrength), 0);
  EXPECT_EQ(int(gCombatants[1].unit.suppression), 1);   // kept: the rest of the strength
  // Applied kills are cleared, so applying losses again would not count them twice.
  EXPECT_EQ(int(gCombatants[1].killsReceived), 0);
}

TEST(CombatLosses, ExperienceLevelsAndTheLeaderChance)
{
  SetUpCombatFixture(8, 8);
  Unit* unit = PlaceCombatUnit(0, CF_INFANTRY, 3, 3);
  unit->level = 2;
  // A level is worth 100 experience: 250 + 50 = 300 gives level 3, and 200 more make 500 and level
  // 5.
  unit->experience = 250;
  unit->levelAnnounced = 4;
  unit->leaderChance = 100;
  GainExperience(50, unit);
  EXPECT_EQ(unit->level, 3);
  EXPECT_EQ(unit->leader, 0);     // no leader chance below the announced level
  EXPECT_EQ(unit->levelAnnounced, 4);
  GainExperience(200, unit);
  EXPECT_EQ(unit->level, 5);
  EXPECT_EQ(unit->levelAnnounced, 5);
  EXPECT_NE(unit->leader, 0);     // a chance of 100 always gives one
  GainExperience(0, unit);
  EXPECT_EQ(unit->experience, 500);
  GainExperience(70000, unit);
  EXPECT_EQ(unit->experience, 65535);   // saturated, never wrapped
  // The level stops at 6, however far the experience goes beyond it.
  EXPECT_EQ(unit->level, 6);
}

// A beaten ground defender next to an infantry attacker.
Unit* SetUpBeatenDefender(int equipmentId, int entrenchment)
{
  SetUpCombatFixture(9, 9);
  Unit* attacker = PlaceCombatUnit(0, CF_INFANTRY, 4, 3);
  Unit* loser = PlaceCombatUnit(1, equipmentId, 4, 4);
  loser->entrenchment = static_cast<u8>(entrenchment);
  // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT.
  EXPECT_TRUE(LoadCombatant(0, attacker));
  EXPECT_TRUE(LoadCombatant(1, loser));
  // With no effective strength left the defender counts as beaten. It is set after the loading,
  // which would overwrite it.
  gCombatants[1].effectiveStrength = 0;
  return loser;
}

TEST(CombatLosses, FortSurrendersEntrenchedInfantryStaysOthersRetreat)
{
  // The fort has no entrenchment here, so its surrender comes from being a fort.
  Unit* fort = SetUpBeatenDefender(CF_FORT, 0);
  EXPECT_EQ(RetreatOrSurrender(0, 1, false, false, false), RETREAT_SURRENDERED);
  EXPECT_EQ(fort->status, US_FREE);

  Unit* entrenched = SetUpBeatenDefender(CF_INFANTRY, 2);
  EXPECT_EQ(RetreatOrSurrender(0, 1, false, false, false), RETREAT_NONE);
  EXPECT_EQ(entrenched->y, 4);
  // In a close combat the entrenchment does not hold it.
  EXPECT_EQ(RetreatOrSurrender(0, 1, true, false, false), RETREAT_DONE);
  EXPECT_EQ(entrenched->status, US_ON_MAP);
  // It stood at distance 1 from the attacker on (4, 3) and must end farther away.
  EXPECT_GT(HexDistance(entrenched->x, entrenched->y, 4, 3), 1);
  EXPECT_EQ(gCombatants[1].unit.x, entrenched->x);   // the working copy followed the move
  EXPECT_EQ(gCombatants[1].unit.entrenchment, 0);
}

TEST(CombatLosses, RetreatSkipsEdgesOccupiedAndImpassableHexesOrSurrenders)
{
  Unit* loser = SetUpBeatenDefender(CF_INFANTRY, 0);
  // Surround it: every hex it could reach is blocked one way or another.
  for (int d : {0, 1, 3, 4, 5, 7}) {
    // StepToNeighbour moves the coordinates in place, so each pass starts again from the
    // defender's hex.
    int x = 4, y = 4;
    ASSERT_TRUE(StepToNeighbour(d, &x, &y));
    if (x == 4 && y == 3)
      continue;   // the attacker
    if (d == 4)
      SetFixtureTerrain(x, y, TERRAIN_OCEAN);
    else
      PlaceCombatUnit(0, CF_TANK, x, y);
  }
  int rx = -1, ry = -1;
  // The search is tried by itself first, so a failure shows whether the search or the surrender is
  // at fault.
  EXPECT_FALSE(FindRetreatHex(loser, &gCombatants[0].unit, &rx, &ry));
  EXPECT_EQ(RetreatOrSurrender(0, 1, true, false, false), RETREAT_SURRENDERED);
  EXPECT_EQ(loser->status, US_FREE);
}

TEST(CombatLosses, RetreatIntoAnEnemyHexCapturesIt)
{
  Unit* loser = SetUpBeatenDefender(CF_INFANTRY, 0);
  // With the whole map owned by player 0, the retreat ends on an enemy hex wherever it goes.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      SetFixtureHexOwner(x, y, 0);
  ASSERT_EQ(RetreatOrSurrender(0, 1, true, false, false), RETREAT_DONE);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(loser->x, loser->y)), 1);
  // The hex it left keeps its owner; only the hex where the retreat ends changes hands.
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(4, 4)), 0);
  // The usual 10 for the first capture of a plain hex, paid to the retreating side.
  EXPECT_EQ(gPrestige[1], 10);
}

}  // namespace
