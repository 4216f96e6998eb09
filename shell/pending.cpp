// pending.cpp -- stand-ins for calls into parts not built yet; each does nothing.
#include "shell/pending.h"

#include "game/archive.h"
#include "game/equipment.h"
#include "platform/files.h"
#include "shell/debug.h"


int gStandInMessageCount = 0;   // goes with the stand-in builders

















u8 ConnectUsingLobby() { return 0; } // replaced by the lobby start
u8 gReturnToMplaySetup = 0;          // replaced by the multiplayer setup screen
void RefreshSessionsPeriodic() {}    // replaced by the multiplayer setup screen
void FlushReplayBuffer() {}          // replaced by the replay file
void MessageSetPrestige(int, s32) { ++gStandInMessageCount; }   // replaced by the game messages
void MessageSetScenario(const char*) { ++gStandInMessageCount; } // replaced by the game messages
void MessageTimeLimit(int) { ++gStandInMessageCount; }           // replaced by the game messages
void RefreshMplayStartButton() {}                                // replaced by the multiplayer setup screen

// Defined by their owners' headers; stand-ins until the bodies land.

// Rules not built yet, called by the turn sequence, the move maps and spotting.
#include "game/equipment.h"
#include "game/scenario.h"
#include "game/unit.h"

u8 gWeatherEffects = 1;            // replaced by the unit values (options)
u8 gLimitedAmmo = 1;               // replaced by the unit values (options)
u8 gCampaignActive = 0;            // replaced by campaign progression
s16 gCampaignBlock = 0;            // replaced by campaign progression
void TurnChangeHook() {}                                  // replaced by the replay file
void MessageSetUnitActive(int, int, int) { ++gStandInMessageCount; }               // replaced by the game messages
void MessageEndTurn() { ++gStandInMessageCount; }                                  // replaced by the game messages
void MessageDestroyUnit(const Unit*, int) { ++gStandInMessageCount; }              // replaced by the game messages
s32 GetRecordedArmyValue(int) { return 0; }             // replaced by campaign progression

u8 gPrevScenarioYear = 99, gPrevScenarioMonth = 0;   // replaced by campaign progression
u8 gCampaignYear = 0, gCampaignMonth = 0;            // replaced by campaign progression
void ShowNewEquipment(int, int, int, int, int) {}    // replaced by the new-equipment list
int GetCampaignLevelUpBlock(int, int) { return 0; }  // replaced by campaign progression
const char* GetCampaignBlockTitle(int) { return ""; }   // replaced by campaign progression
u8 gInEditor = 0;                                       // replaced by the editor
void MessageReplacements(const Unit*, int, int) { ++gStandInMessageCount; }      // replaced by the game messages

s16 gPrototypeChance = 0;                           // replaced by campaign progression

void MessageMoveUnit(int, int, int, int) { ++gStandInMessageCount; }             // replaced by the game messages
void MessageAbortMove(int, int) { ++gStandInMessageCount; }                      // replaced by the game messages
void MessageChangeMount(const Unit*, int, int) { ++gStandInMessageCount; }       // replaced by the game messages
void MessageDisembark(const Unit*, int, int) { ++gStandInMessageCount; }         // replaced by the game messages
void MessageEmbark(const Unit*) { ++gStandInMessageCount; }                      // replaced by the game messages
int ChooseOpenFile(char* outPath, size_t outSize, int)   // replaced by the editor's file dialogs
{
    if (outPath != nullptr && outSize > 0)
        outPath[0] = 0;
    return 0;
}
void AdvanceCampaign(int, int) {}                // replaced by campaign progression
bool LoadCampaignFile(const char*) { return true; }   // replaced by the compiled campaign
void RevealHook() {}                             // replaced by the network messages

// Called by the combat and capture rules.
void MessageAttackUnit(const Unit*, const Unit*, int, int, int) { ++gStandInMessageCount; }   // replaced by the game messages
void MessageGoodTrigger(int, int, const Unit*, int) { ++gStandInMessageCount; }           // replaced by the game messages
void MessageFireHiddenADA(int, int, int) { ++gStandInMessageCount; }                      // replaced by the game messages
void MessageDoAirMission(int, int, int, int, int) { ++gStandInMessageCount; }             // replaced by the game messages
void RecordCampaignLevelUp(int, int) {}                          // replaced by campaign progression
void AddCampaignTriggerPrestige(int) {}                          // replaced by campaign progression
void MessagePurchase(const PurchaseRequest&) { ++gStandInMessageCount; }            // replaced by the game messages
void MessagePlaceUnit(const Unit*, int, int, int) { ++gStandInMessageCount; }       // replaced by the game messages
void MessagePickUpUnit(const Unit*) { ++gStandInMessageCount; }                     // replaced by the game messages
void MessageSellUnit(int, int, int) { ++gStandInMessageCount; }                     // replaced by the game messages

void MessageChat(const char*, int, int) { ++gStandInMessageCount; }              // replaced by the game messages
void MessagePlayerQuit(int, int) { ++gStandInMessageCount; }     // replaced by the game messages
