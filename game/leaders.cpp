// leaders.cpp -- the leader records, leader emergence and the ability tests.
//
// Owns gLeaders. Slots are re-marked from the units at every allocation, so the leaders of
// destroyed units free themselves. CreateLeader rolls the recorded dice; its ability
// re-roll is bounded, so a record past its 200 dice (which answers a constant) still ends.
#include "game/leaders.h"

#include <cstring>

#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "shell/sound_effects.h"

Leader gLeaders[MAX_PLAYERS][MAX_LEADERS];

// Infantry 1, Tank 2, Recon 3, Antitank 4, Air Defense 5, Artillery 6, Helicopter 7,
// Tac Bomber 8.
const u8 gLeaderClassPower[CLASS_COUNT] = {0, 1, 2, 3, 4, 0, 0, 0, 6, 5, 0,
                                           8, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0};

constexpr int ABILITY_RANGE = 5;
constexpr int LEADER_ROLL_REQUESTED = 120;
constexpr int LEADER_ROLL_BASE = 10;
constexpr int ABILITY_REROLLS = 100;
constexpr int ABILITY_COUNT = LEADER_ABILITY_LAST - LEADER_ABILITY_FIRST + 1;
constexpr int SOUND_LEADER_SIDE1 = 3;
constexpr int SOUND_LEADER_SIDE0 = 4;

void ClearLeaderTable()
{
  std::memset(gLeaders, 0, sizeof gLeaders);
}

Leader* GetUnitLeader(const Unit* unit)
{
  if (unit == nullptr || unit->owner >= MAX_PLAYERS || unit->leader < 1 || unit->leader > MAX_LEADERS)
    return nullptr;
  return &gLeaders[unit->owner][unit->leader - 1];
}

int AllocLeaderSlot(int player)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS)
    return -1;
  Leader* leaders = gLeaders[player];
  for (int i = 0; i < MAX_LEADERS; ++i)
    leaders[i].flags &= ~LEADER_IN_USE;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit& unit = gUnitTable[player][slot];
    if (unit.status != US_FREE && unit.leader >= 1 && unit.leader <= MAX_LEADERS)
      leaders[unit.leader - 1].flags |= LEADER_IN_USE;
  }
  for (int i = 0; i < MAX_LEADERS; ++i) {
    if (leaders[i].flags & LEADER_IN_USE)
      continue;
    leaders[i].flags |= LEADER_IN_USE;
    leaders[i].nameId = static_cast<s16>(RandomLeaderNameId(gScenario.players[player].nations[0]));
    return i;
  }
  return -1;
}

void FreeLeaderSlot(int player, int slot)
{
  if (static_cast<unsigned>(player) < MAX_PLAYERS && static_cast<unsigned>(slot) < MAX_LEADERS)
    gLeaders[player][slot].flags &= ~LEADER_IN_USE;
}

static bool IsAircraftClass(int c) { return c >= CLASS_FIGHTER && c <= CLASS_AIRTRANS; }
static bool IsShipClass(int c) { return c >= CLASS_UBOAT && c <= CLASS_LIGHT_CRUISER; }
static bool IsGroundClass(int c) { return c < CLASS_FIGHTER; }

bool LeaderAbilityFits(int ability, const Unit* unit)
{
  if (unit == nullptr)
    return false;
  const Equipment& equipment = GetEquipmentOrNone(unit->currentEquipment);
  const int c = equipment.equipClass;
  const bool gunOrAd = c == CLASS_ARTILLERY || c == CLASS_AIR_DEFENSE;
  const bool ship = IsShipClass(c);
  const bool ground = IsGroundClass(c);
  switch (ability) {
  case 11: case 12: case 40:
    return !gunOrAd;
  case 14:
    return (gCampaignActive || gInEditor) && !(unit->flags & UF_GIFT);
  case 16: case 26: case 35:
    return (ground && !gunOrAd) || ship;
  case 17: case 41:
    return c == CLASS_INFANTRY;
  case 18: case 25: case 38:
    return IsAircraftClass(c);
  case 19:
    return c != CLASS_TANK && !gunOrAd;
  case 21:
    return c == CLASS_INFANTRY && !(equipment.flags & EQUIP_BRIDGING);
  case 24:
    return c != CLASS_RECON && c != CLASS_HELICOPTER;
  case 27:
    return (ground && c != CLASS_AIR_DEFENSE) || ship;
  case 28:
    return !gunOrAd && !(equipment.flags & EQUIP_LIGHT_INFANTRY);
  case 30:
    return c == CLASS_INFANTRY || c == CLASS_ANTITANK || c == CLASS_AIR_DEFENSE;
  case 31:
    return c == CLASS_TANK;
  case 33: case 43:
    return ground || ship;
  case 37:
    return ((ground && !gunOrAd && c != CLASS_ANTITANK) || ship) && equipment.range > 1;
  case 42:
    return c == CLASS_ARTILLERY;
  default:
    return true;
  }
}

