// validate_test.cpp -- the check before saving: each broken scenario gives its problem, in
// the order they are looked for, and the check button shows it and saves nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "editor/editor_pages.h"
#include "editor/editor_scenario.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "shell/game_mode.h"
#include "shell/message_window.h"
#include "tests/editor/editor_fixture.h"

namespace {

// Checks what ValidateScenario returns for a scenario with a fault, and how the editor's check
// button reports it. SetUp builds one scenario that passes and copies the scenario, unit and
// player globals into members. The table test puts those copies back before each case, applies the
// case's change and compares the returned code, so no case sees the damage of the one before. The
// button test works on the fresh scenario and reaches the check through clicks alone.
class ValidateTest : public EditorTest {
 protected:
  // A scenario that passes: a title, a unit of each player on the map, a victory hex of each
  // side. Its state is kept to restore before each broken variant.
  void SetUp() override
  {
    EditorTest::SetUp();
    StartNewScenario();
    const int title = AllocText(TEXT_SCENARIO, 8);
    ASSERT_GE(title, 0);
    std::strcpy(gTextTable[TEXT_SCENARIO][title], "Ridge");
    gScenario.titleId = s16(title);
    for (int p = 0; p < 2; ++p) {
      gPrestige[p] = 5000;
      mSlot[p] = BuyUnit(p, EF_TANK);
      ASSERT_GE(mSlot[p], 0);
      // Player 0 gets 3, 5 and player 1 gets 7, 5, so the two units never compete for a hex.
      ASSERT_TRUE(PlaceBoughtUnit(p, mSlot[p], 3 + 4 * p, 5));
      ScenarioHex& cell = gScenario.hexes[2][2 + 6 * p];
      // The owner is stored as the player number plus one, so player 0 writes 1, player 1 writes
      // 2, and a zero field is left to mean nobody. The last case in the table below relies on
      // that.
      cell.bits = (u32(p + 1) << HEX_OWNER_SHIFT) | HEX_VICTORY | (gPlayerTable[p].side ? HEX_SIDE | HEX_START_SIDE : 0);
    }
    // The base has to pass here, or a case could report a problem it did not cause.
    ASSERT_EQ(ValidateScenario(), 0);
    std::memcpy(&mScenario, &gScenario, sizeof gScenario);
    std::memcpy(mUnits, gUnitTable, sizeof gUnitTable);
    std::memcpy(mPlayers, gPlayerTable, sizeof gPlayerTable);
  }
  // Undoes whatever a case may change. The title's text in gTextTable is not among the copies, so
  // a case may change titleId but not the text itself.
  void Restore()
  {
    std::memcpy(&gScenario, &mScenario, sizeof gScenario);
    std::memcpy(gUnitTable, mUnits, sizeof gUnitTable);
    std::memcpy(gPlayerTable, mPlayers, sizeof gPlayerTable);
    gCurrentMap = 0;
  }
  int mSlot[2] = {-1, -1};
  Scenario mScenario;
  Unit mUnits[MAX_PLAYERS][MAX_UNITS];
  Player mPlayers[MAX_PLAYERS];
};

TEST_F(ValidateTest, EachProblemIsFoundInItsOrder)
{
  // Restore overwrites the table in place, so this pointer stays good for the lambdas that capture
  // it.
  Unit* eastUnit = &gUnitTable[1][0];
  struct Case {
    const char* what;
    std::function<void()> breaks;
    int problem;
  };
  const Case cases[] = {
      {"no map", [] { gCurrentMap = -1; }, CHECK_NO_MAP},
      {"no map comes before no title", [] { gCurrentMap = -1; gScenario.titleId = -1; }, CHECK_NO_MAP},
      {"no title", [] { gScenario.titleId = -1; }, CHECK_NO_TITLE},
      {"a title index naming no text", [] { gScenario.titleId = 999; }, CHECK_NO_TITLE},
      {"both players on one side", [] { gPlayerTable[1].side = 1; }, CHECK_SIDE_WITHOUT_PLAYER},
      {"a player without nation", [] { gScenario.players[1].nations[0] = 0; }, CHECK_PLAYER_WITHOUT_NATION},
      {"a player without units", [=] { eastUnit->status = US_FREE; }, CHECK_PLAYER_WITHOUT_UNITS},
      {"a player without units on the map", [=] { eastUnit->status = US_RESERVE; eastUnit->arrivalTurn = 3; },
       CHECK_PLAYER_WITHOUT_PLACED_UNITS},
      {"nothing on the map goes before a reserve arriving on turn 0",
       [=] { eastUnit->status = US_RESERVE; eastUnit->arrivalTurn = 0; }, CHECK_PLAYER_WITHOUT_PLACED_UNITS},
      {"a reserve unit arriving on turn 0",
       [] {
         // The copy goes to a second slot so that player 1 keeps its unit on the map. Otherwise
         // the earlier check for placed units would answer first.
         Unit& reserve = gUnitTable[1][5];
         reserve = gUnitTable[1][0];
         reserve.slot = 5;
         reserve.status = US_RESERVE;
         reserve.arrivalTurn = 0;
       },
       CHECK_RESERVE_ARRIVES_TURN_0},
      {"a side without a victory hex", [] { gScenario.hexes[2][8].bits &= ~u32(HEX_VICTORY); },
       CHECK_SIDE_WITHOUT_VICTORY_HEX},
      {"a victory hex nobody owns does not count", [] { gScenario.hexes[2][8].bits &= ~u32(HEX_OWNER_MASK); },
       CHECK_SIDE_WITHOUT_VICTORY_HEX},
  };
  for (const Case& c : cases) {
    Restore();
    c.breaks();
    EXPECT_EQ(ValidateScenario(), c.problem) << c.what;
  }
}

TEST_F(ValidateTest, TheCheckButtonShowsTheProblemAndSavesNothing)
{
  // The fault is set before the first click, so reaching the players page also shows that a
  // missing title does not block moving on.
  gScenario.titleId = -1;
  Click(768, 560);   // settings: continue to the players page
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYERS);
  Click(523, 45);    // the toolbar's check
  EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW);
  EXPECT_STREQ(gMessageText, "The scenario has no title");
  CloseMessageWindow();
  EXPECT_EQ(gGameMode, GM_EDIT_PLAYERS);
  FileListEntry files[4];
  // Counts the .scn files in the user folder, so it must hold none when the test starts.
  const int saved = ListFiles(files, 4, gUserDir, "*.scn", false);
  FreeFileList(files, saved);
  EXPECT_EQ(saved, 0);
}

}  // namespace
