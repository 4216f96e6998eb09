// replay_run.cpp -- a replay file played back without a screen: the shared hash before every
// turn change it holds, as the recording game reported them, and at its end.
#include <cstdio>

#include "game/player.h"
#include "game/state_hash.h"
#include "game/victory.h"
#include "net/message_table.h"
#include "net/replay.h"
#include "shell/game_mode.h"
#include "tools/korvane-sim/sim_game.h"

bool PlayReplayBack(const SimOptions& o)
{
  if (!StartReplay(o.playback.c_str())) {
    std::fprintf(stderr, "korvane-sim: cannot play %s back\n", o.playback.c_str());
    return false;
  }
  // The recording's start, shown on the main map as the playback is; then the state before
  // a turn change is the one the last record left.
  if (PlayReplayRecord(0) != START) {
    std::fprintf(stderr, "korvane-sim: %s does not begin with a game\n", o.playback.c_str());
    EndReplay();
    return false;
  }
  SetGameMode(GM_MAIN_MAP, 1);
  u64 before = HashSharedGameState();
  int records = 1;
  for (int type = PlayReplayRecord(0); type >= 0; type = PlayReplayRecord(0), ++records) {
    if (type == END_OF_TURN)
      ReportTurnEnd(o, before);
    before = HashSharedGameState();
  }
  GameOutcome outcome;
  outcome.result = gScenarioResult;
  outcome.side = gResultSide;
  outcome.turn = gTurn;
  if (!o.quiet)
    std::printf("%d records played\n", records);
  ReportOutcome(o, 0, outcome);
  EndReplay();
  return true;
}
