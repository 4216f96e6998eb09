// ai_objectives.cpp -- objectives, threats, defenders needed and hold orders.
#include "ai/ai_objectives.h"

#include <algorithm>
#include <cstring>

#include "ai/ai_concentrations.h"
#include "ai/ai_turn.h"
#include "game/combat_values.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/victory.h"

// Decides which hexes the computer's side should hold and which units hold them.
// BuildObjectiveList clears and fills the sorted list, CountThreats adds the enemies near each
// entry, and SetDefendersNeeded turns value, threat and stance into a number of defenders.
// AssignAllDefenders and FillGarrisons then give hold orders to units without one and record them
// in the objective. The steps depend on each other in that order, and the enemy clusters must be
// known before the needs are set. GarrisonStatus reads the result to tell whether a better unit
// should take over a hex.
const u8 gAiPrefRows[3][AI_PREF_ROW_SIZE] = {
  // -, Inf, Tank, Recon, AT, Flak, Fort, Truck, Art, AD
  {0, 5, 2, 2, 4, 0, 0, 0, 1, 1},   // close terrain
  {0, 2, 3, 1, 5, 0, 0, 0, 1, 1},   // open terrain
  {0, 2, 1, 1, 3, 0, 0, 0, 1, 5},   // further defenders
};

// Entries below gAiObjectiveCount are valid. An insertion shifts later ones, so an index kept
// across AddObjective may point to another objective.
AiObjective gAiObjectives[AI_MAX_OBJECTIVES];
int gAiObjectiveCount = 0;

Unit* ObjectiveUnit(const AiObjective& objective, int i)
{
  if (i < 0 || i >= AI_OBJECTIVE_UNITS || i >= objective.assigned)
    return nullptr;
  return GetUnitPtr(objective.unitPlayer[i], objective.unitSlot[i]);
}

// With five units recorded this does nothing, so the unit keeps its order without being listed.
static void AddObjectiveUnit(AiObjective& objective, const Unit* unit)
{
  if (objective.assigned < AI_OBJECTIVE_UNITS) {
    objective.unitPlayer[objective.assigned] = unit->owner;
    objective.unitSlot[objective.assigned] = u8(unit->slot);
  }
  if (objective.assigned < AI_OBJECTIVE_UNITS)
    ++objective.assigned;
}

u8 HexObjectiveValue(int x, int y, int player, bool ownSide)
{
  const ScenarioHex* cell = ScenarioCellPtr(x, y);
  const int side = AiHexSide(x, y);
  const int mySide = GetPlayerSide(player);
  if (ownSide ? side != mySide : side == mySide)
    return 0;
  // Tested before ownership, so a victory hex counts 3 even when it has no owner.
  if (cell->bits & (HEX_VICTORY | HEX_AI_VICTORY))
    return 3;
  if (GetHexOwner(cell) < 0)
    return 0;
  // A supply hex with this bit drops from 2 to 1, because the bit is tested before supply.
  if (cell->bits & HEX_CAPTURED_BEFORE)
    return 1;
  return (cell->bits & HEX_SUPPLY) ? 2 : 1;
}

void BuildObjectiveList(int player)
{
  std::memset(gAiObjectives, 0, sizeof gAiObjectives);
  gAiObjectiveCount = 0;
  for (int x = 0; x < AiMapWidth(); ++x)
    for (int y = 0; y < AiMapHeight(); ++y) {
      const int v = HexObjectiveValue(x, y, player, true);
      if (v != 0)
        AddObjective(x, y, v, player);
    }
}

int AddObjective(int x, int y, int value, int player)
{
  int pos = 0;
  // Equal values keep their order of arrival: adding a 2 to 3, 2, 2, 1 gives position 3 and pushes
  // the 1 to index 4.
  while (pos < gAiObjectiveCount && gAiObjectives[pos].value >= value)
    ++pos;
  if (pos >= AI_MAX_OBJECTIVES)
    return AI_MAX_OBJECTIVES;
  // In a full list the shift starts at index 29, so the last and lowest entry is overwritten and
  // the count stays 30.
  const int last = std::min(gAiObjectiveCount, AI_MAX_OBJECTIVES - 1);
  for (int i = last; i > pos; --i)
    gAiObjectives[i] = gAiObjectives[i - 1];
  AiObjective& o = gAiObjectives[pos];
  std::memset(&o, 0, sizeof o);
  o.x = s16(x);
  o.y = s16(y);
  o.value = u8(value);
  // The cleared value 0 would read as an enemy on the hex itself, and no distance could then be
  // smaller.
  o.nearest = AI_NONE;
  o.row = IsCloseTerrain(TerrainAt(x, y)) ? AI_ROW_CLOSE : AI_ROW_OPEN;
  o.supply = IsSupplyHex(x, y, player, true) ? 1 : 0;
  gAiObjectiveCount = std::min(gAiObjectiveCount + 1, AI_MAX_OBJECTIVES);
  return pos;
}

