// unit_edits.cpp -- strength, level, scenario names and leaders of the scenario's units.
#include "editor/unit_edits.h"

#include <algorithm>
#include <cstring>

#include "editor/editor_scenario.h"
#include "game/army.h"
#include "game/equipment.h"
#include "game/leaders.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"

namespace {

constexpr int EXPERIENCE_PER_LEVEL = 100;
constexpr int NAME_ENTRY_SIZE = EDIT_NAME_MAX + 1;

// The ceiling rises with the level: a unit whose GetMaxStrength is 10 may reach 13 at level 3.
// Callers that change the level must do so before asking.
int StrengthLimit(const Unit* unit) { return GetMaxStrength(unit) + unit->level; }

void SetLevel(Unit* unit, int level)
{
  unit->level = u8(level);
  unit->experience = u16(level * EXPERIENCE_PER_LEVEL);
}

// The leader field is the slot number plus one, so 0 means none; a value above MAX_LEADERS owns no
// slot that could be freed or written.
bool HasLeaderSlot(const Unit* unit) { return unit->leader >= 1 && unit->leader <= MAX_LEADERS; }

}  // namespace

bool RaiseEditedStrength(Unit* unit)
{
  if (!IsUnitSlotInUse(unit) || unit->maxStrength >= StrengthLimit(unit)
      || gPrestige[unit->owner % MAX_PLAYERS] < GetReinforceCost(unit))
    return false;
  ++unit->maxStrength;
  // A weakened unit gains one point but is not refilled: 5 of 10 becomes 6 of 11.
  unit->strength = u8(std::min<int>(unit->strength + 1, unit->maxStrength));
  SetEditorBudget(unit->owner);
  return true;
}

bool LowerEditedStrength(Unit* unit)
{
  if (!IsUnitSlotInUse(unit) || unit->maxStrength < 2)
    return false;
  --unit->maxStrength;
  // At least 2 before the decrement, the maximum is still at least 1 here, which keeps the clamp's
  // bounds in order; 1 of 2 becomes 1 of 1.
  unit->strength = u8(std::clamp<int>(unit->strength - 1, 1, unit->maxStrength));
  SetEditorBudget(unit->owner);
  return true;
}

bool RaiseEditedLevel(Unit* unit)
{
  if (!IsUnitSlotInUse(unit) || unit->level >= EDIT_MAX_LEVEL)
    return false;
  SetLevel(unit, unit->level + 1);
  return true;
}

bool LowerEditedLevel(Unit* unit)
{
  if (!IsUnitSlotInUse(unit) || unit->level == 0)
    return false;
  // A level beyond the editor's limit drops straight to it: 9 is first cut to 7, then lowered to
  // 6.
  SetLevel(unit, std::min<int>(unit->level, EDIT_MAX_LEVEL + 1) - 1);
  // The limit is already that of the new level, so a maximum of 13 at level 3 falls to 12 at level
  // 2.
  if (unit->maxStrength > StrengthLimit(unit)) {
    unit->maxStrength = unit->strength = u8(StrengthLimit(unit));
    SetEditorBudget(unit->owner);
  }
  return true;
}

bool SetScenarioUnitName(Unit* unit, const char* text)
{
  if (!IsUnitSlotInUse(unit) || text == nullptr || text[0] == 0)
    return false;
  // A loaded name's entry may be shorter than the new name: it gets a buffer of full size.
  const int index = (unit->flags & UF_SCENARIO_NAME) && unit->nameId < TEXTS_PER_SLOT
                        ? AllocTextAt(TEXT_SCEN_UNITS, unit->nameId, NAME_ENTRY_SIZE)
                        : AllocText(TEXT_SCEN_UNITS, NAME_ENTRY_SIZE);
  if (index < 0)
    return false;
  char* entry = gTextTable[TEXT_SCEN_UNITS][index];
  std::strncpy(entry, text, EDIT_NAME_MAX);
  // strncpy writes no terminator when the text has 20 characters or more.
  entry[EDIT_NAME_MAX] = 0;
  unit->nameId = u16(index);
  unit->flags = (unit->flags | UF_SCENARIO_NAME) & ~u32(UF_PLAYER_NAME);
  return true;
}

bool UnitMayHaveLeader(const Unit* unit)
{
  if (!IsUnitSlotInUse(unit))
    return false;
  // An existing leader passes before the class test, so it can still be changed or removed
  // whatever the unit's class.
  if (unit->leader != 0)
    return true;
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  const int c = equipment.equipClass;
  if (c == CLASS_FORT || (equipment.flags & EQUIP_SUPPLY) || c == CLASS_FIGHTER || c == CLASS_TAC_BOMBER
      || c >= CLASS_AIRTRANS)
    return false;
  // The slot is taken only to learn whether one is free and is given back below; ChooseUnitLeader
  // makes the lasting allocation.
  const int slot = AllocLeaderSlot(unit->owner);
  if (slot < 0)
    return false;
  FreeLeaderSlot(unit->owner, slot);
  return true;
}

int BuildLeaderOffers(const Unit* unit, s32 offers[MAX_LEADER_OFFERS])
{
  int count = 0;
  offers[count++] = 0;
  offers[count++] = LEADER_REQUEST_RANDOM;
  for (int ability = LEADER_ABILITY_FIRST; ability <= LEADER_ABILITY_LAST && count < MAX_LEADER_OFFERS; ++ability)
    if (LeaderAbilityFits(ability, unit))
      offers[count++] = ability;
  return count;
}

bool ChooseUnitLeader(Unit* unit, int offer)
{
  if (!IsUnitSlotInUse(unit))
    return false;
  if (offer == 0) {
    // The slot must be freed while the leader field still names it.
    if (HasLeaderSlot(unit))
      FreeLeaderSlot(unit->owner, unit->leader - 1);
    unit->leaderRequest = 0;
    unit->leader = 0;
    return true;
  }
  // Rejecting a bad offer before the allocation keeps it from using up a slot.
  if (offer != LEADER_REQUEST_RANDOM && (offer < LEADER_ABILITY_FIRST || offer > LEADER_ABILITY_LAST))
    return false;
  if (!HasLeaderSlot(unit)) {
    const int slot = AllocLeaderSlot(unit->owner);
    if (slot < 0)
      return false;
    unit->leader = u8(slot + 1);
  }
  Leader& leader = gLeaders[unit->owner % MAX_PLAYERS][unit->leader - 1];
  const int c = GetUnitEquipmentOrNone(unit).equipClass;
  leader.classPower = (c >= 0 && c < CLASS_COUNT) ? gLeaderClassPower[c] : 0;
  leader.ability = u8(offer == LEADER_REQUEST_RANDOM ? LEADER_ABILITY_FIRST : offer);
  // The request keeps the offer itself, which tells a random leader from one given the first
  // ability by choice.
  unit->leaderRequest = u8(offer);
  return true;
}
