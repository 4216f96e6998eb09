// combat_losses.h -- one side's fire in a combat, the losses it causes, retreat and
// surrender, and the experience and level rules every part of the game uses.
//
// The functions work on the combatant slots (combat_values.h). In a prediction they change
// nothing but the slots and roll no dice; in a real combat a destroyed or retreated unit is
// changed in the unit table and in its working copy alike.
#pragma once

#include "game/unit.h"
#include "platform/types.h"

// RetreatOrSurrender results.
enum : int { RETREAT_NONE = 0, RETREAT_DONE = 1, RETREAT_SURRENDERED = 2 };

// The firer's shots at the target: kills and suppression received by the target, and (real
// combat) the firer's ammunition, visibility and both sides' experience.
void ResolveCombatRound(int firerSlot, int targetSlot, int range, bool groundFire, bool predict);

// Applies the slot's received kills and suppression; keepSuppression keeps a defender's
// suppression after the combat. A real combat destroys a unit whose strength reached 0.
// The remaining strength.
int ApplyCombatLosses(int slot, bool predict, bool keepSuppression);

// The slot's followed strength is 0.
bool IsCombatantDestroyed(int slot);

// The result line of a slot: text area 1 (attacker, reactive firer) or 3 (defender).
void ShowCombatResult(int slot, int kills, int suppression);

// After a real combat: the loser falls back one hex or surrenders. RETREAT_*.
int RetreatOrSurrender(int attackerSlot, int loserSlot, bool closeCombat, bool forced, bool fromMessage);

// A free, passable hex away from the attacker, not on the map's edge. Rolls the coin.
bool FindRetreatHex(const Unit* loser, const Unit* attacker, int* x, int* y);

// Adds experience (saturated at 65535) and raises the level, a level every 100 points up
// to 6; a level above the one last announced gives a leader chance.
void GainExperience(int amount, Unit* unit);
