// campaign_script.h -- the campaign script and its compiler into a Campaign record.
//
// A script is words separated by blanks, tabs and line ends, read in lower case; a word
// starts at its first letter or digit. At the top level: "start_prestige n",
// "generic_win_cine name", "generic_loss_cine name", "description name", "player_nation
// code" and blocks. A block opens with "begin_campaign label" (its index is its place
// among the blocks, from 0) and holds "scenario", "open_cine", "open_text", "open_voice"
// names, "prestige_mod n", "prestige_cap n" and outcomes; "end" or "end_campaign" closes
// it. An outcome ("brilliant_victory", "victory", "minor_victory", "lost") holds "reward
// n", "victory_cine", "victory_text", "victory_voice" names, up to five "branch label"
// each optionally followed by "if label" and then "else label", and "game_over_won name"
// or "game_over_lost name"; "end" closes it.
//
// The compiler reads the whole script, logs every fault with its line ("ERROR : campaign
// script <name> line <n>: ...") and fails when there was any, so a damaged script never
// becomes a campaign file. Main thread only.
#pragma once

#include <cstddef>

#include "game/campaign.h"
#include "platform/types.h"

// Compiles a script image into *out (zeroed first). name is used in the log lines. Returns
// the number of faults; *out is a checked campaign only when it is 0.
int CompileCampaignImage(const char* text, size_t size, const char* name, Campaign* out);

// Reads the script at scriptPath and compiles it; when it compiled without a fault,
// gCampaign holds it and it is written as camPath. False (logged) otherwise, and then
// neither gCampaign nor the file at camPath changes.
bool CompileCampaignScriptFile(const char* scriptPath, const char* camPath);
