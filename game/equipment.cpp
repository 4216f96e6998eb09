// equipment.cpp -- the equipment database: ZRequip.eqp, its names file, the transport tables.
//
// Owns gEquipment, gEquipmentCount and the transport tables. A load decodes into a scratch
// copy and commits only a file that passed every check, so a bad file changes nothing.
#include "game/equipment.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/game_files.h"
#include "game/text_table.h"
#include "platform/debug_log.h"

// A record's place in the file is its equipment id, and other tables refer to records by that id,
// so reordering records changes what every stored id means.
Equipment gEquipment[MAX_EQUIPMENT];
u16 gEquipmentCount;
// Equipment ids by nation. Clearing sets the entries to 0, so 0 also stands for a nation with no
// transport noted.
s16 gAirTransByNation[MAX_EQUIP_NATIONS];
s16 gSeaTransByNation[MAX_EQUIP_NATIONS];

// Indexed by equipClass, so the order has to follow the class numbers: 10-13 are the aircraft and
// 14-21 the ships. gEquipClassKeywords runs in the same order.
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

// Parallel to gNationNames: entry 17 is Ukraine in both. A nation inserted in one list must go at
// the same place in the other.
const char* const gNationCodes[MAX_EQUIP_NATIONS] = {
  "any", "us", "ru", "ch", "vi", "nk", "sk", "th", "ge", "uk", "fr",
  "ja",  "si", "id", "au", "mn", "ta", "kr", "kz", "ma", "un"};

Equipment* GetEquipmentPtr(int id)
{
  // The cast turns a negative id into a huge one, so a single comparison refuses both ends. An id
  // between gEquipmentCount and MAX_EQUIPMENT still gets a pointer, to an unused record.
  if (static_cast<unsigned>(id) >= static_cast<unsigned>(MAX_EQUIPMENT))
    return nullptr;
  return &gEquipment[id];
}

const Equipment& GetEquipmentOrNone(int id)
{
  // One shared record of zeros, so a caller can read the fields of a bad id without a null test
  // and finds class 0, "none".
  static const Equipment kNoEquipment = {};
  const Equipment* equipment = GetEquipmentPtr(id);
  return equipment != nullptr ? *equipment : kNoEquipment;
}

void ClearEquipmentTable()
{
  std::memset(gEquipment, 0, sizeof gEquipment);
  gEquipmentCount = 0;
  std::memset(gAirTransByNation, 0, sizeof gAirTransByNation);
  std::memset(gSeaTransByNation, 0, sizeof gSeaTransByNation);
}

namespace {

constexpr int OLD_EQUIPMENT_SIZE = 69;
// Two bytes of count and then the records: a full table fits exactly, and anything longer cannot
// be a valid file.
constexpr size_t EQUIPMENT_FILE_CAPACITY = 2 + sizeof(Equipment) * MAX_EQUIPMENT;

// Kept off the stack: a whole database image and its decoded copy.
u8 gEquipmentFileImage[EQUIPMENT_FILE_CAPACITY];
Equipment gEquipmentScratch[MAX_EQUIPMENT];

u16 ReadU16(const u8* bytes)
{
  // Low byte first: the bytes 44, 1 give 44 + 256 = 300.
  return static_cast<u16>(bytes[0] | (bytes[1] << 8));
}

// Fix-ups every load applies, then the checks of the bytes that index tables elsewhere.
bool CheckEquipmentRecord(Equipment& record, int id)
{
  // The names arrive as raw bytes that may fill the whole field; ending them here keeps string
  // functions from running into the next field.
  record.iconName[EQUIP_NAME_SIZE - 1] = 0;
  record.moveIconName[EQUIP_NAME_SIZE - 1] = 0;
  if (record.range < 1)
    record.range = 1;
  if (record.equipClass >= CLASS_COUNT || record.nation >= MAX_EQUIP_NATIONS
      || record.moveMode >= MOVEMODE_COUNT || record.transportType >= TRANSPORT_COUNT
      || record.targetType >= TARGET_COUNT) {
    DebugPrint("ERROR : CheckEquipmentRecord %d class %u nation %u move mode %u transport %u target %u \n",
               id, unsigned(record.equipClass), unsigned(record.nation), unsigned(record.moveMode),
               unsigned(record.transportType), unsigned(record.targetType));
    return false;
  }
  return true;
}

// Deliberate: a later transport of the same nation wins.
void NoteTransport(const Equipment& record, int id, s16* airTrans, s16* seaTrans)
{
  // A load has already checked the nation, but BuildTransportTables passes records straight from
  // gEquipment, where it may have been changed since.
  if (record.nation >= MAX_EQUIP_NATIONS)
    return;
  if (record.equipClass == CLASS_SEA_TRANS)
    seaTrans[record.nation] = static_cast<s16>(id);
  else if (record.equipClass == CLASS_AIRTRANS)
    airTrans[record.nation] = static_cast<s16>(id);
}

}  // namespace

