// replay_fuzz.cpp -- the replay file, played back record by record and turn by turn: a
// damaged file ends its playback (its records meet their appliers' own checks), never
// plays more records than it holds, and the game in progress comes back at the end.
#include <string>
#include <vector>

#include "game/save_game.h"
#include "game/state_hash.h"
#include "net/replay.h"
#include "net/transport.h"
#include "platform/headless/harness.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void SetUpReplay()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
  // No input ever comes: the animations' waits add up over many inputs, and the fuzzer's
  // own time limit tells a hang.
  plat::headless::SetIdleLimit(1 << 30);
  StartFuzzKitGame("signal.scn");
}

FuzzResult RunReplay(const u8* data, size_t size)
{
  ClearFuzzLog();
  PutFuzzFile("SAVE/fuzz.rpy", data, size);
  const std::string path = FuzzScratchFolder() + "SAVE/fuzz.rpy";
  const u64 inProgress = HashGameState();
  if (!StartReplay(path.c_str()))
    return FUZZ_REFUSED;
  // Every record is at least a header: a file that plays more has gone round in a loop.
  const size_t most = size / MESSAGE_HEADER_SIZE + 1;
  size_t played = 0;
  bool any = false;
  while (PlayReplayRecord(0) >= 0) {
    any = true;
    FuzzCheck(++played <= most, "a replay plays more records than its file holds");
    if (played > most)
      break;
  }
  // A step to the first turn change and back, as the player's turn buttons go.
  ReplayStepForward();
  ReplayStepBack();
  EndReplay();
  FuzzCheck(HashGameState() == inProgress, "the game in progress did not come back after its replay");
  return any ? FUZZ_LOADED : FUZZ_REFUSED;
}

void ReplaySeeds(FuzzSeeds* out)
{
  for (const char* scenario : {"signal.scn", "valmar.scn"})
    if (std::vector<u8> replay = RecordFuzzKitTurns(scenario, 1); !replay.empty())
      out->push_back(replay);
  StartFuzzKitGame("signal.scn");
}

const FuzzRegistration gReplay{{"replay", SetUpReplay, RunReplay, ReplaySeeds}};

}  // namespace
