// The start menu, scenario selection, briefing and end screens, walked with clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/victory.h"
#include "net/session.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "screens/briefing.h"
#include "screens/end_screen.h"
#include "screens/scenario_select.h"
#include "screens/screen_text.h"
#include "screens/start_menu.h"
#include "shell/cursor.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/text_draw.h"
#include "shell/yes_no_box.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Where the buttons are.
constexpr int START_SCENARIO_X = 382, START_EMAIL_X = 496, START_ROW_Y = 555;
constexpr int ROW_X = 100;
int RowY(int row) { return 50 + 33 * row; }
constexpr int COMPUTER_X = 147, HUMAN_X = 180, PLAYER0_Y = 487, PLAYER1_Y = 556;
constexpr int START_X = 253, BACK_X = 284, BOTTOM_Y = 556;
constexpr int PRESTIGE_X = 98, PRESTIGE_UP0_Y = 465, PRESTIGE_DOWN0_Y = 510;
constexpr int SCROLL_X = 316, SCROLL_UP_Y = 41, SCROLL_DOWN_Y = 256;
constexpr int EMAIL_ROW_X = 290, EMAIL_NEW_Y = 251, EMAIL_LOAD_Y = 216;

class ScreenWalk : public ScreensTest {
 protected:
  // The start menu's e-mail button.
  void EnterEmailGameStartAsTheStartMenuDoes()
  {
    SetGameMode(GM_START_MENU, 1);
    Click(START_EMAIL_X, START_ROW_Y);
    ASSERT_EQ(gGameMode, GM_EMAIL_GAME_START);
  }
};

TEST_F(ScreenWalk, StartMenuToTheBriefingOfTurnOneThenTheEndScreenBackToTheStart)
{
  WriteScenario("alpha.scn", "Alpha", 4, 6, 94);
  SetGameMode(GM_START_MENU, 1);
  ASSERT_EQ(gGameMode, GM_START_MENU);

  // The scenario button opens the list of two-player scenarios.
  Click(START_SCENARIO_X, START_ROW_Y);
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);
  ASSERT_EQ(gScenarioCount, 1);
  EXPECT_EQ(gScenarioSel, -1);
  Click(START_X, BOTTOM_Y);   // Start does nothing before a title is chosen
  EXPECT_EQ(gGameMode, GM_SCENARIO_SELECT);

  // Choose it; player 1 to human and back to the computer.
  Click(ROW_X, RowY(0));
  EXPECT_EQ(gScenarioSel, 0);
  Click(HUMAN_X, PLAYER1_Y);
  EXPECT_EQ(gSideComputerButton[1], 0);
  Click(COMPUTER_X, PLAYER1_Y);
  EXPECT_EQ(gSideComputerButton[1], 1);
  EXPECT_EQ(gSideComputerButton[0], 0);

  // Start: turn 1 of the human player 0, in the briefing with the scenario's date.
  Click(START_X, BOTTOM_Y);
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  EXPECT_EQ(gTurn, 1);
  EXPECT_EQ(gCurrentPlayer, 0);
  EXPECT_TRUE(IsPlayerInGame(0));
  EXPECT_TRUE(IsPlayerInGame(1));
  EXPECT_EQ(gPlayerTable[0].computer, 0);
  EXPECT_EQ(gPlayerTable[1].computer, 1);
  EXPECT_EQ(gIAm, 0);
  char date[160];
  EXPECT_STREQ(FormatBriefingDate(date, sizeof date), "Saturday, June 4, 1994");
  EXPECT_EQ(gScenarioList[0].title, nullptr);   // the list was freed

  // A click leaves the briefing for the map (no units wait to be placed).
  Click(400, 300);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);

  // Past the last turn the scenario is decided: player 0's side, the East, has lost.
  gTurn = s16(gScenario.totalTurns + 1);
  EXPECT_FALSE(NewTurn(true, 0));
  ASSERT_EQ(gGameMode, GM_END_OF_SCENARIO);
  EXPECT_EQ(gScenarioResult, RESULT_LOSS);
  EXPECT_EQ(gResultSide, 0);
  char line[200];
  EXPECT_STREQ(FormatEndResult(line, sizeof line), "East Defeat");

  // Anywhere but the reveal button continues to the start menu.
  Click(100, 100);
  EXPECT_EQ(gGameMode, GM_START_MENU);
}

