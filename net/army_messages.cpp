// army_messages.cpp -- building and applying purchases, placements, pick-ups and sales.
#include "net/army_messages.h"

#include "game/destroy_unit.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/spotting.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "net/game_actions.h"
#include "net/message_table.h"
#include "net/net_log.h"
#include "net/transport.h"
#include "shell/app_state.h"
#include "shell/map_objects.h"

// Packs purchases, placements, pick-ups and sales into fixed-size payloads and replays them from
// such payloads. Each Message function writes its fields at set offsets and hands them to
// SendGameAction, unless game actions are muted; the matching Play function must read the same
// offsets. A Play function goes through its checks before it changes the army, and ends in
// RefuseMessage when a field or the sender is wrong. Once past the checks it returns true, even
// when the rules call itself reports failure.
constexpr int PURCHASE_SIZE = 9;
// Two bytes each for x and y, a three-byte unit reference at offset 4 and the skipCheck byte at 7.
constexpr int PLACE_UNIT_SIZE = 8;
constexpr int PICKUP_UNIT_SIZE = UNIT_REF_SIZE;
constexpr int SELL_UNIT_SIZE = 5;
constexpr int SPOT_KIND_PLACED = 2;

// ---- PURCHASE ----

void MessagePurchase(const PurchaseRequest& request)
{
  if (AreGameActionsMuted())
    return;
  u8 payload[PURCHASE_SIZE];
  PutS16(payload, request.equipment);
  PutS16(payload + 2, request.player);
  payload[4] = request.attachment1;
  payload[5] = request.attachment2;
  payload[6] = request.priceKind;
  PutS16(payload + 7, request.level);
  NetLogPrintf(0, "SEND : Purchase equipIx = %d,  player = %d \n", request.equipment, request.player);
  SendGameAction(PURCHASE, sizeof payload, payload);
}

bool PlayPurchase(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, PURCHASE_SIZE))
    return false;
  // The braces zero the request, so a field that the payload does not carry has a known value.
  PurchaseRequest request{};
  request.equipment = GetS16(payload);
  request.player = GetS16(payload + 2);
  request.attachment1 = payload[4];
  request.attachment2 = payload[5];
  request.priceKind = payload[6];
  request.level = GetS16(payload + 7);
  request.fromMessage = 1;
  // A negative level is raised to 0 rather than refused, and this must come before PurchaseCost
  // judges the request.
  if (request.level < 0)
    request.level = 0;
  // PurchaseCost refuses what PurchaseUnit would: no type, attachments, price kind or level.
  if (request.player != gCurrentPlayer || PurchaseCost(request) < 0 || !IsActingPlayerSender())
    return RefuseMessage();
  // The slot is used just for the log; the message counts as handled whatever PurchaseUnit
  // returns.
  const s16 slot = PurchaseUnit(request);
  NetLogPrintf(0, "We purchase a unit and put it in unitIx = %d \n", slot);
  return true;
}

// ---- PLACE_UNIT ----

void MessagePlaceUnit(const Unit* unit, int x, int y, int skipCheck)
{
  if (AreGameActionsMuted())
    return;
  if (unit == nullptr)
    return;
  u8 payload[PLACE_UNIT_SIZE];
  PutS16(payload, x);
  PutS16(payload + 2, y);
  PutUnitRef(payload + 4, unit);
  payload[7] = static_cast<u8>(skipCheck);
  NetLogPrintf(0, "SEND : Place(%s) [%d][%d] at %d,%d \n", GetUnitName(unit), unit->owner, unit->slot, x, y);
  SendGameAction(PLACE_UNIT, sizeof payload, payload);
}

// What a placement shows every machine: the current player's units see afresh.
static void SpotForCurrentPlayer()
{
  // The player number indexes gUnitTable below, so a value outside the table must stop here.
  if (gCurrentPlayer < 0 || gCurrentPlayer >= MAX_PLAYERS)
    return;
  // Marks the surroundings of each of the player's units on the map, not just the one placed. The
  // visibility updates follow the loop so that they work from the full set of marks.
  for (const Unit& unit : gUnitTable[gCurrentPlayer])
    if (unit.status == US_ON_MAP)
      MarkSpotArea(GetSpottingRange(&unit, false), unit.x, unit.y, unit.side, SPOT_KIND_PLACED, nullptr,
                   unit.level);
  UpdateVisibilityAll(0);
  UpdateVisibilityAll(1);
}

