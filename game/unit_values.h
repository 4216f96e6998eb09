// unit_values.h -- a unit's combat values, ammunition and movement with the bonuses of its
// attachments and leader; replacement counts; the prestige account.
//
// Every value getter clears gBonusApplied first and sets it when an attachment raised the
// value, so that the unit screens can colour raised values. The getters read only.
#pragma once

#include "game/unit.h"
#include "platform/types.h"

constexpr int PRESTIGE_MAX = 60000;

// Attachment ids (Unit::attachments).
enum : int {
  ATTACH_NONE = 0,
  ATTACH_CAV = 1,
  ATTACH_COMBAT_ENG = 2,
  ATTACH_AIR_DEFENSE = 3,
  ATTACH_BRIDGE_ENG = 4,
  ATTACH_ATTACK_HELI = 5,
  ATTACH_ANTITANK = 6,
  ATTACH_CSU = 7,
  ATTACH_FIST = 8,
  ATTACH_MUNITION = 9,
};

extern u16 gPrestige[MAX_PLAYERS];   // 0-60000 per player; saved with games
extern u8 gBonusApplied;             // the last getter's value was raised by an attachment
extern u8 gLimitedAmmo;              // option: firing uses ammunition, which resupply restores

// True when either attachment byte equals id; false for a null unit.
bool HasAttachment(const Unit* unit, int id);

// Values of the current equipment with their attachment bonuses; 0 for a null unit.
int GetSoftAttack(const Unit* unit);         // +2 MUNITION, not from 0
int GetHardAttack(const Unit* unit);         // +2 MUNITION, +2 Attack Heli, +4 Antitank, not from 0
int GetAirAttack(const Unit* unit);          // +2 Air Defense, not from 0
int GetHelicopterAttack(const Unit* unit);   // +2 Air Defense, not from 0
int GetAirDefense(const Unit* unit);         // +2 Air Defense, also from 0
int GetCloseCombat(const Unit* unit);        // +2 Combat Eng., not from 0
int GetMaxAmmo(const Unit* unit);            // +3 CSU, not from 0

// The equipment's move, a helicopter's cut by its side's air supremacy, +1 for each of the
// leader's movement abilities; saturated at 255. 0 for a null unit.
u8 GetMaxMovement(const Unit* unit);
// Movement left = GetMaxMovement.
void ResetMovement(Unit* unit);

// True when the unit is on the map and a supply unit (EQUIP_SUPPLY) on the map of an
// in-game player of its side stands within 2 hexes.
bool IsNearSupplyUnit(const Unit* unit);

// Prestige cost of one strength step.
int GetReplacementStepCost(const Unit* unit);

// The unit's maximum strength as replacements see it: the record's value, cut to 10 +
// level when higher. Only DoReplacements stores it back.
int GetCappedMaxStrength(const Unit* unit);

// Strength steps the unit may take now: previous replacements, the strength target, the
// owner's prestige (a computer player counts 1000), Sand and the naval limits. Changes
// nothing. 0 for a null unit.
int GetReplacementCount(const Unit* unit);

// Sum of the prestige values of the player's units in use that are not gifts. mode 0: core
// units; 1: units on the map on one of the player's deployment hexes; other: all. 0 for a
// player not in game.
s32 SumUnitValues(int player, int mode);

// spend 1: the balance loses amount (never below 0); otherwise it gains amount (never above
// 60000). Computed in 32 bits. Nothing for a player outside 0-3.
void ChangePrestige(int amount, int player, int spend);
