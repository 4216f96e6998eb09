// unit_values.cpp -- value getters with attachment bonuses, movement, replacement counts
// and the prestige account.
//
// Owns gPrestige and gBonusApplied. The getters and GetReplacementCount change no record;
// ChangePrestige and ResetMovement are the only writers here.
#include "game/air_missions.h"
#include "game/army.h"
#include "game/unit_values.h"

#include "game/combat_values.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"

u16 gPrestige[MAX_PLAYERS] = {};
u8 gBonusApplied = 0;
u8 gLimitedAmmo = 1;

constexpr int ABILITY_MOVE_1 = 2;
constexpr int ABILITY_HELI_FULL_MOVE = 7;
constexpr int ABILITY_MOVE_2 = 22;
constexpr int ABILITY_FULL_REPLACEMENTS = 36;
constexpr int SUPPLY_DISTANCE = 2;
constexpr int MAX_PREVIOUS_REPLACEMENTS = 3;
constexpr int COMPUTER_PRESTIGE = 1000;

bool HasAttachment(const Unit* unit, int id)
{
  return unit != nullptr && (unit->attachments[0] == id || unit->attachments[1] == id);
}

// base + bonus when the unit has the attachment and (unless fromZero) the base is not 0.
static int AddBonus(const Unit* unit, int base, int attachment, int bonus, bool fromZero)
{
  if (!HasAttachment(unit, attachment) || (base == 0 && !fromZero))
    return base;
  gBonusApplied = 1;
  return base + bonus;
}

int GetSoftAttack(const Unit* unit)
{
  gBonusApplied = 0;
  if (unit == nullptr)
    return 0;
  return AddBonus(unit, GetUnitEquipmentOrNone(unit).attack[TARGET_SOFT], ATTACH_MUNITION, 2, false);
}

int GetHardAttack(const Unit* unit)
{
  gBonusApplied = 0;
  if (unit == nullptr)
    return 0;
  int value = GetUnitEquipmentOrNone(unit).attack[TARGET_HARD];
  if (value == 0)
    return 0;
  value = AddBonus(unit, value, ATTACH_MUNITION, 2, false);
  value = AddBonus(unit, value, ATTACH_ATTACK_HELI, 2, false);
  return AddBonus(unit, value, ATTACH_ANTITANK, 4, false);
}

int GetAirAttack(const Unit* unit)
{
  gBonusApplied = 0;
  if (unit == nullptr)
    return 0;
  return AddBonus(unit, GetUnitEquipmentOrNone(unit).attack[TARGET_AIR], ATTACH_AIR_DEFENSE, 2, false);
}

int GetHelicopterAttack(const Unit* unit)
{
  gBonusApplied = 0;
  if (unit == nullptr)
    return 0;
  return AddBonus(unit, GetUnitEquipmentOrNone(unit).attack[TARGET_HELI], ATTACH_AIR_DEFENSE, 2, false);
}

int GetAirDefense(const Unit* unit)
{
  gBonusApplied = 0;
  if (unit == nullptr)
    return 0;
  return AddBonus(unit, GetUnitEquipmentOrNone(unit).airDefense, ATTACH_AIR_DEFENSE, 2, true);
}

int GetCloseCombat(const Unit* unit)
{
  gBonusApplied = 0;
  if (unit == nullptr)
    return 0;
  return AddBonus(unit, GetUnitEquipmentOrNone(unit).closeCombat, ATTACH_COMBAT_ENG, 2, false);
}

int GetMaxAmmo(const Unit* unit)
{
  gBonusApplied = 0;
  if (unit == nullptr)
    return 0;
  return AddBonus(unit, GetUnitEquipmentOrNone(unit).maxAmmo, ATTACH_CSU, 3, false);
}

u8 GetMaxMovement(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  int m = equipment.move;
  if (m == 0)
    return 0;
  // A helicopter keeps a quarter of its move; the rest follows its side's air supremacy.
  if (equipment.equipClass == CLASS_HELICOPTER && !HasLeaderAbility(unit, ABILITY_HELI_FULL_MOVE))
    m = m / 4 + (m - m / 4) * GetAirSupremacy(unit->side) / 100;
  if (HasLeaderAbility(unit, ABILITY_MOVE_1))
    ++m;
  if (HasLeaderAbility(unit, ABILITY_MOVE_2))
    ++m;
  return static_cast<u8>(m > 255 ? 255 : m);   // saturated: odd data must not wrap to 0
}

