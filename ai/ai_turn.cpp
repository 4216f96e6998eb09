// ai_turn.cpp -- the computer's turn: planning, then the action passes in their fixed order.
#include "ai/ai_turn.h"

#include <algorithm>

#include "ai/ai_air.h"
#include "ai/ai_attack.h"
#include "ai/ai_concentrations.h"
#include "ai/ai_movement.h"
#include "ai/ai_objectives.h"
#include "ai/ai_purchase.h"
#include "ai/ai_support.h"
#include "game/combat_values.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/screen_hooks.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "platform/clock.h"
#include "shell/map_surface.h"
#include "shell/screen.h"

// Plays a computer player's turn in one call: RunComputerTurn settles reserves and transports, has
// the planning steps write orders and targets into the unit records, then lets RunActionPasses
// carry them out. Two globals tie the steps together: gAiPlayer names the player while the turn
// runs, and gAiActionBudget limits the passes. The order matters, because later stages start from
// the positions, orders and flags the earlier ones left. A scenario result ends the passes early.
s16 gAiActionBudget = 0;
s16 gAiPlayer = -1;
AiStats gAiStats = {};
AiTimer gAiTimer = nullptr;

void ResetAiStats() { gAiStats = AiStats{}; }

static u32 AiNow()
{
  return gAiTimer != nullptr ? gAiTimer() : plat::TimeMs();
}

// Shared helpers ----------------------------------------------------------------------------

int AiMapWidth() { return std::clamp<int>(gMapWidth, 0, SCEN_MAX_WIDTH); }
int AiMapHeight() { return std::clamp<int>(gMapHeight, 0, SCEN_MAX_HEIGHT); }

bool AiResultSet() { return gScenarioResult != RESULT_NONE; }

void AiSpendAction()
{
  if (gAiActionBudget > 0)
    --gAiActionBudget;
  ++gAiStats.actions;
}

bool AiOwnsUnit(const Unit* unit)
{
  // Between turns gAiPlayer is -1 and no unit qualifies, so code that tests this first, such as
  // PositionSupportUnit, does nothing outside a computer turn.
  return unit != nullptr && unit->status == US_ON_MAP && gAiPlayer >= 0 && unit->owner == gAiPlayer;
}

Unit* AiOccupant(int x, int y, int layer)
{
  int p, s;
  if (!GetMoveCellOccupant(x, y, layer, &p, &s))
    return nullptr;
  Unit* u = GetUnitPtr(p, s);
  return (u != nullptr && u->status == US_ON_MAP) ? u : nullptr;
}

u8 AiClassValue(const u8* row, int equipClass)
{
  return (equipClass >= 0 && equipClass < AI_PREF_ROW_SIZE) ? row[equipClass] : 0;
}

int AiHexSide(int x, int y)
{
  const ScenarioHex* cell = ScenarioCellPtr(x, y);
  // Ownership is tested first because the side bit alone can only give 0 or 1, not unowned.
  if (GetHexOwner(cell) < 0)
    return 2;
  return (cell->bits & HEX_SIDE) ? 1 : 0;
}

static bool IsAircraftClass(int equipClass)
{
  return equipClass >= CLASS_FIGHTER && equipClass <= CLASS_AIRTRANS;
}

// Planning ----------------------------------------------------------------------------------

bool PlaceReserveUnit(Unit* unit)
{
  // Takes the first hex that fits, scanning column by column from x = 0; when PlaceUnit refuses a
  // hex that CanPlaceUnitAt accepted, the search goes on.
  for (int x = 0; x < AiMapWidth(); ++x)
    for (int y = 0; y < AiMapHeight(); ++y)
      if (CanPlaceUnitAt(x, y, unit) && PlaceUnit(x, y, unit, 1, 0, 1))
        return true;
  return false;
}

void DeployReserves(int player)
{
  for (int s = 0; s < MAX_UNITS; ++s) {
    Unit* u = GetUnitPtr(player, s);
    if (u != nullptr && u->status == US_RESERVE && u->arrivalTurn == 0)
      PlaceReserveUnit(u);
  }
  RebuildOccupancy();
}

