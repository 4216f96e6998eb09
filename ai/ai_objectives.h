// ai_objectives.h -- the computer's defensive analysis: the hexes of its side worth
// holding, the enemies near them, how many defenders each needs, and hold orders.
#pragma once
#include <cstddef>
#include "game/unit.h"
#include "platform/types.h"

constexpr int AI_MAX_OBJECTIVES = 30;
constexpr int AI_OBJECTIVE_UNITS = 5;
constexpr int AI_PREF_ROW_SIZE = 24;
constexpr u8 AI_NONE = 255;   // no nearest enemy, no unit index

// AiObjective.row
enum : u8 { AI_ROW_CLOSE = 0, AI_ROW_OPEN = 1, AI_ROW_GENERIC = 2 };

#pragma pack(push, 1)
struct AiObjective {
  s16 x;
  s16 y;
  u8 supply;         // a supply hex of the computer player (supply units count)
  u8 value;          // 1-3; the list is sorted by it, highest first
  u8 needed;         // defenders needed, 0-3
  u8 assigned;       // defenders given a hold order on it, at most 5
  u8 nearest;        // HexSpan to the nearest enemy Infantry/Tank/Recon/Antitank, 255 none
  u8 closeEnemies;   // enemy ground units within HexSpan 5
  u8 unitPlayer[AI_OBJECTIVE_UNITS];   // the assigned units, in assignment order
  u8 unitSlot[AI_OBJECTIVE_UNITS];
  u8 row;            // AI_ROW_CLOSE or AI_ROW_OPEN by the hex's terrain
};
#pragma pack(pop)
static_assert(sizeof(AiObjective) == 21);

extern const u8 gAiPrefRows[3][AI_PREF_ROW_SIZE];   // close, open, generic; by class
extern AiObjective gAiObjectives[AI_MAX_OBJECTIVES];
extern int gAiObjectiveCount;

// 0-3: what the hex is worth to the player. ownSide: only hexes of his side count; else only
// hexes of the other side or nobody's.
u8 HexObjectiveValue(int x, int y, int player, bool ownSide);
void BuildObjectiveList(int player);
// Inserts by value (after equal ones); the index written, or 30 when full and too low.
int AddObjective(int x, int y, int value, int player);
void CountThreats(int player);
void SetDefendersNeeded(int player);
bool EnemyClusterNear(int objective);
void AssignAllDefenders(int player);
void AssignDefenders(int objective, int side, int pass);
void FillGarrisons(int player);
// Whether the garrison of the objective should change; holder and best index (5 none) and
// their preference values.
bool GarrisonStatus(int objective, int* holder, int* best, int* holderPref, int* bestPref);
// The i-th assigned unit of the objective, or null.
Unit* ObjectiveUnit(const AiObjective& objective, int i);
