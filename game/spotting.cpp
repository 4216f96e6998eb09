// spotting.cpp -- the spot map and the visibility of units to the other side.
//
// Owns gSpotMap. A side's values are rebuilt when one of its players starts a turn
// (RecalcSpotting); in between they only grow, and so do the levels of the units seen.
#include "game/spotting.h"

#include <cstring>
#include <initializer_list>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/unit_values.h"
#include "game/weather.h"

// Works out how well each side's units are seen by the other, from two values kept per cell and
// side: spot, what the side's units and held places see there, and recon, the screen its recon
// units lay. MarkSpotArea raises both. ComputeVisibilityLevel sets the opponent's spot against the
// unit's own side's recon, weighs the difference against cover and gives a level from 0 to 4.
// UpdateUnitVisibility stores only a higher level, so cells must be marked before levels are
// updated, and a level can drop only through the reset in RecalcSpotting.
SpotCell gSpotMap[SPOT_HEIGHT][SPOT_WIDTH];
u8 gFogOfWar = 1;
u8 gReconSpotting = 0;

// Indexed by terrain number and added to a unit's cover, so a higher value makes the unit harder
// to see.
const u8 gTerrainConcealment[20] = {0, 3, 0, 2, 3, 1, 2, 0, 0, 0, 0, 4, 1, 0, 0, 0, 1, 0, 0, 0};

constexpr int ABILITY_SPOTTING_2 = 3;
constexpr int ABILITY_SPOTTING_1 = 23;
constexpr int ABILITY_CONCEALMENT = 29;
constexpr int ATTACHMENT_CAV = 1;
constexpr int ATTACHMENT_ATTACK_HELI = 5;
constexpr int RECON_SEEN_LEVEL = 3;

static int VisibilityLevel(const Unit* unit)
{
  return unit->visibility & 0x0F;
}

// The upper four bits of the byte hold something else and are kept.
static void SetVisibilityLevel(Unit* unit, int level)
{
  unit->visibility = static_cast<u8>((unit->visibility & 0xF0) | (level & 0x0F));
}

// Clamped to 0..SPOT_WIDTH, so loops that run to this width stay inside gSpotMap whatever
// gMapWidth holds.
static int MapWidth()
{
  return gMapWidth < SPOT_WIDTH ? (gMapWidth > 0 ? gMapWidth : 0) : SPOT_WIDTH;
}

static int MapHeight()
{
  return gMapHeight < SPOT_HEIGHT ? (gMapHeight > 0 ? gMapHeight : 0) : SPOT_HEIGHT;
}

void ClearSpotMap()
{
  std::memset(gSpotMap, 0, sizeof gSpotMap);
}

// The unsigned casts turn a negative coordinate into a huge one, so one comparison catches both
// ends. A hex outside the map shares cell (0, 0), so the result is never null.
SpotCell* GetSpotCell(int x, int y)
{
  if (static_cast<unsigned>(x) >= SPOT_WIDTH || static_cast<unsigned>(y) >= SPOT_HEIGHT)
    return &gSpotMap[0][0];
  return &gSpotMap[y][x];
}

// Bonuses are added before the conditions cut the sum, and the result is at least 1. A ground unit
// with spotting 3 and the +2 ability has 5; night makes it 2 and rain on top makes it 1.
int GetSpottingRange(const Unit* unit, bool ignoreConditions)
{
  if (unit == nullptr)
    return 1;
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  int range = equipment.spotting;
  if (HasLeaderAbility(unit, ABILITY_SPOTTING_2))
    range += 2;
  if (HasLeaderAbility(unit, ABILITY_SPOTTING_1))
    range += 1;
  for (int attachment : {ATTACHMENT_CAV, ATTACHMENT_ATTACK_HELI}) {
    if (HasAttachment(unit, attachment)) {
      ++range;
      gBonusApplied = 1;
    }
  }
  if (!ignoreConditions) {
    if (gNightTurn)
      range /= 2;
    // Weather comes on top of the night cut. Rain or snow sets aircraft to 1 outright but halves
    // the others; overcast halves aircraft only.
    if (gWeatherEffects) {
      const int c = equipment.equipClass;
      const bool aircraft = c == CLASS_FIGHTER || c == CLASS_TAC_BOMBER || c == CLASS_AIRTRANS;
      const bool precipitation = gWeather == WEATHER_RAIN || gWeather == WEATHER_SNOW;
      if (aircraft && precipitation)
        range = 1;
      else if (aircraft && gWeather == WEATHER_OVERCAST)
        range /= 2;
      else if (!aircraft && precipitation)
        range /= 2;
    }
  }
  return range < 1 ? 1 : range;
}

