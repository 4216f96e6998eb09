// pending.h -- stand-ins for what the parts still to be built will own.
//
// Each declaration moves to its owner's header when that part lands; the definitions in
// pending.cpp do nothing (or hold a neutral value) until then.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

struct Hotspot;

// Network play.
extern u8 gIAm;          // this machine's network slot, 0xFF outside network games
extern u8 gNetworkGame;  // a network game is running
void PollNetwork();

// Frame composition and dirty rectangles (surfaces and screen composition).
extern u8 gRedrawAll;       // the next frame is a full frame
extern u8 gRedrawScreen;    // draw routines repaint their background, buttons and texts
extern u8 gDirtyOverflow;   // the next copy to the primary is a full-screen copy
void DrawScreen();          // composes the current mode's full frame and flips
extern s32 gBufferScrollX[2];
u8 UpdateDirtyRects(u8 toBack);
void AddDirtyRect(s16 left, s16 top, s16 right, s16 bottom);
void SaveBackground();
void RestoreBackground();
void DrawMapBackdrop();

// Hotspot drawing and the hint box.
void DrawHotspot(int index);
void DrawHotspotTable(const Hotspot* list);
void DrawHotspotHighlight();
void HideHint();

// Map surface: the hex grid option.
extern u8 gShowHexGrid;

// Start-up, frame loop and shutdown.
void endgame(int line, const char* file);
u8 UpdateEdgeScroll();
void MainWindowProc(const plat::Message& message);
extern s32 gScrollX, gScrollY;
extern s32 gScrollStep;

// Cursor.
void SetCursorShape(int shape);
void DrawCursor();

// Sound and music; the sound panel.
void SetMusicVolume(int percent);
void SetEffectVolume(int percent);
void InitSoundSliders();
int PlaySoundEffect(int effect, u8 loop);
void NextMusicTrack();
void StopMusic();
extern u8 gVoicePlaying;

// Calendar time in seconds (seeds the dice at start-up).
s32 GetCalendarSeconds();

// Surfaces: shows the desktop's view of the screen for a message box.
void FlipToGDI();
// Map view on the screen (inclusive) and the map pixel at its top-left corner.
extern s32 gViewLeft, gViewTop, gViewRight, gViewBottom;   // gScrollX, gScrollY above

// Combat values: the developer's combat-table dump forces Clear terrain while it runs.
extern u8 gCombatTableDump;

// Move map: the unit recorded in a layer (0 ground, 1 air) of a hex; false for none.
bool GetMoveCellOccupant(int x, int y, int layer, int* player, int* slot);

// Map objects: the flags word of object index, null for none.
u32* GetMapObjectFlags(int index);
