// hex_capture.h -- a ground unit that ends its action in an enemy hex takes it.
#pragma once

#include "game/unit.h"

// Captures the unit's hex for its owner when the hex belongs to the other side: owner, side
// and nation change (a Port also supplies), the first capture pays prestige, a reaction hex
// brings the enemy's reinforcements at once and a trigger hex draws its reward. The capture
// is recorded in the undo state. Nothing for a unit riding its transport, an aircraft or
// ship, or an unowned or friendly hex. True when the hex was captured.
bool CaptureHex(Unit* unit, bool fromMessage);
