// The clock thread's pass on virtual times, looped the way the thread loops it: the
// auto-repeat of a held button, the turn clock and its time-out, the chat blink, the pauses;
// and the thread's start and stop.
#include <gtest/gtest.h>

#include <vector>

#include "game/player.h"
#include "net/session.h"
#include "platform/clock.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/clock_thread.h"
#include "shell/cursor.h"
#include "shell/display_surfaces.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "tests/shell/draw_fixture.h"

namespace {

// Drives the clock thread's work by calling RunClockPass with made-up times, so minutes of play
// need no waiting. Each pass reads shared globals (button state, hotspot list, turn owner, game
// mode, cursor) and answers through others, such as gRepeatClick and gForceEndTurn, which the main
// loop would pick up and clear. Every pass also returns the time until the next one, which
// RunPasses uses to imitate the thread's loop. Inputs must be reset before each scenario because
// the clock remembers its last tick. The real thread is only started and stopped, and the last
// test looks at the drawn clock.
constexpr u32 START = 10000;   // virtual time of the first pass

int gRepeatedClicks = 0;
int gChatDraws = 0;
void OnRepeatedClick() { ++gRepeatedClicks; }
void OnChatDrawn(int) { ++gChatDraws; }

// Everything the pass reads, back to a quiet start (the display is left alone).
void ResetClockInputs()
{
  ClearClockState();
  ClearHotspotState();
  gAppActive = 1;
  gCursorId = 0xFFFF;
  gNetworkGame = 0;
  // 0xFF here and -1 for the current player do not match, so no turn counts as this machine's
  // until a test arranges it.
  gIAm = 0xFF;
  gCurrentPlayer = -1;
  gGameMode = GM_START_MENU;
  gChatWindowOpen = 0;
  gLeftButtonDown = 0;
  gForceEndTurn = 0;
  gRepeatClick = 0;
  gRepeatedClicks = 0;
  gChatDraws = 0;
}

// Passes from `from` until `until` as the thread makes them; calls seen(t) after each.
template <typename Fn> u32 RunPasses(u32 from, u32 until, Fn seen)
{
  // Time jumps by whatever the pass asks for, so a returned period of 0 would loop forever. The
  // end is exclusive: a pass due exactly at until is not made, and its time is returned.
  u32 t = from;
  while (t < until) {
    const u32 period = RunClockPass(t);
    seen(t);
    t += period;
  }
  return t;
}

class ClockThreadTest : public testing::Test {
protected:
  void SetUp() override
  {
    plat::headless::Reset();
    ResetClockInputs();
  }
  void TearDown() override
  {
    ClearHotspotState();
    ClearClockState();
    plat::headless::Reset();
  }
  // A network game whose current player is this machine's, armed for minutes.
  void ArmLocalTurn(int minutes)
  {
    // All three are needed for the clock to run: a network game, and a current player equal to
    // this machine's own.
    gNetworkGame = 1;
    gIAm = 0;
    gCurrentPlayer = 0;
    SetTurnClock(minutes);
  }
};

// --- auto-repeat ---

Hotspot gRepeatList[] = {
    {.flags = HS_ACTIVE | HS_SHOWN | HS_FIRE_ON_PRESS, .left = 0, .top = 0, .right = 40, .bottom = 40,
     .click = OnRepeatedClick},
    {.flags = HS_ACTIVE | HS_SHOWN, .left = 50, .top = 0, .right = 90, .bottom = 40, .click = OnRepeatedClick},
    {.flags = HS_END},
};

TEST_F(ClockThreadTest, HeldFireOnPressButtonRepeatsAfter400AndThenEvery100Ms)
{
  SetHotspotList(gRepeatList);
  gLeftButtonDown = 1;
  // Besides firing once, the press makes this the active button, which the passes then watch while
  // the button is held.
  ScanButtons(plat::MSG_LBUTTON_DOWN, 10, 10);   // fires on the press
  ASSERT_EQ(gRepeatedClicks, 1);
  std::vector<u32> at;
  RunPasses(START, START + 1000, [&](u32 t) {
    if (gRepeatClick) {   // what the frame loop does with the flag
      // Clearing the flag lets the next repeat be seen as a new one; left set, every later pass
      // would be counted as a repeat.
      gRepeatClick = 0;
      ScanButtons(SCAN_REPEAT, 10, 10);
      at.push_back(t - START);
    }
  });
  EXPECT_EQ(at, (std::vector<u32>{400, 500, 600, 700, 800, 900}));
  // One click from the press and six from the repeats at 400 to 900 ms; the pass at 1000 lies
  // outside the range.
  EXPECT_EQ(gRepeatedClicks, 7);
  // Let go: the next pass forgets the button, and a new hold waits 400 ms again.
  gLeftButtonDown = 0;
  RunClockPass(START + 1000);
  EXPECT_EQ(gRepeatButton, -1);
  gLeftButtonDown = 1;
  // A new hold begins with the full delay again, so the pass asks for 400 ms and does not raise
  // the flag yet.
  EXPECT_EQ(RunClockPass(START + 1100), REPEAT_DELAY_MS);
  EXPECT_FALSE(gRepeatClick);
}

TEST_F(ClockThreadTest, OnlyAValidFireOnPressButtonRepeats)
{
  SetHotspotList(gRepeatList);
  gLeftButtonDown = 1;
  // Its record lacks HS_FIRE_ON_PRESS, so even a full second of holding must not repeat it.
  gActiveButton = 1;   // held, but fires on release
  RunPasses(START, START + 1000, [](u32) {});
  EXPECT_FALSE(gRepeatClick);
  gActiveButton = 2;   // the end record, past the list
  RunClockPass(START + 1000);
  EXPECT_EQ(gRepeatButton, -1);
  EXPECT_FALSE(gRepeatClick);
}

// --- turn clock ---

TEST_F(ClockThreadTest, TurnClockCountsDownAndFlagsTheTimeOutOnce)
{
  ArmLocalTurn(5);
  // The first pass only notes the time. Five minutes are held as 4:60, so the second pass, one
  // second later, shows 4:59.
  RunClockPass(START);
  RunClockPass(START + 1000);
  EXPECT_EQ(gClockMinutes, 4);
  EXPECT_EQ(gClockSeconds, 59);
  int timeOuts = 0;
  u32 timedOutAt = 0;
  RunPasses(START + 2000, START + 320000, [&](u32 t) {
    ASSERT_GE(gClockMinutes, 0);
    ASSERT_GE(gClockSeconds, 0);
    if (gForceEndTurn) {
      // Cleared as soon as it is seen, so a second time-out in the remaining passes would be
      // counted and fail the test.
      gForceEndTurn = 0;
      ++timeOuts;
      timedOutAt = t - START;
    }
  });
  EXPECT_EQ(timeOuts, 1);
  EXPECT_EQ(timedOutAt, 301000u) << "five minutes, then the second at 0:00";
  // The time-out disarms the clock by setting its limit to 0, which is why it fires once although
  // passes go on to 320 seconds.
  EXPECT_EQ(gClockLimit, 0);
  EXPECT_EQ(gClockMinutes, 0);
  EXPECT_EQ(gClockSeconds, 0);
  // Armed again, it counts again.
  SetTurnClock(2);
  // Arming clears the last tick, so this pass starts afresh and the long gap before it costs the
  // new turn nothing.
  RunClockPass(START + 400000);
  RunClockPass(START + 401000);
  EXPECT_EQ(gClockMinutes, 1);
  EXPECT_EQ(gClockSeconds, 59);
}

TEST_F(ClockThreadTest, AStalledStepSubtractsEveryWholeSecondAtOnce)
{
  struct Case {
    int minutes;
    u32 stall;
    int minutesLeft, secondsLeft;
  };
  // Whole seconds come off the total: 5 minutes less 200 seconds leaves 100, shown as 1:40, and 2
  // minutes less 61 leaves 0:59. A stall longer than the time left, 75 seconds out of 60, stops at
  // 0:00 and never goes negative.
  const Case cases[] = {{1, 3500, 0, 57}, {5, 200000, 1, 40}, {2, 61000, 0, 59}, {1, 75000, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stall);
    ResetClockInputs();
    ArmLocalTurn(c.minutes);
    RunClockPass(START);
    RunClockPass(START + c.stall);
    EXPECT_EQ(gClockMinutes, c.minutesLeft);
    EXPECT_EQ(gClockSeconds, c.secondsLeft);
  }
  // The half second left over counts towards the next step.
  ResetClockInputs();
  ArmLocalTurn(1);
  RunClockPass(START);
  RunClockPass(START + 3500);
  // 3500 ms used up three seconds and kept 500 ms; the 500 ms since then complete a fourth, so 57
  // becomes 56.
  RunClockPass(START + 4000);
  EXPECT_EQ(gClockSeconds, 56);
}

TEST_F(ClockThreadTest, TurnClockRunsOnlyOnThisMachinesNetworkTurn)
{
  struct Case {
    u8 network, iAm;
    s16 current;
  };
  // In turn: no network game and no own player, no network game although the player numbers match,
  // and a network game on another player's turn.
  const Case cases[] = {{0, 0xFF, 0}, {0, 0, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    ResetClockInputs();
    SetTurnClock(5);
    gNetworkGame = c.network;
    gIAm = c.iAm;
    gCurrentPlayer = c.current;
    // 400 seconds would exhaust a five-minute clock, so the untouched 4:60 shows that it never
    // ran.
    RunPasses(START, START + 400000, [](u32) {});
    EXPECT_EQ(gClockMinutes, 4);
    EXPECT_EQ(gClockSeconds, 60);
    EXPECT_FALSE(gForceEndTurn);
  }
}

TEST_F(ClockThreadTest, ArmingNeedsMinutesAndDropsAnOldTimeOut)
{
  ArmLocalTurn(3);
  gForceEndTurn = 1;
  // Zero minutes is ignored altogether: the old limit of 3 and the pending time-out both survive.
  SetTurnClock(0);
  EXPECT_EQ(gClockLimit, 3);
  EXPECT_TRUE(gForceEndTurn);
  SetTurnClock(4);
  EXPECT_FALSE(gForceEndTurn);
  EXPECT_EQ(gClockMinutes, 3);
  EXPECT_EQ(gClockSeconds, 60);
  // Zero marks a clock that has not ticked yet; the next pass notes the time instead of charging
  // for it.
  EXPECT_EQ(gClockLastTick, 0u);
}

TEST_F(ClockThreadTest, InactiveOrWaitCursorPassesDoNothingAndTheTimeCatchesUp)
{
  ArmLocalTurn(5);
  SetHotspotList(gRepeatList);
  gLeftButtonDown = 1;
  gActiveButton = 0;
  RunClockPass(START);
  gAppActive = 0;
  RunPasses(START + 1000, START + 10000, [](u32) {});
  EXPECT_EQ(gClockSeconds, 60);
  EXPECT_FALSE(gRepeatClick);
  gAppActive = 1;
  gCursorId = 5;   // a wait cursor
  RunPasses(START + 10000, START + 20000, [](u32) {});
  EXPECT_EQ(gClockSeconds, 60);
  EXPECT_FALSE(gRepeatClick);
  gCursorId = 0;
  // The skipped passes left the last tick at START, so all 20 seconds are charged at once: 300 -
  // 20 = 280, or 4:40. Being inactive or busy does not stop the turn's time.
  RunClockPass(START + 20000);
  EXPECT_EQ(gClockMinutes, 4);
  EXPECT_EQ(gClockSeconds, 40);
}

// --- chat blink ---

Hotspot gToolbar[10];

void MakeToolbar()
{
  // Wipes every record first, because the cases below overwrite the shape and flags and must not
  // affect one another.
  for (Hotspot& h : gToolbar)
    h = Hotspot{};
  // The pass knows the main map's toolbar by the shape of its first record; with 40 there it
  // leaves record 8, the chat button, alone.
  gToolbar[0].shapeId = 105;
  gToolbar[8] = {.flags = HS_SHOWN | HS_POST_DRAW | HS_BLINKING, .postDraw = OnChatDrawn};
  gToolbar[9] = {.flags = HS_END};
}

TEST_F(ClockThreadTest, ChatButtonRedrawsOnlyOnTheNetworkMainMapWithTheChatClosed)
{
  struct Case {
    const char* what;
    s32 mode;
    u8 network;
    s32 chatOpen;
    s16 firstShape;
    u16 chatFlags;
    int draws;
  };
  const u16 shown = HS_SHOWN | HS_POST_DRAW;
  // The first case meets every condition, and each of the others breaks exactly one, so a failure
  // points to the check that is missing.
  const Case cases[] = {
      {"blinks", GM_MAIN_MAP, 1, 0, 105, shown, 1},
      {"chat window open", GM_MAIN_MAP, 1, 1, 105, shown, 0},
      {"another list", GM_MAIN_MAP, 1, 0, 40, shown, 0},
      {"not networked", GM_MAIN_MAP, 0, 0, 105, shown, 0},
      {"another mode", GM_PURCHASE, 1, 0, 105, shown, 0},
      {"button hidden", GM_MAIN_MAP, 1, 0, 105, HS_POST_DRAW, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetClockInputs();
    MakeToolbar();
    gToolbar[0].shapeId = c.firstShape;
    gToolbar[8].flags = c.chatFlags;
    SetHotspotList(gToolbar);
    gGameMode = c.mode;
    gNetworkGame = c.network;
    gChatWindowOpen = c.chatOpen;
    RunClockPass(START);
    EXPECT_EQ(gChatDraws, c.draws);
  }
}

// --- the thread ---

TEST_F(ClockThreadTest, ThreadStartsOnceAndEndsWhenStopped)
{
  // The second call must find the thread running and not start another.
  StartClockThread();
  StartClockThread();
  plat::headless::AdvanceClock(3000);
  // Shutdown is announced before the stop, so the thread can see it and leave its loop. No value
  // is checked: the test passes if the calls return.
  plat::BeginShutdown();
  StopClockThread();
  StopClockThread();   // nothing left to stop
  SUCCEED();
}

// --- the clock on screen ---

class ClockScreenTest : public ScreenTest {
protected:
  void SetUp() override
  {
    // The screen is set up first and the clock inputs are reset after it, so nothing the setup
    // leaves in them reaches a test.
    ScreenTest::SetUp();
    ResetClockInputs();
    gAppActive = 1;
  }
  void TearDown() override
  {
    ClearClockState();
    ScreenTest::TearDown();
  }
};

TEST_F(ClockScreenTest, ClockPrintsInItsAreaOnlyOnTheMapScreens)
{
  const TextArea& area = gTextAreas[10];
  // The area's right and bottom edges are inclusive while the rectangle's are exclusive, hence the
  // + 1.
  const plat::Rect rect{area.x1, area.y1, area.x2 + 1, area.y2 + 1};
  const int whole = (rect.right - rect.left) * (rect.bottom - rect.top);
  for (s32 mode : {GM_START_MENU, GM_MAIN_MAP}) {
    SCOPED_TRACE(mode);
    ResetClockInputs();
    gGameMode = mode;
    // A flat colour makes drawing visible: each pixel in the area that is no longer 0x1111 was
    // painted by the clock.
    FillPage(gBackSurface, 0x1111);
    gNetworkGame = 1;
    gIAm = 0;
    gCurrentPlayer = 0;
    SetTextColorIndex(3);
    // The pass prints with the text colour shared with the main thread, so it has to put back the
    // one it found.
    const TextRgb before = gTextColor;
    SetTurnClock(5);
    RunClockPass(START);
    // This pass takes off the first second. The clock runs in both modes, but only the main map
    // may show it.
    RunClockPass(START + 1000);
    const int untouched = CountPixels(gBackSurface, rect, 0x1111);
    if (mode == GM_MAIN_MAP)
      EXPECT_LT(untouched, whole);
    else
      EXPECT_EQ(untouched, whole);
    EXPECT_EQ(gTextColor.r, before.r) << "the main thread's colour is kept";
    EXPECT_EQ(gTextColor.g, before.g);
  }
}

}  // namespace
