// map.h -- the map block (terrain and roads of every hex), map files and bridges.
//
// gMap is the image of the current .map file: picture number, size and 45 x 40 cells.
// LoadMap fills it (and only after the whole file passed its checks); the editor edits
// the cells in place. The bridges of each map picture are built in (gBridgeTable); their
// hexes are computed when a map loads.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int MAP_MAX_WIDTH = 45;
constexpr int MAP_MAX_HEIGHT = 40;
constexpr int MAP_PICTURE_COUNT = 32;   // pictures with a bridge list
constexpr int MAX_BRIDGES = 44;         // bridges per picture
constexpr int MAP_FILE_SIZE = 14561;

// Terrain types (MapHex::terrain).
enum : u16 {
  TERRAIN_CLEAR = 0,
  TERRAIN_CITY = 1,
  TERRAIN_AIRFIELD = 2,
  TERRAIN_FOREST = 3,
  TERRAIN_JUNGLE = 4,
  TERRAIN_HILL = 5,
  TERRAIN_MOUNTAIN = 6,
  TERRAIN_SAND = 7,
  TERRAIN_SWAMP = 8,
  TERRAIN_OCEAN = 9,
  TERRAIN_RIVER = 10,
  TERRAIN_FORTIFICATION = 11,
  TERRAIN_PORT = 12,
  TERRAIN_STREAM = 13,
  TERRAIN_ESCARPMENT = 14,
  TERRAIN_IMPASSABLE_RIVER = 15,
  TERRAIN_ROUGH = 16,
  TERRAIN_LAKE = 17,
  TERRAIN_RICE_FIELDS = 18,
  TERRAIN_LAKE_REGION = 19,
  TERRAIN_COUNT = 20
};

#pragma pack(push, 1)
struct MapHex {
  u8 reserved[4];
  u16 terrain;   // TERRAIN_*
  u8 roads;      // bit d: a road leaves toward the neighbour in direction d
};
static_assert(sizeof(MapHex) == 7);
static_assert(offsetof(MapHex, terrain) == 4);
static_assert(offsetof(MapHex, roads) == 6);

struct MapData {
  s16 picture;                                  // map picture number, 0 or more
  s16 width;                                    // hex columns, 1..45 (gMapWidth)
  s16 height;                                   // hex rows, 1..40 (gMapHeight)
  MapHex hexes[MAP_MAX_HEIGHT][MAP_MAX_WIDTH];  // [row y][column x]
  u8 reserved[1955];                            // carried in the file, never read
};
static_assert(sizeof(MapData) == MAP_FILE_SIZE);
static_assert(offsetof(MapData, hexes) == 6);
static_assert(offsetof(MapData, reserved) == 12606);

struct BridgeEntry {
  s16 pixelX;        // top-left corner of the bridge's shape on the picture; -1 ends a list
  s16 pixelY;
  u8 reserved[12];
  s16 hexX;          // computed at load
  s16 hexY;
};
static_assert(sizeof(BridgeEntry) == 20);
static_assert(offsetof(BridgeEntry, hexX) == 16);
#pragma pack(pop)

extern MapData gMap;
extern s16 gCurrentMap;   // the picture on the map surface, -1 for none

// The map's size in hexes: the width and height fields of gMap under their own names.
inline s16& gMapWidth = gMap.width;
inline s16& gMapHeight = gMap.height;

extern BridgeEntry gBridgeTable[MAP_PICTURE_COUNT][MAX_BRIDGES];
extern u8 gBridgeState[MAX_BRIDGES];   // per bridge of the current picture: non-zero = drawn

// Frame i of gBridgeShapes is bridge i of the current picture. gBridgeCount bridges have
// shapes and hexes: no more than the frames loaded and the entries before the picture's -1.
struct ShapeTable;
extern ShapeTable gBridgeShapes;
extern int gBridgeCount;

// Zeroes gMap (used by tests and by a new map in the editor).
void ClearMapData();

// Loads "<name>.map" (the extension of name is replaced; name is not changed): from the
// scenario folder when inScenarioFolder (name must then be a plain file name), else name
// is a full path. The file must be exactly one MapData image with a picture 0-31, a width
// 1-45, a height 1-40 and every terrain below 20; otherwise it is refused with an
// "ERROR : " line (a negative picture: "error : Bad map index = %d \n") and gMap keeps its
// previous contents. Then loads the picture, clears the map objects' flag 0x4 and loads the
// bridges (a missing bridge shape file leaves the map without bridges). False on failure.
bool LoadMap(const char* name, bool inScenarioFolder);

// The two halves of LoadMap, for loaders that check every file before the game changes.
// LoadMapFile reads and checks "<name>.map" into *out as LoadMap does, changing no table;
// false (logged) on failure. CommitMap makes a checked map current: gMap, its picture,
// the map objects' saved backgrounds forgotten, its bridges. It cannot fail.
bool LoadMapFile(const char* name, bool inScenarioFolder, MapData* out);
void CommitMap(const MapData& map);

// Checks a whole .map image and copies it into gMap. False (logged) leaves gMap unchanged.
bool ReadMapImage(const u8* image, size_t size);

// Writes gMap to path (temporary file, then rename). False on failure.
bool WriteMapFile(const char* path);

// The first bridge of the current picture on hex (x, y), or -1.
int FindBridgeAt(int x, int y);
