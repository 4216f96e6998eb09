// turn.cpp -- the turn sequence, the active unit and the per-turn unit resets.
//
// Changes gCurrentPlayer, gCurrentUnit, the players' done flags and the units' turn flags.
// The frame loop calls NextPlayer and NewTurn after a computer turn; End Turn and the
// END_OF_TURN applier call EndTurn, which runs the same change on every machine.
#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/army.h"
#include "game/screen_hooks.h"
#include "game/turn.h"

#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/replacements.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "game/weather.h"
#include "net/game_actions.h"
#include "net/replay.h"
#include "net/session.h"
#include "net/turn_messages.h"
#include "net/unit_messages.h"
#include "platform/debug_log.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/clock_thread.h"
#include "shell/sound_effects.h"
#include "shell/screen.h"

const u8 gEntrenchRate[22] = {0, 3, 1, 2, 2, 1, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const u8 gTerrainDefence[20] = {0, 3, 0, 2, 2, 1, 2, 0, 0, 0, 0, 4, 1, 0, 0, 0, 2, 0, 0, 0};

constexpr int ABILITY_FAST_ENTRENCH = 21;
constexpr int ATTACHMENT_ENGINEERS = 2;
constexpr int TANK_ENTRENCH_MAX = 2;
constexpr int SOUND_TURN_COMES = 2;

// A unit the cycling offers: on the map, may still move, not set aside.
static bool CanUnitAct(const Unit* unit)
{
  return unit->status == US_ON_MAP && (unit->flags & UF_CAN_MOVE)
      && !(unit->flags & UF_SET_ASIDE);
}

int NextUnitToAct()
{
  if (GetPlayerPtr(gCurrentPlayer) == nullptr)
    return -1;
  const int start = gCurrentUnit >= 0 && gCurrentUnit < MAX_UNITS ? gCurrentUnit + 1 : 0;
  for (int i = 0; i < MAX_UNITS; ++i) {
    const int slot = (start + i) % MAX_UNITS;
    if (CanUnitAct(&gUnitTable[gCurrentPlayer][slot]))
      return slot;
  }
  return -1;
}

int PrevUnitToAct()
{
  if (GetPlayerPtr(gCurrentPlayer) != nullptr) {
    const bool hasCurrent = gCurrentUnit >= 0 && gCurrentUnit < MAX_UNITS;
    const int start = hasCurrent ? gCurrentUnit - 1 + MAX_UNITS : MAX_UNITS - 1;
    const int count = hasCurrent ? MAX_UNITS - 1 : MAX_UNITS;
    for (int i = 0; i < count; ++i) {
      const int slot = (start - i) % MAX_UNITS;
      if (CanUnitAct(&gUnitTable[gCurrentPlayer][slot]))
        return slot;
    }
  }
  gCurrentUnit = -1;
  return -1;
}

bool AnyOtherUnitCanAct()
{
  if (GetPlayerPtr(gCurrentPlayer) == nullptr)
    return false;
  for (int slot = 0; slot < MAX_UNITS; ++slot)
    if (slot != gCurrentUnit && CanUnitAct(&gUnitTable[gCurrentPlayer][slot]))
      return true;
  return false;
}

bool SetUnitActive(int player, int slot, bool centre, bool fromMessage)
{
  // 1. Only the current player's units on the map; a message may name any slot.
  Unit* unit = GetUnitPtr(player, slot);
  if (player != gCurrentPlayer || unit == nullptr || unit->status != US_ON_MAP) {
    DebugPrint("SetUnitActive FAILED for unit[%d][%d] \n", player, slot);
    return false;
  }
  // 2. The other machines follow.
  if (!fromMessage)
    MessageSetUnitActive(player, slot, centre ? 1 : 0);
  // 3. The unit becomes active with its undo state and move map.
  gCurrentUnit = static_cast<s16>(slot);
  SaveUndoState(unit);
  FillMoveMaps(unit, 255, 255);
  // 4. A human watching its own side sees the unit.
  const Player& current = gPlayerTable[player];
  if (!current.computer && current.side == gViewSide && centre)
    CentreViewOnObject(unit->mapObject, 0);
  // 5. Redraw; a new active unit ends any undo.
  RedrawMapObjects();
  gCanUndoMove = 0;
  return true;
}

void StartPlayerTurn(int player)
{
  const Player* entry = GetPlayerPtr(player);
  if (entry == nullptr || !entry->inGame)
    return;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = &gUnitTable[player][slot];
    if (unit->status != US_ON_MAP)
      continue;
    // 1. A mission aircraft left over from the last turn goes home.
    if (GetUnitEquipmentOrNone(unit).equipClass == CLASS_TAC_BOMBER) {
      gMissionAircraft = unit;
      RemoveMissionAircraft();
      if (unit->status != US_ON_MAP)
        continue;
    }
    // 2. Fresh flags and movement.
    unit->flags &= ~(UF_SPOT_FIRED | UF_SPOT_MOVED | UF_FIRED | UF_MOVED | UF_FINISHED
                     | UF_EXTRA_ATTACK_USED | UF_OVERRAN | UF_SET_ASIDE | UF_REACTIVE_FIRED);
    unit->flags |= UF_CAN_ATTACK | UF_CAN_MOVE;
    ResetMovement(unit);
    // 3. Deliberate: this is the nibble of the level to the other side; the viewed side's
    // own units are shown at full level.
    if (entry->side == gViewSide)
      unit->visibility = static_cast<u8>((unit->visibility & 0xF0) | 4);
    // 4. Out of ammunition: no attack.
    if (gLimitedAmmo && unit->ammo == 0)
      unit->flags &= ~UF_CAN_ATTACK;
    // 5. Suppression lasts one turn.
    unit->suppression = 0;
  }
  RecalcSpotting(player);
}