// With a reconUnit the area goes into that side's recon values, otherwise into its spot values.
// Values only rise, so overlapping areas keep the strongest and the order of calls does not change
// them.
void MarkSpotArea(int range, int x, int y, int side, int kind, const Unit* reconUnit, int level)
{
  if (static_cast<unsigned>(side) >= 2 || range < 0)
    return;
  const int width = MapWidth();
  const int height = MapHeight();
  const int weight = kind == SPOT_KIND_AIR_RECON ? 2 : kind;
  for (int ty = (y - range > 0 ? y - range : 0); ty < height && ty <= y + range; ++ty) {
    for (int tx = (x - range > 0 ? x - range : 0); tx < width && tx <= x + range; ++tx) {
      const int d = HexDistance(x, y, tx, ty);
      if (d > range)
        continue;
      // Strongest at the centre and weakest at the rim: level 1, weight 2 and range 3 give 9 at
      // distance 0 and 3 at distance 3.
      int v = level + weight * (range - d + 1);
      if (v > 255)
        v = 255;   // a byte: saturated rather than wrapped
      SpotCell& cell = gSpotMap[ty][tx];
      if (reconUnit != nullptr) {
        // On a tie the unit marked first stays remembered. Slot and owner are one pair per cell,
        // shared by both sides, so a later mark by the other side can replace them.
        if (v > cell.recon[side]) {
          cell.recon[side] = static_cast<u8>(v);
          cell.reconSlot = static_cast<u8>(reconUnit->slot);
          cell.reconOwner = reconUnit->owner;
        }
        continue;
      }
      // The centre and its neighbours get the fixed value whatever the unit's level or range; air
      // recon keeps its graded values even there.
      if (d <= 1 && kind != SPOT_KIND_AIR_RECON)
        v = SPOT_ADJACENT;
      if (v > cell.spot[side])
        cell.spot[side] = static_cast<u8>(v);
    }
  }
}

// Rebuilds the screen of the side opposing this player, since that is what his own spotting has to
// overcome.
void RecalcReconSpotting(int player)
{
  const Player* entry = GetPlayerPtr(player);
  if (entry == nullptr || !entry->inGame)
    return;
  const int other = 1 - (entry->side & 1);
  // The remembered slot and owner stay behind; GetCellReconUnit checks them before use.
  for (int y = 0; y < SPOT_HEIGHT; ++y)
    for (int x = 0; x < SPOT_WIDTH; ++x)
      gSpotMap[y][x].recon[other] = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side != other)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* unit = &gUnitTable[p][s];
      if (unit->status == US_ON_MAP && GetUnitEquipmentOrNone(unit).equipClass == CLASS_RECON)
        MarkSpotArea(GetSpottingRange(unit, false), unit->x, unit->y, other, SPOT_KIND_RECON,
                     unit, unit->level);
    }
  }
}

// Held cities, airfields and ports watch their own surroundings.
static void MarkHeldPlaces(int side)
{
  const int width = MapWidth();
  const int height = MapHeight();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const u32 bits = gScenario.hexes[y][x].bits;
      if ((bits & HEX_OWNER_MASK) == 0 || ((bits & HEX_SIDE) != 0) != (side == 1))
        continue;
      const int terrain = TerrainAt(x, y);
      // At range 1 every marked hex counts as adjacent, so the level of 0 passed here has no
      // effect.
      if (terrain == TERRAIN_CITY || terrain == TERRAIN_AIRFIELD || terrain == TERRAIN_PORT)
        MarkSpotArea(1, x, y, side, SPOT_KIND_UNIT, nullptr, 0);
    }
  }
}

// The screen and the spot values must be complete before step 5, which reads both. The opponents'
// levels are set to 0 first because the update can only raise them.
void RecalcSpotting(int player)
{
  const Player* entry = GetPlayerPtr(player);
  if (entry == nullptr || !entry->inGame)
    return;
  const int side = entry->side & 1;
  // 1. The other side's screening.
  RecalcReconSpotting(player);
  // 2. This side starts from nothing.
  for (int y = 0; y < SPOT_HEIGHT; ++y)
    for (int x = 0; x < SPOT_WIDTH; ++x)
      gSpotMap[y][x].spot[side] = 0;
  // 3. Held places, 4. units; the other side's units are unseen again.
  MarkHeldPlaces(side);
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p))
      continue;
    const bool ownSide = gPlayerTable[p].side == side;
    for (int s = 0; s < MAX_UNITS; ++s) {
      Unit* unit = &gUnitTable[p][s];
      if (ownSide && unit->status == US_ON_MAP)
        MarkSpotArea(GetSpottingRange(unit, false), unit->x, unit->y, side, SPOT_KIND_UNIT,
                     nullptr, unit->level);
      else if (!ownSide)
        SetVisibilityLevel(unit, 0);
    }
  }
  // 5. Every unit's level from the new values.
  UpdateVisibilityAll(0);
  // The player's own side was not reset above, so its units' levels can only rise in these two
  // passes.
  UpdateVisibilityAll(1);
}

