// ai_concentrations.cpp -- density map, concentrations, attack targets and attack orders.
#include "ai/ai_concentrations.h"

#include <cstdlib>
#include <cstring>

#include "ai/ai_turn.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/victory.h"

// Turns the units on the map into attack orders for the computer. AnalyseConcentrations builds
// this density map and the clusters, FindAttackTargets makes targets from them and from key hexes,
// AssignNearestTargets prunes the list, CountFreeUnits counts the units still without orders, and
// GiveAttackOrders spends those counts on the targets. The steps share the globals below, so each
// relies on the earlier ones having run for the same player. The map is indexed by y, then x, then
// 0 for the other side or 1 for the player's own.
u8 gAiDensity[50][50][2];
AiCluster gAiEnemyClusters[AI_MAX_CLUSTERS];
AiCluster gAiOwnClusters[AI_MAX_CLUSTERS];
int gAiEnemyClusterCount = 0;
int gAiOwnClusterCount = 0;
// Only the first gAiAttackTargetCount entries are valid; pruning moves entries, so an index does
// not stay with its target.
AiAttackTarget gAiAttackTargets[AI_MAX_TARGETS];
int gAiAttackTargetCount = 0;
// Index of the nearest target by player and unit slot; 255 means none.
u8 gAiNearestTarget[MAX_PLAYERS][MAX_UNITS];
// Units without an order by own equipment class, counted by CountFreeUnits and used up by
// GiveAttackOrders.
s16 gAiFreeUnits[22];

static void AddDensity(int x, int y, int index)
{
  if (x < 0 || y < 0 || x >= AiMapWidth() || y >= AiMapHeight())
    return;
  u8& cell = gAiDensity[y][x][index];
  // Stops at 255, because one more would wrap the byte to 0.
  if (cell < 255)
    ++cell;
}

// The 19 hexes within two steps of (x, y) gain one each.
static void AddReach(int x, int y, int index)
{
  // Directions 2 and 6 are left out, which leaves the six neighbours of a hex.
  static const int kDirs[6] = {0, 1, 3, 4, 5, 7};
  AddDensity(x, y, index);
  for (int h : kDirs) {
    int x1 = x, y1 = y;
    // When the first step fails, the two outer hexes reached through it are skipped too.
    if (!StepToNeighbour(h, &x1, &y1))
      continue;
    AddDensity(x1, y1, index);
    int x2 = x1, y2 = y1;
    if (StepToNeighbour(h, &x2, &y2))
      AddDensity(x2, y2, index);
    // The outer hex between two straight lines is reached by one step in h and one in the next
    // direction. From 1 the next is 3, since 2 is skipped, and from 7 it wraps to 0. That makes 1
    // + 6 * 3 = 19 hexes.
    int h2 = h + 1;
    if (h2 == 2 || h2 == 6)
      ++h2;
    int x3 = x1, y3 = y1;
    if (StepToNeighbour(h2 % 8, &x3, &y3))
      AddDensity(x3, y3, index);
  }
}

// A hex must weigh more than this to be offered as a cluster: at least 3 while the list has room,
// and more than the last entry once it is full.
static u16 Threshold(const AiCluster* list, int count)
{
  return count >= AI_MAX_CLUSTERS ? list[AI_MAX_CLUSTERS - 1].weight : 2;
}

u16 EnemyClusterThreshold() { return Threshold(gAiEnemyClusters, gAiEnemyClusterCount); }
u16 OwnClusterThreshold() { return Threshold(gAiOwnClusters, gAiOwnClusterCount); }

// Returns the slot written, or AI_MAX_CLUSTERS when nothing was stored, which callers test for.
static int AddCluster(AiCluster* list, int* count, int x, int y, int w)
{
  for (int i = 0; i < *count; ++i) {
    AiCluster& c = list[i];
    // Peaks within five columns and five rows of each other count as one cluster. With an entry of
    // weight 6 at (10, 10), a hex at (14, 12) is dropped at weight 6 but takes over the entry at
    // weight 7.
    if (std::abs(x - c.x) <= 5 && std::abs(y - c.y) <= 5) {
      if (w <= c.weight)
        return AI_MAX_CLUSTERS;
      c = AiCluster{s16(x), s16(y), u16(w)};
      return i;
    }
  }
  int pos = 0;
  while (pos < *count && list[pos].weight >= w)
    ++pos;
  if (pos >= AI_MAX_CLUSTERS)
    return AI_MAX_CLUSTERS;
  // A new entry goes in before the first lighter one. In a full list the shift overwrites the last
  // entry, which drops out.
  const int last = *count < AI_MAX_CLUSTERS ? *count : AI_MAX_CLUSTERS - 1;
  for (int i = last; i > pos; --i)
    list[i] = list[i - 1];
  list[pos] = AiCluster{s16(x), s16(y), u16(w)};
  if (*count < AI_MAX_CLUSTERS)
    ++*count;
  return pos;
}

