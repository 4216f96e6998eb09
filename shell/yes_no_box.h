// yes_no_box.h -- the yes/no box (GM_YES_NO): a question with Yes and No, or a message that
// any click closes.
#pragma once

#include "platform/types.h"

extern u8 gYesNoTwoButtons;   // 1 Yes and No, 0 a message that any click closes
extern u8 gYesNoResult;       // 1 yes
extern char gYesNoText[100];  // at most 99 characters are shown

// Shows the box over the current screen and waits for the answer. A two-button box answers
// 1 only when Yes was clicked: No, a mode change under the box or MSG_QUIT answer 0. A
// one-button box answers 1 when clicked. A null or empty text answers 1 at once.
u8 AskYesNo(const char* text, u8 twoButtons);

// The mode's routines (the mode table calls them).
void EnterYesNoBox();
void DrawYesNoBox();
// Text centred both ways in a box of the screen (the yes/no box's and the text question's).
void DrawYesNoText(const char* text, int left, int top, int right, int bottom);
