// equipment_import_test.cpp -- the 44-column equipment text import and its tokenizer.
#include "game/equipment_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "tests/support/temp_folder.h"

namespace {

// One line of 44 cells: a tank with the given index and name; cells can be replaced.
std::vector<std::string> TankCells(int index, const std::string& name)
{
  // The tests replace cells by position, counted from 0: 1 is the nation, 2 the icon, 3 the name,
  // 4 the class, 26 the engineer capacity and 43 the move icon. Cells 32 and 36 each switch on one
  // more flag.
  return {std::to_string(index), "us", "tk1w", name, "tk", "6/06", "34", "5", "2", "6", "4", "0",
          "1", "10", "14", "0", "0", "4", "14", "10", "12", "1", "4", "0", "0", "0", "3", "0",
          "0", "0", "0", "0", "1", "0", "0", "0", "1", "0", "0", "2015", "1001", "3001", "7", "none"};
}

// Puts a tab between cells but none after the last. Passing "\n" or an empty end lets a test cover
// other line ends and a file that stops without one.
std::string Join(const std::vector<std::string>& cells, const char* end = "\r\n")
{
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i)
    line += (i ? "\t" : "") + cells[i];
  return line + end;
}

// Takes text through the whole import in its required order: load the image, read its lines, free
// it. A failed ASSERT leaves this helper but not the test that called it.
void Import(const std::string& text)
{
  ASSERT_TRUE(LoadImportImage(reinterpret_cast<const u8*>(text.data()), text.size()));
  ImportEquipmentLines();
  FreeImportFile();
}

// Names are kept in the text table and not in gEquipment, so both are cleared before and after
// each test.
class EquipmentImportTest : public ::testing::Test {
protected:
  void SetUp() override { ClearEquipmentTable(); FreeAllText(); }
  void TearDown() override { ClearEquipmentTable(); FreeAllText(); }
};

TEST_F(EquipmentImportTest, EveryColumnReachesItsField)
{
  Import(Join(TankCells(5, "Guardian M5A2 Main Battle Tank")));
  const Equipment& e = gEquipment[5];
  // The count is the highest index plus one, so a single line with index 5 gives 6.
  EXPECT_EQ(gEquipmentCount, 6);
  EXPECT_EQ(gEquipNameCount, 6);
  EXPECT_EQ(int(e.equipIndex), 5);
  EXPECT_EQ(e.nation, 1);
  EXPECT_STREQ(e.iconName, "tk1w");
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 5), "Guardian M5A2 Main Battle Tank");   // spaces kept
  EXPECT_EQ(e.equipClass, CLASS_TANK);
  // The date cell "6/06" splits into month 6 and year 6; the two-digit year is stored as it
  // stands.
  EXPECT_EQ(e.startMonth, 6);
  EXPECT_EQ(e.startYear, 6);
  EXPECT_EQ(e.value, 34);
  EXPECT_EQ(e.move, 5);
  EXPECT_EQ(e.attack[TARGET_SOFT], 10);
  EXPECT_EQ(e.attack[TARGET_HARD], 14);
  EXPECT_EQ(e.attack[TARGET_HELI], 4);
  EXPECT_EQ(e.indirectDefense, 12);
  EXPECT_EQ(e.targetType, TARGET_HARD);
  // The engineer cell holds 3, which is 1 for EQUIP_ENGINEER_1 plus 2 for EQUIP_BRIDGING.
  // EQUIP_MLRS and EQUIP_DEF_HELI_ATTACK come from the ones in cells 32 and 36, and EQUIP_VALID
  // from no cell of its own.
  EXPECT_EQ(u32(e.flags), EQUIP_VALID | EQUIP_ENGINEER_1 | EQUIP_BRIDGING | EQUIP_MLRS | EQUIP_DEF_HELI_ATTACK);
  EXPECT_EQ(int(e.fireSound), 15);   // written as effect 2015
  // Sounds lose their thousands: 1001 and 3001 both become 1.
  EXPECT_EQ(int(e.moveSound), 1);
  EXPECT_EQ(int(e.deathSound), 1);
  EXPECT_EQ(e.experience, 7);
  EXPECT_STREQ(e.moveIconName, "");   // "none": no move icon
}

