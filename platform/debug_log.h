// debug_log.h -- the log sinks.
//
// DebugPrint is the error and trace log; DebugPrint2 the network and dice traces. Both write
// to standard error, serialised, each text cut at 1023 characters. Tests can keep the lines
// in memory to check what a refusal logged.
#pragma once

#include "platform/display.h"
#include "platform/types.h"

void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugPrint2(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One plain line for the person who started the program, on standard error: why start-up
// failed, or that a copy already runs. The text gets its line feed here. The log capture
// keeps it too.
void PrintUserLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The debugger output: standard error, like the log.
void DebugOutputPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs "OutputError : %s at %d from %s\n" with the display result's name. Never stops the
// program. A plain code (the start-up failure codes 99, 15, 12, 6) is no display result and
// is named "Confused = %i \n".
void OutputError(plat::DisplayResult result, int line, const char* file);
void OutputError(int code, int line, const char* file);

// Tests: keep every logged text in memory (and still write it to standard error unless quiet).
void StartLogCapture(bool quiet = true);
void StopLogCapture();
bool LogContains(const char* fragment);   // true when a captured text contains the fragment
void ClearLogCapture();
