// screen_hooks.h -- how the rules reach the screens shown over them: a toolbar or a list to
// bring up to date, a screen to open. Each screen sets its hooks when the program starts; a
// rule calls one only when it is set, so the rules also run where no screen is linked in.
// Main thread only.
#pragma once

using ScreenHook = void (*)();
using ScreenRowHook = void (*)(int row);
using ScreenOpenHook = void (*)(int autoClose);

extern ScreenHook gMainButtonsHook;       // the main map's toolbar follows the game's state
extern ScreenHook gStatusLineHook;        // the main map's status line is built again
extern ScreenHook gCloseMapPanelsHook;    // the game menu over the map closes
extern ScreenRowHook gPlaceRemovedHook;   // the deployment roster's row lost its unit
extern ScreenOpenHook gBriefingHook;      // the briefing opens; autoClose: it goes on by itself
extern ScreenHook gEndScreenHook;         // the scenario is over: the end screen opens

inline void RefreshMainButtons() { if (gMainButtonsHook != nullptr) gMainButtonsHook(); }
inline void ResetMainStatusLine() { if (gStatusLineHook != nullptr) gStatusLineHook(); }
inline void CloseMapPanels() { if (gCloseMapPanelsHook != nullptr) gCloseMapPanelsHook(); }
inline void PlaceRowRemoved(int row) { if (gPlaceRemovedHook != nullptr) gPlaceRemovedHook(row); }
inline void OpenBriefing(int autoClose) { if (gBriefingHook != nullptr) gBriefingHook(autoClose); }
inline void OpenEndScreen() { if (gEndScreenHook != nullptr) gEndScreenHook(); }
