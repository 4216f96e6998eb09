// new_equipment.h -- the equipment new since the last campaign scenario, shown between two
// scenarios of a campaign (GM_NEW_EQUIPMENT), and the first turn that follows it.
//
// The list is gEquipList (game/new_equipment.h builds it); the screen shows it four cards at
// a time from gBuyListTop and the chosen type's picture and values. Main thread only.
#pragma once

#include "platform/types.h"

extern s16 gNewEquipChoice;   // equipment id the panel shows, 0 none

// Builds the list of nation's types introduced after the first date and up to the second
// (the previous and the new scenario's). With something new, and outside a network game,
// the screen shows it until Done; otherwise the first turn follows at once.
void ShowNewEquipment(int nation, int fromYear, int fromMonth, int toYear, int toMonth);
// Outside a network game player 1 is the computer again; then turn 1 starts. Also the
// screen's Done button and Esc.
void CloseNewEquipScreen();

// Mode table routines of GM_NEW_EQUIPMENT. Coming back from a box keeps the list's place and
// choice; otherwise the first entry is chosen.
void InitNewEquipScreen();
void DrawNewEquipScreen();
