// art_kit_test.cpp -- the kit's drawn art, built by mkdata and loaded the way start-up
// loads it: every interface shape file with the frames the screens draw, every unit
// graphic with its nine facings, and the same bytes from the same sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/archive.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/unit_shapes.h"
#include "platform/display.h"
#include "platform/files.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/shape.h"
#include "shell/text_draw.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/temp_folder.h"
#include "tools/art/palette.h"

namespace {

int RunMkdata(const std::string& out)
{
  const std::string command = std::string("\"") + KORVANE_BINARY_DIR + "/mkdata\" \"" + KORVANE_SOURCE_DIR +
                              "/data\" \"" + out + "\" 2>/dev/null";
  return std::system(command.c_str());
}

class ArtKitTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    sFolder = new TempFolder();
    sBuildResult = RunMkdata(sFolder->Path() + "game");
  }
  static void TearDownTestSuite()
  {
    delete sFolder;
    sFolder = nullptr;
  }
  void SetUp() override
  {
    ASSERT_EQ(sBuildResult, 0) << "mkdata failed";
    ASSERT_EQ(plat::OpenDisplay(800, 600, 16, plat::DisplayOptions{}), plat::DISPLAY_OK);
    ASSERT_EQ(InitShapeLib(0, plat::ColorKeyFor(plat::PixelFormat::Rgb565)), 1);
    ASSERT_TRUE(LoadEquipmentFile((Game() + "ZRequip.eqp").c_str()));
    ASSERT_TRUE(OpenArchive((Game() + ARCHIVE_FILE_NAME).c_str(), ARCHIVE_HANDLES));
    ASSERT_EQ(LoadInterfaceShapes(), 1);
  }
  void TearDown() override
  {
    FreeAllShapes();
    CloseArchive();
    ClearEquipmentTable();
    ClearMapData();
    if (plat::IsDisplayOpen())
      plat::CloseDisplay();
  }
  static std::string Game() { return sFolder->Path() + "game/"; }

  static TempFolder* sFolder;
  static int sBuildResult;
};

TempFolder* ArtKitTest::sFolder = nullptr;
int ArtKitTest::sBuildResult = -1;

struct FrameSize {
  int frame, width, height;
  bool atLeast;   // the frame may be larger (a panel behind text areas)
};
struct ShapeFileCase {
  const ShapeTable* table;
  const char* name;
  int minFrames;
  std::vector<FrameSize> sizes;
};

const std::vector<ShapeFileCase>& Cases()
{
  static const std::vector<ShapeFileCase> cases = {
      {&gButtonShapes, "BUTTNAP.S16", 222, {{62, 26, 26, false}}},
      {&gStartShapes, "STAZR.S16", 2, {{0, 800, 600, false}, {1, 800, 600, false}}},
      {&gMouseShapes, "MOUSA.S16", 36, {}},
      {&gFireShapes, "fire.s16", 342, {}},
      {&gExplodeShapes, "explode.s16", 13, {}},
      {&gHexShapes, "hex.s16", 1, {{0, 60, 50, false}}},
      {&gUnitInfoShapes, "olduInfo.s16", 17, {}},
      {&gPurchaseShapes, "PURCHACW.S16", 25,
       {{1, 80, 520, false}, {2, 512, 520, false}, {3, 162, 520, false}, {4, 53, 45, false}, {24, 53, 45, false}}},
      {&gFlagShapes, "FLAGS.S16", 120, {{0, 20, 13, false}, {19, 20, 13, false}}},
      {&gBriefShapes, "BRIEF.S16", 10, {}},
      {&gDossierShapes, "DOSSZR.S16", 3, {{0, 30, 59, false}, {2, 30, 59, false}}},
      {&gNewEquipShapes, "oldneqp.s16", 3, {{0, 412, 336, true}, {2, 89, 51, false}}},
      {&gCareerShapes, "CAREER.S16", 1, {}},
      {&gLoadSaveShapes, "loadsave.s16", 21, {}},
      {&gDialogShapes, "dialog.s16", 20, {}},
      {&gEscenShapes, "oldescen.s16", 67, {{0, 800, 600, false}, {1, 583, 24, true}, {4, 343, 409, true}}},
      {&gMplayShapes, "MG_SNAP.S16", 115, {}},
      {&gInfoShapes, "INFONAP.S16", 80, {{33, 117, 55, false}, {56, 117, 55, false}, {79, 117, 55, false}}},
      {&gMainBarShapes, "mainbar.s16", 4, {}},
      {&gAudioShapes, "audio.s16", 2, {}},
      {&gAirShapes, "AIRNAP.s16", 19, {}},
      {&gGameFuncShapes, "gamefunc.s16", 4, {{0, 368, 127, true}}},
      {&gAirSupShapes, "AIRSNAP.s16", 27, {}},
      {&gInspectShapes, "INSPUNAP.S16", 26, {}},
      {&gDeployShapes, "deploy.s16", 1, {{0, 180, 550, false}}},
      {&gVicFlagShapes, "vicflags.s16", 3, {}},
      {&gLeaderShapes, "LEADZR.S16", 6, {}},
      {&gStrengthShapes, "strngm.s16", 264, {}},
      {&gEditPlayerShapes, "EDPLSNAP.S16", 6, {}},
      {&gScenDescShapes, "scendesc.s16", 3, {}},
  };
  return cases;
}

