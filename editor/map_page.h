// map_page.h -- what the developer modes over the map share: the map view drawn when due,
// a button column over the map, its hover, the map picture made clean again, and the
// question before a developer shortcut ends the program. Main thread only.
#pragma once

#include "platform/types.h"

// The strategic overview while it is shown; otherwise the map view, when a full redraw is
// pending or this page of the back buffer shows another scroll position.
void DrawEditorMapView();

// The hover of a toolbar over the map: the same record again does nothing; the button left
// is redrawn, an active button under the mouse gets the highlight frame and its help text
// (none for the map record mapButton and after it).
void RunMapToolbarHover(int mapButton);

// The map picture without anything drawn on it (terrain names, roads, shading), the grid
// when it is on, the flags and markers, and with withObjects the units; a full redraw.
void RestoreCleanEditorMap(bool withObjects);

// Ends the program through endgame after a Yes: the developer pages' Esc, F12 and right-click
// shortcuts, which would otherwise lose unsaved work without a word.
void AskAndEndProgram();