TEST_F(ScreenWalk, AScenarioThatCannotBeLoadedNamesTheFileAndStaysOnTheList)
{
  struct Case {
    const char* what;
    const char* file;       // removed or damaged in the program folder
    bool damage;            // else removed
    const char* named;      // the file the box names
  };
  const Case cases[] = {
      {"map missing", "SCENZR/hills.map", false, "hills.map could not be loaded"},
      {"first picture tile missing", "map/map0000.s16", false, "map0000.s16 could not be loaded"},
      {"first picture tile damaged", "map/map0000.s16", true, "map0000.s16 could not be loaded"},
  };
  StartLogCapture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<u8> kept = mFolder.Get(c.file);
    WriteScenario("alpha.scn", "Alpha");
    if (c.damage)
      mFolder.Put(c.file, std::string("S16 but nothing more"));
    else
      std::remove(mFolder.Join(c.file).c_str());
    gGameMode = GM_NONE;
    SetGameMode(GM_SCENARIO_SELECT, 1);
    Click(ROW_X, RowY(0));
    plat::headless::PushClick(400, 300);   // closes the box
    ClearLogCapture();
    Click(START_X, BOTTOM_Y);
    EXPECT_EQ(gGameMode, GM_SCENARIO_SELECT);
    EXPECT_STREQ(gYesNoText, c.named);
    EXPECT_EQ(gCursorTimer, 0u);   // no wait cursor turns on
    EXPECT_TRUE(LogContains("ERROR"));
    // Nothing of the scenario was taken; the list is back, the choice stands.
    EXPECT_EQ(gScenario.mapName[0], 0);
    EXPECT_EQ(gScenarioCount, 1);
    EXPECT_EQ(gScenarioSel, 0);
    if (c.damage)
      EXPECT_TRUE(LogContains("ERROR : map picture 0"));
    mFolder.Put(c.file, kept);
  }
  StopLogCapture();
}

TEST_F(ScreenWalk, RevealButtonShowsEveryUnitOnTheRevealedMap)
{
  WriteScenario("alpha.scn", "Alpha");
  SetGameMode(GM_START_MENU, 1);
  Click(START_SCENARIO_X, START_ROW_Y);
  Click(ROW_X, RowY(0));
  Click(ROW_X, RowY(0));   // a second click on the chosen title starts it
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  GoToEndScreen();
  ASSERT_EQ(gGameMode, GM_END_OF_SCENARIO);
  Click(620, 330);
  EXPECT_EQ(gGameMode, GM_MAP_REVEALED);
  for (int p = 0; p < 2; ++p) {
    const Unit* unit = GetUnitPtr(p, 0);
    ASSERT_TRUE(IsUnitSlotInUse(unit));
    EXPECT_EQ(unit->visibility & 0x0F, 4) << p;
  }
}

TEST_F(ScreenWalk, StartMenuHoverShowsTheButtonsHelp)
{
  SetGameMode(GM_START_MENU, 1);
  Hover(START_SCENARIO_X, START_ROW_Y);
  EXPECT_EQ(gHelpButton, 0);
  EXPECT_TRUE(gHints[0].shown);
  EXPECT_STREQ(gHints[0].text, "Start the scenario");
  Hover(10, 10);   // the catcher: no help
  EXPECT_EQ(gHelpButton, 10);
  EXPECT_FALSE(gHints[0].shown);
}

TEST_F(ScreenWalk, BriefingClosesItselfOnlyWhenAskedAndAReopenedOneReturnsToTheMap)
{
  WriteScenario("alpha.scn", "Alpha");
  SetGameMode(GM_SCENARIO_SELECT, 1);
  Click(ROW_X, RowY(0));
  Click(START_X, BOTTOM_Y);
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  Click(400, 300);
  ASSERT_EQ(gGameMode, GM_MAIN_MAP);

  // A turn change applied from a message: the briefing waits a second, then goes on.
  const u32 before = plat::TimeMs();
  ShowBriefing(1);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_GE(plat::TimeMs() - before, 1000u);

  // The game menu's briefing never leads to deployment and stays until a click.
  ReopenBriefing();
  EXPECT_EQ(gGameMode, GM_BRIEFING);
  EXPECT_EQ(gBriefingDeployAllowed, 0);
  Click(400, 300);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
}

