// unit_create.cpp -- building units: CreateUnit, new equipment, re-initialising records that
// came from a file, and clearing the table before a scenario.
//
// Records from files are outside input: RestoreUnitForPlay checks every id a record holds
// before any table is indexed with it.
#include <algorithm>
#include <cstring>

#include "game/campaign_progress.h"
#include "game/destroy_unit.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_shapes.h"
#include "game/unit_values.h"
#include "platform/debug_log.h"
#include "shell/debug_box.h"
#include "shell/map_objects.h"
#include "shell/shape.h"

constexpr int MIN_OBJECT_WIDTH = 80;
constexpr int MIN_OBJECT_HEIGHT = 60;
constexpr int ANCHOR_FRAME = 4;          // the unit graphic's frame whose size sets the anchor
constexpr int MAX_ATTACHMENT = 9;
constexpr int MAX_LEADER_SLOT = 15;      // leader byte is slot + 1
constexpr int FACINGS = 16;
constexpr int MAX_UNIT_STRENGTH = 10;

// Create Army list pairs {list index, unit slot}, per player; slot -1 marks a free pair.
struct ArmyListPair {
    s16 listIndex;
    s16 slot;
};
static ArmyListPair gArmyListPairs[MAX_PLAYERS][MAX_UNITS];
static bool gArmyListPairsReady = false;

static void RecordArmyListIndex(int player, int listIndex, int slot)
{
    if (!gArmyListPairsReady) {
        for (auto& pairs : gArmyListPairs)
            for (ArmyListPair& pair : pairs)
                pair = {-1, -1};
        gArmyListPairsReady = true;
    }
    for (ArmyListPair& pair : gArmyListPairs[player]) {
        if (pair.slot == -1) {
            pair = {static_cast<s16>(listIndex), static_cast<s16>(slot)};
            return;
        }
    }
}

// A valid equipment type of the loaded database, or null.
static const Equipment* GetValidEquipment(int id)
{
    const Equipment* equipment = GetEquipmentPtr(id);
    if (equipment == nullptr || id >= gEquipmentCount || !(equipment->flags & EQUIP_VALID))
        return nullptr;
    return equipment;
}

static const ShapeTable* GetUnitIconTable(const Equipment* equipment)
{
    if (equipment == nullptr || static_cast<unsigned>(equipment->iconShape) >= MAX_UNIT_SHAPES)
        return nullptr;
    return &gUnitShapes[equipment->iconShape];
}

// Twice the maximum, saturated: a maximum above 127 must not wrap the byte.
static u8 FullAmmoLoad(const Unit* unit)
{
    return static_cast<u8>(std::min(2 * GetMaxAmmo(unit), 255));
}

// The unit's map object, at least 80 x 60, linked to the unit; -1 when none is free.
static s16 CreateUnitMapObject(const Unit* unit, const Equipment* equipment)
{
    s32 width = 0;
    s32 height = 0;
    GetShapeSize(GetUnitIconTable(equipment), 0, &width, &height);
    const s16 object = CreateObjectBackBuffer(std::max<s32>(width, MIN_OBJECT_WIDTH),
                                              std::max<s32>(height, MIN_OBJECT_HEIGHT));
    if (object < 0) {
        DebugMessageBox("too many objects on map \n");
        return -1;
    }
    LinkMapObjectToUnit(object, unit->owner, unit->slot);
    return object;
}

static void SetPurchaseLevelFlags(Unit* unit, int level)
{
    if (level == 0) {
        unit->flags &= ~(UF_BOUGHT_LEVEL1 | UF_BOUGHT_LEVEL2);
    } else if (level == 1) {
        unit->flags |= UF_BOUGHT_LEVEL1;
        unit->flags &= ~UF_BOUGHT_LEVEL2;
    } else if (level == 2) {
        unit->flags |= UF_BOUGHT_LEVEL2;
        unit->flags &= ~UF_BOUGHT_LEVEL1;
    }
}

