// ai_concentrations.h -- where units mass (a density map of their reach), the attack
// targets by stance, attack orders for free units, and airfields for aircraft.
#pragma once
#include <cstddef>
#include "game/unit.h"
#include "platform/types.h"

constexpr int AI_MAX_CLUSTERS = 4;
constexpr int AI_MAX_TARGETS = 30;

#pragma pack(push, 1)
struct AiCluster {
  s16 x;
  s16 y;
  u16 weight;
};
struct AiAttackTarget {
  s16 x;
  s16 y;
  s16 nearestUnits;   // units whose nearest target this is (working value)
  s16 shadowCount;    // units seeing it in the direction of their own nearest (working value)
  u8 naval;           // a target for ships
};
#pragma pack(pop)
static_assert(sizeof(AiCluster) == 6);
static_assert(sizeof(AiAttackTarget) == 9);

extern u8 gAiDensity[50][50][2];   // [y][x][0 enemy, 1 own side]
extern AiCluster gAiEnemyClusters[AI_MAX_CLUSTERS];
extern AiCluster gAiOwnClusters[AI_MAX_CLUSTERS];
extern int gAiEnemyClusterCount;
extern int gAiOwnClusterCount;
extern AiAttackTarget gAiAttackTargets[AI_MAX_TARGETS];
extern int gAiAttackTargetCount;
extern u8 gAiNearestTarget[MAX_PLAYERS][MAX_UNITS];   // 255 none
extern s16 gAiFreeUnits[22];                          // free own units by class

// Density, both concentration lists, then a fresh move-map occupancy.
void AnalyseConcentrations(int player);
u16 EnemyClusterThreshold();
u16 OwnClusterThreshold();
int AddEnemyCluster(int x, int y, int weight);
int AddOwnCluster(int x, int y, int weight);
void FindAttackTargets(int player);
void AssignNearestTargets(int player);
void CountFreeUnits(int player);
void GiveAttackOrders(int player);
// The best airfield of the unit's owner becomes its target hex; false when there is none.
bool ChooseAirfield(Unit* unit, bool forTransport);
// An air transport with no order is sent to an airfield (order 4).
bool OrderAirTransport(Unit* unit);
