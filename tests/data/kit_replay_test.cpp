// kit_replay_test.cpp -- the replay file on a kit scenario: a recording of two players'
// actions and a turn change, played back, stepped from turn to turn, and damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player.h"
#include "game/scenario.h"
#include "game/state_hash.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/victory.h"
#include "net/message_table.h"
#include "net/replay.h"
#include "net/session.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "tests/data/kit_folder.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<u8>;

class KitReplay : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
    ASSERT_EQ(StartProgramOnKit(), 1);
    plat::headless::SetIdleLimit(1 << 30);
    ASSERT_TRUE(LoadScenario((std::string(gScenDir) + "signal.scn").c_str(), false, true));
    for (int p = 0; p < 2; ++p)
      SetPlayerEntry(p, gScenario.players[p].western, gScenario.players[p].stance);
    gIAm = IAM_NONE;
    StartFirstTurn(true, 0);
    SetGameMode(GM_MAIN_MAP, 1);
    Record();
  }
  void TearDown() override
  {
    StopLogCapture();
    StopProgramOnKit();
  }
  // The first unit of the player that can step to its right moves there.
  void MoveOneUnit(int player)
  {
    for (Unit& unit : gUnitTable[player])
      if (unit.status == US_ON_MAP && SetUnitActive(player, unit.slot, true, false)
          && MoveUnitComplete(&unit, unit.x + 1, unit.y, true, false))
        return;
  }
  // Turn 0: the start; player 0 moves a unit and ends his turn (turn 1); player 1 moves one.
  void Record()
  {
    ASSERT_TRUE(StartReplayRecording(mPath.c_str()));
    mStart = HashSharedGameState();
    MoveOneUnit(0);
    EndTurn(false);
    mTurnOne = HashSharedGameState();
    MoveOneUnit(1);
    StopReplayRecording();
    mEnd = HashSharedGameState();
    mFile = mFolder.Get("game.rpy");
    ASSERT_NE(mStart, mTurnOne);
    ASSERT_NE(mTurnOne, mEnd);
  }
  // Plays the file to its end without leaving it; the number of records played. The
  // recording has a handful: a playback that goes on and on has looped.
  int PlayThrough(const std::string& path)
  {
    EXPECT_TRUE(StartReplay(path.c_str()));
    int records = 0;
    while (records < MAX_RECORDS && PlayReplayRecord(0) >= 0)
      ++records;
    EXPECT_LT(records, MAX_RECORDS) << path;
    return records;
  }
  static constexpr int MAX_RECORDS = 1000;

  TempFolder mFolder;
  std::string mPath = mFolder.Join("game.rpy");
  u64 mStart = 0, mTurnOne = 0, mEnd = 0;
  Bytes mFile;
};

TEST_F(KitReplay, PlaysBackToTheRecordedGameAndBringsBackTheGameInProgress)
{
  for (const int show : {0, 1}) {
    EXPECT_GT(PlayThrough(mPath), 4) << show;
    EXPECT_EQ(HashSharedGameState(), mEnd) << show;
    EndReplay();
  }
  // The whole playback ends where it began: the game in progress.
  MoveOneUnit(1);
  const u64 inProgress = HashSharedGameState();
  PlayReplayFile(mPath.c_str(), 1);
  EXPECT_EQ(HashSharedGameState(), inProgress);
}

TEST_F(KitReplay, TurnStepsStartEachTurnFromItsImage)
{
  ASSERT_TRUE(StartReplay(mPath.c_str()));
  ASSERT_TRUE(SeekReplayTurn(1));
  EXPECT_EQ(HashSharedGameState(), mTurnOne);
  ReplayStepBack();
  EXPECT_EQ(gReplayTurn, 0);
  EXPECT_EQ(HashSharedGameState(), mStart);
  // At turn 0 a step back does nothing; a turn the file lacks is refused.
  ReplayStepBack();
  EXPECT_EQ(gReplayTurn, 0);
  EXPECT_EQ(HashSharedGameState(), mStart);
  EXPECT_FALSE(SeekReplayTurn(5));
  EXPECT_EQ(gReplayTurn, 0);
  // Playing on from the seek goes through player 1's move to the end.
  ReplayStepForward();
  while (PlayReplayRecord(0) >= 0) {
  }
  EXPECT_EQ(HashSharedGameState(), mEnd);
  EndReplay();
}

// A file that ends inside a header, a header whose size no payload has, or a START record
// past the first, ends the playback at that record, and the game in progress comes back.
TEST_F(KitReplay, ADamagedFileEndsThePlaybackAtTheDamage)
{
  // The last record: player 1's move.
  ASSERT_GT(mFile.size(), size_t(MESSAGE_HEADER_SIZE + 8));
  const size_t lastRecord = mFile.size() - MESSAGE_HEADER_SIZE - 8;
  struct Damage {
    const char* what;
    Bytes bytes;
    const char* logged;
  };
  Bytes cut(mFile.begin(), mFile.begin() + lastRecord + 5);
  Bytes huge = mFile;
  huge[lastRecord + 2] = 0xD0;   // size 2000
  huge[lastRecord + 3] = 0x07;
  Bytes negative = mFile;
  negative[lastRecord + 3] = 0xFF;
  Bytes unknown = mFile;
  unknown[lastRecord] = 77;
  Bytes restart = mFile;   // a START past the first record would play the file over for ever
  restart[lastRecord] = START;
  restart[lastRecord + 1] = 0;
  const Damage damages[] = {
      {"ends inside a header", cut, nullptr},
      {"a size of 2000", huge, "ERROR : replay record of type 1 has 2000 bytes"},
      {"a negative size", negative, "ERROR : replay record of type 1 has"},
      {"type 77", unknown, nullptr},
      {"a second START", restart, "ERROR : replay START record at"},
  };
  MoveOneUnit(1);
  const u64 inProgress = HashSharedGameState();
  StartLogCapture();
  for (const Damage& damage : damages) {
    mFolder.Put("damaged.rpy", damage.bytes);
    ClearLogCapture();
    PlayThrough(mFolder.Join("damaged.rpy"));
    // Everything before the damage played: the state of turn 1.
    EXPECT_EQ(HashSharedGameState(), mTurnOne) << damage.what;
    if (damage.logged != nullptr) {
      EXPECT_TRUE(LogContains(damage.logged)) << damage.what;
    }
    EndReplay();
    EXPECT_EQ(HashSharedGameState(), inProgress) << damage.what;
  }
}

}  // namespace
