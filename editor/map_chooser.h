// map_chooser.h -- GM_MAP_CHOOSER: the map a new scenario is built on, chosen from the .map
// files of the scenario folder. Opened only from the list page's new-scenario path.
#pragma once

#include "platform/types.h"

constexpr int MAX_MAP_LIST = 200;

extern s16 gMapListCount;   // names listed
extern s16 gMapListSel;     // selected entry, -1 none
extern s16 gMapListTop;     // entry in the first of the 13 rows

// Mode table routines of mode 24.
void EnterMapChooser();
void DrawMapChooser();
void MapChooserEscape();   // asks whether to leave the editor
// Up and Down: thirteen rows back or on; the last page ends with the last name.
void MapListPageUp();
void MapListPageDown();
// The listed name of entry i (with its ".map"), or null.
const char* GetMapListName(int i);
