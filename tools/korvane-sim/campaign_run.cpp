// campaign_run.cpp -- korvane-sim --campaign: a campaign played from its first block to its
// end through the rules of campaign progression.
//
// Player 0 keeps the place of the campaign's player (its army, experience and prestige carry
// over, as a human's do), but the computer plays its turns like every other player's. Per
// block it prints the result and the core army; at the end whether the campaign was won and
// the state hash.
#include <cstdio>
#include <cstring>

#include "ai/ai_turn.h"
#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/game_files.h"
#include "game/new_equipment.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/state_hash.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "screens/end_screen.h"
#include "shell/pending.h"
#include "tools/korvane-sim/sim_game.h"

namespace {

void SetUpCampaignPlayers()
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& record = gScenario.players[p];
    if (record.nations[0] == 0) {
      gPlayerTable[p].inGame = 0;
      continue;
    }
    SetPlayerEntry(p, record.western, record.stance);
    gPlayerTable[p].computer = p == 0 ? 0 : 1;
  }
  gIAm = IAM_NONE;
}

void PrintCoreArmy()
{
  int units = 0, levels = 0;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit& u = gUnitTable[0][slot];
    if (u.status == US_FREE || (u.flags & UF_SCENARIO))
      continue;
    ++units;
    levels += u.level;
  }
  std::printf("  core army: %d units, %d levels, prestige %d\n", units, levels, int(gPrestige[0]));
}

// The block's first turn: the gift and the new equipment as the campaign gives them, and no
// purchase phase, since nobody sits at the army roster.
void StartCampaignBlock(int lastResult, int* gift, int* newTypes)
{
  SetUpCampaignPlayers();
  *gift = GiveCampaignGiftUnit(lastResult);
  BuildNewEquipList(gScenario.players[0].nations[0], gPrevScenarioYear, gPrevScenarioMonth, gCampaignYear,
                    gCampaignMonth);
  *newTypes = gEquipListCount;
  gPlayerTable[0].computer = 1;   // StartFirstTurn: straight into turn 1
  StartFirstTurn(true, 0);
  gPlayerTable[0].computer = 0;
}

// One campaign from its first block to its end; false when a scenario does not load.
bool PlayCampaign(const SimOptions& o, int game, bool* won)
{
  char cam[GAME_PATH_SIZE];
  SetSeed(o.seed + game);
  std::memset(&gCampaignProgress, 0, sizeof gCampaignProgress);
  std::snprintf(gCampaignProgress.camFileName, sizeof gCampaignProgress.camFileName, "%s", o.campaign.c_str());
  if (!MakeScenPath(o.campaign.c_str(), cam) || !LoadCampaignFile(cam)) {
    std::fprintf(stderr, "korvane-sim: cannot load the campaign %s\n", o.campaign.c_str());
    return false;
  }
  SetUpCampaignPlayers();
  gCampaignActive = 1;
  BeginCampaignProgress();
  if (!LoadCampaignBlockScenario(true))
    return false;
  std::printf("campaign %d seed %d: %s\n", game + 1, o.seed + game, o.campaign.c_str());
  int lastResult = -1;
  for (int played = 0; played < CAMPAIGN_MAX_BLOCKS * CAMPAIGN_OUTCOMES; ++played) {
    // 1. The block's scenario, played to its end.
    const int block = gCampaignBlock;
    int gift = -1, newTypes = 0;
    StartCampaignBlock(lastResult, &gift, &newTypes);
    GameOutcome outcome{};
    PlayStartedScenario(o, &outcome);
    lastResult = GetCampaignScenarioResult();
    std::printf("  block %d %s: %s on turn %d; gift %s, %d new types\n", block, gCampaign.blocks[block].scenario,
                ResultName(lastResult), outcome.turn, gift >= 0 ? "given" : "none", newTypes);
    // 2. The rules between scenarios, then the next block or the end.
    const s16 next = FinishCampaignScenario(block, lastResult);
    PrintCoreArmy();
    if (next >= CAMPAIGN_BLOCK_WON) {
      *won = next == CAMPAIGN_BLOCK_WON;
      std::printf("campaign %d: %s after %d scenarios; state hash %016llx\n", game + 1, *won ? "won" : "lost",
                  played + 1, static_cast<unsigned long long>(HashGameState()));
      gCampaignActive = 0;
      return true;
    }
    if (!LoadCampaignBlockScenario(false))
      return false;
  }
  std::fprintf(stderr, "korvane-sim: the campaign does not end\n");
  return false;
}

}  // namespace

bool PlayCampaigns(const SimOptions& o)
{
  int won = 0;
  for (int g = 0; g < o.games; ++g) {
    ResetAiStats();
    bool campaignWon = false;
    if (!PlayCampaign(o, g, &campaignWon))
      return false;
    won += campaignWon ? 1 : 0;
  }
  std::printf("won %d of %d campaigns\n", won, o.games);
  return true;
}
