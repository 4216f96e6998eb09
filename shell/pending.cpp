// pending.cpp -- stand-ins for calls into parts not built yet; each does nothing.
#include "shell/pending.h"

u8 gIAm = 0xFF;        // replaced by the network slot table
u8 gNetworkGame = 0;   // replaced by the network session
void PollNetwork() {}  // replaced by the network transport

u8 gRedrawAll = 0;       // replaced by frame composition
u8 gRedrawScreen = 0;    // replaced by frame composition
u8 gDirtyOverflow = 0;   // replaced by the dirty-rectangle list
void DrawScreen() {}     // replaced by frame composition
s32 gBufferScrollX[2] = {-1, -1};          // replaced by frame composition
u8 UpdateDirtyRects(u8) { return 1; }      // replaced by the dirty-rectangle list
void AddDirtyRect(s16, s16, s16, s16) {}   // replaced by the dirty-rectangle list
void SaveBackground() {}                   // replaced by frame composition
void RestoreBackground() {}                // replaced by frame composition
void DrawMapBackdrop() {}                  // replaced by frame composition's map backdrop

void DrawHotspot(int) {}                   // replaced by hotspot drawing
void DrawHotspotTable(const Hotspot*) {}   // replaced by hotspot drawing
void DrawHotspotHighlight() {}             // replaced by hotspot drawing
void HideHint() {}                         // replaced by the hint box

u8 gShowHexGrid = 0;     // replaced by the map surface

void endgame(int, const char*) {}              // replaced by the spine's endgame
u8 UpdateEdgeScroll() { return 0; }            // replaced by the spine's edge scroll
void MainWindowProc(const plat::Message&) {}   // replaced by the spine's window procedure
s32 gScrollX = 0, gScrollY = 0;                // replaced by the spine's edge scroll
s32 gScrollStep = 8;                           // replaced by the spine's edge scroll

void SetCursorShape(int) {}   // replaced by the mouse cursor
void DrawCursor() {}          // replaced by the mouse cursor

void SetMusicVolume(int) {}   // replaced by sound and music
void SetEffectVolume(int) {}  // replaced by sound and music
void InitSoundSliders() {}    // replaced by the sound panel
int PlaySoundEffect(int, u8) { return -1; }   // replaced by sound and music
void NextMusicTrack() {}      // replaced by sound and music
void StopMusic() {}           // replaced by sound and music
u8 gVoicePlaying = 0;         // replaced by sound and music

s32 GetCalendarSeconds() { return 0; }   // replaced by a calendar clock of the platform layer

void FlipToGDI() {}   // replaced by frame composition
s32 gViewLeft = 0, gViewTop = 22, gViewRight = 799, gViewBottom = 571;   // replaced by the map surface
u8 gCombatTableDump = 0;   // replaced by the combat values
bool GetMoveCellOccupant(int, int, int, int*, int*) { return false; }   // replaced by the move map
u32* GetMapObjectFlags(int) { return nullptr; }                         // replaced by the map objects