TEST_F(ArtKitTest, EveryInterfaceFileHasTheFramesTheScreensDraw)
{
  ASSERT_EQ(Cases().size(), size_t(INTERFACE_SHAPE_FILES));
  for (const ShapeFileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_GE(c.table->count, c.minFrames);
    for (const FrameSize& s : c.sizes) {
      const ShapeItem* item = GetShapeItem(c.table, s.frame);
      ASSERT_NE(item, nullptr) << "frame " << s.frame;
      if (s.atLeast) {
        EXPECT_GE(item->width, s.width) << "frame " << s.frame;
        EXPECT_GE(item->height, s.height) << "frame " << s.frame;
      } else {
        EXPECT_EQ(item->width, s.width) << "frame " << s.frame;
        EXPECT_EQ(item->height, s.height) << "frame " << s.frame;
      }
    }
  }
}

// Every GUI shape id with a picture has its normal, pressed and disabled frames, and a
// button picture is no bigger than a 26 x 26 button unless it is a panel or a row.
TEST_F(ArtKitTest, EveryGuiShapeIdReachesItsThreeLooks)
{
  for (int id = 0; id <= MAX_GUI_SHAPE_ID; ++id) {
    int frame = id;
    const ShapeTable* table = GetGuiShape(&frame);
    ASSERT_NE(table, nullptr) << "id " << id;
    if (frame < 0)
      continue;   // ids that draw no picture
    for (int look : {int(gShapeNormalOffset), int(gShapePressedOffset), int(gShapeDisabledOffset)}) {
      const ShapeItem* item = GetShapeItem(table, frame + look);
      ASSERT_NE(item, nullptr) << "id " << id << " frame " << frame + look;
      EXPECT_GT(item->width * item->height, 0);
    }
  }
  // The start menu's ten buttons and the scroll arrows fit their rectangles.
  for (int id : {96, 97, 99, 86, 100, 101, 68, 103, 104, 88, 98}) {
    int frame = id;
    const ShapeTable* table = GetGuiShape(&frame);
    const ShapeItem* item = GetShapeItem(table, frame);
    ASSERT_NE(item, nullptr);
    EXPECT_LE(item->width, 26) << id;
    EXPECT_LE(item->height, 26) << id;
  }
  for (int id : {109, 110}) {
    int frame = id;
    const ShapeTable* table = GetGuiShape(&frame);
    const ShapeItem* item = GetShapeItem(table, frame);
    ASSERT_NE(item, nullptr);
    EXPECT_LE(item->width, 16) << id;
    EXPECT_LE(item->height, 8) << id;
  }
}

