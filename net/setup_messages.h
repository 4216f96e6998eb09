// setup_messages.h -- the messages of the game-setup page and of the players themselves:
// SET_SCENARIO, SET_PRESTIGE_MOD, TIME_LIMIT and EXCHANGE_PLAYERS (only the host may send
// them), CHAT, PLAYER_QUIT and INC_COUNTER.
//
// Builders send only in a network game and record nothing. Appliers check the size, every
// field and the sender: the host, or for CHAT and PLAYER_QUIT the very slot the payload
// names. Main thread only.
#pragma once

#include "platform/types.h"

constexpr int CHAT_TARGET_MAIN_MAP = 5;   // the game mode that shows the line
constexpr int CHAT_TARGET_SETUP = 19;

// Nothing without a name; the name is cut to 29 characters.
void MessageSetScenario(const char* fileName);
void MessageSetPrestige(int player, s32 percent);
void MessageTimeLimit(int minutes);
void MessageSwapPlayer(int a, int b);
// At most 99 characters of the text, from the sender's slot, for the main map or the setup
// page (CHAT_TARGET_*), to every player.
void MessageChat(const char* text, int sender, int screen);
// lostConnection: the player leaves the session, not only the game in progress.
void MessagePlayerQuit(int slot, int lostConnection);
// Nothing sends it; a slot above 4 sends nothing.
void MessageIncCounter(int slot, s32 to);

bool PlaySetScenario(int size, const u8* payload, int show);
bool PlaySetPrestige(int size, const u8* payload, int show);
bool PlayTimeLimit(int size, const u8* payload, int show);
bool PlaySwapPlayer(int size, const u8* payload, int show);
bool PlayChat(int size, const u8* payload, int show);
// In a game in progress the quitter's opponents win outright; the session closes when the
// quitter left it.
bool PlayPlayerQuit(int size, const u8* payload, int show);
// Only the size is checked; the result is always false.
bool PlayIncCounter(int size, const u8* payload, int show);
