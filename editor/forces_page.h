// forces_page.h -- GM_EDIT_FORCES: the current player's ground units and helicopters in the
// army roster's layout, where the selected unit's strength, level and scenario name are set,
// and from where its leader is chosen on the leader page. Back goes to the player editor.
#pragma once

#include "platform/types.h"

constexpr int EDIT_ROSTER_CARDS = 10;

extern s16 gEditRosterCount;     // units listed
extern s16 gEditRosterTop;       // list entry shown on card 0
extern s16 gRosterSelRow;        // list entry of the selected unit, -1 none

// Mode table routines of mode 42; the escape is also Back and a right click.
void EnterEditForces();
void DrawEditForces();
void EditForcesEscape();

// Lists every unit of the current player in use (reserve and reinforcements included) whose
// class the roster shows, by class, then by the place of its nation among the player's.
void BuildEditRosterList();
// The unit slot of list entry i, or -1.
int GetEditRosterSlot(int i);