// The recon unit a cell remembers, when it is still that side's recon unit on the map.
static Unit* GetCellReconUnit(const SpotCell& cell, int side)
{
  // The pair may name a unit that has since been lost or one of the other side, hence the checks
  // on status, side and class.
  Unit* recon = GetUnitPtr(cell.reconOwner, cell.reconSlot);
  if (recon == nullptr || recon->status != US_ON_MAP || recon->side != side)
    return nullptr;
  return GetUnitEquipmentOrNone(recon).equipClass == CLASS_RECON ? recon : nullptr;
}

// Level from how much the spotting exceeds the screening, against the unit's cover.
static int LevelFromCover(const Unit* unit, int x, int y, bool moved, int margin)
{
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  int profile = equipment.profile;
  if (HasAttachment(unit, ATTACHMENT_CAV))
    profile = profile > 1 ? profile - 1 : 0;
  const int terrain = TerrainAt(x, y);
  int cover = gTerrainConcealment[terrain < 20 ? terrain : 0];
  if (!moved && unit->entrenchment > gTerrainDefence[terrain < 20 ? terrain : 0])
    ++cover;
  cover += unit->level + (HasLeaderAbility(unit, ABILITY_CONCEALMENT) ? 12 : 10);
  int u = cover - profile;
  if (u < 0)
    u = 0;
  const int l = u < margin ? 0 : u - margin;
  if (l <= 2)
    return 4;
  if (l <= 4)
    return 3;
  if (l <= 6)
    return 2;
  if (l <= 8)
    return 1;
  return 0;
}

// Also has a side effect: it can raise the level of the recon unit that screens the cell. Moving
// and firing add to the level even when the screen hides the unit, so a fully screened unit that
// did both still gets 3.
int ComputeVisibilityLevel(const Unit* unit, int x, int y, bool moved, bool fired)
{
  if (unit == nullptr || unit->status != US_ON_MAP || !IsPlayerInGame(unit->owner))
    return 0;
  if (GetUnitEquipmentOrNone(unit).equipClass == CLASS_TAC_BOMBER)
    return 4;
  const int side = unit->side & 1;
  const SpotCell& cell = *GetSpotCell(x, y);
  const int e = cell.spot[1 - side];
  // A nonzero gReconSpotting switches screening off, so the opponent's spotting counts in full.
  const int s = gReconSpotting ? 0 : cell.recon[side];
  if (e != 0 && s != 0) {
    // The screen itself is seen where both values meet.
    Unit* recon = GetCellReconUnit(cell, side);
    if (recon != nullptr && VisibilityLevel(recon) < RECON_SEEN_LEVEL)
      SetVisibilityLevel(recon, RECON_SEEN_LEVEL);
  }
  // Equal values hide the unit, which also covers a cell nobody spots (0 against 0). With 9
  // against 4 the margin is 5.
  int level = s >= e ? 0 : LevelFromCover(unit, x, y, moved, e - s);
  if (moved)
    level += 1;
  if (fired)
    level += 2;
  return level > 4 ? 4 : level;
}

// True only when the level rose and is now at least 2. A rise from 0 to 1 is stored but reported
// as false.
bool UpdateUnitVisibility(Unit* unit)
{
  if (unit == nullptr || unit->status != US_ON_MAP || !IsPlayerInGame(unit->owner))
    return false;
  const int level = ComputeVisibilityLevel(unit, unit->x, unit->y,
                                           (unit->flags & UF_SPOT_MOVED) != 0,
                                           (unit->flags & UF_SPOT_FIRED) != 0);
  if (level <= VisibilityLevel(unit))
    return false;
  SetVisibilityLevel(unit, level);
  return level >= 2;
}

// Here side is the one that looks: its own units are skipped and the others' are updated.
bool UpdateVisibilityAll(int side)
{
  bool seen = false;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side == side)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s)
      if (gUnitTable[p][s].status == US_ON_MAP && UpdateUnitVisibility(&gUnitTable[p][s]))
        seen = true;
  }
  return seen;
}

// Changes spot values only; units along the way get new levels at the next visibility update. An
// air unit marks just its present position, and nothing while UF_FLYING_OUT is set.
void MarkSpottingAlongPath(const Unit* unit)
{
  if (unit == nullptr || unit->pathSlot >= MOVE_TRACKS)
    return;
  const int range = GetSpottingRange(unit, false);
  const int side = unit->side & 1;
  if (GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR) {
    if (!(unit->flags & UF_FLYING_OUT))
      MarkSpotArea(range, unit->x, unit->y, side, SPOT_KIND_UNIT, nullptr, unit->level);
    return;
  }
  const PathStep* path = gUnitPaths[unit->pathSlot];
  // The stored length is itself a valid index, so length + 1 steps are marked, down to step 0.
  for (int i = gUnitPathLength[unit->pathSlot]; i >= 0; --i)
    MarkSpotArea(range, path[i].x, path[i].y, side, SPOT_KIND_UNIT, nullptr, unit->level);
}
