// players_page.h -- GM_EDIT_PLAYERS: how many players take part (2-4), each one's side, its
// up to five nations, its Max Air Points and its Starting Prestige. Every change goes straight
// into the player records and the scenario's player records.
#pragma once

#include "platform/types.h"

extern s16 gNationPaletteSel;   // nation picked in the palette: 0 the eraser, 1-19

// Mode table routines of mode 41.
void EnterEditPlayers();
void DrawEditPlayers();
void EditPlayersEscape();   // asks whether to leave the editor

// Players 0 .. count-1 in the game (count 2-4); a player removed loses its nations, its
// units and its hexes (the map picture is rebuilt when it owned any).
void SetScenarioPlayerCount(int count);
// A nation slot clicked with the palette's choice (0 erases); the nations stay packed from
// slot 0. Nothing for a player out of the game.
void SetPlayerNationSlot(int player, int slot, int nation);
// Side 0 (eastern) or 1 (western) of a player in the game; its stance follows the side.
void SetScenarioPlayerSide(int player, int side);
// Steps of +-5 air points (0-95) and +-500 prestige (0-30000), wrapping at the ends.
void StepMaxAirPoints(int player, int delta);
void StepStartingPrestige(int player, int delta);
