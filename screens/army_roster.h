// army_roster.h -- GM_FORCES: the current player's army over the dimmed map, ten ground
// units a page in roster order, the selected one in a panel like the purchase screen's.
//
// It offers disband (sell in the campaign purchase phase), rename, inspect, show on the
// map, the dossier, the option menu and the purchase screen; in the purchase phase also
// reinforce, reduce, upgrade and air supremacy. The purchase phase is the visit that
// StartFirstTurn opens before turn 1 of a later campaign scenario (gRosterPurchasePhase);
// leaving it starts turn 1. Main thread only.
#pragma once

#include "platform/types.h"

extern s16 gRosterTop;        // list entry on the first card
extern s16 gRosterUnit;       // the selected unit's slot, -1 none
extern u8 gRosterShowsUnit;   // the panel shows gPreviewUnit, a copy of the selected unit

// Mode table routines; LeaveForcesScreen is also Done and Esc.
void EnterForcesScreen();
void DrawForcesScreen();
void LeaveForcesScreen();

// The dimmed map with the roster's panel, saved as the screen's background.
void DrawRosterBackdrop();
