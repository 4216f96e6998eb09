// window_test.cpp -- the message queue, accelerators, typed characters, cursor and boxes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/headless/harness.h"
#include "platform/window.h"

namespace {

using namespace plat;

// Exercises the message queue and the small window services around it. Input enters through the
// harness or device::PostMouseMove, PeekMessage hands it out in order, and DrainQueue tries each
// message on the accelerator table before turning what is left into characters. That order
// matters, since a key taken as a command must not type as well. Peeks that find no input are
// counted, and the last tests set a limit and hooks on that count. The harness state is shared
// between tests, so it is reset before each one.
class WindowTest : public ::testing::Test {
 protected:
  // Nothing is reset afterwards, so a test that installs a throwing idle hook removes it itself
  // before it ends.
  void SetUp() override { headless::Reset(); }
};

Message KeyDown(u32 key, u8 mods, u8 typed = 0)
{
  Message m;
  m.type = MSG_KEY_DOWN;
  m.key = key;
  m.mods = mods;
  m.typed = typed;
  return m;
}

// The values run from 100 to 106, so no command is 0, which the case table uses where nothing
// fires.
enum : u32 { CMD_QUIT = 100, CMD_ZOOM_IN, CMD_ZOOM_OUT, CMD_CHAT, CMD_CHAT_ALL, CMD_REPLAY, CMD_END };

const Accelerator kTable[] = {
    {MOD_CTRL, 'Q', CMD_QUIT},
    {0, KEY_PAD_PLUS, CMD_ZOOM_IN},
    {0, KEY_PAD_MINUS, CMD_ZOOM_OUT},
    {0, 'C', CMD_CHAT},
    {MOD_SHIFT, 'C', CMD_CHAT_ALL},
    {MOD_ALT, 'R', CMD_REPLAY},
    {0, 'E', CMD_END},
    {0, 'E', CMD_QUIT},   // shadowed: the first entry in table order wins
};

TEST_F(WindowTest, AcceleratorsMatchKeyAndExactModifiers)
{
  struct Case {
    const char* what;
    u32 key;
    u8 mods;
    bool fires;
    u32 command;
  } cases[] = {
      {"Ctrl+Q", 'Q', MOD_CTRL, true, CMD_QUIT},
      {"Q alone", 'Q', 0, false, 0},
      {"Ctrl+Shift+Q", 'Q', MOD_CTRL | MOD_SHIFT, false, 0},
      {"keypad plus", KEY_PAD_PLUS, 0, true, CMD_ZOOM_IN},
      {"main plus is not keypad plus", KEY_PLUS, 0, false, 0},
      {"main minus is not keypad minus", KEY_MINUS, 0, false, 0},
      {"C without Shift", 'C', 0, true, CMD_CHAT},
      {"C with Shift takes the Shift entry", 'C', MOD_SHIFT, true, CMD_CHAT_ALL},
      {"E with Shift held: the entry without Shift stays quiet", 'E', MOD_SHIFT, false, 0},
      {"Alt+R", 'R', MOD_ALT, true, CMD_REPLAY},
      {"R alone", 'R', 0, false, 0},
      {"Ctrl+Alt+R", 'R', MOD_CTRL | MOD_ALT, false, 0},
      {"first entry wins", 'E', 0, true, CMD_END},
  };
  for (const Case& c : cases) {
    Message out;
    // Modifiers must be equal, not merely contained: Ctrl+Shift+Q includes MOD_CTRL but misses the
    // Ctrl+Q entry.
    const bool fired = TranslateAccelerator(kTable, std::size(kTable), KeyDown(c.key, c.mods), out);
    EXPECT_EQ(fired, c.fires) << c.what;
    if (fired) {
      EXPECT_EQ(out.type, MSG_COMMAND) << c.what;
      EXPECT_EQ(out.key, c.command) << c.what;
    }
  }
}

TEST_F(WindowTest, AcceleratorsIgnoreAnythingButKeyDowns)
{
  // This key and modifier fire as a key down, so only the changed type can stop them.
  Message up = KeyDown('Q', MOD_CTRL);
  up.type = MSG_KEY_UP;
  Message out;
  EXPECT_FALSE(TranslateAccelerator(kTable, std::size(kTable), up, out));
  EXPECT_FALSE(TranslateAccelerator(nullptr, 3, KeyDown('Q', MOD_CTRL), out));
}

// The frame loop's order: accelerator first, else translate the key into its character.
static void HandleKeyLikeTheFrameLoop(const Message& m, std::vector<Message>& seen)
{
  Message command;
  if (TranslateAccelerator(kTable, std::size(kTable), m, command)) {
    seen.push_back(command);
    return;
  }
  // The character is not returned here: it is queued ahead of input already waiting, and the next
  // PeekMessage brings it.
  TranslateKeyMessage(m);
  seen.push_back(m);
}

// Characters queued while draining are collected too, as the loop ends only when a peek finds
// nothing.
static std::vector<Message> DrainQueue()
{
  std::vector<Message> seen;
  Message m;
  while (PeekMessage(m))
    HandleKeyLikeTheFrameLoop(m, seen);
  return seen;
}

TEST_F(WindowTest, KeyTakenByAnAcceleratorTypesNothing)
{
  headless::PushKey('C', 0, 'c');
  const std::vector<Message> seen = DrainQueue();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].type, MSG_COMMAND);
  EXPECT_EQ(seen[0].key, CMD_CHAT);
  EXPECT_EQ(seen[1].type, MSG_KEY_UP);
}

