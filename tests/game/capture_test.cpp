// Hex capture: the first-capture prestige, released reserves, victory; trigger rewards.
#include <gtest/gtest.h>

#include <cstring>

#include "game/capture.h"
#include "game/combat_values.h"
#include "game/dice.h"
#include "game/hex_capture.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "tests/support/combat_fixture.h"

namespace {

// A unit of player 0 standing on (4, 4), which player 1 owns.
Unit* SetUpCaptureOf(u32 extraBits)
{
  SetUpCombatFixture(9, 9);
  SetFixtureHexOwner(4, 4, 1);
  ScenarioCellPtr(4, 4)->bits |= extraBits;
  gScenario.airLevel = 100;   // side 0 has no air supremacy
  return PlaceCombatUnit(0, CF_INFANTRY, 4, 4);
}

TEST(CaptureHex, FirstCapturePrestige)
{
  struct Case { u32 bits; int percent; bool leader43; int expected; };
  // A victory hex and a supply hex bring 25 each, and the two add up to 50; a hex that is neither
  // brings 10. The percentage scales the sum, so 50 percent of 10 gives 5, and the leader doubles
  // 50 to 100.
  const Case cases[] = {
    {HEX_VICTORY | HEX_SUPPLY, 100, false, 50},
    {HEX_VICTORY | HEX_SUPPLY, 100, true, 100},
    {HEX_VICTORY, 100, false, 25},
    {0, 100, false, 10},
    {0, 50, false, 5},
    {HEX_VICTORY | HEX_CAPTURED_BEFORE, 100, false, 0},
  };
  for (const Case& c : cases) {
    // The fixture is built anew for each case, so gPrestige[0] holds the pay of this one capture.
    Unit* unit = SetUpCaptureOf(c.bits);
    gPrestigePercent[0] = c.percent;
    if (c.leader43) {
      gLeaders[0][0].flags = LEADER_IN_USE;
      gLeaders[0][0].ability = LEADER_CAPTURE_PRESTIGE;
      // Leader numbers count from 1, so 1 means gLeaders[0][0], and 0 means no leader.
      unit->leader = 1;
    }
    ASSERT_TRUE(CaptureHex(unit, false));
    EXPECT_EQ(gPrestige[0], c.expected) << std::hex << c.bits << std::dec << " at " << c.percent;
    // The mark is set by paid and unpaid captures alike; it is what brings the last case down to
    // 0.
    EXPECT_NE(ScenarioCellPtr(4, 4)->bits & HEX_CAPTURED_BEFORE, 0u);
  }
}

TEST(CaptureHex, PortGivesSupplyAndReactionHexReleasesReserves)
{
  Unit* unit = SetUpCaptureOf(HEX_REACTION_SIDE0);
  SetFixtureTerrain(4, 4, TERRAIN_PORT);
  Unit* reserve = PlaceCombatUnit(1, CF_TANK, 0, 0);
  reserve->status = US_RESERVE;
  // Due on turn 9; taking the reaction hex brings it forward to the current turn, 3.
  reserve->arrivalTurn = 9;
  Unit* waiting = PlaceCombatUnit(1, CF_TANK, 0, 0);
  waiting->status = US_RESERVE;
  // An arrival turn of 0 is left alone by the release.
  waiting->arrivalTurn = 0;
  gTurn = 3;
  ASSERT_TRUE(CaptureHex(unit, false));
  const ScenarioHex* cell = ScenarioCellPtr(4, 4);
  EXPECT_NE(cell->bits & HEX_SUPPLY, 0u);
  // The bit is cleared, so the hex releases the reserves only once.
  EXPECT_EQ(cell->bits & HEX_REACTION_SIDE0, 0u);
  EXPECT_EQ(reserve->arrivalTurn, 3);
  EXPECT_EQ(waiting->arrivalTurn, 0);
  EXPECT_EQ(gPrestige[0], 25);   // a Port becomes a supply hex: 25, and is no victory hex
}

TEST(CaptureHex, VictoryHexCaptureDecidesTheScenario)
{
  Unit* unit = SetUpCaptureOf(0);
  SetFixtureVictoryHex(4, 4, 1);
  BuildVictoryHexLists();
  // There is no result while player 1 holds the hex, so the victory below comes from the capture
  // alone.
  EXPECT_EQ(CheckVictory(), RESULT_NONE);
  ASSERT_TRUE(CaptureHex(unit, false));
  EXPECT_EQ(CheckVictory(), RESULT_VICTORY);
  EXPECT_EQ(gResultSide, 0);
}

TEST(GoodTrigger, FiresItsRewardOncePerSide)
{
  Unit* unit = SetUpCaptureOf(HEX_TRIGGER_SIDE0);
  // Level 6 rules out the experience reward, which a unit of level 2 does get in the played-back
  // cases below. The dice can therefore stay random here.
  unit->level = 6;
  gLeaders[0][0].flags = LEADER_IN_USE;
  gLeaders[0][0].ability = 9;
  unit->leader = 1;
  gScenario.triggerPrestige[0] = 77;
  gScenario.triggerEndTurn[0] = 5;
  ASSERT_TRUE(CaptureHex(unit, false));
  EXPECT_EQ(gPrestige[0], 10 + 77);   // every reward falls through to prestige
  EXPECT_EQ(ScenarioCellPtr(4, 4)->bits & HEX_TRIGGER_SIDE0, 0u);
  EXPECT_EQ(gDiceRecord, 0);           // its own record ended with it
  // Lost and taken back: neither the capture nor the trigger pays again.
  SetFixtureHexOwner(4, 4, 1);
  ASSERT_TRUE(CaptureHex(unit, false));
  // Still 10 + 77: HEX_CAPTURED_BEFORE holds back the 10, and the cleared trigger bit holds back
  // the 77.
  EXPECT_EQ(gPrestige[0], 87);
}

TEST(GoodTrigger, TriggerEndsAfterItsTurn)
{
  Unit* unit = SetUpCaptureOf(HEX_TRIGGER_SIDE0);
  gScenario.triggerPrestige[0] = 77;
  // The trigger holds through turn 2, and the capture comes on turn 3.
  gScenario.triggerEndTurn[0] = 2;
  gTurn = 3;
  ASSERT_TRUE(CaptureHex(unit, false));
  EXPECT_EQ(gPrestige[0], 10);
  // A trigger that did not fire keeps its bit; only the 10 for the capture was paid.
  EXPECT_NE(ScenarioCellPtr(4, 4)->bits & HEX_TRIGGER_SIDE0, 0u);
}

TEST(GoodTrigger, PlayedBackRollsPickTheReward)
{
  struct Case { int roll; int level; bool hasLeader; int expected; };
  const Case cases[] = {
    {1, 6, true, TRIGGER_PRESTIGE},     // no campaign, no air supremacy, a leader, level 6
    {4, 2, true, TRIGGER_EXPERIENCE},
    {1, 2, true, TRIGGER_EXPERIENCE},   // falls through to the first it can give
    {5, 2, false, TRIGGER_PRESTIGE},
  };
  for (const Case& c : cases) {
    Unit* unit = SetUpCaptureOf(HEX_TRIGGER_SIDE0);
    unit->level = static_cast<u8>(c.level);
    if (c.hasLeader) {
      gLeaders[0][0].flags = LEADER_IN_USE;
      gLeaders[0][0].ability = 9;
      unit->leader = 1;
    }
    gScenario.triggerPrestige[0] = 40;
    std::memset(gDiceTable, 0, sizeof gDiceTable);
    // The roll goes into slot 0 and the index back to 0, so the first die that GoodTrigger asks
    // for is this one.
    gDiceTable[0] = static_cast<s16>(c.roll);
    gDiceIndex = 0;
    gDicePlayback = 1;
    // Called directly, without a capture, so the prestige is the trigger's 40 with no 10 added.
    EXPECT_EQ(GoodTrigger(4, 4, unit, true), c.expected) << "roll " << c.roll;
    EXPECT_EQ(gPrestige[0], c.expected == TRIGGER_PRESTIGE ? 40 : 0);
    if (c.expected == TRIGGER_EXPERIENCE) {
      EXPECT_EQ(unit->experience, 100);
    }
    // Playback is a global mode and has to be switched off, or later rolls would be read from this
    // table.
    gDicePlayback = 0;
  }
}

TEST(GoodTrigger, AirPointsWithAirSupremacy)
{
  Unit* unit = SetUpCaptureOf(HEX_TRIGGER_SIDE0);
  gScenario.airLevel = 0;   // side 0 holds the air
  gScenario.players[0].airPoints = 5;
  std::memset(gDiceTable, 0, sizeof gDiceTable);
  // The first roll, 2, leads to the air points and the second, 11, is their amount: 5 + 11 = 16.
  gDiceTable[0] = 2;
  gDiceTable[1] = 11;
  gDiceIndex = 0;
  gDicePlayback = 1;
  EXPECT_EQ(GoodTrigger(4, 4, unit, true), TRIGGER_AIR_POINTS);
  EXPECT_EQ(gScenario.players[0].airPoints, 16);
  gDicePlayback = 0;
}

}  // namespace
