// debug_log.cpp -- the log sinks: standard error, and an in-memory copy for tests.
#include "platform/debug_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Formats each log text into a fixed buffer, then stores it, prints it or both, depending on the
// capture state. The printf-style entry points and both OutputError forms end in WriteLog, which
// takes the lock itself, so no caller may hold it already. A test starts a capture, searches it
// with LogContains and stops it last, because stopping discards the lines.
constexpr int DEBUG_TEXT_SIZE = 1024;   // a formatted text is cut at 1023 characters

std::mutex gLogLock;
bool gLogCapturing = false;
// Counts only while a capture runs; without one, texts reach standard error whatever it holds.
bool gLogQuiet = false;
std::vector<std::string> gLogLines;

void WriteLog(const char* format, va_list args)
{
  char text[DEBUG_TEXT_SIZE];
  std::vsnprintf(text, sizeof text, format, args);
  // Taken after the formatting, which touches only this thread's stack, and held over both sinks
  // so that they get the texts in the same order.
  std::lock_guard<std::mutex> hold(gLogLock);
  if (gLogCapturing)
    gLogLines.emplace_back(text);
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

void PrintUserLine(const char* format, ...)
{
  char text[DEBUG_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Passed as an argument, not as the format, so a percent sign in the finished text is printed as
  // it is.
  DebugPrint("%s\n", text);
}

void DebugOutputPrintf(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  WriteLog(format, args);
  va_end(args);
}

void OutputError(plat::DisplayResult result, int line, const char* file)
{
  const char* name = plat::DisplayResultName(result);
  if (name == nullptr) {
    OutputError(static_cast<int>(result), line, file);
    return;
  }
  char text[DEBUG_TEXT_SIZE];
  // The name brings its own line feed, so the entry spans two lines, with "at 12 from" and the
  // file on the second.
  std::snprintf(text, sizeof text, "%s\n", name);
  DebugPrint("OutputError : %s at %d from %s\n", text, line, file ? file : "");
}

void OutputError(int code, int line, const char* file)
{
  char text[DEBUG_TEXT_SIZE];
  std::snprintf(text, sizeof text, "Confused = %i \n", code);
  DebugPrint("OutputError : %s at %d from %s\n", text, line, file ? file : "");
}

void StartLogCapture(bool quiet)
{
  std::lock_guard<std::mutex> hold(gLogLock);
  gLogCapturing = true;
  gLogQuiet = quiet;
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
  // Each stored text is searched by itself, so a fragment spread over two log calls is not found.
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
