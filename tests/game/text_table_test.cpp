// text_table_test.cpp -- the index rule, the text files of each slot, saving and the allocator.
#include "game/text_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks the table of game texts: how a file image is cut into texts, how entries are allocated
// and freed, and how the files of each slot are found, loaded and saved. The index rule tests pass
// strings straight to ReadTextImage, while the TextFiles tests put real files into a temporary
// folder and go through the loaders. All of them share gTextTable, whose entries are heap strings,
// so each test empties it with FreeAllText. SlotTexts stops at the first null entry, so texts
// behind a gap have to be read with TextOf.
std::vector<std::string> SlotTexts(int slot)
{
  std::vector<std::string> texts;
  for (int index = 0; index < TEXTS_PER_SLOT && gTextTable[slot][index] != nullptr; ++index)
    texts.emplace_back(gTextTable[slot][index]);
  return texts;
}

// The length is passed along with the data, so zero bytes inside the text reach the reader instead
// of ending it.
int ReadText(int slot, const std::string& text)
{
  return ReadTextImage(slot, reinterpret_cast<const u8*>(text.data()), text.size());
}

class TextFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    FreeAllText();
    // This has to come before InitGamePaths, so that the game paths lead into the temporary
    // folder.
    plat::SetProgramFolder(temp.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
    StartLogCapture();
  }
  void TearDown() override
  {
    StopLogCapture();
    FreeAllText();
    plat::SetProgramFolder(nullptr);
    // SetUp does not choose a language. Tests that use the .txt files without setting one rely on
    // English being put back here.
    gLanguageId = LANGUAGE_ENGLISH;
  }
  // As a member it is created before SetUp and removed after TearDown, so the folder exists for
  // the whole test.
  TempFolder temp;
};

TEST(TextIndexRule, RunsOfPrintableCharactersAreTheTexts)
{
  const std::string long300(300, 'x');
  const std::string long510(510, 'y');
  struct Case { const char* what; std::string file; std::vector<std::string> texts; };
  // A cut loses no character: 300 gives 255 and 45, and 510 gives two full texts with no empty
  // third. In the control byte case the literal is split because a hex escape would take the
  // following c or d as another digit. Its length of 8 is seven characters plus the literal's
  // closing zero byte, which is one more separator.
  const std::vector<Case> cases = {
      {"blank lines do not count", "Tank\r\n\r\nJeep\r\n", {"Tank", "Jeep"}},
      {"LF line ends", "Tank\n\n\nJeep", {"Tank", "Jeep"}},
      {"a tab splits a line", "A\tB\n", {"A", "B"}},
      {"several tabs make no empty texts", "A\t\t\tB\t\n", {"A", "B"}},
      {"blanks belong to the text", " Light Tank \n", {" Light Tank "}},
      {"a run is cut at 255", long300 + "\n", {std::string(255, 'x'), std::string(45, 'x')}},
      {"exactly twice 255", long510, {std::string(255, 'y'), std::string(255, 'y')}},
      {"Western letters are text", "Pz\xe4nzer\n\xc9lan\n", {"Pz\xe4nzer", "\xc9lan"}},
      {"control bytes separate", std::string("a\0b\x7f" "c\x85" "d", 8), {"a", "b", "c", "d"}},
      {"an empty file", "", {}},
      {"only separators", "\r\n\t\n", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadText(TEXT_MISC, c.file), static_cast<int>(c.texts.size())) << c.what;
    // The slot is not emptied between cases, so each load must drop the texts of the one before.
    // The empty file shows it: nothing of a, b, c, d may remain.
    EXPECT_EQ(SlotTexts(TEXT_MISC), c.texts) << c.what;
  }
  FreeAllText();
}

TEST(TextIndexRule, StopsStoringAtTheSlotSize)
{
  std::string file;
  for (int i = 0; i < TEXTS_PER_SLOT + 5; ++i)
    file += "t" + std::to_string(i) + "\n";
  // The file holds five texts too many. The result counts the texts stored, not those found, and
  // the surplus does not overwrite the last entry.
  EXPECT_EQ(ReadText(TEXT_TIPS, file), TEXTS_PER_SLOT);
  EXPECT_STREQ(TextOf(TEXT_TIPS, 999), "t999");
  FreeAllText();
}

