// timed_wait.h -- timed waits (GM_TIMED_WAIT): the screen stays, frames go on, window timer
// 1 ends the wait.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

constexpr u32 WAIT_TIMER_ID = 1;

extern u8 gWaitRunning;
extern u8 gWaitInterrupted;

// Waits ms milliseconds, servicing the music; keys and clicks do not end it. With copyFirst
// the dirty rectangles are copied at once. 0 without waiting for ms <= 0 or without a timer.
u8 WaitMs(int ms, u8 copyFirst);
// Waits s seconds; a key other than F11 or a mouse-button release ends it early. 1.
u8 WaitSeconds(int seconds, u8 copyFirst);

// The mode's routines (the mode table calls them).
void EnterTimedWait();
void TimedWaitProc(const plat::Message& message);
