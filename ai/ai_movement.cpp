// ai_movement.cpp -- the computer's moves: garrisons, captures, refit, resupply and the
// moves toward standing targets.
#include "ai/ai_movement.h"

#include <algorithm>

#include "ai/ai_attack.h"
#include "ai/ai_objectives.h"
#include "ai/ai_support.h"
#include "ai/ai_turn.h"
#include "game/combat_values.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/replacements.h"
#include "game/spotting.h"
#include "game/turn.h"
#include "game/unit_actions.h"
#include "platform/debug_log.h"

namespace {

// Moves the computer player's units while gAiActionBudget lasts. The passes near the end pick
// units by order, class and flags; the helpers before them fill the shared move maps for one unit,
// read them through GetMoveCost, where 255 means out of reach, and settle on a destination. Moves
// made here go through AiMoveUnitTo, or through FireThenMove when the unit may shoot first, and
// both rebuild the occupancy after the attempt. The maps describe the unit they were last filled
// for, so reach must be read before another unit is filled. The passes stop once the budget is
// gone or AiResultSet reports a result.
struct Box {
  int x0, x1, y0, y1;
};

// (x, y) +- r, kept inside 1 .. width - 2 and 1 .. height - 2.
Box BoxAround(int x, int y, int r)
{
  // Near the rim the box shrinks: x 2 with r 5 gives x0 1, not -3. A centre on the rim with r 0
  // gives x0 1 and x1 0, an empty range that upward loops skip.
  return Box{std::max(1, x - r), std::min(x + r, AiMapWidth() - 2), std::max(1, y - r),
             std::min(y + r, AiMapHeight() - 2)};
}

bool IsOnMap(const Unit* unit)
{
  return unit != nullptr && unit->status == US_ON_MAP;
}

bool IsAircraftClass(int equipClass)
{
  return equipClass >= CLASS_FIGHTER && equipClass <= CLASS_AIRTRANS;
}

// The ending StepAside, AdvanceTowardTarget and MoveTowardTarget share: fire first when
// there is ammunition to spare, then move.
bool FireThenMove(Unit* unit, int x, int y)
{
  // Needing more than one round keeps at least one in hand before the shot.
  if (unit->ammo > 1 && !(unit->flags & UF_FIRED)) {
    FireBeforeMoving(unit);
    AiSpendAction();
    // The exchange can remove the unit or settle the game. The action is already spent, so this
    // counts as done and the caller tries nothing else with the unit.
    if (!IsOnMap(unit) || AiResultSet())
      return true;
  }
  if (unit->x == x && unit->y == y)
    return true;
  if (!AiOwnsUnit(unit))
    return false;
  // The destination was chosen before the shot, so the maps are filled again for the board as it
  // now stands.
  FillMoveMaps(unit, 255, 255);
  if (!MoveUnitComplete(unit, x, y, false, false)) {
    RebuildOccupancy();
    return false;
  }
  RebuildOccupancy();
  ++gAiStats.moves;
  // A unit marked as fired is not charged for the move, so a shot that sets UF_FIRED and the move
  // after it cost one action together.
  if (!(unit->flags & UF_FIRED))
    AiSpendAction();
  return true;
}

// The garrison passes: the occupant may change when it is the player's own and may move.
bool OccupantMayLeave(const Unit* occupant)
{
  return AiOwnsUnit(occupant) && !(occupant->flags & (UF_MOVED | UF_FINISHED))
      && (occupant->flags & UF_CAN_MOVE) && GetUnitEquipmentOrNone(occupant).move > 0;
}

}  // namespace

bool AiMoveUnitTo(Unit* unit, int x, int y)
{
  if (unit == nullptr)
    return false;
  if (!AiOwnsUnit(unit)) {
    DebugPrint("ERROR : computer move of unit[%d][%d] refused: not its own \n", unit->owner, unit->slot);
    return false;
  }
  // Already being there is a success that costs no action.
  if (unit->x == x && unit->y == y)
    return true;
  FillMoveMaps(unit, 255, 255);
  const bool moved = MoveUnitComplete(unit, x, y, false, false);
  RebuildOccupancy();
  if (!moved)
    return false;
  ++gAiStats.moves;
  AiSpendAction();
  // A move that ends short of (x, y) has still been counted and charged, yet returns false, so
  // callers must not take false to mean that nothing happened.
  return IsOnMap(unit) && unit->x == x && unit->y == y;
}

