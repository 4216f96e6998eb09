// air_supremacy.h -- GM_AIR_SUPREMACY: player 0 buys or sells air-supremacy percent for
// prestige with a vertical slider; and the supremacy bar the air-mission menu shares.
#pragma once

#include "game/player.h"   // PLAYER_MISSION_TYPES
#include "platform/types.h"

extern u8 gSupremacySide;                           // the side the screen shows
extern s16 gSupremacyKnobMax;                       // lowest knob place allowed (its screen y + 13)
extern s16 gSupremacyKnobMin;                       // highest knob place allowed
extern u8 gMissionAllowed[PLAYER_MISSION_TYPES];   // by mission type

// Enter and draw routines, and the close (button, right click, Esc).
void OpenAirSupremacyScreen();
void DrawAirSupremacyScreen();
void CloseAirSupremacyScreen();

// The knob's top for a percent: 5 percent a step of 12 pixels, 100 at the track's top.
int KnobY(int percent);

// The highest percent of gSupremacySide that player 0's prestige can pay for, from the
// side's current percent up.
int MaxAffordableSupremacy();

// The dimmed map under an air screen: the map view, the animating
// objects and the panel at 60 percent, saved as the screen's background. A panel that
// cannot be drawn logs failure.
void DrawAirBackdrop(int panelX, int panelY, const char* failure);

// The side's percent as a bar from x0 + 18 to x0 + 82 at y 100-109, with "n%" in text area
// 245, which is moved to x0 + 30 .. x0 + 71.
void DrawSupremacyBar(int side, int x0);

// Mission-type icons of the air shape table, by type 0-7; + 7 is the allowed look.
extern const u8 gAirMissionIcon[PLAYER_MISSION_TYPES];
