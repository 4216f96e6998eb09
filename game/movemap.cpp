// movemap.cpp -- move maps and paths over the scenario's hexes.
//
// Owns gMoveMap, the fill queue and the unit paths. FillMoveMaps rebuilds the map for one
// unit (best-first by movement left); GetUnitPath and MoveUnit read it. Every other file
// only reads the map, except RebuildOccupancy's callers, which reset it to occupants only.
#include "game/air_missions.h"
#include "game/movemap.h"

#include <cstdlib>
#include <cstring>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "game/weather.h"
#include "platform/debug_log.h"
#include "shell/animation.h"

MoveCell gMoveMap[MOVEMAP_SIZE][MOVEMAP_SIZE];
MoveQueueEntry gMoveQueue[MOVE_QUEUE_SIZE];
int gMoveQueueCount = 0;
u16 gUnmovedMP = 0;
PathStep gUnitPaths[MOVE_TRACKS][PATH_STEPS];
s16 gUnitPathLength[MOVE_TRACKS];
HexPos gContactHex = {-1, -1};
SurpriseContact gSurpriseContact = {0, 0, 0};
u8 gHiddenADAContact = 0;

// Whose move map gMoveMap holds and from which hex, so that a path is never walked over
// another unit's map or over a map the unit has since moved away from.
struct MoveMapOwner {
  u8 player;
  u8 slot;
  s16 x;
  s16 y;
};
static MoveMapOwner gMoveMapOwner = {OCCUPANT_NONE, OCCUPANT_NONE, -1, -1};

// clang-format off
const u8 gMoveCostTable[MOVE_COST_TERRAINS][MOVE_COST_MODES][2] = {
  /*  0 Clear        */ {{1,1},{1,1},{2,2},{1,2},{1,1},{1,1},{255,255},{255,255},{1,1},{1,1},{3,3},{1,1}},
  /*  1 City         */ {{2,2},{1,1},{1,2},{1,2},{2,2},{1,1},{255,255},{255,255},{2,2},{2,2},{2,2},{1,1}},
  /*  2 Airfield     */ {{1,1},{1,1},{1,2},{1,2},{1,1},{1,1},{255,255},{255,255},{1,1},{1,1},{3,3},{1,1}},
  /*  3 Forest       */ {{3,3},{2,2},{3,254},{2,2},{2,2},{1,1},{255,255},{255,255},{2,2},{2,2},{1,1},{1,1}},
  /*  4 Jungle       */ {{254,254},{254,254},{254,254},{3,3},{4,4},{1,1},{255,255},{255,255},{3,3},{4,4},{1,1},{2,2}},
  /*  5 Hill         */ {{2,2},{2,3},{2,3},{3,4},{1,1},{1,1},{255,255},{255,255},{3,3},{3,4},{1,1},{1,1}},
  /*  6 Mountain     */ {{254,255},{254,254},{4,254},{254,254},{3,4},{1,1},{255,255},{255,255},{4,254},{254,254},{1,2},{2,4}},
  /*  7 Sand         */ {{1,1},{1,1},{3,3},{2,2},{1,1},{1,1},{255,255},{255,255},{2,2},{1,1},{2,2},{2,2}},
  /*  8 Swamp        */ {{254,254},{4,2},{254,254},{3,2},{254,2},{1,1},{255,255},{255,255},{4,2},{2,3},{1,1},{2,1}},
  /*  9 Ocean        */ {{255,255},{255,255},{255,255},{255,255},{255,255},{1,1},{1,1},{2,2},{255,255},{254,255},{255,255},{255,255}},
  /* 10 River        */ {{254,254},{254,2},{254,3},{254,2},{254,2},{1,1},{255,255},{1,255},{4,2},{2,2},{2,2},{4,2}},
  /* 11 Fortification*/ {{3,3},{1,1},{2,3},{2,3},{2,2},{1,1},{255,255},{255,255},{2,3},{2,3},{3,3},{1,1}},
  /* 12 Port         */ {{2,2},{1,1},{1,2},{1,2},{1,1},{1,1},{4,4},{1,1},{1,1},{1,1},{2,2},{1,1}},
  /* 13 Stream       */ {{2,2},{2,2},{2,3},{1,1},{1,1},{1,1},{255,255},{255,255},{1,1},{1,1},{1,1},{1,1}},
  /* 14 Escarpment   */ {{255,255},{255,255},{255,255},{255,255},{255,255},{1,1},{255,255},{255,255},{255,255},{255,255},{255,255},{254,254}},
  /* 15 Imp. River   */ {{255,255},{255,255},{255,255},{255,254},{255,254},{1,1},{255,255},{255,255},{255,255},{255,255},{255,2},{255,3}},
  /* 16 Rough        */ {{2,2},{2,3},{3,254},{2,2},{1,1},{1,1},{255,255},{255,255},{3,3},{3,3},{1,1},{1,1}},
  /* 17 Lake         */ {{255,255},{255,255},{255,254},{255,254},{255,255},{1,1},{255,255},{1,1},{255,255},{2,254},{255,2},{255,3}},
  /* 18 Rice Fields  */ {{1,1},{4,2},{2,3},{2,2},{2,1},{1,1},{255,255},{255,255},{2,2},{2,2},{1,1},{1,1}},
  /* 19 Lake Region  */ {{255,255},{255,255},{255,255},{255,255},{255,255},{1,1},{255,255},{1,1},{255,255},{3,254},{255,255},{255,255}},
};
const u8 gRoadMoveCost[MOVE_COST_MODES][2] = {
  {1,1},{1,1},{1,2},{1,1},{1,1},{1,1},{255,255},{255,255},{1,1},{1,1},{3,3},{1,1},
};
// clang-format on

