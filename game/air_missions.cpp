// air_missions.cpp -- mission types, air points, mission aircraft and target tests.
//
// The tests read the tables only: asking whether a mission may be flown never takes a unit
// slot or changes a unit.
#include "game/air_missions.h"

#include <algorithm>

#include "game/combat_values.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/victory.h"
#include "game/weather.h"
#include "platform/debug_log.h"
#include "shell/game_mode.h"
#include "shell/map_surface.h"

// Keeps the players' air points, picks and buys the aircraft for a mission, and judges whether a
// mission may be flown and which hexes it may target. The balance sits in the scenario's player
// record, while a turn's spending, orders and losses gather in the Player table until
// RefundAirPoints turns them into a repayment and zeroes them. CreateMissionAircraft stamps the
// unit with its mission type, and that stamp later selects the target rule, the crew's experience
// entry and the loss counter. The pending mission is shared through globals, of which the target
// test here reads the cargo.
const u8 gAirMissionCost[PLAYER_MISSION_TYPES] = {0, 10, 0, 0, 30, 20, 15, 15};

Unit* gMissionAircraft = nullptr;
Unit* gMissionCargo = nullptr;
u8 gAirMissionActive = 0;

namespace {

constexpr int CREW_LOSS_PER_STEP = 5;
// Compared with the low four bits of a unit's visibility, and only while fog of war is on.
constexpr int SEEN_CLEARLY = 3;

// A type outside the table costs 0 instead of reading past its end.
int MissionCost(int type)
{
  return type >= 0 && type < PLAYER_MISSION_TYPES ? gAirMissionCost[type] : 0;
}

bool IsAirUnit(const Unit* unit)
{
  return GetUnitEquipmentOrNone(unit).medium == MEDIUM_AIR;
}

// A unit of an in-game player on the map at (x, y) in the layer (1 air), other than skip.
const Unit* FindUnitAt(int x, int y, bool air, const Unit* skip)
{
  // Returns the first match in player and slot order and ignores visibility, so a caller that must
  // not react to unseen units has to test that itself, as IsLegalDropHex does.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p))
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* u = &gUnitTable[p][s];
      if (u != skip && u->status == US_ON_MAP && u->x == x && u->y == y && IsAirUnit(u) == air)
        return u;
    }
  }
  return nullptr;
}

bool HasFreeUnitSlot(int player)
{
  // The player indexes the table directly, so it must be checked before the call; CanFlyAirMission
  // does so through GetPlayerPtr.
  for (int s = 0; s < MAX_UNITS; ++s)
    if (gUnitTable[player][s].status == US_FREE)
      return true;
  return false;
}

// The mission a carried unit flies: 2 by air transport, 3 by a drop, 0 none.
int CargoMissionType(const Unit* cargo)
{
  switch (GetUnitEquipmentOrNone(cargo).transportType) {
    case TRANSPORT_NAVAL: return MISSION_TRANSPORT;
    case TRANSPORT_AIR_MOBILE: return MISSION_DROP;
    default: return MISSION_NONE;
  }
}

bool IsInsideOuterEdge(int x, int y)
{
  // On a map 40 hexes wide x may run from 1 to 38; the outermost ring is refused on all four
  // sides.
  return x >= 1 && x <= gMapWidth - 2 && y >= 1 && y <= gMapHeight - 2;
}

bool OnOwnAirfield(const Unit* unit, int x, int y)
{
  return TerrainAt(x, y) == TERRAIN_AIRFIELD && IsAirfieldOwnedBySide(x, y, unit->owner);
}

// The unit the viewer sees on the hex, as a click there would find it.
const Unit* ShownUnitAt(int x, int y)
{
  u8 player = 0, slot = 0;
  return UnitAtHex(x, y, 0, 0, &player, &slot) ? GetUnitPtr(player, slot) : nullptr;
}

bool IsEnemyOf(const Unit* unit, const Unit* aircraft)
{
  // Null on either side counts as no enemy, so a lookup's result can be passed in unchecked and
  // the tests after && may rely on a real unit.
  return unit != nullptr && aircraft != nullptr && unit->side != aircraft->side;
}

}  // namespace

// Points -----------------------------------------------------------------------------------

int GetBaseAirPoints(int player)
{
  return IsPlayerInGame(player) ? gScenario.players[player].maxAirPoints : 0;
}

void RollStartingAirPoints()
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    ScenarioPlayer& record = gScenario.players[p];
    if (!IsPlayerInGame(p)) {
      record.airPoints = 0;
      continue;
    }
    // Three four-sided dice add 3 to 12: a base of 20 starts between 23 and 32. The log's first
    // number is already this total.
    const int rolled = RollDice(3, 4);
    record.airPoints = static_cast<s16>(GetBaseAirPoints(p) + rolled);
    DebugPrint("Player %d starts with %d and rolled %d \n", p, record.airPoints, rolled);
  }
}

