// pending_screens.cpp -- empty stand-ins for the screens not built yet: each screen's
// engineer deletes its routines here when the screen lands.
#include "screens/pending_screens.h"

#include "shell/pending.h"

void InitCampaignScreen() {}   // replaced by the campaign selection screen
void InitNewEquipScreen() {}   // replaced by the new-equipment screen
void DrawCampaignScreen() {}   // replaced by the campaign selection screen
void DrawNewEquipScreen() {}   // replaced by the new-equipment screen
void OnCampaignScreenCancel() {}   // replaced by the campaign selection screen
void CloseNewEquipScreen() {}   // replaced by the new-equipment screen

