// map_files.cpp -- .map files from the kit's terrain grids.
#include "tools/mkdata/map_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/hex.h"
#include "game/map.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tools/mkdata/kit_source.h"

namespace {

// Terrain characters, indexed by terrain type.
const char kTerrainChars[TERRAIN_COUNT + 1] = ".CAfjhMsw~rFP-ERxLpl";

// The six directions a hex has neighbours in, with their opposites.
const int kRoadDirections[6] = {0, 1, 3, 4, 5, 7};

// Adding 4 modulo 8 turns halfway round: 0 pairs with 4, 1 with 5 and 3 with 7, so 7 gives 11 % 8
// = 3.
int OppositeDirection(int direction) { return (direction + 4) % 8; }

// Takes "x,y", column first, and checks it against the map's bounds, so the size has to be known
// before a road is read. *x and *y may be overwritten even when the result is false.
bool ParseHex(const std::string& text, int* x, int* y)
{
    return std::sscanf(text.c_str(), "%d,%d", x, y) == 2 && *x >= 0 && *y >= 0 && *x < gMapWidth &&
           *y < gMapHeight;
}

// The road direction from (x1, y1) to a neighbour (x2, y2), or -1.
int RoadDirection(int x1, int y1, int x2, int y2)
{
    for (const int direction : kRoadDirections) {
        // StepToNeighbour gets x and y by address, so each direction is tried from a fresh copy of
        // the starting hex.
        int x = x1;
        int y = y1;
        if (StepToNeighbour(direction, &x, &y) && x == x2 && y == y2)
            return direction;
    }
    return -1;
}

// line is a zero-based index, logged counting from 1. The result is false in every case, which
// lets callers write "return Fail(...)" or "condition || Fail(...)".
bool Fail(const std::string& path, size_t line, const char* what)
{
    DebugPrint("ERROR : %s line %zu: %s \n", path.c_str(), line + 1, what);
    return false;
}

// Needs fields[1], which the caller has checked. The path is split at spaces, then each hex is
// joined to the one before it; a fault midway leaves the bits of the earlier steps in gMap.
bool ReadRoad(const std::vector<std::string>& fields, const std::string& path, size_t n)
{
    std::vector<std::string> hexes;
    for (size_t start = 0; start < fields[1].size();) {
        size_t end = fields[1].find(' ', start);
        if (end == std::string::npos)
            end = fields[1].size();
        // A doubled, leading or trailing space yields an empty piece, which is dropped here.
        if (end > start)
            hexes.push_back(fields[1].substr(start, end - start));
        start = end + 1;
    }
    int lastX = -1;
    int lastY = -1;
    for (size_t i = 0; i < hexes.size(); ++i) {
        int x = 0;
        int y = 0;
        if (!ParseHex(hexes[i], &x, &y))
            return Fail(path, n, "road hex off the map");
        if (i > 0) {
            const int direction = RoadDirection(lastX, lastY, x, y);
            if (direction < 0)
                return Fail(path, n, "road step between hexes that are not neighbours");
            // OR keeps the directions of other roads through the same hex. A step in direction 1
            // sets 0x02 on the hex it leaves and 0x20 (direction 5) on the one it enters;
            // direction 7 takes 0x80, the top bit of a u8.
            gMap.hexes[lastY][lastX].roads |= u8(1u << direction);
            gMap.hexes[y][x].roads |= u8(1u << OppositeDirection(direction));
        }
        lastX = x;
        lastY = y;
    }
    // No hex or a single one passes the loop without a step, so the count is checked here.
    return hexes.size() >= 2 || Fail(path, n, "a road needs two hexes");
}

}  // namespace