void UseAirMissionPoints(int player, int type)
{
  Player* entry = GetPlayerPtr(player);
  if (entry == nullptr)
    return;
  // Copied: the packed record's fields are not aligned for references.
  const int points = gScenario.players[player].airPoints;
  // With 12 points left and a cost of 20, 12 are spent and the balance ends at 0; a negative
  // balance spends nothing and stays as it is.
  const int spent = std::clamp(points, 0, MissionCost(type));
  gScenario.players[player].airPoints = static_cast<s16>(points - spent);
  // Records what was really paid, not the list price, so the refund is a share of points the
  // player actually gave up.
  entry->pointsSpent = static_cast<s16>(entry->pointsSpent + spent);
}

void RefundAirPoints(int player)
{
  Player* entry = GetPlayerPtr(player);
  if (entry == nullptr)
    return;
  // With 60 percent supremacy and 50 points spent the refund starts at 30; 5 strength points lost
  // on type 5, which costs 20, take off 5 * 20 / 10 = 10 and leave 20. Divisions drop the
  // fraction, for the losses separately in each type.
  int refund = GetAirSupremacy(entry->side) * entry->pointsSpent / 100;
  for (int type = 0; type < PLAYER_MISSION_TYPES; ++type)
    refund = std::max(0, refund - entry->aircraftLost[type] * gAirMissionCost[type] / 10);
  // The counters may be cleared only now, because the refund above is worked out from them.
  entry->pointsSpent = 0;
  for (int type = 0; type < PLAYER_MISSION_TYPES; ++type) {
    entry->aircraftLost[type] = 0;
    entry->missionsOrdered[type] = 0;
  }
  // The balance is stored in 16 bits, so the sum is capped before the cast instead of wrapping
  // negative.
  const int points = std::min(32767, gScenario.players[player].airPoints + refund);
  gScenario.players[player].airPoints = static_cast<s16>(points);
  DebugPrint("player %d got %d points returned and now has %d \n", player, refund, points);
}

void ResetAirMissionCounters()
{
  // Covers the whole table, players outside the game included, and leaves the air-point balances
  // alone.
  for (Player& entry : gPlayerTable) {
    entry.pointsSpent = 0;
    std::fill(std::begin(entry.missionsOrdered), std::end(entry.missionsOrdered), 0);
    std::fill(std::begin(entry.aircraftLost), std::end(entry.aircraftLost), 0);
  }
}

void AddAircraftLosses(const Unit* aircraft, int n)
{
  // The mission type indexes aircraftLost, so it is bounded first. A loss under type 0 is counted
  // but never lowers the refund, since that type costs 0.
  if (aircraft == nullptr || GetUnitEquipmentOrNone(aircraft).equipClass != CLASS_TAC_BOMBER
      || aircraft->airMissionType >= PLAYER_MISSION_TYPES)
    return;
  if (Player* owner = GetPlayerPtr(aircraft->owner))
    owner->aircraftLost[aircraft->airMissionType] =
        static_cast<s16>(owner->aircraftLost[aircraft->airMissionType] + n);
}

int GetAirSupremacy(int side)
{
  // A save can carry any byte here: the share is read as a percentage.
  const int level = std::min<int>(gScenario.airLevel, 100);
  // An air level of 70 gives side 1 70 percent and side 0 30; the two shares add up to 100.
  return side == 1 ? level : side == 0 ? 100 - level : 0;
}

bool IsAirMissionAllowed(int, int)
{
  return true;
}

// Aircraft ------------------------------------------------------------------------------

int FindMissionAircraftType(int player, int type)
{
  // The range test also keeps the shift in the airMission test below within the mask's low eight
  // bits.
  if (type < MISSION_RECON || type > MISSION_PATROL || !IsPlayerInGame(player))
    return NO_MISSION_AIRCRAFT;
  const int nation = gScenario.players[player].nations[0];
  const int year = gScenario.startYear;
  const int month = gScenario.startMonth;
  int best = NO_MISSION_AIRCRAFT;
  for (int id = 1; id < gEquipmentCount && id < MAX_EQUIPMENT; ++id) {
    // Bit n of airMission stands for mission type n, so type 4 is tested with 0x10.
    const Equipment& e = gEquipment[id];
    if (!(e.flags & EQUIP_VALID) || e.equipClass != CLASS_TAC_BOMBER || e.nation != nation
        || !(e.airMission & (1u << type)))
      continue;
    // Year decides before month, and a type from the current month already counts: in June one
    // dated June of the same year qualifies, one dated July does not.
    if (e.startYear > year || (e.startYear == year && e.startMonth > month))
      continue;
    if (best != NO_MISSION_AIRCRAFT) {
      const Equipment& b = gEquipment[best];
      // The first of equally new types wins.
      if (e.startYear < b.startYear || (e.startYear == b.startYear && e.startMonth <= b.startMonth))
        continue;
    }
    best = id;
  }
  return best;
}

