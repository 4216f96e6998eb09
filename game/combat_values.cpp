// combat_values.cpp -- combatant slots, fire permissions and the final combat values.
//
// Owns gCombatants and the source records behind them. The value rules read the unit,
// equipment, map and leader tables and write only the combatant slots.
#include "game/air_missions.h"
#include "game/combat_values.h"

#include <algorithm>
#include <cstring>

#include "game/destroy_unit.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/unit_values.h"
#include "game/weather.h"
#include "net/net_log.h"

// Keeps a working copy of each unit in a combat and works out who may fire and with what values.
// LoadCombatant fills a slot and remembers the table record behind it, ComputeCombatValues sets
// the final attack and defence of two loaded slots, and GetValueDifference and GetShots turn those
// into the inputs for the dice or for PredictLosses. Changes to a copy reach the table through
// WriteBackCombatant or DestroyCombatant. The attacker must be loaded before the defender, whose
// kind is judged against slot 0.
Combatant gCombatants[COMBATANT_SLOTS];
u8 gCombatTableDump = 0;
// Pointers into records owned elsewhere. They stay set after a combat until the slot is loaded
// again.
static Unit* gCombatantSources[COMBATANT_SLOTS];

static constexpr int NO_TERRAIN = -1;

// Gives a record of zeros for a null unit or unknown equipment, so callers can read class, flags
// and attack values without a null test.
static const Equipment* EquipmentOf(const Unit* unit)
{
  static const Equipment none{};
  if (unit == nullptr)
    return &none;
  const Equipment* equipment = GetEquipmentPtr(unit->currentEquipment);
  return equipment != nullptr ? equipment : &none;
}

int GetCurrentClass(const Unit* unit)
{
  return EquipmentOf(unit)->equipClass;
}

static bool IsAirborne(const Unit* unit)
{
  return EquipmentOf(unit)->medium == MEDIUM_AIR;
}

// Accepts every status from US_ON_MAP upward, unlike the table scans below, which ask for exactly
// US_ON_MAP.
static bool IsOnMap(const Unit* unit)
{
  return unit != nullptr && unit->status >= US_ON_MAP;
}

static bool IsAirClass(int equipClass)
{
  return equipClass >= CLASS_FIGHTER && equipClass <= CLASS_AIRTRANS;
}

// Priced by the unit's own equipment and not by what it currently uses, plus 2 for each
// attachment: a value of 12 with two attachments gives 16. An equipment number outside the table
// counts as 0.
u16 GetUnitStepCost(const Unit* unit)
{
  if (unit == nullptr)
    return 0;
  const int id = unit->ownEquipment;
  const int value = id != 0 && id < gEquipmentCount ? gEquipment[id].value : 0;
  return static_cast<u16>(value + (unit->attachments[0] ? 2 : 0) + (unit->attachments[1] ? 2 : 0));
}

// Slots ----------------------------------------------------------------------

bool LoadCombatant(int slot, const Unit* unit)
{
  if (unit == nullptr || static_cast<unsigned>(slot) >= COMBATANT_SLOTS)
    return false;
  // An attacker that is not on the map is accepted only during an air mission.
  if (unit->status < US_ON_MAP && !(slot == COMBAT_SLOT_ATTACKER && gAirMissionActive))
    return false;
  Combatant& c = gCombatants[slot];
  // Clears received losses and final values of the previous combat, which would otherwise count in
  // this one.
  std::memset(&c, 0, sizeof c);
  c.unit = *unit;
  c.equipment = unit->currentEquipment;
  // Cost 16 at level 3 gives 16 * 4 / 2 = 32; a level 0 unit counts half its cost.
  c.unitValue = static_cast<s16>(GetUnitStepCost(unit) * (unit->level + 1) / 2);
  c.followedStrength = unit->strength;
  // Suppression carried over from earlier combat reduces the strength that fires: 8 with 3
  // suppressed fires as 5. It stops at 0, since the difference must fit an unsigned byte.
  c.effectiveStrength = unit->strength > unit->suppression ? u8(unit->strength - unit->suppression) : 0;
  const int equipClass = GetCurrentClass(unit);
  // Missing equipment is tested first, because its class would come from the record of zeros. The
  // test for the same unit reads slot 0, so a defender loaded before its attacker would be
  // compared with old contents.
  if (unit->currentEquipment == 0 || GetEquipmentPtr(unit->currentEquipment) == nullptr)
    c.kind = COMBATANT_NO_EQUIPMENT;
  else if (slot == COMBAT_SLOT_DEFENDER && IsSameUnit(unit, &gCombatants[0].unit))
    c.kind = COMBATANT_SAME_UNIT;
  else if (IsAirClass(equipClass))
    c.kind = COMBATANT_AIR;
  else if (equipClass >= CLASS_UBOAT)
    c.kind = COMBATANT_NAVAL;
  else
    c.kind = COMBATANT_GROUND;
  // Loading leaves the unit unchanged, so the parameter is const; the cast is needed because
  // write-back and destruction later change the record.
  gCombatantSources[slot] = const_cast<Unit*>(unit);
  return true;
}

