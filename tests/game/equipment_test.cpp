// equipment_test.cpp -- the equipment database file: round trip, fix-ups, transports, refusals.
#include "game/equipment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds a record with distinctive values in many fields, so a lost or shifted field shows up when
// images are compared. Fields not set here stay zero from the empty initializer. The id also goes
// into the hard attack value, so records differ from one another, and the range of 2 lies above
// the minimum of 1 that a load enforces, so a round trip leaves it alone.
Equipment MakeTestEquipment(int id, u8 equipClass, u8 nation)
{
  Equipment record{};
  record.equipIndex = static_cast<s16>(id);
  record.equipClass = equipClass;
  record.attack[TARGET_SOFT] = 10;
  record.attack[TARGET_HARD] = static_cast<u8>(id);
  record.groundDefense = 7;
  record.targetType = TARGET_HARD;
  record.range = 2;
  record.moveMode = MOVEMODE_TRACK;
  record.move = 6;
  record.value = 30;
  record.startMonth = 4;
  record.startYear = 99;
  record.nation = nation;
  record.flags = EQUIP_VALID | EQUIP_MLRS;
  record.flags2 = 0xABCD1234;
  std::strcpy(record.iconName, "tk01us");
  record.fireSound = 15;
  record.airMission = 0x5;
  std::strcpy(record.moveIconName, "mv01");
  return record;
}

// Lays out the bytes of a database file: a two-byte count, low byte first, then the records
// exactly as they lie in memory. Four records give 04 00 followed by four times the record size.
std::vector<u8> MakeEquipmentImage(const std::vector<Equipment>& records)
{
  std::vector<u8> image(2 + records.size() * sizeof(Equipment));
  image[0] = static_cast<u8>(records.size() & 0xFF);
  image[1] = static_cast<u8>(records.size() >> 8);
  // An empty vector may return a null data pointer, which must not reach memcpy.
  if (!records.empty())
    std::memcpy(image.data() + 2, records.data(), records.size() * sizeof(Equipment));
  return image;
}

// Takes a snapshot of the state a load may change: the whole record table, the count and both
// transport tables. Comparing two snapshots shows whether a refused load touched any of it.
std::vector<u8> CopyEquipmentBytes()
{
  std::vector<u8> bytes(sizeof gEquipment + 2 + sizeof gAirTransByNation + sizeof gSeaTransByNation);
  u8* p = bytes.data();
  std::memcpy(p, gEquipment, sizeof gEquipment);
  // The assignment inside the call moves p past the table just copied before the count is written
  // there; the next line steps over the two count bytes in the same way.
  std::memcpy(p += sizeof gEquipment, &gEquipmentCount, 2);
  std::memcpy(p += 2, gAirTransByNation, sizeof gAirTransByNation);
  std::memcpy(p + sizeof gAirTransByNation, gSeaTransByNation, sizeof gSeaTransByNation);
  return bytes;
}

// Each record sits at the index equal to its id. Nation 1 gets sea transport 2 and nation 20 gets
// air transport 3, the ids the tests later expect in the transport tables.
std::vector<Equipment> MakeTestDatabase()
{
  std::vector<Equipment> records(4);
  records[0].range = 1;   // a load lifts every range to 1, the empty record's too
  records[1] = MakeTestEquipment(1, CLASS_TANK, 1);
  records[2] = MakeTestEquipment(2, CLASS_SEA_TRANS, 1);
  records[3] = MakeTestEquipment(3, CLASS_AIRTRANS, 20);
  return records;
}

// The equipment table, the texts and the log capture are global, so the fixture resets them on
// both sides of a test and no test depends on what ran before it.
class EquipmentFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    ClearEquipmentTable();
    FreeAllText();
    StartLogCapture();
  }
  void TearDown() override
  {
    StopLogCapture();
    ClearEquipmentTable();
    FreeAllText();
  }
  TempFolder temp;
};

TEST_F(EquipmentFile, SavedDatabaseLoadsBackIdentical)
{
  std::vector<Equipment> records = MakeTestDatabase();
  std::memcpy(gEquipment, records.data(), records.size() * sizeof(Equipment));
  gTextTable[TEXT_EQUIPMENT][0] = strdup("none");
  gTextTable[TEXT_EQUIPMENT][1] = strdup("Tank");
  gTextTable[TEXT_EQUIPMENT][3] = strdup("Heli lift");   // 2 has no name
  // The count covers ids 0 to 3, including the nameless 2; counting only the names present would
  // give 3.
  gEquipNameCount = 4;
  std::string path = temp.Join("ZRequip.eqp");
  ASSERT_TRUE(SaveEquipmentFile(4, path.c_str()));
  EXPECT_EQ(temp.Get("ZRequip.eqp"), MakeEquipmentImage(records));

  // Both globals are emptied first, so the values checked below can only have come from the files.
  ClearEquipmentTable();
  FreeAllText();
  ASSERT_TRUE(LoadEquipmentFile(path.c_str()));
  EXPECT_EQ(gEquipmentCount, 4);
  EXPECT_EQ(std::memcmp(gEquipment, records.data(), records.size() * sizeof(Equipment)), 0);
  // The transport tables are not part of the file image; the load rebuilds them from the class and
  // nation of each record.
  EXPECT_EQ(gSeaTransByNation[1], 2);
  EXPECT_EQ(gAirTransByNation[20], 3);
  EXPECT_EQ(gEquipNameCount, 4);
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 3), "Heli lift");   // kept its id past the gap
}