Unit* CreateMissionAircraft(int player, int type)
{
  const int id = FindMissionAircraftType(player, type);
  if (id == NO_MISSION_AIRCRAFT)
    return nullptr;
  PurchaseRequest request{};
  request.equipment = static_cast<s16>(id);
  request.player = static_cast<s16>(player);
  request.priceKind = PRICE_SCENARIO;
  request.fromMessage = 1;   // every machine buys its own aircraft
  const s16 slot = PurchaseUnit(request);
  // A failed purchase is noticed only by this lookup giving no unit.
  Unit* aircraft = GetUnitPtr(player, slot);
  if (aircraft == nullptr)
    return nullptr;
  // Must be set before SetCrewExperience, which uses it to choose the crew's entry.
  aircraft->airMissionType = static_cast<u8>(type);
  SetCrewExperience(aircraft);
  return aircraft;
}

void SetCrewExperience(Unit* aircraft)
{
  const Player* owner = aircraft != nullptr ? GetPlayerPtr(aircraft->owner) : nullptr;
  if (owner == nullptr || aircraft->airMissionType >= PLAYER_MISSION_TYPES)
    return;
  // A crew stored at 250 gives its next aircraft 251 and level 2; the cap of 600 gives level 6.
  const int experience = std::min(CREW_EXPERIENCE_MAX, owner->crewExperience[aircraft->airMissionType] + 1);
  aircraft->experience = static_cast<u16>(experience);
  aircraft->level = static_cast<u8>(experience / 100);
}

void RecordCrewExperience(const Unit* aircraft)
{
  Player* owner = aircraft != nullptr ? GetPlayerPtr(aircraft->owner) : nullptr;
  if (owner == nullptr || aircraft->airMissionType >= PLAYER_MISSION_TYPES)
    return;
  // Signed: a carried overstrength unit loses nothing rather than wrapping to a huge loss.
  const int lost = std::max(0, GetMaxStrength(aircraft) - aircraft->strength) * CREW_LOSS_PER_STEP;
  // An aircraft with 251 experience, maximum strength 10 and strength 7 loses 3 * 5 = 15, so 236
  // is stored and the crew's next aircraft starts with 237.
  const int kept = std::clamp(int(aircraft->experience) - lost, 0, CREW_EXPERIENCE_MAX);
  owner->crewExperience[aircraft->airMissionType] = static_cast<s16>(kept);
}

// Tests ---------------------------------------------------------------------------------

bool CanFlyAirMission(const Unit* unit, int type, int player)
{
  // 1. A player in the game, and not from the unit screen over the deployment.
  const Player* entry = GetPlayerPtr(player);
  if (entry == nullptr || !entry->inGame || (gGameMode == GM_UNIT_INFO && gLastGameMode == GM_DEPLOY))
    return false;
  // 2. The aircraft needs a unit slot.
  if (!HasFreeUnitSlot(player))
    return false;
  // 3. What the missions ordered this turn already commit.
  int committed = 0;
  // Two orders of type 4 and one of type 1 commit 2 * 30 + 10 = 70 points. The sum is used only
  // for transports and drops.
  for (int t = 0; t < PLAYER_MISSION_TYPES; ++t)
    committed += entry->missionsOrdered[t] * gAirMissionCost[t];
  // 4. A transport or drop carries the unit.
  if (type == MISSION_TRANSPORT || type == MISSION_DROP) {
    if (unit == nullptr)
      return false;
    // The unit's own transport type replaces the requested one, so a drop asked for a
    // TRANSPORT_NAVAL unit is tested as a transport. Both cost 0, yet the points test still
    // refuses when earlier orders exceed the balance.
    type = CargoMissionType(unit);
    if (gScenario.players[player].airPoints < committed + MissionCost(type))
      return false;
    // The unit must still have its whole turn: able to move, and neither moved nor fired.
    if (!(unit->flags & UF_CAN_MOVE) || (unit->flags & (UF_FIRED | UF_MOVED)) || type == MISSION_NONE
        || !CanBeAirlifted(unit))
      return false;
  }
  // 5. An aircraft for it.
  return FindMissionAircraftType(player, type) != NO_MISSION_AIRCRAFT;
}

