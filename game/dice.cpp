// dice.cpp -- the game's one generator, and the record and playback of rolls.
// Owns gDiceTable and the dice modes; the actions set and restore the modes themselves.
#include "game/dice.h"

#include <cstring>

#include "net/net_log.h"
#include "net/session.h"
#include "platform/clock.h"

s16 gDiceTable[DICE_TABLE_SIZE];
s16 gDiceIndex = 0;
u8 gDiceRecord = 0;
u8 gDicePlayback = 0;
u8 gReplayDiceKeep = 0;
s32 gSeed = 0;

static u32 gDiceState = 0;

// One step of the generator: the new state's bits 16-30, 0-32767.
static int DrawDice()
{
    gDiceState = gDiceState * 214013u + 2531011u;
    return int((gDiceState >> 16) & 0x7FFF);
}

int RandomBelow(int n)
{
    if (n <= 0)
        return 0;
    return DrawDice() % n;
}

static void AdvanceDiceIndex()
{
    // Deliberate: keeps counting past the table, but never wraps negative.
    if (gDiceIndex < 32767)
        ++gDiceIndex;
}

// A played-back entry comes from a network message: keep it within what the dice give.
static int ClampToRoll(int value, int count, int sides)
{
    const int low = count > 0 ? count : 0;
    const int high = count > 0 ? count * (sides > 0 ? sides : 1) : 0;
    return value < low ? low : (value > high ? high : value);
}

u16 RollDice(int count, int sides, int line, const char* file)
{
    const int fallback = count * sides / 2;
    const bool inTable = gDiceIndex >= 0 && gDiceIndex < DICE_TABLE_SIZE;
    int result = 0;
    if (gDicePlayback) {
        result = inTable ? ClampToRoll(gDiceTable[gDiceIndex], count, sides) : fallback;
        AdvanceDiceIndex();
    } else {
        for (int die = 0; die < count; ++die)
            result += sides > 0 ? RandomBelow(sides) + 1 : 1;
        if (gDiceRecord) {
            if (inTable)
                gDiceTable[gDiceIndex] = s16(result);
            else
                result = fallback;   // the dice were still rolled: the generator moved on
            AdvanceDiceIndex();
        }
    }
    NetLogPrintf(0, "RollDice(%d,%d) = %d from %s at line %d \n", count, sides, result, file, line);
    return u16(result);
}

void ResetDiceRecord()
{
    gDiceIndex = 0;
    if (!gReplayDiceKeep)
        std::memset(gDiceTable, 0, sizeof gDiceTable);
}

void SetSeed(s32 seed, int line, const char* file)
{
    if (!gNetworkGame && seed == gSeed)
        return;
    gSeed = seed;
    gDiceState = u32(seed);
    NetLogPrintf(0, "SetSeed(%d) from %s at line %d \n", seed, file, line);
}

s32 ClockSeed()
{
    return static_cast<s32>(plat::CalendarSeconds());
}

void SeedFromClock()
{
    SetSeed(ClockSeed());
}

u32 GetDiceState()
{
    return gDiceState;
}