void DisembarkAll(int player)
{
  for (int s = 0; s < MAX_UNITS; ++s) {
    Unit* u = GetUnitPtr(player, s);
    if (u == nullptr || u->status != US_ON_MAP || GetEquipmentSlot(u) != 1 || !CanChangeMount(u, 0))
      continue;
    // An air or sea transport sets the unit down beside it; a truck is left where it stands.
    const int c = GetCurrentClass(u);
    if (c == CLASS_AIRTRANS || c == CLASS_SEA_TRANS) {
      // The search fills the shared gDisembarkHexes list, so its first entry is used at once,
      // before another unit's search. With an empty list nothing is disembarked.
      if (FindDisembarkHexes(u) && gDisembarkHexCount > 0)
        DisembarkUnit(u, gDisembarkHexes[0].x, gDisembarkHexes[0].y, false);
    } else {
      ChangeMount(u, 0, false);
    }
  }
  RebuildOccupancy();
}

void SetStandingOrders(int player)
{
  for (int s = 0; s < MAX_UNITS; ++s) {
    Unit* u = GetUnitPtr(player, s);
    if (u == nullptr || (u->status != US_RESERVE && u->status != US_ON_MAP))
      continue;
    // Replaces whatever order the last turn left. A replacement count of 3 gives no order; 4 or
    // more gives a refit, except for aircraft that find no airfield.
    if (GetReplacementCount(u) < 4)
      u->aiOrder = AI_ORDER_NONE;
    else if (IsAircraftClass(GetCurrentClass(u)) && !ChooseAirfield(u, false))
      u->aiOrder = AI_ORDER_NONE;
    else
      u->aiOrder = AI_ORDER_REFIT;
    // A target off the map (never set, or from a file) becomes the unit's own hex.
    if (u->aiOrder == AI_ORDER_NONE
        && (u->aiTargetX < 0 || u->aiTargetY < 0 || u->aiTargetX >= AiMapWidth() || u->aiTargetY >= AiMapHeight())) {
      u->aiTargetX = u->x;
      u->aiTargetY = u->y;
    }
  }
}

void SetResupplyOrders(int player)
{
  if (!gLimitedAmmo)
    return;
  const int mySide = GetPlayerSide(player);
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || GetPlayerSide(p) != mySide)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      Unit* u = &gUnitTable[p][s];
      // Orders from earlier planning stand unless the unit is out of ammo, so this step can follow
      // PlanDefence without undoing the rest of its work.
      if ((u->aiOrder != AI_ORDER_NONE && u->ammo != 0) || u->status < US_ON_MAP)
        continue;
      // With a maximum of 7 the full load is 14, and ammo of 6 or less asks for resupply. A
      // maximum of 0 never does.
      const u8 fullLoad = u8(2 * GetMaxAmmo(u));
      if (fullLoad != 0 && u->ammo < fullLoad / 2)
        u->aiOrder = AI_ORDER_RESUPPLY;
      if (u->aiOrder == AI_ORDER_RESUPPLY && GetReplacementCount(u) != 0)
        u->aiOrder = AI_ORDER_REFIT;
      if (IsAircraftClass(GetCurrentClass(u)) && !ChooseAirfield(u, false))
        u->aiOrder = AI_ORDER_NONE;
    }
  }
}

void PlanDefence(int player)
{
  BuildObjectiveList(player);
  CountThreats(player);
  SetDefendersNeeded(player);
  AssignAllDefenders(player);
  BuyReinforcements(player);
  FillGarrisons(player);
}

void PlanAttackTargets(int player)
{
  FindAttackTargets(player);
  AssignNearestTargets(player);
}

void PlanAttackOrders(int player)
{
  CountFreeUnits(player);
  GiveAttackOrders(player);
}

