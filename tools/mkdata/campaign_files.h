// campaign_files.h -- the data kit's campaign step.
//
// data/campaign/<name>.txt is a campaign script; mkdata compiles it through the game's own
// compiler into <programFolder>/SCENZR/<name>.cam. data/campaign/pages/*.txt are its text
// pages and descriptions, copied into SCENZR as they stand.
#pragma once

// Copies the pages, compiles every script and checks that each file a campaign names (its
// description, scenarios, text pages, movies, voices) is in the program folder. Needs the
// scenario and movie steps. False (logged) on any fault, a script fault included.
bool WriteKitCampaigns(const char* dataFolder, const char* programFolder);
