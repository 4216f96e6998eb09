// hex_setup.h -- GM_EDIT_HEX_SETUP: supply, victory, ownership and deployment hexes clicked on
// the map for one player, with links to the per-turn prestige and unit attribute pages, the
// editor's purchase and deployment, the option menu and the scenario list. The main edit
// mode opens it. Main thread only.
#pragma once

#include "platform/types.h"

extern u8 gHexSetupPlayer;       // the player whose hexes the page edits
extern s32 gHexSetupMode;        // what a map click does (HexSetupMode)
extern u8 gGridBeforeHexSetup;   // the hex grid as it was when the page was entered

enum HexSetupMode : int {
  HEX_SETUP_SUPPLY = 1,
  HEX_SETUP_VICTORY = 2,
  HEX_SETUP_OWNER = 3,
  HEX_SETUP_DEPLOY = 4,
  HEX_SETUP_NONE = 5,
};

enum HexSetupButton : int {
  HEXSETUP_NEXT_PLAYER = 0,
  HEXSETUP_PREVIOUS_PLAYER,
  HEXSETUP_MARKER,
  HEXSETUP_MODE_FIRST,      // 3-6: click modes 1-4
  HEXSETUP_PURCHASE = 7,
  HEXSETUP_ATTRIBUTES,
  HEXSETUP_OVERVIEW,
  HEXSETUP_DEPLOY,
  HEXSETUP_PRESTIGE,
  HEXSETUP_BACK,
  HEXSETUP_OPTIONS,
  HEXSETUP_MAP,
  HEXSETUP_BUTTON_COUNT,
};

// Mode table routines of mode 46; Esc goes back to the scenario list as button 12 does.
void EnterEditHexSetup();
void DrawEditHexSetup();
void HexSetupBack();

// A map click on hex (x, y) in the current click mode, for player gHexSetupPlayer.
void HexSetupClickAt(int x, int y);

// The page's button records, for tests that click on them.
struct Hotspot;
const Hotspot* GetHexSetupButton(int index);