// Order 4 is outside the range, so a unit standing on its attack target is not treated as holding
// it.
bool IsHoldingTarget(const Unit* unit)
{
  return unit != nullptr && unit->aiOrder >= AI_ORDER_HOLD && unit->aiOrder <= 3
      && unit->x == unit->aiTargetX && unit->y == unit->aiTargetY;
}

int AdjustedTerrainDefence(const Unit* unit, int x, int y)
{
  const int terrain = TerrainAt(x, y);
  // Terrain numbers from 20 up are read as entry 0 to stay inside the table.
  const int d = gTerrainDefence[terrain < 20 ? terrain : 0];
  if (!IsCloseTerrain(terrain))
    return d;
  const int c = GetCurrentClass(unit);
  if (c == CLASS_INFANTRY)
    return d * 2;
  if (c == CLASS_ARTILLERY || c == CLASS_AIR_DEFENSE || c == CLASS_HELICOPTER)
    return d;
  // Whole-number halving: in close terrain a base of 3 counts 6 for infantry, 3 for artillery and
  // 1 for a tank.
  return d / 2;
}

// Starts from a best value of 0, so a class the row rates 0 is never picked, and on equal values
// the unit assigned earlier stays. The maps are left filled for the last candidate tested, which
// need not be the one returned, so they must be filled again before moving it.
int PickGarrisonUnit(int objective, const u8* row, const Unit* ignored, int x, int y)
{
  if (objective < 0 || objective >= gAiObjectiveCount)
    return AI_NONE;
  const AiObjective& o = gAiObjectives[objective];
  int picked = AI_NONE;
  int best = 0;
  for (int i = 0; i < std::min<int>(o.assigned, AI_OBJECTIVE_UNITS); ++i) {
    Unit* u = ObjectiveUnit(o, i);
    // Allies may count as defenders, but only the player's own units are moved.
    if (!AiOwnsUnit(u))
      continue;
    const int p = AiClassValue(row, GetOwnEquipmentClass(u));
    // Rejecting by value first spares filling the move maps for a unit that could not win anyway.
    if (p <= best)
      continue;
    if (ignored != nullptr)
      FillMoveMaps(u, ignored->owner, ignored->slot);
    else
      FillMoveMaps(u, 255, 255);
    if (GetMoveCost(x, y) != 255) {
      picked = i;
      best = p;
    }
  }
  return picked;
}

bool EnemyThreatens(int hx, int hy, int x, int y, int side, bool spotting, int layer)
{
  const Unit* u = AiOccupant(hx, hy, layer);
  // Under fog of war a unit whose low visibility bits are 0 or 1 is ignored, so the computer does
  // not react to enemies on that evidence.
  if (u == nullptr || u->side == side || ((u->visibility & 0x0F) <= 1 && gFogOfWar))
    return false;
  // With spotting set, the enemy must be able to see (x, y): a spotting range of 3 counts at span
  // 3 but not at span 4. Without it, being in the searched box is enough.
  return !spotting || GetSpottingRange(u, false) >= HexSpan(hx, hy, x, y);
}

bool EnemyNear(int x, int y, int side, bool spotting)
{
  // The wider box is needed for spotting, where range decides; otherwise just enemies within two
  // columns and rows matter.
  const Box b = BoxAround(x, y, spotting ? 6 : 2);
  for (int hx = b.x0; hx <= b.x1; ++hx)
    for (int hy = b.y0; hy <= b.y1; ++hy)
      if (EnemyThreatens(hx, hy, x, y, side, spotting, 0) || EnemyThreatens(hx, hy, x, y, side, spotting, 1))
        return true;
  return false;
}

// Takes the first reachable hex with no enemy near, not the best one. The die chooses between
// column and row order and between opposite starting corners, so the choice varies. The outputs
// are written only on success.
bool ChooseSafeHex(Unit* unit, int* outX, int* outY, bool spotting)
{
  FillMoveMaps(unit, 255, 255);
  const Box b = BoxAround(unit->x, unit->y, unit->movementLeft);
  const int order = RollDice(1, 4);
  const int w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
  if (w <= 0 || h <= 0)
    return false;
  for (int i = 0; i < w * h; ++i) {
    int x, y;
    switch (order) {
      // Column by column: with h 5, step 7 gives column offset 1 and row offset 2. Case 3 does the
      // same from the far corner; the other two go row by row.
      case 1: x = b.x0 + i / h; y = b.y0 + i % h; break;
      case 2: y = b.y0 + i / w; x = b.x0 + i % w; break;
      case 3: x = b.x1 - i / h; y = b.y1 - i % h; break;
      default: y = b.y1 - i / w; x = b.x1 - i % w; break;
    }
    if (GetMoveCost(x, y) != 255 && !EnemyNear(x, y, unit->side, spotting)) {
      *outX = x;
      *outY = y;
      return true;
    }
  }
  return false;
}

