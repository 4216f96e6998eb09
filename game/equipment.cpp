// equipment.cpp -- the equipment database: ZRequip.eqp, its names file, the transport tables.
//
// Owns gEquipment, gEquipmentCount and the transport tables. A load decodes into a scratch
// copy and commits only a file that passed every check, so a bad file changes nothing.
#include "game/equipment.h"

#include <cstring>

Equipment gEquipment[MAX_EQUIPMENT];
u16 gEquipmentCount;
s16 gAirTransByNation[MAX_EQUIP_NATIONS];
s16 gSeaTransByNation[MAX_EQUIP_NATIONS];

const char* const gEquipClassNames[CLASS_COUNT] = {
  "none",      "Infantry",   "Tank",       "Recon",      "Antitank",       "Flak",
  "Fort",      "Truck",      "Artillery",  "Air Defense", "Fighter",       "Tac Bomber",
  "Helicopter", "Airtrans",  "U-Boat",     "Destroyer",  "Battleship",     "Carrier",
  "Sea Trans", "Battle Cruiser", "Cruiser", "Light Cruiser"};

const char* const gEquipClassKeywords[CLASS_COUNT] = {
  "none", "inf", "tk",  "rcn", "at",  "aa",   "frt", "tpt",  "aty", "ad",  "zftr",
  "tb",   "ah",  "ztpt", "sub", "sdd", "sbb", "car", "stpt", "sbc", "sca", "scl"};

const char* const gMoveModeNames[MOVEMODE_COUNT] = {
  "Track", "Half Track", "Wheeled", "Leg", "Gun", "Air", "Deep Naval", "Coastal Naval",
  "All Terrain", "Amphibious", "Submerged"};

const char* const gNationNames[MAX_EQUIP_NATIONS] = {
  "All",       "United States", "Russia",         "China",     "Vietnam",    "North Korea",
  "South Korea", "Thailand",    "Germany",        "United Kingdom", "France", "Japan",
  "Singapore", "Indonesia",     "Australia",      "Mongolia",  "Taiwan",     "Ukraine",
  "Kazakhstan", "Malaysia",     "United Nations"};

const char* const gNationCodes[MAX_EQUIP_NATIONS] = {
  "any", "us", "ru", "ch", "vi", "nk", "sk", "th", "ge", "uk", "fr",
  "ja",  "si", "id", "au", "mn", "ta", "kr", "kz", "ma", "un"};

Equipment* GetEquipmentPtr(int id)
{
  if (static_cast<unsigned>(id) >= static_cast<unsigned>(MAX_EQUIPMENT))
    return nullptr;
  return &gEquipment[id];
}

void ClearEquipmentTable()
{
  std::memset(gEquipment, 0, sizeof gEquipment);
  gEquipmentCount = 0;
  std::memset(gAirTransByNation, 0, sizeof gAirTransByNation);
  std::memset(gSeaTransByNation, 0, sizeof gSeaTransByNation);
}