Unit* GetCombatantSource(int slot)
{
  return static_cast<unsigned>(slot) < COMBATANT_SLOTS ? gCombatantSources[slot] : nullptr;
}

void WriteBackCombatant(int slot)
{
  Unit* source = GetCombatantSource(slot);
  // A freed unit on either side stops the copy. Otherwise a destroyed unit's working copy would
  // bring it back to life in the table.
  if (source == nullptr || source->status == US_FREE || gCombatants[slot].unit.status == US_FREE)
    return;
  *source = gCombatants[slot].unit;
}

// Refreshes only the unit data. Kind, final values, followed and effective strength stay as the
// combat left them.
void ReloadCombatantFromSource(int slot)
{
  const Unit* source = GetCombatantSource(slot);
  if (source != nullptr)
    gCombatants[slot].unit = *source;
}

void DestroyCombatant(int slot, bool animate)
{
  Unit* source = GetCombatantSource(slot);
  // A second call for the same unit ends here, so it cannot be destroyed twice.
  if (source == nullptr || source->status == US_FREE)
    return;
  *source = gCombatants[slot].unit;   // the leader it may have gained is freed with it
  DestroyUnit(source, animate, true);
  // Marks the working copy too, so that WriteBackCombatant skips this slot at the end of the
  // combat.
  gCombatants[slot].unit.status = US_FREE;
}

const Equipment* GetCombatantEquipment(int slot)
{
  if (static_cast<unsigned>(slot) >= COMBATANT_SLOTS)
    return EquipmentOf(nullptr);
  return EquipmentOf(&gCombatants[slot].unit);
}

// Fire permissions ---------------------------------------------------------------

static int AttackValueFor(const Unit* firer, int targetType)
{
  switch (targetType) {
  case TARGET_SOFT: return GetSoftAttack(firer);
  case TARGET_HARD: return GetHardAttack(firer);
  case TARGET_AIR: return GetAirAttack(firer);
  case TARGET_HELI: return GetHelicopterAttack(firer);
  default: return 0;
  }
}

// Indexed by target type, so the order of the entries must follow the TARGET_ values. A flag set
// here reserves that attack value for firing back.
static const u32 gDefenceOnlyFlags[TARGET_COUNT] = {
  EQUIP_DEF_SOFT_ATTACK, EQUIP_DEF_HARD_ATTACK, EQUIP_DEF_AIR_ATTACK, EQUIP_DEF_HELI_ATTACK,
};

// Ground target classes end at CLASS_AIR_DEFENSE. Artillery counts as ground fire only when
// reactive, and a helicopter only when the caller allows it; other aircraft and naval units do not
// count.
bool IsGroundFire(const Unit* firer, const Unit* target, bool reactive, bool helicopterAllowed)
{
  if (!IsOnMap(firer) || !IsOnMap(target) || GetCurrentClass(target) > CLASS_AIR_DEFENSE)
    return false;
  const int firerClass = GetCurrentClass(firer);
  if (firerClass <= CLASS_AIR_DEFENSE)
    return firerClass != CLASS_ARTILLERY || reactive;
  return firerClass == CLASS_HELICOPTER && helicopterAllowed;
}

