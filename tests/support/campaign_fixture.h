// campaign_fixture.h -- a small compiled campaign made in code, for the tests that need one
// the loader accepts.
#pragma once

#include "game/campaign.h"

// blocks blocks (1-50), each playing scenario "scen<b>"; every outcome of block b leads to
// block b + 1, the last block's to the campaign's end (won, or lost after a loss). Player
// nation 1, description "campdesc", start prestige 500, rewards 100 to 400.
Campaign MakeTestCampaign(int blocks);
