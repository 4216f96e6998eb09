// internal.h -- what the files of the headless backend share among themselves.
#pragma once

#include "platform/types.h"

namespace plat::headless {

// The virtual clock (clock.cpp).
void ResetClock();
// An empty peek on the main thread: jumps to the next window timer or periodic callback
// that falls due, else moves 1 ms on.
void AdvanceClockForEmptyPeek();

void ResetAudio();     // sound.cpp
void ResetDisplay();   // display.cpp
void ResetInput();     // window.cpp: boxes, pushes, idle count, instance flag

}  // namespace plat::headless
