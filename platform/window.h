// window.h -- the main window, its message queue, accelerators, the cursor and message boxes.
//
// Mouse positions are logical pixels of the 800 x 600 screen, clamped to 0-799 and 0-599
// however the window is scaled. A key-down carries the character it typed (CP1252, 0 for
// none); TranslateKeyMessage turns it into a MSG_CHAR, so a key that an accelerator took
// types nothing. All calls are main-thread only unless marked otherwise.
#pragma once

#include "platform/types.h"

namespace plat {

// Message types. The values leave 0-15 free for callers' own event codes.
enum MessageType : u32 {
  MSG_NONE = 0,
  MSG_MOUSE_MOVE = 0x20,
  MSG_LBUTTON_DOWN,
  MSG_LBUTTON_UP,
  MSG_RBUTTON_DOWN,
  MSG_RBUTTON_UP,
  MSG_KEY_DOWN,      // key = key code, mods = modifiers held, typed = its character or 0; repeats too
  MSG_KEY_UP,
  MSG_CHAR,          // key = the CP1252 byte typed
  MSG_COMMAND,       // key = the command of an accelerator
  MSG_TIMER,         // key = the window timer's id
  MSG_ACTIVATE,      // key = 1 active (shown, restored), 0 inactive (minimised, hidden)
  MSG_CLOSE,         // the user asked to close the window
  MSG_DESTROY,       // the window is gone
  MSG_QUIT,          // key = exit code
};

// Modifier bits.
enum : u8 { MOD_SHIFT = 0x1, MOD_CTRL = 0x2, MOD_ALT = 0x4 };

// Key codes: letters are 'A'-'Z', the main keyboard's digits '0'-'9' (by position, whatever
// the layout), the rest below.
enum KeyCode : u32 {
  KEY_BACKSPACE = 8,
  KEY_TAB = 9,
  KEY_RETURN = 13,
  KEY_ESCAPE = 27,
  KEY_SPACE = 32,
  KEY_LEFT = 0x100,
  KEY_RIGHT,
  KEY_UP,
  KEY_DOWN,
  KEY_HOME,
  KEY_END,
  KEY_PAGE_UP,
  KEY_PAGE_DOWN,
  KEY_INSERT,
  KEY_DELETE,
  KEY_PAD_PLUS,
  KEY_PAD_MINUS,
  KEY_PAD_ENTER,
  KEY_PLUS,    // the main keyboard's plus / equals key
  KEY_MINUS,   // the main keyboard's minus key
  KEY_F1 = 0x140,   // KEY_F1 + n - 1 is Fn, up to F12
  KEY_F11 = KEY_F1 + 10,
  KEY_F12 = KEY_F1 + 11,
};

struct Message {
  u32 type = MSG_NONE;
  u32 key = 0;     // key code, character, command, timer id, activation or exit code
  s32 x = 0, y = 0;   // mouse position at the time of the message
  u8 mods = 0;
  u8 typed = 0;    // MSG_KEY_DOWN: the CP1252 character this key typed, 0 none
  u32 time = 0;    // TimeMs() when it was queued
};

// The main window: logical 800 x 600, full screen on the desktop and letterboxed, unless
// windowed. False when no window can be had. Showing queues MSG_ACTIVATE(1) first.
bool OpenMainWindow(const char* title, s32 width, s32 height, bool windowed = false);
void ShowMainWindow();
void CloseMainWindow();   // queues MSG_DESTROY once; later calls do nothing
const char* MainWindowError();   // why the last OpenMainWindow failed ("" when it did not)
bool IsMainWindowOpen();
void RaiseMainWindow();   // restore and bring to the front

// The queue. PeekMessage never blocks; it first pulls the window system's events and due
// window timers into the queue and presents a pending frame. On any thread other than the
// main one it always finds nothing.
bool PeekMessage(Message& out);
// Main thread: presents what was drawn, then sleeps until a message is queued, a window
// timer falls due, another thread wakes the wait (posting a message does) or timeoutMs pass;
// at once when a message waits. So an idle program uses no processor. The headless backend
// moves its clock on by 1 ms.
constexpr u32 WAIT_FOREVER = 0xFFFFFFFFu;
void WaitMessage(u32 timeoutMs);
void WakeMessageWait();   // any thread
bool PostMessage(const Message& message);   // any thread; from a helper thread, wakes the wait
void PostQuitMessage(int exitCode);
void TranslateKeyMessage(const Message& keyDown);   // queues MSG_CHAR for its typed character
void ClearMessageQueue();
bool IsMainThread();   // any thread

// Accelerators: a key with an exact set of modifiers becomes a command. An entry without
// Shift does not fire while Shift is held.
struct Accelerator {
  u8 mods;
  u32 key;
  u32 command;
};
// Turns a MSG_KEY_DOWN matching an entry (first in table order) into MSG_COMMAND in out.
bool TranslateAccelerator(const Accelerator* table, int count, const Message& keyDown, Message& out);

// The system cursor, with a display count: shown while the count is >= 0. Returns the new count.
int ShowSystemCursor(bool show);

// A modal message box over the game.
enum : int { BOX_OK = 0, BOX_YES_NO = 1 };
enum : int { ANSWER_OK = 1, ANSWER_YES = 6, ANSWER_NO = 7 };
int ShowMessageBox(const char* caption, const char* text, int kind);   // CP1252 texts

// Single instance per program folder: false when another process runs from this folder; it
// is then asked to raise its window. The lock (the file INSTANCE_LOCK_FILE in the program
// folder) is held for the life of the process; copies in other folders run side by side.
constexpr const char* INSTANCE_LOCK_FILE = "korvane.lock";
bool AcquireSingleInstance(const char* name);

}  // namespace plat