TEST(TextTable, TextOfIsSafeOutsideTheTable)
{
  FreeAllText();
  ReadText(TEXT_GUI, "zero\none\n");
  // The index counts from 0. For an empty entry, or a slot or index out of range, the answer is an
  // empty string and not null.
  EXPECT_STREQ(TextOf(TEXT_GUI, 1), "one");
  EXPECT_STREQ(TextOf(TEXT_GUI, 2), "");      // empty entry
  EXPECT_STREQ(TextOf(TEXT_GUI, -1), "");
  EXPECT_STREQ(TextOf(TEXT_GUI, 1000), "");
  EXPECT_STREQ(TextOf(9, 0), "");
  EXPECT_STREQ(TextOf(-1, 0), "");
  FreeAllText();
}

TEST(TextTable, AllocPrefersAFreeEntryAndFreeMarksIt)
{
  FreeAllText();
  // The entries are made with strdup because the table's texts are released with free.
  for (int index = 0; index < 10; ++index)
    gTextTable[TEXT_UNIT_NAMES][index] = strdup("name");
  FreeText(TEXT_UNIT_NAMES, 7);
  // A freed entry keeps a marker text instead of becoming null, so it leaves no gap in the slot.
  EXPECT_STREQ(TextOf(TEXT_UNIT_NAMES, 7), "FREE");
  // This makes a true gap by hand, at a lower index than the marked entry 7, to show which kind is
  // chosen first.
  std::free(gTextTable[TEXT_UNIT_NAMES][3]);
  gTextTable[TEXT_UNIT_NAMES][3] = nullptr;
  FreeText(TEXT_UNIT_NAMES, 3);   // an empty entry stays empty
  EXPECT_EQ(gTextTable[TEXT_UNIT_NAMES][3], nullptr);

  int index = AllocText(TEXT_UNIT_NAMES, 20);
  // The marked entry wins although 3 is lower. Once no mark is left, the first null entry is
  // taken: 3, and then 10, just behind the ten names.
  EXPECT_EQ(index, 7);
  EXPECT_STREQ(TextOf(TEXT_UNIT_NAMES, 7), "");   // zeroed
  EXPECT_EQ(AllocText(TEXT_UNIT_NAMES, 20), 3);
  EXPECT_EQ(AllocText(TEXT_UNIT_NAMES, 20), 10);
  EXPECT_EQ(AllocText(9, 20), -1);
  EXPECT_EQ(AllocText(TEXT_UNIT_NAMES, 0), -1);
  // Only null entries are filled, so that no existing string is lost. Afterwards the slot has
  // neither a gap nor a marked entry.
  for (int i = 0; i < TEXTS_PER_SLOT; ++i)
    if (gTextTable[TEXT_UNUSED][i] == nullptr)
      gTextTable[TEXT_UNUSED][i] = strdup("x");
  EXPECT_EQ(AllocText(TEXT_UNUSED, 4), -1);   // full
  FreeText(TEXT_UNUSED, 1000);                // out of range: nothing
  FreeAllText();
}

TEST(TextTable, AllocAtReplacesTheEntryAndRefusesIndicesPastTheSlot)
{
  FreeAllText();
  gTextTable[TEXT_UNIT_NAMES][5] = strdup("Bo");   // shorter than the buffer asked for
  ASSERT_EQ(AllocTextAt(TEXT_UNIT_NAMES, 5, 21), 5);
  EXPECT_STREQ(TextOf(TEXT_UNIT_NAMES, 5), "");
  // Writing 20 characters leaves the last of the 21 bytes untouched. The length of 20 checked next
  // therefore also shows that this byte was zeroed.
  std::memset(gTextTable[TEXT_UNIT_NAMES][5], 'x', 20);   // all 21 bytes are its own
  EXPECT_EQ(std::strlen(TextOf(TEXT_UNIT_NAMES, 5)), 20u);
  EXPECT_EQ(AllocTextAt(TEXT_UNIT_NAMES, 8, 21), 8);      // an empty entry is filled too
  // Each row is slot, index and size: an index just past the slot, a negative index, a slot
  // outside the table and a size of zero.
  const int refused[][3] = {{TEXT_UNIT_NAMES, TEXTS_PER_SLOT, 21}, {TEXT_UNIT_NAMES, -1, 21}, {9, 0, 21},
                            {TEXT_UNIT_NAMES, 0, 0}};
  for (const auto& c : refused)
    EXPECT_EQ(AllocTextAt(c[0], c[1], c[2]), -1) << c[0] << " " << c[1] << " " << c[2];
  FreeAllText();
}