TEST_F(EquipmentFile, LoadFixesRangeAndNamesAndTheLastTransportWins)
{
  std::vector<Equipment> records = MakeTestDatabase();
  records[1].range = 0;
  // Fills the whole name field, leaving no room for a zero byte. The load has to end the string
  // itself, which leaves ten characters.
  std::memset(records[1].iconName, 'x', EQUIP_NAME_SIZE);       // no terminator
  std::memset(records[1].moveIconName, 'y', EQUIP_NAME_SIZE);
  records.push_back(MakeTestEquipment(4, CLASS_SEA_TRANS, 1));   // a second one of nation 1
  gAirTransByNation[5] = 9;   // a nation without an air transport keeps its entry
  std::vector<u8> image = MakeEquipmentImage(records);
  ASSERT_TRUE(ReadEquipmentImage(image.data(), image.size()));
  EXPECT_EQ(gEquipment[1].range, 1);
  EXPECT_EQ(std::string(gEquipment[1].iconName), std::string(10, 'x'));
  EXPECT_EQ(std::string(gEquipment[1].moveIconName), std::string(10, 'y'));
  // Records 2 and 4 are both sea transports of nation 1, and the later one replaces the earlier.
  EXPECT_EQ(gSeaTransByNation[1], 4);
  EXPECT_EQ(gAirTransByNation[5], 9);
  EXPECT_EQ(gAirTransByNation[1], 0);
}

TEST_F(EquipmentFile, DamagedFilesAreRefusedAndChangeNothing)
{
  std::vector<u8> good = MakeEquipmentImage(MakeTestDatabase());
  // A good database is loaded first, so a refused file that overwrote even part of it would differ
  // from the snapshot.
  ASSERT_TRUE(ReadEquipmentImage(good.data(), good.size()));
  const std::vector<u8> before = CopyEquipmentBytes();

  // Copies the good image and changes one byte, so each such case has a single defect. The
  // position is the two count bytes, plus the records before this one, plus the field's offset.
  auto withRecord = [&](int id, size_t offset, u8 value) {
    std::vector<u8> image = good;
    image[2 + id * sizeof(Equipment) + offset] = value;
    return image;
  };
  // The image is as long as its count demands, so the size check cannot be what refuses it. 1001
  // is 0x3E9, stored as E9 03.
  std::vector<u8> tooMany(2 + 1001 * sizeof(Equipment), 0);
  tooMany[0] = 1001 & 0xFF;
  tooMany[1] = 1001 >> 8;
  struct Case { const char* what; std::vector<u8> image; };
  // The size must match the count exactly: one byte too few or too many is refused. The COUNT and
  // MAX constants are the first values outside their ranges, and the last case shows that the
  // empty record 0 is checked as well.
  const std::vector<Case> cases = {
      {"truncated", std::vector<u8>(good.begin(), good.end() - 1)},
      {"one record short", std::vector<u8>(good.begin(), good.end() - sizeof(Equipment))},
      {"oversized", [&] { std::vector<u8> image = good; image.push_back(0); return image; }()},
      {"no count", std::vector<u8>{4}},
      {"count above capacity", tooMany},
      {"class out of range", withRecord(2, offsetof(Equipment, equipClass), CLASS_COUNT)},
      {"nation out of range", withRecord(3, offsetof(Equipment, nation), MAX_EQUIP_NATIONS)},
      {"move mode out of range", withRecord(1, offsetof(Equipment, moveMode), MOVEMODE_COUNT)},
      {"transport out of range", withRecord(1, offsetof(Equipment, transportType), TRANSPORT_COUNT)},
      {"target type out of range", withRecord(0, offsetof(Equipment, targetType), TARGET_COUNT)},
  };
  for (const Case& c : cases) {
    // Without this, the message from an earlier case would satisfy the log check of the next.
    ClearLogCapture();
    temp.Put("bad.eqp", c.image);
    EXPECT_FALSE(LoadEquipmentFile(temp.Join("bad.eqp").c_str())) << c.what;
    EXPECT_TRUE(LogContains("ERROR : Could not load equipment file")) << c.what;
    EXPECT_EQ(CopyEquipmentBytes(), before) << c.what;
  }
  ClearLogCapture();
  EXPECT_FALSE(LoadEquipmentFile(temp.Join("missing.eqp").c_str()));
  EXPECT_TRUE(LogContains("ERROR : Could not load equipment file"));
  temp.Put("empty.eqp", std::vector<u8>{});
  EXPECT_FALSE(LoadEquipmentFile(temp.Join("empty.eqp").c_str()));
  EXPECT_EQ(CopyEquipmentBytes(), before);
}