// The screens over the common background (frame 0 of STAZR.S16) print their texts and draw
// their rows and buttons at fixed places. No line of a panel's brass trim may cross them,
// and the ground under them is dark enough for the light texts.
TEST_F(ArtKitTest, TheScreensBackgroundKeepsItsFramesOutOfWhatTheScreensPutOnIt)
{
  struct Place {
    const char* what;
    int left, top, right, bottom;   // inclusive
  };
  const Place places[] = {
      {"title and help lines", 3, 3, 796, 20},
      {"scenario and campaign lists with their arrows", 33, 36, 325, 261},
      {"scenario and campaign players' settings", 48, 460, 297, 590},
      {"scenario and campaign description, seven lines from y 10", 352, 10, 750, 107},
      {"editor toolbar, left of the list panel's edge", 117, 33, 285, 58},
      {"editor toolbar, right of it", 331, 33, 571, 58},
      {"editor list and map chooser rows with their arrows", 81, 119, 368, 545},
      {"editor list description", 400, 119, 750, 500},
      {"multiplayer description and scenario rows with their arrows", 33, 50, 322, 544},
      {"multiplayer chat, player rows and buttons", 380, 50, 749, 577},
      {"text screen, left column", 54, 61, 307, 444},
      {"text screen, right column", 434, 61, 712, 266},
  };
  const ShapeItem* back = GetShapeItem(&gStartShapes, 0);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->width, 800);
  const std::vector<u16> pixels = ReadPixels(back->surface.get());
  ASSERT_EQ(pixels.size(), size_t(800) * 600);
  constexpr int MAX_GROUND_LUMA = 80;   // of 255: the green and white texts stand out
  for (const Place& place : places) {
    int trim = 0, trimX = -1, trimY = -1, brightest = 0;
    for (int y = place.top; y <= place.bottom; ++y)
      for (int x = place.left; x <= place.right; ++x) {
        const u16 p = pixels[size_t(y) * 800 + x];
        if ((p == ART_BRASS || p == ART_BRASS_DARK || p == ART_BRASS_LIGHT) && trim++ == 0) {
          trimX = x;
          trimY = y;
        }
        const int luma = (((p >> 11) << 3) * 30 + (((p >> 5) & 63) << 2) * 59 + ((p & 31) << 3) * 11) / 100;
        brightest = std::max(brightest, luma);
      }
    EXPECT_EQ(trim, 0) << place.what << ": a frame's trim at (" << trimX << "," << trimY << ")";
    EXPECT_LE(brightest, MAX_GROUND_LUMA) << place.what;
  }
}

TEST_F(ArtKitTest, EffectFramesCarryTheirAnchors)
{
  // Muzzle fire: further values are twice the anchor, the anchor inside the frame.
  for (int f = 0; f < 342; ++f) {
    const ShapeItem* item = GetShapeItem(&gFireShapes, f);
    ASSERT_NE(item, nullptr);
    EXPECT_GT(item->extraX, 0) << f;
    EXPECT_EQ(item->extraX % 2, 0) << f;
    EXPECT_LE(item->extraX / 2, item->width) << f;
    EXPECT_LE(item->extraY / 2, item->height) << f;
  }
  // The explosion's first frame holds the effect's size.
  const ShapeItem* first = GetShapeItem(&gExplodeShapes, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->extraX, first->width);
  EXPECT_EQ(first->extraY, first->height);
  // Cursors fit the 90 x 70 save area.
  for (int f = 0; f < gMouseShapes.count; ++f) {
    EXPECT_LE(gMouseShapes.items[f].width, 90) << f;
    EXPECT_LE(gMouseShapes.items[f].height, 70) << f;
  }
}

// A unit at rest is drawn into the map picture and taken out again by putting back the 80 x 60
// pixels saved around its centre. Every mark drawn with it must lie inside that area, also
// raised by 8 pixels over a ground unit of the same hex: a pixel outside would stay on the
// map after the unit leaves.
TEST_F(ArtKitTest, EveryUnitMarkStaysInsideTheAreaItsUnitRestores)
{
  struct Mark {
    const char* what;
    const ShapeTable* table;
    int first, last;
    int dx, dy;            // where the map objects draw the frame, from the unit's centre
    bool withOffsets;      // the frame's own offsets are added
  };
  const Mark marks[] = {
      {"strength", &gStrengthShapes, 0, 263, -30, -25, true},
      {"leader", &gLeaderShapes, 0, 1, 7, 17, false},
      {"attack mark", &gUnitInfoShapes, 16, 16, -30, -25, true},
  };
  const u16 key = plat::ColorKeyFor(plat::PixelFormat::Rgb565);
  for (const Mark& m : marks) {
    for (int frame = m.first; frame <= m.last; ++frame) {
      const ShapeItem* item = GetShapeItem(m.table, frame);
      ASSERT_NE(item, nullptr) << m.what << " " << frame;
      const std::vector<u16> pixels = ReadPixels(item->surface.get());
      ASSERT_EQ(pixels.size(), size_t(item->width) * item->height);
      for (int lift : {0, 8}) {
        const int left = m.dx + (m.withOffsets ? item->xOffset : 0);
        const int top = m.dy - lift + (m.withOffsets ? item->yOffset : 0);
        for (int y = 0; y < item->height; ++y)
          for (int x = 0; x < item->width; ++x) {
            if (pixels[size_t(y) * item->width + x] == key)
              continue;
            const int px = left + x, py = top + y;
            ASSERT_TRUE(px >= -40 && px < 40 && py >= -30 && py < 30)
                << m.what << " frame " << frame << " lift " << lift << " pixel (" << px << "," << py << ")";
          }
      }
    }
  }
}

