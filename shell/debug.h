// debug.h -- the log sinks and the debug boxes.
//
// DebugPrint is the error and trace log; DebugPrint2 the network and dice traces. Both write
// to standard error, serialised, each text cut at 1023 characters. Tests can keep the lines
// in memory to check what a refusal logged.
#pragma once

#include "platform/display.h"
#include "platform/types.h"

void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugPrint2(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The network and dice traces: to DebugPrint2 only when flag is 0 and a network game runs.
void NetLogPrintf(int flag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// One plain line for the person who started the program, on standard error: why start-up
// failed, or that a copy already runs. The text gets its line feed here. The log capture
// keeps it too.
void PrintUserLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The debugger output: standard error, like the log.
void DebugOutputPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs the text, then shows it in an OK box titled "Debug Message" with the system cursor
// shown (hidden again afterwards). Main thread.
void DebugMessageBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Asks in a Yes/No box titled "Debug Message": plat::ANSWER_YES or plat::ANSWER_NO.
int DebugAskYesNo(const char* format, ...) __attribute__((format(printf, 1, 2)));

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
