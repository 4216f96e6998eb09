// dirty_rects.h -- the list of back-buffer rectangles changed since the last copy, and the
// copy of those rectangles between the two flipping pages.
//
// At most 20 rectangles; a 21st sets gDirtyOverflow, which turns the next copy into one
// full-screen copy and stops recording until the list is cleared. Everything here runs
// under gDrawLock (taken inside), from any drawing thread.
#pragma once

#include "platform/display.h"
#include "platform/types.h"
#include "shell/display_surfaces.h"

constexpr int MAX_DIRTY_RECTS = 20;

extern plat::Rect gDirtyRects[MAX_DIRTY_RECTS];   // screen rectangles, right and bottom exclusive
extern s16 gDirtyRectCount;                       // entries in use, 0-20
extern u8 gDirtyOverflow;                         // the next copy moves the whole screen
                                                  // (written under gDrawLock only)

// Records the rectangle with inclusive corners (clamped to the screen; an empty one is
// dropped). It grows the first entry it overlaps or touches, else is appended; with the
// list full it sets gDirtyOverflow.
void AddDirtyRect(int left, int top, int right, int bottom);
// Empties the list and clears gDirtyOverflow.
void ClearDirtyRects();
// Sets gDirtyOverflow: the next copy moves the whole screen.
void MarkWholeScreenDirty();
// Copies the dirty rectangles between the pages (toBack: from the primary into the back
// buffer, after a flip; else from the back buffer into the primary), then clears the list
// and erases the cursor. A copy that fails is not lost: the next copy becomes a full one.
// 1 on success.
u8 UpdateDirtyRects(u8 toBack);
