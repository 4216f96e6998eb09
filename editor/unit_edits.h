// unit_edits.h -- what the editor's forces and leader pages change in a unit of the scenario:
// its strength and experience level within their limits against the owner's editing budget,
// its scenario name, and its leader. Each returns whether the unit changed.
#pragma once

#include "platform/types.h"

struct Unit;

constexpr int EDIT_MAX_LEVEL = 6;
constexpr int EDIT_NAME_MAX = 20;        // a scenario unit name, without its terminator
constexpr int MAX_LEADER_OFFERS = 44;    // no leader, a random one, abilities 9-43

// Strength and maximum strength one up while the maximum is below 10 + level and the owner's
// budget covers GetReinforceCost; one down while the maximum is 2 or more (strength never
// below 1). The budget is recomputed after either.
bool RaiseEditedStrength(Unit* unit);
bool LowerEditedStrength(Unit* unit);
// Level one up (to 6) or down (to 0), experience = level x 100. Lowering cuts a maximum above
// 10 + level back to it (strength too), and then the budget is recomputed.
bool RaiseEditedLevel(Unit* unit);
bool LowerEditedLevel(Unit* unit);

// The unit's scenario name (text slot 7, flag UF_SCENARIO_NAME; a player-given name is
// dropped): at most 20 characters of text. False, changing nothing, for an empty text or
// when no slot-7 entry can be had.
bool SetScenarioUnitName(Unit* unit, const char* text);

// Whether a leader can be chosen for the unit: it has one, or it is a ground or helicopter
// unit other than a fort or supply unit and its owner has a free leader slot.
bool UnitMayHaveLeader(const Unit* unit);
// The leader offers for the unit: 0 (no leader), 127 (random), then the abilities 9-43 that
// fit it. Returns the count (at least 2).
int BuildLeaderOffers(const Unit* unit, s32 offers[MAX_LEADER_OFFERS]);
// Applies an offer: 0 frees the unit's leader; otherwise its leader (a new slot when it has
// none) gets the ability (9 for a random one) and its class power. False when no leader slot
// was free: the unit is then unchanged.
bool ChooseUnitLeader(Unit* unit, int offer);
