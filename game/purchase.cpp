// purchase.cpp -- buy lists, costs and PurchaseUnit.
#include "game/purchase.h"

#include "game/equipment.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "net/army_messages.h"
#include "platform/debug_log.h"

// Prices equipment types, fills the shared buy list and turns a purchase request into a unit. A
// price starts from the type's value byte times a factor, and the bought experience level then
// raises it. BuildBuyList picks either a nation group or the single nation, and BuildList scans
// the equipment table and keeps the matches sorted in gEquipList, so each build replaces the
// previous list. PurchaseUnit relies on PurchaseCost both to validate and to price the request,
// then creates the unit, charges prestige and notifies the other machines, in that order.
u8 gPriceFactor[PRICE_KINDS] = {10, 10};
s16 gEquipList[MAX_EQUIPMENT] = {};
s16 gEquipListCount = 0;
const s32 gNationGroups[2][NATION_GROUP_SIZE] = {{11}, {10}};

namespace {

constexpr int ABILITY_CHEAP_UPGRADE = 14;   // upgrade cost halved; overstrength not charged
constexpr int MAX_ATTACHMENT_ID = 9;
constexpr int LEVEL_TWO_GROUP = 1;

const Equipment* ValidEquipment(int id)
{
  const Equipment* equipment = GetEquipmentPtr(id);
  if (equipment == nullptr || id < 1 || id >= gEquipmentCount || !(equipment->flags & EQUIP_VALID))
    return nullptr;
  return equipment;
}

bool InNationList(const s32* list, int nation)
{
  // The size bound ends the scan of a list with all 16 entries used, which has no closing 0.
  // Nation 0 never matches here, unlike in CountryGroupOf.
  for (int i = 0; i < NATION_GROUP_SIZE && list[i] != 0; ++i)
    if (list[i] == nation)
      return true;
  return false;
}

// Types first available after the two-digit date are left out.
bool IsAvailable(const Equipment& equipment, int year, int month)
{
  // A type starting 41/6 is left out at 41/5 and offered at 41/6 or 42/1; the month counts only
  // within the start year.
  return equipment.startYear < year || (equipment.startYear == year && equipment.startMonth <= month);
}

// Inserted behind every type of equal or higher cost: the list stays dearest first, stable.
void InsertByCost(int id)
{
  if (gEquipListCount >= MAX_EQUIPMENT)
    return;
  const int cost = UnitCost(id, PRICE_ORDINARY, 0);
  int at = gEquipListCount;
  // The strict comparison keeps equal costs in id order. With costs 300, 200, 200 listed, a new
  // 250 moves both 200s up and lands at index 1, while a new 200 goes last.
  while (at > 0 && UnitCost(gEquipList[at - 1], PRICE_ORDINARY, 0) < cost) {
    gEquipList[at] = gEquipList[at - 1];
    --at;
  }
  gEquipList[at] = static_cast<s16>(id);
  ++gEquipListCount;
}

// group: the nation list to match, or null for exactly the nation.
void BuildList(int equipClass, int nation, const s32* group, int year, int month, int forComputer,
               int includeNoBuy)
{
  gEquipListCount = 0;
  for (int id = 0; id < MAX_EQUIPMENT && id < gEquipmentCount; ++id) {
    const Equipment& equipment = gEquipment[id];
    if (!(equipment.flags & EQUIP_VALID))
      continue;
    // For the computer only EQUIP_NO_AI_BUY counts; EQUIP_NO_BUY and includeNoBuy are ignored.
    if (forComputer ? (equipment.flags & EQUIP_NO_AI_BUY) != 0
                    : ((equipment.flags & EQUIP_NO_BUY) != 0 && !includeNoBuy))
      continue;
    if (equipment.equipClass != equipClass || !IsAvailable(equipment, year, month))
      continue;
    if (group != nullptr ? !InNationList(group, equipment.nation) : equipment.nation != nation)
      continue;
    InsertByCost(id);
  }
}

}  // namespace

int ApplyCostFactor(int kind, int cost)
{
  // Multiplying before dividing keeps the fraction until the end, where it is cut toward zero: 150
  // gives 165 for kind 1 and 195 for kind 2.
  if (kind == 1)
    return cost * 11 / 10;
  if (kind == 2)
    return cost * 13 / 10;
  return cost;
}

int UnitCost(int equipment, int priceKind, int experienceKind)
{
  const Equipment* type = ValidEquipment(equipment);
  if (type == nullptr)
    return 0;
  // Anything but PRICE_SCENARIO takes the first factor, so the index stays inside the table.
  const int factor = gPriceFactor[priceKind == PRICE_SCENARIO ? 1 : 0];
  return ApplyCostFactor(experienceKind, type->value * factor);
}

int ExperienceKind(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  // Level 2 is tested first, so a unit carrying both flags counts as 2.
  return (unit->flags & UF_BOUGHT_LEVEL2) ? 2 : (unit->flags & UF_BOUGHT_LEVEL1) ? 1 : 0;
}

