// unit.cpp -- the unit table, slot allocation and the small per-unit accessors.
// Owns gUnitTable. A slot is free while its status is US_FREE; every other file
// reaches a record by number only through GetUnitPtr.
#include "game/unit.h"

#include <cstring>

Unit gUnitTable[MAX_PLAYERS][MAX_UNITS];

Unit* GetUnitPtr(int player, int slot)
{
    // Compared unsigned: -1 and 4 fail in one test.
    if (static_cast<unsigned>(player) >= MAX_PLAYERS || slot < 0 || slot >= MAX_UNITS)
        return nullptr;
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
    if (unit != nullptr && unit->status == US_FREE)
        return static_cast<s16>(slot);
    return AllocUnitSlot(player);
}

bool IsSameUnit(const Unit* a, const Unit* b)
{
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
    if (core != nullptr)
        *core = coreCount;
    if (scenario != nullptr)
        *scenario = scenarioCount;
}

int GetMaxStrength(const Unit*)
{
    return 10;
}

int GetEquipmentSlot(const Unit* unit)
{
    if (unit == nullptr)
        return 2;
    if (unit->currentEquipment == unit->ownEquipment)
        return 0;
    if (unit->currentEquipment == unit->transportEquipment)
        return 1;
    return 2;
}
