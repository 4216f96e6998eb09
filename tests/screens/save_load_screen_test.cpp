// save_load_screen_test.cpp -- the file screen and the option menu driven by clicks and
// keys: saving under a typed name and description, saving over and replacing a file, the
// sorted and paged load list with its double click, and what the option menu offers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/campaign_progress.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "net/session.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "screens/options_menu.h"
#include "screens/save_load_screen.h"
#include "shell/command.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "tests/screens/screens_fixture.h"

namespace {

int RowY(int row) { return 249 + 27 * row; }
constexpr int ROW_X = 300;
constexpr int OK_X = 525, CANCEL_X = 565, BUTTONS_Y = 483;
constexpr int BOX_X = 100, BOX_Y = 100;   // any click closes the one-button box

class SaveLoadScreenTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    mFolder.Put("SAVE/keep", std::string());
    WriteScenario("alpha.scn", "Alpha");
    ASSERT_TRUE(LoadScenario(mFolder.Join("SCENZR/alpha.scn").c_str(), false, true));
    SetPlayerEntry(0, 0, 0);
    SetPlayerEntry(1, 1, 0);
    gPlayerTable[1].computer = 1;
    gCurrentPlayer = 0;
    gTurn = 3;
    gNetworkGame = 0;
    gEmailGame = 0;
    gInEditor = 0;
    gCampaignActive = 0;
    SetGuiText(266, "New file");
    SetGuiText(449, "quick");
    SetGameMode(GM_MAIN_MAP, 1);
  }
  static void SetGuiText(int id, const char* text)
  {
    std::free(gTextTable[TEXT_GUI][id]);
    gTextTable[TEXT_GUI][id] = strdup(text);
  }
  void TearDown() override
  {
    FreeFileList(gFileList, gFileCount);
    gFileCount = 0;
    gNetworkGame = 0;
    gEmailGame = 0;
    ScreensTest::TearDown();
  }

  std::string SavePath(const std::string& name) const { return mFolder.Join("SAVE/" + name); }
  void PutSave(const std::string& name, const char* title)
  {
    std::snprintf(gSaveTitle, sizeof gSaveTitle, "%s", title);
    ASSERT_TRUE(SaveGameToFile(SavePath(name).c_str(), false, false));
  }
  std::string TitleOf(const std::string& name)
  {
    char* title = ReadSaveTitle(SavePath(name).c_str());
    const std::string text = title != nullptr ? title : "(none)";
    std::free(title);
    return text;
  }
  void OpenFromMap(u32 command)
  {
    HandleCommand(command);
    ASSERT_EQ(gGameMode, command == CMD_SAVE_GAME ? GM_SAVE_GAME : GM_LOAD_GAME);
  }
  static std::string Name(int entry) { return gFileList[entry].name != nullptr ? gFileList[entry].name : ""; }
};

TEST_F(SaveLoadScreenTest, ANewFileIsSavedUnderItsTypedNameAndDescription)
{
  OpenFromMap(CMD_SAVE_GAME);
  EXPECT_EQ(gLoadSaveReturnMode, GM_MAIN_MAP);
  ASSERT_EQ(gFileCount, 1);   // only the new-file entry
  EXPECT_EQ(gSelectedFile, -1);
  EXPECT_FALSE(gHotspotList[1].flags & HS_ACTIVE);   // rows past the list take no clicks

  plat::headless::PushText("river crossing");   // the space is a file-name character
  plat::headless::PushKey(plat::KEY_RETURN);
  plat::headless::PushText("Turn three, before the river");
  plat::headless::PushKey(plat::KEY_RETURN);
  plat::headless::PushClick(BOX_X, BOX_Y);
  Click(ROW_X, RowY(0));

  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_STREQ(gSaveFileName, "river crossing.sav");
  EXPECT_EQ(TitleOf("river crossing.sav"), "Turn three, before the river");
}

TEST_F(SaveLoadScreenTest, AnEmptyNameSavesNothingAndEscGivesUp)
{
  OpenFromMap(CMD_SAVE_GAME);
  plat::headless::PushKey(plat::KEY_RETURN);
  Click(ROW_X, RowY(0));
  EXPECT_EQ(gGameMode, GM_SAVE_GAME);
  EXPECT_STREQ(gSaveFileName, "");
  plat::headless::PushText("later");
  plat::headless::PushKey(plat::KEY_ESCAPE);
  Click(ROW_X, RowY(0));
  EXPECT_EQ(gGameMode, GM_SAVE_GAME);
  EXPECT_EQ(gSelectedFile, -1);
  std::vector<FileListEntry> found(4);
  EXPECT_EQ(ListFiles(found.data(), 4, gSaveDir, "*.sav", false), 0);
  Click(CANCEL_X, BUTTONS_Y);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
}

