// map_surface_test.cpp -- picture tiles, view clamps, the overview, shading and the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "platform/files.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/hotspot.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/shape_writer.h"
#include "tests/shell/map_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Writes picture tiles as shape files into a temporary program folder, loads them with
// LoadMapImage and checks the resulting sizes, scroll limits and pixels. Loading fills gMapSurface
// and a clean copy, from which the picture is restored when lines or sprites have to go. The
// overview, grid, bridge and shading tests draw from or onto the same surface, and the shading
// tests use the base fixture's pattern without loading tiles. Sizes, scroll and current picture
// are globals, so tests set the ones they depend on.
class MapSurfaceTest : public MapTest {
 protected:
  void SetUp() override
  {
    MapTest::SetUp();
    // The folder must be set before InitGamePaths, which works out the game's paths from it.
    plat::SetProgramFolder(temp.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
    // No picture counts as loaded, so the first LoadMapImage reads the tiles instead of restoring
    // a picture already on the surface.
    gCurrentMap = -1;
  }
  void TearDown() override
  {
    // Done here because temp, a member, is destroyed only after TearDown.
    plat::SetProgramFolder(nullptr);
    gCurrentMap = -1;
    MapTest::TearDown();
  }
  // Tile (column, row) of a picture: w x h pixels of one value.
  void PutTile(int picture, int column, int row, int w, int h, u16 value)
  {
    std::vector<u16> pixels(size_t(w) * h, value);
    ShapeFrameSource frame{w, h, 0, 0, 0, 0, pixels.data(), true};
    std::vector<u8> image;
    ASSERT_TRUE(WriteShapeImage(&frame, 1, image));
    char name[32];
    // The name is a two-digit picture number, then column, then row: picture 5, column 2, row 0
    // gives map/map0520.s16.
    std::snprintf(name, sizeof name, picture < 10 ? "map/map0%i%i%i.s16" : "map/map%i%i%i.s16", picture, column, row);
    temp.Put(name, image);
  }
  TempFolder temp;
};

TEST_F(MapSurfaceTest, TwoByTwoTilesGiveTheWidenedWidthAndTheHexCounts)
{
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column)
      PutTile(12, column, row, 640, 480, u16(0x1000 + column + 2 * row));
  ASSERT_EQ(LoadMapImage(12), 1);
  // Two tiles make 1280 pixels and the width is given 40 more, but the hex counts below come from
  // the plain 1280 x 960.
  EXPECT_EQ(gMapPixelWidth, 1320);
  EXPECT_EQ(gMapPixelHeight, 960);
  int column = 0, row = 0;
  ASSERT_TRUE(MapPixelToHex(1280, 960, &column, &row));
  EXPECT_EQ(gMapWidth, column + 1);
  EXPECT_EQ(gMapHeight, row + 1);
  // Tile values are 0x1000 + column + 2 * row, so (700, 500), in column 1 and row 1, reads 0x1003.
  EXPECT_EQ(PixelAt(gMapSurface, 700, 500), 0x1003);
  EXPECT_EQ(PixelAt(gCleanMapSurface, 700, 10), 0x1001);
  EXPECT_EQ(PixelAt(gMapSurface, 1300, 10), 0);   // past the picture: black
  EXPECT_EQ(gCurrentMap, 12);
  // Again while it is on the surface: restored, the same size.
  gMapSurface->Fill(nullptr, 0x4444);
  ASSERT_EQ(LoadMapImage(12), 1);
  EXPECT_EQ(gMapPixelWidth, 1320);
  EXPECT_EQ(PixelAt(gMapSurface, 700, 500), 0x1003);
}

TEST_F(MapSurfaceTest, AMissingTileEndsItsRowButNotThePicture)
{
  PutTile(5, 0, 0, 640, 480, 0x1111);
  PutTile(5, 2, 0, 640, 480, 0x2222);   // after the gap: never tried
  PutTile(5, 0, 1, 640, 480, 0x3333);
  ASSERT_EQ(LoadMapImage(5), 1);
  // Only the first tile of row 0 counts: 640 + 40. Row 1 is still loaded, so the height is two
  // tiles.
  EXPECT_EQ(gMapPixelWidth, 680);
  EXPECT_EQ(gMapPixelHeight, 960);
  EXPECT_EQ(PixelAt(gMapSurface, 100, 600), 0x3333);
  EXPECT_EQ(PixelAt(gMapSurface, 1300, 100), 0);
}

