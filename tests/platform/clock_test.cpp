// clock_test.cpp -- the headless virtual clock, window timers, periodic callbacks, threads.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/harness.h"
#include "platform/window.h"

namespace {

using namespace plat;

// The tests compare TimeMs with absolute values, so each one needs a clock that Reset has put back
// to zero.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
  void TearDown() override { headless::Reset(); }
};

// Peeks until a message comes, as a modal wait does; the clock moves on empty peeks.
Message WaitForMessage()
{
  Message m;
  // The bound turns a missing message into a test failure instead of an endless loop.
  for (int i = 0; i < 100000; ++i)
    if (PeekMessage(m))
      return m;
  ADD_FAILURE() << "no message came";
  return m;
}

TEST_F(ClockTest, WindowTimerFiresAtItsPeriod)
{
  ASSERT_TRUE(SetWindowTimer(1, 250));
  for (u32 tick = 1; tick <= 3; ++tick) {
    const Message m = WaitForMessage();
    EXPECT_EQ(m.type, MSG_TIMER);
    EXPECT_EQ(m.key, 1u);
    EXPECT_EQ(TimeMs(), 250 * tick);
  }
  EXPECT_FALSE(SetWindowTimer(2, 0));
}

TEST_F(ClockTest, SettingATimerAgainRestartsIt)
{
  ASSERT_TRUE(SetWindowTimer(1, 100));
  // The second SetWindowTimer, at 60, discards the first deadline at 100, so the tick comes at 60
  // + 100 = 160.
  headless::AdvanceClock(60);
  ASSERT_TRUE(SetWindowTimer(1, 100));
  WaitForMessage();
  EXPECT_EQ(TimeMs(), 160u);
}

TEST_F(ClockTest, MissedTicksFoldIntoOne)
{
  ASSERT_TRUE(SetWindowTimer(4, 10));
  // Nine periods end by 95, at 10 to 90, yet one message stands for them all.
  headless::AdvanceClock(95);
  Message m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.type, MSG_TIMER);
  EXPECT_FALSE(PeekMessage(m));
}

TEST_F(ClockTest, KillDropsAQueuedTick)
{
  ASSERT_TRUE(SetWindowTimer(1, 100));
  ASSERT_TRUE(SetWindowTimer(2, 100));
  headless::AdvanceClock(100);   // both ticks are queued now
  // Killing must remove the message already queued as well as the timer, or the next peek would
  // return key 1.
  KillWindowTimer(1);
  Message m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.key, 2u);
  KillWindowTimer(2);
  headless::AdvanceClock(1000);
  EXPECT_FALSE(PeekMessage(m));
}

TEST_F(ClockTest, EmptyPeekWithNothingPendingMovesOneMillisecond)
{
  Message m;
  EXPECT_FALSE(PeekMessage(m));
  EXPECT_FALSE(PeekMessage(m));
  EXPECT_EQ(TimeMs(), 2u);
}

// A stopAfter of zero never stops. selfId must be set before the stopping call, which holds
// because the callback first runs when the clock moves, after StartPeriodicCallback has returned.
struct CallbackLog {
  std::vector<u32> times;
  u32 selfId = 0;
  int stopAfter = 0;
};

void RecordCall(void* user)
{
  auto* log = static_cast<CallbackLog*>(user);
  log->times.push_back(TimeMs());
  if (log->stopAfter != 0 && static_cast<int>(log->times.size()) == log->stopAfter)
    StopPeriodicCallback(log->selfId);
}

TEST_F(ClockTest, PeriodicCallbacksRunAtTheirTimesUntilStopped)
{
  CallbackLog log;
  const u32 id = StartPeriodicCallback(100, RecordCall, &log);
  ASSERT_NE(id, 0u);
  // The clock passes through each due time on its way to 350, so the callback reads 100, 200 and
  // 300 from TimeMs, not the end time.
  headless::AdvanceClock(350);
  EXPECT_EQ(log.times, (std::vector<u32>{100, 200, 300}));
  EXPECT_EQ(TimeMs(), 350u);
  StopPeriodicCallback(id);
  headless::AdvanceClock(1000);
  EXPECT_EQ(log.times.size(), 3u);
}

TEST_F(ClockTest, ACallbackMayStopItself)
{
  CallbackLog log;
  log.stopAfter = 2;
  log.selfId = StartPeriodicCallback(40, RecordCall, &log);
  headless::AdvanceClock(500);
  EXPECT_EQ(log.times, (std::vector<u32>{40, 80}));
}

TEST_F(ClockTest, EmptyPeekJumpsToTheNextCallback)
{
  CallbackLog log;
  StartPeriodicCallback(100, RecordCall, &log);
  Message m;
  // The peek runs the callback but still returns false, since a callback leaves no message.
  EXPECT_FALSE(PeekMessage(m));
  EXPECT_EQ(TimeMs(), 100u);
  EXPECT_EQ(log.times.size(), 1u);
}

TEST_F(ClockTest, MainThreadSleepMovesTheClock)
{
  ASSERT_TRUE(SetWindowTimer(9, 30));
  SleepMs(75);
  EXPECT_EQ(TimeMs(), 75u);
  Message m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.type, MSG_TIMER);
}

struct SleeperRecord {
  // Atomic because the helper thread writes it.
  std::atomic<u32> wokeAt{0};
  u32 sleepMs = 0;
};

void SleepThenRecord(void* arg)
{
  auto* record = static_cast<SleeperRecord*>(arg);
  SleepMs(record->sleepMs);
  record->wokeAt = TimeMs();
}

TEST_F(ClockTest, HelperThreadSleepsInVirtualTime)
{
  SleeperRecord record;
  record.sleepMs = 500;
  const u32 thread = StartThread(SleepThenRecord, &record);
  ASSERT_NE(thread, 0u);
  JoinThread(thread);   // the main thread's wait lets the helper's time come
  // The clock may have moved past 500 before the helper reads it, so only the lower bound is
  // certain.
  EXPECT_GE(record.wokeAt.load(), 500u);
}

TEST_F(ClockTest, ShutdownWakesSleepersAndEndsLaterSleeps)
{
  SleeperRecord record;
  record.sleepMs = 0xFFFFFFF0u;
  const u32 thread = StartThread(SleepThenRecord, &record);
  BeginShutdown();
  EXPECT_TRUE(IsShuttingDown());
  JoinThread(thread);
  const u32 before = TimeMs();
  // Once shutdown has begun, a sleep returns without moving the clock.
  SleepMs(10000);
  EXPECT_EQ(TimeMs(), before);
}

}  // namespace

TEST_F(ClockTest, CalendarTimeStartsFixedAndFollowsTheVirtualClock)
{
  EXPECT_EQ(plat::CalendarSeconds(), plat::headless::HEADLESS_CALENDAR_START);
  plat::headless::AdvanceClock(2500);
  EXPECT_EQ(plat::CalendarSeconds(), plat::headless::HEADLESS_CALENDAR_START + 2);
  // The new start replaces only the base: the 2500 ms already elapsed still add two whole seconds,
  // giving 1002.
  plat::headless::SetCalendarStart(1000);
  EXPECT_EQ(plat::CalendarSeconds(), 1002);
}
