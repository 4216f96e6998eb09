// map_surface.cpp -- the map picture, its overlays, hex shading, the grid, the map view and
// the strategic overview.
//
// Owns the view globals, the picture size, the grid and overview options, the shading planes
// and gOverviewRect. The clean map holds the bare picture after every full load; everything
// drawn on the map surface afterwards (flags, grid, shading, objects) can be wiped by a copy.
#include "shell/map_surface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/air_missions.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/unit.h"
#include "platform/debug_log.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/text.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

s32 gViewLeft = 0, gViewTop = 22, gViewRight = 799, gViewBottom = 571;
s32 gMapPixelWidth = 0, gMapPixelHeight = 0;
u8 gShowHexGrid = 0;
u8 gStrategicMap = 0;
u8 gAirLayerSelected = 0;
u8 gShadeRedPlane[SHADE_PLANE_BYTES];
u8 gShadeGreenPlane[SHADE_PLANE_BYTES];
u8 gShadeBluePlane[SHADE_PLANE_BYTES];
OverviewRect gOverviewRect = {};
ShadeRefreshProc gShadeRefresh = ShadeRefreshDefault;

constexpr int MAP_TILE_WIDTH = 640;
constexpr int MAP_TILE_HEIGHT = 480;
constexpr int MAP_TILE_COLUMNS = 3;
constexpr int MAP_TILE_ROWS = 4;
constexpr int MAP_RIGHT_MARGIN = 40;   // lets the view scroll a little past the picture
constexpr int MAIN_TOOLBAR_SHAPE = 105;

// Picture size found at the last full load, before the right margin.
static s32 gLoadedPictureWidth = 0;
static s32 gLoadedPictureHeight = 0;
static ShapeTable gTileShapes;

// The hex mask: first and last pixel of each row, relative to the hex's left edge.
static const u8 gHexMaskSpans[HEX_HEIGHT][2] = {
    {15, 45}, {14, 46}, {13, 46}, {13, 47}, {12, 47}, {12, 48}, {11, 49}, {10, 49}, {10, 50}, {9, 50},
    {9, 51},  {8, 52},  {7, 52},  {7, 53},  {6, 53},  {5, 54},  {5, 55},  {4, 55},  {4, 56},  {3, 56},
    {2, 57},  {2, 58},  {1, 58},  {1, 59},  {0, 59},  {0, 60},  {1, 59},  {1, 58},  {2, 58},  {2, 57},
    {3, 57},  {4, 56},  {4, 55},  {5, 55},  {5, 54},  {6, 54},  {7, 53},  {7, 52},  {8, 52},  {8, 51},
    {9, 50},  {10, 50}, {10, 49}, {11, 49}, {11, 48}, {12, 47}, {13, 47}, {13, 46}, {14, 46}, {14, 45},
};

static s32 ClampScroll(s32 value, s32 pictureSize, s32 viewSize)
{
  const s32 bound = std::max<s32>(0, pictureSize - viewSize - 1);
  return std::clamp<s32>(value, 0, bound);
}

s32 ClampScrollX(s32 scrollX) { return ClampScroll(scrollX, gMapPixelWidth, gViewRight - gViewLeft + 1); }
s32 ClampScrollY(s32 scrollY) { return ClampScroll(scrollY, gMapPixelHeight, gViewBottom - gViewTop + 1); }

// ---- picture ---------------------------------------------------------------------------

// Draws tile (column, row) of the picture; false when its file is missing or unreadable.
static void MakeMapTileName(int picture, int column, int row, char* out, size_t size)
{
  if (picture < 10)
    std::snprintf(out, size, "map0%i%i%i.s16", picture, column, row);
  else
    std::snprintf(out, size, "map%i%i%i.s16", picture, column, row);
}

