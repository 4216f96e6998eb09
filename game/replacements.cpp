// replacements.cpp -- replacements, resupply and the end-of-turn resupply.
//
// Writes only the unit given and (through ChangePrestige) its owner's prestige. The quotes
// are pure, so the unit screen may ask them on any machine without the records drifting.
#include "game/replacements.h"

#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "net/unit_messages.h"

constexpr int MAX_LEVEL = 6;
constexpr int NEIGHBOUR_DIRS[6] = {0, 1, 3, 4, 5, 7};

static bool IsAircraftClass(int c) { return c >= CLASS_FIGHTER && c <= CLASS_AIRTRANS; }
static bool IsShipClass(int c) { return c >= CLASS_UBOAT && c <= CLASS_LIGHT_CRUISER; }

static bool IsAirUnit(const Unit* unit)
{
  return GetEquipmentOrNone(unit->currentEquipment).medium == MEDIUM_AIR;
}

int CountAdjacentEnemies(int x, int y, const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  const bool air = IsAirUnit(unit);
  int count = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side == unit->side)
      continue;
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit& other = gUnitTable[p][slot];
      if (other.status == US_ON_MAP && IsAirUnit(&other) == air
          && HexDistance(x, y, other.x, other.y) <= 1)
        ++count;
    }
  }
  return count;
}

// A Carrier of an in-game player of the side on (x, y).
static bool HasFriendlyCarrierAt(int x, int y, int side)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side != side)
      continue;
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit& other = gUnitTable[p][slot];
      if (other.status == US_ON_MAP && other.x == x && other.y == y
          && GetEquipmentOrNone(other.currentEquipment).equipClass == CLASS_CARRIER)
        return true;
    }
  }
  return false;
}

static bool IsOwnAirfield(int x, int y, const Unit* unit)
{
  return TerrainAt(x, y) == TERRAIN_AIRFIELD && IsAirfieldOwnedBySide(x, y, unit->owner);
}

bool IsAtAirBase(const Unit* unit)
{
  if (unit == nullptr)
    return false;
  if (IsOwnAirfield(unit->x, unit->y, unit))
    return true;
  for (int dir : NEIGHBOUR_DIRS) {
    int x = unit->x, y = unit->y;
    if (StepToNeighbour(dir, &x, &y) && IsOwnAirfield(x, y, unit))
      return true;
  }
  const int c = GetEquipmentOrNone(unit->currentEquipment).equipClass;
  return (c == CLASS_FIGHTER || c == CLASS_TAC_BOMBER)
      && HasFriendlyCarrierAt(unit->x, unit->y, unit->side);
}

int ReplacementQuote(const Unit* unit, int adjacentEnemies, int* experience, int* cost,
                     bool ignoreLocation)
{
  // 1. Nothing next to an enemy.
  if (experience != nullptr)
    *experience = unit != nullptr ? unit->experience : 0;
  if (cost != nullptr)
    *cost = 0;
  if (unit == nullptr || adjacentEnemies > 0)
    return 0;
  // 2. Aircraft at an air base, ships in a port (whoever holds it).
  const int c = GetEquipmentOrNone(unit->ownEquipment).equipClass;
  if (!ignoreLocation) {
    if (IsAircraftClass(c) && !IsAtAirBase(unit))
      return 0;
    if (IsShipClass(c) && TerrainAt(unit->x, unit->y) != TERRAIN_PORT)
      return 0;
  }
  // 3. The steps.
  const int n = GetReplacementCount(unit);
  if (n == 0)
    return 0;
  // 4. The price; the computer pays nothing.
  const Player* owner = GetPlayerPtr(unit->owner);
  if (cost != nullptr && (owner == nullptr || !owner->computer))
    *cost = n * GetReplacementStepCost(unit);
  // 5. The new men come at the level the unit was bought with.
  if (experience != nullptr)
    *experience = (unit->experience * unit->strength + ExperienceKind(unit) * 100 * n)
                  / (unit->strength + n);
  return n;
}

int ResupplyAmount(int ammo, int fullLoad, bool isAircraft, int terrain)
{
  if (ammo >= fullLoad)
    return 0;
  int amount = fullLoad - ammo;
  if (terrain == TERRAIN_SAND && !isAircraft) {
    const int quarter = fullLoad / 4 > 0 ? fullLoad / 4 : 1;
    if (amount > quarter)
      amount = quarter;
  }
  return amount;
}

// A Port held by a player of the side.
static bool IsOwnPort(int x, int y, int side)
{
  if (TerrainAt(x, y) != TERRAIN_PORT)
    return false;
  const int owner = GetHexOwner(ScenarioCellPtr(x, y));
  return owner >= 0 && gPlayerTable[owner].side == side;
}