// Serves two rules: this terrain makes close combat possible and it blocks the line of fire.
bool IsCloseTerrain(int terrain)
{
  return terrain == TERRAIN_CITY || terrain == TERRAIN_FOREST || terrain == TERRAIN_JUNGLE
      || terrain == TERRAIN_MOUNTAIN;
}

// A ground unit of side's opponents on the hex (aircraft do not block).
static bool HasBlockingEnemy(int x, int y, int side)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side == side)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit& u = gUnitTable[p][s];
      if (u.status == US_ON_MAP && u.x == x && u.y == y && !IsAirClass(GetCurrentClass(&u)))
        return true;
    }
  }
  return false;
}

// Blocked by the terrain itself or by an enemy that is not an aircraft. The map's edge does not
// block.
static bool IsNeighbourBlocking(int x, int y, int direction, int side)
{
  int nx = x;
  int ny = y;
  if (!StepToNeighbour(direction, &nx, &ny))
    return false;   // off the map: the partial step is never read
  return IsCloseTerrain(TerrainAt(nx, ny)) || HasBlockingEnemy(nx, ny, side);
}

bool IsLineOfFireOpen(int x, int y, int targetX, int targetY, int side)
{
  const int direction = DirectionTo(x, y, targetX, targetY);
  // A mask of 0 means one direction decides. Otherwise each set bit names a neighbour the shot may
  // pass, and one open neighbour is enough: with two bits set, one blocked hex leaves the line
  // open and two close it.
  const u8 mask = gDirectionMask;
  if (mask == 0)
    return !IsNeighbourBlocking(x, y, direction, side);
  int blocked = 0;
  int candidates = 0;
  for (int d = 0; d < DIR_COUNT; ++d) {
    if (!(mask & (1u << d)))
      continue;
    ++candidates;
    if (IsNeighbourBlocking(x, y, d, side))
      ++blocked;
  }
  return blocked < candidates;
}

// Applies the rules in order and gives up at the first that fails, changing nothing. With
// attacking false, f is the side that fires back, which skips the limits on having fired, river
// crossings and line of fire.
bool CanAttackTarget(const Unit* f, const Unit* t, int range, bool attacking, bool reactive,
                     bool closeCombat)
{
  if (f == nullptr || t == nullptr)
    return false;
  const Equipment* fe = EquipmentOf(f);
  const Equipment* te = EquipmentOf(t);
  const int targetClass = te->equipClass;
  // An unknown type is treated as soft, which keeps the index inside the attack values and
  // gDefenceOnlyFlags.
  const int targetType = te->targetType < TARGET_COUNT ? int(te->targetType) : int(TARGET_SOFT);
  // 1.-3. Sides, ammunition, fired already.
  if (f->side == t->side)
    return false;
  if (gLimitedAmmo && f->ammo == 0)
    return false;
  // Applies to the attacker alone, so a unit that has already fired can still defend itself.
  if (attacking && (f->flags & UF_FIRED))
    return false;
  // 4.-5. Leaders that ignore ambushes; equipment that never fires back at ground units.
  if (attacking && reactive
      && (HasLeaderAbility(t, LEADER_CLASS_AMBUSH_PROOF) || HasLeaderAbility(t, LEADER_AMBUSH_PROOF)))
    return false;
  if (!attacking && !reactive && (fe->flags & EQUIP_NO_RETURN_FIRE) && targetClass <= CLASS_AIR_DEFENSE)
    return false;
  // 6. Stuck in a river after moving.
  if (attacking && (f->flags & UF_MOVED) && !HasAttachment(f, ATTACH_BRIDGE_ENG)
      && !(fe->flags & EQUIP_RIVER_CROSSING) && !IsAirborne(f)
      && TerrainAt(f->x, f->y) == TERRAIN_RIVER && !HexHasRoad(f->x, f->y))
    return false;
  // 7.-8. Range and line of fire.
  const int needed = closeCombat ? 1 : range;
  // Close combat asks for a range of 1 whatever distance was passed in.
  if (GetUnitRange(f) < needed)
    return false;
  // Only range 2 is tested, where a single hex lies between the units. Helicopters are passed as
  // not allowed, so they need no open line.
  if (attacking && range == 2 && IsGroundFire(f, t, reactive, false)
      && !IsLineOfFireOpen(f->x, f->y, t->x, t->y, f->side))
    return false;
  // 9.-10. A value against the target, and not one kept for firing back.
  if (closeCombat ? fe->closeCombat == 0 : fe->attack[targetType] == 0)
    return false;
  if (attacking && !reactive) {
    if (closeCombat ? (fe->flags & EQUIP_NO_CLOSE_ATTACK) != 0 : (fe->flags & gDefenceOnlyFlags[targetType]) != 0)
      return false;
  }
  // 11. Targets that only some may fire at.
  if (targetClass == CLASS_ARTILLERY && !attacking && !reactive)
    return false;
  // Together with the test above, a defender does not fire back at artillery, and only a
  // helicopter fires back at air defence.
  if (targetClass == CLASS_AIR_DEFENSE && !attacking && !reactive && fe->equipClass != CLASS_HELICOPTER)
    return false;
  // Outside a port, a submarine can be hit only by tactical bombers and destroyers; in port this
  // limit falls away.
  if (targetClass == CLASS_UBOAT && TerrainAt(t->x, t->y) != TERRAIN_PORT
      && fe->equipClass != CLASS_TAC_BOMBER && fe->equipClass != CLASS_DESTROYER)
    return false;
  return true;
}

