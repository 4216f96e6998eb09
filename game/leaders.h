// leaders.h -- leaders: the 15 leader records of each player, their emergence and the
// abilities that every leader-dependent rule asks for.
//
// A unit's leader byte holds slot + 1 (0: none); a byte outside 1-15 counts as no leader.
// gLeaders is saved with games. Main thread only; emergence rolls the recorded dice.
#pragma once

#include <cstddef>

#include "game/equipment.h"
#include "game/unit.h"
#include "platform/types.h"

constexpr int MAX_LEADERS = 15;             // per player
constexpr int LEADER_ABILITY_FIRST = 9;     // personal abilities 9-43
constexpr int LEADER_ABILITY_LAST = 43;
constexpr int LEADER_REQUEST_RANDOM = 127;  // a request for a random ability
constexpr u16 LEADER_IN_USE = 0x1;

#pragma pack(push, 1)
struct Leader {
  u16 flags;        // LEADER_IN_USE
  u8 unused[6];     // zero
  s16 nameId;       // index into text slot 3 (leader names)
  u8 ability;       // personal ability 9-43
  u8 classPower;    // 1-8, by the unit's class
};
#pragma pack(pop)
static_assert(sizeof(Leader) == 12);
static_assert(offsetof(Leader, nameId) == 8);
static_assert(offsetof(Leader, ability) == 10);
static_assert(offsetof(Leader, classPower) == 11);

extern Leader gLeaders[MAX_PLAYERS][MAX_LEADERS];
extern const u8 gLeaderClassPower[CLASS_COUNT];   // 0: the class has no leaders

// Zeroes every leader record (start-up, tests).
void ClearLeaderTable();

// The unit's leader record, or null when it has none (or its byte is outside 1-15).
Leader* GetUnitLeader(const Unit* unit);

// Re-marks the player's slots from the leader bytes of its units in use, then takes the
// first free slot with a random name of the player's first army nation. -1 for a player
// outside 0-3 or when all 15 are in use.
int AllocLeaderSlot(int player);

// Clears the slot's in-use bit (player 0-3, slot 0-14; others ignored).
void FreeLeaderSlot(int player, int slot);

// Gives the unit a leader when the roll allows (requestedAbility: 0 none, 9-43 that
// ability, 127 a random one); announce plays the leader sound. True when one was made.
bool CreateLeader(Unit* unit, int requestedAbility, int announce);

// True when the personal ability suits the class of the unit's current equipment.
bool LeaderAbilityFits(int ability, const Unit* unit);

// True when the unit has a leader whose personal ability or class power is ability.
bool HasLeaderAbility(const Unit* unit, int ability);

// A random leader name of the nation (never null: "" when the text is missing).
const char* GetLeaderName(int nation);

// Index of a random leader name of the nation in text slot 3.
int RandomLeaderNameId(int nation);

// The equipment's range, +1 with the range ability; 0 stays 0.
int GetUnitRange(const Unit* unit);
