// hex.h -- hex geometry (neighbours, directions, distances, pixels) and the bounded
// accessors to the map's cells.
//
// Hexes are (column x, row y); every odd column sits half a hex lower than the even ones
// beside it. Directions 0-7: 0 north, 1 north-east, 2 east, 3 south-east, 4 south,
// 5 south-west, 6 west, 7 north-west. 2 and 6 are not extra neighbours: east of (x, y) is
// (x + 1, y), the north-east neighbour from an odd column and the south-east one from an
// even column; likewise west.
#pragma once

#include "game/map.h"
#include "platform/types.h"

enum : int {
    DIR_NORTH = 0, DIR_NORTH_EAST = 1, DIR_EAST = 2, DIR_SOUTH_EAST = 3,
    DIR_SOUTH = 4, DIR_SOUTH_WEST = 5, DIR_WEST = 6, DIR_NORTH_WEST = 7,
    DIR_COUNT = 8,
};

// The hex outline: six corners, each given twice, as (x, y) pixel pairs.
struct HexGeometry {
    u8 outline[12][2];
};
extern const HexGeometry gHexGeometry[1];
extern u8 gMapZoom;   // selects the geometry record; stays 0

constexpr int HEX_COLUMN_SPACING = 45;   // pixels between column centres
constexpr int HEX_WIDTH = 60;
constexpr int HEX_HEIGHT = 50;           // also the row spacing

// Left by DirectionTo: the bits of the two directions that are equally good, 0 when one
// direction is best.
extern u8 gDirectionMask;

// Steps: neighbours, directions, distances ---------------------------------------

// Moves (*x, *y) one hex in direction 0-7 within the map (gMapWidth x gMapHeight). False
// when the step would leave the map; then the coordinates may hold a partial step and
// must not be used. A direction above 7 changes nothing and returns true.
bool StepToNeighbour(int direction, int* x, int* y);

// Direction 0-7 from hex 1 toward hex 2 (0 for the same hex); sets gDirectionMask.
int DirectionTo(int x1, int y1, int x2, int y2);

// Number of hex steps between two hexes.
s16 HexDistance(int x1, int y1, int x2, int y2);

// The larger of |x1 - x2| and |y1 - y2| plus half the smaller: a cheap radius estimate,
// not the hex distance.
u8 HexSpan(int x1, int y1, int x2, int y2);

// Pixels ------------------------------------------------------------------------

// Centre of a hex on the 1920 x 1920 map surface.
int HexColumnToX(int column);            // (column - 1) * 45 + 30
int HexRowToY(int column, int row);      // row * 50, + 25 on odd columns
void HexToPixel(int column, int row, int* px, int* py);

// The hex under a map-surface pixel. False when the column or row is negative; hexes
// beyond the map are not refused here, so callers check them against the map size.
bool MapPixelToHex(int px, int py, int* column, int* row);

// The hex under a screen point of the map view; false, writing nothing, for a point
// outside the view (its edges belong to it).
bool ScreenToHex(int sx, int sy, int* column, int* row);

// Map cells ----------------------------------------------------------------------

// Terrain 0-19 of a hex; Clear outside the map or while the combat-table dump runs.
int TerrainAt(int x, int y);

// True when a road leaves the hex; false outside the map.
bool HexHasRoad(int x, int y);

// The map cell of (x, y); the cell of (0, 0) for a hex outside 0-44 x 0-39 (never null).
MapHex* MapCellPtr(int x, int y);

// Occupant sprites ---------------------------------------------------------------

// Hides (or shows again) the map object of the unit that the move map records in layer
// 0 (ground) or 1 (air) of the hex, while an effect plays over it. Other layers, and a
// hex with no such unit, do nothing.
void HideOccupantSprite(int x, int y, int layer);
void ShowOccupantSprite(int x, int y, int layer);
