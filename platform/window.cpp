// window.cpp -- the message queue, window timers, accelerators and the cursor count.
//
// Backend-neutral: the OS window itself is the backend's (device.h). Any thread may post;
// only the main thread takes messages, so helper threads that peek always find nothing.
// Window timers live here because they are producers of the queue: a timer is checked
// against TimeMs() at every peek, which is the virtual clock in the headless backend.
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/window.h"

namespace plat {

constexpr size_t MAX_QUEUED_MESSAGES = 10000;   // a runaway poster fails instead of eating memory
constexpr int MAX_WINDOW_TIMERS = 16;

struct WindowTimer {
  u32 id = 0;
  u32 periodMs = 0;   // 0: slot free
  u32 due = 0;
};

static std::mutex gQueueLock;   // guards the queue and the timer table
static std::deque<Message> gQueue;
static WindowTimer gWindowTimers[MAX_WINDOW_TIMERS];
// The process's first thread runs static initialisation; OpenMainWindow may move it.
static std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};
static bool gWindowOpen = false;
static bool gDestroyQueued = false;
static int gCursorCount = 0;

// Wrap-safe "a is at or after b" for u32 milliseconds.
static bool IsTimeReached(u32 now, u32 due)
{
  return static_cast<s32>(now - due) >= 0;
}

// ---- The queue ----

bool PostMessage(const Message& message)
{
  Message queued = message;
  queued.time = TimeMs();
  {
    std::lock_guard<std::mutex> hold(gQueueLock);
    if (gQueue.size() >= MAX_QUEUED_MESSAGES)
      return false;
    gQueue.push_back(queued);
  }
  if (!IsMainThread())
    device::WakeWait();
  return true;
}

void WaitMessage(u32 timeoutMs)
{
  if (timeoutMs == 0 || !IsMainThread())
    return;
  // What the last pass drew must not wait for the next message to be shown.
  PresentIfDirty();
  device::WaitForEvents(timeoutMs);
}

void WakeMessageWait()
{
  device::WakeWait();
}

bool device::IsMessageQueued()
{
  std::lock_guard<std::mutex> hold(gQueueLock);
  return !gQueue.empty();
}

void PostQuitMessage(int exitCode)
{
  Message quit;
  quit.type = MSG_QUIT;
  quit.key = static_cast<u32>(exitCode);
  PostMessage(quit);
}

bool PeekMessage(Message& out)
{
  if (!IsMainThread())
    return false;
  device::PumpEvents();
  device::QueueDueWindowTimers(TimeMs());
  PresentIfDirty();
  bool found = false;
  {
    std::lock_guard<std::mutex> hold(gQueueLock);
    if (!gQueue.empty()) {
      out = gQueue.front();
      gQueue.pop_front();
      found = true;
    }
  }
  device::AfterPeek(found ? &out : nullptr);
  return found;
}

// The character goes to the front, ahead of later input, so that text typed quickly stays
// in order with the clicks and keys around it.
void TranslateKeyMessage(const Message& keyDown)
{
  if (keyDown.type != MSG_KEY_DOWN || keyDown.typed == 0)
    return;
  Message typed = keyDown;
  typed.type = MSG_CHAR;
  typed.key = keyDown.typed;
  typed.typed = 0;
  std::lock_guard<std::mutex> hold(gQueueLock);
  gQueue.push_front(typed);
}

void ClearMessageQueue()
{
  std::lock_guard<std::mutex> hold(gQueueLock);
  gQueue.clear();
}

bool IsMainThread()
{
  return std::this_thread::get_id() == gMainThread.load();
}

// ---- The main window ----

const char* MainWindowError()
{
  return device::WindowError();
}

bool OpenMainWindow(const char* title, s32 width, s32 height, bool windowed)
{
  gMainThread = std::this_thread::get_id();
  if (gWindowOpen)
    return true;
  if (!device::OpenWindow(title, width, height, windowed))
    return false;
  gWindowOpen = true;
  gDestroyQueued = false;
  return true;
}

void ShowMainWindow()
{
  if (!gWindowOpen)
    return;
  Message active;
  active.type = MSG_ACTIVATE;
  active.key = 1;
  PostMessage(active);
  device::ShowWindow();
}

void CloseMainWindow()
{
  if (gDestroyQueued)
    return;
  gDestroyQueued = true;
  if (gWindowOpen)
    device::CloseWindow();
  gWindowOpen = false;
  Message destroy;
  destroy.type = MSG_DESTROY;
  PostMessage(destroy);
}

bool IsMainWindowOpen()
{
  return gWindowOpen;
}

void RaiseMainWindow()
{
  if (gWindowOpen)
    device::RaiseWindow();
}

