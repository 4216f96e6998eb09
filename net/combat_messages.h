// combat_messages.h -- the game actions that carry the dice of the sender: ATTACK_UNIT,
// FIRE_HIDDEN_ADA, TRIGGER and AIR_MISSION.
//
// Each builder copies gDiceTable, the rolls the sender's action made, into its payload; the
// applier checks the payload and the sender first, then puts the rolls back and plays them
// back through the same rules operation, so every machine computes the same result. Main
// thread only.
#pragma once

#include "platform/types.h"

struct Unit;

// Only logs "BAD Message Attack Unit \n" when either unit is missing.
void MessageAttackUnit(const Unit* attacker, const Unit* defender, int range, int reactive, int show);
// The hidden air defence that fired at the player's active unit (slot).
void MessageFireHiddenADA(int player, int slot, int hiddenOnly);
// The reward of the trigger hex (x, y) that unit took; useDice 1 when the reward recorded its
// own rolls.
void MessageGoodTrigger(int x, int y, const Unit* unit, int useDice);
// The mission the player flew to (x, y); cargoSlot -1 without a carried unit. Also sends
// gAirLayerSelected.
void MessageDoAirMission(int player, int type, int cargoSlot, int x, int y);

bool PlayAttackUnit(int size, const u8* payload, int show);
bool PlayFireHiddenADA(int size, const u8* payload, int show);
bool PlayGoodTrigger(int size, const u8* payload, int show);
bool PlayAirMission(int size, const u8* payload, int show);
