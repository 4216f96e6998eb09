// map_pictures.h -- the kit's map pictures: each map source's terrain painted and written as
// picture tiles "map0<n><j><i>.s16" ("map<n><j><i>.s16" from picture 10) in the map folder.
#pragma once

#include "platform/types.h"

// Paints the picture of every map source (the first source of a picture number wins) and
// writes its tiles. False (logged) on a faulty source or a failed write.
bool WriteKitMapPictures(const char* dataFolder, const char* programFolder);

// Paints gMap as picture n into folder (ending in '/'). False when a tile cannot be written.
bool WriteMapPictureTiles(int picture, const char* folder);
