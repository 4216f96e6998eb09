// army.cpp -- roster order, unit prestige values, strength steps and sales.
//
// Owns gRosterPurchasePhase, gClassRank, gFirstRowOfClass and gRosterList. The classes
// come from the equipment file: one above CLASS_COUNT - 1 counts as no class.
#include "game/army.h"

#include <algorithm>

#include "game/destroy_unit.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "net/army_messages.h"

// Puts a player's units in listing order and prices the changes made to them. One signed key
// drives both orderings: SortPlaceTable reorders a placement table in place, while
// BuildSortedUnitList fills gRosterList from the unit table. The strength, upgrade and sale calls
// first check the unit and its owner, then change the unit and the owner's prestige together.
u8 gRosterPurchasePhase = 0;
// Tank, Antitank, Artillery, Recon, Air Defense, Flak, Infantry, Helicopter; the rest unlisted.
const s8 gClassRank[CLASS_COUNT] = {
    -1, 6, 0, 3, 1, 5, -1, -1, 2, 4, -1, -1, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};
s16 gFirstRowOfClass[CLASS_COUNT] = {};
PlaceTableEntry gRosterList[ROSTER_LIST_SIZE] = {};
s16 gRosterCount = 0;

namespace {

constexpr int ABILITY_FREE_STRENGTH = 14;   // strength and overstrength cost nothing
constexpr int SHARE_FULL = 10;              // a unit at full strength is worth 10 shares

// The result indexes gClassRank and gFirstRowOfClass directly, so a class outside the tables is
// folded into CLASS_NONE here.
int OwnClass(const Unit* unit)
{
  const int equipClass = GetOwnEquipmentClass(unit);
  return equipClass >= 0 && equipClass < CLASS_COUNT ? equipClass : CLASS_NONE;
}

// An owner outside the player table is looked up as player 0. If a nation is listed twice, the
// first position counts.
int NationPosition(const Unit* unit)
{
  const int owner = unit->owner < MAX_PLAYERS ? unit->owner : 0;
  for (int i = 0; i < SCEN_NATIONS; ++i)
    if (gScenario.players[owner].nations[i] == unit->nation)
      return i;
  return ROSTER_NATION_NONE;
}

// The table stores the key in a u8, but it can be negative: rank -1 with nation position 0 gives
// -10, stored as 246. Reading it back as s8 makes it sort before 0 again. The range is -10 to 75,
// so it fits.
s8 KeyOf(const PlaceTableEntry& entry)
{
  return static_cast<s8>(entry.key);
}

}  // namespace

int GetRosterSortKey(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  // The nation position is at most 5, so it never reaches the next rank: rank 3 with the third
  // nation gives 32, and rank 4 starts at 40.
  return gClassRank[OwnClass(unit)] * 10 + NationPosition(unit);
}

void SortPlaceTable(PlaceTableEntry* table, int count)
{
  if (table == nullptr || count < 0)
    return;
  if (count > PLACE_TABLE_SIZE)
    count = PLACE_TABLE_SIZE;
  for (int i = 0; i < count; ++i)
    if (const Unit* unit = GetUnitPtr(gCurrentPlayer, table[i].slot))
      table[i].key = static_cast<u8>(static_cast<s8>(GetRosterSortKey(unit)));
  // A bubble sort that swaps only on a strictly smaller key: equal keys keep their order.
  for (int pass = 0; pass + 1 < count; ++pass)
    for (int i = 0; i + 1 < count - pass; ++i)
      if (KeyOf(table[i + 1]) < KeyOf(table[i])) {
        const PlaceTableEntry swap = table[i];
        table[i] = table[i + 1];
        table[i + 1] = swap;
      }
  // The own class, as the key: a unit riding in a truck is still listed as what it is.
  for (s16& row : gFirstRowOfClass)
    row = -1;
  // Rows are visited from the top and only an unset class is filled, so each class keeps its
  // lowest row. This must follow the sort, since the row numbers change with it.
  for (int i = 0; i < count; ++i) {
    const Unit* unit = GetUnitPtr(gCurrentPlayer, table[i].slot);
    if (unit == nullptr)
      continue;
    const int equipClass = OwnClass(unit);
    if (gFirstRowOfClass[equipClass] < 0)
      gFirstRowOfClass[equipClass] = static_cast<s16>(i);
  }
}

void BuildSortedUnitList(int player)
{
  for (PlaceTableEntry& entry : gRosterList)
    entry = {-1, PLACE_KEY_EMPTY};
  gRosterCount = 0;
  if (static_cast<unsigned>(player) >= MAX_PLAYERS)
    return;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit* unit = &gUnitTable[player][slot];
    if (unit->status == US_FREE || unit->arrivalTurn != 0)
      continue;
    if (gRosterPurchasePhase && (unit->flags & UF_SCENARIO))
      continue;
    // Unranked classes stop here, so the keys that enter gRosterList are never negative.
    if (gClassRank[OwnClass(unit)] < 0)
      continue;
    const int key = GetRosterSortKey(unit);
    // Insertion from the end: larger keys move down one place. The comparison is strict, so a unit
    // goes behind earlier ones with the same key.
    int at = gRosterCount;
    while (at > 0 && KeyOf(gRosterList[at - 1]) > key) {
      gRosterList[at] = gRosterList[at - 1];
      --at;
    }
    gRosterList[at] = {static_cast<s16>(slot), static_cast<u8>(static_cast<s8>(key))};
    ++gRosterCount;
  }
}

