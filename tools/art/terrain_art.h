// terrain_art.h -- map pictures painted from the current map (gMap): every hex shows its
// terrain, roads follow the road bits, rivers and streams join their water neighbours,
// bridges carry the roads over them, coasts get beaches; cut into 640 x 480 tiles.
#pragma once

#include <vector>

#include "tools/art/canvas.h"

constexpr int MAP_TILE_WIDTH = 640;
constexpr int MAP_TILE_HEIGHT = 480;
constexpr int MAP_TILE_COLUMNS = 3;
constexpr int MAP_TILE_ROWS = 4;

// A bridge of the picture: a road over a river hex. Its shape (BRIDGE_SHAPE_SIDE square) has
// its top-left at (pixelX, pixelY), centred on the hex.
constexpr int BRIDGE_SHAPE_SIDE = 28;
struct MapBridgeSite {
  int column, row;
  int pixelX, pixelY;
};
// The bridges of gMap, row by row, at most 44.
std::vector<MapBridgeSite> FindMapBridgeSites();

// The picture of gMap, as wide and high as its hexes reach (at most 1920 x 1920), rounded
// up to whole tiles. With broken given, it receives one frame per bridge site: the same
// place with the bridge down (drawn by the game over a demolished bridge).
Canvas PaintMapPicture(std::vector<Canvas>* broken = nullptr);

// The colour a hex centre of terrain shows on a plain picture (tests, overview).
u16 TerrainBaseColour(int terrain);

// Tile (column j, row i) of a picture; empty (0 x 0 canvas is never made: width 1) when
// the tile lies outside it.
bool CutMapTile(const Canvas& picture, int column, int row, Canvas& tile);
