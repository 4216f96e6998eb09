// ai_attack.cpp -- attack judgement by the combat forecast, and the attack phases.
#include "ai/ai_attack.h"

#include <algorithm>

#include "ai/ai_movement.h"
#include "ai/ai_support.h"
#include "ai/ai_turn.h"
#include "game/combat.h"
#include "game/combat_values.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/victory.h"

// Judges attacks by forecasting the combat and grading the losses, then moves and fires the
// computer's units on those grades. EvaluateAttack grades one pair, ChooseAttackTarget keeps the
// best accepted target from where a unit stands, and MoveIntoAttackPosition repeats that choice
// from the hexes in reach. SureKillPass and AttackPhase walk the player's unit slots through these
// steps until the action budget runs out or a result is set. This table, indexed by defender grade
// and then mode, holds the lowest attacker grade accepted: defender grade 5 needs 6 in normal mode
// but only 4 in bold mode.
const u8 gAiAcceptTable[9][5] = {
  {2, 2, 2, 2, 2}, {4, 4, 2, 4, 4}, {5, 4, 4, 5, 4}, {5, 4, 4, 5, 4}, {6, 6, 2, 4, 7},
  {5, 6, 4, 5, 7}, {7, 7, 4, 5, 7}, {7, 7, 5, 5, 7}, {7, 7, 7, 7, 7},
};

// The round of AttackPhase in which a class acts, indexed by the unit's own class. The rounds run
// from 0 to 4, so a class marked 5 gets no turn there.
const u8 gAiAttackRound[22] = {5, 4, 3, 4, 3, 4, 2, 5, 1, 0, 1, 2, 2, 5, 3, 3, 2, 5, 5, 2, 2, 2};

// The map layer a class looks for targets on: 0 ground, 1 air, 2 for a class that picks no target
// at all.
const u8 gAiTargetLayer[22] = {2, 0, 0, 0, 0, 0, 0, 2, 0, 1, 1, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0};

static int ClassIndex(int equipClass)
{
  // An out-of-range class falls back to entry 0, which holds round 5 and layer 2, so such a unit
  // gets neither a turn in AttackPhase nor a target.
  return (equipClass >= 0 && equipClass < 22) ? equipClass : 0;
}

// Grades both sides from the strengths the forecast leaves in the combat slots, then looks the
// pair up in the acceptance table. The units must already have the positions to be judged, and
// distance must match them.
bool EvaluateAttack(AiAttackEval* e)
{
  Unit* a = e->attacker;
  Unit* d = e->defender;
  const bool close = IsCloseCombat(a, d, e->distance, false);
  bool predicted = false;
  if (CanAttackTarget(a, d, e->distance, true, false, close)) {
    ++gAiStats.predictions;
    predicted = PerformAttack(a, d, e->distance, false, true, false, false, false);
  }
  // No forecast: the slots still hold another pair's numbers, so refuse.
  if (!predicted) {
    e->attackerGrade = 7;
    e->defenderGrade = 8;
    return false;
  }
  // Slot 0 is the attacker and slot 1 the defender. The units keep their real strength, so the
  // difference is the predicted loss.
  const int aS = gCombatants[0].unit.strength;
  const int dS = gCombatants[1].unit.strength;
  const int aL = std::max(0, a->strength - aS);
  const int dL = std::max(0, d->strength - dS);
  const int A = gCombatants[0].unitValue;
  const int D = gCombatants[1].unitValue;
  auto mul = [](int x, int y) { return u16(u16(x) * u16(y)); };
  // Losses are weighed by unit value, with one point shifted against the side being tested. With
  // losses 5 and 2 and values 10 and 12, 4 * 10 beats 3 * 12 and 5 is more than 2 + 2, so the
  // attacker is ahead: grade 3 for it and 6 for the defender before adjustments.
  const bool attackerAhead = mul(aL - 1, A) > mul(dL + 1, D) && aL > dL + 2;
  const bool defenderAhead = mul(dL - 1, D) > mul(aL + 1, A);
  int ag;
  // The order of the tests matters: destruction, near destruction and zero losses are settled
  // before the value comparison is consulted.
  if (aS == 0)
    ag = 1;
  else if (aS == 1 && aL > 0)
    ag = 2;
  else if (aL == 0)
    ag = 7;
  else if (dL == 0)
    ag = 4;
  else if (attackerAhead)
    ag = aL >= 5 ? 3 : 4;
  else if (defenderAhead)
    ag = 6;
  else
    ag = 5;
  // The adjustments can carry the grade outside 1 to 7: an attacker without losses gets 7, then 8
  // when not careful, then 9 against artillery. The table comparison only needs a minimum, so that
  // does no harm.
  if (!e->careful)
    ++ag;
  if (e->onVictoryHex)
    ag = std::max(0, ag - 2);
  int dg;
  if (dS == 0)
    dg = 1;
  else if (dS == 1 && dL > 0)
    dg = 2;
  else if (dL == 0)
    dg = d->entrenchment > 0 ? 7 : 8;
  else if (aL == 0)
    dg = 4;
  else if (attackerAhead)
    dg = 6;
  else if (defenderAhead)
    dg = dL >= 5 ? 3 : 4;
  else
    dg = 5;
  const int defenderClass = GetOwnEquipmentClass(d);
  // A destroyed artillery or recon unit drops from grade 1 to 0, the easiest row of the table.
  if (defenderClass == CLASS_ARTILLERY && dg != 0) {
    --dg;
    ++ag;
  } else if (defenderClass == CLASS_RECON && dg != 0) {
    --dg;
  }
  e->attackerGrade = u8(ag);
  e->defenderGrade = u8(dg);
  // Grade 8, an unentrenched defender that loses nothing, is refused before the lookup. The
  // sure-kill mode accepts only a defender left with at most one strength point, or one lifted to
  // grade 2 by its class.
  if (dg > 7 || (e->mode == AI_MODE_SURE_KILL && dg > 2))
    return false;
  return ag >= gAiAcceptTable[dg][std::min<int>(e->mode, 4)];
}

