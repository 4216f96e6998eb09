// pending_screens.cpp -- empty stand-ins for the screens not built yet: each screen's
// engineer deletes its routines here when the screen lands.
#include "screens/pending_screens.h"

#include "shell/pending.h"

void EnterPurchaseScreen() {}   // replaced by the purchase screen
void InitDossierScreen() {}   // replaced by the dossier screen
void InitHighScoreScreen() {}   // replaced by the high-score screen
void InitMplayScreen() {}   // replaced by the multiplayer setup screen
void InitCampaignScreen() {}   // replaced by the campaign selection screen
void EnterMapChooser() {}   // replaced by the map chooser
void EnterForcesScreen() {}   // replaced by the forces screen
void InitNewEquipScreen() {}   // replaced by the new-equipment screen
void EnterEditScenarioList() {}   // replaced by the editor scenario list
void EnterPlayerEditor() {}   // replaced by the player editor
void EnterEditGameConfig() {}   // replaced by the editor game settings page
void EnterEditPlayers() {}   // replaced by the editor players page
void EnterEditForces() {}   // replaced by the editor forces page
void EnterEditLeaders() {}   // replaced by the editor leader page
void EnterEditPrestigeBuckets() {}   // replaced by the editor prestige page
void EnterEditUnitAttributes() {}   // replaced by the editor unit attribute page
void EnterEditHexSetup() {}   // replaced by the editor hex set-up page
void EnterEditMain() {}   // replaced by the editor main edit mode
void EnterEditMap() {}   // replaced by the map editor
void EnterEditHexData() {}   // replaced by the editor hex-data mode
void DrawPurchaseScreen() {}   // replaced by the purchase screen
void DrawDossierScreen() {}   // replaced by the dossier screen
void DrawHighScoreScreen() {}   // replaced by the high-score screen
void DrawMplayScreen() {}   // replaced by the multiplayer setup screen
void DrawCampaignScreen() {}   // replaced by the campaign selection screen
void DrawMapChooser() {}   // replaced by the map chooser
void DrawForcesScreen() {}   // replaced by the forces screen
void DrawNewEquipScreen() {}   // replaced by the new-equipment screen
void DrawEditScenarioList() {}   // replaced by the editor scenario list
void DrawPlayerEditorScreen() {}   // replaced by the player editor
void DrawEditGameConfig() {}   // replaced by the editor game settings page
void DrawEditPlayers() {}   // replaced by the editor players page
void DrawEditForces() {}   // replaced by the editor forces page
void DrawEditLeaders() {}   // replaced by the editor leader page
void DrawEditPrestigeBuckets() {}   // replaced by the editor prestige page
void DrawEditUnitAttributes() {}   // replaced by the editor unit attribute page
void DrawEditHexSetup() {}   // replaced by the editor hex set-up page
void DrawEditMain() {}   // replaced by the editor main edit mode
void DrawEditMap() {}   // replaced by the map editor
void DrawEditHexData() {}   // replaced by the editor hex-data mode
void LeavePurchaseScreen() {}   // replaced by the purchase screen
void OnDossierDone() {}   // replaced by the dossier screen
void OnHighScoreDone() {}   // replaced by the high-score screen
void StartMplayGameClick() {}   // replaced by the multiplayer setup screen
void OnCampaignScreenCancel() {}   // replaced by the campaign selection screen
void MapChooserEscape() {}   // replaced by the map chooser
void LeaveForcesScreen() {}   // replaced by the forces screen
void CloseNewEquipScreen() {}   // replaced by the new-equipment screen
void EditScenarioListEscape() {}   // replaced by the editor scenario list
void PlayerEditorEscape() {}   // replaced by the player editor
void EditGameConfigEscape() {}   // replaced by the editor game settings page
void EditPlayersEscape() {}   // replaced by the editor players page
void EditForcesEscape() {}   // replaced by the editor forces page
void EditLeadersEscape() {}   // replaced by the editor leader page
void EditMapProc(const plat::Message&) {}   // replaced by the map editor

s32 gDossierChoice = -1;                               // replaced by the dossier screen
void MapListPageUp() {}                                // replaced by the map chooser
void MapListPageDown() {}                              // replaced by the map chooser
void PlayerEditorPlaceUnits() {}                       // replaced by the player editor
