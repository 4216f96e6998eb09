// reader_mutation_test.cpp -- the game's file readers fed damaged images: each refuses
// with an "ERROR : " line and keeps its live table, or accepts with every index in range.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/archive.h"
#include "game/archive_writer.h"
#include "game/equipment.h"
#include "game/equipment_import.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/support/damaged_images.h"
#include "tests/support/fixture_scenario.h"
#include "tests/support/temp_folder.h"

namespace {

// Feeds damaged copies of sound data to the readers of archives, equipment, maps, scenarios and
// texts. A test first builds a good image, has MakeDamagedImages derive variants from chosen byte
// ranges, and runs the reader on them in turn. A refused binary image must leave a log line and,
// where there is a live table, that table byte for byte as it was; BytesOf takes the snapshots for
// this. An accepted one must leave the checked indexes inside their tables. The text readers take
// whatever bytes come, so there only the result is judged.
std::vector<u8> BytesOf(const void* data, size_t size)
{
  const u8* bytes = static_cast<const u8*>(data);
  return std::vector<u8>(bytes, bytes + size);
}

// The log is captured for the whole test. The loops clear it before each variant they expect a
// message from, or a line left by an earlier refusal would satisfy the check.
class ReaderMutation : public ::testing::Test {
protected:
  void SetUp() override { StartLogCapture(); }
  void TearDown() override { StopLogCapture(); }
};

// Archive ---------------------------------------------------------------------------

TEST_F(ReaderMutation, ArchiveDirectoriesStayInsideTheImage)
{
  const u8 alpha[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const u8 gamma[20] = {};
  // The second member is empty and has no data pointer, so a size of 0 is covered too.
  const ArchiveMember members[] = {{"ALPHA.SHP", alpha, sizeof alpha}, {"beta", nullptr, 0},
                                   {"gamma.pal", gamma, sizeof gamma}};
  std::vector<u8> image;
  ASSERT_TRUE(WriteArchiveImage(members, image));
  // The range covers the first 4 bytes and four directory entries, one more than there are
  // members. The damage thus falls on what the reader has to interpret, not on the members'
  // contents.
  const size_t directoryEnd = 4 + 4 * sizeof(ArchiveEntry);
  const std::vector<DamagedImage> variants = MakeDamagedImages(image, {{0, directoryEnd}}, 0xA5C11);
  for (const DamagedImage& v : variants) {
    ClearLogCapture();
    if (!OpenArchiveImage(v.bytes, ARCHIVE_HANDLES)) {
      EXPECT_FALSE(IsArchiveOpen()) << v.what;
      EXPECT_TRUE(LogContains("ERROR : OpenArchive")) << v.what;
      continue;
    }
    // Accepted: every member found reads whole, and not a byte further.
    for (const ArchiveMember& m : members) {
      ArchiveHandle* handle = OpenArchiveFile(m.name);
      // Damage to a name can make a member impossible to find, which is a fair outcome; only
      // members that do open are examined.
      if (handle == nullptr)
        continue;
      // The sign comes first: a negative size cast to size_t would turn into a huge number in the
      // next check and in the buffer's length.
      ASSERT_GE(handle->size, 0) << v.what;
      ASSERT_LE(size_t(handle->position) + size_t(handle->size), v.bytes.size()) << v.what;
      // One byte more than the member holds, so the extra read below has somewhere to write should
      // it wrongly succeed.
      std::vector<u8> out(size_t(handle->size) + 1);
      EXPECT_TRUE(ReadArchiveFile(handle, out.data(), handle->size)) << v.what;
      // The read above used up the member, so even one further byte has to be refused.
      EXPECT_FALSE(ReadArchiveFile(handle, out.data(), 1)) << v.what;
      CloseArchiveFile(handle);
    }
    CloseArchive();
  }
  CloseArchive();
}

// Equipment -------------------------------------------------------------------------

Equipment MakeRecord(int id, u8 equipClass, u8 nation)
{
  // Starts from zeroes and sets what a plain record needs. The undamaged table must pass the
  // reader, or a refusal later on would say nothing about the damage.
  Equipment record{};
  record.equipIndex = static_cast<s16>(id);
  record.equipClass = equipClass;
  record.targetType = TARGET_HARD;
  record.range = 2;
  record.moveMode = MOVEMODE_TRACK;
  record.nation = nation;
  record.flags = EQUIP_VALID;
  std::strcpy(record.iconName, "tk01us");
  return record;
}

// The owner's own check: a table that loads back through ReadEquipmentImage.
bool EquipmentTableLoadsBack(int count)
{
  // Lays the live table out as a file: a two-byte count, low byte first, then the records. A count
  // of 300 is stored as 44, 1. The reader works from this copy, as gEquipment is the table it
  // replaces.
  std::vector<u8> image(2 + size_t(count) * sizeof(Equipment));
  image[0] = u8(count & 0xFF);
  image[1] = u8(count >> 8);
  std::memcpy(image.data() + 2, gEquipment, size_t(count) * sizeof(Equipment));
  return ReadEquipmentImage(image.data(), image.size());
}

TEST_F(ReaderMutation, EquipmentImagesAreCheckedBeforeTheyReplaceTheTable)
{
  ClearEquipmentTable();
  gEquipment[0] = MakeRecord(0, CLASS_TANK, 1);
  // An air and a sea transport are among the three records, the two classes that the per-nation
  // tables compared below are about.
  gEquipment[1] = MakeRecord(1, CLASS_AIRTRANS, 2);
  gEquipment[2] = MakeRecord(2, CLASS_SEA_TRANS, 20);
  gEquipmentCount = 3;
  TempFolder temp;
  const std::string path = temp.Join("mut.eqp");
  ASSERT_TRUE(SaveEquipmentFile(3, path.c_str()));
  const std::vector<u8> image = temp.Get("mut.eqp");
  ASSERT_EQ(image.size(), 2 + 3 * sizeof(Equipment));
  // Emptied first, so the good image has to load by its own content and not by what the table
  // already held.
  ClearEquipmentTable();
  ASSERT_TRUE(ReadEquipmentImage(image.data(), image.size()));

  const std::vector<DamagedImage> variants =
      MakeDamagedImages(image, {{0, 2 + 2 * sizeof(Equipment)}}, 0xE0E1);
  for (const DamagedImage& v : variants) {
    // An accepted variant has replaced the table, so the good one is loaded again before the
    // snapshots are taken. The transport tables and the count are kept beside the records, because
    // a refusal must leave them alone as well.
    ASSERT_TRUE(ReadEquipmentImage(image.data(), image.size()));
    const std::vector<u8> before = BytesOf(gEquipment, sizeof gEquipment);
    const std::vector<u8> air = BytesOf(gAirTransByNation, sizeof gAirTransByNation);
    const std::vector<u8> sea = BytesOf(gSeaTransByNation, sizeof gSeaTransByNation);
    const u16 countBefore = gEquipmentCount;
    ClearLogCapture();
    if (!ReadEquipmentImage(v.bytes.data(), v.bytes.size())) {
      EXPECT_TRUE(LogContains("ERROR : ")) << v.what;
      EXPECT_EQ(BytesOf(gEquipment, sizeof gEquipment), before) << v.what;
      EXPECT_EQ(BytesOf(gAirTransByNation, sizeof gAirTransByNation), air) << v.what;
      EXPECT_EQ(BytesOf(gSeaTransByNation, sizeof gSeaTransByNation), sea) << v.what;
      EXPECT_EQ(gEquipmentCount, countBefore) << v.what;
      continue;
    }
    // Accepted: the entries of both transport tables are indexes into gEquipment, so they must fit
    // it whatever nation they belong to.
    for (int n = 0; n < MAX_EQUIP_NATIONS; ++n) {
      EXPECT_TRUE(gAirTransByNation[n] >= 0 && gAirTransByNation[n] < MAX_EQUIPMENT) << v.what;
      EXPECT_TRUE(gSeaTransByNation[n] >= 0 && gSeaTransByNation[n] < MAX_EQUIPMENT) << v.what;
    }
    EXPECT_TRUE(EquipmentTableLoadsBack(gEquipmentCount)) << v.what;
  }
  // Through the file: a damaged file on disk changes nothing either.
  const std::vector<u8> before = BytesOf(gEquipment, sizeof gEquipment);
  std::vector<u8> longer = image;
  // Longer than a full table of MAX_EQUIPMENT records, while the count in its first two bytes
  // still says 3. The other bad file lacks its last byte.
  longer.resize(sizeof(Equipment) * MAX_EQUIPMENT + 64);
  for (const std::vector<u8>& bad : {std::vector<u8>(image.begin(), image.end() - 1), longer}) {
    temp.Put("bad.eqp", bad);
    ClearLogCapture();
    EXPECT_FALSE(LoadEquipmentFile(temp.Join("bad.eqp").c_str()));
    EXPECT_TRUE(LogContains("ERROR : Could not load equipment file"));
    EXPECT_EQ(BytesOf(gEquipment, sizeof gEquipment), before);
  }
  ClearEquipmentTable();
  FreeAllText();
}

// The 44-column text import: whatever a line holds, the table it builds is one the
// database reader accepts.
TEST_F(ReaderMutation, EquipmentTextImportKeepsEveryFieldInRange)
{
  const std::string line =
      "5\tus\ttk1w\tGuardian M5\ttk\t6/06\t34\t5\t2\t6\t4\t0\t1\t10\t14\t0\t0\t4\t14\t10\t12\t1\t4\t0\t0"
      "\t0\t3\t0\t0\t0\t0\t0\t1\t0\t0\t0\t1\t0\t0\t2015\t1001\t3001\t7\tnone\r\n";
  const std::string text = line + "7\tru\tat2e\tSpear\tat\t1/99\t20\t3\t1\t2\t2\t0\t1\t4\t12\t0\t0\t2"
                                  "\t9\t6\t8\t1\t0\t0\t0\t0\t2\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0"
                                  "\t2001\t1001\t3001\t2\tnone\r\n";
  const std::vector<u8> image(text.begin(), text.end());
  std::vector<DamagedImage> variants = MakeDamagedImages(image, {{0, line.size()}}, 0x1417, 1024, 256);
  // Numbers past every field's width and capacity, in each column of the first line.
  for (int column = 0; column < EQUIP_IMPORT_COLUMNS; ++column) {
    // 4294967296, 65536 and 256 are 2^32, 2^16 and 2^8, which become 0 when cut to 32, 16 or 8
    // bits and could pass for good values. 255 is the largest byte, and the last two are not
    // numbers at all.
    for (const char* value : {"99999999999", "4294967296", "65536", "1000", "256", "255", "21", "none", "x"}) {
      std::string cells[EQUIP_IMPORT_COLUMNS];
      size_t at = 0;
      for (int c = 0; c < EQUIP_IMPORT_COLUMNS; ++c) {
        // The carriage return is searched for along with the tab because the last column ends with
        // it; the start then moves past the separator found.
        const size_t end = line.find_first_of("\t\r", at);
        cells[c] = line.substr(at, end - at);
        at = end + 1;
      }
      cells[column] = value;
      std::string damaged;
      for (int c = 0; c < EQUIP_IMPORT_COLUMNS; ++c)
        damaged += (c ? "\t" : "") + cells[c];
      damaged += "\r\n";
      variants.push_back({"column " + std::to_string(column) + " = " + value,
                          std::vector<u8>(damaged.begin(), damaged.end())});
    }
  }
  for (const DamagedImage& v : variants) {
    // Import starts from an empty table and no texts, so the record and name counts below belong
    // to this variant alone.
    ClearEquipmentTable();
    FreeAllText();
    // Loading has to succeed whatever the bytes are; damage is dealt with when
    // ImportEquipmentLines reads the lines. The image is freed before the result is checked, so
    // the table has to stand on its own.
    ASSERT_TRUE(LoadImportImage(v.bytes.data(), v.bytes.size())) << v.what;
    ImportEquipmentLines();
    FreeImportFile();
    ASSERT_LE(gEquipmentCount, MAX_EQUIPMENT) << v.what;
    EXPECT_LE(gEquipNameCount, TEXTS_PER_SLOT) << v.what;
    EXPECT_TRUE(EquipmentTableLoadsBack(gEquipmentCount)) << v.what;
  }
  // An index past the range of int does not wrap round onto a real record (2^32 + 5).
  ClearEquipmentTable();
  FreeAllText();
  // Swaps the first cell, the index 5, for 4294967301. Cut to 32 bits that is 5 again, so a
  // careless conversion would fill record 5; the checks below want it left without flags.
  const std::string wrapped = "4294967301" + line.substr(line.find('\t'));
  ASSERT_TRUE(LoadImportImage(reinterpret_cast<const u8*>(wrapped.data()), wrapped.size()));
  ImportEquipmentLines();
  FreeImportFile();
  EXPECT_EQ(u32(gEquipment[5].flags), 0u);
  EXPECT_EQ(gEquipmentCount, 1);
  ClearEquipmentTable();
  FreeAllText();
}

// Map -------------------------------------------------------------------------------

TEST_F(ReaderMutation, MapImagesAreCheckedWholeBeforeTheyReplaceTheMap)
{
  TempFolder temp;
  ClearMapData();
  gMap.picture = 2;
  gMap.width = 20;
  gMap.height = 15;
  for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
      // The remainder keeps the terrain in range over the full array, beyond the 20 x 15 map as
      // well, because the file holds the whole MapData.
      gMap.hexes[y][x].terrain = u16((x + y) % TERRAIN_COUNT);
      gMap.hexes[y][x].roads = u8(x);
    }
  const std::string path = temp.Join("mut.map");
  ASSERT_TRUE(WriteMapFile(path.c_str()));
  const std::vector<u8> image = temp.Get("mut.map");
  // The file is exactly the bytes of MapData, which lets gMap be compared with the image directly
  // after a refusal.
  ASSERT_EQ(image.size(), sizeof(MapData));
  // Offset of the last hex in the array. Damaging it along with the head and the first three hexes
  // shows whether the reader's checks reach the far end.
  const size_t lastHex = offsetof(MapData, hexes) + sizeof(MapData::hexes) - sizeof(MapHex);
  const std::vector<DamagedImage> variants = MakeDamagedImages(
      image, {{0, offsetof(MapData, hexes) + 3 * sizeof(MapHex)}, {lastHex, lastHex + sizeof(MapHex)}}, 0x3A9);
  for (const DamagedImage& v : variants) {
    // Restores the good map, which an accepted variant may have replaced; the comparison after a
    // refusal relies on it.
    ASSERT_TRUE(ReadMapImage(image.data(), image.size()));
    ClearLogCapture();
    if (!ReadMapImage(v.bytes.data(), v.bytes.size())) {
      EXPECT_TRUE(LogContains("ERROR : ReadMapImage") || LogContains("error : Bad map index")) << v.what;
      EXPECT_EQ(BytesOf(&gMap, sizeof gMap), image) << v.what;
      continue;
    }
    EXPECT_TRUE(gMap.picture >= 0 && gMap.picture < MAP_PICTURE_COUNT) << v.what;
    EXPECT_TRUE(gMap.width >= 1 && gMap.width <= MAP_MAX_WIDTH) << v.what;
    EXPECT_TRUE(gMap.height >= 1 && gMap.height <= MAP_MAX_HEIGHT) << v.what;
    for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
      for (int x = 0; x < MAP_MAX_WIDTH; ++x)
        ASSERT_LT(int(gMap.hexes[y][x].terrain), TERRAIN_COUNT) << v.what;
  }
  // Through LoadMap: a file a byte short or a byte long never reaches gMap.
  ASSERT_TRUE(ReadMapImage(image.data(), image.size()));
  // Resizing drops the last byte or adds a zero one, so the length is the one thing wrong with
  // these files.
  for (size_t size : {image.size() - 1, image.size() + 1}) {
    std::vector<u8> bad = image;
    bad.resize(size);
    temp.Put("bad.map", bad);
    ClearLogCapture();
    EXPECT_FALSE(LoadMap(temp.Join("bad.map").c_str(), false)) << size;
    EXPECT_TRUE(LogContains("ERROR : ")) << size;
    EXPECT_EQ(BytesOf(&gMap, sizeof gMap), image) << size;
  }
  ClearMapData();
}

// Scenario --------------------------------------------------------------------------

// The unit table without the map-object links, which loading makes afresh.
std::vector<u8> UnitTableBytes()
{
  // Starts at mapObject in the first unit and moves on by one Unit at a time, overwriting the two
  // bytes of the link with 0xFF. Two tables that differ in their links alone then compare equal.
  std::vector<u8> bytes = BytesOf(gUnitTable, sizeof gUnitTable);
  for (size_t at = offsetof(Unit, mapObject); at + 2 <= bytes.size(); at += sizeof(Unit))
    bytes[at] = bytes[at + 1] = 0xFF;
  return bytes;
}

TEST_F(ReaderMutation, ScenarioFilesAreCheckedBeforeTheGameChanges)
{
  TempFolder temp;
  // The two small files bring the scenario folders into being, and the program folder is set
  // before InitGamePaths works out its paths.
  temp.Put("SCENZR/keep", std::string());
  temp.Put("USERZR/keep", std::string());
  plat::SetProgramFolder(temp.Path().c_str());
  ASSERT_TRUE(InitGamePaths());
  FreeAllText();
  SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
  for (int id = 1; id <= 3; ++id)
    DefineFixtureEquipment(id, {});
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1, true);
  SetFixtureScenarioPlayer(0, 3);
  SetFixtureScenarioPlayer(1, 7);
  gScenario.totalTurns = 12;
  gScenario.startMonth = 5;
  std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "hills");
  SetFixtureVictoryHex(4, 4, 1);
  SetFixtureHexOwner(4, 4, 1);
  // The lengths count the characters without the closing zero: two lines of 6 make 12, one makes
  // 6.
  ReadTextImage(TEXT_SCENARIO, reinterpret_cast<const u8*>("Title\nRidge\n"), 12);
  ReadTextImage(TEXT_SCEN_UNITS, reinterpret_cast<const u8*>("First\n"), 6);
  ScenarioCellPtr(2, 0)->nameId = 2;
  // One unit per player, on (1, 1) and (6, 6). Unit, equipment type and player agree on the
  // nation, so the undamaged file gives the loader nothing to refuse.
  for (int player = 0; player < 2; ++player) {
    Unit* unit = PlaceFixtureUnit(player, 1 + player, 1 + 5 * player, 1 + 5 * player);
    unit->nation = gScenario.players[player].nations[0];
    gEquipment[1 + player].nation = unit->nation;
    unit->nameId = u16(1 + player);
    unit->flags |= UF_SCENARIO;
  }
  const std::string good = temp.Join("SCENZR/good.scn");
  ASSERT_TRUE(SaveScenario(good.c_str(), false));
  const std::vector<u8> image = temp.Get("SCENZR/good.scn");
  // The file is the fixed scenario block followed by the two units; the damage ranges below are
  // offsets into this layout.
  ASSERT_EQ(image.size(), SCENARIO_BLOCK_SIZE + 2 * sizeof(Unit));
  // The texts that go with bad.scn by name. They stay the same throughout, so the variants differ
  // in the scenario file alone.
  temp.Put("SCENZR/bad_m.txt", std::string("Bad\nHill\n"));
  temp.Put("SCENZR/bad_u.txt", std::string("x\n"));
  const std::string bad = temp.Join("SCENZR/bad.scn");

  // Damage goes to three places: the info block short of its last three ScenarioPlayer sizes, the
  // first hex, and the first unit after the block.
  const std::vector<DamagedImage> variants = MakeDamagedImages(
      image, {{0, SCENARIO_INFO_SIZE - 3 * sizeof(ScenarioPlayer)},
              {SCENARIO_INFO_SIZE, SCENARIO_INFO_SIZE + sizeof(ScenarioHex)},
              {SCENARIO_BLOCK_SIZE, SCENARIO_BLOCK_SIZE + sizeof(Unit)}},
      0x5C3A, 512, 64);
  bool reload = true;   // a refused file changes nothing, so only an accepted one needs undoing
  for (const DamagedImage& v : variants) {
    if (reload) {
      ASSERT_TRUE(LoadScenario(good.c_str(), false, false));
    }
    reload = false;
    // Taken after any reload and before the damaged file is tried, so a refusal is measured
    // against the state it really found.
    const std::vector<u8> scenarioBefore = BytesOf(&gScenario, sizeof gScenario);
    const std::vector<u8> unitsBefore = UnitTableBytes();
    temp.Put("SCENZR/bad.scn", v.bytes);
    ClearLogCapture();
    if (!LoadScenario(bad.c_str(), false, false)) {
      EXPECT_TRUE(LogContains("ERROR : LoadScenario")) << v.what;
      EXPECT_EQ(BytesOf(&gScenario, sizeof gScenario), scenarioBefore) << v.what;
      EXPECT_EQ(UnitTableBytes(), unitsBefore) << v.what;
      continue;
    }
    reload = true;
    // Accepted: every index of the loaded units and cells fits its table.
    for (int player = 0; player < MAX_PLAYERS; ++player)
      for (int slot = 0; slot < MAX_UNITS; ++slot) {
        const Unit* unit = GetUnitPtr(player, slot);
        if (!IsUnitSlotInUse(unit))
          continue;
        EXPECT_TRUE(unit->x >= 0 && unit->x < SCEN_MAX_WIDTH && unit->y >= 0 && unit->y < SCEN_MAX_HEIGHT)
            << v.what;
        EXPECT_LT(int(unit->currentEquipment), gEquipmentCount) << v.what;
        EXPECT_LT(int(unit->ownEquipment), gEquipmentCount) << v.what;
        EXPECT_EQ(int(unit->owner), player) << v.what;
        EXPECT_LE(int(unit->status), US_ON_MAP) << v.what;
        EXPECT_LE(int(unit->nation), 20) << v.what;
        EXPECT_LT(int(unit->nameId), TEXTS_PER_SLOT) << v.what;
      }
    // The limits differ by one: a hex's nameId may equal TEXTS_PER_SLOT, while a unit's must stay
    // below it.
    for (int y = 0; y < SCEN_MAX_HEIGHT; ++y)
      for (int x = 0; x < SCEN_MAX_WIDTH; ++x)
        ASSERT_LE(int(gScenario.hexes[y][x].nameId), TEXTS_PER_SLOT) << v.what;
    EXPECT_TRUE(gScenario.weather <= 3 && gScenario.startMonth >= 1 && gScenario.startMonth <= 12) << v.what;
  }
  FreeScenarioList();
  FreeAllText();
  // Undoes the SetProgramFolder above, so that later tests do not look into this test's temporary
  // folder.
  plat::SetProgramFolder(nullptr);
}