// The defender's terrain decides, and both units must be on the ground. Artillery takes part only
// when reactive.
bool IsCloseCombat(const Unit* a, const Unit* d, int range, bool reactive)
{
  if (a == nullptr || d == nullptr || range != 1)
    return false;
  if (GetCurrentClass(a) == CLASS_ARTILLERY && !reactive)
    return false;
  if (IsAirborne(a) || IsAirborne(d))
    return false;
  const int terrain = TerrainAt(d->x, d->y);
  if (!IsCloseTerrain(terrain))
    return false;
  // Cities force close combat on every class that got this far; in forest, jungle and mountain
  // infantry always fights that way.
  if (terrain == TERRAIN_CITY || GetCurrentClass(a) == CLASS_INFANTRY)
    return true;
  const int direction = DirectionTo(a->x, a->y, d->x, d->y);
  // Other classes avoid it when a road leaves their hex toward the defender. Roads are one bit per
  // direction, so direction 3 tests the bit of value 8.
  return (MapCellPtr(a->x, a->y)->roads & (1u << direction)) == 0;
}

// 2 grants entrenchment and terrain, 1 terrain only, 0 neither; AddCover acts on the result. The
// unit's own leader is asked first and so beats whatever the opponent brings.
int EntrenchMode(const Unit* unit, const Unit* opponent, int terrain)
{
  if (HasLeaderAbility(unit, LEADER_ALWAYS_ENTRENCHED))
    return 2;
  if (HasLeaderAbility(opponent, LEADER_STREET_FIGHTER) && (terrain == TERRAIN_CITY || terrain == TERRAIN_PORT))
    return 0;
  if ((EquipmentOf(opponent)->flags & EQUIP_ENGINEER_1) || HasLeaderAbility(opponent, LEADER_IGNORE_ENTRENCH))
    return 1;
  return 2;
}

// Mode 0 leaves a 0 alone, because an attack value of 0 means "cannot fire" and no bonus may turn
// it into a weapon: 6 + 4 gives 10, 0 + 4 stays 0. The other mode subtracts with a floor of 1, so
// 3 - 5 gives 1.
void AddToValue(s16* value, int mode, int amount)
{
  if (mode == 0) {
    if (*value != 0)
      *value = static_cast<s16>(*value + amount);
  } else {
    *value = static_cast<s16>(std::max(1, *value - amount));
  }
}

// Combat values -------------------------------------------------------------------

namespace {
// The ground one side fights on, read by the river and cover rules.
struct SideTerrain {
  int terrain;   // NO_TERRAIN for an aircraft
  bool road;
};
}

// Aircraft get no terrain, with one exception: a defending helicopter takes that of its hex, which
// AddCover then counts at half.
static SideTerrain TerrainOf(const Unit* unit, bool isDefender)
{
  const bool air = IsAirborne(unit);
  if (air && !(isDefender && GetCurrentClass(unit) == CLASS_HELICOPTER))
    return {NO_TERRAIN, false};
  return {TerrainAt(unit->x, unit->y), HexHasRoad(unit->x, unit->y)};
}