TEST_F(ScreenWalk, EndResultTextsFollowTheStoredResult)
{
  struct Case { u8 side, result; const char* text; };
  const Case cases[] = {
      {0, RESULT_BRILLIANT, "East Brilliant Victory"},
      {1, RESULT_MINOR, "West Minor Victory"},
      {0, 4, "West Defeat"},
      {2, RESULT_VICTORY, "No side has won"},
      {0, RESULT_NONE, "No side has won"},   // a side left by an earlier check, no result
      {1, 17, "No side has won"},
  };
  char line[200];
  for (const Case& c : cases) {
    gResultSide = c.side;
    gScenarioResult = c.result;
    EXPECT_STREQ(FormatEndResult(line, sizeof line), c.text) << int(c.side) << " " << int(c.result);
  }
  gResultSide = RESULT_SIDE_NONE;
  gScenarioResult = RESULT_NONE;
}

TEST_F(ScreenWalk, TitlesPageBySevenAndTheLastPageEndsWithTheLastEntry)
{
  for (int i = 0; i < 9; ++i)
    WriteScenario("s" + std::to_string(i) + ".scn", "Scenario " + std::to_string(i));
  SetGameMode(GM_SCENARIO_SELECT, 1);
  ASSERT_EQ(gScenarioCount, 9);
  Click(SCROLL_X, SCROLL_DOWN_Y);
  EXPECT_EQ(gEditListTop, 2);
  Click(SCROLL_X, SCROLL_DOWN_Y);
  EXPECT_EQ(gEditListTop, 2);
  Click(ROW_X, RowY(6));
  EXPECT_EQ(gScenarioSel, 8);
  Click(SCROLL_X, SCROLL_UP_Y);
  EXPECT_EQ(gEditListTop, 0);

  // Back frees the list and returns to the start menu.
  Click(BACK_X, BOTTOM_Y);
  EXPECT_EQ(gGameMode, GM_START_MENU);
  EXPECT_EQ(gScenarioList[0].title, nullptr);
}

TEST_F(ScreenWalk, FewTitlesDoNotScrollAndAnEmptyRowSelectsButDoesNotStart)
{
  WriteScenario("alpha.scn", "Alpha");
  SetGameMode(GM_SCENARIO_SELECT, 1);
  Click(SCROLL_X, SCROLL_DOWN_Y);
  EXPECT_EQ(gEditListTop, 0);
  Click(ROW_X, RowY(3));
  EXPECT_EQ(gScenarioSel, 3);
  Click(START_X, BOTTOM_Y);
  EXPECT_EQ(gGameMode, GM_SCENARIO_SELECT);
  EXPECT_FALSE(StartSelectedScenario());
}

TEST_F(ScreenWalk, PrestigePercentWrapsBothWays)
{
  SetGameMode(GM_SCENARIO_SELECT, 1);
  EXPECT_EQ(gPrestigePercent[0], 100);
  for (int i = 0; i < 16; ++i)
    Click(PRESTIGE_X, PRESTIGE_UP0_Y);
  EXPECT_EQ(gPrestigePercent[0], 500);
  Click(PRESTIGE_X, PRESTIGE_UP0_Y);
  EXPECT_EQ(gPrestigePercent[0], 0);
  Click(PRESTIGE_X, PRESTIGE_DOWN0_Y);
  EXPECT_EQ(gPrestigePercent[0], 500);
  EXPECT_EQ(gPrestigePercent[1], 100);
}

