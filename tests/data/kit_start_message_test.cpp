// kit_start_message_test.cpp -- the START message on the kit: the scenario it names is
// loaded from the scenario folder or else the user folder, by at most its first 19
// characters, and a name that names nothing changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/state_hash.h"
#include "net/message_table.h"
#include "net/session.h"
#include "platform/headless/harness.h"
#include "tests/data/kit_folder.h"

namespace {

namespace fs = std::filesystem;

// The kit's signal scenario under another name, in the folder; removed at the end.
class ScenarioCopy {
 public:
  ScenarioCopy(const std::string& folder, const std::string& base)
  {
    for (const char* part : {".scn", "_m.txt", "_u.txt"}) {
      mFiles.push_back(folder + base + part);
      fs::copy_file(std::string(gScenDir) + "signal" + part, mFiles.back(), fs::copy_options::overwrite_existing);
    }
  }
  ~ScenarioCopy()
  {
    for (const std::string& file : mFiles)
      fs::remove(file);
  }

 private:
  std::vector<std::string> mFiles;
};

std::vector<u8> StartPayload(const std::string& name)
{
  std::vector<u8> payload(sizeof gPlayerTable);
  std::memcpy(payload.data(), gPlayerTable, payload.size());
  payload.insert(payload.end(), name.begin(), name.end());
  return payload;
}

TEST(KitStartMessage, LoadsTheScenarioItNamesFromEitherFolderByItsFirstNineteenCharacters)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  plat::headless::SetIdleLimit(1 << 30);
  const ScenarioCopy nineteen(gScenDir, "abcdefghijklmno");   // with ".scn": 19 characters
  const ScenarioCopy user(gUserDir, "useronly");
  ClearPlayerTable();
  SetPlayerEntry(0, 1, 1);
  SetPlayerEntry(1, 0, 0);
  gIAm = 1;
  struct Case {
    const char* name;
    bool loads;
  };
  for (const Case& c : {Case{"abcdefghijklmno.scnEXTRAEX", true}, Case{"useronly.scn", true},
                        Case{"nowhere.scn", false}}) {
    gTurn = 0;
    const u64 before = HashGameState();
    const std::vector<u8> payload = StartPayload(c.name);
    EXPECT_EQ(gMessageAppliers[START](static_cast<int>(payload.size()), payload.data(), 0), c.loads) << c.name;
    if (c.loads) {
      EXPECT_EQ(gTurn, 1) << c.name;
      EXPECT_EQ(std::string(gScenario.mapName), "ridge.map") << c.name;
    } else {
      EXPECT_EQ(gTurn, 0) << c.name;
      EXPECT_EQ(HashGameState(), before) << c.name;
    }
  }
  gIAm = IAM_NONE;
  StopProgramOnKit();
}

}  // namespace
