// campaign_run.cpp -- korvane-sim --campaign: a campaign played from its first block to its
// end through the rules of campaign progression.
//
// Player 0 keeps the place of the campaign's player (its army, experience and prestige carry
// over, as a human's do), but the computer plays its turns like every other player's. Per
// block it prints the result and the core army; at the end whether the campaign was won and
// the state hash. --campaign-save N saves the campaign after N scenarios and plays the save
// to the end again.
#include <cstdio>
#include <cstring>

#include "ai/ai_turn.h"
#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/game_files.h"
#include "game/army.h"
#include "game/dossier.h"
#include "game/new_equipment.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/state_hash.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "net/session.h"
#include "platform/files.h"
#include "screens/army_roster.h"
#include "screens/end_screen.h"
#include "shell/game_mode.h"
#include "tools/korvane-sim/sim_game.h"

namespace {

constexpr s32 RESUME_SEED_OFFSET = 7919;   // the dice after the save point
constexpr const char* CAMPAIGN_SAVE_NAME = "korvane-sim.csv";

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

// The dice from here on, the same in a game that was saved and in one that was not: a save
// does not hold them.
void RestartCampaignDice(const SimOptions& o, int game)
{
  const s32 seed = o.seed + game + RESUME_SEED_OFFSET;
  SetSeed(seed + 1);
  SetSeed(seed);
}

// The block's first turn: the gift and the new equipment as the campaign gives them. A later
// block opens with the purchase phase on the army roster, where nobody sits, so it ends at
// once; with a save path the campaign is saved there first, as a player would save it.
bool StartCampaignBlock(int lastResult, int* gift, int* newTypes, const char* save)
{
  SetUpCampaignPlayers();
  *gift = GiveCampaignGiftUnit(lastResult);
  BuildNewEquipList(gScenario.players[0].nations[0], gPrevScenarioYear, gPrevScenarioMonth, gCampaignYear,
                    gCampaignMonth);
  *newTypes = gEquipListCount;
  StartFirstTurn(true, 0);
  if (!gRosterPurchasePhase)
    return true;
  if (save != nullptr && !SaveGameToFile(save, true, false)) {
    std::fprintf(stderr, "korvane-sim: cannot save the campaign as %s\n", save);
    return false;
  }
  return true;
}

// The purchase phase over: turn 1.
void EndPurchasePhase(const SimOptions& o, int game, bool saved)
{
  if (!gRosterPurchasePhase)
    return;
  if (saved)
    RestartCampaignDice(o, game);
  LeaveForcesScreen();
}

struct CampaignEnd {
  bool won = false;
  int scenarios = 0;
  u64 hash = 0;
};

// The campaign's state at its end: the game's hash, then the progress record and the
// campaign player's dossier and prestige mixed in.
u64 HashCampaignEnd()
{
  u64 hash = HashGameState();
  auto mix = [&hash](const void* data, size_t size) {
    const u8* bytes = static_cast<const u8*>(data);
    for (size_t i = 0; i < size; ++i)
      hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  mix(&gCampaignProgress, sizeof gCampaignProgress);
  mix(&gDossiers[0], sizeof gDossiers[0]);
  mix(&gPrestige[0], sizeof gPrestige[0]);
  return hash;
}

// Block after block from the loaded one to the campaign's end. resumed: the block's purchase
// phase came from a save, and its first turn follows. After o.campaignSave scenarios the
// campaign is saved as savePath in the next block's purchase phase.
bool PlayCampaignOn(const SimOptions& o, int game, int played, int lastResult, bool resumed, const char* savePath,
                    CampaignEnd* end)
{
  for (; played < CAMPAIGN_MAX_BLOCKS * CAMPAIGN_OUTCOMES; ++played) {
    // 1. The block's scenario, played to its end.
    const int block = gCampaignBlock;
    int gift = -1, newTypes = 0;
    const bool saveHere = !resumed && o.campaignSave > 0 && played == o.campaignSave;
    if (!resumed && !StartCampaignBlock(lastResult, &gift, &newTypes, saveHere ? savePath : nullptr))
      return false;
    EndPurchasePhase(o, game, saveHere || resumed);
    GameOutcome outcome{};
    PlayStartedScenario(o, &outcome);
    lastResult = GetCampaignScenarioResult();
    std::printf("  block %d %s: %s on turn %d; gift %s, %d new types%s\n", block, gCampaign.blocks[block].scenario,
                ResultName(lastResult), outcome.turn, gift >= 0 ? "given" : "none", newTypes,
                resumed ? " (resumed)" : saveHere ? " (saved before turn 1)" : "");
    resumed = false;
    // 2. The rules between scenarios, then the next block or the end.
    const s16 next = FinishCampaignScenario(block, lastResult);
    PrintCoreArmy();
    if (next >= CAMPAIGN_BLOCK_WON) {
      *end = {next == CAMPAIGN_BLOCK_WON, played + 1, HashCampaignEnd()};
      gCampaignActive = 0;
      return true;
    }
    if (!LoadCampaignBlockScenario(false))
      return false;
  }
  std::fprintf(stderr, "korvane-sim: the campaign does not end\n");
  return false;
}

void ReportCampaignEnd(int game, const char* what, const CampaignEnd& end)
{
  std::printf("%s %d: %s after %d scenarios; state hash %016llx\n", what, game + 1, end.won ? "won" : "lost",
              end.scenarios, static_cast<unsigned long long>(end.hash));
}

// One campaign from its first block to its end; false when a scenario does not load. With
// o.campaignSave, the save made on the way is loaded and played to the end again, which must
// end the same.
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
  char save[GAME_PATH_SIZE];
  if (o.campaignSave > 0 && !MakeSavePath(CAMPAIGN_SAVE_NAME, save))
    return false;
  CampaignEnd end;
  if (!PlayCampaignOn(o, game, 0, -1, false, save, &end))
    return false;
  ReportCampaignEnd(game, "campaign", end);
  *won = end.won;
  if (o.campaignSave <= 0)
    return true;
  // 3. The save, loaded where the player would load it: in the purchase phase.
  if (end.scenarios <= o.campaignSave) {
    std::fprintf(stderr, "korvane-sim: the campaign ended before its save\n");
    return false;
  }
  if (!LoadGameFromFile(save, false) || !gCampaignActive || !gRosterPurchasePhase) {
    std::fprintf(stderr, "korvane-sim: the campaign save %s does not load into the purchase phase\n", save);
    return false;
  }
  SetGameMode(GM_FORCES, 1);
  CampaignEnd resumed;
  if (!PlayCampaignOn(o, game, o.campaignSave, -1, true, save, &resumed))
    return false;
  ReportCampaignEnd(game, "resumed campaign", resumed);
  plat::DeleteFile(save);
  if (resumed.won != end.won || resumed.scenarios != end.scenarios || resumed.hash != end.hash) {
    std::fprintf(stderr, "korvane-sim: the resumed campaign ends otherwise\n");
    return false;
  }
  return true;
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