TEST_F(WindowTest, PlainKeyYieldsItsCharacterBeforeLaterInput)
{
  headless::PushKey('X', 0, 'x');
  headless::PushClick(10, 20);
  const std::vector<Message> seen = DrainQueue();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].type, MSG_KEY_DOWN);
  EXPECT_EQ(seen[1].type, MSG_CHAR);
  EXPECT_EQ(seen[1].key, u32('x'));
  EXPECT_EQ(seen[2].type, MSG_KEY_UP);
  EXPECT_EQ(seen[3].type, MSG_MOUSE_MOVE);
  EXPECT_EQ(seen[4].type, MSG_LBUTTON_DOWN);
  EXPECT_EQ(seen[4].x, 10);
  EXPECT_EQ(seen[4].y, 20);
}

TEST_F(WindowTest, PushedTextKeepsItsOrderAndCapitalsCarryShift)
{
  // The text has to avoid keys that kTable takes: a plain c would turn into CMD_CHAT and be lost
  // from the typed string.
  headless::PushText("aB\xE9");
  std::string typed;
  for (const Message& m : DrainQueue()) {
    if (m.type == MSG_CHAR)
      typed += static_cast<char>(m.key);
    if (m.type == MSG_KEY_DOWN && m.key == 'B') {
      EXPECT_EQ(m.mods, MOD_SHIFT);
    }
  }
  EXPECT_EQ(typed, "aB\xE9");
}

TEST_F(WindowTest, MousePositionsAreClampedToTheScreen)
{
  // On the 800 by 600 screen (-5, 900) becomes (0, 599) and (1000, -1) becomes (799, 0). Both
  // moves stay in the queue, unlike neighbours sent through device::PostMouseMove.
  headless::PushMouseMove(-5, 900);
  headless::PushMouseMove(1000, -1);
  Message m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 599);
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.x, 799);
  EXPECT_EQ(m.y, 0);
}

TEST_F(WindowTest, WaitingMouseMovesCoalesceButNotAcrossOtherInput)
{
  Message move;
  move.type = MSG_MOUSE_MOVE;
  for (s32 x : {1, 2, 3}) {
    move.x = x;
    device::PostMouseMove(move);
  }
  // The button press closes the run of moves: x = 1, 2, 3 has shrunk to 3, and the move to 4 may
  // not merge back over the press.
  headless::PushMouseButton(MSG_LBUTTON_DOWN, 3, 0);
  move.x = 4;
  device::PostMouseMove(move);
  std::vector<s32> seen;
  Message m;
  while (PeekMessage(m))
    seen.push_back(m.type == MSG_MOUSE_MOVE ? m.x : -1);
  EXPECT_EQ(seen, (std::vector<s32>{3, -1, 4}));
}

TEST_F(WindowTest, OnlyTheMainThreadTakesMessages)
{
  PostQuitMessage(3);
  bool otherFound = true;
  bool otherIsMain = true;
  std::thread other([&] {
    Message m;
    otherFound = PeekMessage(m);
    otherIsMain = IsMainThread();
  });
  // The join has to come before the flags are read, since the thread writes them by reference.
  other.join();
  EXPECT_FALSE(otherFound);
  EXPECT_FALSE(otherIsMain);
  EXPECT_TRUE(IsMainThread());
  Message m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.type, MSG_QUIT);
  EXPECT_EQ(m.key, 3u);
}

TEST_F(WindowTest, ShowingTheWindowActivatesAndClosingDestroysOnce)
{
  ASSERT_TRUE(OpenMainWindow("Korvane", 800, 600));
  ShowMainWindow();
  CloseMainWindow();
  CloseMainWindow();
  EXPECT_FALSE(IsMainWindowOpen());
  Message m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.type, MSG_ACTIVATE);
  EXPECT_EQ(m.key, 1u);
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.type, MSG_DESTROY);
  EXPECT_FALSE(PeekMessage(m));
}

