// app_state.h -- process-wide state of the shell: activity, mouse, the clock thread's flags,
// the frame time, the language and a few options; and the redraw request.
//
// All of it lives for the whole run. The atomics are shared with the clock thread and the
// wait-cursor timer, each written by one side at a time; the rest is main thread only.
#pragma once

#include <atomic>

#include "platform/types.h"

// Active while the window is shown (not minimised or hidden); cleared by endgame. Frame
// composition, the cursor and the clock thread do nothing while it is 0.
extern std::atomic<u8> gAppActive;

// Last mouse position, logical screen pixels; the wait-cursor timer draws the cursor there.
extern std::atomic<s16> gMouseX, gMouseY;
extern std::atomic<s32> gLeftButtonDown;      // 1 while held
extern std::atomic<s32> gRightButtonDown;
extern s32 gLastWindowMessage;                // type of the last message the main window saw

extern std::atomic<u8> gForceEndTurn;         // clock thread: the turn time ran out
extern std::atomic<u8> gRepeatClick;          // clock thread: repeat the held button's click

extern u32 gFrameTime;                        // TimeMs() at the top of the frame-loop pass

extern u8 gShowBriefingTip;                   // option: the briefing shows a tip (initial 1)
extern std::atomic<s32> gChatWindowOpen;      // the chat window is open over the main map

// Build identification written first into every saved game: a text, two line feeds and a
// zero within the first 50 bytes, then byte 50 = 0 and byte 51 = 1. Filled by DoInit.
constexpr int BUILD_BANNER_SIZE = 52;
extern char gBuildBanner[BUILD_BANNER_SIZE];
void FormatBuildBanner();

// Asks for a full redraw of the next frame (gRedrawAll, gRedrawScreen, gDirtyOverflow);
// with now set, draws the full frame at once. Main thread.
void RequestRedraw(u8 now);
