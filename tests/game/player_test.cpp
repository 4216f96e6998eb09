// player_test.cpp -- the player table, the view player and the local-turn test.
#include <gtest/gtest.h>

#include "game/player.h"
#include "game/spotting.h"
#include "net/session.h"
#include "shell/game_mode.h"

namespace {

// Checks how the player table, the choice of view player and the local-turn test depend on who is
// human, who is a computer and who sits at this machine. SetUpPlayers builds the table from {side,
// computer} pairs, a negative side leaving that slot out, and resets the network, fog and view
// globals that SetViewPlayer works with. These globals outlive a test, so the tests that change
// the network state or the local player put them back at their end.
void SetUpPlayers(std::initializer_list<std::pair<int, int>> sideAndComputer)
{
  ClearPlayerTable();
  int p = 0;
  for (auto [side, computer] : sideAndComputer) {
    if (side >= 0) {
      SetPlayerEntry(p, side, 0);
      gPlayerTable[p].computer = static_cast<u8>(computer);
    }
    ++p;
  }
  gNetworkGame = 0;
  gIAm = IAM_NONE;
  gFogOfWar = 1;
  gViewSide = SIDE_NONE;
  gViewPlayer = 0;
}

TEST(PlayerTable, SetPlayerEntryRefusesPlayersOutsideTheTable)
{
  ClearPlayerTable();
  EXPECT_FALSE(SetPlayerEntry(-1, 0, 0));
  EXPECT_FALSE(SetPlayerEntry(4, 0, 0));
  ASSERT_TRUE(SetPlayerEntry(3, 1, 1));
  // Entering a player a second time starts it afresh: done must fall back to 0, and the stance
  // goes from 1 to 0.
  gPlayerTable[3].done = 1;
  ASSERT_TRUE(SetPlayerEntry(3, 1, 0));
  EXPECT_EQ(gPlayerTable[3].inGame, 1);
  EXPECT_EQ(gPlayerTable[3].done, 0);
  EXPECT_EQ(gPlayerTable[3].side, 1);
  EXPECT_EQ(gPlayerTable[3].aiStance, 0);
  EXPECT_FALSE(IsPlayerInGame(2));
  EXPECT_TRUE(IsPlayerInGame(3));
}

TEST(ViewPlayer, ComputerPlayerIsWatchedByAHumanOfItsSideElseAnyHuman)
{
  // player: {side, computer}
  SetUpPlayers({{0, 1}, {1, 0}, {0, 0}, {1, 1}});
  SetViewPlayer(0);
  EXPECT_EQ(gViewPlayer, 2);
  EXPECT_EQ(gViewSide, 0);
  SetViewPlayer(3);
  EXPECT_EQ(gViewPlayer, 1);
  EXPECT_EQ(gViewSide, 1);
  SetViewPlayer(1);
  EXPECT_EQ(gViewPlayer, 1);

  // Side 0 has no human here, so the view passes to player 1 and takes that player's side with it.
  // The fog stays on, since a human is watching.
  SetUpPlayers({{0, 1}, {1, 0}});
  SetViewPlayer(0);
  EXPECT_EQ(gViewPlayer, 1);
  EXPECT_EQ(gViewSide, 1);
  EXPECT_EQ(gFogOfWar, 1);
}

TEST(ViewPlayer, OnlyComputerPlayersSwitchTheFogOff)
{
  SetUpPlayers({{0, 1}, {1, 1}});
  SetViewPlayer(1);
  EXPECT_EQ(gFogOfWar, 0);
  EXPECT_EQ(gViewSide, SIDE_NONE);
  EXPECT_EQ(gViewPlayer, 1);
}

TEST(ViewPlayer, NetworkGameAlwaysShowsTheLocalPlayer)
{
  SetUpPlayers({{0, 0}, {1, 0}});
  gNetworkGame = 1;
  gIAm = 1;
  SetViewPlayer(0);
  EXPECT_EQ(gViewPlayer, 1);
  EXPECT_EQ(gViewSide, 1);
  gNetworkGame = 0;
  gIAm = IAM_NONE;
}

TEST(LocalTurn, HumansAtThisMachineAndEditorModesOnly)
{
  SetUpPlayers({{0, 0}, {1, 1}});
  gGameMode = 5;
  gCurrentPlayer = -1;
  EXPECT_FALSE(IsLocalPlayersTurn());
  gCurrentPlayer = 0;
  EXPECT_TRUE(IsLocalPlayersTurn());
  gCurrentPlayer = 1;
  EXPECT_FALSE(IsLocalPlayersTurn());
  // Map chooser and editor pages count as local; return-to-start and movie do not.
  for (int mode : {24, 38, 51}) {
    gGameMode = mode;
    EXPECT_TRUE(IsLocalPlayersTurn()) << mode;
  }
  for (int mode : {23, 52, 53}) {
    gGameMode = mode;
    EXPECT_FALSE(IsLocalPlayersTurn()) << mode;
  }
  gGameMode = 5;
  gCurrentPlayer = 0;
  // Player 0 is human and to move, but this machine is player 1, so the turn is not local until
  // gIAm matches.
  gIAm = 1;
  EXPECT_FALSE(IsLocalPlayersTurn());
  gIAm = 0;
  EXPECT_TRUE(IsLocalPlayersTurn());
  gIAm = IAM_NONE;
  gGameMode = 0;
  gCurrentPlayer = -1;
}

}  // namespace
