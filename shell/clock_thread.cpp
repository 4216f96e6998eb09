// clock_thread.cpp -- the clock thread and its pass.
//
// Owns the turn-clock counters, gRepeatButton and the thread. The remaining turn time is
// counted as one number of seconds and split into minutes and seconds only to store and
// show it, so a long stall borrows as many minutes as it needs and the clock never shows a
// negative time. Steps advance the last tick by whole seconds, so no fraction is lost.
#include "shell/clock_thread.h"

#include <mutex>

#include "game/player.h"
#include "net/session.h"
#include "platform/clock.h"
#include "shell/app_state.h"
#include "platform/window.h"
#include "shell/cursor.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/text_draw.h"

std::atomic<s32> gClockLimit{0};
std::atomic<s32> gClockMinutes{5};
std::atomic<s32> gClockSeconds{0};
std::atomic<u32> gClockLastTick{0};
std::atomic<s16> gRepeatButton{-1};

namespace {

constexpr int CLOCK_TEXT_AREA = 10;
constexpr int COMBAT_RESULT_AREA = 3;    // under the clock: cleared before it prints
constexpr int CLOCK_TEXT_COLOUR = 0;
constexpr int CHAT_BUTTON = 8;           // of the main toolbar
constexpr s16 MAIN_TOOLBAR_FIRST_SHAPE = 105;   // the main toolbar's list starts with it
constexpr u16 WAIT_CURSOR_FIRST = 3;
constexpr u16 WAIT_CURSOR_LAST = 10;

std::atomic<u32> gClockPeriod{CLOCK_PERIOD_MS};   // the clock thread's alone, and tests'
std::atomic<bool> gClockRunning{false};
u32 gClockThread = 0;

bool IsClockShownInMode(s32 mode)
{
  return mode == GM_MAIN_MAP || mode == GM_AIR_MISSION_FLIGHT || mode == GM_AIR_MISSION_TARGET;
}

// "m:ss" in text area 10, after clearing the combat result line it overlaps. The main
// thread's text colour is put back afterwards.
void DrawTurnClock(int minutes, int seconds)
{
  if (!IsClockShownInMode(gGameMode) || !IsDisplayCreated())
    return;
  const TextRgb colour = gTextColor;
  ClearTextArea(COMBAT_RESULT_AREA);
  SetTextColorIndex(CLOCK_TEXT_COLOUR);
  PrintInArea(CLOCK_TEXT_AREA, "%d:%02d", minutes, seconds);
  gTextColor = colour;
}

// The local player's turn time in a network game: one step per whole second passed.
void StepTurnClock(u32 now)
{
  if (!gNetworkGame || gClockLimit == 0 || gIAm != gCurrentPlayer)
    return;
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  gClockPeriod = CLOCK_PERIOD_MS;
  if (gClockLimit == 0)
    return;   // stopped while this pass waited for the lock
  if (gClockLastTick == 0)
    gClockLastTick = now;
  const u32 passed = now - gClockLastTick;   // unsigned: right across the wrap of TimeMs
  if (passed < CLOCK_PERIOD_MS)
    return;
  const int elapsed = static_cast<int>(passed / CLOCK_PERIOD_MS);
  gClockLastTick = gClockLastTick + static_cast<u32>(elapsed) * CLOCK_PERIOD_MS;
  int left = gClockMinutes * 60 + gClockSeconds - elapsed;
  if (left < 0) {
    gForceEndTurn = 1;
    gClockLimit = 0;
    left = 0;
  }
  gClockMinutes = left / 60;
  gClockSeconds = left % 60;
  DrawTurnClock(gClockMinutes, gClockSeconds);
}

// A held button: the first sight waits 400 ms, then each pass repeats its click.
void StepAutoRepeat()
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  const Hotspot* list = gHotspotList;
  const int active = gActiveButton;
  if (!gLeftButtonDown || list == nullptr || active < 0 || active >= gHotspotCount) {
    gRepeatButton = -1;
    return;
  }
  if (active != gRepeatButton) {
    gRepeatButton = static_cast<s16>(active);
    gClockPeriod = REPEAT_DELAY_MS;
    return;
  }
  if (list[active].flags & HS_FIRE_ON_PRESS)
    gRepeatClick = 1;
  gClockPeriod = REPEAT_PERIOD_MS;
}

// Redraws the main toolbar's chat button; its blinking flag alternates the look.
void BlinkChatButton()
{
  if (gGameMode != GM_MAIN_MAP || !gNetworkGame || gChatWindowOpen)
    return;
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  Hotspot* list = gHotspotList;
  if (list == nullptr || gHotspotCount <= CHAT_BUTTON || list[0].shapeId != MAIN_TOOLBAR_FIRST_SHAPE
      || !(list[CHAT_BUTTON].flags & HS_SHOWN))
    return;
  DrawHotspotOf(list, CHAT_BUTTON);
}

// The frame loop sleeps while idle: what this pass drew or flagged needs its next pass.
void WakeFrameLoopForWork()
{
  bool work = gForceEndTurn || gRepeatClick;
  if (!work) {
    std::lock_guard<std::recursive_mutex> hold(gDrawLock);
    work = gDirtyOverflow || gDirtyRectCount > 0;
  }
  if (work)
    plat::WakeMessageWait();
}

void ClockThreadProc(void*)
{
  gClockLastTick = plat::TimeMs();
  while (gClockRunning && !plat::IsShuttingDown())
    plat::SleepMs(RunClockPass(plat::TimeMs()));
}

}  // namespace

void SetTurnClock(int minutes)
{
  if (minutes <= 0)
    return;
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  gClockMinutes = minutes - 1;
  gClockSeconds = 60;
  gClockLastTick = 0;
  gClockLimit = minutes;
  gForceEndTurn = 0;
}

u32 RunClockPass(u32 now)
{
  // Paused while the window is minimised or hidden; the turn time still runs out, since
  // the next step counts every second that passed.
  if (!gAppActive)
    return CLOCK_PAUSED_PERIOD_MS;
  // 1. A wait cursor: the main thread is loading; nothing but the sleep.
  const u16 cursor = gCursorId;
  if (cursor >= WAIT_CURSOR_FIRST && cursor <= WAIT_CURSOR_LAST)
    return gClockPeriod;
  // 2. The turn clock, 3. the auto-repeat, 4. the chat blink.
  StepTurnClock(now);
  StepAutoRepeat();
  BlinkChatButton();
  WakeFrameLoopForWork();
  return gClockPeriod;
}

void StartClockThread()
{
  if (gClockThread != 0)
    return;
  gClockRunning = true;
  gClockThread = plat::StartThread(ClockThreadProc, nullptr);
  if (gClockThread == 0)
    gClockRunning = false;
}

void StopClockThread()
{
  gClockRunning = false;
  if (gClockThread == 0)
    return;
  plat::JoinThread(gClockThread);
  gClockThread = 0;
}

void ClearClockState()
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  gClockLimit = 0;
  gClockMinutes = 5;
  gClockSeconds = 0;
  gClockLastTick = 0;
  gRepeatButton = -1;
  gClockPeriod = CLOCK_PERIOD_MS;
}
