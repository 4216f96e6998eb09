// clock_thread.h -- the clock thread: the network turn clock, the auto-repeat of a held
// fire-on-press button and the blinking chat button.
//
// Started once before the frame loop; it lives until StopClockThread and pauses while the
// application is inactive. It hands its results to the main thread through gForceEndTurn
// and gRepeatClick (app_state.h). The count-down and all its drawing run under gDrawLock,
// and SetTurnClock takes it too, so an arming never mixes with a step.
#pragma once

#include <atomic>

#include "platform/types.h"

constexpr u32 CLOCK_PERIOD_MS = 1000;       // turn clock step, and the first period
constexpr u32 REPEAT_DELAY_MS = 400;        // from the first sight of a held button
constexpr u32 REPEAT_PERIOD_MS = 100;       // between repeats after that
constexpr u32 CLOCK_PAUSED_PERIOD_MS = 100; // while inactive or a wait cursor shows

extern std::atomic<s32> gClockLimit;       // turn limit in minutes; 0: the clock is stopped
extern std::atomic<s32> gClockMinutes;     // whole minutes left; initial 5
extern std::atomic<s32> gClockSeconds;     // seconds left in the current minute, 0-60
extern std::atomic<u32> gClockLastTick;    // TimeMs of the last step, 0 not yet
extern std::atomic<s16> gRepeatButton;     // held button seen in the last pass, -1 none

// Arms the turn clock for minutes (above 0; 0 leaves it as it is) and drops a time-out
// flagged for an earlier arming. Main thread.
void SetTurnClock(int minutes);

// Starts the thread (only the first call does). Main thread, before the frame loop.
void StartClockThread();
// Ends the thread and waits for it (shutdown, after plat::BeginShutdown has woken it).
void StopClockThread();

// One pass of the thread at time now: the turn clock, the auto-repeat, the chat blink.
// Returns the period to sleep before the next pass. The thread calls it in a loop; tests
// call it directly with virtual times.
u32 RunClockPass(u32 now);
// Back to the start state: clock stopped, 5 minutes, no held button, period 1000 (tests).
void ClearClockState();