// ---- Accelerators ----

bool TranslateAccelerator(const Accelerator* table, int count, const Message& keyDown, Message& out)
{
  if (table == nullptr || keyDown.type != MSG_KEY_DOWN)
    return false;
  const u8 held = keyDown.mods & (MOD_SHIFT | MOD_CTRL | MOD_ALT);
  for (int i = 0; i < count; ++i) {
    // Exact match: an entry without Shift must not fire while Shift is held.
    if (table[i].key != keyDown.key || table[i].mods != held)
      continue;
    out = keyDown;
    out.type = MSG_COMMAND;
    out.key = table[i].command;
    out.typed = 0;
    return true;
  }
  return false;
}

// ---- Cursor, boxes, single instance ----

int ShowSystemCursor(bool show)
{
  gCursorCount += show ? 1 : -1;
  device::SetSystemCursorVisible(gCursorCount >= 0);
  return gCursorCount;
}

int ShowMessageBox(const char* caption, const char* text, int kind)
{
  return device::ShowMessageBox(caption ? caption : "", text ? text : "", kind);
}

bool AcquireSingleInstance(const char* name)
{
  return device::AcquireInstanceLock(name ? name : "");
}

// ---- Window timers ----

bool SetWindowTimer(u32 id, u32 periodMs)
{
  if (periodMs == 0)
    return false;
  const u32 now = TimeMs();
  std::lock_guard<std::mutex> hold(gQueueLock);
  WindowTimer* freeSlot = nullptr;
  for (WindowTimer& timer : gWindowTimers) {
    if (timer.periodMs != 0 && timer.id == id) {
      timer.periodMs = periodMs;
      timer.due = now + periodMs;
      return true;
    }
    if (timer.periodMs == 0 && freeSlot == nullptr)
      freeSlot = &timer;
  }
  if (freeSlot == nullptr)
    return false;
  *freeSlot = WindowTimer{id, periodMs, now + periodMs};
  return true;
}

void KillWindowTimer(u32 id)
{
  std::lock_guard<std::mutex> hold(gQueueLock);
  for (WindowTimer& timer : gWindowTimers)
    if (timer.periodMs != 0 && timer.id == id)
      timer = WindowTimer{};
  std::erase_if(gQueue, [id](const Message& m) { return m.type == MSG_TIMER && m.key == id; });
}

static bool IsTimerQueued(u32 id)
{
  for (const Message& m : gQueue)
    if (m.type == MSG_TIMER && m.key == id)
      return true;
  return false;
}

}  // namespace plat

namespace plat::device {

bool PostMouseMove(const Message& move)
{
  std::lock_guard<std::mutex> hold(gQueueLock);
  if (!gQueue.empty() && gQueue.back().type == MSG_MOUSE_MOVE) {
    gQueue.back() = move;
    gQueue.back().time = TimeMs();
    return true;
  }
  if (gQueue.size() >= MAX_QUEUED_MESSAGES)
    return false;
  gQueue.push_back(move);
  gQueue.back().time = TimeMs();
  return true;
}

void QueueDueWindowTimers(u32 now)
{
  std::lock_guard<std::mutex> hold(gQueueLock);
  for (WindowTimer& timer : gWindowTimers) {
    if (timer.periodMs == 0 || !IsTimeReached(now, timer.due))
      continue;
    // Like any window system, ticks missed while nobody looked fold into one.
    timer.due += timer.periodMs;
    if (IsTimeReached(now, timer.due))
      timer.due = now + timer.periodMs;
    if (IsTimerQueued(timer.id) || gQueue.size() >= MAX_QUEUED_MESSAGES)
      continue;
    Message tick;
    tick.type = MSG_TIMER;
    tick.key = timer.id;
    tick.time = now;
    gQueue.push_back(tick);
  }
}

bool GetNextWindowTimerDue(u32* due)
{
  std::lock_guard<std::mutex> hold(gQueueLock);
  const u32 now = TimeMs();
  bool any = false;
  u32 best = 0;
  for (const WindowTimer& timer : gWindowTimers) {
    if (timer.periodMs == 0)
      continue;
    if (!any || static_cast<s32>(timer.due - now) < static_cast<s32>(best - now))
      best = timer.due;
    any = true;
  }
  if (any)
    *due = best;
  return any;
}

void ResetWindowModule()
{
  std::lock_guard<std::mutex> hold(gQueueLock);
  gQueue.clear();
  for (WindowTimer& timer : gWindowTimers)
    timer = WindowTimer{};
  gWindowOpen = false;
  gDestroyQueued = false;
  gCursorCount = 0;
  gMainThread = std::this_thread::get_id();
}

}  // namespace plat::device
