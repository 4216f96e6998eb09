// scenario_dialogs.h -- dialog 114, the scenario settings (the whole scenario header, and
// loading, saving and clearing scenarios), and dialog 127 "Choose Scenario Screen", which
// loads a listed scenario and plays it. Main thread only.
#pragma once

#include "platform/types.h"

extern u8 gMapLoadedInDialog;   // dialog 114 chose a map file: loaded when it closes

// Runs dialog 114. When it closes, the map of a scenario it loaded, or the map file it
// chose, is loaded; then the screen is redrawn.
void OpenScenarioSettingsDialog();
// Runs dialog 127; true when a scenario was loaded and its first turn started (the game
// then plays it).
bool OpenChooseScenarioDialog();

// Dialog 114's controls, for tests that click on it.
enum : int {
  SCENDLG_NATION_FIRST = 2000,   // 2000 + 5 player + nation slot
  SCENDLG_STANCE_FIRST = 400,    // + player
  SCENDLG_PRESTIGE_FIRST = 500,  // + player
  SCENDLG_WESTERN_FIRST = 7000,  // + player
  SCENDLG_AIR_COST_FIRST = 550,  // + side
  SCENDLG_TRIGGER_END_FIRST = 700,
  SCENDLG_TRIGGER_PRESTIGE_FIRST = 702,
  SCENDLG_OFFENSE_FIRST = 1011,
  SCENDLG_LOCATION_X = 554,
  SCENDLG_LOCATION_Y = 555,
  SCENDLG_TITLE = 1125,
  SCENDLG_MAP = 1126,
  SCENDLG_DESCRIPTION = 1128,
  SCENDLG_SKY = 1090,
  SCENDLG_LATITUDE = 1095,
  SCENDLG_GROUND = 1064,
  SCENDLG_DAY = 1119,
  SCENDLG_MONTH = 1120,
  SCENDLG_YEAR = 1121,
  SCENDLG_TOTAL_TURNS = 1009,
  SCENDLG_AIR_LEVEL = 1010,
  SCENDLG_TURNS_FIRST = 600,     // brilliant, norm, minor
  SCENDLG_VICTORY_FIRST = 1200,
  SCENDLG_FIRST_TURN_DAY = 7004,
  SCENDLG_HIDDEN = 1166,
  SCENDLG_LOAD_SCENARIO = 3,
  SCENDLG_SAVE_SCENARIO = 4,
  SCENDLG_CLEAR_SCENARIO = 5,
  SCENDLG_LOAD_MAP = 6,
  SCENDLG_LOAD_DESCRIPTION = 7,
  SCENDLG_QUIT = 1056,
};
// The "Max Air Points" edit of player 0-3.
int ScenarioDialogAirPointsId(int player);

// Dialog 127's controls.
enum : int {
  CHOOSEDLG_LIST = 1154,
  CHOOSEDLG_PLAYERS_LABEL = 1155,
  CHOOSEDLG_PLAYER_FIRST = 200,     // statics 200-203
  CHOOSEDLG_COMPUTER_FIRST = 100,   // check boxes 100-103
  CHOOSEDLG_OK = 1056,
  CHOOSEDLG_CANCEL = 1136,
};

struct DialogTemplate;
const DialogTemplate* GetScenarioDialogTemplate();
const DialogTemplate* GetChooseScenarioDialogTemplate();
