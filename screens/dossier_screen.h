// dossier_screen.h -- GM_DOSSIER: a commander's dossier over the dimmed map (or the start
// screen's background, from the high scores): the name, kills and losses in eight
// categories and, for a campaign, the results with a medal for each scenario won.
//
// Opened from the army roster, key G on the main map and the high-score screen. Main thread
// only.
#pragma once

#include "platform/types.h"

extern s32 gDossierChoice;   // -1 the current player's dossier, 0-4 a high-score entry's

// Mode table routines; OnDossierDone is also Done, a right click and Esc: back to the
// screen the dossier was opened from.
void InitDossierScreen();
void DrawDossierScreen();
void OnDossierDone();
