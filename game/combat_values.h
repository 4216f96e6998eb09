// combat_values.h -- the combatants of a combat and their attack and defence values.
//
// A combat is fought between working copies of its units: gCombatants[0] the attacker,
// [1] the defender, [2] a unit that joins by reactive fire. LoadCombatant fills a slot and
// remembers the table record it came from, so that a real combat can write the copy back.
// The value rules read the tables only; the combat writes the copies back through
// WriteBackCombatant, which never revives a destroyed unit.
#pragma once

#include <cstddef>

#include "game/equipment.h"
#include "game/unit.h"
#include "platform/types.h"

constexpr int COMBATANT_SLOTS = 3;
constexpr int COMBAT_SLOT_ATTACKER = 0;
constexpr int COMBAT_SLOT_DEFENDER = 1;
constexpr int COMBAT_SLOT_REACTIVE = 2;

constexpr s16 DICE_SUPPRESS_THRESHOLD = 11;   // d20 result that suppresses
constexpr s16 DICE_KILL_THRESHOLD = 15;       // d20 result that kills

// Combatant::kind
enum : u8 {
  COMBATANT_GROUND = 0,
  COMBATANT_AIR = 1,         // classes 10-13
  COMBATANT_NAVAL = 2,       // classes 14-21
  COMBATANT_SAME_UNIT = 3,   // slot 1 holds the unit of slot 0
  COMBATANT_NO_EQUIPMENT = 4,
};

// Leader abilities the combat rules ask for (HasLeaderAbility); 1-8 are class powers.
enum : int {
  LEADER_GOOD_CLOSE_ATTACK = 1,
  LEADER_CLASS_FULL_RANGED_FIRE = 4,
  LEADER_REACT_AGAIN = 6,
  LEADER_CLASS_AMBUSH_PROOF = 8,
  LEADER_ATTACK = 9,
  LEADER_DEFEND = 10,
  LEADER_AMBUSH_PROOF = 11,
  LEADER_FIRST_STRIKE = 12,
  LEADER_HARD_TARGET = 13,
  LEADER_MORE_SUPPRESSION = 16,
  LEADER_ALL_WEATHER = 18,
  LEADER_OVERRUN = 19,
  LEADER_LEADER = 20,
  LEADER_IGNORE_ENTRENCH = 21,
  LEADER_STRAFER = 25,
  LEADER_STREET_FIGHTER = 26,
  LEADER_SHARPSHOOTER = 27,
  LEADER_ALWAYS_ENTRENCHED = 30,
  LEADER_REACTION_FIRE = 31,
  LEADER_EXTRA_ATTACK = 32,
  LEADER_SKIRMISHER = 34,
  LEADER_NO_RETREAT = 35,
  LEADER_FULL_RANGED_FIRE = 37,
  LEADER_SUPPORT = 38,
  LEADER_EXPECTED_LOSSES = 39,
  LEADER_SHOCK = 40,
  LEADER_NO_DEFENSIVE_ARTILLERY = 41,
  LEADER_NO_COUNTER_BATTERY = 42,
  LEADER_CAPTURE_PRESTIGE = 43,
};

#pragma pack(push, 1)
struct Combatant {
  u32 equipment;           // current equipment id (a 32-bit field; no pointer is kept here)
  Unit unit;               // working copy of the unit
  s16 finalAttack;
  s16 finalDefence;
  s16 reserved;            // always 0
  s16 unitValue;           // GetUnitStepCost x (level + 1) / 2, for the computer opponent
  u8 suppressionReceived;  // not yet applied
  u8 killsReceived;        // not yet applied
  u8 followedStrength;     // strength, followed during the combat
  u8 effectiveStrength;    // strength minus suppression: what can still fire
  u8 kind;                 // COMBATANT_*
};
#pragma pack(pop)
static_assert(sizeof(Combatant) == 82);
static_assert(offsetof(Combatant, unit) == 4);
static_assert(offsetof(Combatant, finalAttack) == 69);
static_assert(offsetof(Combatant, kind) == 81);

extern Combatant gCombatants[COMBATANT_SLOTS];
extern u8 gCombatTableDump;   // the developer's table dump runs: terrain counts as Clear

// Equipment value plus 2 for each attachment; 0 for a null unit or no equipment.
u16 GetUnitStepCost(const Unit* unit);

// Fills slot 0-2 with a copy of unit. False for a null unit, a slot above 2 or a unit off
// the map (slot 0 accepts one off the map while the mission aircraft attacks).
bool LoadCombatant(int slot, const Unit* unit);
// The table record slot was loaded from (null for an empty slot or a slot outside 0-2).
Unit* GetCombatantSource(int slot);
// The equipment record of the slot's current equipment; record 0 when it has none.
const Equipment* GetCombatantEquipment(int slot);
// Copies the slot's working unit over its source record, unless either was destroyed.
void WriteBackCombatant(int slot);
// The working unit becomes its source record again (after a move of the source).
void ReloadCombatantFromSource(int slot);
// Destroys the slot's unit in the table (no message: the combat's own message repeats it)
// and marks the working copy free.
void DestroyCombatant(int slot, bool animate);
// Equipment class of the unit's current equipment (CLASS_NONE for a null unit).
int GetCurrentClass(const Unit* unit);

// Whether firer may fire at target (attacking: it attacks rather than fires back).
bool CanAttackTarget(const Unit* firer, const Unit* target, int range, bool attacking,
                     bool reactive, bool closeCombat);
bool IsCloseCombat(const Unit* attacker, const Unit* defender, int range, bool reactive);
bool IsGroundFire(const Unit* firer, const Unit* target, bool reactive, bool helicopterAllowed);
// Fire from (x, y) over the hex toward the target is not blocked by terrain or an enemy of
// side's opponents standing there. A neighbour off the map never blocks.
bool IsLineOfFireOpen(int x, int y, int targetX, int targetY, int side);
bool IsCloseTerrain(int terrain);   // City, Forest, Jungle, Mountain

// 0 no cover, 1 terrain only, 2 entrenchment and terrain.
int EntrenchMode(const Unit* unit, const Unit* opponent, int terrain);

// Fills the final attack and defence of both slots. False when neither can fire, or (not
// reactive) when the attacker cannot.
bool ComputeCombatValues(int attackerSlot, int defenderSlot, int range, bool reactive,
                         bool closeCombat, bool fistKnown, bool log);

// Firer's final attack minus the target's final defence, compressed above 4, then the
// leaders' -2 / +2.
int GetValueDifference(int firerSlot, int targetSlot);
// Shots of the firer; at least 1 unless its effective strength is 0.
u8 GetShots(int firerSlot, int targetSlot, int range, bool groundFire);
// Expected kills and suppression points of shots d20 rolls at a difference.
void PredictLosses(int killThreshold, int difference, int shots, int* kills, int* points);

// mode 0: adds amount unless value is 0; mode 1: subtracts, but not below 1.
void AddToValue(s16* value, int mode, int amount);
