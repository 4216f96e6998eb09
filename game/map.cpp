// map.cpp -- the map block, map files and the bridges of the map pictures.
//
// Owns gMap, gCurrentMap, gBridgeTable and gBridgeState. LoadMap checks a whole file image
// before it replaces gMap.
#include "game/map.h"

#include <cstring>

MapData gMap;
s16 gCurrentMap = -1;
BridgeEntry gBridgeTable[MAP_PICTURE_COUNT][MAX_BRIDGES];
u8 gBridgeState[MAX_BRIDGES];

void ClearMapData()
{
  std::memset(&gMap, 0, sizeof gMap);
}
