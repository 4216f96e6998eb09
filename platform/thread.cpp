// thread.cpp -- the program's own threads (the clock thread), by small numeric handles.
//
// Joining waits for the thread's end flag rather than blocking in join, so that the
// headless backend can move its virtual clock on for a thread asleep in SleepMs.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/device.h"

namespace plat {

constexpr int MAX_THREADS = 16;

struct ThreadSlot {
  std::thread thread;
  bool ended = false;
  bool used = false;
};

// Never destroyed: at exit a thread may still run (a joinable std::thread would end the
// process in its destructor) or wait on the condition variable (whose destructor would
// then block for good).
static std::mutex& gThreadLock = *new std::mutex;
static std::condition_variable& gThreadEnded = *new std::condition_variable;
static ThreadSlot* const gThreads = new ThreadSlot[MAX_THREADS];

static void RunThread(int slot, ThreadProc proc, void* arg)
{
  proc(arg);
  std::lock_guard<std::mutex> hold(gThreadLock);
  gThreads[slot].ended = true;
  gThreadEnded.notify_all();
}

u32 StartThread(ThreadProc proc, void* arg)
{
  if (proc == nullptr)
    return 0;
  std::lock_guard<std::mutex> hold(gThreadLock);
  for (int i = 0; i < MAX_THREADS; ++i) {
    if (gThreads[i].used)
      continue;
    gThreads[i].used = true;
    gThreads[i].ended = false;
    try {
      gThreads[i].thread = std::thread(RunThread, i, proc, arg);
    } catch (const std::system_error&) {
      gThreads[i].used = false;
      return 0;
    }
    return static_cast<u32>(i + 1);
  }
  return 0;
}

void JoinThread(u32 thread)
{
  const u32 slot = thread - 1;   // unsigned: 0 and too-large fail in one test
  if (slot >= MAX_THREADS)
    return;
  std::unique_lock<std::mutex> hold(gThreadLock);
  ThreadSlot& entry = gThreads[slot];
  if (!entry.used || !entry.thread.joinable()
      || entry.thread.get_id() == std::this_thread::get_id())
    return;
  while (!entry.ended) {
    gThreadEnded.wait_for(hold, std::chrono::milliseconds(1));
    if (entry.ended)
      break;
    hold.unlock();
    device::WhileJoining();
    hold.lock();
  }
  std::thread ending = std::move(entry.thread);
  entry.used = false;
  hold.unlock();
  ending.join();
}

}  // namespace plat
