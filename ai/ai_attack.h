// ai_attack.h -- the computer's attack judgement (by the combat's own forecast) and its
// attack phases.
#pragma once
#include "game/unit.h"
#include "platform/types.h"

// One judged attack: the caller fills the units, distance, careful, mode and the
// on-victory-hex flag; EvaluateAttack fills both grades.
struct AiAttackEval {
  Unit* attacker;
  Unit* defender;
  u8 attackerGrade;   // 1-7, higher is better for the attacker
  u8 defenderGrade;   // 1-8, lower is worse for the defender
  s16 distance;
  u8 careful;         // 1: no bonus for the attacker
  u8 mode;            // AI_MODE_*
  u8 onVictoryHex;    // the attacker stands on a victory hex and is no support or air unit
};

// Columns of the acceptance table.
enum : u8 { AI_MODE_FIRE_FIRST = 0, AI_MODE_NORMAL = 1, AI_MODE_BOLD = 2, AI_MODE_SURE_KILL = 4 };

extern const u8 gAiAcceptTable[9][5];
extern const u8 gAiAttackRound[22];
extern const u8 gAiTargetLayer[22];

// True when the attack is accepted. A forecast that cannot be made refuses (grades 7, 8).
bool EvaluateAttack(AiAttackEval* eval);
// The accepted target with the lowest defender grade, or null; the grades of that choice.
Unit* ChooseAttackTarget(Unit* unit, int careful, int mode, int* attackerGrade, int* defenderGrade);
// Fires at a target worth it before the unit moves.
void FireBeforeMoving(Unit* unit);
// Moves to the hex from which the best target can be attacked; that target, or null.
Unit* MoveIntoAttackPosition(Unit* unit, int mode);
void SureKillPass(int player);
void AttackPhase(int player);
// A unit carried by its transport gets off before it attacks or takes a hex.
void LeaveTransport(Unit* unit);
// A real attack of the computer; false when none took place.
bool AiAttack(Unit* unit, Unit* target);
