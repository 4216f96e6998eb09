// campaign_progress.cpp -- the running campaign's progress record and the rules between its
// scenarios.
//
// Owns gCampaignProgress, gCampaignActive, gCampaignBlock and the two campaign dates. Every
// block and name read from gCampaign was checked when the campaign loaded, so a block index
// taken from it (or from a checked save) needs no second check here.
#include "game/campaign_progress.h"

#include <cstdio>
#include <cstring>

#include "game/dossier.h"
#include "game/game_files.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/replacements.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "platform/debug_log.h"

CampaignProgress gCampaignProgress;
u8 gCampaignActive = 0;
s16 gCampaignBlock = 0;
u8 gPrevScenarioYear = 99, gPrevScenarioMonth = 0;
u8 gCampaignYear = 0, gCampaignMonth = 0;

namespace {

constexpr int NO_PREVIOUS_YEAR = 99;
constexpr int RESULT_LOST = 3;
constexpr int DOSSIER_RESULT_MAX = 2;   // a result slot above this is free
constexpr int TRIGGER_PRESTIGE_MAX = 65535;

s32 gRecordedArmyValue = 0;   // player 0's core army after the last refit
char gBlockTitleCopy[CAMPAIGN_TITLE_SIZE];

bool IsCampaignBlock(int block) { return block >= 0 && block < gCampaign.blockCount && block < CAMPAIGN_MAX_BLOCKS; }

void RefitCampaignUnit(Unit* unit)
{
  int amount = 0;
  if (ResupplyQuote(unit, 0, &amount, true)) {
    // Deliberate cap: a refit fills the load, it never goes past it.
    const int full = 2 * GetMaxAmmo(unit);
    const int ammo = unit->ammo + 2 * amount;
    unit->ammo = u8(ammo > full ? (full > 255 ? 255 : full) : ammo);
  }
  const int cap = 10 + unit->level;
  if (unit->maxStrength > cap)
    unit->maxStrength = u8(cap);
  unit->strength = unit->maxStrength;
  unit->replacementsTaken = 0;
  unit->entrenchPoints = 0;
  unit->entrenchment = 0;
}

// The dossier of player 0 counts the result and lists it with the block's title.
void RecordDossierResult(int block, int result)
{
  Dossier& dossier = gDossiers[0];
  ++dossier.resultCounts[result];
  dossier.campaignCaptures += dossier.scenarioCaptures;
  dossier.scenarioCaptures = 0;
  for (int i = 0; i < DOSSIER_RESULTS; ++i) {
    if (dossier.results[i] <= DOSSIER_RESULT_MAX)
      continue;
    dossier.results[i] = u8(result);
    std::snprintf(dossier.resultTitles[i], DOSSIER_NAME_SIZE, "%.49s", GetCampaignBlockTitle(block));
    return;
  }
}

void SetPlayerPrestige(int player, int amount)
{
  gPrestige[player] = u16(amount < 0 ? 0 : (amount > PRESTIGE_MAX ? PRESTIGE_MAX : amount));
}

}  // namespace

void BeginCampaignProgress()
{
  gCampaignBlock = 0;
  gPrevScenarioYear = NO_PREVIOUS_YEAR;
  gPrevScenarioMonth = 0;
  // No scenario before the first: its new-equipment list is empty.
  gCampaignYear = NO_PREVIOUS_YEAR;
  gCampaignMonth = 0;
  std::memset(gPrestige, 0, sizeof gPrestige);
  ClearDossiers();
  std::memset(gDossiers[0].results, DOSSIER_RESULT_FREE, sizeof gDossiers[0].results);
  SetPlayerPrestige(0, gCampaign.startPrestige);
  gCampaignProgress.prototypeChance = 100;
  gRecordedArmyValue = 0;
}

void RefitCampaignArmy()
{
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = GetUnitPtr(0, slot);
    if (IsUnitSlotInUse(unit) && !(unit->flags & UF_SCENARIO))
      RefitCampaignUnit(unit);
  }
}

s16 ChooseCampaignBranch(int block, int result)
{
  if (!IsCampaignBlock(block) || result < 0 || result >= CAMPAIGN_OUTCOMES)
    return CAMPAIGN_BLOCK_LOST;
  int yields = 0;
  s16 next = 0;
  for (const CampaignBranch& branch : gCampaign.blocks[block].branches[result]) {
    const bool met = branch.condition == 0 || gCampaignProgress.visited[branch.condition] != 0;
    const s16 yield = met ? branch.target : branch.alternative;
    if (yield == 0)
      break;
    next = yield;
    ++yields;
  }
  if (yields >= 2)
    return gCampaignBlock;
  if (yields == 0)
    DebugPrint("campaign block %d outcome %d leads nowhere: the campaign starts again \n", block, result);
  return next;
}