static bool DrawMapTile(int picture, int column, int row, s32* width, s32* height)
{
  char name[32];
  MakeMapTileName(picture, column, row, name, sizeof name);
  char path[512];
  if (!MakeMapPath(name, path) || !plat::FileExists(path) || !ReadShapeFile(path, gTileShapes))
    return false;
  const ShapeItem* tile = GetShapeItem(&gTileShapes, 0);
  if (tile != nullptr) {
    DrawShape(&gMapContext, &gTileShapes, 0, column * MAP_TILE_WIDTH, row * MAP_TILE_HEIGHT);
    *width = tile->width;
    *height = tile->height;
  }
  FreeShapes(&gTileShapes);
  return tile != nullptr;
}

// Assembles the tiles; false when tile (0, 0) is missing.
static bool AssembleMapPicture(int picture, s32* pictureWidth, s32* pictureHeight)
{
  *pictureWidth = *pictureHeight = 0;
  for (int row = 0; row < MAP_TILE_ROWS; ++row) {
    for (int column = 0; column < MAP_TILE_COLUMNS; ++column) {
      s32 w = 0, h = 0;
      if (!DrawMapTile(picture, column, row, &w, &h)) {
        if (row == 0 && column == 0)
          return false;
        break;   // a missing tile ends its row; the next row is still tried
      }
      if (row == 0)
        *pictureWidth += w;
      if (column == 0)
        *pictureHeight += h;
    }
  }
  // Oversized tiles must not make the picture larger than the surface.
  *pictureWidth = std::min(*pictureWidth, MAP_SURFACE_SIDE);
  *pictureHeight = std::min(*pictureHeight, MAP_SURFACE_SIDE);
  return true;
}

bool IsMapPictureReadable(int picture, char* tileName, size_t tileNameSize)
{
  char name[32];
  MakeMapTileName(picture, 0, 0, name, sizeof name);
  if (tileName != nullptr && tileNameSize > 0)
    std::snprintf(tileName, tileNameSize, "%s", name);
  if (gMapSurface == nullptr)
    return true;   // without a display nothing is drawn: rules tools play without pictures
  char path[512];
  ShapeTable tile;
  const bool read = MakeMapPath(name, path) && plat::FileExists(path) && ReadShapeFile(path, tile);
  const ShapeItem* frame = read ? GetShapeItem(&tile, 0) : nullptr;
  const bool ok = frame != nullptr && frame->width > 0 && frame->height > 0;
  FreeShapes(&tile);
  if (!ok)
    DebugPrint("ERROR : map picture %d has no readable first tile %s \n", picture, name);
  return ok;
}

u8 LoadMapImage(int picture)
{
  if (gMapSurface == nullptr)
    return 0;
  // The pages still hold whatever was drawn before (a menu, the last game): both take the
  // map view again, even where the scroll matches the one they recorded.
  gBufferScrollX[0] = gBufferScrollX[1] = -1;
  if (picture == gCurrentMap && picture >= 0) {
    RestoreMap();
    ClearShadeMasks();
  } else {
    gMapSurface->Fill(nullptr, 0);
    ClearShadeMasks();
    s32 w = 0, h = 0;
    if (!AssembleMapPicture(picture, &w, &h))
      return 0;
    CopyMapToBack();
    gCurrentMap = s16(picture);
    gLoadedPictureWidth = w;
    gLoadedPictureHeight = h;
  }
  const s32 width = gLoadedPictureWidth;
  const s32 height = gLoadedPictureHeight;
  int lastColumn = 0, lastRow = 0;
  if (MapPixelToHex(width, height, &lastColumn, &lastRow)) {
    gMapWidth = s16(std::min(lastColumn + 1, MAP_MAX_WIDTH));
    gMapHeight = s16(std::min(lastRow + 1, MAP_MAX_HEIGHT));
  }
  gScrollX = ClampScroll(gScrollX, width, gViewRight - gViewLeft + 1);
  gScrollY = ClampScroll(gScrollY, height, gViewBottom - gViewTop + 1);
  gMapPixelWidth = width + MAP_RIGHT_MARGIN < MAP_SURFACE_SIDE ? width + MAP_RIGHT_MARGIN : width;
  gMapPixelHeight = height;
  DrawHexOverlays();
  return 1;
}

