// high_score_screen.h -- GM_HIGH_SCORES: the five best campaign commanders with their
// scores and rank titles over the start screen's background; each opens its dossier.
//
// Opened from the start menu and when a campaign is won. Main thread only.
#pragma once

// Mode table routines; OnHighScoreDone is also Done and Esc: back to the start menu.
void InitHighScoreScreen();
void DrawHighScoreScreen();
void OnHighScoreDone();
