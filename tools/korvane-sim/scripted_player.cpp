// scripted_player.cpp -- a scripted human's turn, made of the calls the screens make.
#include "tools/korvane-sim/scripted_player.h"

#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/combat.h"
#include "game/combat_values.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/replacements.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "screens/briefing.h"
#include "screens/deploy_panel.h"
#include "shell/animation.h"
#include "shell/game_mode.h"

namespace {

constexpr int NO_DISTANCE = 1000;
constexpr int UNDO_EVERY = 7;        // every seventh moving unit takes its move back once
constexpr int MISSION_EVERY = 3;     // an air mission every third turn
constexpr int WORN_STRENGTH = 5;     // a unit this weak takes replacements when it may

bool Decided()
{
  return gScenarioResult != RESULT_NONE;
}

bool IsAir(const Unit* unit)
{
  return GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR;
}

bool IsHeldBySide(int x, int y, int side)
{
  const ScenarioHex* cell = ScenarioCellPtr(x, y);
  return cell != nullptr && (cell->bits & HEX_OWNER_MASK) != 0 && ((cell->bits & HEX_SIDE) != 0) == (side == 1);
}

// The enemy units the player's side sees, each visited once.
template <typename Visit>
void ForEachSeenEnemy(int side, Visit visit)
{
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (Unit& enemy : gUnitTable[p])
      if (enemy.status == US_ON_MAP && enemy.side != side && IsPlayerInGame(p) && IsUnitVisible(&enemy))
        visit(enemy);
}

// Where the unit heads: the nearest victory hex its side must still take, else the nearest
// enemy it sees.
bool FindGoal(const Unit* unit, int* gx, int* gy)
{
  int best = NO_DISTANCE;
  const int side = unit->side & 1;
  for (int i = 0; i < gVictoryHexCount[side] && i < MAX_VICTORY_HEXES; ++i) {
    const VictoryHexEntry& hex = gVictoryHexes[side][i];
    const int d = HexDistance(unit->x, unit->y, hex.x, hex.y);
    if (!IsHeldBySide(hex.x, hex.y, side) && d < best) {
      best = d;
      *gx = hex.x;
      *gy = hex.y;
    }
  }
  ForEachSeenEnemy(side, [&](const Unit& enemy) {
    const int d = HexDistance(unit->x, unit->y, enemy.x, enemy.y);
    if (best == NO_DISTANCE || d < best - 2) {
      best = d;
      *gx = enemy.x;
      *gy = enemy.y;
    }
  });
  return best != NO_DISTANCE;
}

// The attack a player's click makes: faced on one layer, fought, the action ended.
bool Attack(Unit* unit)
{
  if (!(unit->flags & UF_CAN_ATTACK))
    return false;
  Unit* target = nullptr;
  int range = 0;
  ForEachSeenEnemy(unit->side, [&](Unit& enemy) {
    const int d = HexDistance(unit->x, unit->y, enemy.x, enemy.y);
    if (target == nullptr && CanAttackTarget(unit, &enemy, d, true, false, false)) {
      target = &enemy;
      range = d;
    }
  });
  if (target == nullptr)
    return false;
  if (IsAir(unit) == IsAir(target))
    RotateUnitsToFace(unit, target);
  if (!PerformAttack(unit, target, range, false, false, true, true, false))
    return false;
  if (unit->status == US_ON_MAP)
    EndUnitAction(unit, false, false);
  return true;
}

// The reachable hex nearest the goal that no unit of the unit's layer holds.
bool FindStep(Unit* unit, int gx, int gy, int* sx, int* sy)
{
  FillMoveMaps(unit, 255, 255);
  int best = HexDistance(unit->x, unit->y, gx, gy);
  bool found = false;
  for (int y = 1; y + 1 < gMapHeight; ++y)
    for (int x = 1; x + 1 < gMapWidth; ++x) {
      int p = 0, s = 0;
      if ((x == unit->x && y == unit->y) || GetMoveCost(x, y) == 255
          || GetMoveCellOccupant(x, y, IsAir(unit) ? 1 : 0, &p, &s))
        continue;
      const int d = HexDistance(x, y, gx, gy);
      if (d < best) {
        best = d;
        *sx = x;
        *sy = y;
        found = true;
      }
    }
  return found;
}

// One unit's part of the turn: replacements when worn, else an attack, a move (taken back
// and made again now and then) and an attack from where it stopped.
void ActWithUnit(Unit* unit, int* moved, ScriptPause pause)
{
  if (!SetUnitActive(unit->owner, unit->slot, true, false))
    return;
  pause();
  if (unit->strength <= WORN_STRENGTH && CanReplace(unit)) {
    DoReplacements(unit, false);
    return;
  }
  if (Attack(unit) || Decided() || unit->status != US_ON_MAP || !(unit->flags & UF_CAN_MOVE))
    return;
  int gx = 0, gy = 0, sx = 0, sy = 0;
  if (!FindGoal(unit, &gx, &gy) || !FindStep(unit, gx, gy, &sx, &sy))
    return;
  const bool undo = ++*moved % UNDO_EVERY == 0;
  if (!MoveUnitComplete(unit, sx, sy, true, false) || Decided())
    return;
  if (undo && gCanUndoMove) {
    pause();
    AbortMove(unit, false);
    if (!MoveUnitComplete(unit, sx, sy, true, false) || Decided())
      return;
  }
  pause();
  if (unit->status == US_ON_MAP)
    Attack(unit);
}

// The deployment panel's placement of every unit that waits in reserve, then its Done.
void DeployReserve(int player, ScriptPause pause)
{
  gLastPlacedUnit = -1;
  BuildPlaceTable(player);
  for (int i = gPlaceCount - 1; i >= 0; --i) {
    Unit* unit = GetUnitPtr(player, gPlaceTable[i].slot);
    if (unit == nullptr)
      continue;
    for (int y = 1; y + 1 < gMapHeight && unit->status == US_RESERVE; ++y)
      for (int x = 1; x + 1 < gMapWidth && unit->status == US_RESERVE; ++x) {
        if (!CanPlaceUnitAt(x, y, unit) || (TerrainAt(x, y) == TERRAIN_OCEAN && !IsAir(unit)))
          continue;
        unit->flags = (unit->flags & ~(UF_SPOT_FIRED | UF_SPOT_MOVED | UF_FIRED | UF_MOVED | UF_FINISHED))
                      | UF_CAN_ATTACK | UF_CAN_MOVE;
        ResetMovement(unit);
        if (PlaceUnit(x, y, unit, 0, 1, 0)) {
          gLastPlacedUnit = unit->slot;
          RemoveFromPlaceTable(unit->slot);
          RebuildOccupancy();
          pause();
        }
      }
  }
  OnDeployDone();
}

// The purchase screen's buy of the cheapest ground unit the prestige pays for.
void BuyUnit(int player)
{
  PurchaseRequest best{};
  int bestCost = gPrestige[player] + 1;
  for (int equipClass : {CLASS_INFANTRY, CLASS_RECON, CLASS_ANTITANK, CLASS_TANK, CLASS_ARTILLERY}) {
    BuildBuyList(equipClass, gScenario.players[player].nations[0], gScenario.startYear, gScenario.startMonth, 0, 0);
    for (int i = 0; i < gEquipListCount; ++i) {
      PurchaseRequest request{};
      request.equipment = gEquipList[i];
      request.player = static_cast<s16>(player);
      request.priceKind = PRICE_SCENARIO;
      const int cost = PurchaseCost(request);
      if (cost >= 0 && cost < bestCost) {
        best = request;
        bestCost = cost;
      }
    }
  }
  if (bestCost <= gPrestige[player])
    PurchaseUnit(best);
}

// The air-mission menu's strike, or a reconnaissance when no strike target is seen.
void FlyMission(int player)
{
  for (int type : {MISSION_STRIKE, MISSION_RECON}) {
    if (gScenario.players[player].airPoints < gAirMissionCost[type] || !CanFlyAirMission(nullptr, type, player))
      continue;
    LaunchAirMission(player, type, nullptr, false);
    if (gMissionAircraft == nullptr)
      continue;
    bool flown = false;
    ForEachSeenEnemy(GetPlayerSide(player), [&](const Unit& enemy) {
      if (!flown && IsLegalAirTarget(enemy.x, enemy.y, gMissionAircraft))
        flown = DoTheAirMission(enemy.x, enemy.y, false);
    });
    if (flown)
      return;
    CancelAirMission();
  }
}

}  // namespace