void RestoreMap()
{
  if (gMapSurface == nullptr || gCleanMapSurface == nullptr
      || gMapSurface->BlitAt(0, 0, gCleanMapSurface, nullptr, 0) != plat::DISPLAY_OK)
    DebugPrint("ERROR : RestoreMap failed \n");
}

void CopyMapToBack()
{
  if (gMapSurface == nullptr || gCleanMapSurface == nullptr
      || gCleanMapSurface->BlitAt(0, 0, gMapSurface, nullptr, 0) != plat::DISPLAY_OK)
    DebugPrint("ERROR : CopyMapToBack failed \n");
}

void CleanObjectOnMap(int x, int y, int w, int h)
{
  plat::Rect area{std::max(x, 0), std::max(y, 0), std::min(x + w + 1, MAP_SURFACE_SIDE),
                  std::min(y + h + 1, MAP_SURFACE_SIDE)};
  if (area.left >= area.right || area.top >= area.bottom)
    return;
  if (gMapSurface == nullptr || gCleanMapSurface == nullptr
      || gMapSurface->BlitAt(area.left, area.top, gCleanMapSurface, &area, 0) != plat::DISPLAY_OK)
    DebugPrint("ERROR : CleanObjectOnMap failed\n");
}

// ---- overlays --------------------------------------------------------------------------

void DrawHexOverlays()
{
  for (int row = 0; row < gMapHeight; ++row)
    for (int column = 0; column < gMapWidth; ++column) {
      DrawHexFlag(column, row);
      DrawEditorHexMarkers(column, row);
    }
}

// The objective marker frame of a cell: 2 victory and supply, 1 victory, 0 supply, -1 none.
static int GetObjectiveMarker(u32 bits)
{
  const bool victory = (bits & HEX_VICTORY) != 0;
  const bool supply = (bits & HEX_SUPPLY) != 0;
  if (victory)
    return supply ? 2 : 1;
  return supply ? 0 : -1;
}

void DrawHexFlag(int column, int row)
{
  const u32 bits = ScenarioCellPtr(column, row)->bits;
  int nation = int(bits & HEX_NATION_MASK);
  // The hex set-up page shows only hexes that have an owner.
  if (gGameMode == GM_EDIT_HEX_SETUP && (bits & HEX_OWNER_MASK) == 0)
    nation = 0;
  if (nation == 0)
    return;
  int px = 0, py = 0;
  HexToPixel(column, row, &px, &py);
  if (const ShapeItem* flag = GetShapeItem(&gFlagShapes, nation - 1))
    DrawShape(&gMapContext, &gFlagShapes, nation - 1, px - flag->width / 2, py + 25 - flag->height);
  const int marker = GetObjectiveMarker(bits);
  if (const ShapeItem* item = GetShapeItem(&gVicFlagShapes, marker))
    DrawShape(&gMapContext, &gVicFlagShapes, marker, px - item->width / 2, py + 29 - item->height);
}

void DrawEditorHexMarkers(int column, int row)
{
  if (gGameMode < GM_EDIT_SCENARIO_LIST || gGameMode > GM_EDIT_HEX_DATA)
    return;
  const u32 bits = ScenarioCellPtr(column, row)->bits;
  int px = 0, py = 0;
  HexToPixel(column, row, &px, &py);
  const int field = int((bits & HEX_DEPLOY_MASK) >> HEX_DEPLOY_SHIFT);
  if (field != 0)
    if (const ShapeItem* mark = GetShapeItem(&gUnitInfoShapes, field))
      BltShapeClipped(&gMapContext, &gUnitInfoShapes, field, px + mark->xOffset - 30, py + mark->yOffset - 65,
                      plat::BLIT_KEY_SRC);
  struct Mark { u32 bit; int frame, dx; };
  static const Mark marks[] = {{HEX_TRIGGER_SIDE0 << 1, 2, -15}, {HEX_TRIGGER_SIDE0, 3, -39},
                               {HEX_REACTION_SIDE0, 5, -40}, {HEX_REACTION_SIDE0 << 1, 4, -40}};
  for (const Mark& m : marks)
    if ((bits & m.bit) != 0)
      if (const ShapeItem* item = GetShapeItem(&gLeaderShapes, m.frame))
        DrawShape(&gMapContext, &gLeaderShapes, m.frame, px + item->xOffset + m.dx, py + item->yOffset - 25);
}

