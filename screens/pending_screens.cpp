// pending_screens.cpp -- empty stand-ins for the screens not built yet: each screen's
// engineer deletes its routines here when the screen lands.
#include "screens/pending_screens.h"

#include "shell/pending.h"

void InitCampaignScreen() {}   // replaced by the campaign selection screen
void InitNewEquipScreen() {}   // replaced by the new-equipment screen
void EnterEditPrestigeBuckets() {}   // replaced by the editor prestige page
void EnterEditUnitAttributes() {}   // replaced by the editor unit attribute page
void EnterEditHexSetup() {}   // replaced by the editor hex set-up page
void DrawCampaignScreen() {}   // replaced by the campaign selection screen
void DrawNewEquipScreen() {}   // replaced by the new-equipment screen
void DrawEditPrestigeBuckets() {}   // replaced by the editor prestige page
void DrawEditUnitAttributes() {}   // replaced by the editor unit attribute page
void DrawEditHexSetup() {}   // replaced by the editor hex set-up page
void OnCampaignScreenCancel() {}   // replaced by the campaign selection screen
void CloseNewEquipScreen() {}   // replaced by the new-equipment screen

