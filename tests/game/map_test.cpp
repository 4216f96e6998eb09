// map_test.cpp -- map files: round trip, the checks before gMap changes, bridges.
#include "game/map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds small maps in memory, stores them as files in a temporary scenario folder and checks what
// LoadMap leaves in gMap. A good map must come back byte for byte; a bad image or name must fail,
// and the bad images must also log the expected message. MakeTestMap supplies the valid map that
// the damaged cases alter, and MapImage turns it into file bytes. gMap, the program folder and the
// log capture are shared globals, so the fixture sets them up and restores them around each test.
MapData MakeTestMap(int picture, int width, int height)
{
  // Cells outside the given size stay zero. They matter, because loading checks the terrain of the
  // whole grid, not just the used part.
  MapData map{};
  map.picture = static_cast<s16>(picture);
  map.width = static_cast<s16>(width);
  map.height = static_cast<s16>(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The remainder keeps terrain below TERRAIN_COUNT: with 20 kinds, the far corner of a 45 by
      // 40 map gives 83 % 20 = 3.
      map.hexes[y][x].terrain = static_cast<u16>((x + y) % TERRAIN_COUNT);
      map.hexes[y][x].roads = static_cast<u8>(x == y ? 0x11 : 0);
    }
  map.reserved[0] = 0x5A;   // carried, never read
  return map;
}

// The file format is the struct's own memory, so a plain byte copy is a complete map file.
std::vector<u8> MapImage(const MapData& map)
{
  std::vector<u8> image(sizeof map);
  std::memcpy(image.data(), &map, sizeof map);
  return image;
}

class MapFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    ClearMapData();
    plat::SetProgramFolder(temp.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
    StartLogCapture();
  }
  void TearDown() override
  {
    StopLogCapture();
    plat::SetProgramFolder(nullptr);
    ClearMapData();
  }
  TempFolder temp;
};

TEST_F(MapFiles, WrittenMapLoadsBackIdentical)
{
  // 45 by 40 is the largest size accepted; 46 and 41 are refused in the next test.
  const MapData map = MakeTestMap(6, 45, 40);
  gMap = map;
  plat::MakeFolder(temp.Join("SCENZR").c_str());
  ASSERT_TRUE(WriteMapFile(temp.Join("SCENZR/Delta.map").c_str()));
  EXPECT_EQ(temp.Get("SCENZR/Delta.map"), MapImage(map));
  ClearMapData();
  ASSERT_TRUE(LoadMap("delta.scn", true));   // the extension becomes .map; any spelling
  EXPECT_EQ(std::memcmp(&gMap, &map, sizeof map), 0);
  EXPECT_EQ(gMapWidth, 45);
  EXPECT_EQ(gMapHeight, 40);
  EXPECT_EQ(FindBridgeAt(3, 3), -1);   // picture 6 has no bridges

  // With false the name is taken as a full path instead of one inside the scenario folder, and the
  // missing extension is filled in.
  const std::string full = temp.Join("SCENZR/Delta");
  ClearMapData();
  ASSERT_TRUE(LoadMap(full.c_str(), false));
  EXPECT_EQ(gMap.picture, 6);
}

TEST_F(MapFiles, DamagedMapsAreRefusedAndKeepTheOldMap)
{
  const MapData good = MakeTestMap(2, 20, 15);
  std::vector<u8> goodImage = MapImage(good);
  // A good map is loaded first so that there is an old one to lose; before is the copy that later
  // checks compare with.
  ASSERT_TRUE(ReadMapImage(goodImage.data(), goodImage.size()));
  const MapData before = gMap;

  // Starts from a new copy of the good map each time, so a case breaks one rule only.
  auto changed = [&](auto edit) {
    MapData map = good;
    edit(map);
    return MapImage(map);
  };
  struct Case { const char* what; std::vector<u8> image; const char* log; };
  // The log text shows which check stopped the file: an oversized one is caught in LoadGameFile,
  // and a negative picture has its own message.
  const std::vector<Case> cases = {
      {"truncated", std::vector<u8>(goodImage.begin(), goodImage.end() - 1), "ERROR : ReadMapImage"},
      {"only the cells", std::vector<u8>(goodImage.begin(), goodImage.begin() + 12606), "ERROR : ReadMapImage"},
      {"oversized", [&] { auto image = goodImage; image.push_back(0); return image; }(), "ERROR : LoadGameFile"},
      {"negative picture", changed([](MapData& m) { m.picture = -1; }), "error : Bad map index = -1"},
      {"picture past the bridge table", changed([](MapData& m) { m.picture = MAP_PICTURE_COUNT; }), "ERROR : ReadMapImage"},
      {"zero width", changed([](MapData& m) { m.width = 0; }), "ERROR : ReadMapImage"},
      {"width 46", changed([](MapData& m) { m.width = 46; }), "ERROR : ReadMapImage"},
      {"negative height", changed([](MapData& m) { m.height = -3; }), "ERROR : ReadMapImage"},
      {"height 41", changed([](MapData& m) { m.height = 41; }), "ERROR : ReadMapImage"},
      {"terrain 20", changed([](MapData& m) { m.hexes[3][4].terrain = TERRAIN_COUNT; }), "ERROR : ReadMapImage terrain"},
      {"terrain beyond the map's size", changed([](MapData& m) { m.hexes[39][44].terrain = 0xFFFF; }), "ERROR : ReadMapImage terrain"},
  };
  for (const Case& c : cases) {
    // Without this, an earlier case's message could pass for this one's.
    ClearLogCapture();
    temp.Put("SCENZR/bad.map", c.image);
    EXPECT_FALSE(LoadMap("bad", true)) << c.what;
    EXPECT_TRUE(LogContains(c.log)) << c.what;
    EXPECT_EQ(std::memcmp(&gMap, &before, sizeof before), 0) << c.what;
  }
  temp.Put("SCENZR/empty.map", std::vector<u8>{});
  EXPECT_FALSE(LoadMap("empty", true));
  EXPECT_FALSE(LoadMap("missing", true));
  EXPECT_TRUE(LogContains("ERROR : LoadMap cannot read"));
  // A name from a scenario cannot leave the scenario folder.
  temp.Put("outside.map", goodImage);
  // The image outside the folder is valid, so the refusal has to come from the name, not from the
  // contents.
  EXPECT_FALSE(LoadMap("../outside", true));
  EXPECT_FALSE(LoadMap("sub/outside", true));
  EXPECT_EQ(std::memcmp(&gMap, &before, sizeof before), 0);
}

}  // namespace