static int TerrainDefence(int terrain)
{
  // The unsigned cast sends NO_TERRAIN, which is -1, out of range, so an aircraft gets no cover.
  return static_cast<unsigned>(terrain) < TERRAIN_COUNT ? gTerrainDefence[terrain] : 0;
}

// Cover of unit against opponent onto a defence value.
static void AddCover(s16* defence, const Unit* unit, const Unit* opponent, int terrain, bool log)
{
  // Entrenchment counts twice against artillery, and mode 2 goes on to add terrain as well.
  // Entrenchment 3 on terrain worth 4 adds 7 against other classes and 10 against artillery.
  const int mode = EntrenchMode(unit, opponent, terrain);
  if (mode == 2) {
    *defence = static_cast<s16>(*defence + unit->entrenchment);
    if (GetCurrentClass(opponent) == CLASS_ARTILLERY)
      *defence = static_cast<s16>(*defence + unit->entrenchment);
    if (log)
      NetLogPrintf(0, "  USE_ENTRENCH %d \n", unit->entrenchment);
  }
  if (mode >= 1) {
    int cover = TerrainDefence(terrain);
    if (GetCurrentClass(unit) == CLASS_HELICOPTER)
      cover /= 2;
    *defence = static_cast<s16>(*defence + cover);
    if (log)
      NetLogPrintf(0, "  USE_TERRAIN %d \n", cover);
  }
}

// One carrier of the attachment next to the target or on its hex is enough, and it may belong to
// any player of the artillery's side.
static bool HasFistNear(const Unit* artillery, const Unit* target)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side != artillery->side)
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* u = &gUnitTable[p][s];
      if (u->status == US_ON_MAP && HasAttachment(u, ATTACH_FIST)
          && HexDistance(u->x, u->y, target->x, target->y) <= 1)
        return true;
    }
  }
  return false;
}

// Sum of the levels of neighbours of unit's layer and side whose leader supports others.
static int LeaderSupportAround(const Unit* unit)
{
  static const int kDirections[6] = {0, 1, 3, 4, 5, 7};
  const int layer = IsAirborne(unit) ? 1 : 0;
  int sum = 0;
  for (int d : kDirections) {
    int x = unit->x;
    int y = unit->y;
    int player = 0;
    int slot = 0;
    // Leaves out steps off the map and empty cells. Occupants are looked up on the unit's own
    // layer, so aircraft do not support ground units.
    if (!StepToNeighbour(d, &x, &y) || !GetMoveCellOccupant(x, y, layer, &player, &slot))
      continue;
    const Unit* u = GetUnitPtr(player, slot);
    // Supporters add up: leaders of level 2 and 3 beside the unit give 5.
    if (IsOnMap(u) && u->side == unit->side && HasLeaderAbility(u, LEADER_LEADER))
      sum += u->level;
  }
  return sum;
}

// Kind 1 is defence against aircraft, 2 against artillery, anything else against direct ground
// fire.
static int GetDefenceValue(const Unit* unit, int kind)
{
  const Equipment* e = EquipmentOf(unit);
  switch (kind) {
  case 1: return GetAirDefense(unit);
  case 2: return e->indirectDefense;
  default: return e->groundDefense;
  }
}