int AddEnemyCluster(int x, int y, int w) { return AddCluster(gAiEnemyClusters, &gAiEnemyClusterCount, x, y, w); }
int AddOwnCluster(int x, int y, int w) { return AddCluster(gAiOwnClusters, &gAiOwnClusterCount, x, y, w); }

// Clears its results before checking the player, so a player not in the game leaves empty lists
// rather than old ones.
void AnalyseConcentrations(int player)
{
  gAiEnemyClusterCount = gAiOwnClusterCount = 0;
  std::memset(gAiEnemyClusters, 0, sizeof gAiEnemyClusters);
  std::memset(gAiOwnClusters, 0, sizeof gAiOwnClusters);
  std::memset(gAiDensity, 0, sizeof gAiDensity);
  if (!IsPlayerInGame(player))
    return;
  const int mySide = GetPlayerSide(player);
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p))
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* u = &gUnitTable[p][s];
      const int c = GetOwnEquipmentClass(u);
      // Only classes from infantry to air defence count, without forts, and by the unit's own
      // equipment, so a carried unit counts as what it is.
      if (u->status != US_ON_MAP || c < CLASS_INFANTRY || c > CLASS_AIR_DEFENSE || c == CLASS_FORT)
        continue;
      // A unit whose hex lies off the map adds nothing.
      if (u->x < 0 || u->y < 0 || u->x >= AiMapWidth() || u->y >= AiMapHeight())
        continue;
      AddReach(u->x, u->y, u->side == mySide ? 1 : 0);
    }
  }
  for (int index = 0; index < 2; ++index) {
    u16 threshold = index == 0 ? EnemyClusterThreshold() : OwnClusterThreshold();
    for (int x = 0; x < AiMapWidth(); ++x)
      for (int y = 0; y < AiMapHeight(); ++y) {
        const int w = gAiDensity[y][x][index];
        if (w <= threshold)
          continue;
        const int written = index == 0 ? AddEnemyCluster(x, y, w) : AddOwnCluster(x, y, w);
        // A stored cluster may have filled the list or changed its last entry, so the bar is read
        // again.
        if (written < AI_MAX_CLUSTERS)
          threshold = index == 0 ? EnemyClusterThreshold() : OwnClusterThreshold();
      }
  }
  RebuildOccupancy();
}

static bool AddTarget(int x, int y)
{
  if (gAiAttackTargetCount >= AI_MAX_TARGETS)
    return false;
  AiAttackTarget& t = gAiAttackTargets[gAiAttackTargetCount++];
  t = AiAttackTarget{s16(x), s16(y), 0, 0, u8((ScenarioCellPtr(x, y)->bits & HEX_NAVAL_TARGET) ? 1 : 0)};
  return true;
}

// Collects key hexes first and clusters after them, so when the list fills up it is the clusters
// that are left out. It needs the cluster lists of AnalyseConcentrations.
void FindAttackTargets(int player)
{
  gAiAttackTargetCount = 0;
  std::memset(gAiAttackTargets, 0, sizeof gAiAttackTargets);
  if (!IsPlayerInGame(player))
    return;
  const int stance = GetPlayerPtr(player)->aiStance;
  const int mySide = GetPlayerSide(player);
  for (int x = 0; x < AiMapWidth() && gAiAttackTargetCount < AI_MAX_TARGETS; ++x)
    for (int y = 0; y < AiMapHeight() && gAiAttackTargetCount < AI_MAX_TARGETS; ++y) {
      const int side = AiHexSide(x, y);
      // Stance 0 looks only at hexes of the player's own side, stance 1 only at the others, and
      // any other stance at both.
      if ((stance == 0 && side != mySide) || (stance == 1 && side == mySide))
        continue;
      const u32 bits = ScenarioCellPtr(x, y)->bits;
      // A supply hex counts only while it is not marked as captured before; a victory hex counts
      // regardless.
      if ((bits & HEX_VICTORY) || ((bits & HEX_SUPPLY) && !(bits & HEX_CAPTURED_BEFORE)))
        AddTarget(x, y);
    }
  if (stance == 1) {
    for (int i = 0; i < gAiEnemyClusterCount; ++i)
      AddTarget(gAiEnemyClusters[i].x, gAiEnemyClusters[i].y);
    return;
  }
  for (int i = 0; i < gAiOwnClusterCount; ++i) {
    const AiCluster& own = gAiOwnClusters[i];
    for (int j = 0; j < gAiEnemyClusterCount; ++j)
      if (HexSpan(own.x, own.y, gAiEnemyClusters[j].x, gAiEnemyClusters[j].y) < 5) {
        AddTarget(own.x, own.y);
        break;
      }
  }
}

