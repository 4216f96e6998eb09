// ai_support.cpp -- positions of support units by threat, and recon toward concentrations.
#include "ai/ai_support.h"

#include "ai/ai_concentrations.h"
#include "ai/ai_movement.h"
#include "ai/ai_turn.h"
#include "game/combat_values.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/turn.h"

// Scores how threatened a hex is for a unit and uses that score to choose where artillery, air
// defence and recon stand. PositionSupportUnit scans the hexes the unit can reach, lets
// EnemyInReach and FriendInReach rank them for artillery and air defence, then picks by HexDanger
// and terrain. SendReconToClusters moves recon toward an enemy cluster first, then hands it to the
// same positioning. Reachability comes from the shared move map, so FillMoveMaps has to run for
// the unit before costs are read.
static const u32 kDefenceOnlyFlag[TARGET_COUNT] = {EQUIP_DEF_SOFT_ATTACK, EQUIP_DEF_HARD_ATTACK,
                                                   EQUIP_DEF_AIR_ATTACK, EQUIP_DEF_HELI_ATTACK};

static int TerrainDefenceAt(int x, int y)
{
  const int terrain = TerrainAt(x, y);
  return gTerrainDefence[terrain < 20 ? terrain : 0];
}

// Sums 1 to 6 points per opposing unit that is near enough and strong enough against this unit's
// target type; a higher total is worse.
u16 HexDanger(const Unit* unit, int x, int y, bool ignoreArtillery)
{
  const Equipment& me = GetUnitEquipmentOrNone(unit);
  // A target type from a bad file is read as Soft.
  const int tt = me.targetType < TARGET_COUNT ? int(me.targetType) : int(TARGET_SOFT);
  const bool groundTarget = tt == TARGET_SOFT || tt == TARGET_HARD;
  const bool close = groundTarget && IsCloseTerrain(TerrainAt(x, y));
  const int ground = groundTarget ? (close ? me.closeCombat : me.groundDefense) + TerrainDefenceAt(x, y)
                                  : me.groundDefense;
  const int air = me.airDefense;
  // Artillery meets indirectDefense on ground targets only; the 200 for air targets means an
  // artillery attack of 196 or less adds nothing.
  const int indirect = groundTarget ? me.indirectDefense : 200;
  const bool covered = OwnAirDefenceCovers(x, y, unit->owner);
  int score = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (p == unit->owner || !IsPlayerInGame(p))
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* e = &gUnitTable[p][s];
      if (e->status != US_ON_MAP)
        continue;
      const Equipment& ee = GetUnitEquipmentOrNone(e);
      if (ignoreArtillery && ee.equipClass == CLASS_ARTILLERY)
        continue;
      int attack = ee.attack[tt];
      const int range = GetUnitRange(e);
      const int d = HexSpan(e->x, e->y, x, y);
      // Units up to 4 hexes beyond their range still count: with range 2, distance 6 is scored and
      // 7 is not.
      if (attack == 0 || d > range + 4)
        continue;
      if (ee.equipClass == CLASS_HELICOPTER && tt != TARGET_HELI && covered)
        continue;
      int defence;
      if (ee.equipClass == CLASS_ARTILLERY) {
        defence = indirect;
      } else if (ee.equipClass == CLASS_HELICOPTER) {
        defence = air;
      } else {
        defence = ground;
        if (close)
          attack = ee.closeCombat;
      }
      if (attack + 4 <= defence)
        continue;
      // An attack of 10 was skipped above against defence 14; it gives 2 against 12, 4 against 8
      // and 6 against 5. Beyond the unit's range these are halved to 1, 2 and 3.
      int threat = attack <= defence ? 2 : attack <= defence + 4 ? 4 : 6;
      if (d > range)
        threat /= 2;
      // The flag table is indexed by target type, so its entries must keep the TARGET_ order.
      if (!(ee.flags & kDefenceOnlyFlag[tt]))
        score += threat;
    }
  }
  // Saturates, because a wrapped sum would make a deadly hex look harmless.
  return u16(score > 65535 ? 65535 : score);
}

// The distance must be below the range, not equal to it: range 3 covers hexes up to 2 away.
bool OwnAirDefenceCovers(int x, int y, int player)
{
  for (int s = 0; s < MAX_UNITS; ++s) {
    const Unit* u = GetUnitPtr(player, s);
    if (u != nullptr && u->status == US_ON_MAP && GetCurrentClass(u) == CLASS_AIR_DEFENSE
        && HexSpan(u->x, u->y, x, y) < GetUnitRange(u))
      return true;
  }
  return false;
}