void ResetMovement(Unit* unit)
{
  if (unit != nullptr)
    unit->movementLeft = GetMaxMovement(unit);
}

bool IsNearSupplyUnit(const Unit* unit)
{
  if (unit == nullptr || unit->status != US_ON_MAP)
    return false;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side != unit->side)
      continue;
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit& other = gUnitTable[p][slot];
      if (other.status == US_ON_MAP && (GetUnitEquipmentOrNone(&other).flags & EQUIP_SUPPLY)
          && HexDistance(unit->x, unit->y, other.x, other.y) <= SUPPLY_DISTANCE)
        return true;
    }
  }
  return false;
}

int GetReplacementStepCost(const Unit* unit)
{
  return unit != nullptr ? GetUnitStepCost(unit) : 0;
}

int GetCappedMaxStrength(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  const int cap = GetMaxStrength(unit) + unit->level;
  return unit->maxStrength > cap ? cap : unit->maxStrength;
}

// The owner's prestige for paying replacements; a computer player counts as rich enough.
static int PrestigeToSpend(const Unit* unit)
{
  const Player* owner = GetPlayerPtr(unit->owner);
  if (owner != nullptr && owner->computer)
    return COMPUTER_PRESTIGE;
  return unit->owner < MAX_PLAYERS ? gPrestige[unit->owner] : 0;
}

int GetReplacementCount(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  const bool csu = HasAttachment(unit, ATTACH_CSU);
  // 1. Earlier replacements reduce the new ones.
  int previous = unit->replacementsTaken > MAX_PREVIOUS_REPLACEMENTS ? MAX_PREVIOUS_REPLACEMENTS
                                                                     : unit->replacementsTaken;
  if (HasLeaderAbility(unit, ABILITY_FULL_REPLACEMENTS) || csu)
    previous = 0;
  // 2. The strength to fill up to: the base strength, or an under- or (with CSU) overstrength.
  const int base = GetMaxStrength(unit);
  const int capped = GetCappedMaxStrength(unit);
  const int target = (capped < base || csu) ? capped : base;
  // 3. Steps missing.
  int n = unit->strength < target - previous ? target - previous - unit->strength : 0;
  // 4. As many as the owner can pay.
  const int stepCost = GetReplacementStepCost(unit);
  const int prestige = PrestigeToSpend(unit);
  while (n > 0 && n * stepCost > prestige)
    --n;
  // 5. Desert: a quarter (at least one) outside the editor and the roster's purchase phase.
  // Only with steps to give: a unit with none stays at none.
  if (n > 0 && !gInEditor && !gRosterPurchasePhase && TerrainAt(unit->x, unit->y) == TERRAIN_SAND)
    n = n > 3 ? n / 4 : 1;
  // 6. Big ships take one step a turn, submarines and destroyers two.
  const int equipClass = GetUnitEquipmentOrNone(unit).equipClass;
  if ((equipClass == CLASS_BATTLESHIP || equipClass == CLASS_CARRIER) && n > 1)
    n = 1;
  if ((equipClass == CLASS_UBOAT || equipClass == CLASS_DESTROYER) && n > 2)
    n = 2;
  return n;
}

// True when the unit stands on one of its owner's deployment hexes.
static bool IsOnOwnDeploymentHex(const Unit* unit)
{
  return unit->status == US_ON_MAP
      && GetHexDeployPlayer(ScenarioCellPtr(unit->x, unit->y)) == unit->owner;
}

s32 SumUnitValues(int player, int mode)
{
  if (!IsPlayerInGame(player))
    return 0;
  s32 sum = 0;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit* unit = &gUnitTable[player][slot];
    if (unit->status == US_FREE || (unit->flags & UF_GIFT))
      continue;
    if (mode == 0 && (unit->flags & UF_SCENARIO))
      continue;
    if (mode == 1 && !IsOnOwnDeploymentHex(unit))
      continue;
    sum += GetUnitPrestigeValue(unit);
  }
  return sum;
}

void ChangePrestige(int amount, int player, int spend)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS)
    return;
  // Wider than u16: a sum near the cap would wrap before the test.
  s64 balance = gPrestige[player];
  balance += spend == 1 ? -s64(amount) : s64(amount);
  if (balance < 0)
    balance = 0;
  if (balance > PRESTIGE_MAX)
    balance = PRESTIGE_MAX;
  gPrestige[player] = static_cast<u16>(balance);
}
