// harness.h -- control of the headless backend, for tests and the simulator.
//
// The headless backend has no window: a memory display, a scripted input queue, a virtual
// clock and a silent audio output that records its calls.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/window.h"

namespace plat::headless {

void Reset();   // empty queue, clock at 0, no timers, no boxes, no audio log, default options

// The virtual clock.
void AdvanceClock(u32 ms);   // runs due periodic callbacks and queues due window timers
// A program that peeks an empty queue this many times in a row with no timer pending is
// waiting for input that never comes: the run fails with a message instead of hanging.
void SetIdleLimit(int emptyPeeks);

// Scripted input, queued in order.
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

// The display: the last frame presented, as pixels of the display's format.
const std::vector<u16>& LastPresentedFrame();
Surface* PrimarySurface();   // the open primary, or nullptr
void SetDisplayOptions(const DisplayOptions& options);

// Audio calls, in order ("load", "play", "stop", "volume", "music-open", "music-play", ...).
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

void SetOtherInstanceRunning(bool running);   // AcquireSingleInstance then answers false

}  // namespace plat::headless
