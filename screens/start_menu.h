// start_menu.h -- the start menu (mode 2), the text screen (mode 3), the e-mail game start
// (mode 4) with its player-name check, and the loader of the campaign's help texts.
#pragma once

#include "game/player.h"   // gEmailPlayerNames
#include "platform/types.h"

extern s16 gEmailChoice;         // -1 none, 0 new e-mail game, 1 load an e-mail game
extern s16 gEmailLastClickRow;   // for the double click on the e-mail rows
extern u32 gEmailLastClickTime;
extern char* gHelpTextBuffer;    // the text LoadHelpText read; its caller frees it

// Mode 2. The enter routine ends editor, campaign and network states, leaves no current
// player (and, unless coming back from a modal box, ends the e-mail game); the click acts
// on gActiveButton 0-9.
void EnterStartScreen();
void DrawStartScreen();
void StartMenuClick();
// Mode 52: back to the start menu without its enter routine (nothing switches to it).
void ResetToStartScreen();

// Mode 3: 41 fixed lines; done returns to the screen it was opened from.
void EnterCreditsScreen();
void DrawCreditsScreen();
void OnCreditsScreenDone();

// Mode 4: new or load, with OK and Back. Esc clears the choice and stays on the screen.
void EnterEmailGameStart();
void DrawEmailGameStart();
void EscapeEmailGameStart();

// Asks a player's name (at most 20 characters) over the e-mail background and stores it.
void AskNewEmailPlayerName(int player);
// After an e-mail game is loaded: asks the name of player, whose turn it is, and checks it
// against the stored one (storing it when none is stored yet, or for player 1's first
// turn). False, after a box saying so, when it differs.
bool CheckEmailPlayerName(int player);
// Forces every stored name to end inside its 21 bytes (after loading them from a file).
void TerminateEmailPlayerNames();

// Loads the language version of a help-text file of the scenario folder into
// gHelpTextBuffer (freeing the previous one). The name must be a plain file name; false
// for a missing file or an unsafe name.
bool LoadHelpText(const char* name);