void ResetUnitTurnFlags(int player)
{
  if (!IsPlayerInGame(player))
    return;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = &gUnitTable[player][slot];
    if (unit->status != US_ON_MAP)
      continue;
    unit->attacksSuffered = 0;
    unit->flags &= ~(UF_MOVED | UF_REACTIVE_FIRED | UF_FIRED | UF_EXTRA_ATTACK_USED | UF_OVERRAN
                     | UF_IN_DEPLOY_LIST);
    unit->flags |= UF_CAN_ATTACK | UF_CAN_MOVE;
    ResetMovement(unit);
  }
}

void UpdateEntrenchment(Unit* unit)
{
  if (unit == nullptr)
    return;
  const Equipment& equipment = GetUnitEquipmentOrNone(unit);
  const int equipClass = equipment.equipClass < 22 ? equipment.equipClass : 0;
  const int rate = gEntrenchRate[equipClass];
  const bool tank = equipClass == CLASS_TANK;
  const int ceiling = tank ? TANK_ENTRENCH_MAX : ENTRENCH_MAX;
  // 1. Who may dig in at all.
  if (rate == 0 || unit->entrenchment >= ceiling || (unit->flags & (UF_MOVED | UF_OVERRAN)))
    return;
  // 2. Points by the terrain's defence.
  const int terrain = TerrainAt(unit->x, unit->y);
  const int defence = gTerrainDefence[terrain < 20 ? terrain : 0];
  const bool fast = (equipment.flags & EQUIP_FAST_ENTRENCH)
      || HasLeaderAbility(unit, ABILITY_FAST_ENTRENCH) || HasAttachment(unit, ATTACHMENT_ENGINEERS);
  int points = unit->entrenchPoints + rate * (defence + (fast ? 3 : 1)) + unit->level;
  // 3. Levels at 4, 13, 22, 31, 40 points.
  while (unit->entrenchment < ceiling && points >= unit->entrenchment * 9 + 4) {
    points -= unit->entrenchment * 9 + 4;
    ++unit->entrenchment;
  }
  unit->entrenchPoints = static_cast<u8>(points > 255 ? 255 : points);
  // 4. Digging in is the unit's whole action.
  unit->flags |= UF_FINISHED;
  unit->flags &= ~(UF_CAN_ATTACK | UF_CAN_MOVE);
}

void UpdatePlayerEntrenchment(int player)
{
  if (!IsPlayerInGame(player))
    return;
  for (int slot = 0; slot < MAX_UNITS; ++slot)
    if (gUnitTable[player][slot].status == US_ON_MAP)
      UpdateEntrenchment(&gUnitTable[player][slot]);
}

// Makes the player's first unit that may act the active one (or none).
static void ActivateFirstUnit(int player)
{
  const int slot = NextUnitToAct();
  if (slot < 0) {
    gCurrentUnit = -1;   // not the last player's slot
    return;
  }
  SetUnitActive(player, slot, true, false);
}

// NextPlayer's steps.
static int PassToNextPlayer(int delay)
{
  // 1. The ending player's idle units resupply and dig in.
  int ending = gCurrentPlayer;
  if (static_cast<unsigned>(ending) >= MAX_PLAYERS) {
    ending = 0;
    gCurrentPlayer = 0;
  } else {
    AutoResupplyPlayer(ending);
    UpdatePlayerEntrenchment(ending);
    // 2. It is done for this turn.
    gPlayerTable[ending].done = 1;
  }
  // 3. The next in-game player that is not done takes over.
  for (int i = 1; i < MAX_PLAYERS; ++i) {
    const int next = (ending + i) % MAX_PLAYERS;
    const Player& entry = gPlayerTable[next];
    if (!entry.inGame || entry.done)
      continue;
    SetViewPlayer(next);
    ResetUnitTurnFlags(ending);
    StartPlayerTurn(next);
    UpdateVisibilityAll(entry.side);
    gCurrentPlayer = static_cast<s16>(next);
    ActivateFirstUnit(next);
    OpenBriefing(delay);
    SetTurnClock(gTurnTimeLimit);
    RefreshMainButtons();
    return next;
  }
  // 4. Everybody has moved.
  return -1;
}

