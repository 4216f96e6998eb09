// pending.h -- stand-ins for what the parts still to be built will own.
//
// Each declaration moves to its owner's header when that part lands; the definitions in
// pending.cpp do nothing (or hold a neutral value) until then.
#pragma once

#include <atomic>

#include "platform/types.h"
#include "platform/window.h"
#include "screens/briefing.h"     // ShowBriefing, called by the turn sequence
#include "screens/end_screen.h"   // GoToEndScreen, called by the victory check

// Network play: the session, the slot table and the transport are declared by their own
// headers, included here for the callers of the stand-ins they replaced.
#include "net/player_slots.h"   // NetworkPlayerName
#include "net/session.h"        // gIAm, gNetworkGame, gSessionEnded, SetAppGuid, CloseSession
#include "net/transport.h"      // PollNetwork




// Main map panels and chat.



// The sound panel.

// Calendar time in seconds (seeds the dice at start-up).



// Map surface, map view and map objects.




// Turns, victory, the computer opponent.




// Rules not built yet, called by the turn sequence, the move maps and spotting.
struct Unit;
extern u8 gWeatherEffects;       // option: weather limits spotting and combat (unit values)
extern u8 gLimitedAmmo;          // option: firing uses ammunition (unit values)
extern u8 gCampaignActive;       // a campaign runs (campaign progression)
extern s16 gCampaignBlock;       // current campaign block (campaign progression)





s32 GetRecordedArmyValue(int player);   // army value the campaign recorded for the player


// Values the unit values read from parts not built yet.

// What the unit actions and the hex capture call in parts not built yet.


// Dossiers, campaign progression, network sessions and the main map, as the start and
// end of a scenario use them.
void AdvanceCampaign(int block, int result);              // campaign progression
void RevealHook();                                        // network: the reveal of all units

// Campaign progression and the new-equipment list, as the unit screens use them.
extern u8 gPrevScenarioYear, gPrevScenarioMonth;   // date of the scenario just finished
extern u8 gCampaignYear, gCampaignMonth;           // date of the scenario just loaded
// The equipment new since the first date, then the campaign's first turn goes on.
void ShowNewEquipment(int nation, int fromYear, int fromMonth, int toYear, int toMonth);
// Entry 0-5 of the level-ups of core unit slot 0-99 of player 0: block + 1, 0 none.
int GetCampaignLevelUpBlock(int slot, int entry);
// The title of campaign block 0-49; "" for none.
const char* GetCampaignBlockTitle(int block);
// Map objects of units, unit values, removal and placement of units.

// Campaign progression: the prototype offer's chance.
extern s16 gPrototypeChance;   // percent; the campaign progress record keeps it


// Called by the combat and capture rules.
void RecordCampaignLevelUp(int slot, int level);   // campaign progression: the level-up record
void AddCampaignTriggerPrestige(int amount);       // campaign progression