void BuildTransportTables()
{
  // Zeroed first, so a nation whose transport has gone from gEquipment does not keep the old id.
  std::memset(gAirTransByNation, 0, sizeof gAirTransByNation);
  std::memset(gSeaTransByNation, 0, sizeof gSeaTransByNation);
  for (int id = 0; id < gEquipmentCount && id < MAX_EQUIPMENT; ++id)
    NoteTransport(gEquipment[id], id, gAirTransByNation, gSeaTransByNation);
}

bool ReadEquipmentImage(const u8* image, size_t size)
{
  u16 count = size >= 2 && image != nullptr ? ReadU16(image) : 0;
  // The size must match the count exactly, so a file cut short or with bytes left over is refused
  // before anything is copied.
  if (image == nullptr || size < 2 || count > MAX_EQUIPMENT || size != 2 + size_t(count) * sizeof(Equipment)) {
    DebugPrint("ERROR : ReadEquipmentImage %zu bytes, count %u \n", size, unsigned(count));
    return false;
  }
  // The commit copies the whole table, so the unused tail must be zero: after a file of 50
  // records, one of 30 leaves 30-49 empty.
  std::memset(gEquipmentScratch, 0, sizeof gEquipmentScratch);
  std::memcpy(gEquipmentScratch, image + 2, size_t(count) * sizeof(Equipment));
  s16 airTrans[MAX_EQUIP_NATIONS];
  s16 seaTrans[MAX_EQUIP_NATIONS];
  // Work on copies, so that a refused file leaves the tables alone. They start from the current
  // entries, and only nations with a transport in this file change.
  std::memcpy(airTrans, gAirTransByNation, sizeof airTrans);
  std::memcpy(seaTrans, gSeaTransByNation, sizeof seaTrans);
  bool ok = true;
  for (int id = 0; id < count; ++id) {
    Equipment& record = gEquipmentScratch[id];
    if (!CheckEquipmentRecord(record, id)) {
      ok = false;   // go on: every bad record gets its line
      continue;
    }
    NoteTransport(record, id, airTrans, seaTrans);
  }
  if (!ok)
    return false;
  // Nothing can fail from here on, so records, count and transport tables change together.
  std::memcpy(gEquipment, gEquipmentScratch, sizeof gEquipment);
  gEquipmentCount = count;
  std::memcpy(gAirTransByNation, airTrans, sizeof airTrans);
  std::memcpy(gSeaTransByNation, seaTrans, sizeof seaTrans);
  return true;
}

// With a dot in the file name the tail is always ".txt"; extension is used only when there is
// none. The cut is at the first dot, so "data/a.b.eqp" gives "data/a.txt".
bool ReplaceExtensionTxt(const char* path, const char* extension, char* out, size_t outSize)
{
  if (path == nullptr || out == nullptr || outSize == 0)
    return false;
  // The search for the dot starts behind the last slash, so a folder such as "v1.2/" is not cut.
  const char* slash = std::strrchr(path, '/');
  const char* dot = std::strchr(slash != nullptr ? slash + 1 : path, '.');
  size_t keep = dot != nullptr ? size_t(dot - path) : std::strlen(path);
  const char* tail = dot != nullptr ? ".txt" : (extension != nullptr ? extension : "");
  int length = std::snprintf(out, outSize, "%.*s%s", static_cast<int>(keep), path, tail);
  // snprintf returns the length it needed without the terminator, so a length equal to outSize is
  // already cut off. "a/b.txt" has 7 characters and needs 8 bytes.
  if (length < 0 || static_cast<size_t>(length) >= outSize) {
    out[0] = 0;
    return false;
  }
  return true;
}