// The six directions a hex has neighbours in; 2 and 6 are aliases of the diagonals.
static constexpr int gFillDirections[6] = {0, 1, 3, 4, 5, 7};

// Leader abilities that the move map reads.
constexpr int ABILITY_IGNORES_TERRAIN = 17;
constexpr int ABILITY_IGNORES_ZONES = 28;
constexpr int ABILITY_RIVER_CROSSING = 33;
constexpr int ATTACHMENT_BRIDGING = 4;   // crosses rivers as rough
constexpr int MOVE_MP_FLEEING = 40;
constexpr int PATH_WALK_LIMIT = MAP_MAX_WIDTH * MAP_MAX_HEIGHT;   // no simple path is longer

static int UnitMoveMode(const Unit* unit)
{
  const int mode = GetUnitEquipmentOrNone(unit).moveMode;
  return mode < MOVE_COST_MODES ? mode : MOVEMODE_TRACK;
}

static bool IsBigShip(int equipClass)
{
  return equipClass == CLASS_BATTLESHIP || equipClass == CLASS_CARRIER;
}

static int GroundColumn()
{
  return gGroundCondition != 0 ? 1 : 0;
}

// Map size clamped to the move map's used part.
static int MapWidth()
{
  return gMapWidth < MAP_MAX_WIDTH ? (gMapWidth > 0 ? gMapWidth : 0) : MAP_MAX_WIDTH;
}

static int MapHeight()
{
  return gMapHeight < MAP_MAX_HEIGHT ? (gMapHeight > 0 ? gMapHeight : 0) : MAP_MAX_HEIGHT;
}

static bool IsInsideMap(int x, int y)
{
  return static_cast<unsigned>(x) < static_cast<unsigned>(MapWidth())
      && static_cast<unsigned>(y) < static_cast<unsigned>(MapHeight());
}

static int TerrainOf(int x, int y)
{
  const int terrain = gMap.hexes[y][x].terrain;
  return terrain < MOVE_COST_TERRAINS ? terrain : TERRAIN_CLEAR;
}

// Steps (x, y) to its neighbour; false when that leaves the map.
static bool StepHex(int dir, int* x, int* y)
{
  return StepToNeighbour(dir, x, y);
}

// The neighbours of every hex of the map in the fill's direction order, as StepHex finds
// them for the map's size, so that the fill looks them up instead of stepping. A step that
// leaves the map's used part has no neighbour: the cells there stay impassable.
struct HexNeighbour {
  u8 x, y;   // x == NO_NEIGHBOUR: none
};
constexpr u8 NO_NEIGHBOUR = 0xFF;
static HexNeighbour gNeighbours[MAP_MAX_HEIGHT][MAP_MAX_WIDTH][6];
static int gNeighboursForWidth = -1, gNeighboursForHeight = -1;

static void EnsureNeighbourTable()
{
  if (gNeighboursForWidth == gMapWidth && gNeighboursForHeight == gMapHeight)
    return;
  for (int y = 0; y < MapHeight(); ++y)
    for (int x = 0; x < MapWidth(); ++x)
      for (int d = 0; d < 6; ++d) {
        int nx = x, ny = y;
        const bool inside = StepHex(gFillDirections[d], &nx, &ny) && IsInsideMap(nx, ny);
        gNeighbours[y][x][d] = inside ? HexNeighbour{u8(nx), u8(ny)} : HexNeighbour{NO_NEIGHBOUR, NO_NEIGHBOUR};
      }
  gNeighboursForWidth = gMapWidth;
  gNeighboursForHeight = gMapHeight;
}