// Ground units of the analysis: classes 1-9 without the Fort.
static bool IsGroundClass(int equipClass)
{
  return equipClass >= CLASS_INFANTRY && equipClass <= CLASS_AIR_DEFENSE && equipClass != CLASS_FORT;
}

// Adds to the counts already in the list, so it has to follow a fresh BuildObjectiveList; a second
// run would count the same enemies twice. Visibility is not considered.
void CountThreats(int player)
{
  const int mySide = GetPlayerSide(player);
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || GetPlayerSide(p) == mySide)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* u = &gUnitTable[p][s];
      const int c = GetOwnEquipmentClass(u);
      if (u->status != US_ON_MAP || !IsGroundClass(c))
        continue;
      for (int k = 0; k < gAiObjectiveCount; ++k) {
        AiObjective& o = gAiObjectives[k];
        const int d = HexSpan(u->x, u->y, o.x, o.y);
        if (d <= 5 && o.closeEnemies < 255)
          ++o.closeEnemies;
        // Classes after Antitank, such as artillery, raise closeEnemies but never set nearest.
        if (d < o.nearest && c <= CLASS_ANTITANK)
          o.nearest = u8(d);
      }
    }
  }
}

bool EnemyClusterNear(int objective)
{
  if (objective < 0 || objective >= gAiObjectiveCount)
    return false;
  const AiObjective& o = gAiObjectives[objective];
  for (int i = 0; i < gAiEnemyClusterCount; ++i)
    if (HexSpan(gAiEnemyClusters[i].x, gAiEnemyClusters[i].y, o.x, o.y) <= 5)
      return true;
  return false;
}

void SetDefendersNeeded(int player)
{
  const Player* pl = GetPlayerPtr(player);
  const int stance = pl != nullptr ? pl->aiStance : 0;
  for (int k = 0; k < gAiObjectiveCount; ++k) {
    AiObjective& o = gAiObjectives[k];
    // Either one fighting unit within 5 or at least four ground units of various classes makes the
    // hex threatened.
    const bool near = o.nearest <= 5 || o.closeEnemies > 3;
    o.needed = 0;
    // Defensive: a hex worth 3 gets three defenders even without a threat. On the offensive below
    // it gets three only near an enemy cluster, and a hex worth 1 gets none. Other stances leave
    // the need at 0.
    if (stance == 0) {
      if (o.value == 3)
        o.needed = 3;
      else if (o.value == 2)
        o.needed = EnemyClusterNear(k) ? 3 : (near ? 1 : 0);
      else
        o.needed = o.nearest <= 5 ? 1 : 0;
    } else if (stance == 1) {
      if (o.value == 3)
        o.needed = EnemyClusterNear(k) ? 3 : 1;
      else if (o.value == 2)
        o.needed = near ? 1 : 0;
    }
  }
}

// The first sweep gives every objective in need a chance at one defender before the second tops up
// the rest; otherwise the high-value hexes could use up the nearby units.
void AssignAllDefenders(int player)
{
  const int side = GetPlayerSide(player);
  for (int k = 0; k < gAiObjectiveCount; ++k)
    AssignDefenders(k, side, 1);
  for (int k = 0; k < gAiObjectiveCount; ++k)
    AssignDefenders(k, side, 0);
}

// A unit on another objective of equal or higher value that likes its class is left there.
static bool HeldByOtherObjective(int k, const Unit* u)
{
  for (int j = 0; j < gAiObjectiveCount; ++j) {
    const AiObjective& o = gAiObjectives[j];
    if (j == k || o.x != u->x || o.y != u->y || o.value < gAiObjectives[k].value)
      continue;
    // In the two terrain rows only a 5 passes this test: infantry in close terrain and antitank in
    // the open.
    if (AiClassValue(gAiPrefRows[o.row], GetCurrentClass(u)) > 4)
      return true;
  }
  return false;
}

void AssignDefenders(int k, int side, int pass)
{
  if (k < 0 || k >= gAiObjectiveCount)
    return;
  AiObjective& o = gAiObjectives[k];
  if (o.assigned >= o.needed)
    return;
  const u8* row = gAiPrefRows[pass == 1 ? int(o.row) : int(AI_ROW_GENERIC)];
  Unit* candidates[100];
  int keys[100];
  int count = 0;
  const int x0 = std::max(1, o.x - 3), x1 = std::min(o.x + 3, AiMapWidth() - 2);
  const int y0 = std::max(1, o.y - 3), y1 = std::min(o.y + 3, AiMapHeight() - 2);
  for (int x = x0; x <= x1 && count < 100; ++x)
    for (int y = y0; y <= y1 && count < 100; ++y) {
      Unit* u = AiOccupant(x, y, 0);
      // Compares sides, not players, so allied units may be given a hold order too.
      if (u == nullptr || GetPlayerSide(u->owner) != side || u->aiOrder != AI_ORDER_NONE)
        continue;
      if (HeldByOtherObjective(k, u))
        continue;
      const Equipment& e = GetUnitEquipmentOrNone(u);
      // Long-range air defence is rated as artillery, which lowers it from 5 to 1 in the row for
      // further defenders.
      keys[count] = (e.equipClass == CLASS_AIR_DEFENSE && e.range > 4) ? CLASS_ARTILLERY
                                                                       : GetOwnEquipmentClass(u);
      candidates[count++] = u;
    }
  while (o.assigned < o.needed) {
    int best = -1;
    int bestValue = 0;
    for (int i = 0; i < count; ++i) {
      Unit* u = candidates[i];
      // Units chosen in an earlier round now carry a hold order and drop out here.
      if (u->aiOrder != AI_ORDER_NONE)
        continue;
      const int v = AiClassValue(row, keys[i]);
      const bool onHex = u->x == o.x && u->y == o.y;
      // On equal values the first pass prefers the unit already on the hex, which saves a move.
      if (v > bestValue || (pass == 1 && v == bestValue && best >= 0 && onHex
                            && !(candidates[best]->x == o.x && candidates[best]->y == o.y))) {
        best = i;
        bestValue = v;
      }
    }
    if (best < 0 || bestValue == 0)
      return;
    Unit* u = candidates[best];
    u->aiOrder = AI_ORDER_HOLD;
    u->aiTargetX = o.x;
    u->aiTargetY = o.y;
    AddObjectiveUnit(o, u);
    if (pass == 1)
      return;
  }
}

