// text_dialog.cpp -- a one-line text question on the game's own text entry.
#include "shell/text_dialog.h"

char* AskTextDialog() { return nullptr; }