TEST_F(EquipmentFile, MissingNamesFileIsLoggedButTheDatabaseLoads)
{
  // No names file is put beside the database. Its absence is logged, yet the load still succeeds.
  temp.Put("ZRequip.eqp", MakeEquipmentImage(MakeTestDatabase()));
  ASSERT_TRUE(LoadEquipmentFile(temp.Join("ZRequip.eqp").c_str()));
  EXPECT_EQ(gEquipmentCount, 4);
  EXPECT_TRUE(LogContains("ERROR : LoadEquipText"));
}

TEST_F(EquipmentFile, ConvertsTheOldRecordForm)
{
  // Two old records of 69 bytes follow the two-byte count, 140 bytes in all; record 1 therefore
  // starts at byte 71.
  std::vector<u8> old(2 + 2 * 69, 0);
  old[0] = 2;
  u8* record = old.data() + 2 + 69;   // record 1
  record[0] = 1;
  record[2] = CLASS_INFANTRY;
  record[12] = 1;
  record[26] = 0x01;   // valid
  std::memcpy(record + 34, "inf001", 6);
  record[40] = 15;     // fire sound
  record[46] = 3;      // fourth sound slot
  record[48] = 77;     // experience
  record[49] = 0x2;    // air missions
  // Bytes 50 to 68 run to the end of the old record. The filler would show up in the move icon
  // fields checked below if the conversion copied it.
  std::memset(record + 50, 0xEE, 19);   // not carried over
  temp.Put("old.eqp", old);
  ASSERT_TRUE(ConvertEquipmentFile(temp.Join("old.eqp").c_str()));
  // The conversion rewrites the file under its own name. Clearing the table makes sure the checks
  // read that file and not leftovers in memory.
  ClearEquipmentTable();
  ASSERT_TRUE(LoadEquipmentFile(temp.Join("old.eqp").c_str()));
  ASSERT_EQ(gEquipmentCount, 2);
  const Equipment& inf = gEquipment[1];
  EXPECT_EQ(inf.equipClass, CLASS_INFANTRY);
  EXPECT_EQ(inf.flags, EQUIP_VALID);
  EXPECT_STREQ(inf.iconName, "inf001");
  EXPECT_EQ(int(inf.fireSound), 15);
  EXPECT_EQ(int(inf.spareSound), 3);
  EXPECT_EQ(inf.experience, 77);
  EXPECT_EQ(inf.airMission, 0x2);
  EXPECT_STREQ(inf.moveIconName, "");
  EXPECT_EQ(int(inf.moveIconShape), 0);
}

// The new extension replaces everything from the first dot of the file name, so two extensions
// collapse into one. Dots in folder names do not count, and a name without a dot gets the
// extension added.
TEST(EquipmentNames, ReplaceExtensionTxtEditsTheFileNameOnly)
{
  struct Case { const char* path; const char* out; };
  const Case cases[] = {
      {"/home/u/.local/game/ZRequip.eqp", "/home/u/.local/game/ZRequip.txt"},
      {"/a.b/ZRequip", "/a.b/ZRequip.txt"},
      {"ZRequip.eqp.bak", "ZRequip.txt"},
      {"ZRequip", "ZRequip.txt"},
  };
  for (const Case& c : cases) {
    char out[64];
    ASSERT_TRUE(ReplaceExtensionTxt(c.path, ".txt", out, sizeof out));
    EXPECT_STREQ(out, c.out);
  }
  // The result needs 12 bytes with its terminator, so 8 are refused.
  char small[8];
  EXPECT_FALSE(ReplaceExtensionTxt("ZRequip.eqp", ".txt", small, sizeof small));
  // Valid ids run from 0 to one below MAX_EQUIPMENT; others give null instead of a pointer outside
  // the table.
  EXPECT_EQ(GetEquipmentPtr(MAX_EQUIPMENT), nullptr);
  EXPECT_EQ(GetEquipmentPtr(-1), nullptr);
  EXPECT_EQ(GetEquipmentPtr(999), &gEquipment[999]);
}

}  // namespace
