// map_pictures.cpp -- map sources painted into picture tiles.
#include "tools/mkdata/map_pictures.h"

#include <cstdio>
#include <set>
#include <string>

#include "game/map.h"
#include "platform/debug_log.h"
#include "shell/shape_writer.h"
#include "tools/art/terrain_art.h"
#include "tools/mkdata/map_files.h"

// Works on the map now in gMap, so the caller reads the source first. The bridge shapes are added
// to bridges before the tiles are saved, so a failed tile can leave an entry behind.
bool WriteMapPictureTiles(int picture, const char* folder, std::vector<KitBridgeShapes>& bridges)
{
  std::vector<Canvas> broken;
  const Canvas whole = PaintMapPicture(&broken);
  if (!broken.empty()) {
    char name[32];
    // Picture 0 takes the number 32 here, though its tiles keep 0. Picture 7 gives "br_07.s16" and
    // picture 12 "br_12.s16".
    if (picture == 0)
      std::snprintf(name, sizeof name, "br_32.s16");
    else
      std::snprintf(name, sizeof name, picture < 10 ? "br_0%d.s16" : "br_%d.s16", picture);
    std::vector<ShapeFrameSource> frames;
    for (const Canvas& b : broken)
      frames.push_back(b.Frame());
    KitBridgeShapes file{name, {}};
    if (!WriteShapeImage(frames.data(), int(frames.size()), file.bytes))
      return false;
    for (const MapBridgeSite& site : FindMapBridgeSites())
      DebugPrint("mkdata : picture %d bridge at hex %d,%d pixel %d,%d \n", picture, site.column, site.row,
                 site.pixelX, site.pixelY);
    bridges.push_back(std::move(file));
  }
  for (int row = 0; row < MAP_TILE_ROWS; ++row)
    for (int column = 0; column < MAP_TILE_COLUMNS; ++column) {
      Canvas tile(1, 1);
      // A tile that CutMapTile declines gets no file, and that is not an error.
      if (!CutMapTile(whole, column, row, tile))
        continue;
      char name[32];
      // Column comes before row: picture 3, column 2, row 1 is "map0321.s16".
      std::snprintf(name, sizeof name, picture < 10 ? "map0%d%d%d.s16" : "map%d%d%d.s16", picture, column, row);
      const std::string path = std::string(folder) + name;
      const ShapeFrameSource frame = tile.Frame();
      if (!SaveShapeFile(path.c_str(), &frame, 1)) {
        DebugPrint("ERROR : WriteMapPictureTiles cannot write %s \n", path.c_str());
        return false;
      }
    }
  return true;
}

// Sources come sorted by name, so the first name wins a shared picture number.
bool WriteKitMapPictures(const char* dataFolder, const char* programFolder, std::vector<KitBridgeShapes>& bridges)
{
  std::set<int> painted;
  const std::string folder = std::string(programFolder) + "/map/";
  for (const std::string& map : ListKitMaps(dataFolder)) {
    std::vector<KitHexName> names;
    if (!ReadKitMap(std::string(dataFolder) + "/maps/" + map + ".txt", names))
      return false;
    // The number is known only once the source is parsed, so a source whose picture is already
    // painted must still be free of faults. The set also makes the final count one of pictures,
    // not of maps.
    if (!painted.insert(gMap.picture).second) {
      DebugPrint("mkdata : map %s shares picture %d with an earlier map \n", map.c_str(), gMap.picture);
      continue;
    }
    if (!WriteMapPictureTiles(gMap.picture, folder.c_str(), bridges))
      return false;
  }
  DebugPrint("mkdata : %zu map pictures \n", painted.size());
  return true;
}