s16 CreateUnit(UnitDef desc)
{
    const Equipment* equipment = GetValidEquipment(desc.equipmentId);
    if (equipment == nullptr || static_cast<unsigned>(desc.player) >= MAX_PLAYERS) {
        DebugPrint("ERROR : CreateUnit equipment %d player %d \n", desc.equipmentId, desc.player);
        return -1;
    }
    // 1. A free slot, zeroed.
    const s16 slot = AllocUnitSlot(desc.player);
    if (slot < 0) {
        DebugMessageBox("too many units for %d \n", desc.player);
        return -1;
    }
    Unit* unit = &gUnitTable[desc.player][slot];
    // 2. Equipment, attachments and experience.
    unit->attachments[0] = desc.attachment1;
    unit->attachments[1] = desc.attachment2;
    unit->ownEquipment = unit->currentEquipment = static_cast<u16>(desc.equipmentId);
    unit->nation = equipment->nation;
    unit->level = unit->levelAnnounced = static_cast<u8>(desc.level);
    unit->experience = static_cast<u16>(desc.level * 100);
    // 3. The purchase-experience bits.
    SetPurchaseLevelFlags(unit, desc.level);
    // 4. Name, owner, slot, side, in reserve.
    unit->nameId = static_cast<u16>(desc.equipmentId);
    unit->owner = static_cast<u8>(desc.player);
    unit->slot = slot;
    unit->side = gPlayerTable[desc.player].side;
    unit->status = US_RESERVE;
    // 5. Full strength and ammunition.
    unit->strength = unit->maxStrength = static_cast<u8>(GetMaxStrength(unit));
    unit->ammo = FullAmmoLoad(unit);
    // 6. Its map object; none free: the slot is freed again.
    unit->mapObject = CreateUnitMapObject(unit, equipment);
    if (unit->mapObject < 0) {
        unit->status = US_FREE;
        return -1;
    }
    // 7. The Create Army list, 8. the scenario-unit flag.
    if (desc.armyListIndex != -1)
        RecordArmyListIndex(desc.player, desc.armyListIndex, slot);
    if (desc.scenarioUnit)
        unit->flags |= UF_SCENARIO;
    return slot;
}

s16 ReplaceUnitEquipment(int player, int slot, int equipmentId)
{
    Unit* unit = GetUnitPtr(player, slot);
    const Equipment* equipment = GetValidEquipment(equipmentId);
    if (unit == nullptr || equipment == nullptr) {
        DebugPrint("ERROR : ReplaceUnitEquipment %d %d equipment %d \n", player, slot, equipmentId);
        return -1;
    }
    unit->ownEquipment = unit->currentEquipment = static_cast<u16>(equipmentId);
    if (!(unit->flags & UF_SCENARIO_NAME))
        unit->nameId = static_cast<u16>(equipmentId);
    unit->ammo = FullAmmoLoad(unit);
    unit->nation = equipment->nation;
    return static_cast<s16>(slot);
}

// Every id of a record from a file, checked before use. An own or current equipment that
// is no valid type makes the record unusable; the smaller ids are mended.
static bool CheckRestoredUnit(Unit* unit, int player, int slot)
{
    if (GetValidEquipment(unit->ownEquipment) == nullptr) {
        DebugPrint("ERROR : RestoreUnitForPlay %d %d own equipment %u \n", player, slot, unsigned(unit->ownEquipment));
        return false;
    }
    if (unit->transportEquipment != 0 && GetValidEquipment(unit->transportEquipment) == nullptr)
        unit->transportEquipment = 0;
    const bool nameFromText = unit->flags & (UF_PLAYER_NAME | UF_SCENARIO_NAME);
    if (nameFromText && unit->nameId >= TEXTS_PER_SLOT)
        unit->flags &= ~(UF_PLAYER_NAME | UF_SCENARIO_NAME);
    if (unit->leader > MAX_LEADER_SLOT)
        unit->leader = 0;
    for (u8& attachment : unit->attachments)
        if (attachment > MAX_ATTACHMENT)
            attachment = 0;
    unit->pathSlot = 0;
    unit->facing = static_cast<s16>(((unit->facing % FACINGS) + FACINGS) % FACINGS);
    unit->equipmentPtr = 0;
    return true;
}

// The anchor frame's size sets the hot spot; the trace goes to the debugger output.
static void PrepareRestoredMapObject(const Unit* unit, const Equipment* equipment)
{
    s32 width = 0;
    s32 height = 0;
    const ShapeTable* table = GetUnitIconTable(equipment);
    if (!GetShapeSize(table, ANCHOR_FRAME, &width, &height))
        GetShapeSize(table, 0, &width, &height);
    SetRestoredMapObject(unit->mapObject, unit->facing, width / 2, height / 2);
    DebugOutputPrintf("4 objectIx = %d hotX = %d,%d \n", unit->mapObject, width / 2, height / 2);
}

