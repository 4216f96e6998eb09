// combat.h -- one attack from start to end, its prediction, and the other ways into
// combat (hidden air defence, the developer's table dump).
//
// A real combat owns the combatant slots while it runs and writes them back at its end,
// so a destroyed unit stays free and a retreated or advanced one stays where it went. A
// prediction changes no table and no dice state: only the slots and
// gPredictedDefenderEntrenched. Main thread only.
#pragma once

#include "game/unit.h"
#include "platform/types.h"

extern u8 gCombatInProgress;              // a real combat runs
extern u8 gOverrunCheck;                  // the overrun prediction inside an attack runs
extern u8 gCapLossesToExpectation;        // the attacker's leader caps the dice to the odds
extern u8 gPredictedDefenderEntrenched;   // the last prediction's defender was entrenched

// One attack of attacker on defender at range. predict: forecast only (refused while a
// real combat runs, except for its own overrun test). show: headlines and the forecast
// hint. recordDice: a local action that starts a dice record (or adds to one that runs);
// fromMessage: the dice are played back and nothing is sent. False when no attack took
// place.
bool PerformAttack(Unit* attacker, Unit* defender, int range, bool reactive, bool predict,
                   bool show, bool recordDice, bool fromMessage);

// Hidden enemy air defence fires at the active aircraft (hiddenOnly: also from its own
// hex). True when any unit fired.
bool FireHiddenADA(bool hiddenOnly, bool fromMessage);

// Logs a predicted combat for every ordered pair of equipment types at ranges 1 and 2.
void DumpCombatTable();
// DumpCombatTable, then ends the program ("Were Done"). A developer tool: no command runs it.
[[noreturn]] void EquipmentTableDump();
