// text_dialog.h -- AskTextDialog: a one-line text question for the developer tools, built on
// the game's own text entry.
#pragma once

#include "platform/types.h"

// Asks for a line of text. Returns a copy allocated with Calloc (the caller frees it with
// free), or null when cancelled or empty.
char* AskTextDialog();
