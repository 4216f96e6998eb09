// frame_loop.h -- the program's one main loop, the main window's procedure, the hover step
// and the edge scroll.
//
// Main thread only.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

// One pass of the frame loop, its steps in fixed order: a turn time-out, music, a computer
// player's turn, the frame time, the session list, at most one window message, the hover
// step, the network, a repeated click, then a full or a partial frame. False when the quit
// message arrived; *exitCode is then its code.
bool FrameLoopPass(int* exitCode);

// The procedure of the window: the current mode's own one (modal widgets, movies, the map
// editor), else MainWindowProc.
void GameModeWindowProc(const plat::Message& message);

// Records the message type in gLastWindowMessage, then: destroy and close end the program
// (endgame), activation sets gAppActive, F11 captures the screen, commands go to
// HandleCommand, mouse moves only record the position, and button presses and releases go
// to ScanButtons at once at the last recorded position.
void MainWindowProc(const plat::Message& message);

// The hover step: offers the mouse position to the hotspots as a move; when none takes it,
// the arrow cursor, and the help of the button that was active is taken away.
void HandleMouseHover(u32 messageType);

// How long the frame loop may sleep after a pass that found no message: 0 when the next
// pass has work at once (a computer player's turn, a flag of the clock thread, a full frame
// asked), else until the next edge-scroll frame, hover step or network poll, else
// plat::WAIT_FOREVER. Window timers, input and the helper threads wake the wait anyway.
u32 FrameLoopWaitMs();

// True in the map modes while the mouse touches a screen edge or a flipping page still
// shows another scroll position: the edge scroll wants a full frame.
bool WantsEdgeScrollFrame();

// Scrolls the map view while the mouse touches a screen edge in the map modes, within
// [0, bound] with bound = max(0, picture size - view size - 1). 1 when the next frame must
// be a full frame (a redraw asked, an animation tick, the view scrolled or a page behind).
u8 UpdateEdgeScroll();

extern s32 gScrollX, gScrollY;   // top-left map pixel shown in the map view
extern s32 gScrollStep;          // pixels per edge-scroll pass, 8-80

// Tests: the hover step may run at the next mouse move again.
void ClearHoverState();
