// Hex geometry: steps, directions, distances, pixels and the cell accessors.
#include <gtest/gtest.h>

#include <cstring>
#include <queue>
#include <vector>

#include "game/combat_values.h"
#include "game/hex.h"
#include "shell/frame_loop.h"
#include "shell/map_surface.h"

namespace {

void SetMapSize(int width, int height)
{
    ClearMapData();
    gMapWidth = s16(width);
    gMapHeight = s16(height);
}

}  // namespace

TEST(HexStep, NeighbourTable)
{
    SetMapSize(45, 40);
    struct Case { int x, y, direction; bool ok; int nx, ny; };
    const Case cases[] = {
        {4, 0, 1, false, 0, 0},   // new column 5 is odd: the row would go to -1
        {5, 0, 1, true, 6, 0},
        {4, 7, 3, true, 5, 7},
        {5, 7, 3, true, 6, 8},
        {4, 7, 2, true, 5, 7},    // east is a diagonal, not a seventh neighbour
        {4, 7, 6, true, 3, 7},
        {5, 7, 7, true, 4, 7},
        {4, 7, 7, true, 3, 6},
        {4, 7, 5, true, 3, 7},
        {5, 7, 5, true, 4, 8},
        {3, 0, 0, false, 0, 0},
        {0, 3, 6, false, 0, 0},
        {0, 3, 7, false, 0, 0},
        {44, 3, 2, false, 0, 0},  // x + 1 would reach the width
        {3, 39, 4, false, 0, 0},
        {4, 39, 3, true, 5, 39},  // new column 5 is odd: stays on row 39
        {3, 39, 3, false, 0, 0},  // new column 4 is even: row 40
        {3, 7, 8, true, 3, 7},    // no such direction: unchanged, accepted
        {-1, 3, 2, false, 0, 0},  // negative hexes are never stepped into the map
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        const bool ok = StepToNeighbour(c.direction, &x, &y);
        EXPECT_EQ(ok, c.ok) << c.x << "," << c.y << " dir " << c.direction;
        if (ok && c.ok) {
            EXPECT_EQ(x, c.nx) << c.x << "," << c.y << " dir " << c.direction;
            EXPECT_EQ(y, c.ny) << c.x << "," << c.y << " dir " << c.direction;
        }
    }
    // A smaller map bounds the steps by its own size.
    SetMapSize(10, 8);
    int x = 9, y = 2;
    EXPECT_FALSE(StepToNeighbour(DIR_EAST, &x, &y));
    x = 2, y = 7;
    EXPECT_FALSE(StepToNeighbour(DIR_SOUTH, &x, &y));
}

TEST(HexDistance, EdgeCasesAndSpan)
{
    struct Case { int x1, y1, x2, y2, distance; };
    const Case cases[] = {
        {0, 0, 1, 0, 1}, {0, 0, 2, 0, 2}, {0, 0, 0, 3, 3}, {1, 0, 2, 1, 1},
        {3, 3, 3, 3, 0}, {2, 5, 8, 5, 6}, {2, 5, 2, 1, 4}, {0, 0, 44, 39, 61},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexDistance(c.x1, c.y1, c.x2, c.y2), c.distance) << c.x1 << "," << c.y1;
        EXPECT_EQ(HexDistance(c.x2, c.y2, c.x1, c.y1), c.distance) << "reversed";
    }
    EXPECT_EQ(HexSpan(0, 0, 6, 3), 7);
    EXPECT_EQ(HexSpan(6, 3, 0, 0), 7);
    EXPECT_EQ(HexSpan(2, 2, 3, 9), 7);
    EXPECT_EQ(HexSpan(4, 4, 4, 4), 0);
}

// The distance is the least number of steps on a full map.
TEST(HexDistance, EqualsBreadthFirstStepsOnAFullMap)
{
    SetMapSize(45, 40);
    const int cells = 45 * 40;
    for (int source = 0; source < cells; source += 13) {
        std::vector<int> steps(cells, -1);
        std::queue<int> open;
        steps[source] = 0;
        open.push(source);
        while (!open.empty()) {
            const int at = open.front();
            open.pop();
            for (int d = 0; d < DIR_COUNT; ++d) {
                int x = at % 45, y = at / 45;
                if (StepToNeighbour(d, &x, &y) && steps[y * 45 + x] < 0) {
                    steps[y * 45 + x] = steps[at] + 1;
                    open.push(y * 45 + x);
                }
            }
        }
        for (int cell = 0; cell < cells; ++cell)
            ASSERT_EQ(HexDistance(source % 45, source / 45, cell % 45, cell / 45), steps[cell])
                << "from " << source % 45 << "," << source / 45 << " to " << cell % 45 << "," << cell / 45;
    }
}

