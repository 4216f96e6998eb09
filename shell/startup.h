// startup.h -- the program's entry: single instance, start-up and the run of the frame loop.
#pragma once

#include "platform/types.h"

constexpr const char* WINDOW_TITLE = "Korvane";

// 1 when no other copy runs from this program folder; else 0 after asking the running one
// to raise its window.
u8 CheckSingleInstance();

// Start-up in its fixed order. 1 when it finished; 0 when the window or the archive cannot
// be set up, after one plain line on standard error says why. Every later failure ends the
// process through InitFail (exit code 1) and does not return.
u8 DoInit();

// The whole run: single instance, DoInit, the clock thread and the credits music, then the
// frame loop until the quit message. Returns the exit code: 0 also when a copy already runs
// from this folder (it is told to come forward, and stderr says so); 1 when start-up failed.
int RunGame();