TEST_F(MapSurfaceTest, AMissingFirstTileFailsAndLeavesTheSurfaceBlack)
{
  gCurrentMap = 3;
  EXPECT_EQ(LoadMapImage(7), 0);
  // A failed load keeps the old picture number although the surface has been blackened.
  EXPECT_EQ(gCurrentMap, 3);
  EXPECT_EQ(PixelAt(gMapSurface, 10, 10), 0);
}

TEST_F(MapSurfaceTest, TheViewClampsOnAMapSmallerThanTheView)
{
  PutTile(1, 0, 0, 640, 480, 0x1111);
  gScrollX = 300, gScrollY = 200;
  ASSERT_EQ(LoadMapImage(1), 1);
  // The 680 x 480 picture fits inside the view, so the only valid scroll is 0 and the old position
  // must be pulled back.
  EXPECT_EQ(gScrollX, 0);
  EXPECT_EQ(gScrollY, 0);
  EXPECT_EQ(ClampScrollX(-20), 0);
  EXPECT_EQ(ClampScrollX(50), 0);
  CentreViewOnPixel(600, 400);
  EXPECT_EQ(gScrollX, 0);
  EXPECT_EQ(gScrollY, 0);
  // The lower right corner is passed first here, yet left and top come out as 0 and 22.
  SetViewport(799, 571, 0, 22, 0);
  EXPECT_EQ(gViewLeft, 0);
  EXPECT_EQ(gViewTop, 22);
  EXPECT_EQ(gViewRight, 799);
  EXPECT_EQ(gViewBottom, 571);
  EXPECT_EQ(gScrollX, 0);
  // 800 is one past the last screen column, 799, and the whole call is refused rather than
  // trimmed.
  SetViewport(0, 22, 800, 571, 0);   // off the screen: nothing changes
  EXPECT_EQ(gViewRight, 799);
}