void EraseHexMarker(int column, int row)
{
  const u32 bits = ScenarioCellPtr(column, row)->bits;
  const int nation = int(bits & HEX_NATION_MASK);
  if (nation == 0)
    return;
  int px = 0, py = 0;
  HexToPixel(column, row, &px, &py);
  // Where DrawHexFlag put them: the flag on the hex's lower edge, the marker below it.
  if (const ShapeItem* flag = GetShapeItem(&gFlagShapes, nation - 1))
    CleanObjectOnMap(px - flag->width / 2, py + 25 - flag->height, flag->width - 1, flag->height - 1);
  if (const ShapeItem* marker = GetShapeItem(&gVicFlagShapes, GetObjectiveMarker(bits)))
    CleanObjectOnMap(px - marker->width / 2, py + 29 - marker->height, marker->width - 1, marker->height - 1);
}

void DrawBridges()
{
  // The table covers pictures 0-31 only; another number has no bridges.
  if (gCurrentMap < 0 || gCurrentMap >= MAP_PICTURE_COUNT)
    return;
  const int count = std::min(gBridgeCount, MAX_BRIDGES);
  for (int i = 0; i < count; ++i) {
    const BridgeEntry& bridge = gBridgeTable[gCurrentMap][i];
    if (gBridgeState[i] != 0 && bridge.pixelX >= 0)
      DrawShape(&gMapContext, &gBridgeShapes, i, bridge.pixelX, bridge.pixelY);
  }
}

// ---- shading ---------------------------------------------------------------------------

struct ShadeChannel {
  u8* plane;
  int shift;
  u16 max;    // the channel's largest value
  u16 step;   // how much a tint lowers it
};

static bool IsShadeBitSet(const u8* plane, int x, int y)
{
  // Probe pixels off the surface count as clear: never indexed.
  if (static_cast<unsigned>(x) >= unsigned(MAP_SURFACE_SIDE) || static_cast<unsigned>(y) >= unsigned(MAP_SURFACE_SIDE))
    return false;
  return (plane[y * SHADE_PLANE_ROW_BYTES + x / 8] & (0x80 >> (x % 8))) != 0;
}

enum HexShade : u8 { HEX_SHADE_CLEAR, HEX_SHADE_MIXED, HEX_SHADE_FULL };

// What the probe of each hex's centre gave after the hex was last changed. The planes
// change only in ShadeHex and ClearShadeMasks, and a hex's centre lies in no other hex's
// mask, so this is what probing would find, without probing every hex on every redraw.
static u8 gHexShade[MAP_MAX_HEIGHT][MAP_MAX_WIDTH];

// HEX_SHADE_CLEAR: no probe pixel has a bit in any plane; HEX_SHADE_FULL: every probe
// pixel has all three; HEX_SHADE_MIXED: between.
static u8 ProbeHexShade(int cx, int cy)
{
  int set = 0;
  for (int y = cy - 2; y <= cy + 1; ++y)
    for (int x = cx - 2; x <= cx + 1; ++x)
      set += IsShadeBitSet(gShadeRedPlane, x, y) + IsShadeBitSet(gShadeGreenPlane, x, y)
             + IsShadeBitSet(gShadeBluePlane, x, y);
  return set == 0 ? HEX_SHADE_CLEAR : set == 48 ? HEX_SHADE_FULL : HEX_SHADE_MIXED;
}

