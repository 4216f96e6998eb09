// player_editor_test.cpp -- the player editor's way through the players, the grid and the
// overview it keeps while shown, and the status line over the map.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/editor_pages.h"
#include "editor/player_editor.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit_values.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "tests/editor/editor_fixture.h"

namespace {

constexpr int CONTINUE_X = 774, CONTINUE_Y = 539;
constexpr int OVERVIEW_X = 774, OVERVIEW_Y = 321;
constexpr int CONTINUE_BUTTON = 22;

class PlayerEditorTest : public EditorTest {
 protected:
  // The new scenario with count players, each with a first nation, on player 0's editor.
  void OpenWithPlayers(int count)
  {
    StartNewScenario();
    for (int p = 0; p < count; ++p) {
      gPlayerTable[p].inGame = 1;
      gPlayerTable[p].side = u8(p % 2 == 0 ? 1 : 0);
      gScenario.players[p].nations[0] = u8(p + 1);
    }
    Click(768, 560);   // settings: continue
    Click(645, 492);   // players: continue
    ASSERT_EQ(gGameMode, GM_EDIT_PLAYER);
  }
};

TEST_F(PlayerEditorTest, ContinueGoesThroughThePlayersAndTheLastOneChecksTheScenario)
{
  for (int count : {2, 3, 4}) {
    SCOPED_TRACE(count);
    ASSERT_NO_FATAL_FAILURE(OpenWithPlayers(count));
    for (int p = 0; p < count - 1; ++p) {
      EXPECT_EQ(gCurrentPlayer, p);
      EXPECT_EQ(gPlayerEditorNext, GM_EDIT_PLAYER);
      Click(CONTINUE_X, CONTINUE_Y);
      EXPECT_EQ(gGameMode, GM_EDIT_PLAYER) << "the next player, in place";
    }
    EXPECT_EQ(gCurrentPlayer, count - 1);
    EXPECT_EQ(gPlayerEditorNext, GM_SAVE_SCENARIO);
    EXPECT_TRUE(gHotspotList[CONTINUE_BUTTON].flags & HS_ACTIVE);
    // The last one checks: this scenario has no title yet.
    Click(CONTINUE_X, CONTINUE_Y);
    EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW);
    gGameMode = GM_EDIT_PLAYER;
  }
}

TEST_F(PlayerEditorTest, TheGridIsOnWhileShownAndTheOverviewTakesItAway)
{
  ASSERT_NO_FATAL_FAILURE(OpenWithPlayers(2));
  EXPECT_EQ(gShowHexGrid, 1);
  Click(OVERVIEW_X, OVERVIEW_Y);
  EXPECT_EQ(gStrategicMap, 1);
  EXPECT_EQ(gShowHexGrid, 0);
  Click(OVERVIEW_X, OVERVIEW_Y);
  EXPECT_EQ(gStrategicMap, 0);
  EXPECT_EQ(gShowHexGrid, 1);
  // Another player through the toolbar: the same page, the tool kept, the slot back at 0.
  gHexTool = 3;
  gNationSlot = 1;
  Click(380, 45);   // player 2
  EXPECT_EQ(gGameMode, GM_EDIT_PLAYER);
  EXPECT_EQ(gCurrentPlayer, 1);
  EXPECT_EQ(gHexTool, 3);
  EXPECT_EQ(gNationSlot, 0);
  // To another page: no overview, no grid.
  Click(OVERVIEW_X, OVERVIEW_Y);
  Click(237, 45);   // settings
  EXPECT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);
  EXPECT_EQ(gStrategicMap, 0);
  EXPECT_EQ(gShowHexGrid, 0);
}

TEST_F(PlayerEditorTest, TheBudgetIsTheStartingPrestigeLessTheUnitsAndNeverBelowZero)
{
  StartNewScenario();
  gPrestige[0] = 5000;
  ASSERT_GE(BuyUnit(0, EF_TANK), 0);
  const int value = SumUnitValues(0, 2);
  ASSERT_GT(value, 0);
  gScenario.players[0].prestige = value + 250;
  Click(768, 560);
  Click(645, 492);
  EXPECT_EQ(int(gPrestige[0]), 250);
  gScenario.players[0].prestige = value - 1;
  SetGameMode(GM_EDIT_PLAYERS, 1);
  Click(645, 492);
  EXPECT_EQ(int(gPrestige[0]), 0);
}

}  // namespace
