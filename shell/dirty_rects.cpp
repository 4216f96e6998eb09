// dirty_rects.cpp -- the 20-entry dirty list and the page-to-page copy of it.
//
// Owns gDirtyRects, gDirtyRectCount and gDirtyOverflow; only touched under gDrawLock.
#include "shell/dirty_rects.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/debug_log.h"
#include "shell/cursor.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"

plat::Rect gDirtyRects[MAX_DIRTY_RECTS];
s16 gDirtyRectCount = 0;
u8 gDirtyOverflow = 0;

static bool IsDirtyRectTouching(const plat::Rect& a, const plat::Rect& b)
{
  return !(a.left > b.right || a.right < b.left || a.top > b.bottom || a.bottom < b.top);
}

void AddDirtyRect(int left, int top, int right, int bottom)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  if (gDirtyOverflow)
    return;
  const plat::Rect rect{std::max(left, 0), std::max(top, 0), std::min(right, SCREEN_WIDTH - 1) + 1,
                        std::min(bottom, SCREEN_HEIGHT - 1) + 1};
  // An empty rectangle would only make its copy fail.
  if (rect.left >= rect.right || rect.top >= rect.bottom)
    return;
  for (int i = 0; i < gDirtyRectCount; ++i) {
    plat::Rect& entry = gDirtyRects[i];
    if (IsDirtyRectTouching(rect, entry)) {
      entry = plat::Rect{std::min(entry.left, rect.left), std::min(entry.top, rect.top),
                         std::max(entry.right, rect.right), std::max(entry.bottom, rect.bottom)};
      return;
    }
  }
  if (gDirtyRectCount >= MAX_DIRTY_RECTS) {
    gDirtyOverflow = 1;
    return;
  }
  gDirtyRects[gDirtyRectCount++] = rect;
}

void ClearDirtyRects()
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  for (plat::Rect& rect : gDirtyRects)
    rect = plat::Rect{};
  gDirtyRectCount = 0;
  gDirtyOverflow = 0;
}

void MarkWholeScreenDirty()
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  gDirtyOverflow = 1;
}

// One copy of rect to the same place, repeated while the blitter is busy.
static plat::DisplayResult CopyPageRect(plat::Surface* to, plat::Surface* from, const plat::Rect& rect)
{
  plat::DisplayResult result;
  int tries = 0;
  do {
    result = to->BlitAt(rect.left, rect.top, from, &rect, 0);
  } while (result == plat::DISPLAY_ERR_STILL_DRAWING && ++tries < 1000);
  return result;
}

// Copies every listed rectangle; false when one failed. *unrestored: a surface was lost
// and could not be restored, so the copy stopped.
static bool CopyDirtyList(plat::Surface* to, plat::Surface* from, bool* unrestored)
{
  bool ok = true;
  for (int i = 0; i < gDirtyRectCount; ++i) {
    const plat::DisplayResult result = CopyPageRect(to, from, gDirtyRects[i]);
    if (result == plat::DISPLAY_OK)
      continue;
    if (result == plat::DISPLAY_ERR_SURFACE_LOST) {
      const int restored = RestoreSurfacesAfterLoss();
      if (restored != 0) {
        OutputError(restored, __LINE__, __FILE__);
        *unrestored = true;
        return false;
      }
      continue;   // the restore redraws the whole screen
    }
    OutputError(result, __LINE__, __FILE__);
    ok = false;   // go on: the other rectangles still reach the page
  }
  return ok;
}

u8 UpdateDirtyRects(u8 toBack)
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  plat::Surface* to = toBack ? gBackSurface : gPrimarySurface;
  plat::Surface* from = toBack ? gPrimarySurface : gBackSurface;
  if (!gDirtyOverflow && gDirtyRectCount == 0) {
    EraseCursor();
    return 1;
  }
  if (to == nullptr || from == nullptr)
    return 0;
  CoverShownCursor();
  u8 result = 1;
  bool failed = false;
  if (gDirtyOverflow) {
    const plat::Rect screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    if (CopyPageRect(to, from, screen) != plat::DISPLAY_OK) {
      DebugPrint("ERROR : Bltfast failed \n");
      result = 0;
      failed = true;
    }
  } else {
    bool unrestored = false;
    if (!CopyDirtyList(to, from, &unrestored)) {
      if (unrestored)
        return 0;   // the list stays for the next copy
      result = 0;
      failed = true;
    }
  }
  ClearDirtyRects();
  // A failed copy leaves the pages apart: the next copy moves the whole screen.
  if (failed)
    gDirtyOverflow = 1;
  EraseCursor();
  return result;
}