s16 FinishCampaignScenario(int block, int result)
{
  if (!IsCampaignBlock(block) || result < 0 || result >= CAMPAIGN_OUTCOMES) {
    DebugPrint("ERROR : FinishCampaignScenario block %d result %d \n", block, result);
    return CAMPAIGN_BLOCK_LOST;
  }
  // 1. The finished scenario's date; player 0's units start a turn.
  gPrevScenarioYear = u8(gScenario.startYear);
  gPrevScenarioMonth = u8(gScenario.startMonth);
  StartPlayerTurn(0);
  // 2. The core army refitted, and its value recorded for the next scenario's charge.
  RefitCampaignArmy();
  gRecordedArmyValue = SumUnitValues(0, 0);
  // 3. The dossier, 5. the block played.
  RecordDossierResult(block, result);
  gCampaignProgress.visited[block] = 1;
  gCampaignProgress.results[block] = u8(result);
  // 6. The next block, 7. the reward replaces the prestige.
  gCampaignBlock = ChooseCampaignBranch(block, result);
  SetPlayerPrestige(0, gCampaign.blocks[block].outcomes[result].reward);
  return gCampaignBlock;
}

bool LoadCampaignBlockScenario(bool starting)
{
  const CampaignBlock* block = GetCampaignBlockPtr(gCampaignBlock);
  char path[GAME_PATH_SIZE];
  if (block == nullptr || !MakeScenPath(block->scenario, path)) {
    DebugPrint("failed to load campaign scenario %s\n", block != nullptr ? block->scenario : "");
    return false;
  }
  DebugPrint("Load this campaign scenario = %s \n", path);
  if (!LoadScenario(path, true, true)) {
    DebugPrint("failed to load campaign scenario %s\n", path);
    return false;
  }
  std::snprintf(gCampaignProgress.blockTitles[gCampaignBlock], CAMPAIGN_TITLE_SIZE, "%.299s",
                TextOf(TEXT_SCENARIO, gScenario.titleId));
  if (!starting) {
    gCampaignYear = u8(gScenario.startYear);
    gCampaignMonth = u8(gScenario.startMonth);
    return true;
  }
  const char* leader = GetLeaderName(gScenario.players[0].nations[0]);
  if (leader[0] == 0)
    DebugPrint("Failure GetLeaderName \n");
  else
    SetDossierLeaderName(0, leader);
  return true;
}

int GiveCampaignGiftUnit(int lastResult)
{
  if (!gCampaignActive || gCampaignBlock <= 0
      || (lastResult != 0 && gCampaignProgress.prototypeChance < 100))
    return -1;
  const int equipment = PickPrototypeEquipment();
  if (equipment == 0)
    return -1;
  const s16 slot = CreateUnit(UnitDef{s16(equipment), 0, 0, 0, 0, 0, -1});
  Unit* unit = GetUnitPtr(0, slot);
  if (unit == nullptr)
    return -1;
  unit->nation = u8(gScenario.players[0].nations[0]);
  unit->flags |= UF_GIFT;
  return slot;
}

s32 GetRecordedArmyValue(int player) { return player == 0 ? gRecordedArmyValue : 0; }

void RecordCampaignLevelUp(int slot, int level)
{
  if (slot < 0 || slot >= CAMPAIGN_LEVEL_UP_SLOTS || level < 1 || level > CAMPAIGN_LEVELS || gCampaignBlock < 0
      || gCampaignBlock >= CAMPAIGN_MAX_BLOCKS)
    return;
  gCampaignProgress.levelUps[slot][level - 1] = u8(gCampaignBlock + 1);
}

int GetCampaignLevelUpBlock(int slot, int entry)
{
  if (slot < 0 || slot >= CAMPAIGN_LEVEL_UP_SLOTS || entry < 0 || entry >= CAMPAIGN_LEVELS)
    return 0;
  return gCampaignProgress.levelUps[slot][entry];
}

const char* GetCampaignBlockTitle(int block)
{
  // A copy with its terminator: the record comes from a save as it stands.
  gBlockTitleCopy[0] = 0;
  if (block >= 0 && block < CAMPAIGN_MAX_BLOCKS)
    std::snprintf(gBlockTitleCopy, sizeof gBlockTitleCopy, "%.*s", CAMPAIGN_TITLE_SIZE - 1,
                  gCampaignProgress.blockTitles[block]);
  return gBlockTitleCopy;
}

void AddCampaignTriggerPrestige(int amount)
{
  const int total = int(gCampaignProgress.triggerPrestige) + amount;
  gCampaignProgress.triggerPrestige = u16(total < 0 ? 0 : (total > TRIGGER_PRESTIGE_MAX ? TRIGGER_PRESTIGE_MAX : total));
}
