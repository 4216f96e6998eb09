// briefing.h -- the briefing that opens every player's turn (mode 14), and what it shares
// with the end-of-scenario screen: the map backdrop with its panel and the click anywhere.
#pragma once

#include <cstddef>

#include "platform/types.h"

extern u8 gBriefingDeployAllowed;   // the continue may lead to deployment (not when reopened)
extern s16 gBriefingTip;            // tip text shown, rolled at each briefing

// A turn change opens the briefing; with autoClose (a change applied from a message), or in
// a network game when the new player is not this machine's, it closes itself after a second.
void ShowBriefing(int autoClose);
// The game menu's briefing: its continue always returns to the map.
void ReopenBriefing();
// Waits one second without handling messages, then continues as a click would.
void DoDelayedPress();

void InitBriefingScreen();
void DrawBriefingScreen();
// The map view (copied again when copyMap, a full redraw is due or the scroll moved), the
// animating objects, the cleared bars and frame of table blended at 60 percent at (x, y),
// saved as the screen background. Every screen over the dimmed map starts with it. With
// screenButtons the buttons of the screen under the current overlay go over the map first.
struct ShapeTable;
void DrawPanelBackdrop(const ShapeTable* table, int frame, int x, int y, bool copyMap, bool screenButtons = false);
// The backdrop with the briefing and end-screen panel.
void DrawWinnerBackdrop();
// A click anywhere (or Esc) on the briefing: deployment or the map; on the end screen:
// the campaign's next step, the multiplayer setup or the start menu.
void FullScreenButton();

// The briefing's date line: the scenario's date in the user's language.
const char* FormatBriefingDate(char* out, size_t size);
