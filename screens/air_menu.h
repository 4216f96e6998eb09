// air_menu.h -- GM_AIR_MISSION_MENU: the current player allots the turn's air points to
// four mission types and launches one mission, which goes on in the map's target mode.
#pragma once

#include "platform/types.h"

extern u8 gAirMenuRow;        // chosen row 0-3, 255 none
extern s16 gAirPointsUsed;    // points the ordered missions commit
extern s16 gAirPointsLeft;    // current points less those, 0 when fewer

// Enables the rows whose mission the player may fly and chooses the first of them (the
// first with missions ordered, when there is one). False for a player outside 0-3 or not in
// the game, and when no row is enabled: the main map's air button follows it.
bool UpdateAirMissionButtons(int player);

// Enter and draw routines, and the way back to the map (close button, right click, Esc).
void OpenAirMissionMenu();
void DrawAirMissionMenu();
void CloseAirMissionMenu();
