// window.cpp -- the headless window: scripted input, scripted message boxes, the idle limit.
//
// There is no OS window; the harness fills the queue. A program that keeps finding the
// queue empty while nothing is pushed is waiting for input that never comes: after the idle
// limit the run fails with a message, so a broken test fails instead of hanging.
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/headless/harness.h"
#include "platform/headless/internal.h"
#include "platform/window.h"

namespace plat::headless {

constexpr int DEFAULT_IDLE_LIMIT = 100000;
constexpr s32 SCREEN_MAX_X = 799;
constexpr s32 SCREEN_MAX_Y = 599;

static int gIdleLimit = DEFAULT_IDLE_LIMIT;
static int gEmptyPeeks = 0;
static IdleFailHook gIdleFailHook = nullptr;
static EmptyPeekHook gEmptyPeekHook = nullptr;
static s32 gMouseX = 0;
static s32 gMouseY = 0;
static std::deque<int> gBoxAnswers;
static std::vector<BoxShown> gBoxesShown;
static bool gOtherInstanceRunning = false;
static bool gSystemCursorVisible = true;

static void PushInput(u32 type, u32 key = 0, u8 mods = 0, u8 typed = 0)
{
  Message message;
  message.type = type;
  message.key = key;
  message.mods = mods;
  message.typed = typed;
  message.x = gMouseX;
  message.y = gMouseY;
  PostMessage(message);
  gEmptyPeeks = 0;
}

static s32 ClampCoordinate(s32 value, s32 max)
{
  return value < 0 ? 0 : value > max ? max : value;
}

void PushMouseMove(s32 x, s32 y)
{
  gMouseX = ClampCoordinate(x, SCREEN_MAX_X);
  gMouseY = ClampCoordinate(y, SCREEN_MAX_Y);
  PushInput(MSG_MOUSE_MOVE);
}

void PushMouseButton(u32 messageType, s32 x, s32 y)
{
  gMouseX = ClampCoordinate(x, SCREEN_MAX_X);
  gMouseY = ClampCoordinate(y, SCREEN_MAX_Y);
  PushInput(messageType);
}

void PushClick(s32 x, s32 y)
{
  PushMouseMove(x, y);
  PushMouseButton(MSG_LBUTTON_DOWN, x, y);
  PushMouseButton(MSG_LBUTTON_UP, x, y);
}

void PushKey(u32 key, u8 mods, u8 typed)
{
  PushInput(MSG_KEY_DOWN, key, mods, typed);
  PushInput(MSG_KEY_UP, key, mods);
}

// The key a character sits on: letters and digits by their codes, Shift for capitals.
static void KeyForCharacter(u8 c, u32* key, u8* mods)
{
  *mods = 0;
  if (c >= 'a' && c <= 'z') {
    *key = c - 'a' + 'A';
  } else if (c >= 'A' && c <= 'Z') {
    *key = c;
    *mods = MOD_SHIFT;
  } else if ((c >= '0' && c <= '9') || c == ' ') {
    *key = c;
  } else {
    *key = 0;
  }
}

void PushText(const char* cp1252)
{
  if (cp1252 == nullptr)
    return;
  for (const char* p = cp1252; *p != 0; ++p) {
    u32 key = 0;
    u8 mods = 0;
    KeyForCharacter(static_cast<u8>(*p), &key, &mods);
    PushKey(key, mods, static_cast<u8>(*p));
  }
}

void PushClose()
{
  PushInput(MSG_CLOSE);
}

void PushActivate(bool active)
{
  PushInput(MSG_ACTIVATE, active ? 1 : 0);
}

void SetIdleLimit(int emptyPeeks)
{
  gIdleLimit = emptyPeeks > 0 ? emptyPeeks : DEFAULT_IDLE_LIMIT;
  gEmptyPeeks = 0;
}

void SetIdleFailHook(IdleFailHook hook)
{
  gIdleFailHook = hook;
}

void SetEmptyPeekHook(EmptyPeekHook hook)
{
  gEmptyPeekHook = hook;
}

void PushMessageBoxAnswer(int answer)
{
  gBoxAnswers.push_back(answer);
}

const std::vector<BoxShown>& MessageBoxesShown()
{
  return gBoxesShown;
}

void SetOtherInstanceRunning(bool running)
{
  gOtherInstanceRunning = running;
}

bool IsSystemCursorVisible()
{
  return gSystemCursorVisible;
}

void ResetInput()
{
  gIdleLimit = DEFAULT_IDLE_LIMIT;
  gEmptyPeeks = 0;
  gEmptyPeekHook = nullptr;
  gMouseX = 0;
  gMouseY = 0;
  gBoxAnswers.clear();
  gBoxesShown.clear();
  gOtherInstanceRunning = false;
  gSystemCursorVisible = true;
}

void Reset()
{
  device::ResetWindowModule();
  ResetInput();
  ResetClock();
  ResetAudio();
  ResetDisplay();
  device::SetLobbySettings(nullptr);
}

void InjectLobbySettings(const LobbySettings* settings)
{
  device::SetLobbySettings(settings);
}

static void FailIdle()
{
  std::fprintf(stderr,
               "headless: %d empty peeks in a row at %u ms: the program is waiting for input "
               "that never comes\n",
               gEmptyPeeks, TimeMs());
  gEmptyPeeks = 0;
  if (gIdleFailHook != nullptr)
    gIdleFailHook();   // a test's hook throws
  std::abort();
}

}  // namespace plat::headless

namespace plat::device {

using namespace plat::headless;

bool OpenWindow(const char*, s32, s32, bool)
{
  return true;
}

void ShowWindow() {}
void CloseWindow() {}

const char* WindowError()
{
  return "";
}
void RaiseWindow() {}

void SetSystemCursorVisible(bool visible)
{
  gSystemCursorVisible = visible;
}

int ShowMessageBox(const char* caption, const char* text, int kind)
{
  gBoxesShown.push_back(BoxShown{caption, text, kind});
  if (!gBoxAnswers.empty()) {
    const int answer = gBoxAnswers.front();
    gBoxAnswers.pop_front();
    return answer;
  }
  return kind == BOX_YES_NO ? ANSWER_NO : ANSWER_OK;
}

bool AcquireInstanceLock(const char*)
{
  return !gOtherInstanceRunning;
}

void PumpEvents() {}

void AfterPeek(const Message* found)
{
  if (found != nullptr) {
    // Timer ticks are not input: a program that only sees its timers is still idle.
    if (found->type != MSG_TIMER)
      gEmptyPeeks = 0;
    return;
  }
  ++gEmptyPeeks;
  if (gEmptyPeekHook != nullptr)
    gEmptyPeekHook(gEmptyPeeks);   // what it pushes is found at the next peek
  if (gEmptyPeeks >= gIdleLimit)
    FailIdle();
  AdvanceClockForEmptyPeek();
}

// The virtual clock never blocks: a wait is one millisecond of it, so runs stay the same
// every time.
void WaitForEvents(u32)
{
  SleepMs(1);
}

void WakeWait() {}

}  // namespace plat::device
