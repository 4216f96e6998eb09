// unit_shapes_test.cpp -- the unit shape name list, the shape indices of the records, and
// the bridges of a map picture (both load shape files from an archive made in code).
#include "game/unit_shapes.h"

#include <cstring>
#include <string>
#include <vector>

#include "game/archive.h"
#include "game/archive_writer.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/shell/draw_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Shape file images of frameCount 20 x 10 frames.
std::vector<u8> MakeShapeImage(int frameCount)
{
  // The sources built below point into the pixels of these frames, so the frames must live until
  // the image is written.
  std::vector<TestFrame> frames(frameCount, TestFrame(20, 10));
  std::vector<ShapeFrameSource> sources;
  // Taken by reference, since the pixel pointer of a copy would dangle after each pass.
  for (TestFrame& f : frames)
    sources.push_back(ShapeFrameSource{f.width, f.height, 0, 0, 0, 0, f.pixels.data(), false});
  std::vector<u8> image;
  EXPECT_TRUE(WriteShapeImage(sources.data(), frameCount, image));
  return image;
}

// Opens an archive holding one shape file per name (frames given per name).
class ShapeArchive : public DrawTest {
protected:
  void SetUp() override
  {
    OpenTestDisplay();
    StartLogCapture();
    ClearEquipmentTable();
  }
  void TearDown() override
  {
    // The shapes are freed while the archive is still open, and the display that SetUp opened
    // first is closed last.
    FreeUnitIconShapes();
    CloseArchive();
    ClearEquipmentTable();
    StopLogCapture();
    CloseTestDisplay();
  }
  // Call this once per test. The images are appended and then matched to the files by index, so a
  // second call would pair its names with the images of the first. The images and the archive are
  // members, so their bytes outlast this function.
  void OpenShapeArchive(const std::vector<std::pair<std::string, int>>& files)
  {
    for (const auto& file : files)
      images.push_back(MakeShapeImage(file.second));
    std::vector<ArchiveMember> members;
    for (size_t i = 0; i < files.size(); ++i)
      members.push_back(ArchiveMember{files[i].first.c_str(), images[i].data(), images[i].size()});
    ASSERT_TRUE(WriteArchiveImage(members, archive));
    ASSERT_TRUE(OpenArchiveImage(archive, ARCHIVE_HANDLES));
  }
  // The names are cut to EQUIP_NAME_SIZE with their final null. The equipment count only grows, to
  // one past the highest id, so records can be put in any order.
  void PutRecord(int id, u8 equipClass, const char* icon, const char* moveIcon)
  {
    gEquipment[id].equipClass = equipClass;
    std::snprintf(gEquipment[id].iconName, EQUIP_NAME_SIZE, "%s", icon);
    std::snprintf(gEquipment[id].moveIconName, EQUIP_NAME_SIZE, "%s", moveIcon);
    if (id >= gEquipmentCount)
      gEquipmentCount = static_cast<u16>(id + 1);
  }
  std::vector<std::vector<u8>> images;
  std::vector<u8> archive;
};

TEST(ShapeNames, SortedWithoutCaseAndWithoutDuplicates)
{
  // Empties the name list as well as the shapes, so the counts below start from 0.
  FreeUnitIconShapes();
  for (const char* name : {"tk01", "ABC", "abc", "", "Zulu", "m1", "much-longer-name"})
    InsertShapeName(name);
  InsertShapeName(nullptr);
  // Eight inserts leave five names: "abc" repeats "ABC" without regard to case, and the empty and
  // null names are ignored.
  ASSERT_EQ(gShapeNameCount, 5);
  EXPECT_STREQ(gShapeNames[0], "ABC");
  EXPECT_STREQ(gShapeNames[1], "m1");
  EXPECT_STREQ(gShapeNames[2], "much-longe");   // cut at 10 characters
  EXPECT_STREQ(gShapeNames[3], "tk01");
  EXPECT_STREQ(gShapeNames[4], "Zulu");
  EXPECT_EQ(FindShapeName("TK01"), 3);
  EXPECT_EQ(FindShapeName("tk02"), -1);   // absent: -1, never the insertion place
  EXPECT_EQ(FindShapeName(""), -1);

  StartLogCapture();
  // The list already holds 5 names and the loop runs three past the limit, so the last three
  // inserts are refused. The number in each name keeps them from being dropped as duplicates.
  for (int i = gShapeNameCount; i < MAX_UNIT_SHAPES + 3; ++i)
    InsertShapeName(("n" + std::to_string(1000 + i)).c_str());
  EXPECT_EQ(gShapeNameCount, MAX_UNIT_SHAPES);
  EXPECT_TRUE(LogContains("ERROR : InsertShapeName"));
  StopLogCapture();
  FreeUnitIconShapes();
  EXPECT_EQ(gShapeNameCount, 0);
}

