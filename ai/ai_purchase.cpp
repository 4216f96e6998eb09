// ai_purchase.cpp -- reinforcements bought by the computer.
#include "ai/ai_purchase.h"

#include "ai/ai_objectives.h"
#include "ai/ai_turn.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/unit_values.h"
#include "game/weather.h"

// Spends the player's prestige on new defenders for objectives on supply hexes. BuyReinforcements
// visits the objective list in up to seven sweeps, picks a class from the garrison's state, takes
// the best affordable type by EquipmentScore, and finds a hex before it buys. The new unit gets a
// hold order and is recorded in the objective, so later sweeps see the need shrink. The objective
// list, with its needs and assignments, has to be ready beforehand. This table is read by a
// ten-sided roll, so repeating a class raises its chance: tanks have 4 in 10 in the second row.
const u8 gAiReinforcementClass[2][10] = {
  {CLASS_ANTITANK, CLASS_ANTITANK, CLASS_ARTILLERY, CLASS_ARTILLERY, CLASS_INFANTRY, CLASS_INFANTRY,
   CLASS_TANK, CLASS_TANK, CLASS_AIR_DEFENSE, CLASS_AIR_DEFENSE},
  {CLASS_TANK, CLASS_TANK, CLASS_TANK, CLASS_TANK, CLASS_INFANTRY, CLASS_INFANTRY, CLASS_ARTILLERY,
   CLASS_ANTITANK, CLASS_ANTITANK, CLASS_ARTILLERY},
};

// A score means something only against another for the same class and stance, as the weights
// differ. The defensive stance counts ground defence twice.
static int EquipmentScore(const Equipment& e, int equipClass, int stance)
{
  int score = stance == 0 ? 2 * e.groundDefense : e.groundDefense;
  switch (equipClass) {
    case CLASS_INFANTRY: return score + e.closeCombat + e.attack[TARGET_HARD];
    case CLASS_TANK:
      return score + e.attack[TARGET_SOFT] + 2 * e.attack[TARGET_HARD] + (stance == 1 ? 2 * e.move : 0);
    case CLASS_RECON: return score + e.move + 8 * e.spotting;
    case CLASS_ANTITANK: return score + 2 * e.attack[TARGET_HARD];
    case CLASS_ARTILLERY: return score + e.attack[TARGET_HARD] + 2 * e.range;
    case CLASS_AIR_DEFENSE: return score + e.attack[TARGET_AIR] + 2 * e.range;
    case CLASS_FIGHTER: return score + e.attack[TARGET_AIR];
    case CLASS_TAC_BOMBER:
    case CLASS_HELICOPTER: return score + e.attack[TARGET_HARD];
    default: return score + e.attack[TARGET_SOFT];
  }
}

// An index out of range loses to the other. Both types are scored by the class of a, and a wins a
// tie.
int BetterEquipment(int a, int b, int stance)
{
  if (a < 0 || a >= MAX_EQUIPMENT)
    return b;
  if (b < 0 || b >= MAX_EQUIPMENT)
    return a;
  const Equipment& ea = GetEquipmentOrNone(a);
  const Equipment& eb = GetEquipmentOrNone(b);
  return EquipmentScore(ea, ea.equipClass, stance) < EquipmentScore(eb, ea.equipClass, stance) ? b : a;
}

static bool HasFreeUnitSlot(int player)
{
  for (int s = 0; s < MAX_UNITS; ++s)
    if (!IsUnitSlotInUse(GetUnitPtr(player, s)))
      return true;
  return false;
}

