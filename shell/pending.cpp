// pending.cpp -- stand-ins for calls into parts not built yet; each does nothing.
#include "shell/pending.h"

s32 gGameMode = 0;     // replaced by the game-mode machine
u8 gIAm = 0xFF;        // replaced by the network slot table
u8 gNetworkGame = 0;   // replaced by the network session

u8 gRedrawAll = 0;       // replaced by frame composition
u8 gRedrawScreen = 0;    // replaced by frame composition
u8 gDirtyOverflow = 0;   // replaced by the dirty-rectangle list
void DrawScreen() {}     // replaced by frame composition

u8 gShowHexGrid = 0;     // replaced by the map surface

void SetMusicVolume(int) {}   // replaced by sound and music
void SetEffectVolume(int) {}  // replaced by sound and music
void InitSoundSliders() {}    // replaced by the sound panel

s32 GetCalendarSeconds() { return 0; }   // replaced by a calendar clock of the platform layer
