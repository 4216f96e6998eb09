// campaign_fixture.cpp -- a small compiled campaign made in code.
#include "tests/support/campaign_fixture.h"

#include <cstdio>

// Builds a campaign in memory as a straight chain of blocks, with no file behind it.
Campaign MakeTestCampaign(int blocks)
{
  Campaign campaign{};
  campaign.blockCount = s16(blocks);
  campaign.startPrestige = 500;
  campaign.playerNation = 1;
  std::snprintf(campaign.descriptionName, sizeof campaign.descriptionName, "campdesc");
  for (int b = 0; b < blocks && b < CAMPAIGN_MAX_BLOCKS; ++b) {
    CampaignBlock& block = campaign.blocks[b];
    std::snprintf(block.scenario, sizeof block.scenario, "scen%d", b);
    for (int r = 0; r < CAMPAIGN_OUTCOMES; ++r) {
      block.outcomes[r].reward = s16(100 * (r + 1));
      const bool last = b + 1 == blocks;
      // With three blocks, blocks 0 and 1 lead to 1 and 2 whatever the outcome; block 2 ends the
      // campaign, lost for outcome 3 and won for the others.
      block.branches[r][0].target = last ? (r == 3 ? CAMPAIGN_BLOCK_LOST : CAMPAIGN_BLOCK_WON) : s16(b + 1);
    }
  }
  return campaign;
}
