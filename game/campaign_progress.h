// campaign_progress.h -- the state of a running campaign, as campaign saves carry it.
//
// gCampaignProgress is one raw 16247-byte record; a campaign save stores it whole after the
// current campaign block. Main thread only.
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
