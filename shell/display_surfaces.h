// display_surfaces.h -- the display and the program's twelve surfaces, created at start-up.
//
// All are 16 bits per pixel and live from DoInit to ReleaseDisplaySurfaces. The back buffer
// belongs to the primary. Drawing into the back buffer, the primary, the cursor save area or
// the hint surfaces holds gDrawLock.
#pragma once

#include "platform/display.h"
#include "platform/types.h"

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr int SCREEN_BITS = 16;
constexpr int MAP_SURFACE_SIDE = 1920;

extern plat::Surface* gPrimarySurface;     // 800 x 600, flipping, one back buffer
extern plat::Surface* gBackSurface;        // 800 x 600: every screen is composed here
extern plat::Surface* gMapSurface;         // 1920 x 1920: map picture with overlays and objects
extern plat::Surface* gCleanMapSurface;    // 1920 x 1920: the map picture without objects
extern plat::Surface* gCursorSaveSurface;  // 90 x 70: screen under the software cursor
extern plat::Surface* gOddsCursorSurface;  // 90 x 70, keyed: the composed combat-odds cursor
extern plat::Surface* gHintSaveSurface;    // 300 x 60: screen under the hint box
extern plat::Surface* gHintSurface;        // 300 x 60, keyed: rendered hint text
extern plat::Surface* gChatSurface;        // 420 x 200, keyed: the main-map chat window
extern plat::Surface* gBackgroundSurface;  // 800 x 600, keyed: saved screen background

extern u8 gPixelFormat555;   // 1 on a 5-5-5 display
extern u16 gColorKey;        // 0x7C1F on 5-5-5, 0xF81F on 5-6-5

// Whether the display exists: endgame does nothing before it does.
bool IsDisplayCreated();

// Opens the 800 x 600 x 16 display and creates every surface in start-up's order, setting
// the pixel format and colour key. The first failure returns its result (with the map
// surfaces' own log lines), leaving what was made for ReleaseDisplaySurfaces.
plat::DisplayResult CreateDisplaySurfaces();

// Releases every surface and closes the display, under gDrawLock; safe when none exist. The
// draw contexts and the cursor let go of them first.
void ReleaseDisplaySurfaces();

// After a loss: restores every surface in order (0 or the first failure's result), reloads
// the map picture, redraws the map objects and re-enters the current mode with gGameMode and
// gLastGameMode kept. Main thread only: it runs enter routines.
int RestoreAllSurfaces();
// What a drawing call does on meeting a lost surface: on the main thread, RestoreAllSurfaces
// and its result; on any other thread (the wait-cursor timer, the clock), only a note for
// the main thread and DISPLAY_ERR_SURFACE_LOST, so the interrupted call gives up.
int RestoreSurfacesAfterLoss();
// The main thread, before it draws a frame: restores the surfaces another thread saw lost.
void RestoreSurfacesLostElsewhere();