// Works on local values and stores them at the end, so a false result leaves the final values of
// both slots as they were. The bonuses on attack go through AddToValue, which keeps a side that
// may not fire at 0; those on defence are added directly.
bool ComputeCombatValues(int aSlot, int dSlot, int range, bool reactive, bool close,
                         bool fist, bool log)
{
  if (static_cast<unsigned>(aSlot) >= COMBATANT_SLOTS || static_cast<unsigned>(dSlot) >= COMBATANT_SLOTS)
    return false;
  Combatant& ca = gCombatants[aSlot];
  Combatant& cd = gCombatants[dSlot];
  const Unit* a = &ca.unit;
  const Unit* d = &cd.unit;
  const Equipment* ae = EquipmentOf(a);
  const Equipment* de = EquipmentOf(d);
  const int aClass = ae->equipClass;
  const int dClass = de->equipClass;
  // 1. FIST.
  if (aSlot == COMBAT_SLOT_ATTACKER && aClass == CLASS_ARTILLERY && !fist && HasFistNear(a, d)) {
    fist = true;
    if (log)
      NetLogPrintf(0, "%s has (%d) = FST \n", GetUnitName(a), 1);
  }
  // 2. Terrain and roads of both hexes.
  const SideTerrain dt = TerrainOf(d, true);
  // Close combat is fought in the defender's hex, so the attacker takes over its terrain, road and
  // river.
  const SideTerrain at = close ? dt : TerrainOf(a, false);
  // 3.-4. Attack values.
  s16 attA = 0;
  s16 defA = 0;
  // An attacker that may not fire ends the calculation, except in the reactive case, where it goes
  // on with attack 0 because the other side may still shoot.
  if (!CanAttackTarget(a, d, range, true, reactive, close)) {
    if (!reactive)
      return false;
  } else {
    attA = static_cast<s16>(close ? GetCloseCombat(a) : AttackValueFor(a, de->targetType));
    AddToValue(&attA, 0, a->level);
  }
  // The defender's right to fire back is judged separately; if it has none, its attack stays 0
  // while its defence is still worked out.
  if (CanAttackTarget(d, a, range, false, reactive, close)) {
    defA = static_cast<s16>(close ? GetCloseCombat(d) : AttackValueFor(d, ae->targetType));
    AddToValue(&defA, 0, d->level);
  }
  // With neither side able to fire there is no combat.
  if (attA == 0 && defA == 0)
    return false;
  // 5. Defence values.
  s16 attD = 0;
  s16 defD = 0;
  if (!close) {
    const bool dAir = dClass >= CLASS_FIGHTER && dClass <= CLASS_HELICOPTER;
    const bool aAir = aClass >= CLASS_FIGHTER && aClass <= CLASS_HELICOPTER;
    // Each side's defence depends on what the opponent is: the attacker uses its air defence
    // against aircraft and its ground defence otherwise.
    attD = static_cast<s16>(GetDefenceValue(a, dAir ? 1 : 0));
    if (aClass == CLASS_ARTILLERY) {
      defD = static_cast<s16>(GetDefenceValue(d, 2));
    } else if (aAir) {
      defD = static_cast<s16>(GetDefenceValue(d, 1));
    } else {
      defD = static_cast<s16>(GetDefenceValue(d, 0));
      // These two bonuses sit in the branch for attackers that are neither aircraft nor artillery,
      // so they do not help against those.
      if (d->airMissionType == 4 && dClass == CLASS_TAC_BOMBER)
        defD = static_cast<s16>(defD + 6);
      if (dClass == CLASS_ANTITANK && dSlot == COMBAT_SLOT_DEFENDER)
        defD = static_cast<s16>(defD + 4);
    }
  } else {
    // In close combat the same value serves as attack and as defence, so the leader's 4 points go
    // onto both.
    attD = static_cast<s16>(GetCloseCombat(a));
    defD = static_cast<s16>(GetCloseCombat(d));
    if (HasLeaderAbility(a, LEADER_GOOD_CLOSE_ATTACK)) {
      AddToValue(&attA, 0, 4);
      attD = static_cast<s16>(attD + 4);
    }
    if (HasLeaderAbility(d, LEADER_GOOD_CLOSE_ATTACK)) {
      AddToValue(&defA, 0, 4);
      defD = static_cast<s16>(defD + 4);
    }
  }
  // 6. Levels.
  attD = static_cast<s16>(attD + a->level);
  defD = static_cast<s16>(defD + d->level);
  if (log)
    NetLogPrintf(0, "  After Level %d,%d \n", attD, defD);
  // 7. Forward observer.
  if (fist)
    AddToValue(&attA, 0, 4);
  // 8. Rivers without a road.
  const bool dInRiver = (dt.terrain == TERRAIN_RIVER || dt.terrain == TERRAIN_STREAM) && !dt.road && !IsAirborne(d);
  const bool aInRiver = (at.terrain == TERRAIN_RIVER || at.terrain == TERRAIN_STREAM) && !at.road && !IsAirborne(a);
  // The penalty for standing in water is paid to the opponent, as 4 on its attack and its defence.
  // In close combat both sides have the same hex, so both receive it and it cancels out where both
  // can fire.
  if (dInRiver) {
    AddToValue(&attA, 0, 4);
    attD = static_cast<s16>(attD + 4);
  }
  if (aInRiver) {
    AddToValue(&defA, 0, 4);
    defD = static_cast<s16>(defD + 4);
  }
  // 9. Ambush.
  if (reactive) {
    // The whole ambush bonus goes to the side in dSlot.
    AddToValue(&defA, 0, 4);
    defD = static_cast<s16>(defD + 4);
  }
  // 10.-11. Weather.
  if (gWeatherEffects && gWeather > 1 && !close) {
    attD = static_cast<s16>(attD + 3);
    defD = static_cast<s16>(defD + 3);
    if (log)
      NetLogPrintf(0, "  BAD WEATHER BONUS attDefend = %d defDefend = %d \n", attD, defD);
  }
  // Needs only a weather value of 1, and holds in close combat too, while the defence bonus above
  // needs 2 or more.
  if (gWeatherEffects && gWeather > 0) {
    if (aClass == CLASS_AIR_DEFENSE && de->targetType == TARGET_AIR)
      AddToValue(&attA, 0, 2);
    if (dClass == CLASS_AIR_DEFENSE && ae->targetType == TARGET_AIR)
      AddToValue(&defA, 0, 2);
  }
  // 12.-14. Class bonuses.
  if (aClass == CLASS_INFANTRY && dClass == CLASS_ANTITANK)
    attD = static_cast<s16>(attD + 2);
  if (aClass == CLASS_ARTILLERY && reactive)
    defD = static_cast<s16>(defD + 3);
  if (dClass == CLASS_ARTILLERY)
    attD = static_cast<s16>(attD + 3);
  if (aClass == CLASS_ARTILLERY && !reactive) {
    // The low four bits hold the degree of visibility. A target at 2 is harder to hit than one at
    // 3; the remaining values give no bonus.
    const int seen = d->visibility & 0x0F;
    if (seen == 3)
      defD = static_cast<s16>(defD + 2);
    else if (seen == 2)
      defD = static_cast<s16>(defD + 4);
  }
  // 15.-16. Cover.
  AddCover(&defD, d, a, dt.terrain, log);
  // The attacker has cover only if it did not move, and not in a reactive or close combat. The
  // defender's cover has no such condition.
  if (!reactive && !close && !(a->flags & UF_MOVED))
    AddCover(&attD, a, d, at.terrain, log);
  // 17. Leaders.
  if (ca.kind == COMBATANT_AIR && cd.kind == COMBATANT_GROUND && HasLeaderAbility(a, LEADER_STRAFER))
    AddToValue(&attA, 0, 4);
  if (HasLeaderAbility(a, LEADER_ATTACK)) {
    AddToValue(&attA, 0, 2);
    attD = static_cast<s16>(attD + 2);
  }
  if (HasLeaderAbility(d, LEADER_DEFEND)) {
    AddToValue(&defA, 0, 2);
    defD = static_cast<s16>(defD + 2);
  }
  // 18. Ganging up on a defender.
  if (aSlot == COMBAT_SLOT_ATTACKER && aClass != CLASS_ARTILLERY && aClass != CLASS_TAC_BOMBER)
    defD = static_cast<s16>(std::max(0, defD - 2 * d->attacksSuffered));
  // 19. Leaders next to either side.
  if (aSlot != COMBAT_SLOT_REACTIVE) {
    // A reactive firer gets no help from leaders next to it.
    const int support = LeaderSupportAround(a);
    AddToValue(&attA, 0, support);
    attD = static_cast<s16>(attD + support);
  }
  // Added after the floor at 0 above, so support counts in full: a defence of 9 after 5 earlier
  // attacks falls to 0, and leaders worth 3 raise it to 3.
  const int support = LeaderSupportAround(d);
  AddToValue(&defA, 0, support);
  defD = static_cast<s16>(defD + support);
  // 20. Store.
  ca.finalAttack = attA;
  ca.finalDefence = attD;
  cd.finalAttack = defA;
  cd.finalDefence = defD;
  if (log)
    NetLogPrintf(0, "final values = attacker = (%d,%d) defender = (%d,%d) \n", attA, attD, defA, defD);
  return true;
}