TEST_F(TextFiles, GlobalTextsLoadInTheLanguageAndStopAtAMissingFile)
{
  gLanguageId = LANGUAGE_FRENCH;
  temp.Put("ZRequip.fra", "none\nChar\n");
  temp.Put("ZRequip.txt", "none\nTank\n");
  temp.Put("zrgui.FRA", "Russie\n");   // any spelling
  temp.Put("ZRNAME.fra", "Dupont\n");
  // ZRMisc has no English file here either, so loading stops there. The equipment, interface and
  // name texts read before it stay in the table.
  ASSERT_FALSE(InitGlobalText());       // no ZRMisc.fra
  EXPECT_TRUE(LogContains("failure to load ZRMisc.fra"));
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 1), "Char");
  // The count includes the text "none" at index 0.
  EXPECT_EQ(gEquipNameCount, 2);
  EXPECT_STREQ(TextOf(TEXT_GUI, 0), "Russie");
  EXPECT_STREQ(TextOf(TEXT_NAMES, 0), "Dupont");

  temp.Put("ZRMisc.fra", "");           // empty: no texts, not a failure
  temp.Put("ZRTips.fra", "tip one\ntip two\ntip three\n");
  ASSERT_TRUE(InitGlobalText());
  EXPECT_EQ(gTipCount, 3);
  EXPECT_STREQ(TextOf(TEXT_MISC, 0), "");
}

// A folder that ships English only still has every text in German or French.
TEST_F(TextFiles, AMissingTranslationIsReadFromTheEnglishFile)
{
  gLanguageId = LANGUAGE_GERMAN;
  // All five global files exist in English, but only ZRGui gets a translation.
  for (const char* base : {"ZRequip", "ZRGui", "ZRNAME", "ZRMisc", "ZRTips"})
    temp.Put(std::string(base) + ".txt", std::string(base) + " English\n");
  temp.Put("ZRGui.deu", "Deutsch\n");   // a translation that is there is read
  temp.Put("SCENZR/war_m.txt", "The War\n");
  temp.Put("SCENZR/war_u.txt", "1st Rifles\n");
  ASSERT_TRUE(InitGlobalText());
  EXPECT_STREQ(TextOf(TEXT_GUI, 0), "Deutsch");
  EXPECT_STREQ(TextOf(TEXT_NAMES, 0), "ZRNAME English");
  EXPECT_EQ(gTipCount, 1);
  // The fallback is decided and logged for each file on its own, so ZRGui must not appear in the
  // log.
  EXPECT_TRUE(LogContains("ZRMisc.deu missing, reading"));
  EXPECT_FALSE(LogContains("ZRGui.deu missing"));
  // No war.scn exists. Only its folder and base name are used, to build the names ending in _m and
  // _u.
  ASSERT_TRUE(LoadScenarioText(temp.Join("SCENZR/war.scn").c_str()));
  EXPECT_EQ(SlotTexts(TEXT_SCEN_UNITS), std::vector<std::string>{"1st Rifles"});
  // English has nothing to fall back on.
  gLanguageId = LANGUAGE_ENGLISH;
  temp.Put("SCENZR/peace_m.deu", "Frieden\n");
  temp.Put("SCENZR/peace_u.deu", "");
  // The peace texts exist in German only. The fallback leads from a translation to English, not
  // the other way.
  EXPECT_FALSE(LoadScenarioText(temp.Join("SCENZR/peace.scn").c_str()));
}

TEST_F(TextFiles, EquipmentNamesKeepTheirTableWhenTheFileIsMissing)
{
  temp.Put("ZRequip.txt", "none\nTank\nJeep\n");
  // The file was written as ZRequip.txt; the name is matched whatever its case.
  ASSERT_TRUE(LoadEquipText(temp.Join("zrequip.txt").c_str()));
  EXPECT_EQ(gEquipNameCount, 3);
  // The old names may only be dropped once the new file is known to exist. That is why count and
  // texts are unchanged below.
  EXPECT_FALSE(LoadEquipText(temp.Join("other.txt").c_str()));
  EXPECT_TRUE(LogContains("ERROR : LoadEquipText"));
  EXPECT_EQ(gEquipNameCount, 3);
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 2), "Jeep");
}