bool StepAside(Unit* unit)
{
  int x, y;
  if (!AiOwnsUnit(unit) || !ChooseSafeHex(unit, &x, &y, false))
    return false;
  return FireThenMove(unit, x, y);
}

// Reads the move maps, so they must already hold the reach of the unit in question. The map value
// is used as movement left on arrival: with a minimum of 3, a hex showing 2 is refused.
bool CanStopAt(int x, int y, int side, bool safe, int minimumLeft)
{
  const int cost = GetMoveCost(x, y);
  if (cost == 255 || cost < minimumLeft)
    return false;
  return !safe || !EnemyNear(x, y, side, true);
}

// Looks for a reachable hex strictly closer to the goal than the present one, within the part of
// the movement box that lies toward it. Nothing closer means false, with the outputs untouched.
bool ApproachHex(Unit* unit, int gx, int gy, int* outX, int* outY, bool safe, int minimumLeft)
{
  FillMoveMaps(unit, 255, 255);
  const int X = unit->x, Y = unit->y;
  const Box b = BoxAround(X, Y, unit->movementLeft);
  int best = HexSpan(X, Y, gx, gy);
  // Sector by direction: x from, x to, y from, y to (scanned in that order).
  int xa, xb, ya, yb;
  // The scan starts at the outer edge and works back to the unit, so of equally close hexes the
  // outer one is met first and kept. From (10, 10) with 4 movement and direction 2, x runs 14 down
  // to 10 and y 6 to 14, map size allowing.
  switch (DirectionTo(X, Y, gx, gy)) {
    case 0: xa = b.x0; xb = b.x1; ya = b.y0; yb = Y; break;
    case 1: xa = b.x1; xb = X; ya = b.y0; yb = Y; break;
    case 2: xa = b.x1; xb = X; ya = b.y0; yb = b.y1; break;
    case 3: xa = b.x1; xb = X; ya = b.y1; yb = Y; break;
    case 4: xa = b.x0; xb = b.x1; ya = b.y1; yb = Y; break;
    case 5: xa = b.x0; xb = X; ya = b.y1; yb = Y; break;
    case 6: xa = b.x0; xb = X; ya = b.y0; yb = b.y1; break;
    default: xa = b.x0; xb = X; ya = b.y0; yb = Y; break;
  }
  const int dx = xa <= xb ? 1 : -1, dy = ya <= yb ? 1 : -1;
  bool found = false;
  for (int x = xa;; x += dx) {
    for (int y = ya;; y += dy) {
      const int span = HexSpan(x, y, gx, gy);
      if (span < best && CanStopAt(x, y, unit->side, safe, minimumLeft)) {
        best = span;
        *outX = x;
        *outY = y;
        found = true;
      }
      // Tested after the body because the bounds are inclusive and the step may be +1 or -1.
      if (y == yb)
        break;
    }
    if (x == xb)
      break;
  }
  return found;
}

bool AdvanceTowardTarget(Unit* unit, bool halfMove)
{
  if (!AiOwnsUnit(unit) || IsHoldingTarget(unit))
    return false;
  // An aircraft's refit or resupply target is its airfield, often more than a move away; a
  // ground unit's is stale.
  const bool toAirfield = (unit->aiOrder == AI_ORDER_REFIT || unit->aiOrder == AI_ORDER_RESUPPLY)
      && IsAircraftClass(GetCurrentClass(unit));
  if (!toAirfield && (unit->aiOrder < AI_ORDER_HOLD || unit->aiOrder > AI_ORDER_ATTACK))
    return false;
  // With 7 movement left the half is 3, so hexes reached with less than 3 remaining are refused.
  const int minimum = halfMove ? unit->movementLeft / 2 : 0;
  int x, y;
  if (!ApproachHex(unit, unit->aiTargetX, unit->aiTargetY, &x, &y, false, minimum))
    return false;
  return FireThenMove(unit, x, y);
}

