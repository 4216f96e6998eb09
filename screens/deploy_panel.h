// deploy_panel.h -- the deployment panel over the main map (GM_DEPLOY, and the editor's
// GM_EDIT_DEPLOY and GM_EDIT_HEX_DEPLOY): a roster of six cards of the units in
// gPlaceTable; a map click places the selected unit or takes one placed this turn back.
#pragma once

#include "platform/types.h"

extern s16 gLastPlacedUnit;       // slot of the unit placed last, -1 none
extern u8 gDeployFacing;          // facing 0-15 a unit gets when it is placed
extern u8 gDeployPanelOpen;
extern u16 gSavedMapViewFlags;    // the main map's panel flags while the panel is shown
extern u8 gEntrenchTool;          // editor hex mode: clicks change entrenchment

// Enter routine of the deployment modes, for the player.
void InitDeployPanel(int player);
// Shows the panel when hidden, hides it when shown.
void ToggleDeployPanel();
// The six cards from gPlaceTop, the selected one pressed; the purchase button's state.
void UpdateDeployRoster();
// Selects the unit of the card in row 0-5.
void SelectPlaceRow(int row);
// After RemoveFromPlaceTable took the entry of row away: the entry now in that row is
// selected (the one before it when the row was the last), or none.
void SelectAfterPlaceRemoval(int row);
// The map clicks at a screen point (the hotspot procedures pass the mouse position).
void DeployClickAt(int sx, int sy);
void DeployRightClickAt(int sx, int sy);
// Buttons.
void OnDeployPurchaseButton();   // button 3, key R: the panel closes, the purchase screen opens
void ToggleAirGroundLayer();     // button 4, key A
void OnDeployStrategicMap();     // button 5, key S
void OnDeployDone();             // button 7, Esc
// Ends a deployment left without Done (the turn time-out) as Done ends it: the whole zone
// closes, and the panel too when it is open, so the map has its full view and panels back
// and the next deployment opens the panel afresh. Nothing else changes.
void CloseDeployment();
// The shading of the hexes where the selected unit may be placed.
void ShadeDeployHexes();
