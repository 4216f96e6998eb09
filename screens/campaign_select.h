// campaign_select.h -- the campaign selection screen (mode 23): the campaign files of the
// scenario folder with their titles, the selected one's description and flag, the
// starting-prestige percentages of players 0 and 1, and the start of a campaign.
#pragma once

#include "platform/types.h"

constexpr int MAX_CAMPAIGN_LIST = 200;

// One listed campaign. A memory record (it owns heap strings), not a file image.
struct CampaignListEntry {
  char* title;         // first line of its description text
  char* fileName;      // the .cam file in the scenario folder
  char* description;   // the rest of its description text
  u8 nation;           // player nation 1-20
};

extern CampaignListEntry gCampaignList[MAX_CAMPAIGN_LIST];
extern s16 gCampaignCount;     // entries used
extern s16 gCampaignListTop;   // entry shown in row 0
extern s16 gCampaignSel;       // selected entry, -1 none

// Lists every .cam file whose campaign loads and whose description text exists, sorted by
// file name without regard to case; a file name of more than 24 characters is not listed,
// since a campaign save keeps it in 25 bytes.
void BuildCampaignList();
void FreeCampaignList();

void InitCampaignScreen();
void DrawCampaignScreen();
// Back (and Esc): the list goes, the start menu.
void OnCampaignScreenCancel();
// Start (or a second click on the selected title): player 0 human, player 1 the computer,
// then the selected campaign from its first scenario. False, the screen kept, when nothing
// is selected or the campaign does not load; a first scenario that does not load brings the
// screen back with its list.
bool StartSelectedCampaign();
