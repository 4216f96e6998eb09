// Victory: the set-up lists and marks, starting prestige, and every result of the check.
#include <gtest/gtest.h>

#include "game/campaign_progress.h"
#include "game/map.h"
#include "game/player.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Player 0 (human, side 0) must take (2,2) and (5,3), held by player 1 (computer, side 1),
// which must take (7,6) from player 0.
class VictoryCheck : public ::testing::Test {
protected:
    // Marks and owners are set before BuildVictoryHexLists, because the lists are made from them.
    // A list's index is the side that has to take the hexes, not the side that holds them at the
    // start.
    void SetUp() override
    {
        SetUpScenarioFixture(10, 8, TERRAIN_CLEAR);
        AddFixturePlayer(0, 0);
        AddFixturePlayer(1, 1, true);
        for (auto [x, y] : {std::pair{2, 2}, std::pair{5, 3}}) {
            SetFixtureVictoryHex(x, y, 1);
            SetFixtureHexOwner(x, y, 1);
        }
        SetFixtureVictoryHex(7, 6, 0);
        SetFixtureHexOwner(7, 6, 0);
        BuildVictoryHexLists();
        StartLogCapture();
    }
    void TearDown() override { StopLogCapture(); }

    // Runs the check afresh and compares both its return value and the stored result. The side is
    // compared just when there is a result, so the 0 passed along with RESULT_NONE means nothing.
    void Expect(u8 result, u8 side)
    {
        EXPECT_EQ(CheckVictory(), result);
        EXPECT_EQ(gScenarioResult, result);
        if (result != RESULT_NONE) {
            EXPECT_EQ(gResultSide, side);
        }
    }
};

}  // namespace

TEST_F(VictoryCheck, ListsFollowTheStartingSide)
{
    ASSERT_EQ(gVictoryHexCount[0], 2);
    ASSERT_EQ(gVictoryHexCount[1], 1);
    EXPECT_EQ(int(gVictoryHexes[0][0].x), 2);   // row order: (2,2) before (5,3)
    EXPECT_EQ(int(gVictoryHexes[0][1].x), 5);
    EXPECT_EQ(int(gVictoryHexes[0][1].active), 1);
    EXPECT_EQ(int(gVictoryHexes[1][0].y), 6);
    // A hex without a victory mark belongs to neither side, which is given as 2.
    EXPECT_EQ(GetVictoryHexSide(4, 4), 2);
    EXPECT_EQ(CountVictoryHexes(0), 0);
    EXPECT_EQ(CountVictoryHexes(1), 0);
    // Side 2 does not exist, and -1 sets that answer apart from a side that holds no target yet.
    EXPECT_EQ(CountVictoryHexes(2), -1);
    // The owner is read from the map at each count, so the lists need not be built again after a
    // capture.
    SetFixtureHexOwner(2, 2, 0);
    EXPECT_EQ(CountVictoryHexes(0), 1);
    EXPECT_EQ(CountVictoryHexes(1), -1);   // side 0 holds one of its own targets
}

// The same position is judged twice. One hex of two wins while side 0 is defensive; once it is
// marked offensive, the next check goes back to no result until the second hex falls.
TEST_F(VictoryCheck, SingleScenarioDefensiveSideNeedsOneHexOffensiveAll)
{
    Expect(RESULT_NONE, 0);
    SetFixtureHexOwner(2, 2, 0);
    Expect(RESULT_VICTORY, 0);

    gScenario.offensive[0] = 1;
    Expect(RESULT_NONE, 0);
    SetFixtureHexOwner(5, 3, 0);
    Expect(RESULT_VICTORY, 0);
}

TEST_F(VictoryCheck, SingleScenarioComputerWinIsTheHumansLoss)
{
    // (7,6) is the one target of side 1, so this single capture completes its list.
    SetFixtureHexOwner(7, 6, 1);
    Expect(RESULT_LOSS, 0);
    // With no human at all the winner's victory stands.
    gPlayerTable[0].computer = 1;
    Expect(RESULT_VICTORY, 1);
}

TEST_F(VictoryCheck, AnEmptyListIsNeverAllHeld)
{
    // An offensive side needs its whole list. With an empty list 0 of 0 hexes are held, which a
    // plain comparison of counts would take for a win.
    gScenario.offensive[1] = 1;
    ScenarioCellPtr(7, 6)->bits &= ~u32(HEX_VICTORY);
    BuildVictoryHexLists();
    ASSERT_EQ(gVictoryHexCount[1], 0);
    Expect(RESULT_NONE, 0);
}