TEST_F(ShapeArchive, RecordsTakeTheirShapeOrTheirClassFallback)
{
  OpenShapeArchive({{"TBD.s16", 9}, {"I30.s16", 9}, {"tk01.s16", 9}, {"bridg.s16", 2}});
  PutRecord(1, CLASS_TANK, "tk01", "");         // no move icon: the class fallback
  PutRecord(2, CLASS_INFANTRY, "gone", "tk01");  // missing icon: I30
  PutRecord(3, CLASS_FIGHTER, "none2", "");      // GP20 is missing too: TBD
  PutRecord(4, CLASS_TANK, "TBD", "");
  PutRecord(5, CLASS_INFANTRY, "I30", "");   // fallbacks resolve only as some record's icon
  // Returns 1 although some of the files are missing; the missing ones only show in the log and as
  // a frame count of 0.
  ASSERT_EQ(LoadUnitIconShapes(), 1);
  // Looked up after loading, because the list is sorted and each insert can shift the index of the
  // names behind it.
  const int tank = FindShapeName("tk01");
  const int tbd = FindShapeName("TBD");
  const int infantry = FindShapeName("I30");
  ASSERT_GE(tank, 0);
  EXPECT_EQ(gDefaultUnitShape, tbd);
  // No record names this shape, so the loader has to list it by itself.
  EXPECT_EQ(gBridgingUnitShape, FindShapeName("bridg"));
  EXPECT_EQ(gUnitShapes[tank].count, 9);
  EXPECT_EQ(gUnitShapes[FindShapeName("gone")].count, 0);   // listed, but no file
  EXPECT_EQ(int(gEquipment[1].iconShape), tank);
  EXPECT_EQ(int(gEquipment[1].moveIconShape), tbd);
  EXPECT_EQ(int(gEquipment[2].iconShape), infantry);
  EXPECT_EQ(int(gEquipment[2].moveIconShape), tank);
  EXPECT_EQ(int(gEquipment[3].iconShape), tbd);
  EXPECT_TRUE(LogContains("we found this none2 and it is null"));
  EXPECT_TRUE(LogContains("ERROR : Failed to process shape gone.s16"));
}

TEST_F(ShapeArchive, WithoutAnyFallbackTheIndexIsNone)
{
  OpenShapeArchive({{"tk01.s16", 9}});
  PutRecord(1, CLASS_TANK, "tk01", "");
  PutRecord(2, CLASS_DESTROYER, "ship", "");
  gEquipment[2].iconShape = 77;   // whatever the file held must not survive
  // Neither TBD nor a class fallback is in the archive, yet loading still succeeds and the
  // unresolved indices become -1.
  ASSERT_EQ(LoadUnitIconShapes(), 1);
  EXPECT_EQ(gDefaultUnitShape, -1);
  EXPECT_EQ(int(gEquipment[1].moveIconShape), -1);
  EXPECT_EQ(int(gEquipment[2].iconShape), -1);
}

