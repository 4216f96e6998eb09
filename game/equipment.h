// equipment.h -- the equipment record, the equipment database and the transport tables.
//
// gEquipment holds every equipment type, indexed by equipment id; record 0 is the empty
// record that stands for "no equipment". It is filled once at start-up by
// LoadEquipmentFile and rewritten only by the equipment import tool. The record is also
// the file image of ZRequip.eqp (a u16 count, then count records).
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int MAX_EQUIPMENT = 1000;
constexpr int MAX_EQUIP_NATIONS = 21;   // nation 0 ("any") .. 20
constexpr int EQUIP_NAME_SIZE = 11;     // icon and move-icon names, with their terminator

// Equipment classes (Equipment::equipClass).
enum : u8 {
  CLASS_NONE = 0,
  CLASS_INFANTRY = 1,
  CLASS_TANK = 2,
  CLASS_RECON = 3,
  CLASS_ANTITANK = 4,
  CLASS_FLAK = 5,
  CLASS_FORT = 6,
  CLASS_TRUCK = 7,
  CLASS_ARTILLERY = 8,
  CLASS_AIR_DEFENSE = 9,
  CLASS_FIGHTER = 10,
  CLASS_TAC_BOMBER = 11,
  CLASS_HELICOPTER = 12,
  CLASS_AIRTRANS = 13,
  CLASS_UBOAT = 14,
  CLASS_DESTROYER = 15,
  CLASS_BATTLESHIP = 16,
  CLASS_CARRIER = 17,
  CLASS_SEA_TRANS = 18,
  CLASS_BATTLE_CRUISER = 19,
  CLASS_CRUISER = 20,
  CLASS_LIGHT_CRUISER = 21,
  CLASS_COUNT = 22
};

// Target types (Equipment::targetType): also the index into Equipment::attack.
enum : u8 { TARGET_SOFT = 0, TARGET_HARD = 1, TARGET_AIR = 2, TARGET_HELI = 3, TARGET_COUNT = 4 };

// Media (Equipment::medium).
enum : u8 { MEDIUM_SURFACE = 0, MEDIUM_AIR = 1, MEDIUM_COUNT = 2 };

// Move modes (Equipment::moveMode). The move-cost tables carry one more column
// (MOVE_MODE_COLUMNS) that no move mode selects.
enum : u8 {
  MOVEMODE_TRACK = 0,
  MOVEMODE_HALF_TRACK = 1,
  MOVEMODE_WHEELED = 2,
  MOVEMODE_LEG = 3,
  MOVEMODE_GUN = 4,
  MOVEMODE_AIR = 5,
  MOVEMODE_DEEP_NAVAL = 6,
  MOVEMODE_COASTAL_NAVAL = 7,
  MOVEMODE_ALL_TERRAIN = 8,
  MOVEMODE_AMPHIBIOUS = 9,
  MOVEMODE_SUBMERGED = 10,
  MOVEMODE_COUNT = 11,
  MOVE_MODE_COLUMNS = 12
};

// Transport types (Equipment::transportType).
enum : u8 {
  TRANSPORT_NONE = 0,
  TRANSPORT_NAVAL = 1,
  TRANSPORT_AIR_MOBILE = 2,
  TRANSPORT_AIRBORNE = 3,
  TRANSPORT_COUNT = 4
};

// Ability bits (Equipment::flags).
enum : u32 {
  EQUIP_VALID = 0x1,               // a real equipment type; lists skip records without it
  EQUIP_ENGINEER_1 = 0x4,          // ignores the defender's entrenchment
  EQUIP_BRIDGING = 0x8,            // engineer bit 2: bridges rivers and streams for others
  EQUIP_DEF_SOFT_ATTACK = 0x10,    // the attack value only fires back
  EQUIP_DEF_HARD_ATTACK = 0x20,
  EQUIP_DEF_AIR_ATTACK = 0x40,
  EQUIP_NO_BUY = 0x80,
  EQUIP_NO_AI_BUY = 0x100,
  EQUIP_PARATROOP = 0x200,
  EQUIP_DEF_HELI_ATTACK = 0x400,
  EQUIP_NO_RETURN_FIRE = 0x800,
  EQUIP_SUPPLY = 0x1000,           // "CSB"
  EQUIP_RIVER_CROSSING = 0x2000,   // engineer bit 4
  EQUIP_LIGHT_INFANTRY = 0x4000,
  EQUIP_CLEAR_ENTRENCH = 0x8000,   // engineer bit 16
  EQUIP_FAST_ENTRENCH = 0x10000,   // engineer bit 8
  EQUIP_HELI_TRANSPORT = 0x20000,
  EQUIP_NO_CLOSE_ATTACK = 0x40000,
  EQUIP_MLRS = 0x80000
};

