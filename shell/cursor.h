// cursor.h -- the game's own mouse cursor and hint box, drawn into the back buffer, and the
// animated wait cursor on its 100 ms timer.
//
// Cursor ids are frames of the mouse shapes: 0 the pointer, 1 the composed combat-odds
// cursor, 3-10 the wait cursor, 29-34 the main map's pointers. DrawCursor saves the 80 x 60
// area under the cursor (and the 300 x 60 area under hint slot 0) and draws both;
// EraseCursor puts the areas back. Everything here holds gDrawLock; the timer thread only
// composes the cursor and the changed rectangles, never a whole screen.
#pragma once

#include <atomic>

#include "platform/display.h"
#include "platform/types.h"

struct Unit;

constexpr u16 CURSOR_NONE = 0xFFFF;
constexpr int CURSOR_ODDS = 1;
constexpr int CURSOR_WAIT_FIRST = 3;
constexpr int CURSOR_WAIT_LAST = 10;
constexpr int CURSOR_SAVE_WIDTH = 80;
constexpr int CURSOR_SAVE_HEIGHT = 60;
constexpr int HINT_BOX_WIDTH = 300;
constexpr int HINT_BOX_HEIGHT = 60;
constexpr u32 CURSOR_TIMER_MS = 100;

extern std::atomic<u16> gCursorId;          // current cursor id; read by the clock thread
extern plat::Surface* gCursorSourceSurface; // what the cursor is drawn from
extern plat::Rect gCursorSourceRect;        // part of it drawn (right and bottom exclusive)
extern s16 gCursorHotX, gCursorHotY;
extern u8 gCursorDrawn;                     // in the back buffer, the area under it saved
extern u8 gHintDrawn;
extern u32 gCursorTimer;                    // wait-cursor timer, 0 none
extern u32 gCursorFrameTime;                // last wait-frame change

// Selects cursor frame id (the same id again: nothing). An id outside 3-10 stops the wait
// cursor; an id without a frame leaves the cursor as it was (logged).
void SetCursorShape(int id);
// Saves what lies under the hint box and the cursor and draws both (nothing while inactive).
// Their areas are marked dirty only where the shown page must change: the old and the new
// place of a cursor or hint that moved or changed its picture.
void DrawCursor();
// Puts the saved areas back into the back buffer, after a copy to the shown page, which
// keeps the cursor and the hint as drawn.
void EraseCursor();
void EraseHint();
// Before a copy to the shown page that no DrawCursor prepared: the cursor and hint it shows
// are marked, so that the copy takes them away consistently.
void CoverShownCursor();
// The shown page was painted over by other means (a movie): the next frame draws the
// cursor and the hint there again.
void ForgetShownCursor();
// Renders hint slot 0's text, outlined in text colour 7, into the hint surface. 1.
int RenderHintText();
// Composes the combat-odds cursor (flags, predicted losses when the defender is fully seen)
// and selects it; 0 for a null unit or without the mouse shapes.
u8 SetCombatOddsCursor(const Unit* attacker, const Unit* defender);
// The animated wait cursor while a scenario loads (nothing when it already shows).
void StartWaitCursor();
// The 100 ms timer; StartCursorTimer answers whether one runs. Stopping never waits for a
// tick under way.
bool StartCursorTimer();
void StopCursorTimer();
// One wait-cursor tick (the timer's thread): the next frame, the cursor and the dirty
// rectangles.
void CursorTimerProc(void* user);
