// end_screen.h -- the end-of-scenario screen (mode 15): the result, the reveal button and
// the continue.
#pragma once

// Opens the end screen of a decided scenario (ending a running text entry first).
void GoToEndScreen();
void InitEndScreen();
void DrawEndScreen();
// The end screen's reveal button: the map with every unit shown (mode 16).
void RevealAllUnits();
// The end screen's continue (FullScreenButton there).
void LeaveEndScreen();