bool LoadEquipmentFile(const char* path)
{
  s64 size = -1;
  if (path == nullptr
      || LoadGameFile(path, FOLDER_FULL_PATH, &size, gEquipmentFileImage, sizeof gEquipmentFileImage) == nullptr) {
    DebugPrint("ERROR : Could not load equipment file %s\n", path != nullptr ? path : "(null)");
    return false;
  }
  if (!ReadEquipmentImage(gEquipmentFileImage, static_cast<size_t>(size))) {
    DebugPrint("ERROR : Could not load equipment file %s\n", path);
    return false;
  }
  // The database stands without its names: a missing names file is logged by the text
  // loader and the global texts load the language's names later.
  char names[GAME_PATH_SIZE];
  if (ReplaceExtensionTxt(path, ".txt", names, sizeof names))
    LoadEquipText(names);
  return true;
}

// Writes the first count records of gEquipment, whatever gEquipmentCount says. False can also mean
// that the records were written but the names were not.
bool SaveEquipmentFile(u16 count, const char* path)
{
  if (path == nullptr || count > MAX_EQUIPMENT) {
    DebugPrint("ERROR : SaveEquipmentFile count %u \n", unsigned(count));
    return false;
  }
  gEquipmentFileImage[0] = static_cast<u8>(count & 0xFF);
  gEquipmentFileImage[1] = static_cast<u8>(count >> 8);
  std::memcpy(gEquipmentFileImage + 2, gEquipment, size_t(count) * sizeof(Equipment));
  if (!SaveGameFile(path, gEquipmentFileImage, 2 + size_t(count) * sizeof(Equipment)))
    return false;
  char names[GAME_PATH_SIZE];
  return ReplaceExtensionTxt(path, ".txt", names, sizeof names) && WriteEquipTextFile(names);
}

bool ConvertEquipmentFile(const char* path)
{
  s64 size = -1;
  // With no buffer given, the loader returns memory that must be freed here on both ways out.
  // gEquipmentFileImage stays free for the new layout.
  u8* old = path != nullptr ? LoadGameFile(path, FOLDER_FULL_PATH, &size, nullptr, 0) : nullptr;
  u16 count = old != nullptr && size >= 2 ? ReadU16(old) : 0;
  // Ten old records make 2 + 10 * 69 = 692 bytes; any other size for that count is refused.
  if (old == nullptr || count > MAX_EQUIPMENT || size != 2 + s64(count) * OLD_EQUIPMENT_SIZE) {
    DebugPrint("ERROR : ConvertEquipmentFile %s \n", path != nullptr ? path : "(null)");
    std::free(old);
    return false;
  }
  // Old layout: 0-33 as now, 34-39 the icon name's first six characters, 40-47 the four
  // sound ids, 48 experience, 49 air missions; the rest is not carried over.
  std::memset(gEquipmentFileImage, 0, sizeof gEquipmentFileImage);
  std::memcpy(gEquipmentFileImage, old, 2);
  for (int id = 0; id < count; ++id) {
    const u8* from = old + 2 + size_t(id) * OLD_EQUIPMENT_SIZE;
    u8* to = gEquipmentFileImage + 2 + size_t(id) * sizeof(Equipment);
    // 34 unchanged bytes and six of the icon name. The rest of the name is already zero, which
    // ends a name that uses all six.
    std::memcpy(to, from, 40);
    // The copy runs from fireSound over the fields behind it, so the four sound ids must stay
    // adjacent and in this order.
    std::memcpy(to + offsetof(Equipment, fireSound), from + 40, 8);
    to[offsetof(Equipment, experience)] = from[48];
    to[offsetof(Equipment, airMission)] = from[49];
  }
  std::free(old);
  // This replaces the loaded database with the converted one, which SaveEquipmentFile needs
  // because it writes from gEquipment. The fix-ups, such as a range of at least 1, therefore reach
  // the file too.
  if (!ReadEquipmentImage(gEquipmentFileImage, 2 + size_t(count) * sizeof(Equipment)))
    return false;
  return SaveEquipmentFile(count, path);
}