// Tints or restores one channel of one pixel, keeping the plane in step.
static u16 ShadeChannelOf(u16 pixel, const ShadeChannel& channel, int x, int y, u8 lit)
{
  u8& byte = channel.plane[y * SHADE_PLANE_ROW_BYTES + x / 8];
  const u8 bit = u8(0x80 >> (x % 8));
  const int value = (pixel >> channel.shift) & channel.max;
  int changed = value;
  if (lit == 0) {
    if ((byte & bit) != 0 || value < channel.step)
      return pixel;
    changed = value - channel.step;
    byte |= bit;
  } else {
    if ((byte & bit) == 0)
      return pixel;
    // Saturating: a pixel drawn over since the tint must not carry into the next channel.
    changed = std::min<int>(value + channel.step, channel.max);
    byte &= u8(~bit);
  }
  const u16 mask = u16(channel.max << channel.shift);
  return u16((pixel & ~mask) | (changed << channel.shift));
}

void ShadeHex(int column, int row, u8 lit)
{
  if (column < 0 || column >= gMapWidth || column >= MAP_MAX_WIDTH || row < 0 || row >= gMapHeight
      || row >= MAP_MAX_HEIGHT || gMapSurface == nullptr)
    return;
  u8& shade = gHexShade[row][column];
  if ((lit != 0 && shade == HEX_SHADE_CLEAR) || (lit == 0 && shade == HEX_SHADE_FULL))
    return;
  int cx = 0, cy = 0;
  HexToPixel(column, row, &cx, &cy);
  if (cx < 0 || cx >= MAP_SURFACE_SIDE || cy < 0 || cy >= MAP_SURFACE_SIDE)
    return;
  plat::LockedRect locked;
  if (gMapSurface->Lock(nullptr, locked) != plat::DISPLAY_OK)
    return;
  const bool is555 = gPixelFormat555 != 0;
  const ShadeChannel channels[3] = {
      {gShadeBluePlane, 0, 31, 6},
      {gShadeGreenPlane, 5, u16(is555 ? 31 : 63), u16(is555 ? 6 : 12)},
      {gShadeRedPlane, is555 ? 10 : 11, 31, 6},
  };
  const int left = cx - 29, top = cy - 24;
  for (int k = 0; k < HEX_HEIGHT; ++k) {
    const int y = top + k;
    if (y < 0 || y >= MAP_SURFACE_SIDE)
      continue;
    u16* line = reinterpret_cast<u16*>(locked.bits + size_t(y) * locked.pitch);
    const int first = std::max(left + gHexMaskSpans[k][0], 0);
    const int last = std::min(left + gHexMaskSpans[k][1], MAP_SURFACE_SIDE - 1);
    for (int x = first; x <= last; ++x)
      for (const ShadeChannel& channel : channels)
        line[x] = ShadeChannelOf(line[x], channel, x, y, lit);
  }
  gMapSurface->Unlock();
  shade = ProbeHexShade(cx, cy);
}

void UnshadeAllHexes()
{
  for (int row = 0; row < gMapHeight; ++row)
    for (int column = 0; column < gMapWidth; ++column)
      ShadeHex(column, row, 1);
  gRedrawAll = 1;
}

void ClearShadeMasks()
{
  std::memset(gHexShade, HEX_SHADE_CLEAR, sizeof gHexShade);
  std::memset(gShadeRedPlane, 0, sizeof gShadeRedPlane);
  std::memset(gShadeGreenPlane, 0, sizeof gShadeGreenPlane);
  std::memset(gShadeBluePlane, 0, sizeof gShadeBluePlane);
}

void SetShadeRefreshCallback(ShadeRefreshProc procedure) { gShadeRefresh = procedure; }

void ShadeRefreshDefault()
{
  gRedrawAll = 1;
  ShadeMoveRange();
}

void ShadeRefreshAll()
{
  gRedrawAll = 1;
  UnshadeAllHexes();
}

static const Unit* GetActiveUnitOf()
{
  if (gCurrentPlayer < 0 || gCurrentUnit < 0)
    return nullptr;
  const Unit* unit = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  return IsUnitSlotInUse(unit) ? unit : nullptr;
}