// Fire -----------------------------------------------------------------------------

int GetValueDifference(int firerSlot, int targetSlot)
{
  const Combatant& f = gCombatants[firerSlot];
  const Combatant& t = gCombatants[targetSlot];
  int diff = f.finalAttack - t.finalDefence;
  // An advantage beyond 4 counts for two fifths: 9 becomes 6 and 14 becomes 8. With integer
  // division 5 still gives 4. Negative differences are not compressed.
  if (diff > 4)
    diff = (2 * diff - 8) / 5 + 4;
  // The leader corrections come after the compression, so their 2 points keep their full weight.
  if (HasLeaderAbility(&t.unit, LEADER_HARD_TARGET))
    diff -= 2;
  if (HasLeaderAbility(&f.unit, LEADER_SHARPSHOOTER))
    diff += 2;
  return diff;
}

u8 GetShots(int firerSlot, int targetSlot, int range, bool groundFire)
{
  (void)targetSlot;
  const Combatant& f = gCombatants[firerSlot];
  int n = f.effectiveStrength;
  // Separates a unit with no effective strength, which does not fire, from one whose shots are
  // merely reduced.
  if (n == 0)
    return 0;
  const int equipClass = GetCurrentClass(&f.unit);
  if (equipClass == CLASS_ARTILLERY && firerSlot == COMBAT_SLOT_REACTIVE && range > 1)
    n /= 2;
  // The reductions stack, each rounding down: an aircraft of strength 10 in bad weather has 5
  // shots before the range rule is applied.
  if (gWeatherEffects && gWeather > 1 && f.kind == COMBATANT_AIR
      && !HasLeaderAbility(&f.unit, LEADER_ALL_WEATHER))
    n /= 2;
  if (range > 1 && groundFire && !HasLeaderAbility(&f.unit, LEADER_FULL_RANGED_FIRE)
      && !HasLeaderAbility(&f.unit, LEADER_CLASS_FULL_RANGED_FIRE)) {
    // Ground fire beyond range 1 leaves a tank of strength 10 with 5 shots and infantry with 2.
    if (equipClass == CLASS_TANK || equipClass == CLASS_HELICOPTER || equipClass == CLASS_ANTITANK)
      n /= 2;
    else
      n /= 4;
  }
  // Any effective strength gives at least one shot: infantry of strength 3 would otherwise drop to
  // 0 at a distance.
  return static_cast<u8>(std::max(n, 1));
}

