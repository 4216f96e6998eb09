// hex.cpp -- hex geometry and the bounded map-cell accessors.
// Coordinates are 16-bit and handled as unsigned by the steps and bounds, so a hex left
// of or above the map is refused rather than wrapped.
#include "game/hex.h"

#include <cstdlib>

#include "game/combat_values.h"
#include "game/movemap.h"
#include "game/unit.h"
#include "shell/frame_loop.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"

// Converts between hex coordinates, map pixels and screen pixels, measures directions and
// distances, and reads map cells within bounds. Odd columns sit half a hex lower than even ones;
// the steps, DoubledRow, HexRowToY and RowAtPixel all depend on that rule and must change
// together. ScreenToHex removes the view offset, adds the scroll and leaves the search to
// MapPixelToHex. The sprite functions go from a hex to its occupant, then to that unit's map
// object flags.
const HexGeometry gHexGeometry[1] = {
    {{{44, 0}, {44, 0}, {59, 24}, {59, 25}, {44, 49}, {44, 49},
      {15, 49}, {15, 49}, {0, 25}, {0, 24}, {15, 0}, {15, 0}}},
};
u8 gMapZoom = 0;
// A second result of DirectionTo, reset at each call, so read it before the next one.
u8 gDirectionMask = 0;

static_assert(HEX_COLUMN_SPACING == 44 + 1 && HEX_WIDTH == 59 + 1 && HEX_HEIGHT == 49 + 1,
              "the spacings follow from the outline");

// Map object flags.
constexpr u32 MOF_DRAWN = 0x1;
constexpr u32 MOF_HIDDEN = 0x10;

static bool IsOddColumn(int column)
{
    return (column & 1) != 0;
}

// A changed coordinate must stay within 0 .. limit-1.
static bool ShiftCoordinate(int* value, int delta, int limit)
{
    // The mask turns -1 into 65535, so adding 1 gives 65536 and is refused instead of landing on
    // 0. The moved value is stored even on failure, so callers must not use the coordinates after
    // a false result.
    const int moved = (*value & 0xFFFF) + delta;
    *value = moved;
    return moved >= 0 && moved < limit;
}

bool StepToNeighbour(int direction, int* x, int* y)
{
    const int width = gMapWidth;
    const int height = gMapHeight;
    switch (direction) {
    case DIR_NORTH:
        return ShiftCoordinate(y, -1, height);
    case DIR_NORTH_EAST:
        if (!ShiftCoordinate(x, 1, width))
            return false;
        // x has already moved, so the parity tested is that of the new column. Going north-east
        // from (2, 3) gives (3, 2), but from (3, 3) it gives (4, 3).
        return !IsOddColumn(*x) || ShiftCoordinate(y, -1, height);
    case DIR_EAST:
        return ShiftCoordinate(x, 1, width);
    case DIR_SOUTH_EAST:
        if (!ShiftCoordinate(x, 1, width))
            return false;
        return IsOddColumn(*x) || ShiftCoordinate(y, 1, height);
    case DIR_SOUTH:
        return ShiftCoordinate(y, 1, height);
    case DIR_SOUTH_WEST:
        if (!ShiftCoordinate(x, -1, width))
            return false;
        return IsOddColumn(*x) || ShiftCoordinate(y, 1, height);
    case DIR_WEST:
        return ShiftCoordinate(x, -1, width);
    case DIR_NORTH_WEST:
        if (!ShiftCoordinate(x, -1, width))
            return false;
        return !IsOddColumn(*x) || ShiftCoordinate(y, -1, height);
    default:
        return true;
    }
}

// Rows in half-hex units: odd columns sit half a hex lower.
static int DoubledRow(int column, int row)
{
    return 2 * row + (IsOddColumn(column) ? 1 : 0);
}

int DirectionTo(int x1, int y1, int x2, int y2)
{
    gDirectionMask = 0;
    if (x1 == x2 && y1 == y2)
        return DIR_NORTH;
    const int dx = 2 * x2 - 2 * x1;
    // Columns and rows are both doubled so that half-hex offsets stay whole numbers.
    const int dy = DoubledRow(x2, y2) - DoubledRow(x1, y1);
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    if (ay == 0 && (ax / 2) % 2 == 0) {
        gDirectionMask = dx > 0 ? 0x0a : 0xa0;
        return dx > 0 ? DIR_EAST : DIR_WEST;
    }
    if (2 * ay <= 3 * ax) {
        static const int diagonals[2][2] = {{DIR_SOUTH_EAST, DIR_NORTH_EAST},
                                            {DIR_SOUTH_WEST, DIR_NORTH_WEST}};
        static const u8 masks[2][2] = {{0x18, 0x03}, {0x30, 0x81}};
        const int west = dx < 0 ? 1 : 0;
        const int north = dy < 0 ? 1 : 0;
        // Only an exact tie sets the mask. From (0, 0) to (1, 1), dx is 2 and dy is 3, so 6 equals
        // 6: the mask is 0x18 and the result south-east. To (1, 2), dy is 5, and 10 > 6 gives
        // south.
        if (2 * ay == 3 * ax)
            gDirectionMask = masks[west][north];
        return diagonals[west][north];
    }
    return dy > 0 ? DIR_SOUTH : DIR_NORTH;
}