MoveCell* GetMoveCell(int x, int y)
{
  if (static_cast<unsigned>(x) >= MOVEMAP_SIZE || static_cast<unsigned>(y) >= MOVEMAP_SIZE)
    return nullptr;
  return &gMoveMap[y][x];
}

bool GetMoveCellOccupant(int x, int y, int layer, int* player, int* slot)
{
  const MoveCell* cell = GetMoveCell(x, y);
  if (cell == nullptr || (layer != 0 && layer != 1))
    return false;
  const MoveOccupant& occupant = layer == 0 ? cell->ground : cell->air;
  if (occupant.player >= MAX_PLAYERS)
    return false;
  *player = occupant.player;
  *slot = occupant.slot;
  return true;
}

void ClearMoveMap()
{
  std::memset(gMoveMap, 0xFF, sizeof gMoveMap);
  gMoveMapOwner = {OCCUPANT_NONE, OCCUPANT_NONE, -1, -1};
}

// Records the unit of (player, slot) in its hex's ground or air occupant.
static void RecordOccupant(const Unit* unit, int player, int slot)
{
  if (!IsInsideMap(unit->x, unit->y))
    return;
  MoveCell& cell = gMoveMap[unit->y][unit->x];
  MoveOccupant& occupant = GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR ? cell.air : cell.ground;
  occupant.player = static_cast<u8>(player);
  occupant.slot = static_cast<u8>(slot);
}

void RebuildOccupancy()
{
  ClearMoveMap();
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p))
      continue;
    for (int s = 0; s < MAX_UNITS; ++s)
      if (gUnitTable[p][s].status == US_ON_MAP)
        RecordOccupant(&gUnitTable[p][s], p, s);
  }
}

void DeselectUnit()
{
  gCurrentUnit = -1;
  RebuildOccupancy();
}

int GetMovementPoints(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  return (unit->flags & UF_FLEEING) ? MOVE_MP_FLEEING : unit->movementLeft;
}

// The terrains that a leader's ability lets a unit cross as Clear.
static bool IsTerrainIgnorable(int terrain)
{
  return terrain == TERRAIN_FOREST || terrain == TERRAIN_JUNGLE || terrain == TERRAIN_HILL
      || terrain == TERRAIN_MOUNTAIN || terrain == TERRAIN_ROUGH;
}

bool IgnoresTerrain(const Unit* unit, int terrain)
{
  return IsTerrainIgnorable(terrain) && HasLeaderAbility(unit, ABILITY_IGNORES_TERRAIN);
}

// ORs a mark into a cell inside the map.
static void MarkCell(int x, int y, u16 mark)
{
  if (IsInsideMap(x, y))
    gMoveMap[y][x].state |= mark;
}

static void MarkNeighbours(int x, int y, u16 mark)
{
  for (int dir : gFillDirections) {
    int nx = x, ny = y;
    if (StepHex(dir, &nx, &ny))
      MarkCell(nx, ny, mark);
  }
}

// Pass 1 of the move map: terrain and the map edge. Big ships also keep one hex off land
// and off the edge.
static void PrepareTerrain(const Unit* unit, int mode)
{
  static bool blocked[MAP_MAX_HEIGHT][MAP_MAX_WIDTH];
  const int width = MapWidth();
  const int height = MapHeight();
  const int ground = GroundColumn();
  const bool ignoresTerrain = HasLeaderAbility(unit, ABILITY_IGNORES_TERRAIN);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int terrain = TerrainOf(x, y);
      if (mode == MOVEMODE_AIR || (ignoresTerrain && IsTerrainIgnorable(terrain)))
        terrain = TERRAIN_CLEAR;
      const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      blocked[y][x] = edge || gMoveCostTable[terrain][mode][ground] == MOVE_COST_IMPASSABLE;
      gMoveMap[y][x].state = blocked[y][x] ? MC_IMPASSABLE : MC_UNREACHED;
    }
  }
  if (!IsBigShip(GetUnitEquipmentOrNone(unit).equipClass))
    return;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (blocked[y][x])
        MarkNeighbours(x, y, MC_IMPASSABLE);
}

// What the moving unit is, for the marking of other units.
struct MoverInfo {
  const Unit* unit;
  int mode;
  int equipClass;
  bool transport;        // a mission aircraft on an air-transport mission
  bool ignoresZones;
};

