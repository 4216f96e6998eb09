// debug.h -- the log sinks and the debug boxes.
//
// DebugPrint is the error and trace log; DebugPrint2 the network and dice traces. Both write
// to standard error, serialised, each text cut at 1023 characters. Tests can keep the lines
// in memory to check what a refusal logged.
#pragma once

#include "platform/types.h"

void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugPrint2(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests: keep every logged text in memory (and still write it to standard error unless quiet).
void StartLogCapture(bool quiet = true);
void StopLogCapture();
bool LogContains(const char* fragment);   // true when a captured text contains the fragment
void ClearLogCapture();
