// map.cpp -- the map block, map files and the bridges of the map pictures.
//
// Owns gMap, gCurrentMap, gBridgeTable and gBridgeState. A map file is
// checked whole (size, picture, width, height, every terrain word) before it replaces gMap,
// so no loop over the map ever sees a size or terrain beyond its tables.
#include "game/map.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/game_files.h"
#include "game/hex.h"
#include "shell/debug.h"
#include "shell/pending.h"

MapData gMap;
s16 gCurrentMap = -1;
int gBridgeCount;
u8 gBridgeState[MAX_BRIDGES];

// The bridges painted on each picture, drawn with the pictures of the data kit; -1 ends
// a list. The kit's pictures carry no bridges yet, so every list is empty.
BridgeEntry gBridgeTable[MAP_PICTURE_COUNT][MAX_BRIDGES] = {
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}}
};

namespace {

constexpr int MAP_OBJECT_COUNT = 400;
constexpr u32 MAP_OBJECT_FLAG_PLACED = 0x4;

MapData gMapScratch;
u8 gMapFileImage[MAP_FILE_SIZE];
int gBridgePicture = -1;   // the picture whose bridges gBridgeShapes holds

// Bridge shapes come with the shape library; until then no picture shows bridges.
void LoadMapBridges(int picture)
{
  gBridgeCount = 0;
  gBridgePicture = picture;
}

}  // namespace

void ClearMapData()
{
  std::memset(&gMap, 0, sizeof gMap);
}

bool ReadMapImage(const u8* image, size_t size)
{
  if (image == nullptr || size != sizeof(MapData)) {
    DebugPrint("ERROR : ReadMapImage %zu bytes, a map has %zu \n", size, sizeof(MapData));
    return false;
  }
  std::memcpy(&gMapScratch, image, sizeof gMapScratch);
  if (gMapScratch.picture < 0) {
    DebugPrint("error : Bad map index = %d \n", gMapScratch.picture);
    return false;
  }
  if (gMapScratch.picture >= MAP_PICTURE_COUNT || gMapScratch.width < 1 || gMapScratch.width > MAP_MAX_WIDTH
      || gMapScratch.height < 1 || gMapScratch.height > MAP_MAX_HEIGHT) {
    DebugPrint("ERROR : ReadMapImage picture %d, %d x %d hexes \n", gMapScratch.picture,
               gMapScratch.width, gMapScratch.height);
    return false;
  }
  for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < MAP_MAX_WIDTH; ++x)
      if (gMapScratch.hexes[y][x].terrain >= TERRAIN_COUNT) {
        DebugPrint("ERROR : ReadMapImage terrain %u at (%d,%d) \n",
                   unsigned(gMapScratch.hexes[y][x].terrain), x, y);
        return false;
      }
  std::memcpy(&gMap, &gMapScratch, sizeof gMap);
  return true;
}

bool WriteMapFile(const char* path)
{
  return path != nullptr && SaveGameFile(path, &gMap, sizeof gMap);
}

bool LoadMap(const char* name, bool inScenarioFolder)
{
  // A name from a scenario must stay inside the scenario folder.
  char fileName[GAME_PATH_SIZE];
  if (name == nullptr || (inScenarioFolder && !IsPlainFileName(name, GAME_PATH_SIZE))
      || std::snprintf(fileName, sizeof fileName, "%s", name) >= static_cast<int>(sizeof fileName - 4)) {
    DebugPrint("ERROR : LoadMap bad map name %s \n", name != nullptr ? name : "(null)");
    return false;
  }
  StripExtension(fileName);
  std::strcat(fileName, ".map");
  // 1. The whole file, checked before it replaces gMap.
  s64 size = -1;
  if (LoadGameFile(fileName, inScenarioFolder ? FOLDER_SCEN : FOLDER_FULL_PATH, &size, gMapFileImage,
                   sizeof gMapFileImage) == nullptr) {
    DebugPrint("ERROR : LoadMap cannot read %s \n", fileName);
    return false;
  }
  if (!ReadMapImage(gMapFileImage, static_cast<size_t>(size)))
    return false;
  // 2. The picture, and the grid over it when the option is on.
  if (LoadMapImage(gMap.picture) && gShowHexGrid)
    DrawHexGrid(0);
  // 3. No map object stands on the new map yet.
  for (int i = 0; i < MAP_OBJECT_COUNT; ++i)
    if (u32* flags = GetMapObjectFlags(i))
      *flags &= ~MAP_OBJECT_FLAG_PLACED;
  // 4. The bridges of the picture.
  LoadMapBridges(gMap.picture);
  return true;
}

int FindBridgeAt(int x, int y)
{
  if (gBridgePicture < 0 || gBridgePicture >= MAP_PICTURE_COUNT)
    return -1;
  for (int i = 0; i < gBridgeCount; ++i)
    if (gBridgeTable[gBridgePicture][i].hexX == x && gBridgeTable[gBridgePicture][i].hexY == y)
      return i;
  return -1;
}
