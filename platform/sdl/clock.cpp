// clock.cpp -- the real clock: a steady millisecond count, sleeps that shutdown ends early,
// periodic callbacks on threads of their own.
//
// A callback runs without any lock of ours held, and StopPeriodicCallback only marks it
// stopped: it may be called while the caller holds a lock the callback is waiting for.
#include <atomic>
#include <chrono>
#include <ctime>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/clock.h"

namespace plat {

using SteadyClock = std::chrono::steady_clock;

static const SteadyClock::time_point gStartTime = SteadyClock::now();
// Never destroyed: a thread may still sleep on them when the process exits, and destroying
// a condition variable that is waited on blocks for good.
static std::mutex& gSleepLock = *new std::mutex;
static std::condition_variable& gShutdownSignal = *new std::condition_variable;
static std::atomic<bool> gShuttingDown{false};

s64 CalendarSeconds()
{
  return static_cast<s64>(std::time(nullptr));
}

u32 TimeMs()
{
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - gStartTime);
  return static_cast<u32>(elapsed.count());
}

void SleepMs(u32 ms)
{
  std::unique_lock<std::mutex> hold(gSleepLock);
  gShutdownSignal.wait_for(hold, std::chrono::milliseconds(ms), [] { return gShuttingDown.load(); });
}

void BeginShutdown()
{
  {
    std::lock_guard<std::mutex> hold(gSleepLock);
    gShuttingDown = true;
  }
  gShutdownSignal.notify_all();
}

bool IsShuttingDown()
{
  return gShuttingDown;
}

// ---- Periodic callbacks ----

constexpr int MAX_PERIODIC_CALLBACKS = 16;

struct PeriodicState {
  std::mutex lock;
  std::condition_variable stopSignal;
  bool stopped = false;
  u32 periodMs = 0;
  TimerCallback callback = nullptr;
  void* user = nullptr;
};

static std::mutex gPeriodicLock;
static std::shared_ptr<PeriodicState> gPeriodic[MAX_PERIODIC_CALLBACKS];
static u32 gPeriodicIds[MAX_PERIODIC_CALLBACKS];
static u32 gNextPeriodicId = 1;

static void RunPeriodicCallback(std::shared_ptr<PeriodicState> state)
{
  auto due = SteadyClock::now() + std::chrono::milliseconds(state->periodMs);
  std::unique_lock<std::mutex> hold(state->lock);
  for (;;) {
    if (state->stopSignal.wait_until(hold, due, [&] { return state->stopped || gShuttingDown.load(); }))
      return;
    // Decided under the lock: once Stop has returned, no new call starts.
    hold.unlock();
    state->callback(state->user);
    hold.lock();
    due += std::chrono::milliseconds(state->periodMs);
    const auto now = SteadyClock::now();
    if (due < now)
      due = now;   // a slow callback does not cause a burst of late calls
  }
}

u32 StartPeriodicCallback(u32 periodMs, TimerCallback callback, void* user)
{
  if (periodMs == 0 || callback == nullptr)
    return 0;
  std::lock_guard<std::mutex> hold(gPeriodicLock);
  for (int i = 0; i < MAX_PERIODIC_CALLBACKS; ++i) {
    if (gPeriodic[i] != nullptr)
      continue;
    auto state = std::make_shared<PeriodicState>();
    state->periodMs = periodMs;
    state->callback = callback;
    state->user = user;
    try {
      std::thread(RunPeriodicCallback, state).detach();
    } catch (const std::system_error&) {
      return 0;
    }
    gPeriodic[i] = state;
    gPeriodicIds[i] = gNextPeriodicId++;
    if (gNextPeriodicId == 0)
      gNextPeriodicId = 1;
    return gPeriodicIds[i];
  }
  return 0;
}

void StopPeriodicCallback(u32 id)
{
  std::shared_ptr<PeriodicState> state;
  {
    std::lock_guard<std::mutex> hold(gPeriodicLock);
    for (int i = 0; i < MAX_PERIODIC_CALLBACKS; ++i) {
      if (gPeriodic[i] != nullptr && gPeriodicIds[i] == id) {
        state = std::move(gPeriodic[i]);
        gPeriodicIds[i] = 0;
      }
    }
  }
  if (state == nullptr)
    return;
  {
    // Only waits while the thread decides whether to call, never for a call under way.
    std::lock_guard<std::mutex> hold(state->lock);
    state->stopped = true;
  }
  state->stopSignal.notify_all();
}

}  // namespace plat
