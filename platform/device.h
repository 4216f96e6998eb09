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
struct LobbySettings;
}

namespace plat::device {

// ---- Implemented by each backend ----

// Shows one 16-bit frame in the window (SDL) or keeps a copy of it when a test asked for
// frames (headless). rects (right and bottom exclusive) are the parts that changed since
// the last frame shown; rectCount 0 means all of it. Main thread only.
void PresentFrame(const u16* pixels, s32 pitchBytes, s32 width, s32 height, PixelFormat format,
                  const Rect* rects, int rectCount);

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
// Main thread, from WaitMessage (timeoutMs > 0): blocks until the window system has an
// event, WakeWait is called, a window timer falls due or timeoutMs pass (WAIT_FOREVER: no
// limit), and returns at once when a message is queued already. The headless backend only
// moves its clock on by 1 ms.
void WaitForEvents(u32 timeoutMs);
// Any thread: ends a WaitForEvents under way, or makes the next one return at once.
void WakeWait();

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

// Whether a message waits in the queue (any thread).
bool IsMessageQueued();

// The window lost what it showed (a renderer reset): the next present sends the whole front
// page, not only what changed.
void MarkFrontPageChanged();

// Queues MSG_TIMER for every window timer due at now (at most one queued per timer).
void QueueDueWindowTimers(u32 now);
// The earliest time a window timer falls due; false when none runs.
bool GetNextWindowTimerDue(u32* due);
// Back to the start state: empty queue, no timers, cursor count 0, window closed.
void ResetWindowModule();

// Endpoints opened from now on use this session backend; nullptr restores TCP (the
// headless harness puts its in-process hub here).
void SetSessionBackend(const SessionBackend* backend);
// GetLobbySettings answers these from now on; nullptr: not launched from a lobby.
void SetLobbySettings(const LobbySettings* settings);

}  // namespace plat::device
