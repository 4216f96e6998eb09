// screen.h -- frame composition: full frames by game mode, the flip, partial frames, the
// blit wrappers, shape drawing with dirty marking, the map view and the saved background.
//
// A full frame: the mode's draw routine (the mode underneath for an overlay mode), the
// overlay's box, the cursor, the flip, then the dirty list replayed into the new back
// buffer so both pages stay alike. A partial frame copies the dirty rectangles into the
// shown page. Every call holds gDrawLock for its whole run (any drawing thread).
#pragma once

#include <atomic>

#include "platform/display.h"
#include "platform/types.h"
#include "shell/shape.h"

extern s16 gBackBufferIndex;     // 0/1: the flipping page that is now the back buffer
extern s16 gBufferScrollX[2];    // map scroll last copied into each page; -1 copies again
extern s16 gBufferScrollY[2];
extern u8 gRedrawAll;            // a full frame is wanted (initial 1)
extern std::atomic<u8> gRedrawScreen;   // screens repaint background, buttons and texts (initial 2);
                                        // the clock thread's button and text drawing reads it
extern u8 gOverviewSavedGrid;    // the hex grid was on when the overview opened

// Draws one full frame and flips; 0, drawing nothing, while the application is inactive.
u8 DrawScreen();
// The cursor, the flip, then the dirty rectangles into the new back buffer. A lost surface
// is restored; a busy flip is repeated; other failures are logged and the frame is dropped.
void FlipSurface();
// The frame between full frames: the chat overlay, the cursor, the dirty rectangles into
// the shown page.
u8 DrawPartialFrame();
// One frame as the frame loop makes it: full when UpdateEdgeScroll asks, else partial.
u8 RefreshScreen();
void RedrawScreenNow();       // a full frame at once
void RedrawMapObjects();      // the map objects into the map surface, then a full frame
void ToggleStrategicMap();    // the strategic overview on or off
void FlipToGDI();             // nothing to do here: system boxes draw over our window

// The map backdrop mode's screen: the map view, the animating objects, cleared status bars.
void DrawMapBackdrop();
// Copies the map view at the scroll position into the back buffer (negative scrolls are
// raised to 0); with redrawButtons the current hotspots follow. Records no dirty rectangle.
u8 DrawMapView(int scrollX, int scrollY, u8 redrawButtons);

// Shapes on a context; on the back buffer the rectangle drawn is marked dirty.
int DrawShape(const DrawContext* context, const ShapeTable* table, int frame, int x, int y);
int DrawShapeTranslucent(const DrawContext* context, const ShapeTable* table, int frame, int x, int y);

// Blits sourceRect of source to (x, y) of the back buffer, both clipped to the screen
// (sourceRect is cut in place). 1 also when nothing is left to draw.
u8 BlitToScreenClipped(int x, int y, plat::Surface* source, plat::Rect* sourceRect, u32 blitFlags);
// One unclipped blit into the back buffer; a failure logs both rectangles.
u8 BlitToBackBuffer(plat::Surface* source, const plat::Rect* sourceRect, const plat::Rect* destRect,
                    u32 blitFlags);

// The whole back buffer into the background surface, and back (the latter marks the whole
// screen for the next copy).
void SaveBackground();
void RestoreBackground();