static void MarkFriend(const MoverInfo& mover, const Unit* other)
{
  const Equipment& equipment = GetUnitEquipmentOrNone(other);
  const int otherMode = equipment.moveMode;
  const bool sameMode = otherMode == mover.mode;
  const bool neitherAir = otherMode != MOVEMODE_AIR && mover.mode != MOVEMODE_AIR;
  if (IsBigShip(mover.equipClass) || IsBigShip(equipment.equipClass)) {
    // Deliberate: a big ship's own neighbours keep this mark, so it may cross them but
    // never end its move next to where it started.
    if (sameMode)
      MarkCell(other->x, other->y, MC_FRIEND);
    if (sameMode || neitherAir)
      MarkNeighbours(other->x, other->y, MC_FRIEND);
    return;
  }
  if (mover.transport && otherMode != MOVEMODE_AIR)
    MarkCell(other->x, other->y, MC_NO_SET_DOWN);
  else if (sameMode || neitherAir)
    MarkCell(other->x, other->y, MC_FRIEND);
}

// True when the enemy is an air defence that threatens this helicopter or transport.
static bool IsAirDefenceThreat(const MoverInfo& mover, const Unit* enemy)
{
  if (mover.mode != MOVEMODE_AIR)
    return false;
  if (mover.equipClass != CLASS_HELICOPTER && !mover.transport)
    return false;
  const Equipment& equipment = GetUnitEquipmentOrNone(enemy);
  if (equipment.equipClass != CLASS_AIR_DEFENSE || enemy->ammo == 0)
    return false;
  if (enemy->x == mover.unit->x && enemy->y == mover.unit->y)
    return false;
  return (equipment.flags & EQUIP_DEF_HELI_ATTACK) == 0 || mover.unit->airMissionType == 2;
}

static void SpreadOverRange(int x, int y, int range, u16 mark)
{
  const int width = MapWidth();
  const int height = MapHeight();
  for (int ty = (y - range > 0 ? y - range : 0); ty < height && ty <= y + range; ++ty)
    for (int tx = (x - range > 0 ? x - range : 0); tx < width && tx <= x + range; ++tx)
      if (HexDistance(x, y, tx, ty) <= range)
        gMoveMap[ty][tx].state |= mark;
}

// The marks of a counted enemy: h for its hex, z for its surroundings.
static void GetEnemyMarks(const MoverInfo& mover, bool threat, bool airEnemy, bool hidden,
                          u16* h, u16* z)
{
  if (hidden && threat) {
    *h = *z = MC_CONTACT;
  } else if (hidden && mover.transport) {
    *h = *z = MC_NO_SET_DOWN;
  } else if (hidden) {
    *h = MC_HIDDEN_ENEMY;
    *z = MC_CONTACT;
  } else if (mover.transport && (threat || airEnemy)) {
    *h = *z = MC_IMPASSABLE;
  } else if (threat) {
    *h = *z = MC_ZONE;
  } else if (mover.transport) {
    *h = *z = MC_NO_SET_DOWN | MC_FRIEND;
  } else {
    *h = MC_IMPASSABLE;
    *z = MC_ZONE;
  }
}

static void MarkEnemy(const MoverInfo& mover, const Unit* enemy)
{
  const Equipment& equipment = GetUnitEquipmentOrNone(enemy);
  const bool threat = IsAirDefenceThreat(mover, enemy);
  const int enemyMode = threat ? int(MOVEMODE_AIR) : int(equipment.moveMode);
  const bool counts = enemyMode == mover.mode
      || (enemyMode != MOVEMODE_AIR && mover.mode != MOVEMODE_AIR) || mover.transport;
  if (!counts)
    return;
  const bool hidden = (enemy->visibility & 0x0F) < 2 && gFogOfWar;
  u16 h = 0, z = 0;
  GetEnemyMarks(mover, threat, enemyMode == MOVEMODE_AIR, hidden, &h, &z);
  if (mover.ignoresZones)
    z = 0;
  MarkCell(enemy->x, enemy->y, h);
  if (threat && (z == MC_CONTACT || mover.transport)) {
    SpreadOverRange(enemy->x, enemy->y, GetUnitRange(enemy), z);
    return;
  }
  const u16 around = (IsBigShip(mover.equipClass) || IsBigShip(equipment.equipClass)) ? h : z;
  for (int dir : gFillDirections) {
    int nx = enemy->x, ny = enemy->y;
    if (!StepHex(dir, &nx, &ny))
      continue;
    if (mover.transport && TerrainOf(nx, ny) == TERRAIN_AIRFIELD
        && IsAirfieldOwnedBySide(nx, ny, mover.unit->owner))
      continue;
    MarkCell(nx, ny, around);
  }
}

