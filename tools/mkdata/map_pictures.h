// map_pictures.h -- the kit's map pictures: each map source's terrain painted and written as
// picture tiles "map0<n><j><i>.s16" ("map<n><j><i>.s16" from picture 10) in the map folder.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

// One encoded bridge shape file for the archive ("br_0<n>.s16", "br_<n>.s16", picture 0
// "br_32.s16").
struct KitBridgeShapes {
  std::string name;
  std::vector<u8> bytes;
};

// Paints the picture of every map source (the first source of a picture number wins),
// writes its tiles into <program>/map/ and returns the broken-bridge shapes of every picture
// with bridges. False (logged) on a faulty source or a failed write.
bool WriteKitMapPictures(const char* dataFolder, const char* programFolder, std::vector<KitBridgeShapes>& bridges);

// Paints gMap as picture n into folder (ending in '/'); its broken bridges go to bridges
// (nothing when it has none). False when a tile cannot be written.
bool WriteMapPictureTiles(int picture, const char* folder, std::vector<KitBridgeShapes>& bridges);