TEST_F(ScreenWalk, EmailGameHasTwoHumansOnThisMachine)
{
  WriteScenario("alpha.scn", "Alpha");
  gEmailGame = 1;
  SetGameMode(GM_SCENARIO_SELECT, 1);
  EXPECT_EQ(gSideComputerButton[0], 0);
  EXPECT_EQ(gSideComputerButton[1], 0);
  Click(COMPUTER_X, PLAYER1_Y);   // the side buttons take no clicks
  Click(COMPUTER_X, PLAYER0_Y);
  EXPECT_EQ(gSideComputerButton[0], 0);
  EXPECT_EQ(gSideComputerButton[1], 0);
  Click(ROW_X, RowY(0));
  Click(START_X, BOTTOM_Y);
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  EXPECT_EQ(gPlayerTable[1].computer, 0);
  EXPECT_EQ(gIAm, IAM_NONE);
}

TEST_F(ScreenWalk, EmailRowsSelectAndADoubleClickAccepts)
{
  WriteScenario("alpha.scn", "Alpha");
  EnterEmailGameStartAsTheStartMenuDoes();
  EXPECT_EQ(gEmailGame, 1);
  EXPECT_EQ(gEmailChoice, -1);
  Click(513, 304);   // OK is inactive until a row is chosen
  EXPECT_EQ(gGameMode, GM_EMAIL_GAME_START);

  // Two rows, or one row twice half a second apart, only select.
  Click(EMAIL_ROW_X, EMAIL_LOAD_Y);
  plat::headless::AdvanceClock(100);
  Click(EMAIL_ROW_X, EMAIL_NEW_Y);
  EXPECT_EQ(gEmailChoice, 0);
  plat::headless::AdvanceClock(500);
  Click(EMAIL_ROW_X, EMAIL_NEW_Y);
  EXPECT_EQ(gGameMode, GM_EMAIL_GAME_START);
  // Quicker than that, the new-game row asks the first name and opens the scenarios.
  plat::headless::PushText("Anna");
  plat::headless::PushKey(plat::KEY_RETURN);
  plat::headless::AdvanceClock(499);
  Click(EMAIL_ROW_X, EMAIL_NEW_Y);
  EXPECT_EQ(gGameMode, GM_SCENARIO_SELECT);

  // The load row's double click opens the load screen.
  EnterEmailGameStartAsTheStartMenuDoes();
  Click(EMAIL_ROW_X, EMAIL_LOAD_Y);
  EXPECT_EQ(gEmailChoice, 1);
  plat::headless::AdvanceClock(100);
  Click(EMAIL_ROW_X, EMAIL_LOAD_Y);
  EXPECT_EQ(gGameMode, GM_LOAD_GAME);
}

TEST_F(ScreenWalk, NewEmailGameAsksTheFirstNameThenOpensTheScenarios)
{
  WriteScenario("alpha.scn", "Alpha");
  EnterEmailGameStartAsTheStartMenuDoes();
  Click(EMAIL_ROW_X, EMAIL_NEW_Y);
  EXPECT_EQ(gEmailChoice, 0);
  plat::headless::PushText("Anna");
  plat::headless::PushKey(plat::KEY_RETURN);
  Click(513, 304);   // OK
  EXPECT_STREQ(gEmailPlayerNames[0], "Anna");
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);
  EXPECT_EQ(gEmailGame, 1);
  EXPECT_EQ(gSideComputerButton[1], 0);
  // Back to the start menu ends the e-mail game.
  Click(BACK_X, BOTTOM_Y);
  EXPECT_EQ(gGameMode, GM_START_MENU);
  EXPECT_EQ(gEmailGame, 0);
}

TEST_F(ScreenWalk, TextScreenReturnsToTheScreenItWasOpenedFrom)
{
  SetGameMode(GM_START_MENU, 1);
  SetGameMode(GM_TEXT_SCREEN, 1);
  ASSERT_EQ(gGameMode, GM_TEXT_SCREEN);
  Click(763, 563);
  EXPECT_EQ(gGameMode, GM_START_MENU);
}

