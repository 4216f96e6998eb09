// main_map.h -- the main map screen: the toolbar, the map clicks, the status line and the
// end of a turn. Serves GM_MAIN_MAP, GM_MAP_REVEALED, GM_MESSAGE_WINDOW and the two air
// mission modes. The panels that replace the toolbar and the chat window are
// main_map_panels.h and chat_window.h. Main thread only.
#pragma once

#include <cstddef>

#include "platform/types.h"
#include "shell/hotspot.h"

struct Unit;

// gMainMapHotspots records.
enum MainMapButton {
  MAIN_AIR_MISSIONS = 0,
  MAIN_NEXT_UNIT,
  MAIN_UNDO,
  MAIN_PURCHASE,
  MAIN_DEPLOY,
  MAIN_ROSTER,
  MAIN_LAYER,
  MAIN_STRATEGIC,
  MAIN_CHAT,
  MAIN_GAME_MENU,
  MAIN_FULL_MAP,
  MAIN_END_TURN,
  MAIN_OPTIONS,
  MAIN_CHAT_TITLE,
  MAIN_CHAT_ENTRY,
  MAIN_MAP_AREA,
  MAIN_BUTTON_COUNT,
  MAIN_HINT_BOXES = 18,   // pressed only by key T
};

extern Hotspot gMainMapHotspots[MAIN_BUTTON_COUNT + 1];

// The status line's state; gHoverHexX -1 makes the next hover rebuild it.
extern s16 gHoverHexX, gHoverHexY;
extern u8 gStatusUnitShown;
extern u8 gOddsCursorShown;
extern s16 gHintedUnitPlayer, gHintedUnitSlot;
extern u8 gTargetCursorKind;    // 0 plain, 1 helicopter move, 2 air-mission target
extern u8 gTargetCursorLegal;
extern u8 gDemolishArmed;       // a right click armed a bridge demolition
extern u8 gUnitHintBoxes;       // hovered units get a floating hint box
// The ground and air unit of the hex UnitAtHex looked at last; null when none.
extern Unit* gHexGroundUnit;
extern Unit* gHexAirUnit;

// Text area 2 of the status line: " name (x,y)" with the hex's name, or its terrain name
// when it has none or the terrain view is on.
const char* FormatHexStatus(char* out, size_t size, int x, int y);

// Mode table routines of modes 5, 16, 35 and 36.
void EnterMainScreen();
void DrawMainScreen();
void DrawMainStatus();
void DrawMainPanel();   // bars, corners and the buttons (also the end screen and the editor)

void SetMainButtonsState();
void MainButtonClicked();   // reads gActiveButton
void MapLeftClick();
void MapRightClick();
void UpdateStatusLine();
void ResetStatusLine();
void EndTurnClicked();

// Toolbar and key predicates.
bool CanUndoMove();
bool IsMultiplayerGame();
bool HasUnitsToDeploy();
bool CanResupplyOwnUnit(Unit* unit);
bool CanReplaceOwnUnit(Unit* unit);

// The engineer's test of a bridge demolition on (x, y): not acted yet, next to the hex,
// infantry with an engineer ability, an intact bridge there, and not a network game.
bool CanDemolishBridgeAt(const Unit* unit, int x, int y);
