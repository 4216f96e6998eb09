// timed_wait.cpp -- timed waits (GM_TIMED_WAIT) on window timer 1.
//
// Owns gWaitRunning and gWaitInterrupted. The screen underneath stays as it is: screens'
// enter routines skip their set-up when they come back from this mode.
#include "shell/timed_wait.h"

#include "platform/clock.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/modal_loop.h"
#include "shell/dirty_rects.h"
#include "shell/music.h"

u8 gWaitRunning = 0;
u8 gWaitInterrupted = 0;

namespace {

bool IsMovieMode(s32 mode) { return mode == GM_MOVIE_STREAM || mode == GM_MOVIE; }

// The wait itself; 0 when the timer cannot be had.
u8 RunTimedWait(u32 periodMs, u8 copyFirst, bool serviceMusic, bool interruptible)
{
  if (copyFirst)
    UpdateDirtyRects(0);
  if (!plat::SetWindowTimer(WAIT_TIMER_ID, periodMs))
    return 0;
  // Saved before the switch, so that it is the screen's own previous mode.
  const s32 returnMode = gLastGameMode;
  gModalReturnMode = returnMode;
  SetGameMode(GM_TIMED_WAIT, 0);
  gWaitRunning = 1;
  while (gWaitRunning && gGameMode == GM_TIMED_WAIT && !(interruptible && gWaitInterrupted)) {
    if (serviceMusic && !IsMovieMode(gLastGameMode))
      NextMusicTrack();
    const ModalStep step = RunModalStep();
    if (step == MODAL_QUIT)
      break;
    if (step == MODAL_IDLE)
      DrawModalFrame();
  }
  plat::KillWindowTimer(WAIT_TIMER_ID);
  gWaitRunning = 0;
  if (gGameMode == GM_TIMED_WAIT) {
    RestoreLastGameMode();
    gLastGameMode = returnMode;
  }
  return 1;
}

}  // namespace

u8 WaitMs(int ms, u8 copyFirst)
{
  if (ms <= 0)
    return 0;
  return RunTimedWait(static_cast<u32>(ms), copyFirst, true, false);
}

u8 WaitSeconds(int seconds, u8 copyFirst)
{
  gWaitInterrupted = 0;
  if (seconds > 0)
    RunTimedWait(static_cast<u32>(seconds) * 1000u, copyFirst, false, true);
  return 1;
}

void EnterTimedWait()
{
  // Nothing to build: the wait saved the mode to go back to before it switched.
}

void TimedWaitProc(const plat::Message& message)
{
  switch (message.type) {
    case plat::MSG_TIMER:
      if (message.key == WAIT_TIMER_ID)
        gWaitRunning = 0;
      break;
    case plat::MSG_KEY_DOWN:
      if (message.key != plat::KEY_F11)
        gWaitInterrupted = 1;
      break;
    case plat::MSG_LBUTTON_UP:
    case plat::MSG_RBUTTON_UP:
      gWaitInterrupted = 1;
      break;
    case plat::MSG_MOUSE_MOVE:
      gMouseX = static_cast<s16>(message.x);
      gMouseY = static_cast<s16>(message.y);
      break;
    default:
      DefaultModeProc(message);
      break;
  }
}