TEST_F(TextFiles, ScenarioTextsComeInPairs)
{
  temp.Put("SCENZR/war_m.txt", "The War\nHill 203\n");
  temp.Put("SCENZR/war_u.txt", "");   // a scenario without unit names still loads
  std::string scenario = temp.Join("SCENZR/war.scn");
  ASSERT_TRUE(LoadScenarioText(scenario.c_str()));
  EXPECT_EQ(SlotTexts(TEXT_SCENARIO), (std::vector<std::string>{"The War", "Hill 203"}));
  EXPECT_EQ(SlotTexts(TEXT_SCEN_UNITS), std::vector<std::string>{});

  // Just large enough: seven characters and the closing zero.
  char title[8];
  ASSERT_TRUE(LoadScenarioTitle(scenario.c_str(), title, sizeof title));
  EXPECT_STREQ(title, "The War");
  char tiny[4];
  // A title that does not fit is cut to 3 characters plus the closing zero, and this still counts
  // as success.
  ASSERT_TRUE(LoadScenarioTitle(scenario.c_str(), tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "The");

  // A missing companion file fails and leaves both slots as they were.
  temp.Put("SCENZR/peace_m.txt", "Peace\n");
  // The _m file is there but the _u file is not. Both must be found before either slot is
  // replaced.
  EXPECT_FALSE(LoadScenarioText(temp.Join("SCENZR/peace.scn").c_str()));
  EXPECT_TRUE(LogContains("ERROR : LoadScenarioText"));
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, 0), "The War");
  EXPECT_FALSE(LoadScenarioTitle(temp.Join("SCENZR/none.scn").c_str(), title, sizeof title));

  // The null form takes the _m path from the scratch buffer.
  std::snprintf(gScratchText, sizeof gScratchText, "%s", temp.Join("SCENZR/war_m.txt").c_str());
  ASSERT_TRUE(LoadScenarioText(nullptr));
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, 1), "Hill 203");
}

TEST_F(TextFiles, SavedTextsReloadWithTheSameIds)
{
  FreeAllText();
  gTextTable[TEXT_SCENARIO][0] = strdup("Title");
  // Blank lines do not count when a file is read, so the gap at index 1 must be saved as something
  // that reads back as a text. Otherwise "Bridge" would return at index 1.
  gTextTable[TEXT_SCENARIO][2] = strdup("Bridge");   // index 1 empty
  gTextTable[TEXT_SCEN_UNITS][1] = strdup("1st Guards");
  std::string scenario = temp.Join("SCENZR/war_2.scn");   // its "_2" is not kept
  // The folder must exist before saving; the save into a missing folder at the end of this test
  // fails.
  plat::MakeFolder(temp.Join("SCENZR").c_str());
  ASSERT_TRUE(SaveScenarioText(scenario.c_str()));
  EXPECT_EQ(scenario, temp.Join("SCENZR/war_2.scn"));   // the argument is not edited
  ASSERT_TRUE(temp.Has("SCENZR/war_m.txt"));
  ASSERT_TRUE(LoadScenarioText(scenario.c_str()));
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, 2), "Bridge");
  EXPECT_STREQ(TextOf(TEXT_SCEN_UNITS, 1), "1st Guards");

  gTextTable[TEXT_EQUIPMENT][1] = strdup("Tank");
  gTextTable[TEXT_EQUIPMENT][3] = strdup("Jeep");
  // The names were entered by hand, so the count has to be set too. 4 covers index 3, with gaps at
  // 0 and 2.
  gEquipNameCount = 4;
  std::string names = temp.Join("ZRequip.txt");
  ASSERT_TRUE(WriteEquipTextFile(names.c_str()));
  ASSERT_TRUE(LoadEquipText(names.c_str()));
  EXPECT_EQ(gEquipNameCount, 4);
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 3), "Jeep");

  EXPECT_FALSE(SaveScenarioText(temp.Join("nowhere/war.scn").c_str()));
  EXPECT_TRUE(LogContains("ERROR : SaveScenarioText"));
}

TEST_F(TextFiles, CampaignTextSplitsTitleAndBody)
{
  temp.Put("SCENZR/camp.txt", "Road to the Sea\r\nFirst line.\nSecond.");
  ASSERT_TRUE(LoadCampaignText(temp.Join("SCENZR/camp.cam").c_str()));
  ASSERT_NE(gCampaignTitle, nullptr);
  EXPECT_STREQ(gCampaignTitle, "Road to the Sea");
  ASSERT_NE(gCampaignBody, nullptr);
  // The body starts right where the title ends, so it keeps the line break between them.
  EXPECT_STREQ(gCampaignBody, "\r\nFirst line.\nSecond.");
  std::free(gCampaignTitle);
  std::free(gCampaignBody);
  temp.Put("SCENZR/bare.txt", "\nBody only");
  ASSERT_TRUE(LoadCampaignText(temp.Join("SCENZR/bare.cam").c_str()));
  // A file that begins with a line break has no title, which is reported as null and not as an
  // empty string.
  EXPECT_EQ(gCampaignTitle, nullptr);
  ASSERT_NE(gCampaignBody, nullptr);
  std::free(gCampaignBody);
  gCampaignBody = nullptr;
  EXPECT_FALSE(LoadCampaignText(temp.Join("SCENZR/none.cam").c_str()));
}

}  // namespace