bool ResupplyQuote(const Unit* unit, int adjacentEnemies, int* amount, bool ignoreLocation)
{
  if (amount != nullptr)
    *amount = 0;
  if (unit == nullptr || adjacentEnemies > 0)
    return false;
  const int c = GetEquipmentOrNone(unit->currentEquipment).equipClass;
  bool isAircraft = false;
  if (!ignoreLocation) {
    if (IsAircraftClass(c) && !IsAtAirBase(unit))
      return false;
    if (IsShipClass(c) && !IsOwnPort(unit->x, unit->y, unit->side))
      return false;
    // Deliberate: only an aircraft whose base was checked escapes the desert limit.
    isAircraft = IsAircraftClass(c);
  }
  const int add = ResupplyAmount(unit->ammo, 2 * GetMaxAmmo(unit), isAircraft,
                                 TerrainAt(unit->x, unit->y));
  if (amount != nullptr)
    *amount = add;
  return add != 0;
}

// The common conditions of CanReplace and CanResupply.
static bool MayRefit(const Unit* unit)
{
  if (unit == nullptr || unit->status != US_ON_MAP
      || (unit->flags & (UF_FINISHED | UF_FIRED | UF_OVERRAN)))
    return false;
  const bool hasMoved = (unit->flags & UF_MOVED) || unit->movementLeft < GetMaxMovement(unit);
  return !hasMoved || IsNearSupplyUnit(unit);
}

bool CanReplace(const Unit* unit)
{
  if (!MayRefit(unit))
    return false;
  int experience = 0, cost = 0;
  return ReplacementQuote(unit, CountAdjacentEnemies(unit->x, unit->y, unit), &experience, &cost,
                          false) != 0;
}

bool CanResupply(const Unit* unit)
{
  if (!MayRefit(unit))
    return false;
  int amount = 0;
  return ResupplyQuote(unit, CountAdjacentEnemies(unit->x, unit->y, unit), &amount, false);
}

void TakeReplacements(Unit* unit, int steps, int experience, int cost)
{
  if (unit == nullptr)
    return;
  // 1. Strength, the count, the price and the diluted experience. The overstrength cut
  // that the quote assumed is stored here, and only here.
  unit->maxStrength = static_cast<u8>(GetCappedMaxStrength(unit));
  unit->strength = static_cast<u8>(unit->strength + steps);
  if (unit->replacementsTaken < 255)
    ++unit->replacementsTaken;
  ChangePrestige(cost, unit->owner, 1);
  unit->experience = static_cast<u16>(experience);
  const int level = experience / 100;
  unit->level = static_cast<u8>(level > MAX_LEVEL ? MAX_LEVEL : level);
  // 2. That was its turn.
  unit->flags |= UF_FINISHED;
  unit->flags &= ~(UF_CAN_ATTACK | UF_CAN_MOVE);
}

void DoReplacements(Unit* unit, bool fromMessage)
{
  if (unit == nullptr)
    return;
  int experience = 0, cost = 0;
  const int n = ReplacementQuote(unit, CountAdjacentEnemies(unit->x, unit->y, unit), &experience,
                                 &cost, false);
  TakeReplacements(unit, n, experience, cost);
  // The ammunition comes with them.
  DoResupply(unit, fromMessage);
  // The other machines follow.
  if (!fromMessage)
    MessageReplacements(unit, n, cost);
}

void DoResupply(Unit* unit, bool)
{
  if (unit == nullptr)
    return;
  int amount = 0;
  if (!ResupplyQuote(unit, CountAdjacentEnemies(unit->x, unit->y, unit), &amount, false))
    return;
  const int ammo = unit->ammo + amount;
  unit->ammo = static_cast<u8>(ammo > 255 ? 255 : ammo);
  unit->flags |= UF_FINISHED | UF_FIRED;
  unit->flags &= ~(UF_CAN_ATTACK | UF_CAN_MOVE);
}

void AutoResupplyPlayer(int player)
{
  if (!IsPlayerInGame(player))
    return;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = &gUnitTable[player][slot];
    if (unit->status == US_ON_MAP && unit->movementLeft >= GetMaxMovement(unit)
        && !(unit->flags & (UF_FINISHED | UF_FIRED | UF_MOVED)))
      DoResupply(unit, true);
  }
}

void RefillAmmo(Unit* unit)
{
  if (unit == nullptr || unit->status == US_FREE)
    return;
  const int full = 2 * GetMaxAmmo(unit);
  unit->ammo = static_cast<u8>(full > 255 ? 255 : full);
}
