// screen.cpp -- frame composition, the flip, the blit wrappers and shape drawing with
// dirty marking, the map view copy and the saved background.
//
// Owns the frame state (gBackBufferIndex, gBufferScrollX/Y, gRedrawAll, gRedrawScreen).
// Every entry point holds gDrawLock: frames come from the main thread, the wait-cursor
// timer and the clock thread alike.
#include "shell/screen.h"

#include <mutex>

#include "platform/debug_log.h"
#include "screens/main_map_panels.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/dialog.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot_draw.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/text_draw.h"

s16 gBackBufferIndex = 0;
s16 gBufferScrollX[2] = {-1, -1};
s16 gBufferScrollY[2] = {-1, -1};
u8 gRedrawAll = 1;
std::atomic<u8> gRedrawScreen{2};
u8 gOverviewSavedGrid = 0;

using DrawHold = std::lock_guard<std::recursive_mutex>;

constexpr int MAX_BUSY_RETRIES = 1000;   // a busy blitter is waited for, but not forever

// ---- full and partial frames ----

u8 DrawScreen()
{
  DrawHold hold(gDrawLock);
  if (!gAppActive)
    return 0;
  const s32 mode = gGameMode;
  // 1. The screen: for an overlay mode the mode underneath, with its own buttons.
  if (IsOverlayGameMode(mode))
    DrawGameModeUnderlay();
  else
    DrawGameModeScreen(mode);
  // 2. The developer tools' dialogs over it, then the overlay's own box.
  DrawOpenDialogs();
  DrawGameModeOverlay(mode);
  // 3. Show it.
  FlipSurface();
  gRedrawAll = 0;
  return 1;
}

void FlipSurface()
{
  DrawHold hold(gDrawLock);
  if (gPrimarySurface == nullptr)
    return;
  // 1. The cursor goes into the frame.
  DrawCursor();
  for (int tries = 0;; ++tries) {
    // 2. Flip.
    const plat::DisplayResult result = gPrimarySurface->Flip();
    if (result == plat::DISPLAY_OK) {
      // 3. Bring the new back buffer (the page of two frames ago) up to date.
      gBackBufferIndex = s16(1 - gBackBufferIndex);
      UpdateDirtyRects(1);
      return;
    }
    // 4. Failures: a busy flip is repeated; otherwise the frame is dropped.
    OutputError(result, __LINE__, __FILE__);
    if (result == plat::DISPLAY_ERR_STILL_DRAWING && tries < MAX_BUSY_RETRIES)
      continue;
    if (result == plat::DISPLAY_ERR_SURFACE_LOST) {
      DebugPrint("ERROR : FlipSurface : surface lost during flip \n");
      if (RestoreSurfacesAfterLoss() != 0) {
        DebugPrint("ERROR : FlipSurface : surface could not be restored \n");
        return;
      }
    }
    DebugPrint("ERROR : In FlipSurface During Flip \n");
    return;
  }
}

u8 DrawPartialFrame()
{
  DrawHold hold(gDrawLock);
  RefreshChatOverlayOverChanges();
  DrawCursor();
  return UpdateDirtyRects(0);
}

u8 RefreshScreen()
{
  RestoreSurfacesLostElsewhere();   // outside the lock: the restore re-enters the mode
  DrawHold hold(gDrawLock);
  if (UpdateEdgeScroll()) {
    if (gRedrawAll)
      gBufferScrollX[0] = gBufferScrollX[1] = -1;
    return DrawScreen();
  }
  return DrawPartialFrame();
}

void RedrawScreenNow()
{
  gRedrawAll = 1;
  RequestRedraw(1);
}

void RedrawMapObjects()
{
  DrawMapObjects(0, 1);
  RequestRedraw(1);
}

void ToggleStrategicMap()
{
  // 1. Both pages need the map view again.
  if (gStrategicMap)
    gBufferScrollX[0] = gBufferScrollX[1] = -1;
  // 2. Switch.
  gStrategicMap = gStrategicMap ? 0 : 1;
  if (!gStrategicMap) {
    // 3. Off: the grid as it was, and the objects back on the map.
    if (gOverviewSavedGrid && !gShowHexGrid)
      ToggleHexGridAndShade();
    if (!gTerrainView)
      DrawMapObjects(0, 1);
  } else {
    // 4. On: remember the grid and hide it.
    gOverviewSavedGrid = gShowHexGrid;
    if (gShowHexGrid)
      ToggleHexGridAndShade();
  }
  // 5. A full frame at once.
  gRedrawAll = 1;
  RequestRedraw(1);
}

void FlipToGDI() {}

// ---- the map view ----

void DrawMapBackdrop()
{
  DrawHold hold(gDrawLock);
  gBufferScrollX[gBackBufferIndex & 1] = s16(gScrollX);
  gBufferScrollY[gBackBufferIndex & 1] = s16(gScrollY);
  DrawMapView(gScrollX, gScrollY, 1);
  DrawActiveObjects();
  ClearTopAndBottomBars();
}

