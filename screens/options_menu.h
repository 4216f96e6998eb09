// options_menu.h -- the option menu (mode 12) over the screen it was opened from: leave the
// game, load, save, leave the program. Main thread only.
#pragma once

#include "platform/types.h"

// The menu's rows, as OptionsOk acts on them.
enum : s16 {
  LOADSAVE_OPTION_QUIT_GAME = 0,
  LOADSAVE_OPTION_LOAD_GAME = 1,
  LOADSAVE_OPTION_SAVE_GAME = 2,
  LOADSAVE_OPTION_EXIT_PROGRAM = 3,
};

extern s16 gOptionsChoice;         // the row chosen, -1 none
extern s16 gOptionsLastClickRow;   // for the double click on a row
extern u32 gOptionsLastClickTime;

// Mode table routines of mode 12; the draw routine draws over the screen underneath.
void EnterOptionsMenu();
void DrawOptionsMenu();
// OK: acts on gOptionsChoice. Cancel and Esc: back to gLoadSaveReturnMode.
void OptionsOk();
void OptionsCancel();