// Tries the target hex itself, then the best defensive hex around it, within 3 when wide and 1
// otherwise. The order is not looked at, just the target fields. False means no destination was
// found or the move failed, and callers may then fall back on AdvanceTowardTarget.
bool MoveTowardTarget(Unit* unit, bool wide, bool halfMove)
{
  if (!AiOwnsUnit(unit))
    return false;
  const int minimum = halfMove ? unit->movementLeft / 2 : 0;
  const int l = wide ? 3 : 1;
  const int tx = unit->aiTargetX, ty = unit->aiTargetY;
  // m is the score a new hex has to beat. Near the target it is the present hex's terrain plus the
  // entrenchment that moving would give up; farther away it stays 0.
  int m = 0;
  if (HexDistance(unit->x, unit->y, tx, ty) <= l)
    m = AdjustedTerrainDefence(unit, unit->x, unit->y) + unit->entrenchment;
  FillMoveMaps(unit, 255, 255);
  int destX = -1, destY = -1;
  const int targetCost = GetMoveCost(tx, ty);
  if (targetCost != 255 && targetCost >= minimum) {
    destX = tx;
    // A position worth 4 or more is not left for a neighbouring hex. At terrain 2 plus
    // entrenchment 1, the unit moves just for a hex worth at least 4.
    destY = ty;
  } else if (m <= 3) {
    const Box b = BoxAround(tx, ty, l);
    for (int x = b.x0; x <= b.x1; ++x)
      for (int y = b.y0; y <= b.y1; ++y) {
        if (x == unit->x && y == unit->y)
          continue;
        const int cost = GetMoveCost(x, y);
        if (cost == 255 || cost < minimum)
          continue;
        const int v = AdjustedTerrainDefence(unit, x, y);
        if (v > m) {
          destX = x;
          destY = y;
          m = v;
        }
      }
  }
  if (destX < 0)
    return false;
  return FireThenMove(unit, destX, destY);
}

// The two garrison passes differ in who may make way for a better garrison.
static void GarrisonPass(int player, bool reinforce)
{
  (void)player;
  for (int k = 0; k < gAiObjectiveCount && gAiActionBudget > 0; ++k) {
    if (AiResultSet())
      return;
    const AiObjective& o = gAiObjectives[k];
    int holder, best, holderPref, bestPref;
    // best serves here as a sign that some assigned unit off the hex is free to move;
    // PickGarrisonUnit makes the real choice because it also tests reach.
    if (!GarrisonStatus(k, &holder, &best, &holderPref, &bestPref) || best >= AI_OBJECTIVE_UNITS)
      continue;
    const u8* row = gAiPrefRows[o.row];
    Unit* occupant = AiOccupant(o.x, o.y, 0);
    if (occupant != nullptr) {
      if (!OccupantMayLeave(occupant))
        continue;
      if (!reinforce) {
        if (occupant->aiOrder != AI_ORDER_REFIT)
          continue;
        // An occupant that can take replacements where it stands does so and keeps the hex.
        if (CanReplace(occupant)) {
          DoReplacements(occupant, false);
          AiSpendAction();
          continue;
        }
        // Two actions are wanted, one to step aside and one to move in. The successor is checked
        // before StepAside, which moves the unit, so the hex is not vacated with nobody able to
        // follow.
        if (gAiActionBudget <= 1 || PickGarrisonUnit(k, row, occupant, o.x, o.y) == AI_NONE || !StepAside(occupant))
          continue;
      } else {
        if (gAiActionBudget <= 1)
          continue;
        const int m = PickGarrisonUnit(k, row, occupant, o.x, o.y);
        const Unit* mu = m != AI_NONE ? ObjectiveUnit(o, m) : nullptr;
        // The newcomer must rate strictly higher. An occupant that GarrisonStatus did not count as
        // holder leaves holderPref at 0.
        if (mu == nullptr || AiClassValue(row, GetOwnEquipmentClass(mu)) <= holderPref || !StepAside(occupant))
          continue;
      }
      // StepAside can return true with the occupant still in place, for instance when its shot
      // settled the game.
      if (occupant->status == US_ON_MAP && occupant->x == o.x && occupant->y == o.y)
        continue;
    }
    // Chosen afresh, since the board has changed and the hex is now really empty.
    const int m = PickGarrisonUnit(k, row, nullptr, o.x, o.y);
    if (m != AI_NONE)
      AiMoveUnitTo(ObjectiveUnit(o, m), o.x, o.y);
  }
}

void MoveGarrisons(int player) { GarrisonPass(player, false); }
void ReinforceGarrisons(int player) { GarrisonPass(player, true); }