// The map pointers of a move or an air-mission target say yes in green and no in red: the
// player reads from them whether a click there will act.
TEST_F(ArtKitTest, TargetPointersSayYesInGreenAndNoInRed)
{
  struct Pointer {
    int frame;
    bool yes;
  };
  const u16 key = plat::ColorKeyFor(plat::PixelFormat::Rgb565);
  for (const Pointer& p : {Pointer{31, true}, Pointer{32, true}, Pointer{33, false}, Pointer{34, false}}) {
    const ShapeItem* item = GetShapeItem(&gMouseShapes, p.frame);
    ASSERT_NE(item, nullptr) << p.frame;
    long red = 0, green = 0;
    for (u16 pixel : ReadPixels(item->surface.get())) {
      if (pixel == key)
        continue;
      red += pixel >> 11;             // 0-31
      green += (pixel >> 6) & 0x1F;   // the top 5 of 6 bits
    }
    EXPECT_EQ(green > red, p.yes) << "pointer " << p.frame << ": red " << red << ", green " << green;
  }
}

// Relative luminance of a 5-6-5 pixel, for the contrast of a text on its background.
double PixelLuminance(u16 pixel)
{
  const double channels[3] = {((pixel >> 11) & 31) / 31.0, ((pixel >> 5) & 63) / 63.0, (pixel & 31) / 31.0};
  double linear[3];
  for (int i = 0; i < 3; ++i)
    linear[i] = channels[i] <= 0.04045 ? channels[i] / 12.92 : std::pow((channels[i] + 0.055) / 1.055, 2.4);
  return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

// The rows of the lists carry their names in fixed colours: green on a plain row, yellow on
// the chosen option, file or e-mail row, dark green on the chosen scenario title. Each must
// stand out from the row's body (contrast 3:1 at least).
TEST_F(ArtKitTest, RowNamesStandOutFromTheirRows)
{
  struct RowText {
    const char* what;
    const ShapeTable* table;
    int frame;
    int colour;
  };
  const RowText rows[] = {
      {"option or file row", &gGameFuncShapes, 2, 9},
      {"chosen option or file row", &gGameFuncShapes, 3, 11},
      {"scenario title row", &gMplayShapes, 13, 9},
      {"chosen scenario title row", &gMplayShapes, 49, 8},
  };
  for (const RowText& r : rows) {
    const ShapeItem* item = GetShapeItem(r.table, r.frame);
    ASSERT_NE(item, nullptr) << r.what;
    const std::vector<u16> pixels = ReadPixels(item->surface.get());
    ASSERT_EQ(pixels.size(), size_t(item->width) * item->height) << r.what;
    const double body = PixelLuminance(pixels[size_t(item->height / 2) * item->width + item->width / 2]);
    const double text = PixelLuminance(GetTextColor16(r.colour));
    EXPECT_GE((std::max(body, text) + 0.05) / (std::min(body, text) + 0.05), 3.0) << r.what;
  }
}

TEST_F(ArtKitTest, EveryEquipmentHasItsOwnUnitGraphicInNineFacings)
{
  ASSERT_GT(gEquipmentCount, 0);
  for (int id = 0; id < gEquipmentCount; ++id) {
    const Equipment& e = gEquipment[id];
    if (e.iconName[0] == 0)
      continue;
    SCOPED_TRACE(e.iconName);
    // Its own name, not a fallback.
    const int own = FindShapeName(e.iconName);
    ASSERT_GE(own, 0);
    EXPECT_EQ(e.iconShape, own);
    if (e.moveIconName[0] != 0) {
      EXPECT_EQ(e.moveIconShape, FindShapeName(e.moveIconName));
    }
  }
  for (int i = 0; i < gShapeNameCount; ++i) {
    SCOPED_TRACE(gShapeNames[i]);
    const ShapeTable& t = gUnitShapes[i];
    ASSERT_GE(t.count, 9);
    const ShapeItem* f0 = GetShapeItem(&t, 0);
    for (int f = 0; f < 9; ++f) {
      EXPECT_EQ(t.items[f].width, f0->width) << f;
      EXPECT_EQ(t.items[f].height, f0->height) << f;
    }
    EXPECT_LE(f0->width, 80);   // the object's background is at least 80 x 60
    EXPECT_LE(f0->height, 60);
  }
  for (const char* fallback : {"TBD", "I30", "GP20", "GEN20", "ac23us", "bridg"})
    EXPECT_GE(FindShapeName(fallback), 0) << fallback;
  EXPECT_GE(gDefaultUnitShape, 0);
  EXPECT_GE(gBridgingUnitShape, 0);
}

// Every kit map's picture has its first tile, and every tile is one 640 x 480 frame.
TEST_F(ArtKitTest, EveryKitMapHasItsPictureTiles)
{
  int maps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KORVANE_SOURCE_DIR) + "/data/maps")) {
    std::ifstream source(entry.path());
    std::string key;
    int picture = -1;
    while (source >> key)
      if (key == "picture" && source >> picture)
        break;
    SCOPED_TRACE(entry.path().string());
    ASSERT_GE(picture, 0);
    ++maps;
    for (int column = 0; column < 3; ++column)
      for (int row = 0; row < 4; ++row) {
        char name[32];
        std::snprintf(name, sizeof name, picture < 10 ? "map0%d%d%d.s16" : "map%d%d%d.s16", picture, column, row);
        const std::string path = Game() + "map/" + name;
        if (column + row > 0 && !plat::FileExists(path.c_str()))
          continue;
        ShapeTable tile;
        ASSERT_EQ(ReadShapeFile(path.c_str(), tile), 1) << name;
        EXPECT_EQ(tile.count, 1);
        EXPECT_EQ(tile.items[0].width, 640);
        EXPECT_EQ(tile.items[0].height, 480);
        FreeShapes(&tile);
      }
  }
  EXPECT_GT(maps, 0);
}