// True when the roll just made was the constant past the 200th recorded die.
static bool WasDiceFallback()
{
  return (gDiceRecord || gDicePlayback) && gDiceIndex > DICE_TABLE_SIZE;
}

static bool IsFittingAbility(int ability, const Unit* unit)
{
  return ability >= LEADER_ABILITY_FIRST && ability <= LEADER_ABILITY_LAST
      && LeaderAbilityFits(ability, unit);
}

// A personal ability that suits the unit: d35 + 8 until one fits. Bounded: once the dice
// answer their constant, or after 100 refusals, the first fitting ability upward from the
// last roll (cyclically) is taken; ability 9 suits every class, so the scan ends.
static int RollLeaderAbility(const Unit* unit)
{
  int ability = RollDice(1, ABILITY_COUNT) + LEADER_ABILITY_FIRST - 1;
  for (int refused = 0; !IsFittingAbility(ability, unit); ++refused) {
    if (WasDiceFallback() || refused >= ABILITY_REROLLS) {
      int scan = ((ability - LEADER_ABILITY_FIRST) % ABILITY_COUNT + ABILITY_COUNT) % ABILITY_COUNT;
      for (int i = 0; i < ABILITY_COUNT; ++i) {
        const int candidate = (scan + i) % ABILITY_COUNT + LEADER_ABILITY_FIRST;
        if (LeaderAbilityFits(candidate, unit))
          return candidate;
      }
      return LEADER_ABILITY_FIRST;
    }
    ability = RollDice(1, ABILITY_COUNT) + LEADER_ABILITY_FIRST - 1;
  }
  return ability;
}

bool CreateLeader(Unit* unit, int requestedAbility, int announce)
{
  // 1. Who may have a leader at all.
  if (unit == nullptr || unit->leader != 0)
    return false;
  const Equipment& own = GetEquipmentOrNone(unit->ownEquipment);
  const int c = own.equipClass;
  if (c == CLASS_FORT || (own.flags & EQUIP_SUPPLY) || c == CLASS_FIGHTER || c == CLASS_TAC_BOMBER
      || c == CLASS_AIRTRANS || IsShipClass(c) || c >= CLASS_COUNT || gLeaderClassPower[c] == 0)
    return false;
  // 2. The roll; a failed one makes the next likelier.
  const int limit = requestedAbility != 0 ? LEADER_ROLL_REQUESTED : unit->leaderChance + LEADER_ROLL_BASE;
  if (RollDice(1, 100) > limit) {
    const int chance = unit->leaderChance + RollDice(1, 10);
    unit->leaderChance = static_cast<u8>(chance > 255 ? 255 : chance);
    return false;
  }
  // 3. A slot, the class power and the personal ability.
  const int slot = AllocLeaderSlot(unit->owner);
  if (slot < 0)
    return false;
  Leader& leader = gLeaders[unit->owner][slot];
  unit->leader = static_cast<u8>(slot + 1);
  leader.classPower = gLeaderClassPower[c];
  if (requestedAbility != 0 && requestedAbility != LEADER_REQUEST_RANDOM) {
    RollDice(1, ABILITY_COUNT);   // deliberate: a requested leader still uses one die
    leader.ability = static_cast<u8>(requestedAbility);
  } else {
    leader.ability = static_cast<u8>(RollLeaderAbility(unit));
  }
  // 4. The announcement.
  if (announce)
    PlaySoundEffect(unit->side == 1 ? SOUND_LEADER_SIDE1 : SOUND_LEADER_SIDE0, 0);
  return true;
}

bool HasLeaderAbility(const Unit* unit, int ability)
{
  const Leader* leader = GetUnitLeader(unit);
  return leader != nullptr && (leader->ability == ability || leader->classPower == ability);
}

struct LeaderNameRange {
  s16 base;
  s16 count;
};

// Name ranges of text slot 3 by nation 0-20.
static const LeaderNameRange gLeaderNames[MAX_EQUIP_NATIONS] = {
    {373, 83}, {373, 83}, {273, 40}, {0, 67},   {343, 30}, {67, 36},  {67, 36},
    {313, 30}, {163, 30}, {103, 30}, {133, 30}, {213, 30}, {486, 23}, {193, 20},
    {456, 30}, {243, 30}, {0, 67},   {273, 40}, {509, 20}, {486, 23}, {103, 110},
};

int RandomLeaderNameId(int nation)
{
  const LeaderNameRange range = static_cast<unsigned>(nation) < MAX_EQUIP_NATIONS
                                    ? gLeaderNames[nation]
                                    : gLeaderNames[0];
  return range.base + RollDice(1, range.count) - 1;
}

const char* GetLeaderName(int nation)
{
  return TextOf(TEXT_NAMES, RandomLeaderNameId(nation));
}

int GetUnitRange(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  const int range = GetEquipmentOrNone(unit->currentEquipment).range;
  if (range == 0)
    return 0;
  return HasLeaderAbility(unit, ABILITY_RANGE) ? range + 1 : range;
}
