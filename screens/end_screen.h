// end_screen.h -- the end-of-scenario screen (mode 15): the result, the reveal button and
// the continue.
#pragma once

#include <cstddef>

// Opens the end screen of a decided scenario (ending a running text entry first).
void GoToEndScreen();
void InitEndScreen();
void DrawEndScreen();
// The end screen's reveal button: the map with every unit shown (mode 16).
void RevealAllUnits();
// The result a campaign goes on with: the scenario's result when player 0's side won it,
// else a loss.
unsigned char GetCampaignScenarioResult();
// The end screen's continue (FullScreenButton there).
void LeaveEndScreen();

// The result line of the end screen: the winning side and its result, or that nobody won.
const char* FormatEndResult(char* out, size_t size);
