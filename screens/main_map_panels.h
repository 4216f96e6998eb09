// main_map_panels.h -- the panels that replace the main map's toolbar (game menu, sound
// panel, full-screen map), the volume sliders, the overview click conversions, the hover
// procedures and bars the map screens share, and the leaving of a finished scenario.
// Main thread only.
#pragma once

#include "platform/types.h"

// gMapViewFlags bits; none set: the toolbar.
enum : u16 { MAPVIEW_GAME_MENU = 0x1, MAPVIEW_SOUND_PANEL = 0x2, MAPVIEW_FULL_MAP = 0x8 };
// ToggleMapViewPanel kinds.
enum { PANEL_GAME_MENU = 0, PANEL_SOUND = 1, PANEL_FULL_MAP = 3 };

extern u16 gMapViewFlags;
extern u8 gTerrainView;          // the sprites are off and the status line names the terrain
extern s16 gMusicLevel, gEffectsLevel;   // slider levels 0-15

void ToggleMapViewPanel(int kind);
void CloseMapViewPanels();   // the game menu (and a sound panel under it) closes
void ToggleFullScreenMap();
void RescanHover();
// Makes the list of the shown panel current and sets its buttons (EnterMainScreen).
void InstallMapViewList();

void GameMenuButtonClicked();   // reads gActiveButton
void UpdateGameMenuButtons();
void UpdateSoundPanelButtons();
void ToggleTerrainView();
void ToggleMusic();
void ToggleSoundEffects();
void InitSoundSliders();
void DrawSoundPanelFrame();

// The pre-draw procedure of the toolbar and panel records.
void DrawMainPanelButtonBack(int index);

// A screen point in the overview to a map pixel the view centres on, or to a hex. False
// when the point lies outside the overview.
bool MiniMapClickToView(int x, int y);
bool MiniMapClickToHex(int x, int y, int* column, int* row);

// Hover procedures of the toolbar list.
void MapHover();
void MainButtonHover();

void ClearTopAndBottomBars();
void ClearTopBar();
void LeaveScenario();
void EndAllTextEntry();
