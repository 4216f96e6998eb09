// scenario_select.h -- the scenario selection screen (modes 21 and 22): the two-player
// scenarios, their descriptions, who plays each side, and the start of play.
#pragma once

#include "platform/types.h"

// Shared with the editor's scenario list, the campaign screen and the multiplayer setup.
extern s16 gScenarioSel;           // selected list entry, -1 none
extern s16 gEditListTop;           // entry shown in title row 0
extern s16 gDescTopLine;           // first description line shown
extern s16 gDescLineCount;         // lines of the shown description
extern u8 gSideComputerButton[2];  // players 0 and 1: 1 the computer plays, 0 a human

void InitScenarioScreen();
void DrawScenarioScreen();
// Pre-draw of this list and of the editor pages' lists: the menu background behind the
// button, clipped to its rectangle.
void RestoreButtonBackground(int index);
void ScrollTitlesUp();     // seven rows at a time
void ScrollTitlesDown();
void ScenarioScreenBack(); // frees the list; the start menu (the editor's list in the editor)
// Loads the selected entry, sets up its players and starts turn 1 (the editor's game
// settings in the editor). False, with the list rebuilt, when nothing valid is selected or
// the scenario does not load.
bool StartSelectedScenario();
