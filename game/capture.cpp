// capture.cpp -- the trigger rewards of captured trigger hexes.
//
// Changes the hex's trigger bit, gPrestige, the capturing unit, its player's air points and
// the campaign record. Rewards roll the recorded dice.
#include "game/air_missions.h"
#include "game/capture.h"

#include "game/campaign_progress.h"
#include "game/combat_losses.h"
#include "game/combat_values.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "net/combat_messages.h"
#include "net/session.h"
#include "shell/message_window.h"
#include "shell/sound_effects.h"

constexpr int TRIGGER_SOUND = 5;
constexpr int TRIGGER_TEXT_SECONDS = 3;
constexpr int PROTOTYPE_CHANCE_LIMIT = 90;

// Rewards ------------------------------------------------------------------------------

static bool GivePrototype(const Unit* unit)
{
  if (!gCampaignActive || unit->owner != 0 || gCampaignBlock <= 0 || gCampaignProgress.prototypeChance >= PROTOTYPE_CHANCE_LIMIT)
    return false;
  gCampaignProgress.prototypeChance = 100;
  return true;
}

static bool GiveAirPoints(const Unit* unit)
{
  if (GetAirSupremacy(unit->side) < 50)
    return false;
  ScenarioPlayer& player = gScenario.players[unit->owner];
  player.airPoints = static_cast<s16>(player.airPoints + RollDice(3, 6));
  return true;
}

static bool GiveLeader(Unit* unit)
{
  if (unit->leader != 0)
    return false;
  unit->leaderChance = 100;
  return CreateLeader(unit, LEADER_REQUEST_RANDOM, 1);
}

static bool GiveExperience(Unit* unit)
{
  if (unit->level >= 6)
    return false;
  GainExperience(100, unit);
  return true;
}

static void GivePrestige(const Unit* unit)
{
  const int amount = gScenario.triggerPrestige[unit->side];
  ChangePrestige(amount, unit->owner, 0);
  if (gCampaignActive && unit->owner == 0)
    AddCampaignTriggerPrestige(amount);
}

// The first reward from the rolled one on that can be given; prestige always can.
static int GiveTriggerReward(int first, Unit* unit)
{
  for (int reward = first; reward < TRIGGER_PRESTIGE; ++reward) {
    bool given = false;
    switch (reward) {
    case TRIGGER_PROTOTYPE: given = GivePrototype(unit); break;
    case TRIGGER_AIR_POINTS: given = GiveAirPoints(unit); break;
    case TRIGGER_LEADER: given = GiveLeader(unit); break;
    case TRIGGER_EXPERIENCE: given = GiveExperience(unit); break;
    default: break;
    }
    if (given)
      return reward;
  }
  GivePrestige(unit);
  return TRIGGER_PRESTIGE;
}

static int RewardTextId(int reward)
{
  switch (reward) {
  case TRIGGER_PROTOTYPE: return 517;
  case TRIGGER_AIR_POINTS: return 516;
  case TRIGGER_LEADER: return 514;
  case TRIGGER_EXPERIENCE: return 515;
  default: return 513;
  }
}

int GoodTrigger(int x, int y, Unit* unit, bool fromMessage)
{
  if (unit == nullptr || unit->owner >= MAX_PLAYERS || unit->side > 1)
    return 0;
  // 1. Once per side; the reward's dice are this action's own unless a record runs.
  ScenarioHex* cell = ScenarioCellPtr(x, y);
  cell->bits &= ~(HEX_TRIGGER_SIDE0 << unit->side);
  const u8 savedRecord = gDiceRecord;
  const u8 savedPlayback = gDicePlayback;
  const bool ownRecord = !fromMessage && !gDiceRecord;
  if (ownRecord) {
    ResetDiceRecord();
    gDiceRecord = 1;
    gDicePlayback = 0;
  }
  // 2. The reward.
  const int first = RollDice(1, 5);
  PlaySoundEffect(TRIGGER_SOUND, 0);
  const int reward = GiveTriggerReward(first, unit);
  // 3. Its text, for the side that gained it.
  if (!gNetworkGame || gViewSide == unit->side) {
    const char* text = TextOf(2, RewardTextId(reward));
    ShowTimedMessage(text != nullptr ? text : "", TRIGGER_TEXT_SECONDS, 1);
  }
  // 4. A reward drawn inside another action's record travels in that action's message.
  if (ownRecord)
    MessageGoodTrigger(x, y, unit, 1);
  if (ownRecord) {
    gDiceRecord = savedRecord;
    gDicePlayback = savedPlayback;
  }
  return reward;
}
