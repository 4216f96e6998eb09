// device.h -- the narrow interface between the backend-neutral modules and each backend.
//
// The backend-neutral modules of platform/ are written once over the calls of the first
// section, which platform/sdl/ and platform/headless/ each implement. The second section is
// what the neutral modules offer back to the backends. Only the platform layer includes
// this header.
#pragma once

#include "platform/display.h"
#include "platform/window.h"

namespace plat {
struct SessionBackend;
}

namespace plat::device {

// ---- Implemented by each backend ----

// Shows one 16-bit frame in the window (SDL) or keeps a copy of it (headless).
// Main thread only.
void PresentFrame(const u16* pixels, s32 pitchBytes, s32 width, s32 height, PixelFormat format);

// Options that replace the ones OpenDisplay was given (the headless harness's
// SetDisplayOptions); nullptr when the caller's options stand.
const DisplayOptions* DisplayOptionsOverride();

// The OS window. OpenWindow is false when no window can be had.
bool OpenWindow(const char* title, s32 width, s32 height, bool windowed);
// Why the last OpenWindow failed, in the window system's words ("" when it did not).
const char* WindowError();
void ShowWindow();
void CloseWindow();
void RaiseWindow();
void SetSystemCursorVisible(bool visible);
// Modal box; kind BOX_OK or BOX_YES_NO, CP1252 texts. Returns an ANSWER_* value; when
// no box can be shown, ANSWER_OK for BOX_OK and ANSWER_NO for BOX_YES_NO.
int ShowMessageBox(const char* caption, const char* text, int kind);
// Takes the lock of the program folder for name; when another process holds it, asks that
// process to raise its window and returns false.
bool AcquireInstanceLock(const char* name);

// Main thread, at the start of every PeekMessage: moves the window system's events into
// the queue (PostMessage).
void PumpEvents();
// Main thread, at the end of every PeekMessage: found is the message taken, or nullptr
// when the queue was empty (the headless clock moves on then).
void AfterPeek(const Message* found);
// Main thread, repeatedly while JoinThread waits for a thread that has not ended.
void WhileJoining();

// Movie sound, in place of the music while a movie plays. movie.cpp feeds it on the main
// thread; the backend may play it on its own audio thread.
// The open output's rate and channel count (16-bit samples); false when no output is open.
bool GetMovieSoundFormat(int* rate, int* channels);
bool StartMovieSound();   // false: the movie plays silent
// Takes up to frames interleaved sample frames; returns how many it took.
u32 QueueMovieSound(const s16* samples, u32 frames);
// Drops what is still queued; once it returns, the audio thread reads no movie sound.
void StopMovieSound();

// ---- Offered by the backend-neutral modules ----

// Queues a mouse move, replacing one still waiting at the end of the queue: moves are
// coalesced, so a frame loop that takes one message per pass never lags behind the mouse.
bool PostMouseMove(const Message& move);

// Queues MSG_TIMER for every window timer due at now (at most one queued per timer).
void QueueDueWindowTimers(u32 now);
// The earliest time a window timer falls due; false when none runs.
bool GetNextWindowTimerDue(u32* due);
// Back to the start state: empty queue, no timers, cursor count 0, window closed.
void ResetWindowModule();

// Endpoints opened from now on use this session backend; nullptr restores TCP (the
// headless harness puts its in-process hub here).
void SetSessionBackend(const SessionBackend* backend);

}  // namespace plat::device