// Texts -----------------------------------------------------------------------------

// The slot holds count texts, each a run of 1-255 text characters, and nothing after them.
void CheckTextSlot(int slot, int count, const std::string& what)
{
  // A failed ASSERT leaves this function but not the test that called it, so the caller goes on to
  // its next check.
  ASSERT_GE(count, 0) << what;
  ASSERT_LE(count, TEXTS_PER_SLOT) << what;
  for (int index = 0; index < TEXTS_PER_SLOT; ++index) {
    const char* entry = gTextTable[slot][index];
    // Ties the pointers to the count both ways: the entries below count are all set and those from
    // count up are null, so there is neither a gap nor a leftover from the previous image.
    ASSERT_EQ(entry != nullptr, index < count) << what;
    if (entry == nullptr)
      continue;
    const size_t length = std::strlen(entry);
    EXPECT_TRUE(length >= 1 && length <= size_t(MAX_TEXT_RUN)) << what;
    for (size_t i = 0; i < length; ++i)
      ASSERT_TRUE(IsTextChar(u8(entry[i]))) << what;
  }
}

// Any bytes make texts: at most 1000, each a run of 1-255 text characters.
TEST_F(ReaderMutation, TextImagesGiveOnlyRunsOfTextCharacters)
{
  // Holds the awkward cases on purpose: a tab inside a line, a carriage return, a blank line that
  // must not become an empty text, and a run of 300 characters where a text may have 255.
  std::string text = "Alpha\nBravo\tCharlie\r\n\n" + std::string(300, 'x') + "\n";
  for (int i = 0; i < 8; ++i)
    text += "Line " + std::to_string(i) + "\n";
  const std::vector<u8> image(text.begin(), text.end());
  std::vector<DamagedImage> variants = MakeDamagedImages(image, {{0, 32}}, 0x7E47);
  // More lines than the slot holds, and every byte value.
  std::string many;
  // Twenty lines more than a slot has room for, so the reader must stop at the limit.
  for (int i = 0; i < TEXTS_PER_SLOT + 20; ++i)
    many += "t" + std::to_string(i) + "\n";
  variants.push_back({"over a slot's capacity", std::vector<u8>(many.begin(), many.end())});
  // The cast wraps at 256, so the 512 bytes run through 0 to 255 twice.
  std::vector<u8> all(512);
  for (size_t i = 0; i < all.size(); ++i)
    all[i] = u8(i);
  variants.push_back({"every byte value", all});
  TempFolder temp;
  // These two paths are not written to disk. The loaders derive the text file's name from them:
  // t.scn leads to t_m.txt and c.cam to c.txt.
  const std::string scenario = temp.Join("t.scn");
  const std::string campaign = temp.Join("c.cam");
  for (size_t n = 0; n < variants.size(); ++n) {
    const DamagedImage& v = variants[n];
    const int count = ReadTextImage(TEXT_MISC, v.bytes.data(), v.bytes.size());
    CheckTextSlot(TEXT_MISC, count, v.what);
    // The file loaders, on the shortest cuts (the empty file first) and every 8th variant,
    // since each goes through the disk: a title is one run of text characters.
    if (n >= 64 && n % 8 != 0)
      continue;
    temp.Put("t_m.txt", v.bytes);
    // Far shorter than the longest run, so a long title has to be cut to 15 characters and the
    // closing zero. The loop below fails if a sixteenth character is found.
    char title[16];
    ASSERT_TRUE(LoadScenarioTitle(scenario.c_str(), title, sizeof title)) << v.what;
    for (size_t i = 0; title[i] != 0; ++i)
      ASSERT_TRUE(i < sizeof title - 1 && IsTextChar(u8(title[i]))) << v.what;
    temp.Put("c.txt", v.bytes);
    ASSERT_TRUE(LoadCampaignText(campaign.c_str())) << v.what;
    // A file without a usable text may leave no title, so null is accepted here.
    if (gCampaignTitle != nullptr) {
      EXPECT_LE(std::strlen(gCampaignTitle), size_t(MAX_TEXT_RUN)) << v.what;
    }
    // The test frees both campaign texts itself, and freeing a null pointer does nothing. They are
    // set to null right after, so that no later load or test meets a pointer to freed memory.
    std::free(gCampaignTitle);
    std::free(gCampaignBody);
    gCampaignTitle = gCampaignBody = nullptr;
  }
  FreeAllText();
}

}  // namespace
