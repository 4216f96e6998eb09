// ai_air.cpp -- the computer's four air-mission passes and the steps every mission shares.
//
// Candidates are the units on the map of the other side's in-game players, in player and
// slot order. A target is judged with the aircraft on the target's hex (coordinates only)
// while gAirMissionActive lets the combat load an aircraft that is not on the map.
#include "ai/ai_air.h"

#include "ai/ai_turn.h"
#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/combat.h"
#include "game/combat_values.h"
#include "game/destroy_unit.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/victory.h"
#include "shell/map_surface.h"

namespace {

constexpr int RECON_MIN_POINTS = 10;
constexpr int AD_STRIKE_MIN_POINTS = 15;   // less than its cost: the last points are spent
constexpr int STRIKE_MIN_POINTS = 20;
constexpr int SUPPORT_STRENGTH = 8;
constexpr int STRONG_STRENGTH = 7;         // own units above it count as strong
constexpr int SUPPORT_RADIUS = 5;

enum class Flight { FLOWN, SKIPPED, STOPPED };

int AirPoints(int player)
{
  return gScenario.players[player].airPoints;
}

int Visibility(const Unit* unit)
{
  return unit->visibility & 0x0F;
}

// The aircraft goes without a trace and without cost.
void DiscardAircraft(Unit* aircraft)
{
  DeselectUnit();
  DestroyUnit(aircraft, false, true);
  gMissionAircraft = nullptr;
}

// Whether the aircraft, on the target's hex, may attack it and (mustDestroy) the forecast
// leaves the target nothing.
bool IsStrikeWorthFlying(Unit* aircraft, Unit* target, bool mustDestroy)
{
  const s16 homeX = aircraft->x, homeY = aircraft->y;
  gAirMissionActive = 1;
  aircraft->x = target->x;
  aircraft->y = target->y;
  bool worth = CanAttackTarget(aircraft, target, 0, true, false, false);
  // Forecast while the aircraft still counts as acting, or the combat would not load it.
  if (worth && mustDestroy)
    worth = PerformAttack(aircraft, target, 0, false, true, false, false, false)
            && gCombatants[COMBAT_SLOT_DEFENDER].unit.strength == 0;
  aircraft->x = homeX;
  aircraft->y = homeY;
  gAirMissionActive = 0;
  return worth;
}

Flight FlyMission(int player, Unit* target, int type, bool mustDestroy)
{
  // 1. The aircraft.
  Unit* aircraft = CreateMissionAircraft(player, type);
  gMissionAircraft = aircraft;
  if (aircraft == nullptr)
    return Flight::STOPPED;
  const int x = target->x, y = target->y;
  // 2. The hex; 3. a strike the aircraft can make.
  if (!IsLegalAirTarget(x, y, aircraft)) {
    DiscardAircraft(aircraft);
    return Flight::STOPPED;
  }
  if (type != MISSION_RECON && !IsStrikeWorthFlying(aircraft, target, mustDestroy)) {
    DiscardAircraft(aircraft);
    return Flight::SKIPPED;
  }
  // 4. Paid, flown, done.
  UseAirMissionPoints(player, type);
  if (FlyInToTarget(x, y, false)) {
    if (type == MISSION_RECON)
      DoReconMission(false);
    else
      StrikeTargetUnit(x, y, false);
  }
  if (gMissionAircraft != nullptr)
    RemoveMissionAircraft();
  AiSpendAction();
  switch (type) {
    case MISSION_RECON: ++gAiStats.reconMissions; break;
    case MISSION_AD_STRIKE: ++gAiStats.airDefenceStrikes; break;
    default: ++(mustDestroy ? gAiStats.unitStrikes : gAiStats.supportStrikes); break;
  }
  return Flight::FLOWN;
}

// The strike's outcome must not hang on the layer the screen shows: the target's layer is
// the shown one while it flies.
Flight FlyMissionAt(int player, Unit* target, int type, bool mustDestroy)
{
  const u8 wasLayer = gAirLayerSelected;
  gAirLayerSelected = GetUnitEquipmentOrNone(target).medium == MEDIUM_AIR ? 1 : 0;
  const Flight flight = FlyMission(player, target, type, mustDestroy);
  gAirLayerSelected = wasLayer;
  return flight;
}

// Calls test on each candidate in order until it returns false.
template <typename Visit>
void ForEachCandidate(int player, Visit visit)
{
  const int side = GetPlayerSide(player);
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side == side)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      Unit* unit = &gUnitTable[p][s];
      if (unit->status == US_ON_MAP && !visit(unit))
        return;
    }
  }
}

