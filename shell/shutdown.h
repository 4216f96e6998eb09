// shutdown.h -- the three ways the program ends: endgame, ExitError and InitFail.
//
// All end the process through plat::ExitProgram (tests install a hook that throws).
// Main thread only.
#pragma once

#include "platform/display.h"

// The orderly shutdown: saves the settings, stops the cursor timer, the movie and the clock
// thread (joined, so no thread outlives the surfaces), closes the network session, shuts
// sound down, releases everything and exits with 0. Does nothing before the display exists;
// a nested call (from inside the shutdown) only exits.
void endgame(int line, const char* file);

// Fatal error: logs "ExitError : %s\n" and calls endgame; exits with 1 when endgame returned
// because the display did not exist yet.
[[noreturn]] void ExitError(const char* text);

// Ends a failed start-up with exit code 1: logs "ERROR : InitFail \n" and the code's name
// (a display result, or one of the plain codes 99, 15, 12, 6), tells the user in one plain
// line what failed and why ("Korvane could not start: " + reason + the code), shuts sound
// down, releases everything and closes the window. The display mode is left as it is.
[[noreturn]] void InitFail(plat::DisplayResult result, const char* reason);
[[noreturn]] void InitFail(int code, const char* reason);

// Frees the shapes, the surfaces and the display, the texts, the archive, the scenario list
// and the text font.
void ReleaseAll();

// Tests: a new start-up may shut down again.
void ClearShutdownState();
