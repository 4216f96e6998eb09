// map_surface.h -- the map picture on the 1920 x 1920 map surface, its clean copy, the
// per-hex overlays, hex shading, the hex grid, the map view and the strategic overview.
//
// The picture is assembled from up to 3 x 4 tiles of 640 x 480 ("map0NJI.s16" or
// "mapNJI.s16" in the map folder). gCleanMapSurface keeps it without overlays so that
// markers and objects are erased by a copy. Shading lowers colour channels in place and
// remembers every lowered channel in three bit planes, so tint and restore are exact
// inverses. Main thread only.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Map view on the screen (inclusive) and the map pixel at its top-left corner
// (gScrollX, gScrollY: shell/frame_loop.h).
extern s32 gViewLeft, gViewTop, gViewRight, gViewBottom;
extern s32 gMapPixelWidth, gMapPixelHeight;   // picture size; the width widened by 40 at load
extern u8 gShowHexGrid;     // the grid is drawn (kept in the settings)
extern u8 gStrategicMap;    // the strategic overview is shown
extern u8 gAirLayerSelected;   // the air layer is shown on top and picked first

constexpr int SHADE_PLANE_ROW_BYTES = 240;   // 1920 bits
constexpr int SHADE_PLANE_BYTES = SHADE_PLANE_ROW_BYTES * 1920;
extern u8 gShadeRedPlane[SHADE_PLANE_BYTES];     // bit set: that channel of the pixel is lowered
extern u8 gShadeGreenPlane[SHADE_PLANE_BYTES];
extern u8 gShadeBluePlane[SHADE_PLANE_BYTES];

struct OverviewRect {
  s32 left, top, right, bottom;
};
extern OverviewRect gOverviewRect;   // where the overview's picture lies on the screen

using ShadeRefreshProc = void (*)();
extern ShadeRefreshProc gShadeRefresh;   // run by DrawMapObjects before it draws

// Scroll positions clamped to [0, max(0, picture - view - 1)]: a picture smaller than the
// view never scrolls, and never negative.
s32 ClampScrollX(s32 scrollX);
s32 ClampScrollY(s32 scrollY);

// Puts picture n on the map surface (the overlays drawn, the clean copy without them), sets
// the map's hex counts from its size and clamps the scroll. The same picture again is only
// restored from the clean copy. 0, the surface left black, when tile (0, 0) is missing.
u8 LoadMapImage(int picture);
// Whether picture n's first tile reads as a shape file with a frame, so that LoadMapImage
// will not leave the map black; logs an "ERROR" line when not. Its file name goes to
// tileName. True without a map surface (nothing is drawn then).
bool IsMapPictureReadable(int picture, char* tileName, size_t tileNameSize);
// Clean map -> map surface and back, whole; failures log and change nothing.
void RestoreMap();
void CopyMapToBack();
// Copies the clean map's rectangle (x, y)-(x + w, y + h), inclusive, onto the map surface,
// clipped to the surface.
void CleanObjectOnMap(int x, int y, int w, int h);

// Flag and objective marker of every hex / of one hex.
void DrawHexOverlays();
void DrawHexFlag(int column, int row);
// The editor's deployment, trigger and reaction marks of a hex (editor modes only).
void DrawEditorHexMarkers(int column, int row);
// Wipes the hex's flag and objective marker with the clean map.
void EraseHexMarker(int column, int row);
// The bridges of the current picture whose state byte is set (none for a picture outside
// the bridge table).
void DrawBridges();

// Hex shading. lit 0 tints the hex, 1 restores it; a hex outside the map does nothing.
void ShadeHex(int column, int row, u8 lit);
void UnshadeAllHexes();   // every hex lit; sets gRedrawAll
void ClearShadeMasks();   // zeroes the planes, pixels untouched
void SetShadeRefreshCallback(ShadeRefreshProc procedure);
void ShadeRefreshDefault();   // gRedrawAll, ShadeMoveRange
void ShadeRefreshAll();       // gRedrawAll, every hex lit
// Tints the hexes the active unit of a human player on gViewSide may reach; else all lit.
void ShadeMoveRange();

// Whether a unit is shown on the hex and which (player, slot). selecting prefers the unit
// the active one can act on; includeHidden also answers enemies the viewer cannot see.
// Sets gHexGroundUnit and gHexAirUnit to the hex's occupants.
u8 UnitAtHex(int column, int row, u8 selecting, u8 includeHidden, u8* player, u8* slot);

// The grid lines on the map surface; withObjects takes the objects and the shading off
// first and draws the objects again afterwards.
void DrawHexGrid(u8 withObjects);
// The grid button: flips gShowHexGrid and shows gActiveButton pressed (when it is a button
// of the current list). ToggleHexGrid does the same without the button.
void ToggleHexGridAndShade();
void ToggleHexGrid();

// The whole picture scaled into the map view, with flags, objective markers and units.
void DrawStrategicMap();

// Moves the map view (corners in any order); a corner off the 800 x 600 screen changes
// nothing. With redraw a full frame follows.
void SetViewport(int left, int top, int right, int bottom, u8 redraw);

// A one-pixel black line on the surface, the end point not drawn, clipped. 0 when it
// cannot be drawn (no surface, surface locked).
namespace plat { class Surface; }
u8 DrawLine(plat::Surface* surface, int x0, int y0, int x1, int y1);