TEST_F(EquipmentImportTest, EngineerCapacityBitsSpreadOverFiveFlags)
{
  const struct { const char* value; u32 flags; } kCases[] = {
      {"1", EQUIP_ENGINEER_1}, {"2", EQUIP_BRIDGING}, {"4", EQUIP_RIVER_CROSSING},
      {"8", EQUIP_FAST_ENTRENCH}, {"16", EQUIP_CLEAR_ENTRENCH},
      {"31", EQUIP_ENGINEER_1 | EQUIP_BRIDGING | EQUIP_RIVER_CROSSING | EQUIP_FAST_ENTRENCH | EQUIP_CLEAR_ENTRENCH},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> cells = TankCells(1, "Engineer");
    cells[26] = c.value;
    // These two cells would add their own flags and spoil the exact comparison.
    cells[32] = "0";
    cells[36] = "0";
    // Each case imports over index 1 without clearing the table, so the new flags must replace the
    // old ones and not be added to them.
    Import(Join(cells));
    EXPECT_EQ(u32(gEquipment[1].flags), EQUIP_VALID | c.flags) << c.value;
  }
}

TEST_F(EquipmentImportTest, BadLinesAreSkippedAndTheNextLineStillImports)
{
  std::vector<std::string> badClass = TankCells(7, "Bad class");
  badClass[4] = "zeppelin";
  std::vector<std::string> shortLine = TankCells(8, "Short");
  shortLine.resize(10);
  // The good lines stand behind the bad ones, so they arrive just when the reader finds the next
  // line start after each failure. Indexes 0 and 1000 are both outside the accepted range.
  const std::string text = Join(TankCells(0, "Index zero")) + Join(TankCells(1000, "Index 1000")) +
                           Join(badClass) + Join(shortLine) + Join(TankCells(3, "Third"), "\n") +
                           "\n\n# 5 a comment\n\t# 6 another\r\n" + Join(TankCells(2, "Second"), "");
  Import(text);
  // The short line with index 8 sets the count, 8 + 1 = 9; the refused index 1000 does not.
  EXPECT_EQ(gEquipmentCount, 9);   // the highest index seen, even on a failed line
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 3), "Third");
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 2), "Second");   // no line end at the end of the file
  EXPECT_EQ(gEquipment[2].equipClass, CLASS_TANK);
  EXPECT_EQ(u32(gEquipment[4].flags), 0u);   // an id without a line stays empty
  EXPECT_EQ(gEquipment[7].equipClass, CLASS_NONE);
  // The comment lines carry the numbers 5 and 6, so a reader that missed the # would show up in
  // these two records.
  EXPECT_EQ(u32(gEquipment[5].flags | gEquipment[6].flags), 0u);   // comments import nothing
}

TEST_F(EquipmentImportTest, ShortLineDoesNotSwallowTheNextOne)
{
  std::vector<std::string> full = TankCells(1, "First");
  // With 20 of 44 cells present, 24 are missing. A reader that went on past the line end would
  // take them from the second line and lose it.
  std::vector<std::string> cut(full.begin(), full.begin() + 20);
  Import(Join(cut) + Join(TankCells(2, "Second")));
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 2), "Second");
  EXPECT_EQ(gEquipment[2].experience, 7);
}

TEST_F(EquipmentImportTest, LongCellsAreCutToTheirFields)
{
  // Each replaced cell is longer than its field: 300 characters against 255 for the name, and 16
  // against 10 for both icon names.
  std::vector<std::string> cells = TankCells(1, std::string(300, 'N'));
  cells[2] = "abcdefghijklmnop";
  cells[43] = "MOVEICONNAMELONG";
  Import(Join(cells));
  EXPECT_STREQ(gEquipment[1].iconName, "abcdefghij");
  EXPECT_STREQ(gEquipment[1].moveIconName, "moveiconna");   // lower case, 10 characters
  EXPECT_EQ(std::string(TextOf(TEXT_EQUIPMENT, 1)).size(), 255u);
}

TEST_F(EquipmentImportTest, NameKeepsWhatATextFileGivesBack)
{
  // A text file reads a name up to its first character no text file can hold.
  Import(Join(TankCells(1, "Guard\x01ian")) + Join(TankCells(2, "Tank\x90Two")) + Join(TankCells(3, "Caf\xe9")));
  // The bytes 0x01 and 0x90 end a name, while 0xe9 is kept, so being above 0x7F is not enough to
  // end it.
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 1), "Guard");
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 2), "Tank");
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 3), "Caf\xe9");
}

TEST_F(EquipmentImportTest, TabInsideANameShiftsTheCells)
{
  // A tab cuts the name; the rest of it is read as the class and the line fails there.
  Import(Join(TankCells(1, "Left\tRight")) + Join(TankCells(2, "Next")));
  // The name is stored before the class is read, so it remains even though the line fails.
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 1), "Left");
  EXPECT_EQ(gEquipment[1].equipClass, CLASS_NONE);
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 2), "Next");
}

