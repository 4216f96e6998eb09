// The main edit mode's campaign buttons: a script chosen in the open dialog is compiled and
// saved where the save dialog names; a faulty script, or nothing compiled, writes no file.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "editor/main_edit.h"
#include "game/campaign.h"
#include "game/scenario.h"
#include "game/map.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/dialog.h"
#include "shell/file_dialog.h"
#include "shell/game_mode.h"
#include "tests/editor/editor_fixture.h"

namespace headless = plat::headless;

namespace {

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("a dialog waited for input that never came") {}
};

const char* const kScript =
    "start_prestige 700\n"
    "description campdesc\n"
    "player_nation us\n"
    "begin_campaign first\n"
    "  scenario first.scn\n"
    "  victory reward 300 branch second end\n"
    "  lost game_over_lost camp_lost.avi end\n"
    "end_campaign\n"
    "begin_campaign second\n"
    "  scenario second.scn\n"
    "  victory game_over_won camp_won.avi end\n"
    "end_campaign\n";

class MainEditCampaignTest : public EditorTest {
 protected:
  void SetUp() override
  {
    EditorTest::SetUp();
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
    gCampaign = Campaign{};
    ASSERT_TRUE(LoadMap("plain", true));
    gInEditor = 1;
    gGameMode = GM_EDIT_PLAYER;
    ASSERT_TRUE(OpenMainEditMode());
  }
  void TearDown() override
  {
    headless::SetIdleFailHook(nullptr);
    gCampaign = Campaign{};
    EditorTest::TearDown();
  }
  // A file dialog answered by a typed name.
  static void PushFileName(const char* name)
  {
    plat::Rect r{};
    ASSERT_TRUE(GetDialogControlRect(GetFileDialogTemplate(), FILE_DLG_NAME, 0, &r));
    headless::PushClick(r.left + 5, r.top + 5);
    headless::PushText(name);
    headless::PushKey(plat::KEY_RETURN);
  }
  static void ClickButton(int button) { Click(774, 42 + 30 * button); }
  bool Exists(const std::string& name) const { return plat::FileExists(mFolder.Join(name).c_str()); }
};

TEST_F(MainEditCampaignTest, ACompiledScriptIsSavedAsTheCampaignFileTheUserNames)
{
  mFolder.Put("camp.txt", kScript);
  PushFileName("camp.txt");   // the script, among the program folder's text files
  PushFileName("mycamp");     // the campaign file, in the scenario folder
  ClickButton(MAINED_COMPILE);
  EXPECT_EQ(gGameMode, GM_EDIT_MAIN);
  EXPECT_EQ(int(gCampaign.blockCount), 2);
  ASSERT_TRUE(Exists("SCENZR/mycamp.cam"));
  Campaign read{};
  ASSERT_TRUE(ReadCampaignFile(mFolder.Join("SCENZR/mycamp.cam").c_str(), &read));
  EXPECT_EQ(std::memcmp(&read, &gCampaign, sizeof read), 0);

  // Button 5 saves the campaign in memory again, under another name.
  PushFileName("again");
  ClickButton(MAINED_SAVE_CAMPAIGN);
  EXPECT_TRUE(Exists("SCENZR/again.cam"));
}

TEST_F(MainEditCampaignTest, AFaultyScriptOrNoCampaignWritesNothing)
{
  mFolder.Put("bad.txt", std::string(kScript) + "begin_campaign first\n");   // a block named twice
  PushFileName("bad.txt");
  headless::PushKey(plat::KEY_RETURN);   // the message about the faults; no save dialog follows
  ClickButton(MAINED_COMPILE);
  EXPECT_EQ(int(gCampaign.blockCount), 0);

  headless::PushKey(plat::KEY_RETURN);   // nothing to save: a message, no save dialog
  ClickButton(MAINED_SAVE_CAMPAIGN);
  EXPECT_EQ(gGameMode, GM_EDIT_MAIN);
  EXPECT_FALSE(Exists("SCENZR/bad.cam"));
}

}  // namespace