void ShadeMoveRange()
{
  const Unit* active = GetActiveUnitOf();
  const Equipment* equipment = active != nullptr ? GetEquipmentPtr(active->currentEquipment) : nullptr;
  const bool air = equipment != nullptr && equipment->medium == MEDIUM_AIR;
  gRedrawAll = 1;
  const Player* player = gCurrentPlayer >= 0 ? GetPlayerPtr(gCurrentPlayer) : nullptr;
  const bool shows = player != nullptr && player->computer == 0 && player->side == gViewSide;
  for (int row = 0; row < gMapHeight; ++row) {
    for (int column = 0; column < gMapWidth; ++column) {
      u8 lit = 1;
      if (shows && !air) {
        const MoveCell* cell = GetMoveCell(column, row);
        lit = cell == nullptr || (cell->state & (MC_UNREACHED | MC_FRIEND)) != 0 ? 1 : 0;
      }
      ShadeHex(column, row, lit);
    }
  }
}

// ---- hex lookup ------------------------------------------------------------------------

static Unit* GetOccupantUnit(const MoveOccupant& occupant)
{
  if (occupant.player >= MAX_PLAYERS)
    return nullptr;
  Unit* unit = GetUnitPtr(occupant.player, occupant.slot);
  return IsUnitSlotInUse(unit) ? unit : nullptr;
}

static int GetUnitLayer(const Unit* unit)
{
  const Equipment* equipment = unit != nullptr ? GetEquipmentPtr(unit->currentEquipment) : nullptr;
  return equipment != nullptr && equipment->medium == MEDIUM_AIR ? 1 : 0;
}

u8 UnitAtHex(int column, int row, u8 selecting, u8 includeHidden, u8* player, u8* slot)
{
  // 1-2. The hex's occupants.
  gHexGroundUnit = gHexAirUnit = nullptr;
  const MoveCell* cell = GetMoveCell(column, row);
  if (cell == nullptr)
    return 0;
  gHexGroundUnit = GetOccupantUnit(cell->ground);
  gHexAirUnit = GetOccupantUnit(cell->air);
  // 3. Selecting: the unit the acting one can act on, on the other layer.
  Unit* chosen = nullptr;
  const Unit* acting = gAirMissionActive ? gMissionAircraft : GetActiveUnitOf();
  if (selecting && acting != nullptr) {
    const Equipment* equipment = GetEquipmentPtr(acting->currentEquipment);
    const bool onHex = acting->x == column && acting->y == row;
    if (onHex || (equipment != nullptr && equipment->equipClass == CLASS_AIR_DEFENSE))
      chosen = GetUnitLayer(acting) == 1 ? gHexGroundUnit : gHexAirUnit;
  }
  // 4. Else the viewed layer first.
  if (chosen == nullptr) {
    chosen = gAirLayerSelected ? gHexAirUnit : gHexGroundUnit;
    if (chosen == nullptr)
      chosen = gAirLayerSelected ? gHexGroundUnit : gHexAirUnit;
  }
  if (chosen == nullptr)
    return 0;
  // 5. An enemy the viewer cannot see is not there.
  if (gFogOfWar && (chosen->visibility & 0x0F) < 2 && chosen->side != gViewSide && !includeHidden)
    return 0;
  // 6. The answer.
  *player = chosen->owner;
  *slot = u8(chosen->slot);
  return 1;
}

// ---- grid ------------------------------------------------------------------------------

u8 DrawLine(plat::Surface* surface, int x0, int y0, int x1, int y1)
{
  if (surface == nullptr)
    return 0;
  return plat::DrawLineOnSurface(surface, x0, y0, x1, y1, 0) ? 1 : 0;
}

// The edge toward direction 0, 1 or 3 when that neighbour exists: each edge drawn once.
static void DrawHexEdge(int column, int row, int direction, int left, int top)
{
  int x = column, y = row;
  if (!StepToNeighbour(direction, &x, &y))
    return;
  switch (direction) {
    case DIR_NORTH: DrawLine(gMapSurface, left + 15, top, left + 44, top); break;
    case DIR_NORTH_EAST: DrawLine(gMapSurface, left + 44, top, left + 59, top + 25); break;
    case DIR_SOUTH_EAST: DrawLine(gMapSurface, left + 59, top + 25, left + 44, top + 50); break;
    default: break;
  }
}

