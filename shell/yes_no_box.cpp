// yes_no_box.cpp -- the yes/no box.
#include "shell/yes_no_box.h"

u8 gYesNoTwoButtons = 1;
u8 gYesNoResult = 0;
char gYesNoText[100] = {};

u8 AskYesNo(const char*, u8) { return 0; }
void EnterYesNoBox() {}
void DrawYesNoBox() {}
