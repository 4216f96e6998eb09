// map.cpp -- the map block, map files and the bridges of the map pictures.
//
// Owns gMap, gCurrentMap, gBridgeTable, gBridgeShapes and gBridgeState. A map file is
// checked whole (size, picture, width, height, every terrain word) before it replaces gMap,
// so no loop over the map ever sees a size or terrain beyond its tables.
#include "game/map.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/game_files.h"
#include "game/hex.h"
#include "platform/debug_log.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/shape.h"

MapData gMap;
s16 gCurrentMap = -1;
ShapeTable gBridgeShapes;
int gBridgeCount;
u8 gBridgeState[MAX_BRIDGES];

// The bridges painted on each picture, drawn with the pictures of the data kit (a road over
// a river hex; the kit's art test checks this table against the kit's maps); -1 ends a list.
BridgeEntry gBridgeTable[MAP_PICTURE_COUNT][MAX_BRIDGES] = {
    {{-1, 0, {}, 0, 0}},
    {{1141, 286, {}, 0, 0}, {961, 336, {}, 0, 0}, {1051, 1436, {}, 0, 0}, {1636, 1511, {}, 0, 0},
     {646, 1561, {}, 0, 0}, {-1, 0, {}, 0, 0}},
    {{-1, 0, {}, 0, 0}},
    {{601, 336, {}, 0, 0}, {691, 786, {}, 0, 0}, {1051, 836, {}, 0, 0}, {1051, 886, {}, 0, 0},
     {691, 1036, {}, 0, 0}, {691, 1086, {}, 0, 0}, {-1, 0, {}, 0, 0}},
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

// The bridges of a picture before its -1 terminator (all 44 when it has none).
int CountPictureBridges(int picture)
{
  int count = 0;
  while (count < MAX_BRIDGES && gBridgeTable[picture][count].pixelX != -1)
    ++count;
  return count;
}

// "br_32.s16" for picture 0, "br_0n.s16" below 10, else "br_n.s16".
void MakeBridgeShapeName(int picture, char* out, size_t outSize)
{
  if (picture == 0)
    std::snprintf(out, outSize, "br_32.s16");
  else if (picture < 10)
    std::snprintf(out, outSize, "br_0%d.s16", picture);
  else
    std::snprintf(out, outSize, "br_%d.s16", picture);
}

// Loads the picture's bridge shapes and puts each bridge on the hex under its centre.
// Only frames that have an entry before the list's end count.
void LoadMapBridges(int picture)
{
  FreeShapes(&gBridgeShapes);
  gBridgeCount = 0;
  gBridgePicture = picture;
  if (gBridgeTable[picture][0].pixelX == -1)
    return;
  char name[32];
  MakeBridgeShapeName(picture, name, sizeof name);
  if (!LoadShapeFile(name, &gBridgeShapes)) {
    DebugPrint("error loading map object shape %d \n", picture);
    return;
  }
  int count = std::min(static_cast<int>(gBridgeShapes.count), CountPictureBridges(picture));
  for (int i = 0; i < count; ++i) {
    BridgeEntry& bridge = gBridgeTable[picture][i];
    s32 width = 0;
    s32 height = 0;
    GetShapeSize(&gBridgeShapes, i, &width, &height);
    int column = -1;
    int row = -1;
    if (MapPixelToHex(bridge.pixelX + width / 2, bridge.pixelY + height / 2, &column, &row)) {
      bridge.hexX = static_cast<s16>(column);
      bridge.hexY = static_cast<s16>(row);
    } else {
      bridge.hexX = -1;
      bridge.hexY = -1;
    }
  }
  gBridgeCount = count;
}

}  // namespace

void ClearMapData()
{
  std::memset(&gMap, 0, sizeof gMap);
}

namespace {

// Checks a whole .map image and copies it into out; out is untouched on failure.
bool CheckMapImage(const u8* image, size_t size, MapData* out)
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
  if (out != &gMapScratch)
    std::memcpy(out, &gMapScratch, sizeof *out);
  return true;
}

}  // namespace

bool ReadMapImage(const u8* image, size_t size)
{
  if (!CheckMapImage(image, size, &gMapScratch))
    return false;
  std::memcpy(&gMap, &gMapScratch, sizeof gMap);
  return true;
}

bool WriteMapFile(const char* path)
{
  return path != nullptr && SaveGameFile(path, &gMap, sizeof gMap);
}

bool LoadMapFile(const char* name, bool inScenarioFolder, MapData* out)
{
  // A name from a scenario must stay inside the scenario folder.
  char fileName[GAME_PATH_SIZE];
  if (name == nullptr || out == nullptr || (inScenarioFolder && !IsPlainFileName(name, GAME_PATH_SIZE))
      || std::snprintf(fileName, sizeof fileName, "%s", name) >= static_cast<int>(sizeof fileName - 4)) {
    DebugPrint("ERROR : LoadMap bad map name %s \n", name != nullptr ? name : "(null)");
    return false;
  }
  StripExtension(fileName);
  std::strcat(fileName, ".map");
  s64 size = -1;
  if (LoadGameFile(fileName, inScenarioFolder ? FOLDER_SCEN : FOLDER_FULL_PATH, &size, gMapFileImage,
                   sizeof gMapFileImage) == nullptr) {
    DebugPrint("ERROR : LoadMap cannot read %s \n", fileName);
    return false;
  }
  return CheckMapImage(gMapFileImage, static_cast<size_t>(size), out);
}

void CommitMap(const MapData& map)
{
  // 1. The checked block.
  if (&map != &gMap)
    std::memcpy(&gMap, &map, sizeof gMap);
  // 2. The picture, and the grid over it when the option is on.
  if (LoadMapImage(gMap.picture) && gShowHexGrid)
    DrawHexGrid(0);
  // 3. No map object stands on the new map yet.
  for (int i = 0; i < MAP_OBJECT_COUNT; ++i)
    if (u32* flags = GetMapObjectFlags(i))
      *flags &= ~MAP_OBJECT_FLAG_PLACED;
  // 4. The bridges of the picture.
  LoadMapBridges(gMap.picture);
}

bool LoadMap(const char* name, bool inScenarioFolder)
{
  if (!LoadMapFile(name, inScenarioFolder, &gMapScratch))
    return false;
  CommitMap(gMapScratch);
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