// The forecast counterpart of RollShots: it counts the faces of the d20 that kill or suppress at 5
// percent each. k is the kill threshold, d the value difference and n the number of shots. It
// rolls no dice.
void PredictLosses(int k, int d, int n, int* kills, int* points)
{
  // A roll r kills when r + d reaches k, which holds for d + 21 - k faces. With k 6 above d, the
  // rolls 6 to 20 kill, 15 faces.
  int hits = d + 21 - k;
  int band = k - DICE_SUPPRESS_THRESHOLD;
  // Face 1 ignores the difference, so kills and suppression share at most the 19 faces from 2 to
  // 20.
  const int top = 19 - (k - DICE_SUPPRESS_THRESHOLD);
  if (hits < 1) {
    // Below one killing face the suppressing band slides off the top of the die. A band of 5 with
    // hits at -2 keeps 5 - 2 - 1 = 2 faces; the last 1 goes to the natural 20, which still kills.
    band = band + hits - 1;
    hits = 1;
  }
  // Reduces the band to 19 - hits, the faces left between the kills and the natural 1. It may turn
  // negative, which the formula for the points cuts to 0.
  if (hits > top)
    band = band + top - hits;
  // Rounds to the nearest whole kill: 6 faces and 10 shots give (300 + 50) / 100 = 3. Points use
  // the same units as RollShots, 2 for each suppressing hit, so a band of 3 adds (150 + 25) / 50 =
  // 3 to those 3 kills.
  const int expectedKills = (std::min(hits, 19) * n * 5 + 50) / 100;
  *kills = expectedKills;
  *points = expectedKills + (n * std::max(band, 0) * 5 + 25) / 50;
}
