// dice.h -- every chance of the game: rolls, their record and playback, the seed.
//
// One linear congruential generator (state * 214013 + 2531011, a draw is bits 16-30)
// that every machine of a network game runs alike. While recording, the first 200 rolls of
// an action are kept in gDiceTable for its network message; while playing back, the rolls
// come from that table. From the 201st roll on both modes give count * sides / 2.
// Main thread only. Cosmetic chance that must not shift a game uses another generator.
#pragma once

#include "platform/types.h"

constexpr int DICE_TABLE_SIZE = 200;

extern s16 gDiceTable[DICE_TABLE_SIZE];  // the 400-byte dice block of the network messages
extern s16 gDiceIndex;       // next entry; counts on past 199 (stops at 32767)
extern u8 gDiceRecord;       // set by a local action: store the rolls
extern u8 gDicePlayback;     // set by an applied message: return the stored rolls
extern u8 gReplayDiceKeep;   // a replay file plays: ResetDiceRecord keeps the table
extern s32 gSeed;            // last seed given to SetSeed (shared in network games)

// The sum of count dice of sides sides (a die of 0 or fewer sides gives 1). Played-back
// entries are clamped to what the roll could give, so a bad table never reaches a rule
// as an index out of range. line and file name the caller for the network trace.
u16 RollDice(int count, int sides, int line = __builtin_LINE(), const char* file = __builtin_FILE());

// Starts a fresh record: gDiceIndex = 0, the table zeroed unless gReplayDiceKeep.
void ResetDiceRecord();

// One draw mod n; 0 without a draw when n <= 0.
int RandomBelow(int n);

// Outside a network game a seed equal to gSeed changes nothing; otherwise gSeed = seed
// and the generator restarts from it.
void SetSeed(s32 seed, int line = __builtin_LINE(), const char* file = __builtin_FILE());

// The calendar time in seconds, as a seed.
s32 ClockSeed();

// SetSeed(ClockSeed()); once at start-up.
void SeedFromClock();

// The generator's raw state, for tests and the replay checks.
u32 GetDiceState();
