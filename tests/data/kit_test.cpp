// kit_test.cpp -- the whole data kit, built by mkdata into a temporary program folder and
// read back through the game's own loaders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "game/equipment.h"
#include "game/game_files.h"
#include "game/text_table.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

// The printf formats among the texts, with the conversions the screens pass them.
const std::map<std::pair<int, int>, std::string> kFormats = {
    {{TEXT_GUI, 218}, "s"},  {{TEXT_GUI, 219}, "ds"}, {{TEXT_GUI, 220}, "sdd"},
    {{TEXT_GUI, 316}, "ss"}, {{TEXT_GUI, 509}, "d"},  {{TEXT_GUI, 575}, "dd"},
    {{TEXT_GUI, 580}, "d"},  {{TEXT_GUI, 581}, "d"},  {{TEXT_GUI, 582}, "d"},
};

// Conversions of a text in order ("%%" is a literal); "?" marks a malformed one.
std::string Conversions(const char* text)
{
  std::string out;
  for (const char* p = std::strchr(text, '%'); p != nullptr; p = std::strchr(p, '%')) {
    ++p;
    if (*p == '%') {
      ++p;
      continue;
    }
    while (*p == '-' || (*p >= '0' && *p <= '9'))
      ++p;
    out += (*p == 'd' || *p == 's') ? *p : '?';
    if (*p)
      ++p;
  }
  return out;
}

class DataKitTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    sFolder = new TempFolder();
    const std::string command = std::string("\"") + KORVANE_BINARY_DIR + "/mkdata\" \"" +
                                KORVANE_SOURCE_DIR + "/data\" \"" + sFolder->Path() + "game\"";
    sBuildResult = std::system(command.c_str());
  }
  static void TearDownTestSuite()
  {
    delete sFolder;
    sFolder = nullptr;
  }
  void SetUp() override
  {
    ASSERT_EQ(sBuildResult, 0) << "mkdata failed";
    plat::SetProgramFolder(Game().c_str());
    ASSERT_TRUE(InitGamePaths());
    ASSERT_TRUE(InitGlobalText());
    ASSERT_TRUE(LoadEquipmentFile((Game() + "ZRequip.eqp").c_str()));
  }
  void TearDown() override
  {
    ClearEquipmentTable();
    FreeAllText();
    plat::SetProgramFolder(nullptr);
  }
  static std::string Game() { return sFolder->Path() + "game/"; }

  static TempFolder* sFolder;
  static int sBuildResult;
};

TempFolder* DataKitTest::sFolder = nullptr;
int DataKitTest::sBuildResult = -1;

TEST_F(DataKitTest, EveryTextIdTheScreensUseHasAText)
{
  for (int id = 0; id <= 597; ++id) {
    const std::string text = TextOf(TEXT_GUI, id);
    EXPECT_FALSE(text.empty() || (text == "-" && id != 414)) << "GUI " << id;
  }
  for (int id = 0; id <= 528; ++id)
    EXPECT_STRNE(TextOf(TEXT_NAMES, id), "") << "name " << id;
  for (int id : {0, 5, 19, 26, 27, 28, 30, 43})
    EXPECT_STRNE(TextOf(TEXT_MISC, id), "") << "misc " << id;
  EXPECT_GE(gTipCount, 30);
  EXPECT_STRNE(TextOf(TEXT_EQUIPMENT, 0), "");   // the start-screen banner
  EXPECT_LE(std::strlen(TextOf(TEXT_EQUIPMENT, 0)), 47u);
}

TEST_F(DataKitTest, OnlyTheFormatTextsHoldConversions)
{
  for (int slot : {TEXT_EQUIPMENT, TEXT_GUI, TEXT_NAMES, TEXT_MISC, TEXT_TIPS}) {
    for (int id = 0; id < TEXTS_PER_SLOT; ++id) {
      const auto format = kFormats.find({slot, id});
      const std::string expected = format == kFormats.end() ? "" : format->second;
      EXPECT_EQ(Conversions(TextOf(slot, id)), expected) << "slot " << slot << " id " << id;
      if (format == kFormats.end())
        EXPECT_EQ(std::strchr(TextOf(slot, id), '%'), nullptr) << "slot " << slot << " id " << id;
    }
  }
}