// Turn 30 is the last one that may be played and 31 the first beyond it. IsScenarioOver also
// stores the result it finds, which is why turning the clock back to 2 does not reopen the
// scenario.
TEST_F(VictoryCheck, LastTurnPassedIsALossAndTheScenarioIsOver)
{
    gTurn = 30;
    EXPECT_FALSE(IsScenarioOver());
    gTurn = 31;
    EXPECT_TRUE(IsScenarioOver());
    EXPECT_EQ(gScenarioResult, RESULT_LOSS);
    EXPECT_EQ(gResultSide, 0);   // player 0's side: the loss names the side that lost
    EXPECT_TRUE(LogContains("ran out of time 31 30"));
    gTurn = 2;
    EXPECT_TRUE(IsScenarioOver());   // a stored result stays
}

TEST_F(VictoryCheck, ForcedResultOverridesEverything)
{
    // Both targets are taken first, so that the ordinary rules would name side 0 the winner and
    // the forced result has something to override.
    SetFixtureHexOwner(2, 2, 0);
    SetFixtureHexOwner(5, 3, 0);
    gForcedResultSide = 1;
    gForcedResult = RESULT_BRILLIANT;
    Expect(RESULT_BRILLIANT, 1);
    // The side alone switches the force off; gForcedResult still holds RESULT_BRILLIANT here.
    gForcedResultSide = 2;   // none
    Expect(RESULT_VICTORY, 0);
}

// The limits 6, 8 and 10 are the last turns for a brilliant, a plain and a minor victory, each
// counted in: turn 6 is still brilliant, 7 falls under 8, 9 under 10, and 11 is past them all.
// Here both targets are needed, although side 0 is not marked offensive.
TEST_F(VictoryCheck, CampaignByTurnLimits)
{
    gCampaignActive = 1;
    gScenario.turnLimits[0] = 6;
    gScenario.turnLimits[1] = 8;
    gScenario.turnLimits[2] = 10;
    SetFixtureHexOwner(2, 2, 0);
    gTurn = 5;
    Expect(RESULT_NONE, 0);   // one of two held
    SetFixtureHexOwner(5, 3, 0);
    struct Case { int turn; u8 result; };
    const Case cases[] = {{5, RESULT_BRILLIANT}, {6, RESULT_BRILLIANT}, {7, RESULT_VICTORY},
                          {9, RESULT_MINOR}, {11, RESULT_LOSS}};
    for (const Case& c : cases) {
        gTurn = s16(c.turn);
        Expect(c.result, 0);
    }
    SetFixtureHexOwner(7, 6, 1);   // the other side took one of its own
    // Turn 5 earned a brilliant victory above with the same two targets, so the loss can only come
    // from the hex at (7,6).
    gTurn = 5;
    Expect(RESULT_LOSS, 0);
}

// The counts 2, 1 and 1 are the hexes needed for a brilliant, a plain and a minor victory. After
// the last turn one hex gives a victory, as 1 >= 1; with the second count raised to 2 it is enough
// for the minor one only. Two hexes win at once, here in turn 3.
TEST_F(VictoryCheck, CampaignByHexCounts)
{
    gCampaignActive = 1;
    gScenario.victoryCounts[0] = 2;
    gScenario.victoryCounts[1] = 1;
    gScenario.victoryCounts[2] = 1;
    Expect(RESULT_NONE, 0);
    gTurn = 31;
    Expect(RESULT_LOSS, 0);
    SetFixtureHexOwner(2, 2, 0);
    gTurn = 12;
    Expect(RESULT_NONE, 0);   // before the end only the brilliant count decides
    gTurn = 31;
    Expect(RESULT_VICTORY, 0);
    gScenario.victoryCounts[1] = 2;
    Expect(RESULT_MINOR, 0);
    SetFixtureHexOwner(5, 3, 0);
    gTurn = 3;
    Expect(RESULT_BRILLIANT, 0);
}

