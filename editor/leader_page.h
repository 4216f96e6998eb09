// leader_page.h -- GM_EDIT_LEADERS: the leader of the unit selected on the forces page: none,
// a random one, or one of the abilities that fit the unit; with the unit panel and its
// strength, level and name controls. Back goes to the forces page, which keeps its selection.
#pragma once

#include "platform/types.h"

extern s16 gAbilityCount;   // offers listed (at least 2)
extern s16 gAbilityTop;     // offer shown in the first of the 13 rows
extern s16 gAbilitySel;     // the chosen offer: 0, 127 or 9-43

// Mode table routines of mode 43; the escape is also Back and a right click.
void EnterEditLeaders();
void DrawEditLeaders();
void EditLeadersEscape();

// Offer i of the list, or -1.
int GetAbilityOffer(int i);
