// message_window.h -- the framed message window (GM_MESSAGE_WINDOW), timed and side messages.
//
// The window has no loop of its own: the next click anywhere closes it.
#pragma once

#include "platform/types.h"

constexpr int MESSAGE_TEXT_SIZE = 1500;

extern s32 gMessageRect[4];                   // left, top, right, bottom: text grown by 10, on screen
extern char gMessageText[MESSAGE_TEXT_SIZE];  // at most 1499 characters

// Opens the window over the current screen around the text rectangle (inclusive corners).
void OpenMessageWindow(const char* text, int left, int top, int right, int bottom);
void CloseMessageWindow();
// The next closing of the window then calls hook, once: what the window's text opens goes
// on (a campaign's briefing page leads into its scenario). Null clears it.
void SetMessageWindowCloseHook(void (*hook)());
// Opens a window sized to the word-wrapped text, centred on the screen.
void ShowMessage(const char* text);
// ShowMessage, then frames until a click or until more than seconds have passed.
void ShowTimedMessage(const char* text, int seconds, u8 redrawAfter);
// Draws a message window centred on (400,400) at once, without changing the mode.
void ShowSideMessage(const char* text);

// The overlay's draw routine and the frame under it.
void DrawMessageText();
void DrawMessageFrame();
