// process.h -- starting other programs and ending this one.
#pragma once

namespace plat {

// Starts a program detached, with the program folder as its working folder.
bool StartDetachedProgram(const char* path);

// Ends the process with the exit code. Tests install a hook that throws instead, so that an
// exit path can be checked without ending the test run.
using ExitHook = void (*)(int code);
void SetExitHook(ExitHook hook);
[[noreturn]] void ExitProgram(int code);

}  // namespace plat
