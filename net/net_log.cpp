// net_log.cpp -- the network and dice traces.
#include "net/net_log.h"

#include <cstdarg>
#include <cstdio>

#include "net/session.h"
#include "platform/debug_log.h"

namespace {

constexpr int NET_LOG_TEXT_SIZE = 1024;   // the log's own limit

}  // namespace

void NetLogPrintf(int flag, const char* format, ...)
{
  if (flag != 0 || !gNetworkGame)
    return;
  char text[NET_LOG_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DebugPrint2("%s", text);
}
