// clock.cpp -- the headless virtual clock, sleeping, periodic callbacks.
//
// Time moves only when the program waits: the main thread's SleepMs, an empty peek, a join,
// or a test's AdvanceClock. Periodic callbacks run on the thread that moves the clock, at
// their due times in order, so a run is the same every time. A helper thread's SleepMs
// blocks until the main thread's time has passed its wake time (or shutdown).
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/headless/harness.h"
#include "platform/headless/internal.h"
#include "platform/window.h"

namespace plat {

constexpr int MAX_PERIODIC_CALLBACKS = 16;

struct PeriodicCallback {
  u32 id = 0;   // 0: slot free
  u32 periodMs = 0;
  u64 due = 0;
  TimerCallback callback = nullptr;
  void* user = nullptr;
};

// Never destroyed: a helper thread may still sleep on them when the process exits.
static std::mutex& gClockLock = *new std::mutex;   // guards everything below but the atomics
static std::condition_variable& gClockMoved = *new std::condition_variable;
static u64 gNow = 0;            // 64 bits inside, so due times never wrap
static s64 gCalendarStart = headless::HEADLESS_CALENDAR_START;
static std::atomic<u32> gNowMs{0};
static std::atomic<bool> gShuttingDown{false};
static bool gAdvancing = false;
static PeriodicCallback gPeriodic[MAX_PERIODIC_CALLBACKS];
static u32 gNextPeriodicId = 1;
static std::multiset<u64> gSleeperWakeTimes;

static void SetNowLocked(u64 now)
{
  gNow = now;
  gNowMs = static_cast<u32>(now);
}

s64 CalendarSeconds()
{
  std::lock_guard<std::mutex> hold(gClockLock);
  return gCalendarStart + static_cast<s64>(gNow / 1000);
}

void headless::SetCalendarStart(s64 seconds)
{
  std::lock_guard<std::mutex> hold(gClockLock);
  gCalendarStart = seconds;
}

u32 TimeMs()
{
  return gNowMs.load();
}

// Takes the earliest callback due by target, moves the clock to it and books its next
// call. False when none is due.
static bool TakeDueCallback(u64 target, TimerCallback* callback, void** user)
{
  std::lock_guard<std::mutex> hold(gClockLock);
  PeriodicCallback* first = nullptr;
  for (PeriodicCallback& entry : gPeriodic)
    if (entry.id != 0 && entry.due <= target && (first == nullptr || entry.due < first->due))
      first = &entry;
  if (first == nullptr)
    return false;
  SetNowLocked(std::max(gNow, first->due));
  first->due += first->periodMs;
  *callback = first->callback;
  *user = first->user;
  return true;
}

static void AdvanceClockTo(u64 target)
{
  std::unique_lock<std::mutex> hold(gClockLock);
  if (target < gNow)
    target = gNow;
  // A callback that sleeps only moves the time: it must not run callbacks inside itself.
  const bool runCallbacks = !gAdvancing;
  gAdvancing = true;
  hold.unlock();
  TimerCallback callback = nullptr;
  void* user = nullptr;
  while (runCallbacks && TakeDueCallback(target, &callback, &user)) {
    gClockMoved.notify_all();
    callback(user);
  }
  hold.lock();
  SetNowLocked(target);
  if (runCallbacks)
    gAdvancing = false;
  hold.unlock();
  gClockMoved.notify_all();
  device::QueueDueWindowTimers(TimeMs());
}

void SleepMs(u32 ms)
{
  if (gShuttingDown)
    return;
  if (IsMainThread()) {
    std::unique_lock<std::mutex> hold(gClockLock);
    const u64 target = gNow + ms;
    hold.unlock();
    AdvanceClockTo(target);
    return;
  }
  std::unique_lock<std::mutex> hold(gClockLock);
  const u64 wake = gNow + ms;
  auto sleeper = gSleeperWakeTimes.insert(wake);
  gClockMoved.wait(hold, [wake] { return gNow >= wake || gShuttingDown; });
  gSleeperWakeTimes.erase(sleeper);
}

void BeginShutdown()
{
  {
    std::lock_guard<std::mutex> hold(gClockLock);
    gShuttingDown = true;
  }
  gClockMoved.notify_all();
}

bool IsShuttingDown()
{
  return gShuttingDown;
}

u32 StartPeriodicCallback(u32 periodMs, TimerCallback callback, void* user)
{
  if (periodMs == 0 || callback == nullptr)
    return 0;
  std::lock_guard<std::mutex> hold(gClockLock);
  for (PeriodicCallback& entry : gPeriodic) {
    if (entry.id != 0)
      continue;
    entry = PeriodicCallback{gNextPeriodicId++, periodMs, gNow + periodMs, callback, user};
    if (gNextPeriodicId == 0)
      gNextPeriodicId = 1;
    return entry.id;
  }
  return 0;
}

// The callbacks run on the advancing thread, so stopping never waits for one.
void StopPeriodicCallback(u32 id)
{
  if (id == 0)
    return;
  std::lock_guard<std::mutex> hold(gClockLock);
  for (PeriodicCallback& entry : gPeriodic)
    if (entry.id == id)
      entry = PeriodicCallback{};
}

}  // namespace plat

namespace plat::device {

// The thread being joined is asleep: the main thread waiting for it lets its time come.
void WhileJoining()
{
  if (!IsMainThread())
    return;
  std::unique_lock<std::mutex> hold(gClockLock);
  if (gSleeperWakeTimes.empty())
    return;
  const u64 wake = *gSleeperWakeTimes.begin();
  hold.unlock();
  AdvanceClockTo(wake);
}

}  // namespace plat::device

namespace plat::headless {

void AdvanceClock(u32 ms)
{
  std::unique_lock<std::mutex> hold(gClockLock);
  const u64 target = gNow + ms;
  hold.unlock();
  AdvanceClockTo(target);
}

void AdvanceClockForEmptyPeek()
{
  std::unique_lock<std::mutex> hold(gClockLock);
  const u64 now = gNow;
  bool any = false;
  u64 next = 0;
  for (const PeriodicCallback& entry : gPeriodic) {
    if (entry.id != 0 && (!any || entry.due < next)) {
      next = entry.due;
      any = true;
    }
  }
  hold.unlock();
  u32 timerDue = 0;
  if (device::GetNextWindowTimerDue(&timerDue)) {
    const s32 ahead = static_cast<s32>(timerDue - static_cast<u32>(now));
    const u64 timerAt = now + static_cast<u64>(std::max(ahead, 0));
    if (!any || timerAt < next)
      next = timerAt;
    any = true;
  }
  AdvanceClockTo(any ? std::max(next, now) : now + 1);
}

void ResetClock()
{
  {
    std::lock_guard<std::mutex> hold(gClockLock);
    SetNowLocked(0);
    gCalendarStart = headless::HEADLESS_CALENDAR_START;
    gShuttingDown = false;
    gAdvancing = false;
    for (PeriodicCallback& entry : gPeriodic)
      entry = PeriodicCallback{};
  }
  gClockMoved.notify_all();
}

}  // namespace plat::headless
