// kit_email_test.cpp -- an e-mail game of the small kit scenario between two players: each
// turn ends on the save screen in an .eml file that the other player loads, and loading
// asks whose turn it is and refuses the wrong player.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/game_files.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "screens/save_load_screen.h"
#include "screens/scenario_select.h"
#include "shell/command.h"
#include "shell/game_mode.h"
#include "tests/data/kit_folder.h"

namespace {

constexpr int EMAIL_BUTTON_X = 496, START_ROW_Y = 555;
constexpr int EMAIL_NEW_X = 290, EMAIL_NEW_Y = 251, EMAIL_LOAD_Y = 216, EMAIL_OK_X = 513, EMAIL_OK_Y = 304;
constexpr int SCENARIO_ROW_X = 100, SCENARIO_START_X = 253, BOTTOM_Y = 556;
constexpr int FILE_ROW_X = 300, FILE_ROW_0_Y = 249;
constexpr int END_TURN_X = 770, END_TURN_Y = 45 + 36 * 11 + 12;
constexpr int ANYWHERE_X = 400, ANYWHERE_Y = 300;

void Click(int x, int y) { ClickOnKitScreen(x, y); }

void TypeLine(const char* text)
{
  plat::headless::PushText(text);
  plat::headless::PushKey(plat::KEY_RETURN);
}

// From the start menu to the e-mail start screen.
void OpenEmailStart()
{
  ASSERT_EQ(gGameMode, GM_START_MENU);
  Click(EMAIL_BUTTON_X, START_ROW_Y);
  ASSERT_EQ(gGameMode, GM_EMAIL_GAME_START);
}

// The briefing, then the deployment if there is one, to the main map.
void ContinueToTheMap()
{
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  Click(ANYWHERE_X, ANYWHERE_Y);
  if (gGameMode == GM_DEPLOY)
    HandleCommand(CMD_ESCAPE);
  ASSERT_EQ(gGameMode, GM_MAIN_MAP);
}

// End Turn opens the save screen of e-mail games; the turn goes into a new file.
void EndTurnIntoFile(const char* name, const char* description)
{
  Click(END_TURN_X, END_TURN_Y);
  ASSERT_EQ(gGameMode, GM_SAVE_GAME);
  ASSERT_EQ(gListedFileKind, FILE_KIND_EMAIL);
  TypeLine(name);
  TypeLine(description);
  plat::headless::PushClick(ANYWHERE_X, ANYWHERE_Y);   // the box saying it is saved
  Click(FILE_ROW_X, FILE_ROW_0_Y);
  ASSERT_EQ(gGameMode, GM_START_MENU);
  EXPECT_EQ(gEmailGame, 0);
}

// The e-mail load row, then a double click on the file, answering the name prompt (and
// closing the box that refuses a wrong name).
void LoadFileAs(const std::string& file, const char* playerName, bool refused = false)
{
  OpenEmailStart();
  Click(EMAIL_NEW_X, EMAIL_LOAD_Y);
  Click(EMAIL_OK_X, EMAIL_OK_Y);
  ASSERT_EQ(gGameMode, GM_LOAD_GAME);
  int row = -1;
  for (int e = 0; e < gFileCount; ++e)
    if (gFileList[e].name != nullptr && file == gFileList[e].name)
      row = e;
  ASSERT_GE(row, 0) << file;
  ASSERT_LT(row, FILE_ROWS);
  Click(FILE_ROW_X, FILE_ROW_0_Y + 27 * row);
  TypeLine(playerName);
  if (refused)
    plat::headless::PushClick(ANYWHERE_X, ANYWHERE_Y);
  plat::headless::AdvanceClock(100);
  Click(FILE_ROW_X, FILE_ROW_0_Y + 27 * row);
}

TEST(KitEmail, TwoPlayersPassTheSmallScenarioThroughFilesAndTheNameCheckRefusesTheWrongOne)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  plat::headless::SetIdleLimit(1 << 30);

  // 1. Anna begins a new e-mail game of the small scenario.
  OpenEmailStart();
  Click(EMAIL_NEW_X, EMAIL_NEW_Y);
  TypeLine("Anna");
  Click(EMAIL_OK_X, EMAIL_OK_Y);
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);
  int row = -1;
  for (int e = 0; e < gScenarioCount; ++e)
    if (gScenarioList[e].fileName != nullptr && std::strcmp(gScenarioList[e].fileName, "signal.scn") == 0)
      row = e;
  ASSERT_GE(row, 0);
  ASSERT_LT(row, 7);
  Click(SCENARIO_ROW_X, 50 + 33 * row);
  Click(SCENARIO_START_X, BOTTOM_Y);
  EXPECT_EQ(gPlayerTable[1].computer, 0);   // both sides are people
  EXPECT_STREQ(gEmailPlayerNames[0], "Anna");
  ContinueToTheMap();
  EXPECT_EQ(gCurrentPlayer, 0);
  EndTurnIntoFile("turn1a", "Anna moved first");

  // 2. Boris loads it: on turn 1 the second player gives his name, and his turn begins.
  LoadFileAs("turn1a.eml", "Boris");
  EXPECT_EQ(gEmailGame, 1);
  EXPECT_STREQ(gEmailPlayerNames[1], "Boris");
  EXPECT_EQ(gTurn, 1);
  EXPECT_EQ(gCurrentPlayer, 1);
  ContinueToTheMap();
  EndTurnIntoFile("turn1b", "Boris answered");

  // 3. Boris cannot play Anna's turn: the box says so and the game does not go on.
  LoadFileAs("turn1b.eml", "Boris", true);
  EXPECT_EQ(gGameMode, GM_START_MENU);
  EXPECT_EQ(gEmailGame, 0);

  // 4. Anna can: turn 2 begins with her.
  LoadFileAs("turn1b.eml", "Anna");
  EXPECT_EQ(gEmailGame, 1);
  EXPECT_EQ(gTurn, 2);
  EXPECT_EQ(gCurrentPlayer, 0);
  EXPECT_EQ(gGameMode, GM_BRIEFING);
  EXPECT_STREQ(gEmailPlayerNames[1], "Boris");
  StopProgramOnKit();
}

}  // namespace
