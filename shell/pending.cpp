// pending.cpp -- stand-ins for calls into parts not built yet; each does nothing.
#include "shell/pending.h"

#include "game/archive.h"
#include "game/equipment.h"
#include "platform/files.h"




















// Defined by their owners' headers; stand-ins until the bodies land.

// Rules not built yet, called by the turn sequence, the move maps and spotting.
#include "game/equipment.h"
#include "game/scenario.h"
#include "game/unit.h"





// Called by the combat and capture rules.