TEST(VictorySetUp, AirfieldsPortsAndSideBits)
{
    SetUpScenarioFixture(10, 8, TERRAIN_CLEAR);
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    SetFixtureTerrain(3, 3, TERRAIN_AIRFIELD);   // owned
    SetFixtureTerrain(3, 4, TERRAIN_AIRFIELD);   // south of it, unowned
    SetFixtureTerrain(8, 1, TERRAIN_AIRFIELD);   // alone, unowned
    SetFixtureTerrain(5, 5, TERRAIN_PORT);
    SetFixtureTerrain(6, 6, TERRAIN_PORT);       // unowned port
    // Owners are set before the three calls below, which derive control hexes, supply marks and
    // side bits from them.
    SetHexOwner(ScenarioCellPtr(3, 3), 1);
    SetHexOwner(ScenarioCellPtr(5, 5), 1);
    BuildAirfieldList();
    MarkOwnedPortsSupply();
    SetHexSideBits();

    ASSERT_EQ(gAirfieldCount, 3);
    struct Case { int x, y, controlX, controlY; };
    // The list runs row by row, so (8,1) comes first. The unowned (3,4) touches the owned (3,3)
    // and takes it as its control hex, while (8,1) has no neighbour and controls itself.
    const Case cases[] = {{8, 1, 8, 1}, {3, 3, 3, 3}, {3, 4, 3, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(int(gAirfields[i].x), cases[i].x) << i;
        EXPECT_EQ(int(gAirfields[i].y), cases[i].y) << i;
        EXPECT_EQ(int(gAirfields[i].controlX), cases[i].controlX) << i;
        EXPECT_EQ(int(gAirfields[i].controlY), cases[i].controlY) << i;
    }
    // A group of airfields is held by whoever holds its owned hex.
    EXPECT_TRUE(IsAirfieldOwnedBySide(3, 4, 1));
    EXPECT_FALSE(IsAirfieldOwnedBySide(3, 4, 0));
    // Three ways to be refused: an airfield nobody owns, a hex that is no airfield, and a side
    // that does not exist.
    EXPECT_FALSE(IsAirfieldOwnedBySide(8, 1, 1));
    EXPECT_FALSE(IsAirfieldOwnedBySide(4, 4, 1));
    EXPECT_FALSE(IsAirfieldOwnedBySide(3, 3, 4));
    EXPECT_TRUE(ScenarioCellPtr(5, 5)->bits & HEX_SUPPLY);
    EXPECT_FALSE(ScenarioCellPtr(6, 6)->bits & HEX_SUPPLY);
    const u32 sides = HEX_SIDE | HEX_START_SIDE;
    EXPECT_EQ(ScenarioCellPtr(3, 3)->bits & sides, sides);
    EXPECT_EQ(ScenarioCellPtr(3, 4)->bits & sides, 0u);

    // A port supplies its owner's side; a supply unit supplies its own hex with units.
    EXPECT_TRUE(IsSupplyHex(5, 5, 1, false));
    EXPECT_FALSE(IsSupplyHex(5, 5, 0, false));
    DefineFixtureEquipment(4, {.equipClass = CLASS_TRUCK, .flags = EQUIP_VALID | EQUIP_SUPPLY});
    Unit* truck = PlaceFixtureUnit(0, 4, 2, 2);
    EXPECT_TRUE(IsSupplyHex(2, 2, 0, true));
    EXPECT_FALSE(IsSupplyHex(2, 2, 0, false));
    // A truck still waiting to be deployed supplies nothing, even on the hex where it was placed.
    truck->flags |= UF_IN_DEPLOY_LIST;
    EXPECT_FALSE(IsSupplyHex(2, 2, 0, true));
}

// 1000 at 150 percent gives 1500, and 50000 gives 75000, which is cut to 60000. Negative input
// ends at 0, and player 3 gets 0 despite his 700 because he is not in the game.
TEST(VictorySetUp, StartingPrestigeIsScaledAndBounded)
{
    SetUpScenarioFixture(4, 4, TERRAIN_CLEAR);
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    AddFixturePlayer(2, 0);
    gScenario.players[0].prestige = 1000;
    gScenario.players[1].prestige = 50000;
    gScenario.players[2].prestige = -20;
    gScenario.players[3].prestige = 700;   // not in game
    gPrestigePercent[0] = 150;
    gPrestigePercent[1] = 150;
    gPrestigePercent[2] = -1;
    SetStartingPrestige(false);
    EXPECT_EQ(gPrestige[0], 1500);
    EXPECT_EQ(gPrestige[1], 60000);
    EXPECT_EQ(gPrestige[2], 0);
    EXPECT_EQ(gPrestige[3], 0);

    // A continuing campaign: the human keeps his prestige (scaled), the computer does not.
    gPrestige[0] = 400;
    gPrestigePercent[0] = 100;
    gPrestigePercent[1] = 100;
    SetStartingPrestige(true);
    EXPECT_EQ(gPrestige[0], 400);
    // The computer starts again from the scenario's 50000 and not from the 60000 it had.
    EXPECT_EQ(gPrestige[1], 50000);
}