TEST_F(MapSurfaceTest, TheOverviewDrawsOnAMapOfEachSize)
{
  struct Case { s32 width, height; };
  // The shapes run from square, 1920 x 1920, to four times as wide as high, so the fit is tried
  // against both limits of the view.
  const Case cases[] = {{680, 480}, {1320, 960}, {1960 - 40, 1920}, {1920, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // One flat colour on each surface tells the cases apart: 0x2345 is scaled picture, 0 is a
    // cleared margin and 0x7777 is a pixel left undrawn.
    gMapSurface->Fill(nullptr, 0x2345);
    gBackSurface->Fill(nullptr, 0x7777);
    gMapPixelWidth = c.width;
    gMapPixelHeight = c.height;
    DrawStrategicMap();
    const OverviewRect& r = gOverviewRect;
    EXPECT_GE(r.left, gViewLeft);
    EXPECT_GE(r.top, gViewTop);
    EXPECT_LE(r.right, gViewRight);
    EXPECT_LE(r.bottom, gViewBottom);
    // The proportions are kept to a pixel or two.
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    EXPECT_NEAR(double(w) / h, double(c.width) / c.height, 0.02);
    // The overview must fill the view in at least one direction, so a needlessly small one fails.
    EXPECT_TRUE(w == gViewRight - gViewLeft + 1 || h == gViewBottom - gViewTop + 1);
    EXPECT_EQ(PixelAt(gBackSurface, (r.left + r.right) / 2, (r.top + r.bottom) / 2), 0x2345);
    if (r.left > gViewLeft) {
      EXPECT_EQ(PixelAt(gBackSurface, gViewLeft, (r.top + r.bottom) / 2), 0);
    }
    if (r.top > gViewTop) {
      EXPECT_EQ(PixelAt(gBackSurface, (r.left + r.right) / 2, gViewTop), 0);
    }
  }
}

TEST_F(MapSurfaceTest, TheOverviewWithNoPictureIsBlack)
{
  // A zero size gives no proportions to scale by, so this must be caught before any division.
  gMapPixelWidth = gMapPixelHeight = 0;
  gBackSurface->Fill(nullptr, 0x7777);
  DrawStrategicMap();
  EXPECT_EQ(PixelAt(gBackSurface, 400, 300), 0);
}

// The pixel at a hex centre before and after a tint.
class ShadeTest : public MapTest {
 protected:
  void SetPixel(int x, int y, u16 value)
  {
    // Right and bottom are exclusive, so this rectangle is one pixel.
    plat::Rect r{x, y, x + 1, y + 1};
    gMapSurface->Fill(&r, value);
  }
};

TEST_F(ShadeTest, TintAndRestoreAreExactInversesDoneOnce)
{
  int cx = 0, cy = 0;
  HexToPixel(3, 3, &cx, &cy);
  struct Case { u16 before, tinted; };
  // Tinting takes 6 from red and blue and 12 from green: white 31, 63, 31 becomes 25, 51, 25. In
  // 0x001F only blue is lowered, so restoring must raise blue alone and leave the empty channels
  // at 0.
  const Case cases[] = {{0xFFFF, u16((25 << 11) | (51 << 5) | 25)}, {0x001F, 0x0019}, {0x0000, 0x0000}};
  for (const Case& c : cases) {
    SetPixel(cx, cy, c.before);
    ShadeHex(3, 3, 0);
    ShadeHex(3, 3, 0);   // twice: once
    EXPECT_EQ(PixelAt(gMapSurface, cx, cy), c.tinted) << std::hex << c.before;
    ShadeHex(3, 3, 1);
    EXPECT_EQ(PixelAt(gMapSurface, cx, cy), c.before);
    ShadeHex(3, 3, 1);   // never shaded now: unchanged
    EXPECT_EQ(PixelAt(gMapSurface, cx, cy), c.before);
  }
  // Hexes off the map must be ignored; there is no pixel to check, only that the calls return.
  ShadeHex(-1, 3, 0);
  ShadeHex(3, 99, 0);
}

// A hex remembers how far it is shaded: one with a centre pixel too dark to tint is tinted
// again where it was drawn over since, and clearing the planes forgets every hex.
TEST_F(ShadeTest, AHexPartlyShadedIsShadedAgainAndClearedPlanesForgetIt)
{
  int cx = 0, cy = 0;
  HexToPixel(5, 5, &cx, &cy);
  const u16 white = 0xFFFF, tinted = u16((25 << 11) | (51 << 5) | 25);
  SetPixel(cx, cy, 0x0000);
  ShadeHex(5, 5, 0);
  EXPECT_EQ(PixelAt(gMapSurface, cx, cy), 0x0000);
  SetPixel(cx, cy, white);
  ShadeHex(5, 5, 0);
  EXPECT_EQ(PixelAt(gMapSurface, cx, cy), tinted);
  ShadeHex(5, 5, 0);   // wholly shaded now: once
  EXPECT_EQ(PixelAt(gMapSurface, cx, cy), tinted);

  // Clearing forgets the marks but does not touch the pixels, so the tint stays on the surface.
  ClearShadeMasks();
  ShadeHex(5, 5, 1);   // nothing is marked lowered: nothing to raise
  EXPECT_EQ(PixelAt(gMapSurface, cx, cy), tinted);
  ShadeHex(5, 5, 0);
  // With the marks gone the tinted pixel is lowered a second time: 25 - 6 is 19 and 51 - 12 is 39.
  EXPECT_EQ(PixelAt(gMapSurface, cx, cy), u16((19 << 11) | (39 << 5) | 19));
}

TEST_F(ShadeTest, RestoreOverADrawnOverPixelNeverCarriesIntoTheNextChannel)
{
  int cx = 0, cy = 0;
  HexToPixel(4, 4, &cx, &cy);
  SetPixel(cx, cy, 0xFFFF);
  ShadeHex(4, 4, 0);
  SetPixel(cx, cy, 0xFFFF);   // drawn over while tinted
  // Adding 6 to a blue of 31 would spill into green, so the restore has to stop at each channel's
  // maximum.
  ShadeHex(4, 4, 1);
  EXPECT_EQ(PixelAt(gMapSurface, cx, cy), 0xFFFF);
}

TEST_F(ShadeTest, HexesOnTheTopRowAreShadedWithoutReadingOffThePlanes)
{
  int cx = 0, cy = 0;
  HexToPixel(2, 0, &cx, &cy);
  // The test depends on this: with the centre on row 0, the upper half of the hex lies above the
  // surface.
  ASSERT_EQ(cy, 0);
  SetPixel(cx, cy, 0xFFFF);
  ShadeHex(2, 0, 0);
  EXPECT_NE(PixelAt(gMapSurface, cx, cy), 0xFFFF);
  ShadeHex(2, 0, 1);
  EXPECT_EQ(PixelAt(gMapSurface, cx, cy), 0xFFFF);
}

TEST_F(ShadeTest, GridOfATwoByTwoMapDrawsOnlyTheInnerEdges)
{
  gMapWidth = 2;
  gMapHeight = 2;
  // On a white surface each black pixel comes from a grid line.
  gMapSurface->Fill(nullptr, 0xFFFF);
  DrawHexGrid(0);
  const plat::Rect all{0, 0, 200, 200};
  const int black = CountPixels(gMapSurface, all, 0);
  EXPECT_GT(black, 0);
  // Hex (1, 0)'s south-east edge leads nowhere: no line there.
  int cx = 0, cy = 0;
  HexToPixel(1, 0, &cx, &cy);
  EXPECT_EQ(PixelAt(gMapSurface, cx - 29 + 52, cy - 25 + 37), 0xFFFF);
  // Between (1, 0) and (1, 1): the north edge of (1, 1).
  HexToPixel(1, 1, &cx, &cy);
  EXPECT_EQ(PixelAt(gMapSurface, cx - 29 + 20, cy - 25), 0);
}

}  // namespace

