// spotting.h -- the spot map, spotting ranges and the visibility of units (fog of war).
//
// Each side's units, and the cities, airfields and ports it holds, spread spot values over
// the hexes around them; recon units spread a screening value for their own side. From
// those, each unit gets a visibility level 0-4 to the other side (low nibble of its
// visibility byte; 2 and above count as seen). gSpotMap is saved with games. Main thread.
#pragma once

#include <cstddef>

#include "game/unit.h"
#include "platform/types.h"

constexpr int SPOT_WIDTH = 45;
constexpr int SPOT_HEIGHT = 40;
constexpr u8 SPOT_ADJACENT = 99;   // spot value within one hex: always seen

// MarkSpotArea kinds.
enum : int { SPOT_KIND_RECON = 1, SPOT_KIND_UNIT = 2, SPOT_KIND_AIR_RECON = 10 };

#pragma pack(push, 1)
struct SpotCell {
  u8 spot[2];     // how well side s sees the hex
  u8 recon[2];    // screening produced by side s's recon units
  u8 reconSlot;   // the recon unit that set the highest recon value
  u8 reconOwner;
};
#pragma pack(pop)
static_assert(sizeof(SpotCell) == 6);
static_assert(offsetof(SpotCell, recon) == 2);
static_assert(offsetof(SpotCell, reconSlot) == 4);

extern SpotCell gSpotMap[SPOT_HEIGHT][SPOT_WIDTH];   // cell (x, y) at byte y * 270 + x * 6
static_assert(sizeof(gSpotMap) == 10800);

extern u8 gFogOfWar;        // 1: a side sees enemy units only as far as its spotting reaches
extern u8 gReconSpotting;   // set while an air reconnaissance marks: screening is ignored
extern const u8 gTerrainConcealment[20];

// Zeroes the spot map.
void ClearSpotMap();

// The cell of (x, y); the cell of (0, 0) outside 45 x 40 (never null).
SpotCell* GetSpotCell(int x, int y);

// The unit's spotting range, at least 1; unless ignoreConditions, halved at night and cut
// by the weather (with weather effects on). 1 for a null unit.
int GetSpottingRange(const Unit* unit, bool ignoreConditions);

// Raises the values of side within range of (x, y): v = level + w * (range - d + 1), w = 2
// for an air reconnaissance, else kind; saturated at 255. With a recon unit the side's
// screening rises (and remembers the unit); without, the side's spot value (99 next to it,
// except for an air reconnaissance).
void MarkSpotArea(int range, int x, int y, int side, int kind, const Unit* reconUnit, int level);

// Rebuilds the spot values of the player's side and the other side's screening, resets the
// other side's units to level 0 and updates every unit's visibility.
void RecalcSpotting(int player);

// Rebuilds the screening of the other side's recon units (they screen their own side).
void RecalcReconSpotting(int player);

// The level 0-4 at which the other side sees the unit at (x, y).
int ComputeVisibilityLevel(const Unit* unit, int x, int y, bool moved, bool fired);

// Raises (never lowers) the unit's level; true when it rose to 2 or more.
bool UpdateUnitVisibility(Unit* unit);

// UpdateUnitVisibility for every unit on the map not of that side; true when any became
// seen.
bool UpdateVisibilityAll(int side);

// The spotting of a finished move along the unit's path: an air unit around its final hex
// only (and not while flying out), a ground unit around every hex of its path.
void MarkSpottingAlongPath(const Unit* unit);