bool OwnArtilleryReaches(int player, const Unit* target)
{
  for (int s = 0; s < MAX_UNITS; ++s) {
    const Unit* gun = &gUnitTable[player][s];
    if (gun->status == US_ON_MAP && GetCurrentClass(gun) == CLASS_ARTILLERY
        && HexSpan(gun->x, gun->y, target->x, target->y) < GetUnitRange(gun))
      return true;
  }
  return false;
}

Unit* FindReconTarget(int player)
{
  const int side = GetPlayerSide(player);
  Unit* found = nullptr;
  ForEachCandidate(player, [&](Unit* unit) {
    const int seen = Visibility(unit);
    const bool partly = seen == 2 || (seen == 3 && GetCurrentClass(unit) == CLASS_ARTILLERY);
    if (partly && OwnArtilleryReaches(player, unit) && !InEnemyAirDefenceRange(unit->x, unit->y, side))
      found = unit;
    return found == nullptr;
  });
  return found;
}

}  // namespace

bool OwnStrongUnitNear(int player, int x, int y, int radius)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS)
    return false;
  for (int s = 0; s < MAX_UNITS; ++s) {
    const Unit* unit = &gUnitTable[player][s];
    if (unit->status != US_ON_MAP || unit->strength <= STRONG_STRENGTH)
      continue;
    const int equipClass = GetCurrentClass(unit);
    if ((equipClass == CLASS_INFANTRY || equipClass == CLASS_TANK || equipClass == CLASS_HELICOPTER)
        && HexSpan(unit->x, unit->y, x, y) <= radius)
      return true;
  }
  return false;
}

void FlyReconMissions(int player)
{
  if (!IsPlayerInGame(player) || !gFogOfWar)
    return;
  // Each flight spends points, so the loop ends.
  bool flown = true;
  while (flown && CanFlyAirMission(nullptr, MISSION_RECON, player) && AirPoints(player) >= RECON_MIN_POINTS) {
    Unit* target = FindReconTarget(player);
    if (target == nullptr)
      return;
    flown = FlyMissionAt(player, target, MISSION_RECON, false) == Flight::FLOWN;
  }
}

void StrikeAirDefence(int player)
{
  if (!IsPlayerInGame(player) || !CanFlyAirMission(nullptr, MISSION_AD_STRIKE, player)
      || AirPoints(player) < AD_STRIKE_MIN_POINTS)
    return;
  ForEachCandidate(player, [&](Unit* unit) {
    const int seen = Visibility(unit);
    if ((seen != 3 && seen != 4) || GetCurrentClass(unit) != CLASS_AIR_DEFENSE)
      return true;
    const Flight flight = FlyMissionAt(player, unit, MISSION_AD_STRIKE, false);
    return flight == Flight::SKIPPED || (flight == Flight::FLOWN && AirPoints(player) >= STRIKE_MIN_POINTS);
  });
}

void StrikeUnits(int player)
{
  if (!IsPlayerInGame(player) || !CanFlyAirMission(nullptr, MISSION_STRIKE, player)
      || AirPoints(player) < STRIKE_MIN_POINTS)
    return;
  const int side = GetPlayerSide(player);
  ForEachCandidate(player, [&](Unit* unit) {
    if (Visibility(unit) != 4 || InEnemyAirDefenceRange(unit->x, unit->y, side))
      return true;
    const Flight flight = FlyMissionAt(player, unit, MISSION_STRIKE, true);
    return flight == Flight::SKIPPED || (flight == Flight::FLOWN && AirPoints(player) >= STRIKE_MIN_POINTS);
  });
}

void SupportStrike(int player)
{
  if (!IsPlayerInGame(player) || !CanFlyAirMission(nullptr, MISSION_STRIKE, player)
      || AirPoints(player) < STRIKE_MIN_POINTS)
    return;
  const int side = GetPlayerSide(player);
  bool going = true;
  for (int sweep = 0; sweep < 2 && going; ++sweep) {
    ForEachCandidate(player, [&](Unit* unit) {
      const bool tank = GetCurrentClass(unit) == CLASS_TANK;
      if ((sweep == 0) != tank || unit->strength < SUPPORT_STRENGTH || Visibility(unit) != 4
          || InEnemyAirDefenceRange(unit->x, unit->y, side) || !OwnStrongUnitNear(player, unit->x, unit->y, SUPPORT_RADIUS))
        return true;
      const Flight flight = FlyMissionAt(player, unit, MISSION_STRIKE, false);
      going = flight == Flight::SKIPPED || (flight == Flight::FLOWN && AirPoints(player) >= STRIKE_MIN_POINTS);
      return going;
    });
  }
}