// The hex itself or its first neighbour the type can enter with its layer free.
static bool FindPlacementHex(int x, int y, const Equipment& e, int* outX, int* outY)
{
  static const int kDirs[6] = {0, 1, 3, 4, 5, 7};
  const int layer = e.medium == MEDIUM_AIR ? 1 : 0;
  const int mode = e.moveMode < MOVE_COST_MODES ? e.moveMode : 0;
  auto fits = [&](int hx, int hy) {
    const int terrain = TerrainAt(hx, hy);
    // The type needs a passable cost for its movement mode in the present ground condition, and no
    // unit in its own layer; an aircraft can therefore appear above a ground unit.
    return gMoveCostTable[terrain < MOVE_COST_TERRAINS ? terrain : 0][mode][gGroundCondition ? 1 : 0] != 255
        && AiOccupant(hx, hy, layer) == nullptr;
  };
  if (fits(x, y)) {
    *outX = x;
    *outY = y;
    return true;
  }
  for (int h : kDirs) {
    // Restarted from the centre for each direction, since StepToNeighbour changes the coordinates.
    int nx = x, ny = y;
    if (StepToNeighbour(h, &nx, &ny) && fits(nx, ny)) {
      *outX = nx;
      *outY = ny;
      return true;
    }
  }
  return false;
}

void BuyReinforcements(int player)
{
  const Player* pl = GetPlayerPtr(player);
  if (pl == nullptr || gPrestige[player] == 0)
    return;
  // Any stance but the offensive one buys by the defensive row.
  const int stance = pl->aiStance == 1 ? 1 : 0;
  const int nation = gScenario.players[player].nations[0];
  int noted = gPrestige[player];
  for (int sweep = 1; sweep <= 7 && noted != 0; ++sweep) {
    for (int k = 0; k < gAiObjectiveCount; ++k) {
      if (AiResultSet())
        return;
      AiObjective& o = gAiObjectives[k];
      if (!o.supply || !HasFreeUnitSlot(player))
        continue;
      int holder, best, holderPref, bestPref;
      const bool change = GarrisonStatus(k, &holder, &best, &holderPref, &bestPref);
      // Skips an objective with enough defenders unless its garrison should change and no free
      // unit off the hex rates above 2.
      if (o.assigned >= o.needed && (!change || bestPref > 2))
        continue;
      noted = gPrestige[player];
      int equipClass;
      // Once a unit rated 4 or 5 is there, the die brings variety. Until then the basic defender
      // is bought: antitank for open ground in the first sweep, infantry otherwise.
      if (holderPref > 3 || bestPref > 3)
        equipClass = gAiReinforcementClass[stance][RollDice(1, 10) - 1];
      else
        equipClass = (o.row == AI_ROW_CLOSE || sweep > 1) ? CLASS_INFANTRY : CLASS_ANTITANK;
      BuildBuyListMulti(equipClass, nation, gScenario.startYear, gScenario.startMonth, 1);
      int choice = -1;
      for (int i = 0; i < gEquipListCount && i < MAX_EQUIPMENT; ++i) {
        const int id = gEquipList[i];
        // Price is ten times the value, so a type of value 12 is passed over with less than 120
        // prestige.
        if (GetEquipmentOrNone(id).value * 10 > noted)
          continue;
        choice = choice < 0 ? id : BetterEquipment(id, choice, stance);
      }
      if (choice < 0)
        continue;
      int px, py;
      // Looked up before paying, so no prestige goes on a unit that has no hex to stand on.
      if (!FindPlacementHex(o.x, o.y, GetEquipmentOrNone(choice), &px, &py))
        continue;
      PurchaseRequest request{s16(choice), 0, 0, s16(player), PRICE_SCENARIO, 0, 0};
      const s16 slot = PurchaseUnit(request);
      Unit* u = slot >= 0 ? GetUnitPtr(player, slot) : nullptr;
      if (u == nullptr || !PlaceUnit(px, py, u, 0, 0, 1))
        continue;
      // Brings the occupancy up to date before the next objective looks for a free hex.
      RebuildOccupancy();
      u->aiOrder = AI_ORDER_HOLD;
      // The order names the hex where the unit was placed, which may be a neighbour of the
      // objective; a garrison pass can still move it in.
      u->aiTargetX = s16(px);
      u->aiTargetY = s16(py);
      u->nation = u8(nation);
      if (o.assigned < AI_OBJECTIVE_UNITS) {
        o.unitPlayer[o.assigned] = u8(player);
        o.unitSlot[o.assigned] = u8(slot);
        ++o.assigned;
      }
    }
  }
}