// Fills remaining gaps from the player's whole unit table rather than the nearby hexes. Each round
// adds the closest suitable unit, the lower slot winning a tie, and a round that finds none ends
// the work on that objective.
void FillGarrisons(int player)
{
  for (int k = 0; k < gAiObjectiveCount; ++k) {
    AiObjective& o = gAiObjectives[k];
    while (o.assigned < AI_OBJECTIVE_UNITS) {
      int holder, best, holderPref, bestPref;
      const bool change = GarrisonStatus(k, &holder, &best, &holderPref, &bestPref);
      int minimum;
      const u8* row;
      if (o.assigned >= o.needed) {
        // The number is met, but the garrison is still poor: one more unit is taken if the terrain
        // row rates it at least 4. An objective needing nobody gets false from GarrisonStatus and
        // stops here.
        if (!change || bestPref > 2)
          break;
        minimum = 4;
        row = gAiPrefRows[o.row];
      } else if (o.assigned > 0) {
        // In the generic row a minimum of 3 admits antitank and air defence.
        minimum = 3;
        row = gAiPrefRows[AI_ROW_GENERIC];
      } else {
        minimum = 1;
        row = gAiPrefRows[o.row];
      }
      Unit* chosen = nullptr;
      int chosenSpan = 0;
      for (int s = 0; s < MAX_UNITS; ++s) {
        Unit* u = GetUnitPtr(player, s);
        if (u == nullptr || u->status != US_ON_MAP || u->aiOrder != AI_ORDER_NONE)
          continue;
        const int c = GetOwnEquipmentClass(u);
        if (c < CLASS_INFANTRY || c > CLASS_AIR_DEFENSE || GetEquipmentOrNone(u->ownEquipment).move == 0
            || AiClassValue(row, c) < minimum)
          continue;
        const int d = HexSpan(u->x, u->y, o.x, o.y);
        // Compares plain distance with movement; terrain and blocked hexes are not considered.
        if (d > u->movementLeft)
          continue;
        if (chosen == nullptr || d < chosenSpan) {
          chosen = u;
          chosenSpan = d;
        }
      }
      if (chosen == nullptr)
        break;
      chosen->aiOrder = AI_ORDER_HOLD;
      chosen->aiTargetX = o.x;
      chosen->aiTargetY = o.y;
      AddObjectiveUnit(o, chosen);
    }
  }
}

bool GarrisonStatus(int k, int* holder, int* best, int* holderPref, int* bestPref)
{
  *holder = *best = AI_OBJECTIVE_UNITS;
  *holderPref = *bestPref = 0;
  if (k < 0 || k >= gAiObjectiveCount || gAiObjectives[k].needed == 0)
    return false;
  const AiObjective& o = gAiObjectives[k];
  for (int i = 0; i < std::min<int>(o.assigned, AI_OBJECTIVE_UNITS); ++i) {
    const Unit* u = ObjectiveUnit(o, i);
    // Units that have moved or cannot move are passed over even on the hex itself, so holder may
    // be 5 while the hex is occupied.
    if (u == nullptr || u->status != US_ON_MAP || (u->flags & (UF_FINISHED | UF_MOVED))
        || !(u->flags & UF_CAN_MOVE) || GetUnitEquipmentOrNone(u).move == 0)
      continue;
    const int p = AiClassValue(gAiPrefRows[o.row], GetOwnEquipmentClass(u));
    if (u->x == o.x && u->y == o.y) {
      *holder = i;
      *holderPref = p;
    } else if (p > *bestPref) {
      *best = i;
      *bestPref = p;
    }
  }
  // Holder 3 against best 4 gives true, and 5 against 5 gives false. With no holder its value is
  // 0, so the answer is true even when best found nobody.
  return *holderPref < 3 || *bestPref > *holderPref;
}