// Every machine of a network game makes the turn change itself, so nothing inside it (the
// first unit made active) is sent; a replay recording keeps the game as the turn begins.
int NextPlayer(int delay)
{
  MuteGameActions();
  const int next = PassToNextPlayer(delay);
  UnmuteGameActions();
  if (next != -1)
    TurnChangeHook();
  return next;
}

// NewTurn's steps.
static bool BeginNewTurn(bool checkEnd, int delay)
{
  // 1. The last player's units enter the new turn fresh.
  if (gCurrentPlayer >= 0)
    ResetUnitTurnFlags(gCurrentPlayer);
  // 2. The date moves on, except into the first turn.
  if (gFirstTurn)
    gFirstTurn = 0;
  else
    AdvanceDate();
  // 3. Every player is not done again; the first of them plays.
  gCurrentPlayer = -1;
  gCurrentUnit = -1;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    Player& entry = gPlayerTable[p];
    if (!entry.inGame)
      continue;
    entry.done = 0;
    RefundAirPoints(p);
    DeployReinforcements(p);
    if (gCurrentPlayer >= 0)
      continue;
    gCurrentPlayer = static_cast<s16>(p);
    SetViewPlayer(p);
    StartPlayerTurn(p);
    RecalcSpotting(gViewPlayer);
    RecalcSpotting(p);
    UpdateVisibilityAll(entry.side);
    RefreshMainButtons();
    SetTurnClock(gTurnTimeLimit);
  }
  // 4. Its first unit is active.
  ActivateFirstUnit(gCurrentPlayer);
  // 5. The end of the scenario, else the weather and the briefing.
  if (!checkEnd)
    return true;
  if (IsScenarioOver()) {
    OpenEndScreen();
    return false;
  }
  UpdateWeather();
  OpenBriefing(delay);
  return true;
}

// Made on every machine and kept by a replay recording, as NextPlayer's change.
bool NewTurn(bool checkEnd, int delay)
{
  MuteGameActions();
  const bool goesOn = BeginNewTurn(checkEnd, delay);
  UnmuteGameActions();
  TurnChangeHook();
  return goesOn;
}

void StartFirstTurn(bool checkEnd, int delay)
{
  // 1. No result yet. The fog of war is on: a game of computers only switched it off, and
  // choosing the view switches it off again when there is still no human.
  gScenarioResult = 255;
  gFogOfWar = 1;
  // 2. Every player's units start full and fresh.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const Player& entry = gPlayerTable[p];
    if (!entry.inGame || entry.done)
      continue;
    for (int slot = 0; slot < MAX_UNITS; ++slot)
      if (gUnitTable[p][slot].status != US_FREE)
        RefillAmmo(&gUnitTable[p][slot]);
    ResetUnitTurnFlags(p);
    StartPlayerTurn(p);
    UpdateVisibilityAll(entry.side);
  }
  // 3. A later campaign scenario begins with the purchase phase on the army roster of the
  // human who moves first; whoever moved last in the scenario before does not decide it.
  int first = 0;
  while (first < MAX_PLAYERS && !gPlayerTable[first].inGame)
    ++first;
  const Player* current = GetPlayerPtr(first);
  if (gCampaignActive && gCampaignBlock != 0 && current != nullptr && !current->computer) {
    gCurrentPlayer = static_cast<s16>(first);
    gRosterPurchasePhase = 1;
    SetGameMode(GM_FORCES, 1);
    return;
  }
  // 4. Turn 1.
  InitWeather();
  gTurn = 1;
  gFirstTurn = 1;
  NewTurn(checkEnd, delay);
}

void EndTurn(bool fromMessage)
{
  // 1. A local end of turn records the dice of the change for the other machines.
  const u8 wasRecording = gDiceRecord;
  const u8 wasPlayingBack = gDicePlayback;
  if (!fromMessage) {
    gDiceRecord = 1;
    gDicePlayback = 0;
    ResetDiceRecord();
  }
  // 2. The next player, or a new turn.
  if (NextPlayer(fromMessage ? 1 : 0) == -1)
    NewTurn(true, fromMessage ? 1 : 0);
  // 3. Tell this machine's player, or the others.
  if (fromMessage) {
    if (gCurrentPlayer == gIAm)
      PlaySoundEffect(SOUND_TURN_COMES, 0);
    return;
  }
  MessageEndTurn();
  gDiceRecord = wasRecording;
  gDicePlayback = wasPlayingBack;
}

int NextPlayerNotDone()
{
  int last = -1;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    if (gPlayerTable[p].inGame && gPlayerTable[p].done)
      last = p;
  if (last >= 0)
    gCurrentPlayer = static_cast<s16>(last);
  else if (static_cast<unsigned>(gCurrentPlayer) >= MAX_PLAYERS)
    gCurrentPlayer = 0;
  for (int i = 1; i <= MAX_PLAYERS; ++i) {
    const int next = (gCurrentPlayer + i) % MAX_PLAYERS;
    if (gPlayerTable[next].inGame && !gPlayerTable[next].done)
      return next;
  }
  return 0;
}
