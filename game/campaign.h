// campaign.h -- the compiled campaign: gCampaign, the .cam file that holds its image, and
// the checks a campaign passes before the game uses it.
//
// A .cam file is exactly one Campaign record. Blocks 0 .. blockCount-1 are the campaign's
// scenarios; each outcome of a block lists up to five branches, ended by an all-zero one.
// Every loader checks the whole image (counts, names that become paths, every jump) before
// gCampaign changes, so the progression can index blocks and names without checking
// again. Main thread only.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int CAMPAIGN_MAX_BLOCKS = 50;
constexpr int CAMPAIGN_OUTCOMES = 4;    // brilliant victory, victory, minor victory, lost
constexpr int CAMPAIGN_BRANCHES = 5;    // per outcome
constexpr int CAMPAIGN_NAME_SIZE = 20;  // file names: at most 19 characters
constexpr s16 CAMPAIGN_BLOCK_WON = 254;
constexpr s16 CAMPAIGN_BLOCK_LOST = 255;

#pragma pack(push, 1)
struct CampaignOutcome {
  s16 reward;                                // player 0's prestige for the next scenario
  char victoryMovie[CAMPAIGN_NAME_SIZE];
  char victoryVoice[CAMPAIGN_NAME_SIZE];
  char victoryText[CAMPAIGN_NAME_SIZE];
  char gameOverMovie[CAMPAIGN_NAME_SIZE];    // when a branch ends the campaign
};
static_assert(sizeof(CampaignOutcome) == 82);

struct CampaignBranch {
  s16 target;        // block, or CAMPAIGN_BLOCK_WON / CAMPAIGN_BLOCK_LOST
  s16 condition;     // block that must have been played; 0 none
  s16 alternative;   // taken when the condition fails; 0 none
};
static_assert(sizeof(CampaignBranch) == 6);

struct CampaignBlock {
  s32 prestigeCap;                           // stored only
  s32 prestigeMod;                           // stored only
  char scenario[CAMPAIGN_NAME_SIZE];         // .scn file of the scenario folder
  char openMovie[CAMPAIGN_NAME_SIZE];
  char openVoice[CAMPAIGN_NAME_SIZE];
  char openText[CAMPAIGN_NAME_SIZE];
  CampaignOutcome outcomes[CAMPAIGN_OUTCOMES];
  CampaignBranch branches[CAMPAIGN_OUTCOMES][CAMPAIGN_BRANCHES];
  u8 reserved[100];
};
static_assert(sizeof(CampaignBlock) == 636);
static_assert(offsetof(CampaignBlock, scenario) == 8);
static_assert(offsetof(CampaignBlock, outcomes) == 88);
static_assert(offsetof(CampaignBlock, branches) == 416);

struct Campaign {
  s16 blockCount;                            // 1-50
  s16 startPrestige;
  char winMovie[CAMPAIGN_NAME_SIZE];         // stored only
  char lossMovie[CAMPAIGN_NAME_SIZE];        // stored only
  CampaignBlock blocks[CAMPAIGN_MAX_BLOCKS];
  char descriptionName[CAMPAIGN_NAME_SIZE];  // the campaign list's title and description
  u8 playerNation;                           // 1-20
  u8 reserved[79];
};
#pragma pack(pop)
static_assert(sizeof(Campaign) == 31944);
static_assert(offsetof(Campaign, blocks) == 44);
static_assert(offsetof(Campaign, descriptionName) == 31844);
static_assert(offsetof(Campaign, playerNation) == 31864);

constexpr int CAMPAIGN_FILE_SIZE = int(sizeof(Campaign));

extern Campaign gCampaign;

// True when the campaign can be played: 1-50 blocks, a start prestige and rewards of 0 or
// more, player nation 1-20, a description name, every used block with a scenario, every
// name terminated and a plain file name (or empty), and every branch list of a used block
// made of jumps to blocks 1 .. count-1 or won/lost, with conditions on blocks 1 .. count-1,
// ended by an all-zero branch after which nothing follows. Logs the first fault
// ("ERROR : campaign %s ...", with where for the file name).
bool CheckCampaign(const Campaign& campaign, const char* where);

// Checks a whole .cam image and copies it into *out; false (logged with where) for a size
// other than 31944 bytes or a campaign CheckCampaign refuses, and *out is unchanged then.
bool ReadCampaignImage(const u8* image, size_t size, const char* where, Campaign* out);
// Reads and checks the .cam file at path into *out, changing nothing else. A file that
// cannot be opened logs "could not load %s scenario file \n"; one of the wrong size or
// that fails CheckCampaign is refused with an "ERROR : " line. *out is unchanged then.
bool ReadCampaignFile(const char* path, Campaign* out);
// ReadCampaignFile into gCampaign: the last campaign stays whole when the file is refused.
bool LoadCampaignFile(const char* path);
// Writes gCampaign as path (a temporary file renamed over it when every byte is written).
bool SaveCampaignFile(const char* path);

// Block 0 .. blockCount-1 of gCampaign; null for any other.
const CampaignBlock* GetCampaignBlockPtr(int block);