bool PlayPlaceUnit(int size, const u8* payload, int show)
{
  if (!CheckMessageSize(size, PLACE_UNIT_SIZE))
    return false;
  const int x = GetS16(payload), y = GetS16(payload + 2);
  Unit* unit = GetMessageUnit(payload + 4);
  // A unit goes from reserve onto the map; the check is skipped below, so the hex must be
  // on the map here.
  if (unit == nullptr || unit->status != US_RESERVE || unit->owner != gCurrentPlayer || !IsMessageHexOnMap(x, y)
      || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : PlaceUnit[%d][%d] at %d,%d \n", unit->owner, unit->slot, x, y);
  // 1. The view.
  if (show && IsUnitVisible(unit))
    CentreViewOnHex(x, y);
  // The redraw is requested even when the unit is not visible here; just the centring depends on
  // that, so the view does not jump to a hidden placement.
  if (show)
    RequestRedraw(1);
  // 2. The unit starts fresh.
  unit->flags &= ~(UF_FINISHED | UF_MOVED | UF_FIRED | UF_SPOT_MOVED | UF_SPOT_FIRED);
  // Together with the line above, this wipes what the unit did earlier and lets it move and attack
  // again.
  unit->flags |= UF_CAN_ATTACK | UF_CAN_MOVE;
  ResetMovement(unit);
  // 3.-4. On the hex, and what it lets its side see.
  if (PlaceUnit(x, y, unit, 1, 0, 1)) {
    // Spotting reads the positions of units on the map, so it has to follow a successful
    // PlaceUnit. After a failed one, spotting, occupancy and drawing are left alone.
    SpotForCurrentPlayer();
    RebuildOccupancy();
    DrawMapObjects(0, 1);
  }
  return true;
}

// ---- PICKUP_UNIT ----

void MessagePickUpUnit(const Unit* unit)
{
  if (AreGameActionsMuted())
    return;
  if (unit == nullptr)
    return;
  u8 payload[PICKUP_UNIT_SIZE];
  PutUnitRef(payload, unit);
  NetLogPrintf(0, "SEND : Pick Up Unit [%d][%d] \n", unit->owner, unit->slot);
  SendGameAction(PICKUP_UNIT, sizeof payload, payload);
}

bool PlayPickUpUnit(int size, const u8* payload, int show)
{
  if (!CheckMessageSize(size, PICKUP_UNIT_SIZE))
    return false;
  // The lookup itself limits the unit to the acting player's, so a null test replaces the owner
  // and status tests seen in PlayPlaceUnit.
  Unit* unit = GetMessageActingUnit(payload);
  if (unit == nullptr || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : PickUpUnit[%d][%d]\n", unit->owner, unit->slot);
  if (PickUpUnit(unit, true)) {
    // Occupancy is game state and is rebuilt whatever show says; just the drawing depends on show.
    RebuildOccupancy();
    if (show)
      DrawMapObjects(0, 1);
  }
  return true;
}

// ---- SELL_UNIT ----

void MessageSellUnit(int owner, int slot, int refund)
{
  if (AreGameActionsMuted())
    return;
  u8 payload[SELL_UNIT_SIZE];
  payload[0] = static_cast<u8>(owner);
  PutS16(payload + 1, slot);
  PutS16(payload + 3, refund);
  NetLogPrintf(0, "SEND : Sell Unit [%d][%d] for %d \n", owner, slot, refund);
  SendGameAction(SELL_UNIT, sizeof payload, payload);
}

bool PlaySellUnit(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, SELL_UNIT_SIZE))
    return false;
  // The pointer may be null or name a free slot, so IsUnitSlotInUse has to come first in the test
  // below, before status and owner are read.
  Unit* unit = GetUnitPtr(payload[0], GetS16(payload + 1));
  const int refund = GetS16(payload + 3);
  // Only a unit in the seller's reserve is sold, and a sale never costs prestige.
  if (!IsUnitSlotInUse(unit) || unit->status != US_RESERVE || unit->owner != gCurrentPlayer || refund < 0
      || !IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : SellUnit[%d][%d] for %d \n", unit->owner, unit->slot, refund);
  // Both this call and the prestige change read the unit's slot or owner, so they come before
  // DestroyUnit.
  RemoveFromPlaceTable(unit->slot);
  ChangePrestige(refund, unit->owner, 0);
  DestroyUnit(unit, false, true);
  return true;
}
