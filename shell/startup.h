// startup.h -- the program's entry: single instance, start-up and the run of the frame loop.
#pragma once

#include "platform/types.h"

constexpr const char* WINDOW_TITLE = "Korvane";

// 1 when no other instance runs; else 0 after asking the running one to raise its window.
u8 CheckSingleInstance();

// Start-up in its fixed order. 1 when it finished; 0 when the window or the archive cannot
// be set up (the process then ends with 0, silently). Every later failure ends the process
// through InitFail and does not return.
u8 DoInit();

// The whole run: single instance, DoInit, the clock thread and the credits music, then the
// frame loop until the quit message. Returns the exit code.
int RunGame();
