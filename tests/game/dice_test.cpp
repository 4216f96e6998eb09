// Dice: the generator, record and playback, the fallback past the table, the seed rules.
#include <gtest/gtest.h>

#include <vector>

#include "game/dice.h"
#include "net/session.h"

namespace {

// Fresh modes and a known generator state for every test.
void ResetDice(s32 seed)
{
    gDiceRecord = 0;
    gDicePlayback = 0;
    gReplayDiceKeep = 0;
    gNetworkGame = 0;
    ResetDiceRecord();
    gSeed = seed + 1;   // differs, so SetSeed reseeds
    SetSeed(seed);
}

std::vector<int> RollMany(int n, int count, int sides)
{
    std::vector<int> rolls;
    for (int i = 0; i < n; ++i)
        rolls.push_back(RollDice(count, sides));
    return rolls;
}

}  // namespace

TEST(DiceGenerator, SeededSequenceFollowsTheFormula)
{
    // Seed 1: the first draws of state * 214013 + 2531011, bits 16-30.
    ResetDice(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected)
        EXPECT_EQ(RandomBelow(32768), value);

    // A die is draw mod sides + 1, and the state is the formula's.
    ResetDice(777);
    u32 state = 777;
    for (int i = 0; i < 50; ++i) {
        state = state * 214013u + 2531011u;
        EXPECT_EQ(RollDice(1, 20), int((state >> 16) & 0x7FFF) % 20 + 1);
    }
    EXPECT_EQ(GetDiceState(), state);
}

TEST(DiceGenerator, DegenerateDiceDrawNothing)
{
    ResetDice(5);
    const u32 before = GetDiceState();
    EXPECT_EQ(RollDice(2, 0), 2);
    EXPECT_EQ(RollDice(0, 6), 0);
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-3), 0);
    EXPECT_EQ(GetDiceState(), before);
}

TEST(DiceRecord, PlaybackRepeatsARecordedActionAndFallsBackPastTheTable)
{
    ResetDice(4242);
    gDiceRecord = 1;
    const std::vector<int> acted = RollMany(DICE_TABLE_SIZE + 3, 3, 6);
    gDiceRecord = 0;

    // Another machine: a different generator state, the same table.
    SetSeed(99);
    gDicePlayback = 1;
    gDiceIndex = 0;
    const std::vector<int> played = RollMany(DICE_TABLE_SIZE + 3, 3, 6);
    gDicePlayback = 0;

    EXPECT_EQ(played, acted);
    for (int i = DICE_TABLE_SIZE; i < DICE_TABLE_SIZE + 3; ++i) {
        EXPECT_EQ(acted[i], 3 * 6 / 2) << i;
        EXPECT_EQ(played[i], 3 * 6 / 2) << i;
    }
    EXPECT_EQ(gDiceIndex, DICE_TABLE_SIZE + 3);
}

TEST(DiceRecord, RecordingPastTheTableStillAdvancesTheGenerator)
{
    ResetDice(10);
    gDiceRecord = 1;
    gDiceIndex = DICE_TABLE_SIZE;
    const u32 before = GetDiceState();
    EXPECT_EQ(RollDice(2, 7), 7);
    EXPECT_NE(GetDiceState(), before);
    gDiceRecord = 0;
}

TEST(DicePlayback, ReturnsTableEntriesClampedToTheRoll)
{
    ResetDice(3);
    struct Case { s16 entry; int count, sides, expected; };
    const Case cases[] = {
        {37, 1, 100, 37},
        {999, 1, 6, 6},     // a forged entry cannot exceed the die
        {-5, 1, 6, 1},
        {0, 2, 6, 2},
        {5, 2, 0, 2},       // dice without sides only ever give 1 each
    };
    gDicePlayback = 1;
    for (const Case& c : cases) {
        gDiceTable[0] = c.entry;
        gDiceIndex = 0;
        const u32 before = GetDiceState();
        EXPECT_EQ(RollDice(c.count, c.sides), c.expected) << c.entry;
        EXPECT_EQ(GetDiceState(), before);   // playback rolls no die
    }
    gDicePlayback = 0;
}

TEST(DicePlayback, IndexNeverWrapsNegative)
{
    ResetDice(3);
    gDicePlayback = 1;
    gDiceIndex = 32767;
    EXPECT_EQ(RollDice(1, 10), 5);
    EXPECT_EQ(gDiceIndex, 32767);
    gDicePlayback = 0;
}

TEST(DiceSeed, SameSeedRestartsOnlyInANetworkGame)
{
    ResetDice(100);
    const int first = RandomBelow(32768);
    SetSeed(100);   // same seed outside a network game: the sequence runs on
    const int second = RandomBelow(32768);
    ResetDice(100);
    RandomBelow(32768);
    EXPECT_EQ(RandomBelow(32768), second);

    gNetworkGame = 1;
    SetSeed(100);   // same seed in a network game: restarts
    EXPECT_EQ(RandomBelow(32768), first);
    gNetworkGame = 0;
}

TEST(DiceRecord, ResetKeepsTheTableDuringReplay)
{
    ResetDice(1);
    gDiceTable[5] = 12;
    gDiceIndex = 9;
    gReplayDiceKeep = 1;
    ResetDiceRecord();
    EXPECT_EQ(gDiceIndex, 0);
    EXPECT_EQ(gDiceTable[5], 12);
    gReplayDiceKeep = 0;
    ResetDiceRecord();
    EXPECT_EQ(gDiceTable[5], 0);
}