// Under stances 0 and 1 only the player's side is considered; under any other stance all players
// in the game are.
static bool IsConsideredPlayer(int p, int stance, int mySide)
{
  if (!IsPlayerInGame(p))
    return false;
  return (stance != 0 && stance != 1) || GetPlayerSide(p) == mySide;
}

// Matches each free ground unit with its nearest target, then drops targets that are nobody's
// nearest and lie in the same direction as the chosen target for four units.
void AssignNearestTargets(int player)
{
  std::memset(gAiNearestTarget, 0xFF, sizeof gAiNearestTarget);
  if (!IsPlayerInGame(player))
    return;
  const int stance = GetPlayerPtr(player)->aiStance;
  const int mySide = GetPlayerSide(player);
  // 2. Nearest target of every free ground unit.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsConsideredPlayer(p, stance, mySide))
      continue;
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit* u = &gUnitTable[p][s];
      const int c = GetOwnEquipmentClass(u);
      if (u->status != US_ON_MAP || u->aiOrder != AI_ORDER_NONE || c < CLASS_INFANTRY || c > CLASS_ANTITANK)
        continue;
      int best = -1, bestSpan = 0;
      for (int t = 0; t < gAiAttackTargetCount; ++t) {
        const int d = HexSpan(u->x, u->y, gAiAttackTargets[t].x, gAiAttackTargets[t].y);
        // On equal distance the target earlier in the list wins.
        if (best < 0 || d < bestSpan) {
          best = t;
          bestSpan = d;
        }
      }
      if (best >= 0) {
        gAiNearestTarget[p][s] = u8(best);
        ++gAiAttackTargets[best].nearestUnits;
      }
    }
  }
  // 3. Targets that lie behind another unit's nearest one are shadowed.
  bool done = false;
  for (int p = 0; p < MAX_PLAYERS && !done; ++p) {
    if (!IsConsideredPlayer(p, stance, mySide))
      continue;
    for (int s = 0; s < MAX_UNITS && !done; ++s) {
      const int t = gAiNearestTarget[p][s];
      if (t == 255)
        continue;
      const Unit* u = &gUnitTable[p][s];
      const int d = DirectionTo(u->x, u->y, gAiAttackTargets[t].x, gAiAttackTargets[t].y);
      bool elsewhere = false;
      for (int k = 0; k < gAiAttackTargetCount; ++k) {
        AiAttackTarget& other = gAiAttackTargets[k];
        // Only targets that no unit has as its nearest can be shadowed, and the count stops at the
        // four needed for pruning.
        if (k == t || other.nearestUnits != 0 || other.shadowCount >= 4)
          continue;
        if (DirectionTo(u->x, u->y, other.x, other.y) == d)
          ++other.shadowCount;
        else
          elsewhere = true;
      }
      // The pass ends at the first unit that finds no open target in another direction.
      if (!elsewhere)
        done = true;
    }
  }
  // 4. Prune the shadowed targets; reset the working counts of the others.
  for (int k = 0; k < gAiAttackTargetCount;) {
    AiAttackTarget& t = gAiAttackTargets[k];
    if (t.nearestUnits == 0 && t.shadowCount >= 4) {
      // The last target fills the gap, and k stays put so that the moved entry is tested as well.
      t = gAiAttackTargets[--gAiAttackTargetCount];
      continue;
    }
    t.nearestUnits = t.shadowCount = 0;
    ++k;
  }
}

// Counting has a side effect: OrderAirTransport may give a unit its order here, and that unit is
// then no longer free.
void CountFreeUnits(int player)
{
  std::memset(gAiFreeUnits, 0, sizeof gAiFreeUnits);
  for (int s = 0; s < MAX_UNITS; ++s) {
    Unit* u = GetUnitPtr(player, s);
    if (u == nullptr || u->status != US_ON_MAP || u->aiOrder != AI_ORDER_NONE || OrderAirTransport(u))
      continue;
    const int c = GetOwnEquipmentClass(u);
    if (c >= 0 && c < 22)
      ++gAiFreeUnits[c];
  }
}