u8 DrawMapView(int scrollX, int scrollY, u8 redrawButtons)
{
  DrawHold hold(gDrawLock);
  if (gBackSurface == nullptr || gMapSurface == nullptr)
    return 0;
  // A picture smaller than the view must not make the copy fail every frame.
  scrollX = scrollX < 0 ? 0 : scrollX;
  scrollY = scrollY < 0 ? 0 : scrollY;
  const plat::Rect source{scrollX, scrollY, scrollX + gViewRight - gViewLeft + 1,
                          scrollY + gViewBottom - gViewTop + 1};
  const plat::DisplayResult result = gBackSurface->BlitAt(gViewLeft, gViewTop, gMapSurface, &source, 0);
  if (result != plat::DISPLAY_OK)
    OutputError(result, __LINE__, __FILE__);
  if (redrawButtons)
    DrawAllHotspots();
  return result == plat::DISPLAY_OK ? 1 : 0;
}

// ---- shapes with dirty marking ----

// The rectangle actually drawn is marked (one column and row more, as every caller's
// right = x + width does): a full-screen frame clipped to a small area costs a small copy.
static void MarkShapeDrawn(const DrawContext* context, const plat::Rect& drawn)
{
  if (context->surface == gBackSurface)
    AddDirtyRect(drawn.left, drawn.top, drawn.right, drawn.bottom);
}

int DrawShape(const DrawContext* context, const ShapeTable* table, int frame, int x, int y)
{
  DrawHold hold(gDrawLock);
  plat::Rect drawn;
  if (!BltShapeClipped(context, table, frame, x, y, plat::BLIT_KEY_SRC, &drawn))
    return 0;
  MarkShapeDrawn(context, drawn);
  return 1;
}

int DrawShapeTranslucent(const DrawContext* context, const ShapeTable* table, int frame, int x, int y)
{
  DrawHold hold(gDrawLock);
  plat::Rect drawn;
  if (!BlendShapeClipped(context, table, frame, x, y, 60, &drawn))
    return 0;
  MarkShapeDrawn(context, drawn);
  return 1;
}

// ---- blit wrappers ----

// One blit into the back buffer, repeated while busy; a lost surface is restored.
static u8 BlitIntoBackBuffer(const plat::Rect& dest, plat::Surface* source, const plat::Rect& sourceRect,
                             u32 blitFlags, bool logRects)
{
  plat::DisplayResult result;
  int tries = 0;
  do {
    result = gBackSurface->Blit(&dest, source, &sourceRect, blitFlags);
  } while (result == plat::DISPLAY_ERR_STILL_DRAWING && ++tries < MAX_BUSY_RETRIES);
  if (result == plat::DISPLAY_OK)
    return 1;
  // After a restore the mode is re-entered and redraws: the blit is not repeated.
  if (result == plat::DISPLAY_ERR_SURFACE_LOST && RestoreSurfacesAfterLoss() != 0)
    return 0;
  OutputError(result, __LINE__, __FILE__);
  if (logRects) {
    DebugPrint("ERROR : pSrcRect = %d,%d x %d,%d \n", sourceRect.left, sourceRect.top, sourceRect.right,
               sourceRect.bottom);
    DebugPrint("ERROR : pDestRect = %d,%d x %d,%d \n", dest.left, dest.top, dest.right, dest.bottom);
  }
  return 0;
}

// One axis of BlitToScreenClipped; false when nothing is left.
static bool ClipScreenAxis(int* pos, s32* first, s32* last, int limit)
{
  const int size = *last - *first;
  if (*pos < 0) {
    if (*pos + size <= 0)
      return false;
    *first -= *pos;
    *pos = 0;
  }
  if (*pos + (*last - *first) > limit) {
    if (*pos >= limit)
      return false;
    *last -= *pos + (*last - *first) - limit;
  }
  return true;
}

u8 BlitToScreenClipped(int x, int y, plat::Surface* source, plat::Rect* sourceRect, u32 blitFlags)
{
  DrawHold hold(gDrawLock);
  if (source == nullptr || sourceRect == nullptr || gBackSurface == nullptr)
    return 0;
  if (sourceRect->right - sourceRect->left < 0 || sourceRect->bottom - sourceRect->top < 0)
    return 1;
  if (!ClipScreenAxis(&x, &sourceRect->left, &sourceRect->right, SCREEN_WIDTH)
      || !ClipScreenAxis(&y, &sourceRect->top, &sourceRect->bottom, SCREEN_HEIGHT))
    return 1;
  const plat::Rect dest{x, y, x + sourceRect->right - sourceRect->left, y + sourceRect->bottom - sourceRect->top};
  if (dest.left >= dest.right || dest.top >= dest.bottom)
    return 1;
  return BlitIntoBackBuffer(dest, source, *sourceRect, blitFlags, false);
}

u8 BlitToBackBuffer(plat::Surface* source, const plat::Rect* sourceRect, const plat::Rect* destRect,
                    u32 blitFlags)
{
  DrawHold hold(gDrawLock);
  if (source == nullptr || sourceRect == nullptr || destRect == nullptr || gBackSurface == nullptr)
    return 0;
  return BlitIntoBackBuffer(*destRect, source, *sourceRect, blitFlags, true);
}

// ---- the saved background ----

void SaveBackground()
{
  DrawHold hold(gDrawLock);
  if (gBackgroundSurface != nullptr && gBackSurface != nullptr)
    gBackgroundSurface->BlitAt(0, 0, gBackSurface, nullptr, 0);
}

void RestoreBackground()
{
  DrawHold hold(gDrawLock);
  if (gBackgroundSurface != nullptr && gBackSurface != nullptr)
    gBackSurface->BlitAt(0, 0, gBackgroundSurface, nullptr, 0);
  gDirtyOverflow = 1;
}