TEST_F(WindowTest, SystemCursorFollowsItsDisplayCount)
{
  // The count starts at 0 and the cursor shows while it is 0 or more, so two hides need two shows.
  EXPECT_EQ(ShowSystemCursor(false), -1);
  EXPECT_FALSE(headless::IsSystemCursorVisible());
  EXPECT_EQ(ShowSystemCursor(false), -2);
  EXPECT_EQ(ShowSystemCursor(true), -1);
  EXPECT_FALSE(headless::IsSystemCursorVisible());
  EXPECT_EQ(ShowSystemCursor(true), 0);
  EXPECT_TRUE(headless::IsSystemCursorVisible());
}

TEST_F(WindowTest, MessageBoxesTakeScriptedAnswersThenDefaults)
{
  headless::PushMessageBoxAnswer(ANSWER_YES);
  EXPECT_EQ(ShowMessageBox("Quit", "Leave the game?", BOX_YES_NO), ANSWER_YES);
  // The scripted answer is used up, so a yes/no box falls back to no.
  EXPECT_EQ(ShowMessageBox("Quit", "Really?", BOX_YES_NO), ANSWER_NO);
  EXPECT_EQ(ShowMessageBox("Error", "No file", BOX_OK), ANSWER_OK);
  const auto& shown = headless::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Quit");
  EXPECT_EQ(shown[1].text, "Really?");
  EXPECT_EQ(shown[2].kind, BOX_OK);
}

TEST_F(WindowTest, SecondInstanceIsRefused)
{
  EXPECT_TRUE(AcquireSingleInstance("korvane"));
  headless::SetOtherInstanceRunning(true);
  EXPECT_FALSE(AcquireSingleInstance("korvane"));
}

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("idle") {}
};

TEST_F(WindowTest, WaitingForInputThatNeverComesFails)
{
  headless::SetIdleLimit(50);
  headless::SetIdleFailHook([] { throw IdleFailure(); });
  // A timer that nobody answers keeps ticking, but it is not input.
  ASSERT_TRUE(SetWindowTimer(7, 10));
  // Counting up to a cap of 1000 ends the loop even if the hook never throws.
  int peeks = 0;
  EXPECT_THROW(
      {
        Message m;
        while (peeks < 1000) {
          PeekMessage(m);
          ++peeks;
        }
      },
      IdleFailure);
  EXPECT_LT(peeks, 1000);
  headless::SetIdleFailHook(nullptr);
}

TEST_F(WindowTest, InputBreaksTheIdleRun)
{
  headless::SetIdleLimit(20);
  headless::SetIdleFailHook([] { throw IdleFailure(); });
  Message m;
  EXPECT_NO_THROW({
    for (int round = 0; round < 5; ++round) {
      // 15 peeks stay under the limit of 20, but the empty ones of two rounds, 15 + 13, would pass
      // it if a key did not restart the count.
      for (int i = 0; i < 15; ++i)
        PeekMessage(m);
      headless::PushKey(KEY_SPACE);
    }
  });
  headless::SetIdleFailHook(nullptr);
}

// A driver waits on the empty peeks: it sees the run's count, and what it pushes there is
// the next peek's message and starts a new run.
int gHookCount = 0;
std::vector<int> gHookRuns;

TEST_F(WindowTest, EmptyPeekHookCountsTheRunAndItsInputComesNext)
{
  gHookCount = 0;
  gHookRuns.clear();
  headless::SetEmptyPeekHook([](int emptyPeeks) {
    gHookRuns.push_back(emptyPeeks);
    // A key is pushed at the third empty peek of the first two runs only; the && keeps gHookCount
    // from moving at other peeks.
    if (emptyPeeks == 3 && ++gHookCount <= 2)
      headless::PushKey(KEY_SPACE);
  });
  Message m;
  int keys = 0;
  for (int i = 0; i < 20; ++i)
    if (PeekMessage(m) && m.type == MSG_KEY_DOWN)
      ++keys;
  EXPECT_EQ(keys, 2);
  // After the second key no more input comes and the third run goes on past 3, so only the first
  // nine entries are compared.
  ASSERT_GE(gHookRuns.size(), 9u);
  EXPECT_EQ(std::vector<int>(gHookRuns.begin(), gHookRuns.begin() + 9),
            (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3}));
  // Reset takes the hook away.
  headless::Reset();
  gHookRuns.clear();
  PeekMessage(m);
  EXPECT_TRUE(gHookRuns.empty());
}

}  // namespace