static bool IsSeenBy(const Unit* target, int side)
{
  (void)side;
  return !gFogOfWar || (target->visibility & 0x0F) >= 2;
}

Unit* ChooseAttackTarget(Unit* unit, int careful, int mode, int* attackerGrade, int* defenderGrade)
{
  *attackerGrade = 0;
  *defenderGrade = 8;
  if (unit == nullptr || unit->status != US_ON_MAP || GetEquipmentSlot(unit) == 1)
    return nullptr;
  const int c = ClassIndex(GetCurrentClass(unit));
  const int layer = gAiTargetLayer[c];
  if (layer == 2)
    return nullptr;
  // With range 0 a tactical bomber finds only a target on its own hex.
  const int r = c == CLASS_TAC_BOMBER ? 0 : GetUnitRange(unit);
  const int X = unit->x, Y = unit->y;
  const u32 hexBits = ScenarioCellPtr(X, Y)->bits;
  const bool onVictory = (hexBits & HEX_VICTORY) && !(c >= CLASS_ARTILLERY && c <= CLASS_HELICOPTER);
  Unit* best = nullptr;
  // The scan box is clamped to leave out the outermost rows and columns of the map. It is one hex
  // taller than the range each way, and the distance test below trims the surplus.
  for (int x = std::max(1, X - r); x <= std::min(X + r, AiMapWidth() - 2); ++x)
    for (int y = std::max(1, Y - r - 1); y <= std::min(Y + r + 1, AiMapHeight() - 2); ++y) {
      // A fighter looks at the ground layer on its own hex, where the air layer would hold the
      // fighter itself.
      const int scanLayer = (c == CLASS_FIGHTER && x == X && y == Y) ? 0 : layer;
      Unit* t = AiOccupant(x, y, scanLayer);
      if (t == nullptr || t == unit || t->status != US_ON_MAP || GetPlayerSide(t->owner) == unit->side
          || !IsSeenBy(t, unit->side))
        continue;
      const int distance = HexDistance(X, Y, x, y);
      if (distance > r)
        continue;
      AiAttackEval e{unit, t, 0, 8, s16(distance), u8(careful), u8(mode), u8(onVictory ? 1 : 0)};
      if (!EvaluateAttack(&e))
        continue;
      // On equal defender grades the first target found stays, so the scan order decides ties.
      if (best == nullptr || e.defenderGrade < *defenderGrade) {
        best = t;
        *attackerGrade = e.attackerGrade;
        *defenderGrade = e.defenderGrade;
      }
    }
  return best;
}

