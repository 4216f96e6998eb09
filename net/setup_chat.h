// setup_chat.h -- the chat of the game-setup page. It shares gChatLog with the in-game chat
// window; seven rows show in text area 105, each in its sender's colour.
#pragma once

// Appends a line from slot sender (0-3; others dropped), dropping the oldest of 25, and
// shows the newest lines. No sound, no unread mark.
void AddSetupChatLine(const char* text, int sender);
void DrawSetupChat();
void ScrollSetupChatUp();
void ScrollSetupChatDown();
// The chat entry line: each line typed is sent to every player and shown here; a click
// elsewhere ends the entry and acts as that click, Esc ends it after sending.
void RunSetupChatEntry();
