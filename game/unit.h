// unit.h -- the unit record and the global unit table.
// Every unit (on the map, in reserve, or waiting to arrive) is one 65-byte Unit in
// gUnitTable[player][slot]. The record is the file image of scenarios and saves.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int MAX_PLAYERS = 4;     // players 0-3
constexpr int MAX_UNITS = 100;     // unit slots per player

// Unit.status
enum : u8 {
    US_FREE = 0,       // slot not in use
    US_RESERVE = 1,    // off the map
    US_ON_MAP = 2,
};

// Unit.flags
enum : u32 {
    UF_SCENARIO = 0x4,              // scenario unit (clear: core unit of the army)
    UF_FINISHED = 0x10,             // may not act again this turn
    UF_MOVED = 0x20,                // moved this turn
    UF_FIRED = 0x40,                // fired or acted this turn
    UF_REACTIVE_FIRED = 0x80,       // gave reactive fire this turn
    UF_PLAYER_NAME = 0x200,         // name id is in text slot 1 (player-given)
    UF_SCENARIO_NAME = 0x400,       // name id is in text slot 7 (scenario names)
    UF_IN_DEPLOY_LIST = 0x800,      // listed in this turn's deployment panel
    UF_GIFT = 0x1000,               // campaign gift unit
    UF_CAN_ATTACK = 0x2000,         // may still attack
    UF_CAN_MOVE = 0x4000,           // may still move
    UF_OVERRAN = 0x8000,            // latest attack was an overrun: may act again
    UF_EXTRA_ATTACK_USED = 0x10000, // leader's extra attack used
    UF_SET_ASIDE = 0x20000,         // skipped when cycling units
    UF_DRAW_SPECIAL = 0x40000,      // drawn specially by the map objects
    UF_SPOT_MOVED = 0x80000,        // moved: spotting +1 against it
    UF_SPOT_FIRED = 0x100000,       // fired: spotting +2 against it
    UF_FLEEING = 0x200000,          // helicopter fleeing an air mission: 40 points
    UF_TURNED_BACK = 0x400000,      // turned back by hidden air defence
    UF_BOUGHT_LEVEL2 = 0x800000,    // bought at experience level 2
    UF_BOUGHT_LEVEL1 = 0x1000000,   // bought at experience level 1
    UF_FLYING_OUT = 0x2000000,      // aircraft flying out after its mission
};

#pragma pack(push, 1)
struct Unit {
    u32 flags;               // UF_ bits
    u32 equipmentPtr;        // always 0: the link is looked up from currentEquipment
    u16 nameId;              // text id: slot 1, slot 7 or the equipment id (see flags)
    s16 x;                   // hex column
    s16 y;                   // hex row
    s16 mapObject;           // map object index, -1 none
    s16 slot;                // its own slot 0-99
    u16 ownEquipment;        // equipment id of the unit itself
    u16 transportEquipment;  // organic transport, 0 none
    u8 pathSlot;             // move-animation slot 0-9
    u8 leaderRequest;        // scenario files: 0 none, 9-43 ability, 127 random
    u8 attachments[2];       // attachment ids 0-9, 0 none
    u16 experience;          // level = experience / 100
    u16 currentEquipment;    // own or transport equipment
    u8 leader;               // leader slot + 1, 0 none
    u8 leaderChance;
    u8 level;                // experience level 0-6
    u8 status;               // US_
    u8 owner;                // player 0-3
    u8 side;                 // side 0/1
    u8 nation;               // nation 0-20
    u8 suppression;          // strength suppressed this turn
    u8 strength;
    u8 movementLeft;
    u8 airMissionType;       // 1-7 for a mission aircraft
    u8 ammo;                 // half shots: a full load is twice the maximum
    u8 entrenchment;         // 0-5
    u8 entrenchPoints;
    u8 aiOrder;              // standing order of the computer opponent
    s16 aiTargetX;
    s16 aiTargetY;
    u8 attacksSuffered;      // since the owner's last turn ended
    s16 facing;              // sprite facing 0-15
    u8 arrivalTurn;          // turn a reinforcement arrives
    u8 maxStrength;          // 10 at creation; above 10 is overstrength
    u8 kills[8];             // kills by category
    u8 visibility;           // low nibble: level to the other side; high: last shown
    u8 levelAnnounced;
    u8 replacementsTaken;
};
#pragma pack(pop)

