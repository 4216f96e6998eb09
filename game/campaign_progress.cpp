// campaign_progress.cpp -- the running campaign's progress record.
#include "game/campaign_progress.h"

CampaignProgress gCampaignProgress;
