// unit_attributes.h -- GM_EDIT_UNIT_ATTRIBUTES: the level, strength and name of
// gCurrentPlayer's units in roster order, twelve rows at a time, and the player's default
// level and strength that every unit takes when they change. Entered from the hex set-up
// page, which its back button returns to. Main thread only.
#pragma once

#include "platform/types.h"

extern s16 gAttrTop;   // the list entry in the first row

constexpr int ATTR_ROWS = 12;
// Buttons: row r's level box, +1 and -1, strength box, +1 and -1; the defaults; scrolling;
// back; row r's name.
constexpr int ATTR_LEVEL_BOX_FIRST = 0, ATTR_LEVEL_UP_FIRST = 12, ATTR_LEVEL_DOWN_FIRST = 24;
constexpr int ATTR_STRENGTH_BOX_FIRST = 36, ATTR_STRENGTH_UP_FIRST = 48, ATTR_STRENGTH_DOWN_FIRST = 60;
constexpr int ATTR_DEFAULT_LEVEL_BOX = 72, ATTR_DEFAULT_LEVEL_UP = 73, ATTR_DEFAULT_LEVEL_DOWN = 74;
constexpr int ATTR_DEFAULT_STRENGTH_BOX = 75, ATTR_DEFAULT_STRENGTH_UP = 76, ATTR_DEFAULT_STRENGTH_DOWN = 77;
constexpr int ATTR_SCROLL_UP = 78, ATTR_SCROLL_DOWN = 79, ATTR_THUMB = 80, ATTR_TRACK = 81, ATTR_BACK = 82;
constexpr int ATTR_NAME_FIRST = 83, ATTR_BUTTON_COUNT = 95;

// Mode table routines of mode 45; Esc goes back as the back button does.
void EnterEditUnitAttributes();
void DrawEditUnitAttributes();
void AttributePageBack();

struct Hotspot;
const Hotspot* GetAttributePageButton(int index);
