// modal_loop.h -- what every modal widget shares: the mode saved under an overlay, the
// one pass of a modal loop, the message pumps and the system cursor switches.
//
// A modal widget is a game mode of its own drawn over the mode underneath. Its loop runs
// while its running flag is set and gGameMode is still its mode, keeping frames going. The
// loops translate no accelerators. Main thread only.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

// The gLastGameMode found when an overlay was entered; put back when it closes, so that the
// screen underneath keeps its own previous mode.
extern s32 gModalReturnMode;

// One pass of a modal loop. With a message waiting, takes one and passes it to the current
// mode's procedure (*dispatched set); MSG_QUIT is posted again so that the frame loop ends
// too, and the pass returns false. Otherwise (nothing waiting) draws one frame as the frame
// loop's last step does. True while the loop may go on.
bool RunModalPass(bool* dispatched);
// Passes one message to the current mode's procedure (the main window's when it has none).
void DispatchModeMessage(const plat::Message& message);
// The frame loop's last step: a full frame when one is due, else cursor and dirty rectangles.
void DrawModalFrame();

// Dispatches every waiting message (music serviced before each outside the movie modes),
// then draws one frame. Returns the exit code when MSG_QUIT arrived (posted again), else 0.
int PumpMessagesOnce();
// Dispatches every waiting message, servicing the music between them while the application
// is active and no movie plays; returns when none is left. The exit code of MSG_QUIT, else 0.
int DrainMessages();

// Clears both button-held flags.
void ClearMouseButtons();

// The system cursor over the game: hidden once; ShowSystemCursor answers whether it had
// been hidden (and shows it again).
extern u8 gSystemCursorHidden;
void HideSystemCursor();
u8 ShowSystemCursor();