namespace {

TEST_F(MapSurfaceTest, OversizedTilesNeverMakeThePictureLargerThanTheSurface)
{
  PutTile(2, 0, 0, 1000, 480, 0x1111);
  PutTile(2, 1, 0, 1000, 480, 0x2222);   // tiles sit 640 apart: 2000 wide in sum
  ASSERT_EQ(LoadMapImage(2), 1);
  // The sum of 2000 is cut to the surface's width of 1920.
  EXPECT_EQ(gMapPixelWidth, 1920);
  EXPECT_EQ(gMapPixelHeight, 480);
  // The second tile starts at 640 and covers the overhang of the first, so 700 shows its colour.
  EXPECT_EQ(PixelAt(gMapSurface, 700, 10), 0x2222);
  gMapPixelHeight = 1920;
  DrawStrategicMap();   // the overview's source stays inside the surface
  EXPECT_EQ(PixelAt(gBackSurface, gOverviewRect.left + 2, gOverviewRect.top + 2), 0x1111);
}

TEST_F(MapSurfaceTest, BridgesOfAPictureOutsideTheTableAreNotDrawn)
{
  std::vector<TestFrame> frames(1, TestFrame(10, 10, 0x5555));
  ASSERT_TRUE(LoadTestShapes(frames, gBridgeShapes));
  gBridgeCount = 1;
  gBridgeState[0] = 1;
  // One past the last table row, then -1 before the first. Both come before the valid picture,
  // since the surface must still be clean when it is checked.
  gCurrentMap = MAP_PICTURE_COUNT;
  DrawBridges();
  gCurrentMap = -1;
  DrawBridges();
  EXPECT_TRUE(IsMapCleanOver(0, 0, 200, 200));
  gCurrentMap = 0;
  const BridgeEntry saved = gBridgeTable[0][0];
  gBridgeTable[0][0].pixelX = 40;
  gBridgeTable[0][0].pixelY = 50;
  DrawBridges();
  // The 10 x 10 bridge placed at (40, 50) covers this point.
  EXPECT_EQ(PixelAt(gMapSurface, 45, 55), 0x5555);
  // The table is global, so the changed entry is put back for later tests.
  gBridgeTable[0][0] = saved;
  gBridgeState[0] = 0;
  gBridgeCount = 0;
  FreeShapes(&gBridgeShapes);
}

// One button and the end mark, so 0 is the only valid button index.
Hotspot gGridList[] = {
    {.flags = HS_ACTIVE | HS_SHOWN, .left = 0, .top = 0, .right = 10, .bottom = 10},
    {.flags = HS_END},
};

TEST_F(MapSurfaceTest, TheGridButtonPressesOnlyAButtonOfTheCurrentList)
{
  // An all-white picture, so black pixels inside the tile can only be grid lines.
  PutTile(4, 0, 0, 640, 480, 0xFFFF);
  ASSERT_EQ(LoadMapImage(4), 1);
  ASSERT_EQ(SetHotspotList(gGridList), 1);
  gShowHexGrid = 0;
  gActiveButton = 5;   // past the list: no button is touched
  ToggleHexGridAndShade();
  EXPECT_EQ(gShowHexGrid, 1);
  EXPECT_EQ(gGridList[0].flags & HS_CHECKED, 0);
  // The count stops at column 640 because the widened part of the picture beyond it is black even
  // without a grid.
  EXPECT_GT(CountPixels(gMapSurface, plat::Rect{0, 0, 640, 480}, 0), 0);   // lines drawn
  gActiveButton = 0;
  ToggleHexGridAndShade();   // off: the picture again without lines
  EXPECT_EQ(gShowHexGrid, 0);
  EXPECT_EQ(CountPixels(gMapSurface, plat::Rect{0, 0, 640, 480}, 0), 0);
  ToggleHexGridAndShade();
  EXPECT_NE(gGridList[0].flags & HS_CHECKED, 0);
  gShowHexGrid = 0;
  gActiveButton = -1;
  // Drops the list set above, so later tests do not start with it.
  ClearHotspotState();
}

}  // namespace
