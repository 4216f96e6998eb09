// main_edit.h -- GM_EDIT_MAIN, "MAIN EDIT MODE": a toolbar over the main map screen that
// starts the developer tools: the map editor, the hex-data mode, the equipment import, the
// campaign compiler and saver, the test play of the scenario, and the tools no other screen
// leads to (the hex set-up pages, the scenario chooser, the player settings import, the
// batch fix-ups, the unit report, the scenario settings). Main thread only.
#pragma once

#include "platform/types.h"

enum MainEditButton : int {
  MAINED_EDITOR = 0,        // back to the scenario editor's list page
  MAINED_MAP_EDITOR,
  MAINED_HEX_DATA,
  MAINED_IMPORT,
  MAINED_COMPILE,
  MAINED_SAVE_CAMPAIGN,
  MAINED_HEX_SETUP,         // 6-12: the tools no other screen leads to
  MAINED_CHOOSE_SCENARIO,
  MAINED_PLAYER_IMPORT,
  MAINED_FIX_INFANTRY,
  MAINED_RESET_ENTRENCH,
  MAINED_UNIT_REPORT,
  MAINED_SETTINGS,
  MAINED_PLAY = 13,
  MAINED_MAP = 14,
  MAINED_BUTTON_COUNT = 15,
};

// F9 on a page of the scenario editor once a map is chosen: the main edit mode over that
// scenario. False (nothing changes) anywhere else.
bool OpenMainEditMode();

// Mode table routines of mode 48.
void EnterEditMain();
void DrawEditMain();

// After a dialog of the developer tools: the whole screen again.
void RedrawAfterDialog();