bool EnemyInReach(const Unit* unit, int x, int y, int reach)
{
  const bool artillery = GetCurrentClass(unit) == CLASS_ARTILLERY;
  const bool noHeli = (GetUnitEquipmentOrNone(unit).flags & EQUIP_DEF_HELI_ATTACK) != 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (p == unit->owner || !IsPlayerInGame(p))
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* e = &gUnitTable[p][s];
      if (e->status != US_ON_MAP || (gFogOfWar && (e->visibility & 0x0F) < 2) || HexSpan(e->x, e->y, x, y) > reach)
        continue;
      const Equipment& ee = GetUnitEquipmentOrNone(e);
      // Artillery looks for ground targets; everything else (recon included) for aircraft.
      if (artillery ? ee.medium == MEDIUM_SURFACE
                    : (ee.medium == MEDIUM_AIR && !(noHeli && ee.equipClass == CLASS_HELICOPTER)))
        return true;
    }
  }
  return false;
}

bool FriendInReach(const Unit* unit, int x, int y, int reach)
{
  for (int s = 0; s < MAX_UNITS; ++s) {
    const Unit* u = GetUnitPtr(unit->owner, s);
    // The unit's own slot is left out, or it would count as its own company near its present hex.
    if (u != nullptr && s != unit->slot && u->status == US_ON_MAP && GetCurrentClass(u) != CLASS_HELICOPTER
        && HexSpan(u->x, u->y, x, y) <= reach)
      return true;
  }
  return false;
}

void PositionSupportUnit(Unit* unit, bool leaveHex)
{
  if (!AiOwnsUnit(unit) || !(unit->flags & UF_CAN_MOVE) || (unit->flags & UF_FINISHED))
    return;
  const int c = GetCurrentClass(unit);
  const bool tiered = c == CLASS_ARTILLERY || c == CLASS_AIR_DEFENSE;
  const int reach = tiered ? GetUnitRange(unit) : 1;
  FillMoveMaps(unit, 255, 255);
  int bestScore = 10000, bestTerrain = 0, bestX = -1, bestY = -1;
  bool enemyTier = false, friendTier = false;
  for (int x = 0; x < AiMapWidth(); ++x)
    for (int y = 0; y < AiMapHeight(); ++y) {
      if ((leaveHex && x == unit->x && y == unit->y) || GetMoveCost(x, y) == 255)
        continue;
      if (tiered) {
        // Hexes fall into tiers: enemy in reach, else friend in reach, else neither. The first hex
        // of a better tier resets bestScore to 10000, so it displaces the earlier choice even when
        // more dangerous, and lower tiers are skipped from then on.
        if (enemyTier) {
          if (!EnemyInReach(unit, x, y, reach))
            continue;
        } else if (friendTier) {
          if (EnemyInReach(unit, x, y, reach)) {
            enemyTier = true;
            bestScore = 10000;
          } else if (!FriendInReach(unit, x, y, reach)) {
            continue;
          }
        } else if (EnemyInReach(unit, x, y, reach)) {
          enemyTier = true;
          bestScore = 10000;
        } else if (FriendInReach(unit, x, y, reach)) {
          friendTier = true;
          bestScore = 10000;
        }
      }
      const int score = HexDanger(unit, x, y, false);
      const int terrain = TerrainDefenceAt(x, y);
      // A score at least 3 lower wins on any terrain; otherwise the score may not rise, and better
      // terrain or, on equal terrain, a lower score wins. Against a best of 10 on terrain 2, score
      // 7 on terrain 0 wins, 8 on terrain 1 loses and 8 on terrain 2 wins.
      if (score + 2 < bestScore || (score <= bestScore && (terrain > bestTerrain || (terrain == bestTerrain && score < bestScore)))) {
        bestScore = score;
        bestTerrain = terrain;
        bestX = x;
        bestY = y;
      }
    }
  if (bestScore != 10000 && bestX >= 0)
    AiMoveUnitTo(unit, bestX, bestY);
}

void SendReconToClusters(int player)
{
  if (gAiEnemyClusterCount == 0)
    return;
  for (int s = 0; s < MAX_UNITS && gAiActionBudget > 0; ++s) {
    if (AiResultSet())
      return;
    Unit* u = GetUnitPtr(player, s);
    if (!AiOwnsUnit(u) || GetCurrentClass(u) != CLASS_RECON || (u->flags & (UF_MOVED | UF_FINISHED)))
      continue;
    const int side = u->side < 2 ? u->side : 0;
    for (int i = 0; i < gAiEnemyClusterCount; ++i) {
      const AiCluster& c = gAiEnemyClusters[i];
      // Takes the first cluster in list order with a spot value below 5 and a distance below the
      // movement left: with 6 left, distance 5 qualifies and 6 does not.
      if (GetSpotCell(c.x, c.y)->spot[side] >= 5 || HexDistance(u->x, u->y, c.x, c.y) >= u->movementLeft)
        continue;
      u->aiTargetX = c.x;
      u->aiTargetY = c.y;
      if (!MoveTowardTarget(u, true, true))
        AdvanceTowardTarget(u, true);
      PositionSupportUnit(u, false);
      break;
    }
  }
}
