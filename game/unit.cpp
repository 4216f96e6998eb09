// unit.cpp -- the unit table, slot allocation and the small per-unit accessors.
// Owns gUnitTable. A slot is free while its status is US_FREE; every other file
// reaches a record by number only through GetUnitPtr.
#include "game/unit.h"

#include <cstring>

#include "game/equipment.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/unit_values.h"

constexpr int CLASS_NAME_TEXT = 139;         // GUI text of class 0; class n is 139 + n
constexpr int LEADER_ABILITY_AMMO_SAVER = 15;   // fires with half the ammunition

// Static storage starts zeroed and US_FREE is 0, so every slot is free even before ClearUnitTable
// runs. Free slots can lie between used ones, so a scan must test status in all 100.
Unit gUnitTable[MAX_PLAYERS][MAX_UNITS];

Unit* GetUnitPtr(int player, int slot)
{
    // Compared unsigned: -1 and 4 fail in one test.
    if (static_cast<unsigned>(player) >= MAX_PLAYERS || slot < 0 || slot >= MAX_UNITS)
        return nullptr;
    // A free slot also yields a non-null pointer, so callers still have to check status.
    return &gUnitTable[player][slot];
}

void ClearUnitTable()
{
    std::memset(gUnitTable, 0, sizeof gUnitTable);
}

bool IsUnitSlotInUse(const Unit* unit)
{
    return unit != nullptr && unit->status != US_FREE;
}

s16 AllocUnitSlot(int player)
{
    if (static_cast<unsigned>(player) >= MAX_PLAYERS)
        return -1;
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
        Unit* unit = &gUnitTable[player][slot];
        if (unit->status == US_FREE) {
            // Status stays US_FREE after the zeroing, so nothing is reserved yet: a second call
            // before the caller sets status returns the same slot. mapObject becomes 0, which is
            // an index and not the -1 for none.
            std::memset(unit, 0, sizeof *unit);
            return static_cast<s16>(slot);
        }
    }
    return -1;
}

s16 ClaimUnitSlot(int player, int slot)
{
    if (static_cast<unsigned>(player) >= MAX_PLAYERS)
        return -1;
    const Unit* unit = GetUnitPtr(player, slot);
    // The wanted slot is handed back as it stands, while the fallback slot comes zeroed. With
    // slots 0-2 and 7 in use, asking for 7 gives 3.
    if (unit != nullptr && unit->status == US_FREE)
        return static_cast<s16>(slot);
    return AllocUnitSlot(player);
}

bool IsSameUnit(const Unit* a, const Unit* b)
{
    // Compares numbers, not addresses, so a copy of a record matches its original.
    return a != nullptr && b != nullptr && a->slot == b->slot && a->owner == b->owner;
}

int CountAllUnits()
{
    int count = 0;
    for (int player = 0; player < MAX_PLAYERS; ++player)
        for (int slot = 0; slot < MAX_UNITS; ++slot)
            if (gUnitTable[player][slot].status != US_FREE)
                ++count;
    return count;
}

void CountPlayerUnitsByKind(int player, int* core, int* scenario)
{
    int coreCount = 0;
    int scenarioCount = 0;
    if (static_cast<unsigned>(player) < MAX_PLAYERS) {
        for (int slot = 0; slot < MAX_UNITS; ++slot) {
            const Unit& unit = gUnitTable[player][slot];
            if (unit.status == US_FREE)
                continue;
            if (unit.flags & UF_SCENARIO)
                ++scenarioCount;
            else
                ++coreCount;
        }
    }
    // Either pointer may be null when the caller wants only one count.
    if (core != nullptr)
        *core = coreCount;
    if (scenario != nullptr)
        *scenario = scenarioCount;
}

int GetMaxStrength(const Unit*)
{
    // The record's maxStrength, which can exceed 10, is not consulted.
    return 10;
}

int GetEquipmentSlot(const Unit* unit)
{
    if (unit == nullptr)
        return 2;
    // Tested first, so the answer is 0 if both ids are equal. Embarking and disembarking take 1 to
    // mean aboard a transport.
    if (unit->currentEquipment == unit->ownEquipment)
        return 0;
    if (unit->currentEquipment == unit->transportEquipment)
        return 1;
    return 2;
}

int CountPlacedUnitsOfSide(int side)
{
    int count = 0;
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        const Player& entry = gPlayerTable[player];
        // The side comes from the player table, not from each unit's own side field.
        if (!entry.inGame || entry.side != side)
            continue;
        for (int slot = 0; slot < MAX_UNITS; ++slot)
            if (gUnitTable[player][slot].status == US_ON_MAP)
                ++count;
    }
    return count;
}

Equipment* GetUnitEquipment(const Unit* unit)
{
    return unit != nullptr ? GetEquipmentPtr(unit->currentEquipment) : nullptr;
}

const Equipment& GetUnitEquipmentOrNone(const Unit* unit)
{
    // The unit is dereferenced untested, so it must not be null; only a bad equipment id is
    // tolerated.
    return GetEquipmentOrNone(unit->currentEquipment);
}

const char* GetUnitName(const Unit* unit)
{
    if (unit == nullptr)
        return "";
    // The flags choose the table that nameId indexes, so the two must change together. A
    // player-given name wins if both flags are set.
    if (unit->flags & UF_PLAYER_NAME)
        return TextOf(TEXT_UNIT_NAMES, unit->nameId);
    if (unit->flags & UF_SCENARIO_NAME)
        return TextOf(TEXT_SCEN_UNITS, unit->nameId);
    return TextOf(TEXT_EQUIPMENT, unit->nameId);
}

const char* GetEquipmentName(const Unit* unit)
{
    return unit != nullptr ? TextOf(TEXT_EQUIPMENT, unit->currentEquipment) : "";
}

const char* GetClassName(const Equipment* equipment)
{
    return equipment != nullptr ? TextOf(TEXT_GUI, CLASS_NAME_TEXT + equipment->equipClass) : "";
}

int GetOwnEquipmentClass(const Unit* unit)
{
    const Equipment* equipment = unit != nullptr ? GetEquipmentPtr(unit->ownEquipment) : nullptr;
    // The fallback 0 is also a real class number, so callers cannot tell a failure from class 0.
    return equipment != nullptr ? equipment->equipClass : 0;
}

void UseAmmo(Unit* unit)
{
    if (unit == nullptr || !gLimitedAmmo)
        return;
    const int shots = HasLeaderAbility(unit, LEADER_ABILITY_AMMO_SAVER) ? 1 : 2;
    // Comparing first keeps the u8 from wrapping: 5 half shots less 2 leave 3, but 1 less 2 would
    // be stored as 255 instead of 0.
    unit->ammo = static_cast<u8>(unit->ammo > shots ? unit->ammo - shots : 0);
}
