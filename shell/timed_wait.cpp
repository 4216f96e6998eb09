// timed_wait.cpp -- timed waits.
#include "shell/timed_wait.h"

u8 gWaitRunning = 0;
u8 gWaitInterrupted = 0;

u8 WaitMs(int, u8) { return 0; }
u8 WaitSeconds(int, u8) { return 1; }
void EnterTimedWait() {}
void TimedWaitProc(const plat::Message&) {}
