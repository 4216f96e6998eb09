// ai_movement.h -- the computer's moves: garrisons, captures, refit and resupply, the move
// toward the standing target and the search for safe hexes.
#pragma once
#include "game/unit.h"
#include "platform/types.h"

// Moves one of the computer player's own units to (x, y); one action when it moved. Units
// of any other player are refused (logged). True when the unit stands there afterwards.
bool AiMoveUnitTo(Unit* unit, int x, int y);
// Order 1-3 and on its target hex.
bool IsHoldingTarget(const Unit* unit);
// Terrain defence of a hex as the unit's class group counts it.
int AdjustedTerrainDefence(const Unit* unit, int x, int y);
// Index of the unit (of the objective's units) that the row likes best and that can reach
// (x, y); the ignored unit's hex counts as free. 255 none. Only the player's own units.
int PickGarrisonUnit(int objective, const u8* row, const Unit* ignored, int x, int y);
bool StepAside(Unit* unit);
bool ChooseSafeHex(Unit* unit, int* outX, int* outY, bool spotting);
bool EnemyNear(int x, int y, int side, bool spotting);
bool EnemyThreatens(int hx, int hy, int x, int y, int side, bool spotting, int layer);
// Toward the target of orders 1-4, and an aircraft toward its airfield on orders 5 and 6.
bool AdvanceTowardTarget(Unit* unit, bool halfMove);
bool ApproachHex(Unit* unit, int gx, int gy, int* outX, int* outY, bool safe, int minimumLeft);
bool CanStopAt(int x, int y, int side, bool safe, int minimumLeft);
bool MoveTowardTarget(Unit* unit, bool wide, bool halfMove);

void MoveGarrisons(int player);
void ReinforceGarrisons(int player);
void CaptureObjectives(int player, int value);
void RefitPass(int player);
void ResupplyPass(int player);
void MoveUnitsToTargets(int player);
void MoveRemainingUnits(int player);