// Occupants, friends and enemies of every unit on the map but the skipped one.
static void PrepareUnits(const Unit* unit, int mode, int skipPlayer, int skipSlot)
{
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  MoverInfo mover = {};
  mover.unit = unit;
  mover.mode = mode;
  mover.equipClass = equipment.equipClass;
  const bool missionAircraft = equipment.equipClass == CLASS_TAC_BOMBER;
  mover.transport = missionAircraft && (unit->airMissionType == 2 || unit->airMissionType == 3);
  const bool ignoresUnits = missionAircraft && !mover.transport;
  mover.ignoresZones = HasLeaderAbility(unit, ABILITY_IGNORES_ZONES)
      || (equipment.flags & EQUIP_LIGHT_INFANTRY) != 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p))
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* other = &gUnitTable[p][s];
      if (other->status != US_ON_MAP || (p == skipPlayer && s == skipSlot))
        continue;
      if (!IsInsideMap(other->x, other->y))
        continue;
      RecordOccupant(other, p, s);
      if (ignoresUnits)
        continue;
      if (other->side == unit->side)
        MarkFriend(mover, other);
      else
        MarkEnemy(mover, other);
    }
  }
}

// First part of FillMoveMaps: false when nothing will be reachable.
static bool PrepareMoveMap(const Unit* unit, int skipPlayer, int skipSlot)
{
  ClearMoveMap();
  const int mode = UnitMoveMode(unit);
  PrepareTerrain(unit, mode);
  PrepareUnits(unit, mode, skipPlayer, skipSlot);
  return (unit->flags & (UF_MOVED | UF_FINISHED)) == 0 && (unit->flags & UF_CAN_MOVE) != 0;
}

// Inserts keeping the queue ascending by mp, after the entries of equal mp.
static void PushMoveQueue(int x, int y, int mp)
{
  if (gMoveQueueCount == MOVE_QUEUE_SIZE) {
    // Cannot happen (each hex improves at most once per neighbour); drop the least.
    std::memmove(&gMoveQueue[0], &gMoveQueue[1], (MOVE_QUEUE_SIZE - 1) * sizeof gMoveQueue[0]);
    --gMoveQueueCount;
  }
  int lo = 0, hi = gMoveQueueCount;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (gMoveQueue[mid].mp <= mp)
      lo = mid + 1;
    else
      hi = mid;
  }
  std::memmove(&gMoveQueue[lo + 1], &gMoveQueue[lo], (gMoveQueueCount - lo) * sizeof gMoveQueue[0]);
  gMoveQueue[lo] = {static_cast<u8>(x), static_cast<u8>(y), static_cast<u8>(mp)};
  ++gMoveQueueCount;
}

// True when the step from (x, y) toward dir into (nx, ny) follows a road or a bridged river.
static bool IsRoadStep(const Unit* unit, int x, int y, int dir, int nx, int ny)
{
  if (gMap.hexes[y][x].roads & (1u << dir))
    return true;
  const int terrain = TerrainOf(nx, ny);
  if (terrain != TERRAIN_RIVER && terrain != TERRAIN_STREAM)
    return false;
  const MoveOccupant& occupant = gMoveMap[ny][nx].ground;
  if (occupant.player != unit->owner)
    return false;
  const Unit* bridger = GetUnitPtr(occupant.player, occupant.slot);
  return bridger != nullptr && (GetUnitEquipmentOrNone(bridger).flags & EQUIP_BRIDGING) != 0;
}

// What entering each hex off the road costs the unit of the fill, and the road's cost.
struct FillCosts {
  u8 enter[MAP_MAX_HEIGHT][MAP_MAX_WIDTH];
  int road;   // -1: the unit never takes the road
};
static FillCosts gFillCosts;

// The unit's abilities are looked up once per fill, not once per step.
static void PrepareFillCosts(const Unit* unit, int mode)
{
  const int ground = GroundColumn();
  const bool ignoresTerrain = HasLeaderAbility(unit, ABILITY_IGNORES_TERRAIN);
  const bool riverAsRough = HasLeaderAbility(unit, ABILITY_RIVER_CROSSING) || HasAttachment(unit, ATTACHMENT_BRIDGING)
      || (GetUnitEquipmentOrNone(unit).flags & EQUIP_RIVER_CROSSING);
  for (int y = 0; y < MapHeight(); ++y)
    for (int x = 0; x < MapWidth(); ++x) {
      int terrain = TerrainOf(x, y);
      if (ignoresTerrain && IsTerrainIgnorable(terrain))
        terrain = TERRAIN_CLEAR;
      if (terrain == TERRAIN_RIVER && riverAsRough)
        terrain = TERRAIN_ROUGH;
      gFillCosts.enter[y][x] = gMoveCostTable[terrain][mode][ground];
    }
  gFillCosts.road = mode != MOVEMODE_AIR ? gRoadMoveCost[mode][ground] : -1;
}

