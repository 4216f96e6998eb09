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
// Every stand-in game-message builder below counts the message it was asked to send, so a
// test can tell an action that stays silent from one that sends.
extern int gStandInMessageCount;




// Main map panels and chat.



// The sound panel.

// Calendar time in seconds (seeds the dice at start-up).



// Map surface, map view and map objects.




// Turns, victory, the computer opponent.



// Lobby, setup screen, replay.
u8 ConnectUsingLobby();
extern u8 gReturnToMplaySetup;
void RefreshSessionsPeriodic();
void FlushReplayBuffer();
// The host's welcome of a new player (system messages) sends these and enables the setup
// page's Start button (hotspot 69) exactly when CanStartMplayGame allows.
void MessageSetPrestige(int player, s32 percent);   // game messages: SET_PRESTIGE_MOD
void MessageSetScenario(const char* fileName);      // game messages: SET_SCENARIO
void MessageTimeLimit(int minutes);                 // game messages: TIME_LIMIT
void RefreshMplayStartButton();                     // multiplayer setup screen

// Rules not built yet, called by the turn sequence, the move maps and spotting.
struct Unit;
extern u8 gWeatherEffects;       // option: weather limits spotting and combat (unit values)
extern u8 gLimitedAmmo;          // option: firing uses ammunition (unit values)
extern u8 gCampaignActive;       // a campaign runs (campaign progression)
extern s16 gCampaignBlock;       // current campaign block (campaign progression)
void TurnChangeHook();                                  // replay file
void MessageSetUnitActive(int player, int slot, int centre);   // game messages
void MessageEndTurn();                                         // game messages
void MessageDestroyUnit(const Unit* unit, int animate);        // game messages





s32 GetRecordedArmyValue(int player);   // army value the campaign recorded for the player


// Values the unit values read from parts not built yet.
extern u8 gInEditor;                               // the scenario editor is open (editor)
void MessageReplacements(const Unit* unit, int steps, int cost);   // game messages

// What the unit actions and the hex capture call in parts not built yet.
void MessageMoveUnit(int player, int slot, int x, int y);       // game messages
void MessageAbortMove(int player, int slot);                    // game messages: gUndoState
void MessageChangeMount(const Unit* unit, int equipmentSlot, int equipmentId);   // game messages
void MessageDisembark(const Unit* unit, int x, int y);          // game messages
void MessageEmbark(const Unit* unit);                           // game messages


// Dossiers, campaign progression, network sessions and the main map, as the start and
// end of a scenario use them.
void AdvanceCampaign(int block, int result);              // campaign progression
bool LoadCampaignFile(const char* path);                  // compiled campaign: the .cam at path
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

// Editor file dialogs: writes the chosen path (kind 1 map, 2 scenario, 3 equipment, 4 text,
// 5 campaign) and returns non-zero; 0 when nothing was chosen.
int ChooseOpenFile(char* outPath, size_t outSize, int kind);

// Called by the combat and capture rules.
void MessageAttackUnit(const Unit* attacker, const Unit* defender, int range, int reactive, int show);
void MessageGoodTrigger(int x, int y, const Unit* unit, int useDice);    // game messages
void MessageFireHiddenADA(int player, int slot, int hiddenOnly);         // game messages
void MessageDoAirMission(int player, int type, int cargoSlot, int x, int y);   // game messages
void RecordCampaignLevelUp(int slot, int level);   // campaign progression: the level-up record
void AddCampaignTriggerPrestige(int amount);       // campaign progression
// Game messages of placement and purchases.
struct PurchaseRequest;
void MessagePurchase(const PurchaseRequest& request);                    // game messages
void MessagePlaceUnit(const Unit* unit, int x, int y, int skipCheck);     // game messages
void MessagePickUpUnit(const Unit* unit);                                // game messages
void MessageSellUnit(int owner, int slot, int refund);                   // game messages

// What the main map screen calls in parts not built yet.
void MessageChat(const char* text, int sender, int screen);   // game messages
void MessagePlayerQuit(int player, int exitProgram);         // game messages
