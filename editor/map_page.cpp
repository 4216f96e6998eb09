// map_page.cpp -- the map view, toolbar hover and clean map of the developer modes.
#include "editor/map_page.h"

#include "game/map.h"
#include "shell/app_state.h"
#include "shell/frame_loop.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/shutdown.h"
#include "shell/yes_no_box.h"

// Keeps map drawing in the developer modes to what has changed: the view is redrawn when its page
// is stale, and hover touches the button left and the one entered. Restoring the map reloads the
// picture before the grid and objects go back over it, then requests a redraw.
void DrawEditorMapView()
{
  if (gStrategicMap) {
    DrawStrategicMap();
    return;
  }
  if (gRedrawAll || gBufferScrollX[gBackBufferIndex] != gScrollX || gBufferScrollY[gBackBufferIndex] != gScrollY) {
    // Each back buffer page remembers its own scroll position, so one scroll makes both pages
    // redraw, each on its turn.
    gBufferScrollX[gBackBufferIndex] = s16(gScrollX);
    gBufferScrollY[gBackBufferIndex] = s16(gScrollY);
    DrawMapView(gScrollX, gScrollY, 0);
  }
}

void RunMapToolbarHover(int mapButton)
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= gHotspotCount || gHotspotList == nullptr)
    return;
  // Must run before ShowHotspotHelp, which overwrites the index of the button being left.
  if (gHelpButton >= 0 && gHelpButton < mapButton)
    DrawHotspot(gHelpButton);
  if (active < mapButton && (gHotspotList[active].flags & HS_ACTIVE))
    DrawHotspotHighlight();
  ShowHotspotHelp();   // also remembers the button as gHelpButton
}

void RestoreCleanEditorMap(bool withObjects)
{
  if (gCurrentMap >= 0)
    LoadMapImage(gCurrentMap);   // the same picture: copied back clean, shading forgotten
  if (gShowHexGrid)
    DrawHexGrid(0);
  if (withObjects)
    DrawMapObjects(1, 1);
  RequestRedraw(0);
}

void AskAndEndProgram()
{
  if (AskYesNo("End the program? Anything not saved is lost.", 1))
    endgame(__LINE__, __FILE__);
  RequestRedraw(0);
}
