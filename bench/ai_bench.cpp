// ai_bench.cpp -- one computer turn on the full-map kit scenario (45 x 40), with the time per
// unit of the player whose turn it plays.
//
// Needs a program folder built by mkdata: KORVANE_KIT_DIR, else build/game/ (what
// scripts/play uses). The scenario is loaded again, untimed, before every turn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "ai/ai_turn.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/unit.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "shell/pending.h"
#include "shell/startup.h"

namespace {

constexpr const char* BENCH_SCENARIO = "valmar.scn";

bool StartOnce()
{
  static int started = -1;
  if (started < 0) {
    const char* dir = std::getenv("KORVANE_KIT_DIR");
    static std::string folder = dir != nullptr ? dir : "build/game/";
    if (folder.empty() || folder.back() != '/')
      folder += '/';
    plat::headless::Reset();
    plat::headless::SetIdleLimit(1 << 30);
    plat::SetProgramFolder(folder.c_str());
    started = DoInit() ? 1 : 0;
  }
  return started == 1;
}

// The scenario at the start of turn 1, every player a computer player.
bool LoadBenchScenario()
{
  const std::string path = std::string(gScenDir) + BENCH_SCENARIO;
  if (!LoadScenario(path.c_str(), false, true))
    return false;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& record = gScenario.players[p];
    if (record.nations[0] == 0) {
      gPlayerTable[p].inGame = 0;
      continue;
    }
    SetPlayerEntry(p, record.western, record.stance);
    gPlayerTable[p].computer = 1;
  }
  gIAm = IAM_NONE;
  StartFirstTurn(true, 0);
  SetGameMode(GM_MAIN_MAP, 1);
  return gCurrentPlayer >= 0;
}

int UnitsOnMap(int player)
{
  int count = 0;
  for (int s = 0; s < MAX_UNITS; ++s)
    count += gUnitTable[player][s].status == US_ON_MAP ? 1 : 0;
  return count;
}

void BM_ComputerTurnFullMap(benchmark::State& state)
{
  if (!StartOnce()) {
    state.SkipWithError("no program folder: set KORVANE_KIT_DIR to a folder mkdata built");
    return;
  }
  double units = 0;
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!LoadBenchScenario()) {
      state.ResumeTiming();
      state.SkipWithError("the kit scenario does not load");
      return;
    }
    const int player = gCurrentPlayer;
    units += UnitsOnMap(player);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    RunComputerTurn(player);
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["units"] = benchmark::Counter(units, benchmark::Counter::kAvgIterations);
  state.counters["ms_per_unit"] = units > 0 ? ms / units : 0;
}
BENCHMARK(BM_ComputerTurnFullMap)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
