// harness.h -- control of the headless backend, for tests and the simulator.
//
// The headless backend has no window: a memory display, a scripted input queue, a virtual
// clock and a silent audio output that records its calls.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/lobby.h"
#include "platform/window.h"

namespace plat::headless {

// Empty queue, clock at 0, no timers or callbacks, no boxes, no audio log, no lobby, default display
// options, cursor count 0, idle limit back to its default.
void Reset();

// The virtual clock. It moves only when the program waits: an empty peek jumps to the next
// window timer or periodic callback due (else 1 ms on), the main thread's SleepMs moves it
// by the sleep, and a helper thread's SleepMs blocks until the main thread's time passes.
// The calendar time at virtual time 0 (Reset restores 2026-01-01 00:00 UTC).
constexpr s64 HEADLESS_CALENDAR_START = 1767225600;
void SetCalendarStart(s64 seconds);
void AdvanceClock(u32 ms);   // runs due periodic callbacks in order and queues due window timers
// A program that peeks an empty queue this many times in a row (timer ticks do not break the
// run, input and posted messages do) is waiting for input that never comes: the run fails
// with a message on stderr, then the hook is called (tests: it throws), else abort().
// 0 restores the default (100000).
void SetIdleLimit(int emptyPeeks);
using IdleFailHook = void (*)();
void SetIdleFailHook(IdleFailHook hook);
// Called on the main thread at every empty peek with the count of empty peeks in a row (as
// the idle limit counts them), before the clock moves: the program waits for input there,
// so a driver may push its next input or read the screen. nullptr (Reset's choice): none.
using EmptyPeekHook = void (*)(int emptyPeeks);
void SetEmptyPeekHook(EmptyPeekHook hook);

// Scripted input, queued in order. Positions are clamped to the screen; keys and buttons
// carry the last pushed mouse position.
void PushMouseMove(s32 x, s32 y);
void PushMouseButton(u32 messageType, s32 x, s32 y);   // MSG_LBUTTON_DOWN and the like
void PushClick(s32 x, s32 y);                          // move, left down, left up
void PushKey(u32 key, u8 mods = 0, u8 typed = 0);      // key down (with its character), key up
void PushText(const char* cp1252);                     // one key down and up per character
void PushClose();
void PushActivate(bool active);

// Message boxes: answers are taken in order; with none left a box answers OK or No.
void PushMessageBoxAnswer(int answer);
struct BoxShown {
  std::string caption, text;
  int kind;
};
const std::vector<BoxShown>& MessageBoxesShown();

// The display: the last frame presented, as pixels of the display's format. Frames are
// kept only from KeepPresentedFrames(true) on (Reset turns it off), so that a run that reads
// none pays nothing for its presents.
void KeepPresentedFrames(bool keep);
const std::vector<u16>& LastPresentedFrame();
// The parts of the last frame presented that changed since the one before; empty: all.
const std::vector<Rect>& LastPresentedChanges();
Surface* PrimarySurface();   // the open primary, or nullptr
// Replaces the options of every later OpenDisplay (force 5-5-5, padded rows); Reset drops them.
void SetDisplayOptions(const DisplayOptions& options);

// Audio calls that took effect, in order: "open" (value = rate), "close", "load" (value =
// size), "play" (value = loops), "stop", "volume", "music-open", "music-play" (value =
// loops), "music-stop", "music-close", "music-volume"; music events carry the file;
// "movie-sound-start", "movie-sound-stop" (value = sample frames the movie queued).
struct AudioEvent {
  std::string op;
  int handle = -1;
  int value = 0;
  std::string file;
  u32 time = 0;
};
const std::vector<AudioEvent>& AudioLog();
void ClearAudioLog();
void FinishSample(int handle);   // the sample's status becomes AUDIO_DONE
void FinishMusic();
void FailAudioOpen(bool fail);   // OpenAudio then fails, even for the silent output

// The in-process session hub: endpoints opened while it is in use are machines of this
// process, joined through the hub instead of TCP. Faults act on what reaches an endpoint:
// DATA lost, duplicated or put before the message ahead of it (each a percentage, drawn
// from the seed), and every message held back by delayMs of the clock.
void UseSessionHub(bool use);
struct SessionHubFaults {
  u32 seed = 1;
  int lossPercent = 0;
  int duplicatePercent = 0;
  int reorderPercent = 0;
  u32 delayMs = 0;
};
void SetSessionHubFaults(int endpoint, const SessionHubFaults& faults);

// The lobby start: GetLobbySettings answers these until the next call or Reset; nullptr
// means the program was not launched from a lobby.
void InjectLobbySettings(const LobbySettings* settings);

void SetOtherInstanceRunning(bool running);   // AcquireSingleInstance then answers false
bool IsSystemCursorVisible();                  // as ShowSystemCursor's count left it

}  // namespace plat::headless