static int StepCost(const Unit* unit, int x, int y, int dir, int nx, int ny)
{
  if (gFillCosts.road >= 0 && IsRoadStep(unit, x, y, dir, nx, ny))
    return gFillCosts.road;
  return gFillCosts.enter[ny][nx];
}

// Expands one hex of the fill: offers each neighbour the movement left after the step.
static void ExpandMoveHex(const Unit* unit, int x, int y, int mp)
{
  const HexNeighbour* around = gNeighbours[y][x];
  for (int d = 0; d < 6; ++d) {
    const int nx = around[d].x, ny = around[d].y;
    if (nx == NO_NEIGHBOUR)
      continue;
    const int dir = gFillDirections[d];
    MoveCell& next = gMoveMap[ny][nx];
    if (next.state == MC_IMPASSABLE || (next.state & 0xFF) >= mp)
      continue;
    const int cost = StepCost(unit, x, y, dir, nx, ny);
    int left;
    if (cost > gUnmovedMP && mp == gUnmovedMP)
      left = 0;   // a first step into any enterable hex is always allowed
    else if (cost > mp)
      continue;
    else
      left = mp - cost;
    if (left < (next.state & 0xFF))
      continue;
    if (!(next.state & MC_UNREACHED) && left <= (next.state & 0xFF))
      continue;
    next.state = static_cast<u16>((next.state & 0xFE00) | left);
    next.backDir = static_cast<u8>((dir + 4) % 8);
    if (left != 0)
      PushMoveQueue(nx, ny, left);
  }
}

void FillMoveMaps(const Unit* unit, int skipPlayer, int skipSlot)
{
  if (unit == nullptr || unit->status != US_ON_MAP || !IsInsideMap(unit->x, unit->y))
    return;
  gMoveQueueCount = 0;
  const bool canMove = PrepareMoveMap(unit, skipPlayer, skipSlot);
  gMoveMapOwner = {unit->owner, static_cast<u8>(unit->slot), unit->x, unit->y};
  if (!canMove)
    return;
  EnsureNeighbourTable();
  PrepareFillCosts(unit, UnitMoveMode(unit));
  const int startMP = GetMovementPoints(unit);
  gUnmovedMP = static_cast<u16>(startMP > 0xFF ? 0xFF : startMP);
  MoveCell& start = gMoveMap[unit->y][unit->x];
  start.state = gUnmovedMP;
  start.backDir = MOVE_DIR_START;
  PushMoveQueue(unit->x, unit->y, gUnmovedMP);
  while (gMoveQueueCount > 0) {
    const MoveQueueEntry entry = gMoveQueue[--gMoveQueueCount];
    const MoveCell& cell = gMoveMap[entry.y][entry.x];
    const int recorded = cell.state & 0xFF;
    if (entry.mp < recorded || recorded == 0 || (cell.state & MC_ZONE))
      continue;
    ExpandMoveHex(unit, entry.x, entry.y, entry.mp);
  }
}

bool IsMoveMapOfUnit(const Unit* unit)
{
  return unit != nullptr && gMoveMapOwner.player == unit->owner
      && gMoveMapOwner.slot == static_cast<u8>(unit->slot) && gMoveMapOwner.x == unit->x
      && gMoveMapOwner.y == unit->y;
}

int GetMoveCost(int x, int y)
{
  if (!IsInsideMap(x, y))
    return MOVE_COST_IMPASSABLE;
  const u16 state = gMoveMap[y][x].state;
  if (state == MC_IMPASSABLE || (state & (MC_UNREACHED | MC_FRIEND)))
    return MOVE_COST_IMPASSABLE;
  return state & 0xFF;
}

static bool IsInsideMoveArea(int x, int y)
{
  return static_cast<unsigned>(x) < MAP_MAX_WIDTH && static_cast<unsigned>(y) < MAP_MAX_HEIGHT;
}

// The walk back from the destination; scratch[0] is the destination, scratch[n] the start.
static PathStep gPathScratch[PATH_WALK_LIMIT + 1];