static_assert(sizeof(Unit) == 65);
static_assert(offsetof(Unit, equipmentPtr) == 0x04);
static_assert(offsetof(Unit, nameId) == 0x08);
static_assert(offsetof(Unit, x) == 0x0a);
static_assert(offsetof(Unit, y) == 0x0c);
static_assert(offsetof(Unit, mapObject) == 0x0e);
static_assert(offsetof(Unit, slot) == 0x10);
static_assert(offsetof(Unit, ownEquipment) == 0x12);
static_assert(offsetof(Unit, transportEquipment) == 0x14);
static_assert(offsetof(Unit, pathSlot) == 0x16);
static_assert(offsetof(Unit, leaderRequest) == 0x17);
static_assert(offsetof(Unit, attachments) == 0x18);
static_assert(offsetof(Unit, experience) == 0x1a);
static_assert(offsetof(Unit, currentEquipment) == 0x1c);
static_assert(offsetof(Unit, leader) == 0x1e);
static_assert(offsetof(Unit, leaderChance) == 0x1f);
static_assert(offsetof(Unit, level) == 0x20);
static_assert(offsetof(Unit, status) == 0x21);
static_assert(offsetof(Unit, owner) == 0x22);
static_assert(offsetof(Unit, side) == 0x23);
static_assert(offsetof(Unit, nation) == 0x24);
static_assert(offsetof(Unit, suppression) == 0x25);
static_assert(offsetof(Unit, strength) == 0x26);
static_assert(offsetof(Unit, movementLeft) == 0x27);
static_assert(offsetof(Unit, airMissionType) == 0x28);
static_assert(offsetof(Unit, ammo) == 0x29);
static_assert(offsetof(Unit, entrenchment) == 0x2a);
static_assert(offsetof(Unit, entrenchPoints) == 0x2b);
static_assert(offsetof(Unit, aiOrder) == 0x2c);
static_assert(offsetof(Unit, aiTargetX) == 0x2d);
static_assert(offsetof(Unit, aiTargetY) == 0x2f);
static_assert(offsetof(Unit, attacksSuffered) == 0x31);
static_assert(offsetof(Unit, facing) == 0x32);
static_assert(offsetof(Unit, arrivalTurn) == 0x34);
static_assert(offsetof(Unit, maxStrength) == 0x35);
static_assert(offsetof(Unit, kills) == 0x36);
static_assert(offsetof(Unit, visibility) == 0x3e);
static_assert(offsetof(Unit, levelAnnounced) == 0x3f);
static_assert(offsetof(Unit, replacementsTaken) == 0x40);

// What CreateUnit builds, passed by value.
struct UnitDef {
    s16 equipmentId;
    u8 attachment1;
    u8 attachment2;
    s16 player;          // 0-3
    u8 scenarioUnit;     // non-zero: set UF_SCENARIO
    s16 level;           // experience level
    s16 armyListIndex;   // Create Army list index, -1 none
};

struct Equipment;

extern Unit gUnitTable[MAX_PLAYERS][MAX_UNITS];

// Table access --------------------------------------------------------------

// The record of (player, slot); null for a player outside 0-3 or a slot outside 0-99.
// The only way to reach a record by number.
Unit* GetUnitPtr(int player, int slot);

// Zeroes every record (all slots free). For start-up and tests.
void ClearUnitTable();

// True for a non-null unit whose status is not US_FREE.
bool IsUnitSlotInUse(const Unit* unit);

// The first free slot of the player, zeroed; -1 when all are in use or the player is
// outside 0-3.
s16 AllocUnitSlot(int player);

// The given slot when it is within 0-99 and free, else AllocUnitSlot(player);
// -1 for a player outside 0-3.
s16 ClaimUnitSlot(int player, int slot);

// Both non-null, same slot and same owner.
bool IsSameUnit(const Unit* a, const Unit* b);

// Counts --------------------------------------------------------------------

// Slots in use over all players.
int CountAllUnits();

// Slots in use of one player, split by UF_SCENARIO; both 0 for a player outside 0-3.
void CountPlayerUnitsByKind(int player, int* core, int* scenario);

// Slots in use of a player that lie on the map, over the in-game players of a side.
int CountPlacedUnitsOfSide(int side);

// Creation and re-initialisation -----------------------------------------------

// Builds a new unit in the player's first free slot: reserve, full strength and ammunition,
// its map object made and linked. -1 when the player has no free slot ("too many units for
// %d \n" in the debug box), no map object is free ("too many objects on map \n"; the slot
// is freed again) or the equipment id is no valid type (logged).
s16 CreateUnit(UnitDef desc);

// Own and current equipment become id, the name follows unless it is a scenario name,
// ammunition is refilled and the nation follows. The slot; -1 for a bad unit or id.
s16 ReplaceUnitEquipment(int player, int slot, int equipmentId);

// Re-initialises a record just copied in from a file (its map object already -1): checks
// every id it holds, mounts a scenario unit (keepState 0) at full strength, creates its map
// object, keeps a reinforcement in reserve and places an on-map unit. False (logged) when
// the record is unusable or no map object is free; the caller then frees the slot.
bool RestoreUnitForPlay(int player, int slot, int keepState);

// Before a scenario loads: removes scenario units, every unit of a computer player and,
// unless keepCore, every unit, without animation or message; kept core units go to
// reserve. No unit is active afterwards.
void ClearUnitsForScenario(int keepCore);

// The campaign's prototype offer: the chance rises by 20 a call; a d100 under it picks a
// type not yet available at the current date from one of the prototype classes. 0 none.
int PickPrototypeEquipment();

// Small accessors -------------------------------------------------------------

// The record of the unit's current equipment: what the record's pointer field stood for,
// looked up by id. Null for a null unit or an id outside the table.
Equipment* GetUnitEquipment(const Unit* unit);
// The equipment the unit now uses, or an all-zero record when its id is out of range.
const Equipment& GetUnitEquipmentOrNone(const Unit* unit);

// The unit's name: its player-given name, its scenario name, or its equipment's name.
// "" for a null unit or a missing text; never null.
const char* GetUnitName(const Unit* unit);
// The name of the current equipment; "" when there is none.
const char* GetEquipmentName(const Unit* unit);
// The class name of an equipment type (text slot 2, 139 + class); "" for null.
const char* GetClassName(const Equipment* equipment);
// Class of the own equipment; 0 when the id is no equipment.
int GetOwnEquipmentClass(const Unit* unit);

// Firing: with limited ammunition, 2 half shots (1 with the leader ability 15), never below 0.
void UseAmmo(Unit* unit);

// 10 for every unit, also for a null unit.
int GetMaxStrength(const Unit* unit);

// 0 when the current equipment is the own one, 1 when it is the transport, 2 neither
// (also for a null unit).
int GetEquipmentSlot(const Unit* unit);
