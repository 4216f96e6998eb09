// campaign_advance.h -- the campaign between its scenarios as the player sees it: the
// movies, the debriefing and briefing pages, the gift unit and the new equipment, around
// the rules of campaign progression (game/campaign_progress.h).
#pragma once

// After LoadCampaignFile: this machine plays player 0, and the campaign starts with its
// first block. gCampaignActive is the result; false when its first scenario does not load.
bool StartCampaign();

// result -1 starts the campaign; 0-3 goes on after the scenario of block: the result's
// movie and debriefing, the next block's scenario with its movie and briefing, or the end
// of the campaign (won: the high scores, lost: the start menu). False when the next
// scenario does not load; the mode is then the map backdrop, and the caller leaves it.
bool AdvanceCampaign(int block, int result);
