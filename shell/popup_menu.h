// popup_menu.h -- the popup menu (GM_POPUP_MENU): up to 15 items in a box, chosen by a click.
#pragma once

#include "platform/types.h"
#include "platform/window.h"
#include "shell/hotspot.h"

constexpr int POPUP_MAX_ITEMS = 15;

struct PopupMenuItem {
  s16 width = 0;          // text width in pixels
  char* text = nullptr;   // owned copy
};

extern PopupMenuItem gPopupMenuItems[POPUP_MAX_ITEMS];
extern Hotspot gPopupMenuList[POPUP_MAX_ITEMS + 1];
extern s16 gPopupItemCount;
extern u8 gPopupRunning;    // also the yes/no box's loop flag
extern s16 gPopupResult;    // -1 none

void ClearPopupMenu();
// Ignores a null text and items beyond 15. The procedure is the item's click and right click.
void AddPopupMenuItem(const char* text, HotspotProc procedure);
// Shows the menu (centred when x and y are -1) and returns the item chosen, or -1.
int ShowPopupMenu(int x, int y);
// Stores gActiveButton in gPopupResult and ends the menu.
void PopupItemClicked();

// The mode's routines (the mode table calls them).
void EnterPopupMenu();
void PopupMenuProc(const plat::Message& message);