TEST_F(SaveLoadScreenTest, AClickOnTheRowWhileTypingSavesOverTheFileAndANewNameReplacesIt)
{
  PutSave("old.sav", "The old one");
  gTurn = 7;
  OpenFromMap(CMD_SAVE_GAME);
  ASSERT_EQ(gFileCount, 2);
  ASSERT_EQ(Name(1), "old.sav");

  // The name starts as the file's; a click on its own row saves at once, keeping the title.
  plat::headless::PushClick(ROW_X, RowY(1));
  plat::headless::PushClick(BOX_X, BOX_Y);
  Click(ROW_X, RowY(1));
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(TitleOf("old.sav"), "The old one");
  gTurn = 1;
  ASSERT_TRUE(LoadGameFromFile(SavePath("old.sav").c_str(), false));
  EXPECT_EQ(gTurn, 7);

  // Another name for the selected file: the new file takes its place.
  OpenFromMap(CMD_SAVE_GAME);
  for (int i = 0; i < 3; ++i)
    plat::headless::PushKey(plat::KEY_BACKSPACE);
  plat::headless::PushText("newer");
  plat::headless::PushKey(plat::KEY_RETURN);
  plat::headless::PushKey(plat::KEY_RETURN);   // the description as it was
  plat::headless::PushClick(BOX_X, BOX_Y);
  Click(ROW_X, RowY(1));
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_TRUE(plat::FileExists(SavePath("newer.sav").c_str()));
  EXPECT_FALSE(plat::FileExists(SavePath("old.sav").c_str()));
  EXPECT_EQ(TitleOf("newer.sav"), "The old one");
}

TEST_F(SaveLoadScreenTest, TheLoadListIsSortedPagedAndLoadsOnADoubleClick)
{
  const std::vector<std::string> names = {"Bravo.sav", "alpha.sav", "delta.sav", "Charlie.sav", "echo.csv",
                                          "fox.sav", "golf.sav", "hotel.sav", "india.sav", "juliet.sav"};
  for (const std::string& name : names)
    PutSave(name, ("Title of " + name).c_str());
  mFolder.Put("SAVE/kilo.sav/keep", std::string());   // a folder, no save
  mFolder.Put("SAVE/mail.eml", std::string("x"));      // another kind
  gTurn = 9;
  OpenFromMap(CMD_LOAD_GAME);
  ASSERT_EQ(gFileCount, 10);
  EXPECT_EQ(Name(0), "alpha.sav");
  EXPECT_EQ(Name(1), "Bravo.sav");
  EXPECT_EQ(Name(2), "Charlie.sav");
  EXPECT_EQ(Name(4), "echo.csv");
  EXPECT_STREQ(gFileList[4].title, "Title of echo.csv");

  // Down shows entries 2-9: the last page ends with the last file.
  HandleCommand(CMD_SCROLL_DOWN);
  EXPECT_EQ(gFileListTop, 2);
  HandleCommand(CMD_SCROLL_DOWN);
  EXPECT_EQ(gFileListTop, 2);
  HandleCommand(CMD_SCROLL_UP);
  EXPECT_EQ(gFileListTop, 0);

  // One click selects and shows the title; a second one half a second later only selects.
  Click(ROW_X, RowY(3));
  EXPECT_EQ(gSelectedFile, 3);
  EXPECT_STREQ(gSaveTitle, "Title of delta.sav");
  plat::headless::AdvanceClock(500);
  Click(ROW_X, RowY(3));
  EXPECT_EQ(gGameMode, GM_LOAD_GAME);
  plat::headless::AdvanceClock(100);
  Click(ROW_X, RowY(3));
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(gTurn, 3);
}

TEST_F(SaveLoadScreenTest, AFileThatDoesNotLoadKeepsTheScreenAndTheGame)
{
  mFolder.Put("SAVE/broken.sav", std::vector<u8>(400, 7));
  OpenFromMap(CMD_LOAD_GAME);
  ASSERT_EQ(gFileCount, 1);
  plat::headless::PushClick(BOX_X, BOX_Y);   // the box that says so
  Click(ROW_X, RowY(0));
  Click(OK_X, BUTTONS_Y);
  EXPECT_EQ(gGameMode, GM_LOAD_GAME);
  EXPECT_EQ(gTurn, 3);
  Click(CANCEL_X, BUTTONS_Y);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
}

// Option rows: x of the row's centre and y.
struct OptionRow {
  int x, y;
};
constexpr OptionRow OPTION_ROWS[4] = {{500, 216}, {290, 216}, {290, 251}, {500, 251}};
constexpr int OPTION_OK_X = 513, OPTION_CANCEL_X = 552, OPTION_BUTTONS_Y = 300;

