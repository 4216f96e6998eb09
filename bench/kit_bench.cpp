// kit_bench.cpp -- the full-map kit scenario (45 x 40): one computer turn, and loading it.
//
// ComputerTurnFullMap plays the first player's turn and reports ratio_to_fills: its time
// over the time of one FillMoveMaps times the player's units on the map, each fill timed on
// the same scenario in the same program (goal: at most 50). The scenario is loaded again,
// untimed, before every turn. LoadScenarioFullMap loads the scenario with its texts, map and
// picture and reports ratio_to_read: its time over reading the same files whole.
//
// Needs a program folder built by mkdata: KORVANE_KIT_DIR, else build/game/ (what
// scripts/play uses).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/ai_turn.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/unit.h"
#include "net/session.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "shell/startup.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* BENCH_SCENARIO = "valmar";

double NanosecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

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
  const std::string path = std::string(gScenDir) + BENCH_SCENARIO + ".scn";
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

// One FillMoveMaps of the player's units on the map, on average (the best of a few rounds
// over all of them): with the movement they have, and with the largest a unit can hold,
// which fills the whole map as the move-map benchmark does.
double FillNanoseconds(int player, bool largest)
{
  std::vector<Unit*> units;
  for (int s = 0; s < MAX_UNITS; ++s)
    if (gUnitTable[player][s].status == US_ON_MAP)
      units.push_back(&gUnitTable[player][s]);
  if (units.empty())
    return 0;
  std::vector<u8> movement;
  for (Unit* unit : units) {
    movement.push_back(unit->movementLeft);
    if (largest)
      unit->movementLeft = 255;
  }
  double best = 1e30;
  for (int round = 0; round < 20; ++round) {
    const auto start = Clock::now();
    for (const Unit* unit : units)
      FillMoveMaps(unit, 255, 255);
    best = std::min(best, NanosecondsSince(start) / double(units.size()));
  }
  for (size_t i = 0; i < units.size(); ++i)
    units[i]->movementLeft = movement[i];
  ClearMoveMap();
  return best;
}

void BM_ComputerTurnFullMap(benchmark::State& state)
{
  if (!StartOnce()) {
    state.SkipWithError("no program folder: set KORVANE_KIT_DIR to a folder mkdata built");
    return;
  }
  double units = 0;
  double turnNs = 0;
  double fillNs = 0;      // a whole-map fill
  double ownFillNs = 0;   // a fill with the units' own movement
  for (auto _ : state) {
    state.PauseTiming();
    if (!LoadBenchScenario()) {
      state.ResumeTiming();
      state.SkipWithError("the kit scenario does not load");
      return;
    }
    const int player = gCurrentPlayer;
    units += UnitsOnMap(player);
    if (fillNs == 0) {
      fillNs = FillNanoseconds(player, true);
      ownFillNs = FillNanoseconds(player, false);
    }
    state.ResumeTiming();
    const auto start = Clock::now();
    RunComputerTurn(player);
    turnNs += NanosecondsSince(start);
  }
  state.counters["units"] = benchmark::Counter(units, benchmark::Counter::kAvgIterations);
  state.counters["ms_per_unit"] = units > 0 ? turnNs / 1e6 / units : 0;
  state.counters["fill_us"] = fillNs / 1e3;
  state.counters["own_fill_us"] = ownFillNs / 1e3;
  state.counters["ratio_to_fills"] = units > 0 && fillNs > 0 ? turnNs / (units * fillNs) : 0;
  state.counters["ratio_to_own_fills"] = units > 0 && ownFillNs > 0 ? turnNs / (units * ownFillNs) : 0;
}
BENCHMARK(BM_ComputerTurnFullMap)->Unit(benchmark::kMillisecond)->Iterations(5);

// The files a load of the scenario reads: the scenario, its two texts, its map and the
// picture's tiles.
std::vector<std::string> ScenarioFiles()
{
  const std::string base = std::string(gScenDir) + BENCH_SCENARIO;
  std::vector<std::string> wanted = {base + ".scn", base + "_m.txt", base + "_u.txt",
                                     std::string(gScenDir) + gScenario.mapName};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      char name[32];
      std::snprintf(name, sizeof name, gCurrentMap < 10 ? "map0%i%i%i.s16" : "map%i%i%i.s16", gCurrentMap, column,
                    row);
      char path[GAME_PATH_SIZE];
      if (MakeMapPath(name, path))
        wanted.push_back(path);
    }
  std::vector<std::string> files;
  for (const std::string& path : wanted) {
    char real[GAME_PATH_SIZE];
    if (ResolveGamePath(path.c_str(), real, sizeof real))
      files.push_back(real);
  }
  return files;
}

// Reads each file whole into memory; the bytes read.
size_t ReadFilesWhole(const std::vector<std::string>& files, std::vector<char>& buffer)
{
  size_t total = 0;
  for (const std::string& path : files) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
      continue;
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;)
      total += got;
    std::fclose(file);
  }
  return total;
}

void BM_LoadScenarioFullMap(benchmark::State& state)
{
  if (!StartOnce() || !LoadBenchScenario()) {
    state.SkipWithError("no program folder: set KORVANE_KIT_DIR to a folder mkdata built");
    return;
  }
  const std::vector<std::string> files = ScenarioFiles();
  std::vector<char> buffer(1 << 20);
  double readNs = 1e30;
  size_t bytes = 0;
  for (int round = 0; round < 10; ++round) {
    const auto start = Clock::now();
    bytes = ReadFilesWhole(files, buffer);
    readNs = std::min(readNs, NanosecondsSince(start));
  }
  const std::string path = std::string(gScenDir) + BENCH_SCENARIO + ".scn";
  double loadNs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!LoadScenario(path.c_str(), false, true)) {
      state.SkipWithError("the kit scenario does not load");
      return;
    }
    loadNs += NanosecondsSince(start);
  }
  state.counters["files"] = double(files.size());
  state.counters["bytes"] = double(bytes);
  state.counters["ratio_to_read"] = loadNs / double(state.iterations()) / readNs;
}
BENCHMARK(BM_LoadScenarioFullMap)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
