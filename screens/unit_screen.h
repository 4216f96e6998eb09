// unit_screen.h -- the unit information screen (GM_UNIT_INFO): one unit's name, equipment,
// class, strength, flag, icons and values over the dimmed map, with the values its
// attachments and leader raise in colour 12; from the main map also the unit's actions:
// air lift, resupply, replacements, rename and inspection.
//
// Opened by a right click on a unit (main map, deployment panel, roster), by key V and by
// the campaign for a gift unit (gGiftUnitPending set, then OpenUnitScreen). Main thread only.
#pragma once

#include "platform/types.h"

struct Unit;

constexpr int UNIT_NAME_CHARS = 20;   // a player-given name; its text buffer holds one more

extern Unit* gUnitScreenUnit;   // the unit shown
extern u8 gGiftUnitPending;     // a campaign gift unit is shown: closing goes on with the campaign
extern u8 gRenameFromMap;       // a rename entry started from the main map is running

// The screen on the unit, drawn at once; nothing for a null unit.
void OpenUnitScreen(Unit* unit);

// Mode table routines; CloseUnitScreen is also button 5, a right click and Esc, and what
// a network move or attack calls. It does nothing outside GM_UNIT_INFO.
void InitUnitScreen();
void DrawUnitScreen();
void CloseUnitScreen();

// The actions on gUnitScreenUnit, also Alt+E, Alt+S and Alt+R on the map. Resupply and
// replacements do nothing where the rules refuse them.
void AirLiftShownUnit();
void UnitScreenResupply();
void UnitScreenReplace();

// The values the screen prints, in its order.
enum UnitScreenValueIndex : int {
  VALUE_AMMO,
  VALUE_SPOTTING,
  VALUE_PROFILE,
  VALUE_MOVE,
  VALUE_RANGE,
  VALUE_SOFT_ATTACK,
  VALUE_CLOSE_COMBAT,
  VALUE_HELI_ATTACK,
  VALUE_HARD_ATTACK,
  VALUE_AIR_ATTACK,
  VALUE_CLOSE_DEFENCE,   // close combat again, in the defence row
  VALUE_GROUND_DEFENCE,
  VALUE_AIR_DEFENCE,
  VALUE_INDIRECT_DEFENCE,
  UNIT_SCREEN_VALUE_COUNT,
};
struct UnitScreenValue {
  int value;
  int maximum;          // VALUE_AMMO: the full load in shots; else 0
  bool raised;          // an attachment or the leader raised it: colour 12
  bool defensiveOnly;   // the equipment uses it only in defence: shown in brackets
};
// The unit's values as the rules compute them; all zero for a null unit.
void GetUnitScreenValues(const Unit* unit, UnitScreenValue values[UNIT_SCREEN_VALUE_COUNT]);

// Gives the unit a player-given name of at most UNIT_NAME_CHARS characters in text slot 1:
// a unit that has one keeps its entry, else a new one is taken. False, changing nothing,
// for an empty text or when no entry can be had.
bool SetPlayerGivenName(Unit* unit, const char* text);