TEST(HexDirection, TiesAndNeighbours)
{
    struct Case { int x1, y1, x2, y2, direction; u8 mask; };
    const Case cases[] = {
        {2, 2, 2, 2, 0, 0x00},
        {2, 2, 4, 2, 2, 0x0a},   // same row line, even columns apart
        {4, 2, 2, 2, 6, 0xa0},
        {2, 2, 3, 2, 3, 0x00},   // the odd column is lower
        {2, 2, 2, 0, 0, 0x00},
        {2, 2, 2, 5, 4, 0x00},
        {2, 2, 3, 3, 3, 0x18},   // exactly on a diagonal: south-east then south, or the reverse
        {3, 3, 2, 2, 7, 0x81},
        {2, 2, 3, 0, 1, 0x03},
        {3, 3, 2, 5, 5, 0x30},
        {2, 2, 4, 4, 3, 0x00},   // shallower than the diagonal
        {2, 2, 8, 3, 3, 0x00},   // shallower than the diagonal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionTo(c.x1, c.y1, c.x2, c.y2), c.direction) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        EXPECT_EQ(gDirectionMask, c.mask) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
    // Toward each of the six true neighbours the direction is the step's own.
    SetMapSize(45, 40);
    for (int column : {4, 5}) {
        for (int d : {0, 1, 3, 4, 5, 7}) {
            int x = column, y = 6;
            ASSERT_TRUE(StepToNeighbour(d, &x, &y));
            EXPECT_EQ(DirectionTo(column, 6, x, y), d) << "column " << column;
        }
    }
}

TEST(HexPixels, CentresAndTheirReverse)
{
    EXPECT_EQ(HexColumnToX(1), 30);
    EXPECT_EQ(HexColumnToX(0), -15);
    EXPECT_EQ(HexRowToY(2, 3), 150);
    EXPECT_EQ(HexRowToY(3, 3), 175);
    int px = 0, py = 0;
    HexToPixel(5, 2, &px, &py);
    EXPECT_EQ(px, 210);
    EXPECT_EQ(py, 125);

    // Every centre and points near it come back to its hex.
    static const int offsets[][2] = {{0, 0}, {14, 20}, {-14, -24}, {-20, 0}, {20, -1}};
    for (int column = 1; column < 45; ++column) {
        for (int row = 0; row < 40; ++row) {
            HexToPixel(column, row, &px, &py);
            for (const auto& offset : offsets) {
                if (py + offset[1] < 0)
                    continue;
                int c = -9, r = -9;
                ASSERT_TRUE(MapPixelToHex(px + offset[0], py + offset[1], &c, &r));
                EXPECT_EQ(c, column) << column << "," << row << " +" << offset[0] << "," << offset[1];
                EXPECT_EQ(r, row) << column << "," << row << " +" << offset[0] << "," << offset[1];
            }
        }
    }
    int c = 0, r = 0;
    EXPECT_FALSE(MapPixelToHex(10, -30, &c, &r));   // above the first row
}

TEST(HexPixels, ScreenPointsOutsideTheViewLeaveTheOutputs)
{
    gViewLeft = 0, gViewTop = 22, gViewRight = 799, gViewBottom = 571;
    gScrollX = 90, gScrollY = 50;
    int c = 77, r = 88;
    EXPECT_FALSE(ScreenToHex(400, 580, &c, &r));   // the status line
    EXPECT_FALSE(ScreenToHex(400, 21, &c, &r));
    EXPECT_EQ(c, 77);
    EXPECT_EQ(r, 88);
    // The view's edges belong to it: its top-left pixel is map pixel (90, 50).
    ASSERT_TRUE(ScreenToHex(0, 22, &c, &r));
    int ec = 0, er = 0;
    MapPixelToHex(90, 50, &ec, &er);
    EXPECT_EQ(c, ec);
    EXPECT_EQ(r, er);
    EXPECT_TRUE(ScreenToHex(799, 571, &c, &r));
    gScrollX = gScrollY = 0;
}

TEST(HexCells, TerrainRoadsAndBounds)
{
    SetMapSize(10, 8);
    gMap.hexes[3][4].terrain = TERRAIN_FOREST;
    gMap.hexes[3][4].roads = 0x05;
    gMap.hexes[0][0].terrain = TERRAIN_CITY;
    gMap.hexes[2][12].terrain = TERRAIN_HILL;   // beyond this map's width
    EXPECT_EQ(TerrainAt(4, 3), TERRAIN_FOREST);
    EXPECT_TRUE(HexHasRoad(4, 3));
    EXPECT_FALSE(HexHasRoad(5, 3));
    EXPECT_EQ(TerrainAt(12, 2), TERRAIN_CLEAR);
    EXPECT_EQ(TerrainAt(-1, 3), TERRAIN_CLEAR);
    EXPECT_EQ(TerrainAt(4, -1), TERRAIN_CLEAR);
    EXPECT_FALSE(HexHasRoad(-4, 3));
    gCombatTableDump = 1;
    EXPECT_EQ(TerrainAt(4, 3), TERRAIN_CLEAR);
    gCombatTableDump = 0;

    const u8* base = reinterpret_cast<const u8*>(&gMap);
    struct Case { int x, y; ptrdiff_t offset; };
    const Case cases[] = {
        {0, 0, 6}, {4, 3, 6 + 3 * 315 + 4 * 7}, {44, 39, 6 + 39 * 315 + 44 * 7},
        {45, 0, 6}, {0, 40, 6}, {-1, 5, 6}, {5, -1, 6},
    };
    for (const Case& c : cases) {
        const u8* cell = reinterpret_cast<const u8*>(MapCellPtr(c.x, c.y));
        EXPECT_EQ(cell - base, c.offset) << c.x << "," << c.y;
        EXPECT_EQ(reinterpret_cast<const u8*>(&MapCellPtr(c.x, c.y)->terrain) - cell, 4);
    }
}
