// destroy_unit.h -- removing a unit from play.
#pragma once

#include "game/unit.h"

// Frees the unit's slot, its leader and its map object; with animate, plays the effect,
// refreshes the recon screening and, when its side has no unit left on the map, hands the
// other side its victory hexes and ends the scenario. Unless fromMessage, the other
// machines follow. A null unit or a free slot is left alone, so nothing is freed twice.
void DestroyUnit(Unit* unit, bool animate, bool fromMessage);
