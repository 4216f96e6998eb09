// thread_stress_test.cpp -- the clock thread's pass and the wait-cursor tick on real threads
// beside a main thread that moves the mouse, shows hints, switches modes, asks for redraws,
// opens the chat window and enables the blinking chat button. Thread sanitizer runs it
// (scripts/tsan) and must report nothing; in every build it checks that no button update
// of the main thread is lost to the blink.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/player.h"
#include "net/session.h"
#include "platform/clock.h"
#include "platform/headless/harness.h"
#include "screens/chat_window.h"
#include "screens/main_map.h"
#include "shell/app_state.h"
#include "shell/clock_thread.h"
#include "shell/cursor.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/interface_shapes.h"
#include "shell/text_draw.h"
#include "tests/shell/draw_fixture.h"

namespace {

constexpr int MAIN_PASSES = 1600;
constexpr int PHASE_PASSES = 40;   // half with the wait cursor, half in the frame loop
constexpr int HELPER_PASS_LIMIT = 2000000;   // a guard: the main thread's end stops them first

class ThreadStressTest : public ScreenTest {
 protected:
  void SetUp() override
  {
    ScreenTest::SetUp();
    std::vector<TestFrame> mouse;
    for (int f = 0; f < 11; ++f)
      mouse.emplace_back(10, 10, u16(0x3000 + f));
    ASSERT_TRUE(LoadTestShapes(mouse, gMouseShapes));
    // Every look of every toolbar button, so the chat button's blink really draws.
    std::vector<TestFrame> buttons;
    for (int f = 0; f < 170; ++f)
      buttons.emplace_back(4, 4, u16(0x4000 + f));
    ASSERT_TRUE(LoadTestShapes(buttons, gButtonShapes));
    ClearClockState();
    gNetworkGame = 1;
    gIAm = 0;
    gCurrentPlayer = 0;
    gChatWindowOpen = 0;
    SetGameMode(GM_MAIN_MAP, 0);
    SetTurnClock(60);
    AddChatLine("unread", 1, 0);   // the chat button blinks
  }
  void TearDown() override
  {
    SetCursorShape(0);
    gNetworkGame = 0;
    gIAm = 0xFF;
    gCurrentPlayer = -1;
    gChatWindowOpen = 0;
    gChatUnread = 0;
    ClearClockState();
    ScreenTest::TearDown();
  }
};

// What the main thread shares with the helpers in every pass: the chat button enabled or
// not (checked at once, so an update the blink lost shows), a redraw request, the hint box,
// the chat window.
void ChangeSharedState(int i, int* lostUpdates)
{
  const u8 on = (i / 3) % 2;
  SetListButtonActive(gMainMapHotspots, MAIN_CHAT, on);
  if (((gMainMapHotspots[MAIN_CHAT].flags & HS_ACTIVE) != 0) != (on != 0))
    ++*lostUpdates;
  RequestRedraw(0);
  if (i % 2 == 0)
    ShowHint((i * 13) % 500, (i * 7) % 540, 0, "hint %d", i);
  else
    HideHint();
  if (i % 25 == 0)
    gChatWindowOpen = 1 - gChatWindowOpen;
}

// A pass while the wait cursor shows, as while a scenario loads: the mouse moves, but no
// frame loop runs.
void RunLoadingPass(int i, int* lostUpdates)
{
  plat::Message move;
  move.type = plat::MSG_MOUSE_MOVE;
  move.x = (i * 37) % 800;
  move.y = (i * 11) % 600;
  MainWindowProc(move);
  ChangeSharedState(i, lostUpdates);
  std::this_thread::yield();
}

// A frame-loop pass, with a mode switch now and then.
void RunFramePass(int i, int* lostUpdates)
{
  plat::headless::PushMouseMove((i * 37) % 800, (i * 11) % 600);
  int exitCode = 0;
  FrameLoopPass(&exitCode);
  ChangeSharedState(i, lostUpdates);
  if (i % 10 == 5)
    SetGameMode(GM_MAP_BACKDROP, 0);
  else if (i % 10 == 9)
    SetGameMode(GM_MAIN_MAP, 0);
}

TEST_F(ThreadStressTest, ClockThreadAndCursorTimerRunBesideTheMainThread)
{
  std::atomic<bool> done{false};
  std::atomic<int> clockPasses{0}, timerTicks{0};
  std::thread clock([&] {
    for (int k = 0; k < HELPER_PASS_LIMIT && !done; ++k) {
      RunClockPass(plat::TimeMs());
      ++clockPasses;
      std::this_thread::yield();
    }
  });
  std::thread timer([&] {
    for (int k = 0; k < HELPER_PASS_LIMIT && !done; ++k) {
      CursorTimerProc(nullptr);
      ++timerTicks;
      std::this_thread::yield();
    }
  });
  int lostUpdates = 0;
  for (int i = 0; i < MAIN_PASSES; ++i) {
    if (i % PHASE_PASSES == 0)
      StartWaitCursor();
    else if (i % PHASE_PASSES == PHASE_PASSES / 2)
      SetCursorShape(0);
    if (i % PHASE_PASSES < PHASE_PASSES / 2)
      RunLoadingPass(i, &lostUpdates);
    else
      RunFramePass(i, &lostUpdates);
  }
  done = true;
  clock.join();
  timer.join();
  EXPECT_EQ(lostUpdates, 0);
  EXPECT_GT(clockPasses.load(), 0);
  EXPECT_GT(timerTicks.load(), 0);
}

}  // namespace