TEST_F(ScreenWalk, EmailNamesAreKeptAndCheckedAndStayTerminated)
{
  std::snprintf(gEmailPlayerNames[0], EMAIL_NAME_SIZE, "Anna");
  gEmailPlayerNames[1][0] = 0;
  gTurn = 3;
  struct Case { int player; const char* typed; bool ok; const char* stored; };
  const Case cases[] = {
      {0, "Anna", true, "Anna"},
      {0, "anna", false, "Anna"},   // case matters
      {1, "Ben", true, "Ben"},      // no name yet: taken
      {1, "Ben", true, "Ben"},
      {1, "Bob", false, "Ben"},
  };
  for (const Case& c : cases) {
    plat::headless::PushText(c.typed);
    plat::headless::PushKey(plat::KEY_RETURN);
    if (!c.ok)
      plat::headless::PushClick(400, 300);   // closes the wrong-name box
    SetGameMode(GM_EMAIL_GAME_START, 0);
    EXPECT_EQ(CheckEmailPlayerName(c.player), c.ok) << c.typed;
    EXPECT_STREQ(gEmailPlayerNames[c.player], c.stored) << c.typed;
  }
  // A name read from a file without its terminator is cut inside its field.
  std::memset(gEmailPlayerNames, 'x', sizeof gEmailPlayerNames);
  TerminateEmailPlayerNames();
  EXPECT_EQ(std::strlen(gEmailPlayerNames[2]), size_t(EMAIL_NAME_SIZE - 1));
}

TEST_F(ScreenWalk, HelpTextsLoadFromTheScenarioFolderByPlainNameOnly)
{
  gLanguageId = LANGUAGE_ENGLISH;
  mFolder.Put("SCENZR/page1.txt", "First page");
  mFolder.Put("secret.txt", "Not for campaigns");
  EXPECT_TRUE(LoadHelpText("page1.cam"));   // the extension becomes the language's
  ASSERT_NE(gHelpTextBuffer, nullptr);
  EXPECT_STREQ(gHelpTextBuffer, "First page");
  for (const char* name : {"../secret.txt", "/tmp/secret.txt", "a/page1.txt", "", "missing.txt"})
    EXPECT_FALSE(LoadHelpText(name)) << name;
  EXPECT_FALSE(LoadHelpText(nullptr));
  std::free(gHelpTextBuffer);
  gHelpTextBuffer = nullptr;
}

TEST(ScreenText, FormatsOnlyTheConversionsTheCallerPasses)
{
  struct Case { const char* text; const char* want; };
  const Case cases[] = {
      {"%s - turn %d of %d", "China - turn 2 of 12"},
      {"Turn %d", "Turn %d"},                 // not in the caller's order: printed as it stands
      {"%s", "China"},                        // fewer is fine
      {"%s %d %d %d", "%s %d %d %d"},         // more than passed
      {"%x %s", "%x %s"},
      {"100%% %s", "100% China"},
      {"%-12s|", "China       |"},
      {"%5000s", "%5000s"},
  };
  char out[100];
  for (const Case& c : cases) {
    std::string image = std::string(c.text) + "\n";
    ReadTextImage(TEXT_GUI, reinterpret_cast<const u8*>(image.data()), image.size());
    EXPECT_STREQ(FormatText(out, sizeof out, TEXT_GUI, 0, "sdd", "China", 2, 12), c.want) << c.text;
  }
  FreeAllText();
}

TEST(ScreenText, LongDatesInEachLanguage)
{
  struct Case { int day, month, year, language; const char* want; };
  const Case cases[] = {
      {4, 6, 1994, LANGUAGE_ENGLISH, "Saturday, June 4, 1994"},
      {1, 1, 1900, LANGUAGE_ENGLISH, "Monday, January 1, 1900"},
      {29, 2, 2000, LANGUAGE_GERMAN, "Dienstag, 29. Februar 2000"},
      {14, 7, 2027, LANGUAGE_FRENCH, "mercredi 14 juillet 2027"},
      {0, 6, 1994, LANGUAGE_ENGLISH, ""},
      {4, 13, 1994, LANGUAGE_ENGLISH, ""},
  };
  char out[151];
  for (const Case& c : cases)
    EXPECT_STREQ(FormatLongDate(out, sizeof out, c.day, c.month, c.year, c.language), c.want) << c.want;
}

}  // namespace