bool RestoreUnitForPlay(int player, int slot, int keepState)
{
    Unit* unit = GetUnitPtr(player, slot);
    if (unit == nullptr || !CheckRestoredUnit(unit, player, slot))
        return false;
    // 1. A scenario unit starts mounted, at full strength.
    if (!keepState) {
        if (unit->maxStrength == 0)
            unit->maxStrength = MAX_UNIT_STRENGTH;
        unit->strength = unit->maxStrength;
        unit->currentEquipment = unit->transportEquipment != 0 ? unit->transportEquipment : unit->ownEquipment;
    }
    // The current equipment must be one of the two it carries; otherwise it is on foot.
    const bool mounted = unit->transportEquipment != 0 && unit->currentEquipment == unit->transportEquipment;
    if (unit->currentEquipment != unit->ownEquipment && !mounted) {
        DebugPrint("ERROR : RestoreUnitForPlay %d %d current equipment %u \n", player, slot,
                   unsigned(unit->currentEquipment));
        unit->currentEquipment = unit->ownEquipment;
    }
    // 2. Owner, slot, nation and side follow the table.
    const Equipment* equipment = GetValidEquipment(unit->currentEquipment);
    unit->owner = static_cast<u8>(player);
    unit->slot = static_cast<s16>(slot);
    unit->nation = equipment->nation;
    unit->side = gPlayerTable[player].side;
    // 3. The name.
    if (!(unit->flags & (UF_PLAYER_NAME | UF_SCENARIO_NAME)))
        unit->nameId = unit->ownEquipment;
    // 4. Its map object.
    unit->mapObject = CreateUnitMapObject(unit, equipment);
    if (unit->mapObject < 0)
        return false;
    PrepareRestoredMapObject(unit, equipment);
    // 5. A reinforcement still to come stays in reserve.
    if (gTurn < unit->arrivalTurn)
        unit->status = US_RESERVE;
    // 6. On the map: placed at its hex without the legality test. A hex outside the loaded
    // map is refused by PlaceUnit; the scenario loader has checked its units against it.
    if (unit->status == US_ON_MAP)
        PlaceUnit(unit->x, unit->y, unit, 1, 0, 0);
    return true;
}

void ClearUnitsForScenario(int keepCore)
{
    // No unit stays active: each destroy would refill its move map over the whole map again.
    gCurrentUnit = -1;
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        const bool computer = gPlayerTable[player].computer != 0;
        for (int slot = 0; slot < MAX_UNITS; ++slot) {
            Unit* unit = &gUnitTable[player][slot];
            if (unit->status == US_FREE)
                continue;
            // Silent: every machine clears its own table for the new scenario.
            if (!keepCore || computer || (unit->flags & UF_SCENARIO))
                DestroyUnit(unit, false, true);
            else
                unit->status = US_RESERVE;
        }
    }
    // A freed slot keeps its last unit's bytes; the next scenario starts from blank ones.
    for (auto& units : gUnitTable)
        for (Unit& unit : units)
            if (unit.status == US_FREE)
                std::memset(&unit, 0, sizeof unit);
    DeselectUnit();
}

// The prototype classes, tried in this cyclic order: Tank, Helicopter, Infantry, Artillery,
// Antitank, Recon, Air Defense.
static const u8 gPrototypeClasses[] = {2, 12, 1, 8, 4, 3, 9};
constexpr int PROTOTYPE_CLASS_COUNT = sizeof gPrototypeClasses;
// The latest date a type can carry (stored years run to 127): every type of the database
// is a candidate, whatever its century. The best starts one month past it.
constexpr int PROTOTYPE_LAST_YEAR = 127;
constexpr int PROTOTYPE_LAST_MONTH = 12;

// Year and month as one comparable number.
static int DateKey(int year, int month)
{
    return year * 16 + month;
}

// Among the class's buy list: a type not yet available now that carries the no-buy flag or
// is earlier than the best so far; the highest d1000 wins. 0 when none.
static int PickPrototypeOfClass(int equipClass, int* bestKey)
{
    BuildBuyList(equipClass, gScenario.players[0].nations[0], PROTOTYPE_LAST_YEAR, PROTOTYPE_LAST_MONTH, 0, 1);
    const int now = DateKey(gScenario.startYear, gScenario.startMonth);
    int result = 0;
    int bestRoll = 0;
    for (int i = 0; i < gEquipListCount && i < MAX_EQUIPMENT; ++i) {
        const Equipment* equipment = GetValidEquipment(gEquipList[i]);
        if (equipment == nullptr)
            continue;
        const int key = DateKey(equipment->startYear, equipment->startMonth);
        const bool noBuy = equipment->flags & EQUIP_NO_BUY;
        if (key <= now || (!noBuy && key >= *bestKey))
            continue;
        const int roll = RollDice(1, 1000);
        if (roll <= bestRoll)
            continue;
        bestRoll = roll;
        result = gEquipList[i];
        if (!noBuy)
            *bestKey = key;
    }
    return result;
}

int PickPrototypeEquipment()
{
    gCampaignProgress.prototypeChance = static_cast<s16>(gCampaignProgress.prototypeChance + 20);
    if (RollDice(1, 100) >= gCampaignProgress.prototypeChance)
        return 0;
    const int start = RollDice(1, PROTOTYPE_CLASS_COUNT) - 1;
    int bestKey = DateKey(PROTOTYPE_LAST_YEAR, PROTOTYPE_LAST_MONTH + 1);
    for (int i = 0; i < PROTOTYPE_CLASS_COUNT; ++i) {
        const int equipClass = gPrototypeClasses[(start + i) % PROTOTYPE_CLASS_COUNT];
        const int result = PickPrototypeOfClass(equipClass, &bestKey);
        if (result != 0) {
            gCampaignProgress.prototypeChance = 0;
            return result;
        }
    }
    return 0;
}