u16 GetUnitPrestigeValue(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  // Shares are counted on maxStrength, so strength lost below it does not lower the value. With a
  // full strength of 10, 7 gives 7 shares and 12 gives 10 + 2 * 2 = 14. With the leader ability 12
  // stays at 10 shares, because the extra steps cost nothing.
  const int full = GetMaxStrength(unit);
  const int strength = unit->maxStrength;
  int share = 0;
  if (strength < full)
    share = strength * SHARE_FULL / full;
  else if (HasLeaderAbility(unit, ABILITY_FREE_STRENGTH))
    share = SHARE_FULL;
  else
    share = SHARE_FULL + 2 * (strength - full);
  int value = ApplyCostFactor(ExperienceKind(unit), share * GetEquipmentOrNone(unit->ownEquipment).value);
  for (u8 attachment : unit->attachments)
    if (attachment != ATTACH_NONE)
      value += ATTACHMENT_COST;
  return static_cast<u16>(value);
}

int GetReinforceCost(const Unit* unit)
{
  if (unit == nullptr || HasLeaderAbility(unit, ABILITY_FREE_STRENGTH))
    return 0;
  // One step costs two shares, the same rate at which GetUnitPrestigeValue counts strength above
  // full.
  return ApplyCostFactor(ExperienceKind(unit), GetEquipmentOrNone(unit->ownEquipment).value * 2);
}

bool CanReinforceArmyUnit(const Unit* unit)
{
  if (!IsUnitSlotInUse(unit) || (unit->flags & UF_GIFT) || unit->owner >= MAX_PLAYERS)
    return false;
  // With full strength 10 and level 2, steps are allowed up to 12. A free step costs 0, so it
  // passes the prestige test even for an owner with none.
  return unit->strength < GetMaxStrength(unit) + unit->level && gPrestige[unit->owner] >= GetReinforceCost(unit);
}

bool CanReduceArmyUnit(const Unit* unit)
{
  if (!IsUnitSlotInUse(unit) || (unit->flags & UF_GIFT) || unit->owner >= MAX_PLAYERS)
    return false;
  // Only strength above full can be given back, so reducing stops at full strength.
  return unit->strength > GetMaxStrength(unit);
}

bool ReinforceArmyUnit(Unit* unit)
{
  if (!CanReinforceArmyUnit(unit))
    return false;
  ++unit->strength;
  unit->maxStrength = unit->strength;
  ChangePrestige(GetReinforceCost(unit), unit->owner, 1);
  return true;
}

bool ReduceArmyUnit(Unit* unit)
{
  if (!CanReduceArmyUnit(unit))
    return false;
  --unit->strength;
  unit->maxStrength = unit->strength;
  ChangePrestige(GetReinforceCost(unit), unit->owner, 0);
  return true;
}

bool UpgradeArmyUnit(Unit* unit, int equipment, const u8 attachments[2], int cost)
{
  if (!IsUnitSlotInUse(unit) || unit->owner >= MAX_PLAYERS || attachments == nullptr || cost > gPrestige[unit->owner])
    return false;
  // The amount is passed without its sign and the last argument gives the direction: 1 spends, 0
  // pays back. A cost of -30 becomes 30 paid back. A negative cost also always passes the prestige
  // test above.
  ChangePrestige(cost > 0 ? cost : -cost, unit->owner, cost > 0 ? 1 : 0);
  unit->attachments[0] = attachments[0];
  unit->attachments[1] = attachments[1];
  const Equipment* next = GetEquipmentPtr(equipment);
  // The attachments are already set at this point, so passing the unit's own equipment changes
  // just those and the ammunition.
  if (next != nullptr && (next->flags & EQUIP_VALID) && equipment >= 1 && equipment < gEquipmentCount
      && equipment != unit->ownEquipment) {
    unit->ownEquipment = unit->currentEquipment = static_cast<u16>(equipment);
    if (!(unit->flags & (UF_PLAYER_NAME | UF_SCENARIO_NAME)))
      unit->nameId = static_cast<u16>(equipment);
  }
  // Ammunition is stored at two per round of GetMaxAmmo and must fit a byte: a maximum of 130
  // would give 260 and is held at 255. It is set after the equipment so that the load belongs to
  // the new type.
  unit->ammo = static_cast<u8>(std::min(GetMaxAmmo(unit) * 2, 255));
  return true;
}

int GetSaleRefund(const Unit* unit)
{
  if (unit == nullptr || (unit->flags & UF_GIFT))
    return 0;
  return GetUnitPrestigeValue(unit);
}

bool SellReserveUnit(Unit* unit)
{
  if (!IsUnitSlotInUse(unit) || unit->status != US_RESERVE || unit->owner >= MAX_PLAYERS)
    return false;
  RemoveFromPlaceTable(unit->slot);
  // Sorting again after the removal refreshes gFirstRowOfClass, whose row numbers may have
  // shifted.
  SortPlaceTable(gPlaceTable, gPlaceCount);
  // The refund, message and payment all read the unit, so they come before DestroyUnit.
  const int refund = GetSaleRefund(unit);
  MessageSellUnit(unit->owner, unit->slot, refund);
  ChangePrestige(refund, unit->owner, 0);
  // SELL_UNIT already tells the other machines: no DESTROY_UNIT after it.
  DestroyUnit(unit, false, true);
  return true;
}