// One pass over the lines, in which the flags enforce the order: size before terrain, terrain
// before roads and names. A file that cannot be read returns before gMap is cleared; a later fault
// leaves gMap partly filled, so its contents count only after true.
bool ReadKitMap(const std::string& path, std::vector<KitHexName>& names)
{
    std::string source;
    if (!ReadKitFile(path, source))
        return false;
    ClearMapData();
    names.clear();
    const std::vector<std::string> lines = SplitKitLines(source);
    bool sized = false;
    bool hasTerrain = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty() || lines[n][0] == '#')
            continue;
        const std::vector<std::string> fields = SplitKitFields(lines[n]);
        const std::string& key = fields[0];
        if (key == "picture" && fields.size() == 2) {
            gMap.picture = static_cast<s16>(std::atoi(fields[1].c_str()));
            if (gMap.picture < 0 || gMap.picture >= MAP_PICTURE_COUNT)
                return Fail(path, n, "picture outside 0-31");
        } else if (key == "size" && fields.size() == 3) {
            gMap.width = static_cast<s16>(std::atoi(fields[1].c_str()));
            gMap.height = static_cast<s16>(std::atoi(fields[2].c_str()));
            // atoi gives 0 for a field that is no number, and the lower bound of 1 rejects it.
            if (gMap.width < 1 || gMap.width > MAP_MAX_WIDTH || gMap.height < 1 || gMap.height > MAP_MAX_HEIGHT)
                return Fail(path, n, "size beyond 45 x 40");
            sized = true;
        } else if (key == "terrain" && sized) {
            for (int y = 0; y < gMap.height; ++y) {
                // Rows are taken straight from the lines by moving n, so the skipping of blank and
                // '#' lines does not apply inside the block.
                ++n;
                if (n >= lines.size() || int(lines[n].size()) != gMap.width)
                    return Fail(path, n, "terrain row of the wrong width");
                for (int x = 0; x < gMap.width; ++x) {
                    const char* found = std::strchr(kTerrainChars, lines[n][size_t(x)]);
                    // strchr also matches the terminating zero, so a zero byte in the source would
                    // otherwise become a type past the last one. The position is the type: '.' is
                    // 0, 'C' is 1, 'M' is 6.
                    if (found == nullptr || *found == 0)
                        return Fail(path, n, "unknown terrain character");
                    gMap.hexes[y][x].terrain = static_cast<u16>(found - kTerrainChars);
                }
            }
            ++n;
            if (n >= lines.size() || lines[n] != "end")
                return Fail(path, n, "terrain rows not ended by \"end\"");
            hasTerrain = true;
        } else if (key == "road" && fields.size() == 2 && hasTerrain) {
            if (!ReadRoad(fields, path, n))
                return false;
        } else if (key == "name" && fields.size() == 4 && hasTerrain) {
            KitHexName name{std::atoi(fields[1].c_str()), std::atoi(fields[2].c_str()), KitText{{fields[3]}}};
            if (name.x < 0 || name.y < 0 || name.x >= gMap.width || name.y >= gMap.height || !IsKitText(fields[3]))
                return Fail(path, n, "hex name off the map or not a valid text");
            int read = 0;
            // Each call that returns 1 has moved n onto the line it read, so the outer loop goes
            // on after the last translation. The name is stored only afterwards, with its
            // translations in it.
            while ((read = ReadNextTranslation(lines, &n, &name.text, path)) > 0) {
            }
            if (read < 0)
                return false;
            names.push_back(name);
        } else {
            return Fail(path, n, "unknown line (or size and terrain missing)");
        }
    }
    // A source that is empty or holds only comments gets this far and is reported one line past
    // its end.
    return hasTerrain || Fail(path, lines.size(), "no terrain");
}

std::vector<std::string> ListKitMaps(const char* dataFolder)
{
    return ListKitSources(std::string(dataFolder) + "/maps/");
}

bool WriteKitMaps(const char* dataFolder, const char* programFolder)
{
    const std::string scenFolder = std::string(programFolder) + "/SCENZR/";
    if (!plat::MakeFolder(scenFolder.c_str()))
        return false;
    const std::vector<std::string> maps = ListKitMaps(dataFolder);
    if (maps.empty()) {
        DebugPrint("ERROR : no map sources in %s/maps \n", dataFolder);
        return false;
    }
    // gMap holds one map at a time, so each is written before the next is read. The names are
    // parsed, and so checked, but not used here; files written before a faulty source stay on
    // disk.
    for (const std::string& map : maps) {
        std::vector<KitHexName> names;
        if (!ReadKitMap(std::string(dataFolder) + "/maps/" + map + ".txt", names))
            return false;
        if (!WriteMapFile((scenFolder + map + ".map").c_str()))
            return false;
    }
    DebugPrint("mkdata : %zu maps \n", maps.size());
    return true;
}