// Follows the back directions from (destX, destY) to the start, preferring hex by hex the
// predecessor nearest the start among equals. The number of moves, or -1 when the walk
// leaves the map, meets a start marker that is not ours (a map built for another unit) or
// runs longer than any simple path can be.
static int WalkBackToStart(int destX, int destY, int startX, int startY)
{
  gPathScratch[0] = {static_cast<s16>(destX), static_cast<s16>(destY), 0};
  int x = destX, y = destY;
  int n = 0;
  while (x != startX || y != startY) {
    if (n >= PATH_WALK_LIMIT)
      return -1;
    const int back = gMoveMap[y][x].backDir;
    int px = x, py = y;
    if (back > 7 || !StepHex(back, &px, &py))
      return -1;
    const u16 m = gMoveMap[py][px].state & 0xFF;
    int bestX = px, bestY = py, bestDir = back;
    int bestDistance = std::abs(startX - px) + std::abs(startY - py);
    for (int dir : gFillDirections) {
      int nx = x, ny = y;
      if (dir == back || !StepHex(dir, &nx, &ny) || gMoveMap[ny][nx].state != m)
        continue;
      const int distance = std::abs(startX - nx) + std::abs(startY - ny);
      if (distance < bestDistance) {
        bestX = nx;
        bestY = ny;
        bestDir = dir;
        bestDistance = distance;
      }
    }
    x = bestX;
    y = bestY;
    gPathScratch[++n] = {static_cast<s16>(x), static_cast<s16>(y), static_cast<u8>(bestDir)};
  }
  return n;
}

// Copies the walk into the path slot; a walk of more than 49 moves ends at the 49th from
// the start, since a path holds 50 steps.
static void StoreWalk(int slot, int moves)
{
  const int first = moves > PATH_STEPS - 1 ? moves - (PATH_STEPS - 1) : 0;
  const int length = moves - first;
  std::memcpy(gUnitPaths[slot], &gPathScratch[first], (length + 1) * sizeof(PathStep));
  gUnitPathLength[slot] = static_cast<s16>(length);
}

// Drops the first k steps, so that step k becomes the destination.
static void ShiftPath(int slot, int k)
{
  PathStep* path = gUnitPaths[slot];
  const int length = gUnitPathLength[slot];
  std::memmove(&path[0], &path[k], (length - k + 1) * sizeof(PathStep));
  gUnitPathLength[slot] = static_cast<s16>(length - k);
}

// Cuts the path at the first contact met from the start.
static int CutPathAtContact(int slot)
{
  const PathStep* path = gUnitPaths[slot];
  const int length = gUnitPathLength[slot];
  int k = -1;
  for (int i = length; i >= 0 && k < 0; --i) {
    const u16 state = gMoveMap[path[i].y][path[i].x].state;
    if ((state & MC_HIDDEN_ENEMY) && i < length)
      k = i + 1;   // stop in front of the hidden enemy
    else if (state & MC_CONTACT)
      k = i;
  }
  if (k < 0)
    return PATH_COMPLETE;
  int result = PATH_CONTACT;
  if (k > 0) {
    gContactHex = {path[k - 1].x, path[k - 1].y};
    if (gMoveMap[gContactHex.y][gContactHex.x].state & MC_HIDDEN_ENEMY)
      result = PATH_HIDDEN_ENEMY;
  }
  ShiftPath(slot, k);
  return result;
}

// True when the carried unit of an air transport may be set down on the path's step 0.
static bool IsSetDownHex(const Unit* cargo, const PathStep& step)
{
  if (cargo == nullptr)
    return false;
  if (gMoveMap[step.y][step.x].state & MC_NO_SET_DOWN)
    return false;
  const int terrain = TerrainOf(step.x, step.y);
  if (gMoveCostTable[terrain][UnitMoveMode(cargo)][GroundColumn()] == MOVE_COST_IMPASSABLE)
    return false;
  return GetMoveCost(step.x, step.y) != MOVE_COST_IMPASSABLE;
}

// An air transport ends its path on the last hex where its cargo can set down.
static int TrimTransportPath(int slot)
{
  while (gUnitPathLength[slot] > 0 && !IsSetDownHex(gMissionCargo, gUnitPaths[slot][0]))
    ShiftPath(slot, 1);
  // No hex left to set down on: the aircraft does not move.
  return gUnitPathLength[slot] > 0 ? PATH_COMPLETE : PATH_UNREACHABLE;
}

static bool IsTransportMission(const Unit* unit)
{
  return GetUnitEquipmentOrNone(unit).equipClass == CLASS_TAC_BOMBER && !(unit->flags & UF_TURNED_BACK)
      && (unit->airMissionType == 2 || unit->airMissionType == 3);
}