// Deals targets out in turn, each to the nearest free unit of the current class. With three
// targets and five infantry units the targets go 0, 1, 2, 0, 1, and the next class carries on at
// 2.
void GiveAttackOrders(int player)
{
  if (gAiAttackTargetCount == 0 || !IsPlayerInGame(player))
    return;
  const int mySide = GetPlayerSide(player);
  int t = 0;
  int firstNaval = -1;
  int navalCount = 0;
  for (int c = CLASS_INFANTRY; c <= CLASS_LIGHT_CRUISER; ++c) {
    const bool naval = c >= CLASS_UBOAT;
    // The naval targets are counted once, at the first naval class, before any naval class needs
    // them.
    if (c == CLASS_UBOAT) {
      for (int k = 0; k < gAiAttackTargetCount; ++k)
        if (gAiAttackTargets[k].naval) {
          if (firstNaval < 0)
            firstNaval = k;
          ++navalCount;
        }
    }
    if (naval) {
      if (navalCount == 0)
        break;
      // Each naval class starts at the first naval target. Only U-boats move on to the others; the
      // remaining classes all stay on this one.
      t = firstNaval;
    }
    while (gAiFreeUnits[c] > 0) {
      Unit* chosen = nullptr;
      int chosenSpan = 0;
      const AiAttackTarget& target = gAiAttackTargets[t];
      // The search covers all players of the side in the game, so an ally's unit can receive the
      // order.
      for (int p = 0; p < MAX_PLAYERS; ++p) {
        if (!IsPlayerInGame(p) || GetPlayerSide(p) != mySide)
          continue;
        for (int s = 0; s < MAX_UNITS; ++s) {
          Unit* u = &gUnitTable[p][s];
          if (u->status != US_ON_MAP || u->aiOrder != AI_ORDER_NONE || GetOwnEquipmentClass(u) != c)
            continue;
          const int d = HexSpan(u->x, u->y, target.x, target.y);
          if (chosen == nullptr || d < chosenSpan) {
            chosen = u;
            chosenSpan = d;
          }
        }
      }
      // Ends the class when no unit matches, since the count would otherwise keep the loop
      // running.
      if (chosen == nullptr)
        break;
      chosen->aiOrder = AI_ORDER_ATTACK;
      chosen->aiTargetX = target.x;
      chosen->aiTargetY = target.y;
      --gAiFreeUnits[c];
      if (!naval) {
        t = (t + 1) % gAiAttackTargetCount;
      } else if (c == CLASS_UBOAT && navalCount > 1) {
        // Steps past land targets. With more than one naval target known, the search is sure to
        // end.
        do
          t = (t + 1) % gAiAttackTargetCount;
        while (!gAiAttackTargets[t].naval);
      }
    }
  }
}

// Picks an airfield whose control hex the unit's owner holds, and writes it into the unit's target
// only on success.
bool ChooseAirfield(Unit* unit, bool forTransport)
{
  if (unit == nullptr)
    return false;
  int best = -1, bestRank = 0, bestDistance = 0;
  for (int i = 0; i < gAirfieldCount && i < MAX_AIRFIELDS; ++i) {
    const AirfieldEntry& a = gAirfields[i];
    if (GetHexOwner(ScenarioCellPtr(a.controlX, a.controlY)) != unit->owner)
      continue;
    // Rank comes before distance: 0 is a field with a free air layer, 1 one where only the ground
    // is free, which helps transports alone, and 2 the rest. A free field 12 hexes away beats an
    // occupied one 3 away, but an occupied field is still taken when nothing better exists.
    int rank = 2;
    if (AiOccupant(a.x, a.y, 1) == nullptr)
      rank = 0;
    else if (forTransport && AiOccupant(a.x, a.y, 0) == nullptr)
      rank = 1;
    const int d = HexDistance(unit->x, unit->y, a.x, a.y);
    if (best < 0 || rank < bestRank || (rank == bestRank && d < bestDistance)) {
      best = i;
      bestRank = rank;
      bestDistance = d;
    }
  }
  if (best < 0)
    return false;
  unit->aiTargetX = gAirfields[best].x;
  unit->aiTargetY = gAirfields[best].y;
  return true;
}

// Sends a unit now riding in an air transport to an airfield, unless its own equipment is of the
// airborne transport type. True means that the order was given.
bool OrderAirTransport(Unit* unit)
{
  if (unit == nullptr || unit->aiOrder != AI_ORDER_NONE)
    return false;
  if (GetUnitEquipmentOrNone(unit).equipClass != CLASS_AIRTRANS
      || GetEquipmentOrNone(unit->ownEquipment).transportType == TRANSPORT_AIRBORNE)
    return false;
  if (!ChooseAirfield(unit, true))
    return false;
  unit->aiOrder = AI_ORDER_ATTACK;
  return true;
}
