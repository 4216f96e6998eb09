// clock.h -- time, sleeping, window timers, periodic callbacks and threads.
//
// Game code reads time only through TimeMs and waits only through SleepMs, so that the
// headless backend's virtual clock makes every wait free and repeatable in tests: there
// the clock moves only when the program waits (an empty message queue, a sleep).
#pragma once

#include "platform/types.h"

namespace plat {

u32 TimeMs();              // milliseconds since start; wraps at 2^32 (any thread)
// Calendar time: seconds since 1970-01-01 UTC (any thread). The headless clock reports a
// fixed start time plus its virtual seconds, so a run is the same every time.
s64 CalendarSeconds();
void SleepMs(u32 ms);      // any thread; returns early once BeginShutdown has run
void BeginShutdown();      // wakes every sleeper; later sleeps return at once
bool IsShuttingDown();

// Window timers: MSG_TIMER(id) is queued each period. Setting an id again restarts it.
bool SetWindowTimer(u32 id, u32 periodMs);   // false for a period of 0
void KillWindowTimer(u32 id);                // also drops its MSG_TIMER still queued

// Periodic callbacks, for the wait cursor. They run on a thread of the layer (in the
// headless backend, on the thread that advances the clock).
using TimerCallback = void (*)(void* user);
u32 StartPeriodicCallback(u32 periodMs, TimerCallback callback, void* user);   // 0 on failure
// Never waits for a callback under way, so it may be called while holding a lock that the
// callback takes; no new call starts after it returns.
void StopPeriodicCallback(u32 id);

// Threads of the program (the clock thread).
using ThreadProc = void (*)(void* arg);
u32 StartThread(ThreadProc proc, void* arg);   // 0 on failure
void JoinThread(u32 thread);                   // waits for it to end

}  // namespace plat