void CaptureObjectives(int player, int value)
{
  for (int x = 0; x < AiMapWidth(); ++x)
    for (int y = 0; y < AiMapHeight(); ++y) {
      if (gAiActionBudget <= 0 || AiResultSet())
        return;
      if (AiOccupant(x, y, 0) != nullptr || HexObjectiveValue(x, y, player, false) != value)
        continue;
      const Box b = BoxAround(x, y, 5);
      bool taken = false;
      for (int cx = b.x0; cx <= b.x1 && !taken; ++cx)
        for (int cy = b.y0; cy <= b.y1 && !taken; ++cy) {
          Unit* u = AiOccupant(cx, cy, 0);
          const int c = GetOwnEquipmentClass(u);
          if (u == nullptr || u->owner != player || !AiOwnsUnit(u) || GetEquipmentSlot(u) == 1
              || (u->flags & (UF_MOVED | UF_FINISHED)) || c < CLASS_INFANTRY || c > CLASS_ANTITANK)
            continue;
          // A holder gives up its hex only for one of at least equal value: from a hex worth 3 it
          // will not leave to take a 2, from a 2 it may.
          if (IsHoldingTarget(u) && HexObjectiveValue(u->aiTargetX, u->aiTargetY, player, true) > value)
            continue;
          // Done before the maps are filled, so that the reach is worked out for the unit as it
          // will move.
          LeaveTransport(u);
          FillMoveMaps(u, 255, 255);
          if (GetMoveCost(x, y) == 255)
            continue;
          const bool arrived = AiMoveUnitTo(u, x, y);
          if (gAiActionBudget <= 0 || AiResultSet())
            return;
          // A unit that stopped short leaves taken false, and the search goes on with the next
          // one.
          taken = arrived;
        }
    }
}

// Refit (replacements) and resupply (ammunition) share their pass.
static void SupplyPass(int player, bool refit)
{
  for (int s = 0; s < MAX_UNITS && gAiActionBudget > 0; ++s) {
    if (AiResultSet())
      return;
    Unit* u = GetUnitPtr(player, s);
    if (!AiOwnsUnit(u) || (u->flags & UF_FINISHED))
      continue;
    if (refit ? CanReplace(u) : CanResupply(u)) {
      if (refit)
        DoReplacements(u, false);
      else
        DoResupply(u, false);
      AiSpendAction();
      continue;
    }
    if (!IsAircraftClass(GetCurrentClass(u))) {
      const u8 wanted = refit ? AI_ORDER_REFIT : AI_ORDER_RESUPPLY;
      // A ground unit that cannot be supplied here steps away from visible enemies, unless it
      // stands on a hex worth 3, which is kept.
      if (u->aiOrder == wanted && HexObjectiveValue(u->x, u->y, player, true) != 3)
        StepAside(u);
      continue;
    }
    // An aircraft tries its target or a hex beside it first, then flies as far toward it as it
    // can.
    if (!MoveTowardTarget(u, false, false))
      AdvanceTowardTarget(u, false);
  }
}

void RefitPass(int player) { SupplyPass(player, true); }
void ResupplyPass(int player) { SupplyPass(player, false); }

void MoveUnitsToTargets(int player)
{
  for (int s = 0; s < MAX_UNITS && gAiActionBudget > 0; ++s) {
    if (AiResultSet())
      return;
    Unit* u = GetUnitPtr(player, s);
    // Takes orders 1 to 3 not yet on their hex. Units that cannot get near it in this move are
    // left as they are, with no fallback advance.
    if (!AiOwnsUnit(u) || (u->flags & UF_FINISHED) || u->aiOrder < AI_ORDER_HOLD || u->aiOrder > 3
        || (u->x == u->aiTargetX && u->y == u->aiTargetY))
      continue;
    MoveTowardTarget(u, true, false);
  }
}

void MoveRemainingUnits(int player)
{
  const Player* pl = GetPlayerPtr(player);
  const bool defensive = pl != nullptr && pl->aiStance == 0;
  for (int s = 0; s < MAX_UNITS && gAiActionBudget > 0; ++s) {
    if (AiResultSet())
      return;
    Unit* u = GetUnitPtr(player, s);
    // On the defensive a well dug-in unit stays: on turn 3 entrenchment 3 keeps it in place, while
    // 2 lets it move.
    if (!AiOwnsUnit(u) || (u->flags & UF_FINISHED) || (defensive && u->entrenchment >= gTurn))
      continue;
    if (GetCurrentClass(u) == CLASS_ARTILLERY)
      PositionSupportUnit(u, false);
    else if (!MoveTowardTarget(u, true, false))
      AdvanceTowardTarget(u, false);
  }
}