// Bridges: a map on a picture with bridge entries loads their shapes and hexes.
class MapBridges : public ShapeArchive {
protected:
  void SetUp() override
  {
    ShapeArchive::SetUp();
    // The tests overwrite this global table, so TearDown puts the saved copy back.
    std::memcpy(savedTable, gBridgeTable, sizeof savedTable);
    // The program folder must point to the temporary folder before InitGamePaths works out the
    // paths, otherwise the maps written by the tests would not be found.
    plat::SetProgramFolder(temp.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
    plat::MakeFolder(temp.Join("SCENZR").c_str());
  }
  void TearDown() override
  {
    // Bridge shapes go first, while the archive and display still exist; the base class closes
    // those at the end.
    FreeShapes(&gBridgeShapes);
    std::memcpy(gBridgeTable, savedTable, sizeof savedTable);
    plat::SetProgramFolder(nullptr);
    ClearMapData();
    ShapeArchive::TearDown();
  }
  // Writes an empty 30 by 20 map with the given picture. LoadMap then gets the name without its
  // folder and extension.
  void WriteTestMap(const char* name, int picture)
  {
    ClearMapData();
    gMap.picture = static_cast<s16>(picture);
    gMap.width = 30;
    gMap.height = 20;
    ASSERT_TRUE(WriteMapFile(temp.Join(std::string("SCENZR/") + name).c_str()));
  }
  // The position is the top left corner of the bridge in map pixels, not its centre.
  void SetBridge(int picture, int i, int x, int y)
  {
    gBridgeTable[picture][i].pixelX = static_cast<s16>(x);
    gBridgeTable[picture][i].pixelY = static_cast<s16>(y);
  }
  BridgeEntry savedTable[MAP_PICTURE_COUNT][MAX_BRIDGES];
  TempFolder temp;
};

TEST_F(MapBridges, BridgesGetTheHexUnderTheirCentre)
{
  // Picture 1 lists two bridges; its shape file holds three frames: only two count.
  SetBridge(1, 0, 448, 152);
  SetBridge(1, 1, 100, 300);
  // A negative pixelX ends the list of a picture, so the third frame in the shape file has no
  // entry to go with.
  gBridgeTable[1][2].pixelX = -1;
  OpenShapeArchive({{"br_01.s16", 3}});
  WriteTestMap("one.map", 1);
  ASSERT_TRUE(LoadMap("one", true));
  EXPECT_EQ(gBridgeCount, 2);
  int column = -1;
  int row = -1;
  // The frames are 20 by 10, so the centre lies 10 right and 5 down of the corner: (458, 157) here
  // and (110, 305) for the second bridge.
  ASSERT_TRUE(MapPixelToHex(448 + 10, 152 + 5, &column, &row));
  EXPECT_EQ(gBridgeTable[1][0].hexX, column);
  EXPECT_EQ(gBridgeTable[1][0].hexY, row);
  EXPECT_EQ(FindBridgeAt(column, row), 0);
  ASSERT_TRUE(MapPixelToHex(110, 305, &column, &row));
  EXPECT_EQ(FindBridgeAt(column, row), 1);
  EXPECT_EQ(FindBridgeAt(44, 39), -1);
}

TEST_F(MapBridges, ShapeFilesAreNamedByPictureAndMayBeMissing)
{
  struct Case { int picture; const char* member; };
  // The file number is the picture with two digits, so 7 gives 07, while picture 0 uses 32.
  const Case cases[] = {{0, "br_32.s16"}, {7, "br_07.s16"}, {12, "br_12.s16"}};
  for (const Case& c : cases) {
    SetBridge(c.picture, 0, 200, 200);
    gBridgeTable[c.picture][1].pixelX = -1;
  }
  // One archive holds the files of all three pictures, since it can be opened only once per test.
  OpenShapeArchive({{"br_32.s16", 1}, {"br_07.s16", 1}, {"br_12.s16", 1}});
  for (const Case& c : cases) {
    WriteTestMap("pic.map", c.picture);
    ASSERT_TRUE(LoadMap("pic", true)) << c.member;
    EXPECT_EQ(gBridgeCount, 1) << c.member;
  }
  // A picture whose bridge file is missing still loads, without bridges.
  SetBridge(9, 0, 200, 200);
  WriteTestMap("nine.map", 9);
  ASSERT_TRUE(LoadMap("nine", true));
  EXPECT_EQ(gBridgeCount, 0);
  EXPECT_TRUE(LogContains("error loading map object shape 9"));
  EXPECT_EQ(FindBridgeAt(4, 4), -1);
}

}  // namespace