int ArmyUnitValue(const Unit* unit)
{
  const Equipment* own = unit != nullptr ? ValidEquipment(unit->ownEquipment) : nullptr;
  if (own == nullptr)
    return 0;
  return own->value * gPriceFactor[(unit->flags & UF_SCENARIO) ? 1 : 0];
}

s16 GetUpgradeCost(const Unit* unit, int equipment)
{
  if (unit == nullptr || equipment == 0)
    return 0;
  const Equipment* next = ValidEquipment(equipment);
  const Equipment* own = ValidEquipment(unit->ownEquipment);
  if (next == nullptr || own == nullptr)
    return 0;
  const bool cheap = HasLeaderAbility(unit, ABILITY_CHEAP_UPGRADE);
  const int full = GetMaxStrength(unit);
  int strength = unit->maxStrength;
  // Each point above full counts double. With full 10, maximum 12 and a value difference of 5, the
  // cost is 14 x 5 = 70 before experience; with the ability it is 10 x 5 / 2 = 25. Below full, the
  // unit's own maximum is the multiplier.
  if (unit->maxStrength >= full)
    strength = cheap ? 10 : (unit->maxStrength - full) * 2 + 10;
  int cost = ApplyCostFactor(ExperienceKind(unit), strength * (next->value - own->value));
  if (cheap)
    cost /= 2;
  return static_cast<s16>(cost);
}

int CountryGroupOf(int nation)
{
  for (int group = 0; group < 2; ++group)
    for (s32 member : gNationGroups[group])
      if (member == nation)
        return group;
  return 2;
}

bool CountryInLevelTwoList(int equipment)
{
  const Equipment* type = ValidEquipment(equipment);
  return type != nullptr && IsLevelTwoNation(type->nation);
}

bool IsLevelTwoNation(int nation)
{
  return InNationList(gNationGroups[LEVEL_TWO_GROUP], nation);
}

void BuildBuyList(int equipClass, int nation, int year, int month, int forComputer, int includeNoBuy)
{
  const int group = CountryGroupOf(nation);
  if (group > 1) {
    BuildBuyListMulti(equipClass, nation, year, month, forComputer);
    return;
  }
  BuildList(equipClass, nation, gNationGroups[group], year, month, forComputer, includeNoBuy);
}

void BuildBuyListMulti(int equipClass, int nation, int year, int month, int forComputer)
{
  BuildList(equipClass, nation, nullptr, year, month, forComputer, 0);
}

int PurchaseCost(const PurchaseRequest& request)
{
  const Equipment* type = ValidEquipment(request.equipment);
  const int level = request.level < 0 ? 0 : request.level;
  if (type == nullptr || request.priceKind >= PRICE_KINDS || level > MAX_BOUGHT_LEVEL
      || request.attachment1 > MAX_ATTACHMENT_ID || request.attachment2 > MAX_ATTACHMENT_ID)
    return -1;
  // Tested after the checks, so a malformed aircraft request still gives -1 rather than 0.
  if (type->equipClass == CLASS_TAC_BOMBER)
    return 0;
  // Attachments are added after the experience factor and are not scaled by it: value 12 at level
  // 2 with one attachment costs 120 x 13 / 10 + 20 = 176.
  int cost = UnitCost(request.equipment, request.priceKind, level);
  for (u8 attachment : {request.attachment1, request.attachment2})
    if (attachment != 0)
      cost += ATTACHMENT_COST;
  return cost;
}

s16 PurchaseUnit(PurchaseRequest request)
{
  // Normalised in the request itself, because the unit description and the message both carry this
  // level.
  if (request.level < 0)
    request.level = 0;
  const int cost = PurchaseCost(request);
  // The range test comes before the player indexes anything; the cast turns a negative player into
  // a large number. The editor may buy for a player not in the game, but not for one out of range.
  if (cost < 0 || static_cast<unsigned>(request.player) >= MAX_PLAYERS
      || (!IsPlayerInGame(request.player) && !gInEditor)) {
    DebugPrint("ERROR : PurchaseUnit equipment %d player %d kind %d level %d \n", request.equipment,
               request.player, request.priceKind, request.level);
    return -1;
  }
  if (cost > gPrestige[request.player])
    return -1;
  const UnitDef desc = {request.equipment, request.attachment1, request.attachment2, request.player,
                         request.priceKind, request.level, -1};
  const s16 slot = CreateUnit(desc);
  if (slot < 0)
    return -1;
  // Charged only once a slot was obtained, so a failed creation costs nothing.
  ChangePrestige(cost, request.player, 1);
  // Sent only once it took here, so the other machines never repeat a failed purchase.
  if (!request.fromMessage && !gInEditor)
    MessagePurchase(request);
  return slot;
}
