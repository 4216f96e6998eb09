// net_log.h -- the network and dice traces, logged only while a network game runs.
#pragma once

// To DebugPrint2 only when flag is 0 and a network game runs; the text is cut at 1023
// characters like every log text.
void NetLogPrintf(int flag, const char* format, ...) __attribute__((format(printf, 2, 3)));
