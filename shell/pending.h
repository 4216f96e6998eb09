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

// Frame composition and dirty rectangles (surfaces and screen composition).
extern u8 gRedrawAll;       // the next frame is a full frame
extern u8 gRedrawScreen;    // draw routines repaint their background, buttons and texts
extern u8 gDirtyOverflow;   // the next copy to the primary is a full-screen copy
void DrawScreen();          // composes the current mode's full frame and flips

// Map surface: the hex grid option.
extern u8 gShowHexGrid;

// Sound and music; the sound panel.
void SetMusicVolume(int percent);
void SetEffectVolume(int percent);
void InitSoundSliders();

// Calendar time in seconds (seeds the dice at start-up).
s32 GetCalendarSeconds();