void HoldUnitsAtTarget(int player)
{
  for (int s = 0; s < MAX_UNITS && gAiActionBudget > 0; ++s) {
    if (AiResultSet())
      return;
    Unit* u = GetUnitPtr(player, s);
    if (AiOwnsUnit(u) && !(u->flags & UF_FINISHED) && IsHoldingTarget(u))
      u->flags &= ~u32(UF_CAN_MOVE);
  }
}

// The turn --------------------------------------------------------------------------------------

// The action passes; false as soon as the scenario result is set.
static bool RunActionPasses(int player)
{
  // Read again before each stage, so once a pass empties the budget the later ones are skipped;
  // the function still returns true if no result is set.
  auto open = [] { return gAiActionBudget > 0; };
  if (open())
    MoveGarrisons(player);
  if (AiResultSet())
    return false;
  if (open())
    CaptureObjectives(player, 3);
  if (AiResultSet())
    return false;
  if (open())
    ReinforceGarrisons(player);
  if (AiResultSet())
    return false;
  if (open())
    RefitPass(player);
  if (AiResultSet())
    return false;
  if (open()) {
    CaptureObjectives(player, 2);
    CaptureObjectives(player, 1);
  }
  if (AiResultSet())
    return false;
  if (open())
    ResupplyPass(player);
  if (AiResultSet())
    return false;
  if (open())
    SendReconToClusters(player);
  if (AiResultSet())
    return false;
  if (open()) {
    StrikeAirDefence(player);
    FlyReconMissions(player);
    // The second strike works on the situation that the first one and the recon flights have left.
    StrikeAirDefence(player);
  }
  if (AiResultSet())
    return false;
  if (open()) {
    const bool offensive = GetPlayerPtr(player)->aiStance == 1;
    // Stance 1 strikes on a 1 or 2 out of 4, a 50% chance; other stances on a 1 out of 5, or 20%.
    if (offensive ? RollDice(1, 4) < 3 : RollDice(1, 5) == 1)
      SupportStrike(player);
  }
  if (AiResultSet())
    return false;
  if (open())
    SureKillPass(player);
  if (AiResultSet())
    return false;
  // Has to come before the attack and movement passes, or units already holding their target could
  // still be moved off it.
  if (open())
    HoldUnitsAtTarget(player);
  if (AiResultSet())
    return false;
  if (open()) {
    AttackPhase(player);
    if (AiResultSet())
      return false;
    AttackPhase(player);
  }
  if (AiResultSet())
    return false;
  if (open()) {
    StrikeAirDefence(player);
    StrikeUnits(player);
  }
  if (AiResultSet())
    return false;
  if (open())
    MoveUnitsToTargets(player);
  if (AiResultSet())
    return false;
  if (open())
    MoveRemainingUnits(player);
  return !AiResultSet();
}

void RunComputerTurn(int player)
{
  gCurrentUnit = -1;
  if (player < 0 || player >= MAX_PLAYERS || !IsPlayerInGame(player))
    return;
  CloseMapPanels();
  if (gStrategicMap)
    ToggleStrategicMap();
  gAiPlayer = s16(player);
  const u32 planStart = AiNow();
  // This step and the next change where units stand, so both precede the analysis of
  // concentrations and the planning built on positions.
  DeployReserves(player);
  DisembarkAll(player);
  AnalyseConcentrations(player);
  SetStandingOrders(player);
  PlanDefence(player);
  SetResupplyOrders(player);
  PlanAttackTargets(player);
  PlanAttackOrders(player);
  const u32 actionStart = AiNow();
  // Unsigned subtraction keeps the elapsed time right even if the clock wraps once in between.
  gAiStats.planMs += actionStart - planStart;
  // Set afresh each turn, so actions left over from the last one do not add up.
  gAiActionBudget = AI_ACTION_BUDGET;
  if (!AiResultSet())
    RunActionPasses(player);
  gAiStats.actionMs += AiNow() - actionStart;
  // The early return above comes before gAiPlayer is set, so this one reset covers every path that
  // set it.
  gAiPlayer = -1;
}
