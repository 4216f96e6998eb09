// map_fuzz.cpp -- .map files: an image is refused with gMap unchanged, or gives a map of
// 1-45 x 1-40 hexes, a picture 0-31 and a known terrain in every hex.
#include <string>
#include <vector>

#include "game/map.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

std::vector<u8> gGoodMap;   // the kit's map every input is read over

void SetUpMap()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
  gGoodMap = ReadKitFile("SCENZR/ridge.map");
}

void CheckAcceptedMap(const MapData& map)
{
  FuzzCheck(map.picture >= 0 && map.picture < MAP_PICTURE_COUNT, "a picture outside the table");
  FuzzCheck(map.width >= 1 && map.width <= MAP_MAX_WIDTH && map.height >= 1 && map.height <= MAP_MAX_HEIGHT,
            "a map of no size");
  for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < MAP_MAX_WIDTH; ++x)
      FuzzCheck(map.hexes[y][x].terrain < TERRAIN_COUNT, "a terrain outside the table");
}

FuzzResult RunMap(const u8* data, size_t size)
{
  ClearFuzzLog();
  ReadMapImage(gGoodMap.data(), gGoodMap.size());
  const std::vector<u8> image(data, data + size);
  const std::vector<u8> before = FuzzBytesOf(&gMap, sizeof gMap);
  const bool read = ReadMapImage(image.data(), image.size());
  if (!read) {
    CheckFuzzRefusalLogged("ReadMapImage");
    FuzzCheck(FuzzBytesOf(&gMap, sizeof gMap) == before, "a refused map changed gMap");
  } else {
    CheckAcceptedMap(gMap);
  }
  // The file half of a scenario's map load: the same verdict, and no table changes.
  ReadMapImage(gGoodMap.data(), gGoodMap.size());
  PutFuzzFile("SCENZR/fuzz.map", image);
  static MapData loaded;
  ClearFuzzLog();
  const bool fromFile = LoadMapFile("fuzz", true, &loaded);
  FuzzCheck(fromFile == read, "the file and the image of a map are judged apart");
  FuzzCheck(FuzzBytesOf(&gMap, sizeof gMap) == before, "reading a map file changed gMap");
  if (fromFile)
    CheckAcceptedMap(loaded);
  else
    CheckFuzzRefusalLogged("LoadMapFile");
  return read ? FUZZ_LOADED : FUZZ_REFUSED;
}

void MapSeeds(FuzzSeeds* out)
{
  for (const char* name : {"SCENZR/ridge.map", "SCENZR/coast.map", "SCENZR/delta.map"})
    if (std::vector<u8> map = ReadKitFile(name); !map.empty())
      out->push_back(map);
}

const FuzzRegistration gMapTarget{{"map", SetUpMap, RunMap, MapSeeds}};

}  // namespace
