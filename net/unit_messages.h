// unit_messages.h -- the game actions of one unit on the map: MOVE_UNIT, CHANGE_MOUNT,
// DISEMBARK, EMBARK, SUPPLY, REPLACEMENTS, DESTROY_UNIT, SET_ACTIVE_UNIT and ABORT_MOVE.
//
// The acting rules operation calls the builder (Message...), which records the action and
// sends it in a network game; the applier (Play...) checks the payload's size, the unit (in
// use, on the map and the current player's where the action needs it), every hex and id, and
// that the sender's player is the one whose turn it is, then runs the same operation with
// its from-message flag set. Main thread only.
#pragma once

#include "platform/types.h"

struct Unit;

void MessageMoveUnit(int player, int slot, int x, int y);
// 0 own equipment, 1 transport: the id the slot holds.
void MessageChangeMount(const Unit* unit, int equipmentSlot, int equipmentId);
void MessageDisembark(const Unit* unit, int x, int y);
void MessageEmbark(const Unit* unit);
// Nothing sends it; the type still applies.
void MessageSupply(const Unit* unit);
// After the replacements: the steps added, the unit's new experience and what they cost.
void MessageReplacements(const Unit* unit, int steps, int cost);
void MessageDestroyUnit(const Unit* unit, int animate);
void MessageSetUnitActive(int player, int slot, int centre);
// The unit and gUndoState.
void MessageAbortMove(int player, int slot);

bool PlayMoveUnitMsg(int size, const u8* payload, int show);
bool PlayChangeMount(int size, const u8* payload, int show);
bool PlayDisembark(int size, const u8* payload, int show);
bool PlayEmbark(int size, const u8* payload, int show);
bool PlaySupply(int size, const u8* payload, int show);
bool PlayReplacement(int size, const u8* payload, int show);
// Whatever the sender's animate flag, the unit goes without animation.
bool PlayDestroyUnit(int size, const u8* payload, int show);
bool PlaySetActive(int size, const u8* payload, int show);
bool PlayAbortMove(int size, const u8* payload, int show);
