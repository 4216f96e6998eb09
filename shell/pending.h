// pending.h -- stand-ins for what the parts still to be built will own.
//
// Each declaration moves to its owner's header when that part lands; the definitions in
// pending.cpp do nothing (or hold a neutral value) until then.
#pragma once

#include "platform/types.h"

// Game mode 1-53 (the game-mode machine).
extern s32 gGameMode;

// Network play.
extern u8 gIAm;          // this machine's network slot, 0xFF outside network games
extern u8 gNetworkGame;  // a network game is running