// Measures the distance afresh, since either unit may have moved since the judgement, and rebuilds
// the occupancy map even when no attack took place.
bool AiAttack(Unit* unit, Unit* target)
{
  // The target must still stand where it was judged, and still be an enemy.
  if (!AiOwnsUnit(unit) || target == nullptr || target->status != US_ON_MAP || target->side == unit->side)
    return false;
  const int distance = HexDistance(unit->x, unit->y, target->x, target->y);
  const bool took = PerformAttack(unit, target, distance, false, false, true, true, false);
  RebuildOccupancy();
  if (took)
    ++gAiStats.attacks;
  return took;
}

void FireBeforeMoving(Unit* unit)
{
  int ag, dg;
  Unit* t = ChooseAttackTarget(unit, 0, AI_MODE_FIRE_FIRST, &ag, &dg);
  if (t != nullptr && GetEquipmentSlot(unit) == 0)
    AiAttack(unit, t);
}

void LeaveTransport(Unit* unit)
{
  // Only a unit really carried acts; a unit in its own equipment keeps its movement.
  if (!AiOwnsUnit(unit) || GetEquipmentSlot(unit) != 1)
    return;
  const int c = GetCurrentClass(unit);
  if (c == CLASS_AIRTRANS || c == CLASS_SEA_TRANS) {
    // Without a free hex to land on, the unit stays aboard.
    if (FindDisembarkHexes(unit) && gDisembarkHexCount > 0)
      DisembarkUnit(unit, gDisembarkHexes[0].x, gDisembarkHexes[0].y, false);
    RebuildOccupancy();
    return;
  }
  if (CanChangeMount(unit, 0))
    ChangeMount(unit, 0, false);
}

// Tries each reachable hex by placing the unit's coordinates there and asking ChooseAttackTarget,
// then moves to the hex with the lowest defender grade. It judges carefully, so the attacker gets
// no bonus point. The caller makes the attack itself.
Unit* MoveIntoAttackPosition(Unit* unit, int mode)
{
  if (!AiOwnsUnit(unit) || GetEquipmentSlot(unit) == 1 || (unit->flags & UF_MOVED) || !(unit->flags & UF_CAN_MOVE)
      || IsHoldingTarget(unit))
    return nullptr;
  const int own = GetOwnEquipmentClass(unit);
  if (own == CLASS_FLAK || own == CLASS_FORT || own == CLASS_ARTILLERY)
    return nullptr;
  FillMoveMaps(unit, 255, 255);
  const int X = unit->x, Y = unit->y, r = unit->movementLeft;
  int bestX = -1, bestY = -1, bestGrade = 99;
  for (int x = std::max(1, X - r); x <= std::min(X + r, AiMapWidth() - 2); ++x)
    for (int y = std::max(1, Y - r); y <= std::min(Y + r, AiMapHeight() - 2); ++y) {
      // FillMoveMaps has marked the hexes the unit cannot reach with 255.
      if (GetMoveCost(x, y) == 255)
        continue;
      // Judged as if standing there; the record goes back on every path.
      unit->x = s16(x);
      unit->y = s16(y);
      int ag, dg;
      Unit* t = ChooseAttackTarget(unit, 1, mode, &ag, &dg);
      unit->x = s16(X);
      unit->y = s16(Y);
      if (t != nullptr && dg < bestGrade) {
        bestGrade = dg;
        bestX = x;
        bestY = y;
      }
    }
  if (bestX < 0)
    return nullptr;
  AiMoveUnitTo(unit, bestX, bestY);
  AiSpendAction();
  // The move may have taken the last hex the scenario turned on.
  if (unit->status != US_ON_MAP || AiResultSet())
    return nullptr;
  // Chosen again from the hex the unit now stands on, so the caller gets a target valid for the
  // real position, or null.
  int ag, dg;
  return ChooseAttackTarget(unit, 1, mode, &ag, &dg);
}

