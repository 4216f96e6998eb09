// ai_turn.h -- the computer opponent's turn: planning steps, the action budget and the
// fixed order of action passes, plus the small helpers every pass shares.
//
// A computer player's whole turn is one synchronous call. Planning writes standing orders
// into the unit records (aiOrder, aiTarget); the passes then move, refit and attack through
// the same rules functions a human's clicks use. Only the units of the player whose turn it
// is are ever moved, refitted or fired; allies may still count in the analysis.
#pragma once
#include "game/unit.h"
#include "platform/types.h"

// Unit.aiOrder values.
enum : u8 {
  AI_ORDER_NONE = 0,
  AI_ORDER_HOLD = 1,       // 2 and 3 from old saves behave as 1
  AI_ORDER_ATTACK = 4,
  AI_ORDER_REFIT = 5,
  AI_ORDER_RESUPPLY = 6,
};

constexpr s16 AI_ACTION_BUDGET = 10000;

extern s16 gAiActionBudget;   // actions left in the computer's turn
extern s16 gAiPlayer;         // player whose computer turn runs, -1 none

// Figures of the computer turns since the last ResetAiStats, for the simulator and bench.
struct AiStats {
  int actions;       // budget taken
  int predictions;   // attack forecasts run
  int moves;         // moves that took place
  int attacks;       // real attacks made
  int reconMissions;       // air missions flown, by pass
  int airDefenceStrikes;
  int unitStrikes;
  int supportStrikes;
  u32 planMs;        // time in the planning steps
  u32 actionMs;      // time in the action passes
};
extern AiStats gAiStats;
void ResetAiStats();
// The clock the figures use: plat::TimeMs unless a tool sets its own (null restores it).
using AiTimer = u32 (*)();
extern AiTimer gAiTimer;

// Plays the player's whole turn. Nothing for a player outside 0-3 or out of the game.
void RunComputerTurn(int player);

// Planning steps (in the order RunComputerTurn runs them).
void DeployReserves(int player);
bool PlaceReserveUnit(Unit* unit);
void DisembarkAll(int player);
void SetStandingOrders(int player);
void SetResupplyOrders(int player);
void PlanDefence(int player);
void PlanAttackTargets(int player);
void PlanAttackOrders(int player);
// Holding units on their target may not move any more this turn (they may still fire).
void HoldUnitsAtTarget(int player);

// Shared helpers ------------------------------------------------------------------------
// The scanned map, never beyond the 45 x 40 the tables hold.
int AiMapWidth();
int AiMapHeight();
// A scenario result is set: every pass stops.
bool AiResultSet();
// Takes one action from the budget.
void AiSpendAction();
// True for a unit on the map owned by the player whose computer turn runs.
bool AiOwnsUnit(const Unit* unit);
// The unit in layer 0 (ground) or 1 (air) of the hex from the move map's occupancy, or null.
Unit* AiOccupant(int x, int y, int layer);
// Row value of an equipment class in a 24-byte class table; 0 for a class beyond it.
u8 AiClassValue(const u8* row, int equipClass);
// Side 0/1 of a hex's owner, 2 when nobody owns it.
int AiHexSide(int x, int y);
