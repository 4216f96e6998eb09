// kit_save_test.cpp -- saved games of the kit's scenarios: after computer play, a save
// loads back to the same file and the loaded game plays on to the same end as the game
// that was never saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ai/ai_turn.h"
#include "game/dice.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/state_hash.h"
#include "game/turn.h"
#include "game/victory.h"
#include "net/session.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "tests/data/kit_folder.h"

namespace {

constexpr int MAX_STEPS = 400;   // player turns: every kit scenario ends well before
constexpr s32 CONTINUE_SEED = 4242;

// The same generator state in both continuations: the file does not hold it.
void RestartDice()
{
  SetSeed(CONTINUE_SEED + 1);
  SetSeed(CONTINUE_SEED);
}

std::vector<u8> FileBytes(const std::string& path)
{
  std::vector<u8> bytes(size_t(plat::GetFileSize(path.c_str()) > 0 ? plat::GetFileSize(path.c_str()) : 0));
  const int file = plat::OpenFile(path.c_str(), plat::FILE_READ);
  if (file >= 0) {
    plat::ReadFile(file, bytes.data(), bytes.size());
    plat::CloseFile(file);
  }
  return bytes;
}

// Computer turns until the scenario ends, or until stopAtTurn has begun and one player has
// moved in it (the moment of the quick save). True while the scenario goes on.
bool PlayComputerTurns(int stopAtTurn)
{
  for (int steps = 0; gScenarioResult == RESULT_NONE && steps < MAX_STEPS; ++steps) {
    const int player = gCurrentPlayer;
    if (player < 0)
      return false;
    SetGameMode(GM_MAIN_MAP, 1);
    RunComputerTurn(player);
    if (gScenarioResult != RESULT_NONE)
      return false;
    if (gTurn == stopAtTurn)
      return true;
    if (NextPlayer(0) == -1 && !NewTurn(true, 0))
      return false;
  }
  return false;
}

// The end of the game: its result and its state.
struct GameEnd {
  int result;
  int turn;
  u64 hash;
};

GameEnd PlayToTheEnd()
{
  RestartDice();
  if (NextPlayer(0) == -1)
    NewTurn(true, 0);
  PlayComputerTurns(-1);
  if (gScenarioResult == RESULT_NONE)
    CheckVictory();
  return {gScenarioResult, gTurn, HashGameState()};
}

class KitSaveRoundTrip : public ::testing::TestWithParam<std::string> {};

// Loads the scenario fresh with seed 1, every player played by the computer, turn 1 begun.
void StartKitScenario(const std::string& name)
{
  ASSERT_TRUE(StartKitComputerGame(name, 1)) << name;
}

TEST_P(KitSaveRoundTrip, LoadedGameSavesTheSameFileAndPlaysOnToTheSameEnd)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  // Move animations of long computer turns wait on the virtual clock, as in korvane-sim.
  plat::headless::SetIdleLimit(1 << 30);
  const std::string name = GetParam();
  StartKitScenario(name);

  // Several turns of play; the last turns are played twice below. A scenario the computer
  // decides before then (one seed plays the same every time) is saved two turns before.
  int saveTurn = gScenario.totalTurns - 5;
  if (!PlayComputerTurns(saveTurn)) {
    saveTurn = gTurn - 2 > 1 ? gTurn - 2 : 1;
    StartKitScenario(name);
    ASSERT_TRUE(saveTurn == 1 || PlayComputerTurns(saveTurn)) << GetParam() << " ended before turn " << saveTurn;
  }
  const std::string first = std::string(gSaveDir) + "round_a.sav";
  const std::string second = std::string(gSaveDir) + "round_b.sav";
  std::snprintf(gSaveTitle, sizeof gSaveTitle, "%s on turn %d", name.c_str(), saveTurn);
  ASSERT_TRUE(SaveGameToFile(first.c_str(), false, false));
  const GameEnd unsaved = PlayToTheEnd();

  ASSERT_TRUE(LoadGameFromFile(first.c_str(), false));
  EXPECT_EQ(gTurn, saveTurn);
  EXPECT_EQ(gIAm, IAM_NONE);
  ASSERT_TRUE(SaveGameToFile(second.c_str(), false, false));
  const std::vector<u8> a = FileBytes(first), b = FileBytes(second);
  EXPECT_GT(a.size(), size_t(SAVE_HEAD_SIZE));
  EXPECT_TRUE(a == b) << GetParam() << ": " << a.size() << " and " << b.size() << " bytes";
  const GameEnd loaded = PlayToTheEnd();

  EXPECT_EQ(loaded.result, unsaved.result) << GetParam();
  EXPECT_EQ(loaded.turn, unsaved.turn) << GetParam();
  EXPECT_EQ(loaded.hash, unsaved.hash) << GetParam();
  StopProgramOnKit();
}

// Every scenario the kit's sources hold, so a new one is covered as it is added.
std::vector<std::string> KitScenarioNames()
{
  std::vector<std::string> names;
  const std::string folder = std::string(KORVANE_SOURCE_DIR) + "/data/scenarios/";
  plat::ListFolder(folder.c_str(), "*.txt", [](const char* name, bool isFolder, void* out) {
    std::string base = name;
    if (!isFolder)
      static_cast<std::vector<std::string>*>(out)->push_back(base.substr(0, base.size() - 4));
    return true;
  }, &names);
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryKitScenario, KitSaveRoundTrip, ::testing::ValuesIn(KitScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
