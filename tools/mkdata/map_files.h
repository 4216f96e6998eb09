// map_files.h -- the data kit's map step and the map sources it reads.
//
// A map source (data/maps/<name>.txt) holds "picture<TAB>n", "size<TAB>w<TAB>h", then
// "terrain" and h lines of w terrain characters ended by "end", then any number of
// "road<TAB>x,y x,y ..." (hexes in order, each next to the last) and
// "name<TAB>x<TAB>y<TAB>text" lines, each followed by its translation lines. '#' starts a
// comment line.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/kit_source.h"

struct KitHexName {
    int x;
    int y;
    KitText text;
};

// Parses a map source into gMap (cleared first; roads become direction bits on both hexes
// of every step) and its hex names into names. False (logged with the line) on any fault:
// an unknown terrain character, a size beyond 45 x 40, a road step between hexes that are
// not neighbours, a hex off the map.
bool ReadKitMap(const std::string& path, std::vector<KitHexName>& names);

// The base names of the map sources in <dataFolder>/maps/, sorted.
std::vector<std::string> ListKitMaps(const char* dataFolder);

// Writes <programFolder>/SCENZR/<name>.map for every map source, through the game's map
// writer. False (logged) on a faulty source or a failed write.
bool WriteKitMaps(const char* dataFolder, const char* programFolder);
