// player_editor.h -- GM_EDIT_PLAYER: the scenario map for one player at a time
// (gCurrentPlayer), with the hex tools, the nation slot the tools claim for, the air layer,
// the strategic overview, the status line, and the ways to the player's forces, purchases
// and deployment. Its continue button moves to the next player, after the last one it checks
// the scenario and opens the save screen.
#pragma once

#include "platform/types.h"

extern s32 gHexTool;            // HexTool, kept across visits and players
extern s16 gNationSlot;         // slot 0-4 of the player's nations the tools claim for
extern s32 gPlayerEditorNext;   // what continue does: GM_EDIT_PLAYER (next player) or GM_SAVE_SCENARIO

// Mode table routines of mode 39. EnterPlayerEditor also switches to another player in place.
void EnterPlayerEditor();
void DrawPlayerEditorScreen();
void PlayerEditorEscape();   // asks whether to leave the editor

// Button 21 and key D: the deployment panel in editor mode for the player.
void PlayerEditorPlaceUnits();
// Button 20: the purchase screen in editor mode for the player (GM_PURCHASE_EDITOR); does
// nothing while that screen is not built. Bought units wait in reserve for the deployment.
void PlayerEditorPurchase();