TEST_F(SaveLoadScreenTest, TheOptionMenuOffersWhatTheKindOfGameAllows)
{
  struct Case {
    const char* what;
    u8 network, email;
    bool load, save;
  };
  const Case cases[] = {
      {"alone", 0, 0, true, true},
      {"e-mail game", 0, 1, true, false},
      {"network game", 1, 0, false, false},
  };
  for (const Case& c : cases) {
    gNetworkGame = c.network;
    gEmailGame = c.email;
    gLoadSaveReturnMode = GM_MAIN_MAP;
    SetGameMode(GM_LOADSAVE_OPTIONS, 1);
    EXPECT_EQ((gHotspotList[LOADSAVE_OPTION_LOAD_GAME].flags & HS_ACTIVE) != 0, c.load) << c.what;
    EXPECT_EQ((gHotspotList[LOADSAVE_OPTION_SAVE_GAME].flags & HS_ACTIVE) != 0, c.save) << c.what;
    Click(OPTION_ROWS[LOADSAVE_OPTION_SAVE_GAME].x, OPTION_ROWS[LOADSAVE_OPTION_SAVE_GAME].y);
    Click(OPTION_OK_X, OPTION_BUTTONS_Y);
    EXPECT_EQ(gGameMode, c.save ? GM_SAVE_GAME : GM_LOADSAVE_OPTIONS) << c.what;
    if (gGameMode == GM_SAVE_GAME) {
      Click(CANCEL_X, BUTTONS_Y);   // Cancel goes back to the map, not to the menu
      EXPECT_EQ(gGameMode, GM_MAIN_MAP) << c.what;
    } else {
      Click(OPTION_CANCEL_X, OPTION_BUTTONS_Y);
      EXPECT_EQ(gGameMode, GM_MAIN_MAP) << c.what;
    }
  }
  gNetworkGame = 0;
  gEmailGame = 0;

  // A double click on a row acts as OK; two clicks half a second apart only select.
  SetGameMode(GM_LOADSAVE_OPTIONS, 1);
  const OptionRow load = OPTION_ROWS[LOADSAVE_OPTION_LOAD_GAME];
  Click(load.x, load.y);
  plat::headless::AdvanceClock(500);
  Click(load.x, load.y);
  EXPECT_EQ(gGameMode, GM_LOADSAVE_OPTIONS);
  EXPECT_EQ(gOptionsChoice, LOADSAVE_OPTION_LOAD_GAME);
  plat::headless::AdvanceClock(100);
  Click(load.x, load.y);
  EXPECT_EQ(gGameMode, GM_LOAD_GAME);

  // Leaving the game goes to the start menu.
  gLoadSaveReturnMode = GM_MAIN_MAP;
  SetGameMode(GM_LOADSAVE_OPTIONS, 1);
  Click(OPTION_ROWS[LOADSAVE_OPTION_QUIT_GAME].x, OPTION_ROWS[LOADSAVE_OPTION_QUIT_GAME].y);
  Click(OPTION_OK_X, OPTION_BUTTONS_Y);
  EXPECT_EQ(gGameMode, GM_START_MENU);
}

TEST_F(SaveLoadScreenTest, EndTurnWritesTheQuickSaveUnderItsFixedNameAndKind)
{
  // End Turn on the toolbar saves the game as it stands before the turn passes.
  Click(770, 45 + 36 * 11 + 12);
  ASSERT_TRUE(plat::FileExists(SavePath("quick.sav").c_str()));
  EXPECT_EQ(gListedFileKind, FILE_KIND_SAVE);
  gTurn = 1;
  ASSERT_TRUE(LoadGameFromFile(SavePath("quick.sav").c_str(), false));
  EXPECT_EQ(gTurn, 3);
  EXPECT_EQ(gCurrentPlayer, 0);

  // In a campaign: its own name, and the campaign's tail.
  SetGuiText(450, "campaign quick");
  gCampaignActive = 1;
  QuickSave();
  gCampaignActive = 0;
  EXPECT_EQ(gListedFileKind, FILE_KIND_CAMPAIGN);
  EXPECT_EQ(plat::GetFileSize(SavePath("campaign quick.csv").c_str()),
            plat::GetFileSize(SavePath("quick.sav").c_str()) + 2 + 16247);
  // A name that would leave the save folder is not used.
  SetGuiText(449, "../elsewhere");
  QuickSave();
  EXPECT_TRUE(plat::FileExists(SavePath("quicksave.sav").c_str()));
  EXPECT_FALSE(plat::FileExists(mFolder.Join("elsewhere.sav").c_str()));
}

}  // namespace