TEST_F(DataKitTest, QuickSaveNamesAreSafeFileNames)
{
  for (int id : {449, 450}) {
    const std::string name = TextOf(TEXT_GUI, id);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 20u);
    for (const char c : name)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << "GUI " << id << ": " << name;
  }
}

TEST_F(DataKitTest, EveryEquipmentRecordIsValidAndNamed)
{
  std::set<std::string> icons;
  {
    std::ifstream list(std::string(KORVANE_SOURCE_DIR) + "/data/icons.txt");
    for (std::string line; std::getline(list, line);)
      if (!line.empty() && line[0] != '#')
        icons.insert(line);
  }
  int valid = 0;
  std::set<int> classes;
  for (int id = 1; id < gEquipmentCount; ++id) {
    const Equipment& e = gEquipment[id];
    if (!(e.flags & EQUIP_VALID))
      continue;
    ++valid;
    classes.insert(e.equipClass);
    EXPECT_EQ(int(e.equipIndex), id);
    EXPECT_GE(e.equipClass, CLASS_INFANTRY) << id;
    EXPECT_STRNE(TextOf(TEXT_EQUIPMENT, id), "") << id;
    EXPECT_STRNE(TextOf(TEXT_EQUIPMENT, id), "-") << id;
    const size_t iconLength = strnlen(e.iconName, EQUIP_NAME_SIZE);
    EXPECT_TRUE(iconLength >= 1 && iconLength <= 8) << id;
    EXPECT_TRUE(icons.count(e.iconName)) << "icon " << e.iconName << " not in data/icons.txt";
    EXPECT_LE(strnlen(e.moveIconName, EQUIP_NAME_SIZE), 8u) << id;
    if (e.moveIconName[0])
      EXPECT_TRUE(icons.count(e.moveIconName)) << "move icon " << e.moveIconName;
    EXPECT_TRUE(e.startMonth >= 1 && e.startMonth <= 12) << id;
    EXPECT_GE(e.range, 1) << id;
    EXPECT_GT(e.value, 0) << id;
    EXPECT_EQ(e.medium == MEDIUM_AIR, e.moveMode == MOVEMODE_AIR) << id;
  }
  EXPECT_GT(valid, 0);
  for (int c = CLASS_INFANTRY; c < CLASS_COUNT; ++c)
    EXPECT_TRUE(classes.count(c)) << "no equipment of class " << c;
  for (const char* fallback : {"tbd", "gp20", "i30", "gen20", "ac23us"})
    EXPECT_TRUE(icons.count(fallback)) << fallback;
}

// Every nation can embark, fly its missions and buy the classes the purchase screen offers.
TEST_F(DataKitTest, EveryNationHasAPlayableArmy)
{
  const int kBuyClasses[] = {CLASS_INFANTRY, CLASS_TANK, CLASS_RECON, CLASS_ANTITANK,
                             CLASS_ARTILLERY, CLASS_AIR_DEFENSE, CLASS_HELICOPTER};
  int fullArmies = 0;
  for (int nation = 1; nation < MAX_EQUIP_NATIONS; ++nation) {
    EXPECT_NE(gAirTransByNation[nation], 0) << nation;
    EXPECT_NE(gSeaTransByNation[nation], 0) << nation;
    std::set<int> buyable;
    std::set<int> tankYears;
    u8 missions = 0;
    bool supply = false;
    for (int id = 1; id < gEquipmentCount; ++id) {
      const Equipment& e = gEquipment[id];
      if (!(e.flags & EQUIP_VALID) || e.nation != nation)
        continue;
      if (!(e.flags & EQUIP_NO_BUY))
        buyable.insert(e.equipClass);
      if (e.equipClass == CLASS_TANK)
        tankYears.insert(e.startYear);
      if (e.equipClass == CLASS_TAC_BOMBER && e.startYear == 0)
        missions |= e.airMission;
      supply = supply || (e.flags & EQUIP_SUPPLY);
    }
    for (int c : kBuyClasses)
      EXPECT_TRUE(buyable.count(c)) << "nation " << nation << " cannot buy class " << c;
    // Strike, air-defence strike, reconnaissance, cover, patrol, transport and drop.
    EXPECT_EQ(missions & 0xFE, 0xFE) << "nation " << nation;
    EXPECT_TRUE(supply) << nation;
    fullArmies += tankYears.size() >= 3 ? 1 : 0;
  }
  EXPECT_GE(fullArmies, 6);
}

}  // namespace
