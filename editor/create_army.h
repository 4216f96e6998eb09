// create_army.h -- dialog 116 "Create Army": the four players' units of the loaded
// scenario edited straight in gUnitTable (added, replaced, renamed, deleted), with filters
// over the equipment and the values of a unit (attachments, leader, strength, experience
// level, arrival turn and hex). Main thread only.
#pragma once

#include "platform/types.h"

extern s16 gDialogEquipment;   // the equipment chosen in the Equipment combo (initial 1)

// Runs the dialog over the screen for gCurrentPlayer (player 0 when none is current), then
// rebuilds the move map's occupancy and redraws the units and the screen.
void OpenCreateArmyDialog();

// The values box of a unit (the developer's "unit info"): class, cost, ammunition, move,
// spotting, profile, range and the combat values, its slot, owner, facing, level and
// whether the other side sees it, in a message titled with its equipment's name.
struct Unit;
void ShowUnitInfoBox(const Unit* unit);

// The dialog's controls, for tests that click on it.
enum : int {
  ARMY_PLAYER_FIRST = 3000,   // 3000-3003
  ARMY_UNITS = 1102,
  ARMY_UNIT_INFO = 1101,
  ARMY_EQUIPMENT = 1015,
  ARMY_NATION_FILTER = 1017,
  ARMY_CLASS_FILTER = 1019,
  ARMY_ATTACHMENT_1 = 1018,
  ARMY_ATTACHMENT_2 = 1020,
  ARMY_LEADER = 1021,
  ARMY_STRENGTH = 1143,
  ARMY_LEVEL = 1145,
  ARMY_TURN = 1140,
  ARMY_X = 1144,
  ARMY_Y = 1142,
  ARMY_ADD = 1104,
  ARMY_DELETE = 1105,
  ARMY_REPLACE = 1115,
  ARMY_RENAME = 1113,
  ARMY_DELETE_ARMY = 1111,
  ARMY_TOTAL_FIRST = 50,      // 50-53
  ARMY_QUIT = 1056,
};
struct DialogTemplate;
const DialogTemplate* GetCreateArmyDialogTemplate();
