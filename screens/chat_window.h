// chat_window.h -- the in-game chat of a network game: the log of the last 25 lines, the
// window drawn over the main map and the entry line under it. Main thread only; the clock
// thread reads gChatUnread and gChatWindowOpen to blink the chat button.
#pragma once

#include <atomic>

#include "platform/display.h"
#include "platform/types.h"

constexpr int CHAT_TEXT_SIZE = 100;
constexpr int CHAT_MAX_CHARS = CHAT_TEXT_SIZE - 1;   // a typed or received line, without its NUL
constexpr int CHAT_LOG_LINES = 25;
constexpr int CHAT_SENDERS = 4;

#pragma pack(push, 1)
struct ChatLine {
  char text[CHAT_TEXT_SIZE];   // NUL-terminated
  u8 sender;                   // network slot 0-3
};
#pragma pack(pop)
static_assert(sizeof(ChatLine) == 101);

extern ChatLine gChatLog[CHAT_LOG_LINES];
extern s16 gChatIx;          // lines in use
extern s16 gChatOffset;      // first line shown
extern std::atomic<u8> gChatUnread;   // a line came while the window was closed
extern u8 gChatEntryPending; // an interrupted entry is to be resumed with gEntryText

// Appends a line (cut to CHAT_MAX_CHARS), dropping the oldest when the log is full. A
// sender outside 0-3 or a null text is dropped. With redraw and the window open it is drawn.
void AddChatLine(const char* text, int sender, u8 redraw);
// A CHAT message's payload: its text field is forced to end inside CHAT_TEXT_SIZE bytes.
void ReceiveChatLine(const char* text, size_t size, int sender);

// Empty log, first line shown 0 (a new setup page).
void ClearChatLog();
void InitChatWindow();
void DrawChatWindow();
void BlitChatWindow();
plat::Rect ChatWindowRect();   // where the window lies on the screen, right and bottom exclusive
void ToggleChatWindow();
// The chat entry loop (also the click of the entry line).
void RunChatEntry();
// The frame loop's step on the main map: an interrupted entry opens again unless one still
// runs or the turn time just ran out (End Turn comes first).
void ResumePendingChatEntry();
