// players_page_test.cpp -- the players page: nation slots kept packed, the wrapping air-point
// and prestige steps, sides, and removing players with their units and hexes.
#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_scenario.h"
#include "editor/players_page.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "tests/editor/editor_fixture.h"

namespace {

// The row picks the player and the x of a click picks what changes: 133 sets how many players
// there are, 185 the side, 276 the first nation slot. At x 133, row p leaves p + 1 players, so row
// 3 gives four and row 1 gives two.
constexpr int PLAYER_ROW_Y[4] = {295, 336, 377, 418};
constexpr int CONTINUE_X = 645, CONTINUE_Y = 492;
constexpr int CONTINUE_BUTTON = 86;

using PlayersPageTest = EditorTest;

std::vector<int> Nations(int player)
{
  return std::vector<int>(gScenario.players[player].nations, gScenario.players[player].nations + 5);
}

// Missing entries become 0, so {3} is stored as 3, 0, 0, 0, 0 and nothing remains from the case
// before.
void SetNations(int player, std::vector<int> nations)
{
  for (int i = 0; i < 5; ++i)
    gScenario.players[player].nations[i] = u8(i < int(nations.size()) ? nations[size_t(i)] : 0);
}

TEST_F(PlayersPageTest, NationSlotsStayPackedFromTheLeft)
{
  // The page is never opened here; the function is called directly. It changes slots only for a
  // player in the game, which the last check shows with player 3.
  gPlayerTable[0].inGame = 1;
  struct Case {
    const char* what;
    std::vector<int> before;
    int slot, nation;
    std::vector<int> after;
  };
  // Each row gives the slots before, the clicked slot, the nation (0 is the eraser) and the slots
  // after. In the first, slot 4 is clicked but slots 2 to 4 are empty, so 7 lands in slot 2 and no
  // gap appears.
  const Case cases[] = {
      {"an empty slot past the end fills the first empty one", {3, 5}, 4, 7, {3, 5, 7, 0, 0}},
      {"an occupied slot takes the nation", {3, 5}, 1, 7, {3, 7, 0, 0, 0}},
      {"the eraser moves the rest left", {3, 5, 7}, 0, 0, {5, 7, 0, 0, 0}},
      {"the eraser on the last", {3, 5, 7, 9, 11}, 4, 0, {3, 5, 7, 9, 0}},
      {"the eraser on an empty slot", {3}, 2, 0, {3, 0, 0, 0, 0}},
      {"nation 20 is not offered", {3}, 1, 20, {3, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetNations(0, c.before);
    SetPlayerNationSlot(0, c.slot, c.nation);
    EXPECT_EQ(Nations(0), c.after) << c.what;
  }
  // A player out of the game keeps its slots.
  SetNations(3, {4});
  // Slot 1 is the first empty one, so a player in the game would end with 4, 6 here.
  SetPlayerNationSlot(3, 1, 6);
  EXPECT_EQ(Nations(3), (std::vector<int>{4, 0, 0, 0, 0}));
}

TEST_F(PlayersPageTest, AirPointsAndPrestigeWrapAtTheirEnds)
{
  gPlayerTable[1].inGame = 1;
  struct Case {
    int before, delta, after;
  };
  // Values between steps go to the next multiple of ten, 37 to 40 or 30. The top is 95, and 500,
  // far above it, comes down to 90 in one step.
  for (const Case& c : {Case{95, 1, 0}, Case{0, -1, 95}, Case{37, 1, 40}, Case{37, -1, 30}, Case{500, -1, 90}}) {
    gScenario.players[1].maxAirPoints = s16(c.before);
    StepMaxAirPoints(1, c.delta);
    EXPECT_EQ(int(gScenario.players[1].maxAirPoints), c.after) << c.before << " " << c.delta;
  }
  // Steps are 500 wide, but going down differs from the air points: 5250 passes 5000 and ends at
  // 4500, while 37 stopped at 30. Values outside 0 to 30000 are brought back by the step itself,
  // 40000 to 0 and -7 to 500.
  for (const Case& c : {Case{30000, 1, 0}, Case{0, -1, 30000}, Case{5250, -1, 4500}, Case{5250, 1, 5500},
                        Case{40000, 1, 0}, Case{-7, 1, 500}}) {
    gScenario.players[1].prestige = c.before;
    StepStartingPrestige(1, c.delta);
    EXPECT_EQ(int(gScenario.players[1].prestige), c.after) << c.before << " " << c.delta;
  }
  // A player out of the game is left alone.
  gScenario.players[3].prestige = 1234;
  StepStartingPrestige(3, 1);
  EXPECT_EQ(int(gScenario.players[3].prestige), 1234);
}

TEST_F(PlayersPageTest, FewerPlayersRemovesTheirNationsUnitsAndHexes)
{
  StartNewScenario();
  Click(768, 560);   // the settings page's continue
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYERS);
  // Four players; the third and fourth hold a unit and hexes.
  Click(133, PLAYER_ROW_Y[3]);
  for (int p = 2; p < 4; ++p) {
    ASSERT_TRUE(IsPlayerInGame(p));
    gScenario.players[p].nations[0] = u8(5 + p);
    // Buying draws on the current prestige, so it is filled first; a negative result from BuyUnit
    // would mean no unit to remove later.
    gPrestige[p] = 5000;
    ASSERT_GE(BuyUnit(p, EF_TANK), 0);
  }
  // References into the global scenario, so the checks after the click read the hexes as the page
  // left them. The 7 in the low bits is the nation the loop gave player 2 (5 + 2).
  ScenarioHex& held = gScenario.hexes[4][6];
  held.bits = (3u << HEX_OWNER_SHIFT) | 7u | HEX_VICTORY | HEX_SUPPLY | HEX_TRIGGER_SIDE0 | HEX_SIDE | (1u << HEX_DEPLOY_SHIFT);
  ScenarioHex& kept = gScenario.hexes[4][7];
  kept.bits = (1u << HEX_OWNER_SHIFT) | 1u | HEX_VICTORY;

  Click(133, PLAYER_ROW_Y[1]);   // two players
  for (int p = 2; p < 4; ++p) {
    EXPECT_FALSE(IsPlayerInGame(p)) << p;
    EXPECT_EQ(int(gScenario.players[p].nations[0]), 0) << p;
    int core = 0, scenario = 0;
    CountPlayerUnitsByKind(p, &core, &scenario);
    EXPECT_EQ(core + scenario, 0) << p;
  }
  // The owner, the low bits and the victory, supply and trigger flags are all gone; only the two
  // parts named here survive.
  EXPECT_EQ(u32(held.bits), HEX_SIDE | (1u << HEX_DEPLOY_SHIFT)) << "side and deployment stay";
  EXPECT_EQ(u32(kept.bits), (1u << HEX_OWNER_SHIFT) | 1u | HEX_VICTORY);
  EXPECT_NE(gCurrentMap, -1) << "the map is back after its picture was rebuilt";
  // This is the starting prestige stored in the scenario, not gPrestige[2], which the loop above
  // happened to set to the same number.
  EXPECT_EQ(int(gScenario.players[2].prestige), 5000) << "a removed player keeps its other fields";
}

TEST_F(PlayersPageTest, SidesAndTheContinueButtonFollowThePlayers)
{
  StartNewScenario();
  Click(768, 560);
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYERS);
  EXPECT_TRUE(gHotspotList[CONTINUE_BUTTON].flags & HS_ACTIVE);
  // Player 0 to the eastern side.
  Click(185, PLAYER_ROW_Y[0]);
  // The side is held twice, in the scenario and in the player table, and one click must change
  // both.
  EXPECT_EQ(int(gScenario.players[0].western), 0);
  EXPECT_EQ(int(gPlayerTable[0].side), 0);
  // Without a first nation player 0 cannot be edited.
  Click(136, 172);                    // the eraser
  // The palette click only chooses what to place; the slot click applies it, so the order of the
  // two matters.
  Click(276, PLAYER_ROW_Y[0]);        // slot 0 of player 0
  EXPECT_EQ(int(gScenario.players[0].nations[0]), 0);
  EXPECT_FALSE(gHotspotList[CONTINUE_BUTTON].flags & HS_ACTIVE);
  Click(CONTINUE_X, CONTINUE_Y);
  EXPECT_EQ(gGameMode, GM_EDIT_PLAYERS);
  // Nation 7 from the palette into slot 0 again: continue to player 0's editor.
  Click(529, 172);                   // palette nation 7
  Click(276, PLAYER_ROW_Y[0]);
  EXPECT_EQ(int(gScenario.players[0].nations[0]), 7);
  Click(CONTINUE_X, CONTINUE_Y);
  EXPECT_EQ(gGameMode, GM_EDIT_PLAYER);
  EXPECT_EQ(gCurrentPlayer, 0);
}

}  // namespace
