// terrain_art_test.cpp -- map pictures painted from a map made in code: every terrain shows
// apart from every other, roads and bridges land where the road bits say, tiles cut whole.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/hex.h"
#include "game/map.h"
#include "tools/art/terrain_art.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The mean colour of the 24 x 20 box around a hex centre.
Rgb MeanAround(const Canvas& c, int column, int row)
{
  int px = 0, py = 0;
  HexToPixel(column, row, &px, &py);
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = py - 10; y < py + 10; ++y)
    for (int x = px - 12; x < px + 12; ++x) {
      const u16 p = c.At(x, y);
      r += (p >> 11) << 3;
      g += ((p >> 5) & 63) << 2;
      b += (p & 31) << 3;
      ++n;
    }
  return {int(r / n), int(g / n), int(b / n)};
}

class TerrainArtTest : public ::testing::Test {
protected:
  void SetUp() override { ClearMapData(); }
  void TearDown() override { ClearMapData(); }
};

// Terrain t fills column 2t+1 of a 41 x 4 map (clear between), so each sits among clear
// hexes and only its own look tells it.
TEST_F(TerrainArtTest, EveryTerrainLooksUnlikeEveryOther)
{
  gMap.width = 41;
  gMap.height = 4;
  for (int t = 0; t < TERRAIN_COUNT; ++t)
    for (int row = 0; row < 4; ++row)
      gMap.hexes[row][2 * t + 1].terrain = u16(t);
  const Canvas picture = PaintMapPicture();
  Rgb mean[TERRAIN_COUNT];
  for (int t = 0; t < TERRAIN_COUNT; ++t)
    mean[t] = MeanAround(picture, 2 * t + 1, 1);
  for (int a = 0; a < TERRAIN_COUNT; ++a)
    for (int b = a + 1; b < TERRAIN_COUNT; ++b) {
      const int distance = std::abs(mean[a].r - mean[b].r) + std::abs(mean[a].g - mean[b].g) +
                           std::abs(mean[a].b - mean[b].b);
      EXPECT_GE(distance, 12) << "terrain " << a << " and " << b;
    }
}

TEST_F(TerrainArtTest, PictureIsWholeTilesAsFarAsTheHexesReach)
{
  gMap.width = 10;
  gMap.height = 9;
  const Canvas small = PaintMapPicture();
  EXPECT_EQ(small.Width(), 640);    // the last column's right edge is at 9 * 45 + 15
  EXPECT_EQ(small.Height(), 480);   // 9 rows of 50, half a hex more on odd columns
  gMap.width = 45;
  gMap.height = 40;
  const Canvas full = PaintMapPicture();
  EXPECT_EQ(full.Width(), 1920);
  EXPECT_EQ(full.Height(), 1920);
  Canvas tile(1, 1);
  ASSERT_TRUE(CutMapTile(full, 2, 3, tile));
  EXPECT_EQ(tile.Width(), 640);
  EXPECT_EQ(tile.Height(), 480);
  EXPECT_EQ(tile.At(0, 0), full.At(1280, 1440));
  EXPECT_FALSE(CutMapTile(small, 1, 0, tile));
  EXPECT_FALSE(CutMapTile(small, 0, 1, tile));
}

TEST_F(TerrainArtTest, RoadsAndBridgesFollowTheRoadBits)
{
  gMap.width = 8;
  gMap.height = 6;
  // A road south from (2, 1) to (2, 2) over a river hex, and none from (5, 1) to (5, 2).
  gMap.hexes[2][2].terrain = TERRAIN_RIVER;
  gMap.hexes[1][2].roads = 1 << DIR_SOUTH;
  gMap.hexes[2][2].roads = 1 << DIR_NORTH;
  const Canvas a = PaintMapPicture();
  const Canvas b = PaintMapPicture();
  int x0, y0, x1, y1;
  HexToPixel(2, 1, &x0, &y0);
  HexToPixel(2, 2, &x1, &y1);
  const u16 roadMiddle = a.At((x0 + x1) / 2, (y0 + y1) / 2);
  HexToPixel(5, 1, &x0, &y0);
  HexToPixel(5, 2, &x1, &y1);
  const u16 fieldMiddle = a.At((x0 + x1) / 2, (y0 + y1) / 2);
  EXPECT_NE(roadMiddle, fieldMiddle);
  // The bridge deck covers the river at the river hex's centre: not water blue.
  HexToPixel(2, 2, &x1, &y1);
  const u16 deck = a.At(x1, y1);
  EXPECT_LT(deck & 31, 26) << "blue water at the bridge";
  EXPECT_GT(deck >> 11, 12) << "a light deck";
  // Same map, same pixels.
  for (int y = 0; y < a.Height(); y += 7)
    for (int x = 0; x < a.Width(); x += 7)
      ASSERT_EQ(a.At(x, y), b.At(x, y));
}

}  // namespace
