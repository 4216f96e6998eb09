// modal_loop.h -- what every modal widget shares: the mode saved under an overlay, the
// step of a modal loop, the message pumps and the system cursor switches.
//
// A modal widget is a game mode of its own drawn over the mode underneath. Its loop runs
// while its running flag is set and gGameMode is still its mode, keeping frames going. The
// loops translate no accelerators but the quit key, which ends the game. Main thread only.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

// The gLastGameMode found when an overlay was entered. Each widget also keeps its own copy,
// so that a box nested inside another overlay cannot lose the outer one's mode.
extern s32 gModalReturnMode;

// One step of a modal loop. A message goes to GameModeWindowProc, after its typed character
// was queued; accelerators are not translated, but the quit key calls endgame.
enum ModalStep {
  MODAL_IDLE,         // nothing waited (the step slept a moment): the caller does its idle work
                      // and draws a frame
  MODAL_DISPATCHED,   // one message went to the current mode's procedure
  MODAL_QUIT,         // MSG_QUIT arrived; it is posted again so that every loop ends
};
// With no message waiting, the step sleeps until one comes, a timer falls due or
// idleWaitMs pass: the short nap of loops that animate, longer for boxes that only wait.
constexpr u32 MODAL_NAP_MS = 1;
constexpr u32 MODAL_BOX_WAIT_MS = 20;   // still polls the network and blinks a caret in time
ModalStep RunModalStep(u32 idleWaitMs = MODAL_NAP_MS);
// The same for a loop that handles its messages itself: the message taken goes to *out
// (MODAL_DISPATCHED, its character queued) instead of a mode's procedure. MODAL_IDLE, at
// once, when nothing waited.
ModalStep TakeModalMessage(plat::Message* out);
// The exit code of the last MSG_QUIT a modal step or pump took.
extern int gModalQuitCode;

// What a mode procedure does with a message it does not handle itself: closing or
// destroying the window ends the program through endgame, as in the main window.
void DefaultModeProc(const plat::Message& message);

// The frame loop's last step: a full frame when one is due, else cursor and dirty rectangles.
void DrawModalFrame();

// Dispatches every waiting message (music serviced before each outside the movie modes),
// then draws one frame. The exit code when MSG_QUIT arrived (posted again), else 0.
int PumpMessagesOnce();
// Dispatches every waiting message, servicing the music between them while the application
// is active and no movie plays; returns when none is left. The exit code of MSG_QUIT, else 0.
int DrainMessages();

// A context over the back buffer with origin (x0, y0) and inclusive corner (x1, y1); the
// widgets draw their boxes through it.
struct DrawContext;
void InitDrawContext(DrawContext* context, int x0, int y0, int x1, int y1);

// Clears both button-held flags.
void ClearMouseButtons();

// The system cursor over the game: hidden once; ShowSystemCursor answers whether it had
// been hidden (and shows it again).
extern u8 gSystemCursorHidden;
void HideSystemCursor();
u8 ShowSystemCursor();