void DrawHexGrid(u8 withObjects)
{
  if (withObjects) {
    RestoreAllObjectBackgrounds();
    UnshadeAllHexes();
  }
  gRedrawAll = 1;
  for (int row = 0; row < gMapHeight; ++row) {
    for (int column = 0; column < gMapWidth; ++column) {
      int cx = 0, cy = 0;
      HexToPixel(column, row, &cx, &cy);
      for (int direction : {DIR_NORTH, DIR_NORTH_EAST, DIR_SOUTH_EAST})
        DrawHexEdge(column, row, direction, cx - 29, cy - 25);
    }
  }
  if (withObjects)
    DrawMapObjects(1, 1);
}

// Grid off: a full reload from the tiles, without the lines.
static void ReloadMapWithoutGrid()
{
  const int picture = gCurrentMap;
  gCurrentMap = -1;
  if (LoadMapImage(picture)) {
    ClearShadeMasks();
    DrawMapObjects(1, 1);
  }
}

void ToggleHexGrid()
{
  gRedrawAll = 1;
  gShowHexGrid = gShowHexGrid ? 0 : 1;
  if (gShowHexGrid)
    DrawHexGrid(1);
  else
    ReloadMapWithoutGrid();
}

void ToggleHexGridAndShade()
{
  const bool mainToolbar = gGameMode == GM_MAIN_MAP && gHotspotList != nullptr
                           && gHotspotList[0].shapeId == MAIN_TOOLBAR_SHAPE;
  const int button = gActiveButton;
  // Only a button of the current list gets the pressed look.
  if (!mainToolbar && button >= 0 && button < gHotspotCount) {
    if (gShowHexGrid == 0)
      gHotspotList[button].flags |= HS_CHECKED;
    else
      gHotspotList[button].flags &= u16(~HS_CHECKED);
  }
  ToggleHexGrid();
}

// ---- strategic overview ----------------------------------------------------------------

static void FitOverviewRect()
{
  const s32 w = gViewRight - gViewLeft + 1, h = gViewBottom - gViewTop + 1;
  const s32 wAtFullHeight = h * gMapPixelWidth / gMapPixelHeight;
  const s32 hAtFullWidth = w * gMapPixelHeight / gMapPixelWidth;
  if (h < hAtFullWidth) {
    const s32 m = (gViewRight + gViewLeft) / 2;
    gOverviewRect = {m - wAtFullHeight / 2, gViewTop, m + wAtFullHeight / 2, gViewBottom};
  } else {
    const s32 m = (gViewBottom + gViewTop) / 2;
    gOverviewRect = {gViewLeft, m - hAtFullWidth / 2, gViewRight, m + hAtFullWidth / 2};
  }
}

// A map point on the overview.
static void MapToOverview(int px, int py, int* sx, int* sy)
{
  *sx = px * (gOverviewRect.right - gOverviewRect.left + 1) / gMapPixelWidth + gOverviewRect.left;
  *sy = py * (gOverviewRect.bottom - gOverviewRect.top + 1) / gMapPixelHeight + gOverviewRect.top;
}

static void DrawOverviewFlags()
{
  for (int row = 0; row < gMapHeight; ++row) {
    for (int column = 0; column < gMapWidth; ++column) {
      const u32 bits = ScenarioCellPtr(column, row)->bits;
      const int nation = int(bits & HEX_NATION_MASK);
      if (nation == 0)
        continue;
      int px = 0, py = 0, sx = 0, sy = 0;
      HexToPixel(column, row, &px, &py);
      MapToOverview(px, py, &sx, &sy);
      if (GetShapeItem(&gFlagShapes, nation - 1) != nullptr)
        DrawShape(&gScreenContext, &gFlagShapes, nation - 1, sx - 10, sy - 3);
      const int marker = GetObjectiveMarker(bits);
      if (GetShapeItem(&gVicFlagShapes, marker) != nullptr)
        DrawShape(&gScreenContext, &gVicFlagShapes, marker, sx - 14, sy - 7);
    }
  }
}

