// game_actions.h -- what every game-action message shares: its way out (recorded for the
// replay, sent in a network game), the silence of actions every machine carries out by
// itself, the payload fields at any offset and the checks an applier makes before it acts.
//
// A game action is a type the machine of the player whose turn it is sends for an action of
// its player: MOVE_UNIT, ATTACK_UNIT, CHANGE_MOUNT to ABORT_MOVE (5-15), SELL_UNIT, and
// AIR_MISSION to TRIGGER (28-30). Main thread only.
#pragma once

#include "platform/types.h"

struct Unit;

constexpr int DICE_BLOCK_SIZE = 400;   // gDiceTable as it travels
constexpr int UNIT_REF_SIZE = 3;       // u8 owner, i16 slot

bool IsGameActionType(int type);

// The one way out of a game-action builder: the message goes to the replay recording, then,
// in a network game, to every other machine. Nothing at all while the actions are muted.
void SendGameAction(int type, int size, const void* payload);

// Nested: while any mute holds, game-action builders stay silent. The turn change, the start
// of play and every applied message mute them, since each machine carries those out itself
// and would otherwise echo what the others already did.
void MuteGameActions();
void UnmuteGameActions();
bool AreGameActionsMuted();

// Little-endian fields at any offset.
void PutS16(u8* out, int value);
void PutS32(u8* out, s32 value);
s16 GetS16(const u8* in);
s32 GetS32(const u8* in);
void PutUnitRef(u8* out, const Unit* unit);
void PutDiceBlock(u8* out);
// The dice block into gDiceTable, read from its first entry.
void TakeDiceBlock(const u8* in);

// The checks below log "ERROR in MPLAY at %d in %s \n" with the caller's line and file when
// they refuse, and change nothing.
bool RefuseMessage(int line = __builtin_LINE(), const char* file = __builtin_FILE());
// The unit a UnitRef names, in use; null (logged) otherwise.
Unit* GetMessageUnit(const u8* ref, int line = __builtin_LINE(), const char* file = __builtin_FILE());
// As GetMessageUnit, and on the map and the current player's.
Unit* GetMessageActingUnit(const u8* ref, int line = __builtin_LINE(), const char* file = __builtin_FILE());
// The unit of (player, slot) in use, on the map and the current player's; null (logged).
Unit* GetActingUnit(int player, int slot, int line = __builtin_LINE(), const char* file = __builtin_FILE());
// (x, y) lies on the loaded map.
bool IsMessageHexOnMap(int x, int y);
// An equipment id of a valid type of the loaded database (never 0).
bool IsMessageEquipmentId(int id);
// A game action comes from the machine whose player's turn it is. Messages applied without a
// sender (a replay) pass.
bool IsActingPlayerSender();