void PlayScriptedTurn(int player, ScriptPause pause)
{
  // 1. The briefing's continue, and the deployment it leads to. The notice of arrived
  // reinforcements, a box that waits for a click, is taken as read.
  gArrivedUnits[player].any = 0;
  if (gGameMode == GM_BRIEFING)
    FullScreenButton();
  if (gGameMode == GM_DEPLOY)
    DeployReserve(player, pause);
  if (gGameMode != GM_MAIN_MAP)
    SetGameMode(GM_MAIN_MAP, 1);
  // 2. What the prestige and the air points buy.
  BuyUnit(player);
  DeployReserve(player, pause);
  if (gTurn % MISSION_EVERY == player % MISSION_EVERY && !Decided()) {
    FlyMission(player);
    if (!Decided() && gGameMode != GM_MAIN_MAP)
      SetGameMode(GM_MAIN_MAP, 1);
    pause();
  }
  // 3. Every unit on the map acts once.
  int moved = 0;
  for (int slot = 0; slot < MAX_UNITS && !Decided(); ++slot) {
    Unit* unit = GetUnitPtr(player, slot);
    if (unit != nullptr && unit->status == US_ON_MAP && !(unit->flags & UF_FINISHED) && !IsAir(unit))
      ActWithUnit(unit, &moved, pause);
  }
}