bool CanBeAirlifted(const Unit* unit)
{
  // The aircraft is put on the unit's own hex, so another air unit there blocks the lift; passing
  // the unit as skip keeps it from blocking itself.
  if (unit == nullptr || unit->status != US_ON_MAP || FindUnitAt(unit->x, unit->y, true, unit) != nullptr)
    return false;
  const int transport = GetUnitEquipmentOrNone(unit).transportType;
  if (transport == TRANSPORT_NONE || (transport == TRANSPORT_NAVAL && !OnOwnAirfield(unit, unit->x, unit->y)))
    return false;
  return !InEnemyAirDefenceRange(unit->x, unit->y, unit->side);
}

bool InEnemyAirDefenceRange(int x, int y, int side)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side == side)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* u = &gUnitTable[p][s];
      if (u->status != US_ON_MAP || GetCurrentClass(u) != CLASS_AIR_DEFENSE)
        continue;
      // Under fog a unit seen less clearly does not count, so a false result does not prove that
      // the hex is out of reach.
      if (gFogOfWar && (u->visibility & 0x0F) < SEEN_CLEARLY)
        continue;
      // The range is inclusive: a unit with range 3 covers a hex at distance 3.
      if (HexDistance(u->x, u->y, x, y) <= GetUnitRange(u))
        return true;
    }
  }
  return false;
}

bool IsLegalAirTarget(int x, int y, const Unit* aircraft)
{
  if (aircraft == nullptr || !IsInsideOuterEdge(x, y))
    return false;
  switch (aircraft->airMissionType) {
    // Reconnaissance needs no unit on the hex; the edge test above is its only limit.
    case MISSION_RECON:
      return true;
    case MISSION_AD_STRIKE: {
      const Unit* shown = ShownUnitAt(x, y);
      return IsEnemyOf(shown, aircraft) && GetCurrentClass(shown) == CLASS_AIR_DEFENSE
             && (!gFogOfWar || (shown->visibility & 0x0F) >= SEEN_CLEARLY);
    }
    case MISSION_STRIKE:
      return IsEnemyOf(ShownUnitAt(x, y), aircraft);
    case MISSION_AIR_COVER:
    case MISSION_PATROL: {
      // The aircraft itself is skipped. An enemy helicopter does not block the hex, since it flees
      // from the arriving aircraft (HelicopterRunAway), but other air units do.
      const Unit* air = FindUnitAt(x, y, true, aircraft);
      return air == nullptr || (IsEnemyOf(air, aircraft) && GetCurrentClass(air) == CLASS_HELICOPTER);
    }
    case MISSION_TRANSPORT:
    case MISSION_DROP:
      // Depends on gMissionCargo being set for the pending mission; without cargo no hex is legal.
      return IsLegalDropHex(gMissionCargo, x, y);
    default:
      return false;
  }
}

// The first test reads the current move map, so the aircraft's map must be built before asking;
// with another unit's map the answer would be about that unit.
bool IsLegalDropHex(const Unit* cargo, int x, int y)
{
  if (cargo == nullptr)
    return false;
  // 1. The aircraft can get there.
  if (GetMoveCost(x, y) == MOVE_COST_IMPASSABLE)
    return false;
  // 2. A naval-transport type lands on an own airfield, unless it jumps.
  const Equipment& equipment = GetUnitEquipmentOrNone(cargo);
  if (equipment.transportType == TRANSPORT_NAVAL && !(equipment.flags & EQUIP_PARATROOP)
      && !OnOwnAirfield(cargo, x, y))
    return false;
  // 3. No ground unit there, but an enemy it cannot see.
  if (const Unit* ground = FindUnitAt(x, y, false, cargo)) {
    // Visibility levels 0 and 1 count as unseen. Such a hex stays legal, because a refusal would
    // give the hidden unit away.
    const bool unseenEnemy = ground->side != cargo->side && gFogOfWar && (ground->visibility & 0x0F) <= 1;
    if (!unseenEnemy)
      return false;
  }
  // 4. Terrain the unit can stand on, 5. out of reach of the enemy's air defence.
  const int terrain = TerrainAt(x, y);
  // The cost table is read for the carried unit's own move mode, not the aircraft's, and the mode
  // is bounded before it is used as an index. Any nonzero ground condition selects column 1.
  if (equipment.moveMode >= MOVE_COST_MODES
      || gMoveCostTable[terrain][equipment.moveMode][gGroundCondition ? 1 : 0] == MOVE_COST_IMPASSABLE)
    return false;
  return !InEnemyAirDefenceRange(x, y, cargo->side);
}
