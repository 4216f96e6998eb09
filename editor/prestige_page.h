// prestige_page.h -- GM_EDIT_PRESTIGE_BUCKETS: the prestige gCurrentPlayer earns on each of
// the turns 1-30, in steps of 10 within 0-9990, and a value set for all turns at once.
// Entered from the hex set-up page, which its back button returns to. Main thread only.
#pragma once

#include "platform/types.h"

extern s16 gPrestigeSetAll;   // the set-all value

// Buttons: box i (turn i + 1), its +10 and -10; the set-all box and its two; back.
constexpr int PRESTIGE_BOX_FIRST = 0, PRESTIGE_SET_ALL_BOX = 30;
constexpr int PRESTIGE_UP_FIRST = 31, PRESTIGE_SET_ALL_UP = 61;
constexpr int PRESTIGE_DOWN_FIRST = 62, PRESTIGE_SET_ALL_DOWN = 92;
constexpr int PRESTIGE_BACK = 93, PRESTIGE_BUTTON_COUNT = 94;

// Mode table routines of mode 44; Esc goes back as the back button does.
void EnterEditPrestigeBuckets();
void DrawEditPrestigeBuckets();
void PrestigePageBack();

struct Hotspot;
const Hotspot* GetPrestigePageButton(int index);
