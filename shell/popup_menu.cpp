// popup_menu.cpp -- the popup menu.
#include "shell/popup_menu.h"

PopupMenuItem gPopupMenuItems[POPUP_MAX_ITEMS] = {};
Hotspot gPopupMenuList[POPUP_MAX_ITEMS + 1] = {};
s16 gPopupItemCount = 0;
u8 gPopupRunning = 0;
s16 gPopupResult = -1;

void ClearPopupMenu() {}
void AddPopupMenuItem(const char*, HotspotProc) {}
int ShowPopupMenu(int, int) { return -1; }
void PopupItemClicked() {}
void EnterPopupMenu() {}
void PopupMenuProc(const plat::Message&) {}
