// kit_import_test.cpp -- the main edit mode's equipment import on the kit: the kit's table,
// chosen in the open dialog, rebuilds the database mkdata built; a text file that is no
// equipment table leaves the database and its files alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/main_edit.h"
#include "game/equipment.h"
#include "game/equipment_import.h"
#include "game/game_files.h"
#include "game/text_table.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/dialog.h"
#include "shell/file_dialog.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "tests/data/kit_folder.h"

namespace headless = plat::headless;

namespace {

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("a dialog waited for input that never came") {}
};

std::vector<char> Bytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::vector<char>& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The database as the game holds it: records, count, names and transport tables.
struct Database {
  std::vector<Equipment> records;
  std::vector<std::string> names;
  std::vector<s16> air, sea;
  static Database Now()
  {
    Database d;
    d.records.assign(gEquipment, gEquipment + gEquipmentCount);
    for (int id = 0; id < gEquipNameCount; ++id)
      d.names.push_back(TextOf(TEXT_EQUIPMENT, id));
    d.air.assign(gAirTransByNation, gAirTransByNation + MAX_EQUIP_NATIONS);
    d.sea.assign(gSeaTransByNation, gSeaTransByNation + MAX_EQUIP_NATIONS);
    return d;
  }
  bool operator==(const Database& o) const
  {
    return records.size() == o.records.size()
           && std::memcmp(records.data(), o.records.data(), records.size() * sizeof(Equipment)) == 0
           && names == o.names && air == o.air && sea == o.sea;
  }
};

class KitImportTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
    ASSERT_EQ(StartProgramOnKit(), 1);
    mStarted = true;
    for (const char* name : {"ZRequip.eqp", "ZRequip.txt"})
      mKitFiles.push_back(Bytes(KitProgramFolder() + name));
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
  }
  void TearDown() override
  {
    headless::SetIdleFailHook(nullptr);
    // Later tests of the process read the kit's database.
    const char* names[] = {"ZRequip.eqp", "ZRequip.txt"};
    for (size_t i = 0; i < mKitFiles.size(); ++i)
      Put(KitProgramFolder() + names[i], mKitFiles[i]);
    if (mStarted)
      StopProgramOnKit();
  }

  // The editor's settings page of the first kit scenario, then F9: the main edit mode.
  static void OpenMainEditMode()
  {
    ClickOnKitScreen(572, 555);   // the start menu's editor button
    ASSERT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
    ClickOnKitScreen(200, 198);   // the first scenario of the list
    ClickOnKitScreen(676, 540);
    ASSERT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);
    plat::Message key;
    key.type = plat::MSG_KEY_DOWN;
    key.key = plat::KEY_F1 + 8;
    MainWindowProc(key);
    ASSERT_EQ(gGameMode, GM_EDIT_MAIN);
  }
  // The import button with the open dialog answered by a typed name.
  static void ImportThroughTheDialog(const char* fileName)
  {
    plat::Rect name{};
    EXPECT_TRUE(GetDialogControlRect(GetFileDialogTemplate(), FILE_DLG_NAME, 0, &name));
    headless::PushClick(name.left + 5, name.top + 5);
    headless::PushText(fileName);
    headless::PushKey(plat::KEY_RETURN);
    ClickOnKitScreen(774, 42 + 30 * MAINED_IMPORT);
    EXPECT_EQ(gGameMode, GM_EDIT_MAIN);
  }

  bool mStarted = false;
  std::vector<std::vector<char>> mKitFiles;
};

TEST_F(KitImportTest, TheKitsTableRebuildsTheKitsDatabase)
{
  ASSERT_NO_FATAL_FAILURE(OpenMainEditMode());
  const Database kit = Database::Now();
  ASSERT_GT(kit.records.size(), 100u);
  // Another database in memory and on disk first, so that the import has to rebuild it.
  std::memset(gEquipment, 0, sizeof gEquipment);
  BuildTransportTables();
  std::filesystem::remove(KitProgramFolder() + "ZRequip.eqp");

  ImportThroughTheDialog(EQUIPMENT_TABLE_FILE);
  EXPECT_TRUE(Database::Now() == kit);
  EXPECT_EQ(Bytes(KitProgramFolder() + "ZRequip.eqp"), mKitFiles[0]);
  EXPECT_EQ(Bytes(KitProgramFolder() + "ZRequip.txt"), mKitFiles[1]);
  EXPECT_STREQ(TextOf(TEXT_EQUIPMENT, 0), kit.names[0].c_str());   // the banner stays
}

TEST_F(KitImportTest, ATextFileThatIsNoEquipmentTableChangesNothing)
{
  ASSERT_NO_FATAL_FAILURE(OpenMainEditMode());
  const Database kit = Database::Now();
  ImportThroughTheDialog("ZRGui.txt");
  EXPECT_TRUE(Database::Now() == kit);
  EXPECT_EQ(Bytes(KitProgramFolder() + "ZRequip.eqp"), mKitFiles[0]);
  EXPECT_EQ(Bytes(KitProgramFolder() + "ZRequip.txt"), mKitFiles[1]);
}

}  // namespace
