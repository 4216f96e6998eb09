// game_config_test.cpp -- the settings page: the linked turn limits, the date and air-level
// steps inside their ranges, the offense flags and the stances, the name and description
// entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/editor_pages.h"
#include "editor/editor_scenario.h"
#include "editor/game_config.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/game_mode.h"
#include "tests/editor/editor_fixture.h"

namespace {

using GameConfigTest = EditorTest;

// The limits a test sets up or expects. The minor limit has no member here, because it has to
// equal the total in every case; SetTurns and the checks both use total for it.
struct Turns {
  int total, brilliant, norm;
};

// Fills the three limits and both trigger ends before a step. The 7 is a marker: a case that still
// expects 7 afterwards shows that the step left the trigger ends alone.
void SetTurns(const Turns& t)
{
  gScenario.totalTurns = u8(t.total);
  gScenario.turnLimits[0] = u8(t.brilliant);
  gScenario.turnLimits[1] = u8(t.norm);
  gScenario.turnLimits[2] = u8(t.total);
  gScenario.triggerEndTurn[0] = gScenario.triggerEndTurn[1] = 7;
}

// Each row sets the limits, makes one step and checks that brilliant <= norm <= total still holds.
// The limit being stepped pushes or pulls its neighbours instead of being stopped by them.
TEST_F(GameConfigTest, TurnButtonsKeepTheLimitsInOrder)
{
  struct Case {
    const char* what;
    Turns before;
    void (*step)(int);
    int delta;
    Turns after;
    // Half the new total, rounded down, when StepTotalTurns really changes the total: 9 gives 4,
    // 11 gives 5, 29 gives 14. At the bounds of 1 and 30 nothing changes and the 7 stays. A total
    // raised through norm or brilliant also leaves it at 7, where half of 10 would be 5.
    int triggerEnd;   // both sides
  };
  // The last row shows that limits are repaired before the step counts: 200, 0, 50 become total
  // 30, brilliant 1, norm 30, and one turn less gives 29, 1, 29.
  const Case cases[] = {
      {"fewer turns pull both limits down", {10, 10, 10}, StepTotalTurns, -1, {9, 9, 9}, 4},
      {"more turns", {10, 3, 6}, StepTotalTurns, 1, {11, 3, 6}, 5},
      {"no more than 30", {30, 3, 6}, StepTotalTurns, 1, {30, 3, 6}, 7},
      {"no fewer than 1", {1, 1, 1}, StepTotalTurns, -1, {1, 1, 1}, 7},
      {"norm past the total raises it, not the trigger end", {9, 5, 9}, StepNormTurns, 1, {10, 5, 10}, 7},
      {"norm down pulls brilliant", {9, 6, 6}, StepNormTurns, -1, {9, 5, 5}, 7},
      {"norm stops at 1", {9, 1, 1}, StepNormTurns, -1, {9, 1, 1}, 7},
      {"brilliant past norm and total", {9, 9, 9}, StepBrilliantTurns, 1, {10, 10, 10}, 7},
      {"brilliant stops at 1", {9, 1, 4}, StepBrilliantTurns, -1, {9, 1, 4}, 7},
      {"a file's broken limits are put in order first", {200, 0, 50}, StepTotalTurns, -1, {29, 1, 29}, 14},
  };
  for (const Case& c : cases) {
    // All cases share gScenario, so each one has to write all its limits again before stepping.
    SetTurns(c.before);
    c.step(c.delta);
    EXPECT_EQ(int(gScenario.totalTurns), c.after.total) << c.what;
    EXPECT_EQ(int(gScenario.turnLimits[0]), c.after.brilliant) << c.what;
    EXPECT_EQ(int(gScenario.turnLimits[1]), c.after.norm) << c.what;
    EXPECT_EQ(int(gScenario.turnLimits[2]), c.after.total) << c.what << ": minor follows the total";
    EXPECT_EQ(int(gScenario.triggerEndTurn[0]), c.triggerEnd) << c.what;
    EXPECT_EQ(int(gScenario.triggerEndTurn[1]), c.triggerEnd) << c.what;
  }
}

// Days, months and years wrap around, while the air level stops at its ends.
TEST_F(GameConfigTest, DateAndAirLevelStepsWrapOrStopInsideTheirRanges)
{
  struct Case {
    const char* what;
    int day, month, year;
    void (*step)(int);
    int delta;
    int dayAfter, monthAfter, yearAfter;
  };
  // A day wraps within its month and a month within its year, with no carry: month 12 plus one is
  // month 1 of the same year 50. After a month or year step the day is cut to the new month's
  // length, so 31 March of year 51 becomes 28 February. Years run from 0 to 127, and year 0 has a
  // 29 February.
  const Case dates[] = {
      {"29 February of year 0, day up", 29, 2, 0, StepScenarioDay, 1, 1, 2, 0},
      {"year 1 cuts the 29th", 29, 2, 0, StepScenarioYear, 1, 28, 2, 1},
      {"day down from the 1st", 1, 1, 50, StepScenarioDay, -1, 31, 1, 50},
      {"month past 12", 31, 12, 50, StepScenarioMonth, 1, 31, 1, 50},
      {"month below 1 and a shorter month", 31, 1, 50, StepScenarioMonth, -1, 31, 12, 50},
      {"31 March, month down", 31, 3, 51, StepScenarioMonth, -1, 28, 2, 51},
      {"year past 127", 5, 5, 127, StepScenarioYear, 1, 5, 5, 0},
      {"year below 0", 5, 5, 0, StepScenarioYear, -1, 5, 5, 127},
      {"a file's month 13 steps from 12", 40, 13, 50, StepScenarioMonth, 1, 31, 1, 50},
  };
  for (const Case& c : dates) {
    gScenario.startDay = s16(c.day);
    gScenario.startMonth = s16(c.month);
    gScenario.startYear = s16(c.year);
    c.step(c.delta);
    EXPECT_EQ(int(gScenario.startDay), c.dayAfter) << c.what;
    EXPECT_EQ(int(gScenario.startMonth), c.monthAfter) << c.what;
    EXPECT_EQ(int(gScenario.startYear), c.yearAfter) << c.what;
  }
  struct Air {
    int before, delta, after;
  };
  // A step goes to the neighbouring multiple of 5 and not simply 5 further: 37 goes up to 40 or
  // down to 35. A level above 100 is cut to 100 first, so 200 stepped down gives 95.
  for (const Air& a : {Air{37, 5, 40}, Air{37, -5, 35}, Air{35, -5, 30}, Air{100, 5, 100}, Air{0, -5, 0},
                       Air{0, 5, 5}, Air{200, -5, 95}}) {
    gScenario.startAirLevel = u8(a.before);
    StepAirLevel(a.delta);
    EXPECT_EQ(int(gScenario.startAirLevel), a.after) << a.before << " " << a.delta;
  }
}

TEST_F(GameConfigTest, OffenseOfASideSetsTheStanceOfEveryPlayerOnIt)
{
  StartNewScenario();
  // Player 2 joins player 0 on side 1, so that one click has two players to reach; player 1 stays
  // on the other side as the control.
  gPlayerTable[2].inGame = 1;
  gPlayerTable[2].side = 1;
  Click(706, 520);   // western side: no
  EXPECT_EQ(int(gScenario.offensive[1]), 0);
  EXPECT_EQ(int(gPlayerTable[0].aiStance), 0);
  EXPECT_EQ(int(gPlayerTable[2].aiStance), 0);
  EXPECT_EQ(int(gPlayerTable[1].aiStance), 1) << "the eastern side keeps its flag";
  Click(670, 520);   // western side: yes
  EXPECT_EQ(int(gPlayerTable[0].aiStance), 1);
  EXPECT_EQ(int(gPlayerTable[2].aiStance), 1);
  // Radio buttons of the other groups write their fields.
  Click(170, 379);   // sky 2
  EXPECT_EQ(int(gScenario.weather), 2);
  Click(248, 319);   // latitude 4
  EXPECT_EQ(int(gScenario.latitude), 4);
  Click(175, 500);   // first turn at night
  EXPECT_EQ(int(gScenario.firstTurnDay), 0);
}

TEST_F(GameConfigTest, TheNameBecomesTheTitleAndTheDescriptionTakesLines)
{
  StartNewScenario();
  // An id of -1 means the scenario has no title yet, which the default-name case below depends on.
  ASSERT_EQ(gScenario.titleId, -1);
  // An empty name on a scenario without title: the default name again.
  std::snprintf(gEditScenarioName, sizeof gEditScenarioName, "%s", "Half typed");
  for (int i = 0; i < 12; ++i)
    plat::headless::PushKey(plat::KEY_BACKSPACE);
  // Keys are queued before the click, because the click opens the entry and the entry reads them
  // before Click returns.
  plat::headless::PushKey(plat::KEY_RETURN);
  Click(150, 110);
  EXPECT_EQ(int(gScenario.titleId), -1);
  EXPECT_STREQ(gEditScenarioName, "New scenario");

  // A typed name, cut at 30 characters, becomes the title in the scenario's texts.
  for (int i = 0; i < 12; ++i)
    plat::headless::PushKey(plat::KEY_BACKSPACE);
  // The 12 backspaces above are just enough for the 12 characters of "New scenario", so the typed
  // text starts in an empty entry.
  plat::headless::PushText("The Long Road to the River Crossing");
  plat::headless::PushKey(plat::KEY_RETURN);
  Click(150, 110);
  // Stops the test here if no title was made, since the id is used for the text lookup next.
  ASSERT_GE(gScenario.titleId, 0);
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, gScenario.titleId), "The Long Road to the River Cro");
  EXPECT_EQ(ValidateScenario() == CHECK_NO_TITLE, false);

  // Three lines typed with Enter, the last ended by Esc: two line breaks.
  gScenarioDescription[0] = 0;
  for (const char* line : {"Line one", "Line two"}) {
    plat::headless::PushText(line);
    // Enter after a line with text adds a line break and keeps the entry open; only Esc ends it.
    plat::headless::PushKey(plat::KEY_RETURN);
  }
  plat::headless::PushText("Line three");
  plat::headless::PushKey(plat::KEY_ESCAPE);
  Click(500, 170);
  EXPECT_STREQ(gScenarioDescription, "Line one\nLine two\nLine three");
  EXPECT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);

  // Emptied and Enter: the old description stays and the entry opens on it again.
  for (int i = 0; i < 40; ++i)
    plat::headless::PushKey(plat::KEY_BACKSPACE);
  // The text has 28 characters, so 40 backspaces surely empty it. Enter then brings the old text
  // back into an entry that is still open, which is why an Esc has to follow.
  plat::headless::PushKey(plat::KEY_RETURN);
  plat::headless::PushKey(plat::KEY_ESCAPE);
  Click(500, 170);
  EXPECT_STREQ(gScenarioDescription, "Line one\nLine two\nLine three");
}

}  // namespace