// The built-in bridge table matches the kit's maps: one bridge per road over a river hex, in
// row order, centred on its hex, and the picture's bridge file has a frame for each.
TEST_F(ArtKitTest, BridgeTableMatchesTheKitMaps)
{
  for (const auto& entry : std::filesystem::directory_iterator(Game() + "SCENZR")) {
    if (entry.path().extension() != ".map")
      continue;
    SCOPED_TRACE(entry.path().string());
    const std::vector<u8> image = sFolder->Get("game/SCENZR/" + entry.path().filename().string());
    ASSERT_TRUE(ReadMapImage(image.data(), image.size()));
    const int picture = gMap.picture;
    int expected = 0;
    for (int row = 0; row < gMapHeight; ++row)
      for (int column = 0; column < gMapWidth; ++column) {
        const int t = gMap.hexes[row][column].terrain;
        const bool river = t == TERRAIN_RIVER || t == TERRAIN_STREAM || t == TERRAIN_IMPASSABLE_RIVER;
        if (!river || gMap.hexes[row][column].roads == 0)
          continue;
        ASSERT_LT(expected, MAX_BRIDGES);
        const BridgeEntry& bridge = gBridgeTable[picture][expected];
        ASSERT_NE(bridge.pixelX, -1) << "no table entry for the bridge at " << column << "," << row;
        int x = -1, y = -1;
        ASSERT_TRUE(MapPixelToHex(bridge.pixelX + 14, bridge.pixelY + 14, &x, &y));
        EXPECT_EQ(x, column);
        EXPECT_EQ(y, row);
        ++expected;
      }
    if (expected < MAX_BRIDGES) {
      EXPECT_EQ(gBridgeTable[picture][expected].pixelX, -1) << "the table lists more bridges";
    }
    if (expected == 0)
      continue;
    char name[32];
    std::snprintf(name, sizeof name, picture < 10 ? "br_0%d.s16" : "br_%d.s16", picture);
    ShapeTable bridges;
    ASSERT_TRUE(LoadShapeFile(name, &bridges));
    EXPECT_EQ(bridges.count, expected);
    FreeShapes(&bridges);
  }
}

TEST_F(ArtKitTest, TheSameSourcesGiveTheSameBytes)
{
  TempFolder again;
  ASSERT_EQ(RunMkdata(again.Path() + "game"), 0);
  for (const std::string& name : {std::string(ARCHIVE_FILE_NAME), std::string("map/map0100.s16"),
                                   std::string("cine/intro.avi")}) {
    const std::vector<u8> first = sFolder->Get("game/" + name);
    const std::vector<u8> second = again.Get("game/" + name);
    ASSERT_FALSE(first.empty()) << name;
    EXPECT_TRUE(first == second) << name;
  }
}

}  // namespace
