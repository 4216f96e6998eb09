// hex_data.h -- GM_EDIT_HEX_DATA: each hex's owner, nation, victory, supply, deployment,
// reaction and trigger data and name set through dialog 120 "Set Hex Data", and pasted
// onto further hexes as a brush; the mode's toolbar (scenario settings, save, hex labels,
// the Create Army dialog, deployment, clearing victory hexes or every hex).
//
// Hex names are slot-5 texts that several hexes may share: a name is freed only when no
// other hex uses it. Main thread only.
#pragma once

#include "game/scenario.h"
#include "platform/types.h"

extern ScenarioHex gHexBrush;   // the data last set through dialog 120; pasted by clicks
extern u8 gHexBrushSet;         // a brush exists (set by the dialog's OK, never cleared)
extern s16 gDialogHexX, gDialogHexY;   // the hex dialog 120 edits

enum HexDataButton : int {
  HEXDATA_SETTINGS = 0,
  HEXDATA_SAVE,
  HEXDATA_LABELS,
  HEXDATA_ARMY,
  HEXDATA_DEPLOY,
  HEXDATA_CLEAR_VICTORY,
  HEXDATA_CLEAR_ALL,
  HEXDATA_BACK = 13,
  HEXDATA_REPORT = 14,   // under button 13: never reached from here
  HEXDATA_MAP = 15,
  HEXDATA_BUTTON_COUNT = 16,
};

// Mode table routines of mode 51 (the main edit mode's button 2 switches to it).
void EnterEditHexData();
void DrawEditHexData();

// A left click on hex (x, y): dialog 120 without a brush, else the brush pasted. A right
// click: always the dialog.
void HexDataClickAt(int x, int y);
void HexDataRightClickAt(int x, int y);

// Hex names. SetHexName needs a non-empty text; when no slot-5 entry is free the hex keeps
// no name. ClearHexName frees the text once no other hex uses it. Both leave the brush's
// name at the hex's. HexNameText: the hex's name, or null.
void SetHexName(int x, int y, const char* text);
void ClearHexName(int x, int y);
const char* HexNameText(int x, int y);
// Whether any of the 45 x 40 cells holds the stored name value.
bool HexNameShared(u16 storedName);

// The map after a change of hex data: with restore the clean picture (and grid), else the
// units' backgrounds; then the hex overlays and the units; a full redraw.
void RefreshHexMap(bool restore);

// Dialog 120's controls, for tests that click on it.
enum : int {
  HEXDLG_NATION_FIRST = 5000,   // 5000 + n - 1: nation n (1-20)
  HEXDLG_NO_NATION = 8000,
  HEXDLG_NAME = 1146,
  HEXDLG_VICTORY = 200,
  HEXDLG_SUPPLY = 201,
  HEXDLG_OWNER_FIRST = 100,     // 100-103 players 1-4, 104 nobody
  HEXDLG_OWNER_NONE = 104,
  HEXDLG_DEPLOY_FIRST = 2000,   // 2000-2003 players 1-4
  HEXDLG_DEPLOY_NONE = 1002,
  HEXDLG_EAST_REACTION = 205,
  HEXDLG_EAST_TRIGGER = 206,
  HEXDLG_WEST_REACTION = 208,
  HEXDLG_WEST_TRIGGER = 209,
  HEXDLG_OK = 1056,
};
struct DialogTemplate;
const DialogTemplate* GetHexDataDialogTemplate();
