// debug.cpp -- the log sinks: standard error, and an in-memory copy for tests.
#include "shell/debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int DEBUG_TEXT_SIZE = 1024;   // a formatted text is cut at 1023 characters

// Guards the capture flags and the kept lines, and keeps texts from several threads from mixing on
// standard error.
std::mutex gLogLock;
bool gLogCapturing = false;
bool gLogQuiet = false;
std::vector<std::string> gLogLines;

void WriteLog(const char* format, va_list args)
{
  char text[DEBUG_TEXT_SIZE];
  // Formatted before the lock is taken, so a slow format holds up no other thread.
  std::vsnprintf(text, sizeof text, format, args);
  std::lock_guard<std::mutex> hold(gLogLock);
  if (gLogCapturing)
    gLogLines.emplace_back(text);
  // The quiet flag counts only while a capture runs: without one, each text still reaches standard
  // error.
  if (!gLogCapturing || !gLogQuiet)
    std::fputs(text, stderr);
}

}  // namespace

void DebugPrint(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  WriteLog(format, args);
  va_end(args);
}

void DebugPrint2(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  WriteLog(format, args);
  va_end(args);
}

void StartLogCapture(bool quiet)
{
  std::lock_guard<std::mutex> hold(gLogLock);
  gLogCapturing = true;
  gLogQuiet = quiet;
  // Lines of an earlier capture are dropped, so a test sees only its own.
  gLogLines.clear();
}

void StopLogCapture()
{
  std::lock_guard<std::mutex> hold(gLogLock);
  gLogCapturing = false;
  gLogLines.clear();
}

bool LogContains(const char* fragment)
{
  std::lock_guard<std::mutex> hold(gLogLock);
  // Each logged text is searched alone; a fragment split over two calls is not found.
  for (const std::string& line : gLogLines)
    if (line.find(fragment) != std::string::npos)
      return true;
  return false;
}

void ClearLogCapture()
{
  std::lock_guard<std::mutex> hold(gLogLock);
  gLogLines.clear();
}