s16 HexDistance(int x1, int y1, int x2, int y2)
{
    const int n = std::abs(x2 - x1);
    const int m = std::abs(DoubledRow(x2, y2) - DoubledRow(x1, y1));
    // Each column step also covers one half row, so only the remaining half rows cost extra, two
    // per step. From (0, 0) to (1, 1), n is 1 and m is 3, giving 2.
    return s16(m < n ? n : n + (m - n) / 2);
}

// An estimate from raw columns and rows that ignores the column offset: the larger difference plus
// half the smaller, so 4 and 3 give 5. Use HexDistance for a count of steps.
u8 HexSpan(int x1, int y1, int x2, int y2)
{
    const int ax = std::abs(x1 - x2);
    const int ay = std::abs(y1 - y2);
    return u8(ax > ay ? ax + ay / 2 : ay + ax / 2);
}

int HexColumnToX(int column)
{
    // Gives the centre, not the left edge: column 1 is at 30 and column 0 at -15, partly off the
    // map.
    return (column - 1) * HEX_COLUMN_SPACING + HEX_WIDTH / 2;
}

int HexRowToY(int column, int row)
{
    return row * HEX_HEIGHT + (IsOddColumn(column) ? HEX_HEIGHT / 2 : 0);
}

void HexToPixel(int column, int row, int* px, int* py)
{
    *px = HexColumnToX(column);
    *py = HexRowToY(column, row);
}

static int FloorDiv(int a, int b)
{
    const int q = a / b;
    // C++ division rounds toward zero, so -1 / 45 would give 0; the correction makes it -1 and
    // keeps pixels left of the map out of column 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The row of a column whose hex holds pixel row py: centre - 25 <= py < centre + 25.
static int RowAtPixel(int column, int py)
{
    const int half = HEX_HEIGHT / 2;
    return IsOddColumn(column) ? FloorDiv(py, HEX_HEIGHT) : FloorDiv(py + half, HEX_HEIGHT);
}

static int SquaredDistanceToCentre(int column, int row, int px, int py)
{
    const int dx = px - HexColumnToX(column);
    const int dy = py - HexRowToY(column, row);
    return dx * dx + dy * dy;
}

bool MapPixelToHex(int px, int py, int* column, int* row)
{
    const int k = FloorDiv(px, HEX_COLUMN_SPACING);
    const int rightRow = RowAtPixel(k + 1, py);
    const int leftRow = RowAtPixel(k, py);
    // The nearer centre wins, and a tie goes to the left column. For pixel (50, 30), hex (1, 0)
    // has squared distance 425 and hex (2, 1) has 1025, so the result is (1, 0).
    const bool right = SquaredDistanceToCentre(k + 1, rightRow, px, py)
                       < SquaredDistanceToCentre(k, leftRow, px, py);
    *column = right ? k + 1 : k;
    *row = right ? rightRow : leftRow;
    // Only negative results are refused; the hex may still lie past the right or bottom edge of
    // the map.
    return *column >= 0 && *row >= 0;
}

bool ScreenToHex(int sx, int sy, int* column, int* row)
{
    if (sx < gViewLeft || sy < gViewTop || sx > gViewRight || sy > gViewBottom)
        return false;
    return MapPixelToHex(sx - gViewLeft + gScrollX, sy - gViewTop + gScrollY, column, row);
}

static bool IsOnMap(int x, int y)
{
    // The unsigned casts turn negative coordinates into huge values, so one comparison covers both
    // ends.
    return static_cast<unsigned>(x) < static_cast<unsigned>(gMapWidth)
           && static_cast<unsigned>(y) < static_cast<unsigned>(gMapHeight)
           && x < MAP_MAX_WIDTH && y < MAP_MAX_HEIGHT;
}

int TerrainAt(int x, int y)
{
    if (!IsOnMap(x, y) || gCombatTableDump)
        return TERRAIN_CLEAR;
    return gMap.hexes[y][x].terrain;
}

bool HexHasRoad(int x, int y)
{
    return IsOnMap(x, y) && gMap.hexes[y][x].roads != 0;
}

// Checks the array's size, not the current map's, and does not return null. A write through the
// result for a bad hex would change cell (0, 0).
MapHex* MapCellPtr(int x, int y)
{
    // Compared unsigned: negative hexes fall back to (0, 0) like too-large ones.
    if (static_cast<unsigned>(x) >= MAP_MAX_WIDTH || static_cast<unsigned>(y) >= MAP_MAX_HEIGHT)
        return &gMap.hexes[0][0];
    return &gMap.hexes[y][x];
}

// The map object flags of the unit in a layer of the hex, or null.
static u32* GetOccupantObjectFlags(int x, int y, int layer)
{
    if (layer != 0 && layer != 1)
        return nullptr;
    int player = -1;
    int slot = -1;
    if (!GetMoveCellOccupant(x, y, layer, &player, &slot))
        return nullptr;
    const Unit* unit = GetUnitPtr(player, slot);
    return unit != nullptr ? GetMapObjectFlags(unit->mapObject) : nullptr;
}

void HideOccupantSprite(int x, int y, int layer)
{
    if (u32* flags = GetOccupantObjectFlags(x, y, layer))
        *flags |= MOF_HIDDEN;
}

void ShowOccupantSprite(int x, int y, int layer)
{
    if (u32* flags = GetOccupantObjectFlags(x, y, layer))
        *flags = (*flags & ~MOF_HIDDEN) | MOF_DRAWN;
}