#pragma pack(push, 1)
struct Equipment {
  s16 equipIndex;          // own id, also its name's line in text slot 0
  u8 equipClass;           // CLASS_*
  u8 attack[TARGET_COUNT]; // soft, hard, air, helicopter attack: indexed by TARGET_*
  u8 groundDefense;
  u8 airDefense;
  u8 indirectDefense;
  u8 targetType;           // TARGET_*: which attack value of an attacker applies
  u8 closeCombat;
  u8 range;                // at least 1 after loading
  u8 spotting;
  u8 profile;
  u8 medium;               // MEDIUM_*
  u8 moveMode;             // MOVEMODE_*
  u8 move;
  u8 maxAmmo;
  u8 value;                // cost base
  s16 iconShape;           // run time: index of the loaded unit shape
  u8 startMonth;           // 1-12
  u8 startYear;            // two-digit year
  u8 transportType;        // TRANSPORT_*
  u8 nation;               // 0 (any) .. 20
  u32 flags;               // EQUIP_*
  u32 flags2;              // carried through; no rule reads it
  char iconName[EQUIP_NAME_SIZE];       // unit shape base name, terminated at load
  s16 fireSound;           // effect 2000 + id
  s16 moveSound;           // effect 1000 + id
  s16 deathSound;          // effect 3000 + id
  s16 spareSound;          // carried through
  u8 experience;
  u8 airMission;           // bit n: air-mission type n allowed
  char moveIconName[EQUIP_NAME_SIZE];   // shape shown while moving; empty: none
  s16 moveIconShape;       // run time, like iconShape
  u8 reserved[6];
};
#pragma pack(pop)
static_assert(sizeof(Equipment) == 74);
static_assert(offsetof(Equipment, equipClass) == 2);
static_assert(offsetof(Equipment, attack) == 3);
static_assert(offsetof(Equipment, groundDefense) == 7);
static_assert(offsetof(Equipment, targetType) == 10);
static_assert(offsetof(Equipment, range) == 12);
static_assert(offsetof(Equipment, moveMode) == 16);
static_assert(offsetof(Equipment, value) == 19);
static_assert(offsetof(Equipment, iconShape) == 20);
static_assert(offsetof(Equipment, startMonth) == 22);
static_assert(offsetof(Equipment, transportType) == 24);
static_assert(offsetof(Equipment, nation) == 25);
static_assert(offsetof(Equipment, flags) == 26);
static_assert(offsetof(Equipment, flags2) == 30);
static_assert(offsetof(Equipment, iconName) == 34);
static_assert(offsetof(Equipment, fireSound) == 45);
static_assert(offsetof(Equipment, spareSound) == 51);
static_assert(offsetof(Equipment, experience) == 53);
static_assert(offsetof(Equipment, airMission) == 54);
static_assert(offsetof(Equipment, moveIconName) == 55);
static_assert(offsetof(Equipment, moveIconShape) == 66);
static_assert(offsetof(Equipment, reserved) == 68);

extern Equipment gEquipment[MAX_EQUIPMENT];
extern u16 gEquipmentCount;                        // records in the file: highest id + 1
extern s16 gAirTransByNation[MAX_EQUIP_NATIONS];   // air transport (class 13) per nation
extern s16 gSeaTransByNation[MAX_EQUIP_NATIONS];   // sea transport (class 18) per nation

// Names for the editor and keywords for the import (indexed by class, move mode, nation).
extern const char* const gEquipClassNames[CLASS_COUNT];
extern const char* const gEquipClassKeywords[CLASS_COUNT];
extern const char* const gMoveModeNames[MOVEMODE_COUNT];
extern const char* const gNationNames[MAX_EQUIP_NATIONS];
extern const char* const gNationCodes[MAX_EQUIP_NATIONS];

// The record of an id from outside (a file, a message): null when id is not in 0..999.
Equipment* GetEquipmentPtr(int id);
// The record of an id, or an all-zero record for an id out of range, so that rules can read
// values without a null check.
const Equipment& GetEquipmentOrNone(int id);

// Zeroes gEquipment and the count; the transport tables go back to 0 as well.
void ClearEquipmentTable();

// Rebuilds gAirTransByNation and gSeaTransByNation from the first gEquipmentCount records,
// as loading the saved table would: a later transport of a nation wins, a nation without
// one gets 0.
void BuildTransportTables();

// Loads ZRequip.eqp at path and reloads its names (text slot 0) from the ".txt" beside it.
// A missing, short or oversized file, a count above MAX_EQUIPMENT or a record whose class,
// move mode, nation, transport type or target type is out of range is refused with an
// "ERROR : " line; the table then keeps its previous contents. False on failure. A missing
// names file is logged but does not fail the load.
bool LoadEquipmentFile(const char* path);

// Decodes a whole ZRequip.eqp image (count, then records) into gEquipment, with the checks
// and fix-ups of LoadEquipmentFile, but without the names. False leaves the table as it was.
bool ReadEquipmentImage(const u8* image, size_t size);

// Writes the first count records of gEquipment to path, then the names file beside it.
// Both are replaced only when fully written. False on failure (a box reports it).
bool SaveEquipmentFile(u16 count, const char* path);

// Rewrites a file of the old 69-byte record form in the current form, at the same path.
bool ConvertEquipmentFile(const char* path);

// out = path with the extension of its file-name part replaced by ".txt" (extension is
// appended when the file name has no '.'). False when out is too small.
bool ReplaceExtensionTxt(const char* path, const char* extension, char* out, size_t outSize);
