// message_table.cpp -- the log names and the applier of each game message type.
#include "net/message_table.h"

#include "net/message_cache.h"
#include "net/slot_messages.h"

const char gMessageNames[MESSAGE_TYPE_COUNT][MESSAGE_NAME_SIZE] = {
    "Replay START",           "Replay MOVE_UNIT",      "Replay END_OF_TURN",
    "Replay ATTACK_UNIT",     "Replay SET_SEED",       "Replay CHANGE_MOUNT",
    "Replay DISEMBARK",       "Replay EMBARK",         "Replay SUPPLY",
    "Replay PURCHASE",        "Replay PLACE_UNIT",     "Replay PICKUP_UNIT",
    "Replay REPLACEMENTS",    "Replay DESTROY_UNIT",   "Replay SET_ACTIVE_UNIT",
    "Replay ABORT_MOVE",      "Replay SET_PLAYER",     "Replay SET_ALL_PLAYERS",
    "Replay SET SCENARIO",    "Replay CHAT",           "Replay Inc Counter",
    "Replay Resend Message",  "Replay Sell Unit",      "Replay Swap Players",
    "Replay Set Prestige Mod", "Replay Player Quit",   "Replay Time Limit",
    "Replay Receipt",         "Replay Air Mission",    "Replay FireHiddenADA",
    "Replay Trigger",
};

// The game actions and the other set-up types join their entries here as their
// appliers are written; RESEND_MESSAGE is never acted on.
MessageApplier gMessageAppliers[MESSAGE_TYPE_COUNT] = {
    nullptr,            // START
    nullptr,            // MOVE_UNIT
    nullptr,            // END_OF_TURN
    nullptr,            // ATTACK_UNIT
    nullptr,            // SET_SEED
    nullptr,            // CHANGE_MOUNT
    nullptr,            // DISEMBARK
    nullptr,            // EMBARK
    nullptr,            // SUPPLY
    nullptr,            // PURCHASE
    nullptr,            // PLACE_UNIT
    nullptr,            // PICKUP_UNIT
    nullptr,            // REPLACEMENTS
    nullptr,            // DESTROY_UNIT
    nullptr,            // SET_ACTIVE_UNIT
    nullptr,            // ABORT_MOVE
    PlaySetPlayer,      // SET_PLAYER
    PlaySetAllPlayers,  // SET_ALL_PLAYERS
    nullptr,            // SET_SCENARIO
    nullptr,            // CHAT
    nullptr,            // INC_COUNTER
    nullptr,            // RESEND_MESSAGE
    nullptr,            // SELL_UNIT
    nullptr,            // EXCHANGE_PLAYERS
    nullptr,            // SET_PRESTIGE_MOD
    nullptr,            // PLAYER_QUIT
    nullptr,            // TIME_LIMIT
    PlayReceipt,        // RECEIPT
    nullptr,            // AIR_MISSION
    nullptr,            // FIRE_HIDDEN_ADA
    nullptr,            // TRIGGER
};
