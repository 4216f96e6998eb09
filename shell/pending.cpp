// pending.cpp -- stand-ins for calls into parts not built yet; each does nothing.
#include "shell/pending.h"

#include "game/archive.h"
#include "game/equipment.h"
#include "platform/files.h"




















// Defined by their owners' headers; stand-ins until the bodies land.

// Rules not built yet, called by the turn sequence, the move maps and spotting.
#include "game/equipment.h"
#include "game/scenario.h"
#include "game/unit.h"

u8 gWeatherEffects = 1;            // replaced by the unit values (options)
u8 gLimitedAmmo = 1;               // replaced by the unit values (options)
u8 gCampaignActive = 0;            // replaced by campaign progression
s16 gCampaignBlock = 0;            // replaced by campaign progression
s32 GetRecordedArmyValue(int) { return 0; }             // replaced by campaign progression

u8 gPrevScenarioYear = 99, gPrevScenarioMonth = 0;   // replaced by campaign progression
u8 gCampaignYear = 0, gCampaignMonth = 0;            // replaced by campaign progression
void ShowNewEquipment(int, int, int, int, int) {}    // replaced by the new-equipment list
int GetCampaignLevelUpBlock(int, int) { return 0; }  // replaced by campaign progression
const char* GetCampaignBlockTitle(int) { return ""; }   // replaced by campaign progression

s16 gPrototypeChance = 0;                           // replaced by campaign progression

void AdvanceCampaign(int, int) {}                // replaced by campaign progression
void RevealHook() {}                             // replaced by the network messages

// Called by the combat and capture rules.
void RecordCampaignLevelUp(int, int) {}                          // replaced by campaign progression
void AddCampaignTriggerPrestige(int) {}                          // replaced by campaign progression