static bool IsOverviewUnitShown(const MapObject& object, const Unit* unit)
{
  if ((object.flags & MO_IN_USE) == 0 || unit->status != US_ON_MAP)
    return false;
  if ((object.flags & MO_HIDDEN) != 0 && gFogOfWar)
    return false;
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  if (gAirLayerSelected
      && (equipment == nullptr || equipment->equipClass < CLASS_FIGHTER || equipment->equipClass > CLASS_AIRTRANS))
    return false;
  if (gCurrentPlayer >= 0 && unit->side == gViewSide)
    return true;
  return (unit->visibility & 0x0F) >= 2 || !gFogOfWar;
}

static void DrawOverviewUnits()
{
  for (int i = 0; i < MAX_MAP_OBJECTS; ++i) {
    const MapObject& object = gMapObjects[i];
    if (object.kind != OBJECT_KIND_UNIT)
      continue;
    const Unit* unit = GetUnitPtr(object.owner, object.slot);
    if (unit == nullptr || !IsOverviewUnitShown(object, unit) || unit->nation == 0)
      continue;
    const bool spent = (unit->flags & UF_CAN_MOVE) == 0 && unit->owner == gCurrentPlayer;
    const int frame = (spent ? 100 : 80) + unit->nation - 1;
    int px = 0, py = 0, sx = 0, sy = 0;
    HexToPixel(unit->x, unit->y, &px, &py);
    MapToOverview(px, py, &sx, &sy);
    if (GetShapeItem(&gFlagShapes, frame) != nullptr)
      DrawShape(&gScreenContext, &gFlagShapes, frame, sx - 3, sy - 2);
  }
}

void DrawStrategicMap()
{
  // 1. The status line.
  if (gLastGameMode != GM_DEPLOY)
    DrawMainStatus();
  // 2. A black view without the objects.
  FillRect16(gViewLeft, gViewTop, gViewRight + 1, gViewBottom + 2, 0);
  RestoreAllObjectBackgrounds();
  // 3-4. The picture fitted into the view (none loaded: the view stays black).
  if (gMapPixelWidth > 0 && gMapPixelHeight > 0 && gMapSurface != nullptr) {
    FitOverviewRect();
    const plat::Rect source{0, 0, std::min(gMapPixelWidth, MAP_SURFACE_SIDE), std::min(gMapPixelHeight, MAP_SURFACE_SIDE)};
    const plat::Rect dest{gOverviewRect.left, gOverviewRect.top, gOverviewRect.right + 1, gOverviewRect.bottom + 1};
    BlitToBackBuffer(gMapSurface, &source, &dest, 0);
    // 5-6. Flags, objective markers, units.
    DrawOverviewFlags();
    if (!gTerrainView)
      DrawOverviewUnits();
  }
  // 7. The editor keeps the overview as its background.
  if (gGameMode == GM_EDIT_PLAYER)
    SaveBackground();
  DrawAllHotspots();
}

// ---- view ------------------------------------------------------------------------------

void SetViewport(int left, int top, int right, int bottom, u8 redraw)
{
  if (left > right)
    std::swap(left, right);
  if (top > bottom)
    std::swap(top, bottom);
  if (left < 0 || top < 0 || right >= SCREEN_WIDTH || bottom >= SCREEN_HEIGHT)
    return;
  gViewLeft = left;
  gViewTop = top;
  gViewRight = right;
  gViewBottom = bottom;
  gMapViewContext.x0 = left;
  gMapViewContext.y0 = top;
  gMapViewContext.x1 = right;
  gMapViewContext.y1 = bottom;
  gScrollX = ClampScrollX(gScrollX);
  gScrollY = ClampScrollY(gScrollY);
  if (redraw) {
    MarkWholeScreenDirty();
    RequestRedraw(1);
  }
}
