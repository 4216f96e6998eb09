// pending_screens.h -- the routines of screens not built yet, as the mode table and the
// commands call them. Each moves to its screen's own header when the screen is built.
#pragma once

#include "platform/types.h"
#include "platform/window.h"
#include "screens/briefing.h"
#include "screens/campaign_select.h"
#include "screens/end_screen.h"
#include "screens/new_equipment.h"
#include "screens/scenario_select.h"
#include "screens/start_menu.h"

// Enter routines.

// Draw routines.

// Esc actions and button procedures (read gActiveButton).


// Main map: predicates and state the keys use.
