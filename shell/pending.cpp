// pending.cpp -- stand-ins for calls into parts not built yet; each does nothing.
#include "shell/pending.h"

s32 gGameMode = 0;     // replaced by the game-mode machine
u8 gIAm = 0xFF;        // replaced by the network slot table
u8 gNetworkGame = 0;   // replaced by the network session