TEST_F(EquipmentImportTest, TransportTablesFollowTheImportedTypes)
{
  gSeaTransByNation[5] = 77;   // left by the table loaded at start-up
  std::vector<std::string> ship = TankCells(4, "Coaster");
  ship[1] = "ru";
  ship[4] = "stpt";
  std::vector<std::string> plane = TankCells(6, "Lifter");
  plane[4] = "ztpt";
  std::vector<std::string> laterShip = TankCells(9, "Freighter");
  laterShip[1] = "ru";
  laterShip[4] = "stpt";
  // "ru" is nation 2 and "us" nation 1. Ids 4 and 9 are both ships of nation 2, and id 6 is the
  // aircraft of nation 1; the tank belongs in neither transport table.
  Import(Join(ship) + Join(TankCells(5, "Tank")) + Join(plane) + Join(laterShip));
  EXPECT_EQ(gSeaTransByNation[2], 9);   // the later ship of the nation wins
  EXPECT_EQ(gAirTransByNation[1], 6);
  EXPECT_EQ(gSeaTransByNation[1], 0);
  EXPECT_EQ(gSeaTransByNation[5], 0);   // the old table's entry is gone
}

TEST_F(EquipmentImportTest, UnreadableFileChangesNothing)
{
  Import(Join(TankCells(4, "Kept")));
  TempFolder temp;
  EXPECT_FALSE(LoadImportFile(temp.Join("missing.tsv").c_str()));
  // Still 4 + 1 from the first import: a failed load must not clear the table.
  EXPECT_EQ(gEquipmentCount, 5);
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 4), "Kept");
}

TEST_F(EquipmentImportTest, CancelledChoiceChangesNothing)
{
  Import(Join(TankCells(4, "Kept")));
  // The key is queued before the call because the dialog opens and is answered inside
  // ImportEquipmentText.
  plat::headless::PushKey(plat::KEY_ESCAPE);   // the open dialog is cancelled
  EXPECT_FALSE(ImportEquipmentText());
  EXPECT_EQ(gEquipmentCount, 5);
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 4), "Kept");
}

TEST_F(EquipmentImportTest, ImportedFileLoadsBackThroughTheLoader)
{
  TempFolder temp;
  temp.Put("table.tsv", Join(TankCells(3, "Round trip")));
  const std::string eqp = temp.Join("ZRequip.eqp");
  ASSERT_TRUE(ImportEquipmentFile(temp.Join("table.tsv").c_str(), eqp.c_str()));
  // The table and the names are emptied first, so what is checked below must come from the written
  // file.
  ClearEquipmentTable();
  FreeAllText();
  ASSERT_TRUE(LoadEquipmentFile(eqp.c_str()));
  EXPECT_EQ(gEquipmentCount, 4);
  EXPECT_EQ(gEquipment[3].value, 34);
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 3), "Round trip");
}

// Does for the player keywords what Import does for equipment lines; FreeImportFile releases the
// image here too.
void ImportPlayers(const std::string& text)
{
  ASSERT_TRUE(SetImportImage(reinterpret_cast<const u8*>(text.data()), text.size()));
  ImportPlayerLines();
  FreeImportFile();
}

TEST(PlayerImport, KeywordsFillTheScenarioPlayers)
{
  ClearScenario();
  // Keywords are read word by word, not line by line: the last line holds two of them, and unknown
  // words are passed over.
  ImportPlayers("player 2\r\nprestige_start 500\r\nprestige_bucket 3.120 4.130\r\n"
                "comment words here\r\nreplacement 6\nplayer 1 prestige_start 70\n");
  const ScenarioPlayer& two = gScenario.players[2];
  EXPECT_EQ(int(two.turnPrestige[0]), 500);
  // "3.120" is not a decimal number but turn 3 with 120 prestige. Entry 0 is the one filled by
  // prestige_start.
  EXPECT_EQ(int(two.turnPrestige[3]), 120);
  EXPECT_EQ(int(two.turnPrestige[4]), 130);
  EXPECT_EQ(int(two.airTransports), 6);
  EXPECT_EQ(int(gScenario.players[1].turnPrestige[0]), 70);
  // The player keyword sets gCurrentPlayer, and the keywords after it apply to that player, so the
  // order of the text matters.
  EXPECT_EQ(int(gCurrentPlayer), 1);
  ClearScenario();
}

TEST(PlayerImport, OutOfRangeNumbersWriteNothing)
{
  ClearScenario();
  Scenario before;
  // Copying raw bytes also keeps any padding the same, which the memcmp below needs. Comparing the
  // whole scenario catches a stray write in any field, such as prestige landing on another player
  // after the refused player 4.
  std::memcpy(&before, &gScenario, sizeof before);
  // Player 4 is past the four records; bucket turn 30 past the 30 turns.
  ImportPlayers("prestige_start 9\nplayer 4\nprestige_start 9\nplayer 0\nprestige_bucket 30.999 99.5\n");
  EXPECT_EQ(std::memcmp(&before, &gScenario, sizeof before), 0);
  ClearScenario();
}

}  // namespace
