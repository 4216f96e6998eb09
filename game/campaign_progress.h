// campaign_progress.h -- a running campaign: its state, as campaign saves carry it, and the
// rules that carry player 0's army from one scenario of gCampaign to the next.
//
// gCampaignProgress is one raw 16247-byte record; a campaign save stores it whole after the
// current campaign block. A campaign runs from its start (block 0) until gCampaignBlock is
// CAMPAIGN_BLOCK_WON or CAMPAIGN_BLOCK_LOST. The movies and text pages between the
// scenarios belong to the screens (AdvanceCampaign); these are the rules under them. Main
// thread only.
#pragma once

#include <cstddef>

#include "game/campaign.h"
#include "platform/types.h"

constexpr int CAMPAIGN_FILE_NAME_SIZE = 25;
constexpr int CAMPAIGN_TITLE_SIZE = 300;
constexpr int CAMPAIGN_LEVEL_UP_SLOTS = 100;
constexpr int CAMPAIGN_LEVELS = 6;

#pragma pack(push, 1)
struct CampaignProgress {
  char camFileName[CAMPAIGN_FILE_NAME_SIZE];   // the .cam file in the scenario folder
  u8 visited[CAMPAIGN_MAX_BLOCKS];             // 1: the block's scenario has been played
  u8 results[CAMPAIGN_MAX_BLOCKS];             // 0 brilliant victory .. 3 loss
  char typedName[20];                          // the name typed on the dossier screen
  s16 prototypeChance;                         // percent
  u8 levelUps[CAMPAIGN_LEVEL_UP_SLOTS][CAMPAIGN_LEVELS];   // block + 1 where slot s reached level l + 1
  char blockTitles[CAMPAIGN_MAX_BLOCKS][CAMPAIGN_TITLE_SIZE];
  u16 triggerPrestige;                         // prestige won from trigger hexes
  u8 reserved[498];
};
#pragma pack(pop)
static_assert(sizeof(CampaignProgress) == 16247);
static_assert(offsetof(CampaignProgress, visited) == 25);
static_assert(offsetof(CampaignProgress, results) == 75);
static_assert(offsetof(CampaignProgress, typedName) == 125);
static_assert(offsetof(CampaignProgress, prototypeChance) == 145);
static_assert(offsetof(CampaignProgress, levelUps) == 147);
static_assert(offsetof(CampaignProgress, blockTitles) == 747);
static_assert(offsetof(CampaignProgress, triggerPrestige) == 15747);

extern CampaignProgress gCampaignProgress;

extern u8 gCampaignActive;                         // a campaign runs
extern s16 gCampaignBlock;                         // current block, or won / lost
extern u8 gPrevScenarioYear, gPrevScenarioMonth;   // date of the scenario just finished (99: none)
extern u8 gCampaignYear, gCampaignMonth;           // date of the scenario just loaded

// The start of a campaign of gCampaign: block 0, no previous scenario, every prestige and
// dossier zeroed, player 0's results all empty and its prestige the campaign's starting
// prestige, prototype chance 100. The progress record's file name is kept.
void BeginCampaignProgress();

// After the scenario of block (0-49) ended with result (0 brilliant victory .. 3 loss): the
// finished scenario's date, player 0's turn start, its core army refitted, its dossier
// counting the result and its captures, the block marked played with its result, the next
// block chosen by the outcome's branches and player 0's prestige set to the outcome's
// reward. Returns the new gCampaignBlock; a block or result out of range changes nothing
// and gives CAMPAIGN_BLOCK_LOST.
s16 FinishCampaignScenario(int block, int result);

// The branches of block's outcome result, in order: each yields its target when it has no
// condition or its condition block was played, else its alternative; a yield of 0 ends the
// list. One yield is the next block, none gives block 0 again, and two or more keep
// gCampaignBlock, so that the same block is played again.
s16 ChooseCampaignBranch(int block, int result);

// Refits every core unit of player 0 between scenarios: ammunition filled, strength back to
// at most 10 + level, no replacements taken and no entrenchment.
void RefitCampaignArmy();

// Loads the scenario of gCampaignBlock (a core-army load) and records its title and date;
// starting names player 0's commander after a leader of its first nation. False (logged)
// when the scenario does not load; the running game is then unchanged.
bool LoadCampaignBlockScenario(bool starting);

// The campaign's gift after a brilliant victory, or after a trigger reward raised the
// prototype chance to 100, past block 0: a prototype of player 0's first nation made a core
// unit of player 0 (flag UF_GIFT) in reserve. Its slot, or -1 when there is none.
int GiveCampaignGiftUnit(int lastResult);

// The core army's value the campaign recorded after the last refit (player 0; 0 for any
// other player): a new scenario charges only for value beyond it.
s32 GetRecordedArmyValue(int player);

// The level-up record: RecordCampaignLevelUp stores block + 1 for core unit slot 0-99 at
// level 1-6; GetCampaignLevelUpBlock reads entry 0-5 of a slot (0 none or out of range).
void RecordCampaignLevelUp(int slot, int level);
int GetCampaignLevelUpBlock(int slot, int entry);
// The title recorded for block 0-49 (at most 299 characters); "" for none.
const char* GetCampaignBlockTitle(int block);
// Prestige won on trigger hexes in the campaign (kept at most 65535).
void AddCampaignTriggerPrestige(int amount);
