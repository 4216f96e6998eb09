// message_table.h -- the game message types: their numbers, log names and appliers.
//
// EvaluateGameMessage dispatches a received message through gMessageAppliers by its type.
// An applier checks the payload's exact size first (CheckMessageSize) and every field
// before it changes anything; it returns false when it refused the message. RESEND_MESSAGE
// has no applier.
#pragma once

#include "platform/types.h"

enum MessageType : s16 {
  START = 0,
  MOVE_UNIT,
  END_OF_TURN,
  ATTACK_UNIT,
  SET_SEED,
  CHANGE_MOUNT,
  DISEMBARK,
  EMBARK,
  SUPPLY,
  PURCHASE,
  PLACE_UNIT,
  PICKUP_UNIT,
  REPLACEMENTS,
  DESTROY_UNIT,
  SET_ACTIVE_UNIT,
  ABORT_MOVE,
  SET_PLAYER,
  SET_ALL_PLAYERS,
  SET_SCENARIO,
  CHAT,
  INC_COUNTER,
  RESEND_MESSAGE,
  SELL_UNIT,
  EXCHANGE_PLAYERS,
  SET_PRESTIGE_MOD,
  PLAYER_QUIT,
  TIME_LIMIT,
  RECEIPT,
  AIR_MISSION,
  FIRE_HIDDEN_ADA,
  TRIGGER,
  MESSAGE_TYPE_COUNT
};

constexpr int MESSAGE_NAME_SIZE = 30;
extern const char gMessageNames[MESSAGE_TYPE_COUNT][MESSAGE_NAME_SIZE];

// show is 1 from the network; a replay passes its own.
using MessageApplier = bool (*)(int size, const u8* payload, int show);
extern MessageApplier gMessageAppliers[MESSAGE_TYPE_COUNT];
