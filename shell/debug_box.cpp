// debug_box.cpp -- the "Debug Message" boxes over the game.
#include "shell/debug_box.h"

#include <cstdarg>
#include <cstdio>

#include "platform/debug_log.h"
#include "platform/window.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"

namespace {

constexpr int DEBUG_TEXT_SIZE = 1024;   // a formatted text is cut at 1023 characters

}  // namespace

// The box needs the desktop's view of the screen and the system cursor; the next full frame
// puts the game's display back.
static int ShowDebugBox(const char* text, int kind)
{
  FlipToGDI();
  const u8 wasHidden = ShowSystemCursor();
  const int answer = plat::ShowMessageBox("Debug Message", text, kind);
  if (kind == plat::BOX_OK || wasHidden)
    HideSystemCursor();
  return answer;
}

void DebugMessageBox(const char* format, ...)
{
  char text[DEBUG_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DebugPrint("%s", text);
  ShowDebugBox(text, plat::BOX_OK);
}

int DebugAskYesNo(const char* format, ...)
{
  char text[DEBUG_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const int answer = ShowDebugBox(text, plat::BOX_YES_NO);
  return answer == plat::ANSWER_YES ? plat::ANSWER_YES : plat::ANSWER_NO;
}

