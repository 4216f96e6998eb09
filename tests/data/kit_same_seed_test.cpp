// kit_same_seed_test.cpp -- one seed plays one game in a process that has played others
// before it: nothing of an earlier scenario, seed or air war carries into the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai_turn.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/state_hash.h"
#include "game/turn.h"
#include "game/victory.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "tests/data/kit_folder.h"

namespace {

constexpr int MAX_STEPS = 400;   // player turns: every kit scenario ends well before

struct Game {
  const char* scenario;
  s32 seed;
  s16 airPoints;   // each player's points at the start; 0 leaves the scenario's roll
};

// The state after every player's turn, and the result.
struct Played {
  std::vector<u64> hashes;
  int result = RESULT_NONE;
};

Played PlayGame(const Game& game)
{
  Played played;
  EXPECT_TRUE(StartKitComputerGame(game.scenario, game.seed)) << game.scenario;
  // Nothing has spent air points yet: turn 1's refund was of nothing.
  for (int p = 0; p < MAX_PLAYERS; ++p)
    if (game.airPoints > 0 && IsPlayerInGame(p))
      gScenario.players[p].airPoints = game.airPoints;
  played.hashes.push_back(HashGameState());
  for (int steps = 0; gScenarioResult == RESULT_NONE && gCurrentPlayer >= 0 && steps < MAX_STEPS; ++steps) {
    SetGameMode(GM_MAIN_MAP, 1);
    RunComputerTurn(gCurrentPlayer);
    played.hashes.push_back(HashGameState());
    if (gScenarioResult != RESULT_NONE || (NextPlayer(0) == -1 && !NewTurn(true, 0)))
      break;
  }
  if (gScenarioResult == RESULT_NONE)
    CheckVictory();
  played.result = gScenarioResult;
  played.hashes.push_back(HashGameState());
  return played;
}

// The first player turn after which two games differ (0: the start), -1 when they are the same.
int FirstDifference(const Played& a, const Played& b)
{
  for (size_t i = 0; i < a.hashes.size() || i < b.hashes.size(); ++i)
    if (i >= a.hashes.size() || i >= b.hashes.size() || a.hashes[i] != b.hashes[i])
      return int(i);
  return a.result == b.result ? -1 : int(a.hashes.size());
}

class KitSameSeed : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
    ASSERT_EQ(StartProgramOnKit(), 1);
    plat::headless::SetIdleLimit(1 << 30);
  }
  void TearDown() override { StopProgramOnKit(); }
};

// The probe flies air strikes; between its runs come another seed, a four-player scenario,
// a scenario of its own points and the probe's seed with the scenario's own points.
TEST_F(KitSameSeed, AGamePlaysAsItsFirstRunAfterOtherScenariosAndSeeds)
{
  const Game probe = {"c1ridge", 1, 40};
  ResetAiStats();
  const Played first = PlayGame(probe);
  ASSERT_GT(first.hashes.size(), size_t(4));
  EXPECT_GT(gAiStats.unitStrikes + gAiStats.airDefenceStrikes + gAiStats.supportStrikes, 0);
  const Game between[] = {{"c1ridge", 2, 40}, {"delta4", 3, 40}, {"signal", 4, 0}, {"c1ridge", 1, 0}};
  for (const Game& game : between) {
    PlayGame(game);
    const Played again = PlayGame(probe);
    EXPECT_EQ(FirstDifference(first, again), -1) << "after " << game.scenario << " seed " << game.seed;
  }
}

}  // namespace

