// screen_hooks.cpp -- the hooks the screens set; none is set until a screen sets it.
#include "game/screen_hooks.h"

ScreenHook gMainButtonsHook = nullptr;
ScreenHook gStatusLineHook = nullptr;
ScreenHook gCloseMapPanelsHook = nullptr;
ScreenRowHook gPlaceRemovedHook = nullptr;
ScreenOpenHook gBriefingHook = nullptr;
ScreenHook gEndScreenHook = nullptr;
