// movemap_bench.cpp -- FillMoveMaps against a plain breadth-first pass over the same map.
//
// The map is 45 x 40 hexes of mixed terrain with roads, with a few units of both sides;
// the mover has the largest movement a unit can hold (255), so the fill reaches every hex.
// Each benchmark reports ratio_to_bfs: its time per fill over the time of one plain
// breadth-first pass over the 1800 hexes through a neighbour table built beforehand (the
// least any fill must do: visit each hex and look at its six neighbours), measured in the
// same program. Goal: FillMoveMaps at most 10.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/unit.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int EQ_MOVER = 1;
constexpr int EQ_OTHER = 2;

void DefineBenchEquipment(int id, u8 moveMode, u8 move)
{
  Equipment& e = gEquipment[id];
  e = Equipment{};
  e.equipIndex = static_cast<s16>(id);
  e.equipClass = CLASS_TANK;
  e.moveMode = moveMode;
  e.move = move;
  e.flags = EQUIP_VALID;
  gEquipmentCount = std::max<u16>(gEquipmentCount, static_cast<u16>(id + 1));
}

Unit* PlaceBenchUnit(int player, int equipment, int x, int y)
{
  const s16 slot = AllocUnitSlot(player);
  Unit* unit = GetUnitPtr(player, slot);
  unit->slot = slot;
  unit->owner = static_cast<u8>(player);
  unit->side = gPlayerTable[player].side;
  unit->currentEquipment = unit->ownEquipment = static_cast<u16>(equipment);
  unit->x = static_cast<s16>(x);
  unit->y = static_cast<s16>(y);
  unit->status = US_ON_MAP;
  unit->movementLeft = gEquipment[equipment].move;
  unit->flags = UF_CAN_MOVE | UF_CAN_ATTACK;
  unit->visibility = 2;
  return unit;
}

void BuildBenchNeighbours();

// A full-size map of every passable land terrain in bands, a road across, and a few units.
Unit* SetUpBenchMap()
{
  ClearUnitTable();
  ClearEquipmentTable();
  ClearPlayerTable();
  ClearMapData();
  gMap.width = MAP_MAX_WIDTH;
  gMap.height = MAP_MAX_HEIGHT;
  const u16 terrains[] = {TERRAIN_CLEAR, TERRAIN_FOREST, TERRAIN_HILL, TERRAIN_CLEAR,
                          TERRAIN_CITY, TERRAIN_ROUGH, TERRAIN_SAND, TERRAIN_STREAM};
  for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < MAP_MAX_WIDTH; ++x)
      gMap.hexes[y][x].terrain = terrains[(x / 3 + y / 4) % 8];
  for (int x = 1; x < MAP_MAX_WIDTH - 1; ++x)
    gMap.hexes[20][x].roads = (1u << DIR_NORTH_EAST) | (1u << DIR_SOUTH_EAST)
        | (1u << DIR_NORTH_WEST) | (1u << DIR_SOUTH_WEST);
  SetPlayerEntry(0, 0, 0);
  SetPlayerEntry(1, 1, 0);
  DefineBenchEquipment(EQ_MOVER, MOVEMODE_TRACK, 255);
  DefineBenchEquipment(EQ_OTHER, MOVEMODE_TRACK, 6);
  for (int i = 0; i < 12; ++i) {
    PlaceBenchUnit(0, EQ_OTHER, 3 + 3 * i, 8);
    PlaceBenchUnit(1, EQ_OTHER, 3 + 3 * i, 34);
  }
  BuildBenchNeighbours();
  return PlaceBenchUnit(0, EQ_MOVER, 22, 20);
}

constexpr int BENCH_HEXES = MAP_MAX_WIDTH * MAP_MAX_HEIGHT;
constexpr s16 NO_NEIGHBOUR = -1;

// The six neighbours of every hex as hex indexes (y * width + x), NO_NEIGHBOUR off the map.
s16 gBenchNeighbours[BENCH_HEXES][6];

void BuildBenchNeighbours()
{
  static const int dirs[6] = {0, 1, 3, 4, 5, 7};
  for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < MAP_MAX_WIDTH; ++x)
      for (int d = 0; d < 6; ++d) {
        int nx = x, ny = y;
        gBenchNeighbours[y * MAP_MAX_WIDTH + x][d] =
            StepToNeighbour(dirs[d], &nx, &ny) ? static_cast<s16>(ny * MAP_MAX_WIDTH + nx) : NO_NEIGHBOUR;
      }
}

// The reference: one breadth-first pass from (sx, sy) over every hex of the map.
int BreadthFirstPass(int sx, int sy)
{
  static u8 seen[BENCH_HEXES];
  static s16 queue[BENCH_HEXES];
  std::fill(seen, seen + BENCH_HEXES, u8{0});
  int head = 0, tail = 0;
  const s16 start = static_cast<s16>(sy * MAP_MAX_WIDTH + sx);
  queue[tail++] = start;
  seen[start] = 1;
  while (head < tail) {
    const s16* next = gBenchNeighbours[queue[head++]];
    for (int d = 0; d < 6; ++d) {
      const s16 n = next[d];
      if (n == NO_NEIGHBOUR || seen[n])
        continue;
      seen[n] = 1;
      queue[tail++] = n;
    }
  }
  return tail;
}

double BreadthFirstNanoseconds()
{
  static double measured = 0;
  if (measured > 0)
    return measured;
  const int reps = 2000;
  double best = 1e30;
  for (int batch = 0; batch < 7; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < reps; ++i)
      benchmark::DoNotOptimize(BreadthFirstPass(22, 20));
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / reps);
  }
  measured = best;
  return best;
}

void BM_BreadthFirstPass(benchmark::State& state)
{
  SetUpBenchMap();
  for (auto _ : state)
    benchmark::DoNotOptimize(BreadthFirstPass(22, 20));
  state.counters["hexes"] = BreadthFirstPass(22, 20);
}
BENCHMARK(BM_BreadthFirstPass);

void BM_FillMoveMapsLargestMovement(benchmark::State& state)
{
  const Unit* unit = SetUpBenchMap();
  const double reference = BreadthFirstNanoseconds();
  const auto start = Clock::now();
  for (auto _ : state) {
    FillMoveMaps(unit, 255, 255);
    benchmark::ClobberMemory();
  }
  const double perFill = std::chrono::duration<double, std::nano>(Clock::now() - start).count()
      / static_cast<double>(state.iterations());
  int reached = 0;
  for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < MAP_MAX_WIDTH; ++x)
      reached += GetMoveCost(x, y) != MOVE_COST_IMPASSABLE;
  state.counters["hexes_reached"] = reached;
  state.counters["ratio_to_bfs"] = perFill / reference;
}
BENCHMARK(BM_FillMoveMapsLargestMovement);

}  // namespace

BENCHMARK_MAIN();
