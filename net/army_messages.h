// army_messages.h -- the game actions that change a player's army: PURCHASE, PLACE_UNIT,
// PICKUP_UNIT and SELL_UNIT.
//
// Builders record the action and send it in a network game; appliers check the size, every
// field and the sender (the machine of the player whose turn it is) before they repeat the
// action with the from-message flag set. Main thread only.
#pragma once

#include "platform/types.h"

struct PurchaseRequest;
struct Unit;

// The request's fields travel in the order equipment, player, attachments, price kind, level.
void MessagePurchase(const PurchaseRequest& request);
// skipCheck as the placement passed it (the applier always skips the check).
void MessagePlaceUnit(const Unit* unit, int x, int y, int skipCheck);
void MessagePickUpUnit(const Unit* unit);
// The seller's unit in reserve and the prestige it gives back.
void MessageSellUnit(int owner, int slot, int refund);

bool PlayPurchase(int size, const u8* payload, int show);
bool PlayPlaceUnit(int size, const u8* payload, int show);
bool PlayPickUpUnit(int size, const u8* payload, int show);
bool PlaySellUnit(int size, const u8* payload, int show);
