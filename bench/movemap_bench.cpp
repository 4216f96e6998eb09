// movemap_bench.cpp -- FillMoveMaps against a plain breadth-first pass over the same map.
//
// The map is 45 x 40 hexes of mixed terrain with roads, with a few units of both sides;
// the mover has the largest movement a unit can hold (255), so the fill reaches every hex.
// Each benchmark reports ratio_to_bfs: its time per fill over the time of one breadth-first
// pass over the 1800 hexes with the same neighbour steps, measured in the same program.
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
  return PlaceBenchUnit(0, EQ_MOVER, 22, 20);
}

// The reference: one breadth-first pass from (sx, sy) over every hex of the map.
int BreadthFirstPass(int sx, int sy)
{
  static u8 seen[MAP_MAX_HEIGHT][MAP_MAX_WIDTH];
  static u8 queue[MAP_MAX_WIDTH * MAP_MAX_HEIGHT][2];
  static const int dirs[6] = {0, 1, 3, 4, 5, 7};
  std::fill(&seen[0][0], &seen[0][0] + sizeof seen, u8{0});
  int head = 0, tail = 0;
  queue[tail][0] = static_cast<u8>(sx);
  queue[tail++][1] = static_cast<u8>(sy);
  seen[sy][sx] = 1;
  while (head < tail) {
    const int x0 = queue[head][0], y0 = queue[head++][1];
    for (int dir : dirs) {
      int x = x0, y = y0;
      if (!StepToNeighbour(dir, &x, &y) || seen[y][x])
        continue;
      seen[y][x] = 1;
      queue[tail][0] = static_cast<u8>(x);
      queue[tail++][1] = static_cast<u8>(y);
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
