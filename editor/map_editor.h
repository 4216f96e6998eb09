// map_editor.h -- GM_EDIT_MAP: terrain painting and road drawing on gMap over its picture,
// the terrain and picture dialogs, and map files written and read through the file dialogs.
//
// The mode has its own message procedure: a left press acts at once (painting follows the
// mouse while the button is held), Shift makes road drawing erase. Main thread only.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

constexpr int MAP_PICTURE_CHOICES = 32;

extern s16 gMapEditTerrain;    // terrain 0-19 that painting applies
extern s32 gMapEditMode;       // 0 terrain painting, 1 road drawing
extern u8 gShowTerrainNames;   // terrain names on the hexes (hex labels in the hex-data mode)
extern u8 gShiftHeld;          // Shift is down: road drawing erases
extern s16 gLastRoadX, gLastRoadY;   // where road drawing last passed, -1 none
extern s16 gPictureList[MAP_PICTURE_CHOICES];   // the pictures dialog 119 offers
extern s16 gPictureSel;        // the picture chosen there

enum MapEditorButton : int {
  MAPED_TERRAIN = 0,
  MAPED_SAVE,
  MAPED_LOAD,
  MAPED_PICTURE,
  MAPED_NAMES,
  MAPED_CLEAR_ROADS,
  MAPED_FILL,
  MAPED_ROAD_MODE,
  MAPED_BACK = 13,
  MAPED_MAP = 14,
  MAPED_BUTTON_COUNT = 15,
};

// Main edit mode's button 1: the map editor, its shading showing the painting terrain.
void OpenMapEditor();

// Mode table routines of mode 49.
void EnterEditMap();
void DrawEditMap();
void EditMapProc(const plat::Message& message);

// Every hex of the painting terrain lit, every other one tinted; a full redraw.
void ShadeCurrentTerrain();

// Road drawing from hex (x1, y1) to its neighbour (x2, y2): the line on the map surface and
// the road bits toward each other. Nothing for hexes that are not neighbours; false then.
bool DrawRoadSegment(int x1, int y1, int x2, int y2);
// The picture again with every road of gMap drawn (directions 2 and 6 never are).
void RedrawRoads();

// Dialog 117 "Select Terrain" (buttons TERRAIN_BUTTON_ID + terrain) and dialog 119 (the
// picture combo), for tests that click on them.
constexpr int TERRAIN_BUTTON_ID = 5000;
constexpr int PICTURE_COMBO_ID = 1064;
constexpr int DIALOG_OK_ID = 1;
constexpr int DIALOG_CANCEL_ID = 2;
struct DialogTemplate;
const DialogTemplate* GetTerrainDialogTemplate();
const DialogTemplate* GetPictureDialogTemplate();
