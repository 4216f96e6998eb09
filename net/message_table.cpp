// message_table.cpp -- the log names and the applier of each game message type.
#include "net/message_table.h"

#include "net/army_messages.h"
#include "net/combat_messages.h"
#include "net/message_cache.h"
#include "net/setup_messages.h"
#include "net/slot_messages.h"
#include "net/turn_messages.h"
#include "net/unit_messages.h"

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

// RESEND_MESSAGE is never acted on.
MessageApplier gMessageAppliers[MESSAGE_TYPE_COUNT] = {
    PlayStartMsg,       // START
    PlayMoveUnitMsg,    // MOVE_UNIT
    PlayEndTurn,        // END_OF_TURN
    PlayAttackUnit,     // ATTACK_UNIT
    PlaySetSeed,        // SET_SEED
    PlayChangeMount,    // CHANGE_MOUNT
    PlayDisembark,      // DISEMBARK
    PlayEmbark,         // EMBARK
    PlaySupply,         // SUPPLY
    PlayPurchase,       // PURCHASE
    PlayPlaceUnit,      // PLACE_UNIT
    PlayPickUpUnit,     // PICKUP_UNIT
    PlayReplacement,    // REPLACEMENTS
    PlayDestroyUnit,    // DESTROY_UNIT
    PlaySetActive,      // SET_ACTIVE_UNIT
    PlayAbortMove,      // ABORT_MOVE
    PlaySetPlayer,      // SET_PLAYER
    PlaySetAllPlayers,  // SET_ALL_PLAYERS
    PlaySetScenario,    // SET_SCENARIO
    PlayChat,           // CHAT
    PlayIncCounter,     // INC_COUNTER
    nullptr,            // RESEND_MESSAGE
    PlaySellUnit,       // SELL_UNIT
    PlaySwapPlayer,     // EXCHANGE_PLAYERS
    PlaySetPrestige,    // SET_PRESTIGE_MOD
    PlayPlayerQuit,     // PLAYER_QUIT
    PlayTimeLimit,      // TIME_LIMIT
    PlayReceipt,        // RECEIPT
    PlayAirMission,     // AIR_MISSION
    PlayFireHiddenADA,  // FIRE_HIDDEN_ADA
    PlayGoodTrigger,    // TRIGGER
};