int GetUnitPath(int destX, int destY, int startX, int startY, Unit* unit, bool retry)
{
  if (!IsInsideMoveArea(destX, destY) || !IsInsideMoveArea(startX, startY) || unit == nullptr
      || unit->pathSlot >= MOVE_TRACKS)
    return PATH_UNREACHABLE;
  const int slot = unit->pathSlot;
  gUnitPathLength[slot] = 0;
  bool rebuilt = false;
  int moves = -1;
  while (moves < 0) {
    if (GetMoveCost(destX, destY) == MOVE_COST_IMPASSABLE) {
      if (retry && !rebuilt) {
        DebugPrint("ERROR : We have failed to move once already \n");
        FillMoveMaps(unit, 255, 255);
        rebuilt = true;
        continue;
      }
      if (retry)
        DebugPrint("GetUnitPath ERROR in %s at line %d \n", __FILE__, __LINE__);
      return PATH_UNREACHABLE;
    }
    moves = WalkBackToStart(destX, destY, startX, startY);
    if (moves < 0) {
      // The map was built for another unit (or has changed since): build ours, once.
      if (rebuilt)
        return PATH_UNREACHABLE;
      FillMoveMaps(unit, 255, 255);
      rebuilt = true;
    }
  }
  StoreWalk(slot, moves);
  const int result = CutPathAtContact(slot);
  if (result == PATH_COMPLETE && IsTransportMission(unit))
    return TrimTransportPath(slot);
  return result;
}

static bool IsAirClass(int equipClass)
{
  return equipClass >= CLASS_FIGHTER && equipClass <= CLASS_AIRTRANS;
}

// Records the hidden unit that a move cut in front of, when it stands in the mover's layer.
static void RecordSurpriseContact(const Unit* unit)
{
  const MoveCell* cell = GetMoveCell(gContactHex.x, gContactHex.y);
  if (cell == nullptr)
    return;
  const MoveOccupant& occupant =
      GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR ? cell->air : cell->ground;
  if (occupant.player < MAX_PLAYERS)
    gSurpriseContact = {1, occupant.player, occupant.slot};
}

bool MoveUnit(int player, int slot, int destX, int destY, bool direct, bool animate, bool retry)
{
  Unit* unit = GetUnitPtr(player, slot);
  if (unit == nullptr) {
    if (retry)
      DebugPrint("MoveUnit ERROR in %s at line %d \n", __FILE__, __LINE__);
    return false;
  }
  gSurpriseContact = {0, 0, 0};
  gHiddenADAContact = 0;
  if (unit->status != US_ON_MAP) {
    DebugPrint("--- BAD BAD BAD UnitPtr IS OFFMAP ----------------------\n");
    return false;
  }
  const int track = FindFreeMoveTrack();
  if (static_cast<unsigned>(track) >= MOVE_TRACKS)
    return false;   // every animation slot still runs: the unit waits
  unit->pathSlot = static_cast<u8>(track);
  PathStep* path = gUnitPaths[track];
  path[0] = {unit->x, unit->y, 0};
  gUnitPathLength[track] = 0;
  int result = PATH_UNREACHABLE;
  if (direct) {
    if (IsInsideMoveArea(destX, destY)) {
      path[0] = {static_cast<s16>(destX), static_cast<s16>(destY), 0};
      path[1] = {unit->x, unit->y,
                 static_cast<u8>(DirectionTo(destX, destY, unit->x, unit->y))};
      gUnitPathLength[track] = 1;
      result = PATH_COMPLETE;
    }
  } else {
    if (!IsMoveMapOfUnit(unit))
      FillMoveMaps(unit, 255, 255);
    result = GetUnitPath(destX, destY, unit->x, unit->y, unit, retry);
  }
  if (result == PATH_HIDDEN_ENEMY)
    RecordSurpriseContact(unit);
  if ((result == PATH_CONTACT || result == PATH_HIDDEN_ENEMY)
      && IsAirClass(GetUnitEquipmentOrNone(unit).equipClass))
    gHiddenADAContact = 1;
  if (result == PATH_UNREACHABLE) {
    path[0] = {unit->x, unit->y, 0};
    gUnitPathLength[track] = 0;
    return false;
  }
  unit->entrenchment = 0;
  unit->entrenchPoints = 0;
  if (animate)
    BuildMoveTrack(unit, track);   // from the path, before the unit leaves its hex
  unit->x = path[0].x;
  unit->y = path[0].y;
  return animate;
}