// After an attack the unit follows up: support units reposition, worn units fall back.
static void FollowUp(Unit* unit)
{
  if (!AiOwnsUnit(unit))
    return;
  const int c = GetCurrentClass(unit);
  if (c == CLASS_ARTILLERY || c == CLASS_AIR_DEFENSE)
    PositionSupportUnit(unit, true);
  else if (GetReplacementCount(unit) <= 3)
    AdvanceTowardTarget(unit, false);
  else
    StepAside(unit);
}

// The action is spent even if AiAttack refuses, which keeps the budget falling.
static void AttackAndFollowUp(Unit* unit, Unit* target)
{
  LeaveTransport(unit);
  AiAttack(unit, target);
  AiSpendAction();
  if (!AiResultSet())
    FollowUp(unit);
}

// Gives each unit one try at a near-certain kill, from its place or after a move, and then makes
// it ready to act again.
void SureKillPass(int player)
{
  for (int s = 0; s < MAX_UNITS && gAiActionBudget > 0; ++s) {
    if (AiResultSet())
      return;
    Unit* u = GetUnitPtr(player, s);
    if (!AiOwnsUnit(u) || (u->flags & (UF_FINISHED | UF_FIRED)))
      continue;
    int ag, dg;
    bool attacked = false;
    Unit* t = ChooseAttackTarget(u, 0, AI_MODE_SURE_KILL, &ag, &dg);
    if (t != nullptr) {
      AttackAndFollowUp(u, t);
      attacked = true;
    } else {
      t = MoveIntoAttackPosition(u, AI_MODE_SURE_KILL);
      // The move has already spent the action, so this attack costs no second one.
      if (t != nullptr && AiOwnsUnit(u) && !(u->flags & UF_FIRED))
        attacked = AiAttack(u, t);
    }
    // An overrun, or an attack in this pass, leaves the unit free to act again.
    if (AiOwnsUnit(u) && (attacked || (u->flags & UF_OVERRAN))) {
      if (u->movementLeft > 0) {
        u->flags |= UF_CAN_MOVE;
      } else {
        u->flags |= UF_MOVED;
        u->flags &= ~u32(UF_CAN_MOVE);
      }
      // AttackPhase skips units marked finished or fired, so these flags must go for the unit to
      // get another turn.
      u->flags &= ~u32(UF_FINISHED | UF_FIRED | UF_OVERRAN);
      u->flags |= UF_CAN_ATTACK;
    }
  }
}

void AttackPhase(int player)
{
  const Player* pl = GetPlayerPtr(player);
  if (pl == nullptr)
    return;
  const int baseMode = pl->aiStance == 1 ? AI_MODE_BOLD : AI_MODE_NORMAL;
  for (int round = 0; round <= 4 && gAiActionBudget > 0; ++round)
    for (int s = 0; s < MAX_UNITS && gAiActionBudget > 0; ++s) {
      if (AiResultSet())
        return;
      Unit* u = GetUnitPtr(player, s);
      if (!AiOwnsUnit(u) || (u->flags & (UF_FINISHED | UF_FIRED))
          || gAiAttackRound[ClassIndex(GetOwnEquipmentClass(u))] != round)
        continue;
      const int c = GetCurrentClass(u);
      const bool support = c == CLASS_ARTILLERY || c == CLASS_AIR_DEFENSE;
      const int mode = support ? AI_MODE_BOLD : baseMode;
      int ag, dg;
      // A unit holding a target judges carefully in normal mode, whatever the stance;
      // MoveIntoAttackPosition also refuses to move it.
      Unit* t = IsHoldingTarget(u) ? ChooseAttackTarget(u, 1, AI_MODE_NORMAL, &ag, &dg)
                                   : ChooseAttackTarget(u, 0, mode, &ag, &dg);
      if (t == nullptr && support) {
        // A support unit without a target first takes a new position and then looks again from
        // there.
        PositionSupportUnit(u, false);
        t = ChooseAttackTarget(u, 0, mode, &ag, &dg);
      }
      if (t != nullptr) {
        AttackAndFollowUp(u, t);
        continue;
      }
      t = MoveIntoAttackPosition(u, mode);
      if (t != nullptr && AiOwnsUnit(u) && !(u->flags & UF_FIRED))
        AiAttack(u, t);
    }
}
