// draw_context.h -- the six global draw contexts and their set-up at start-up.
#pragma once

#include "shell/shape.h"

extern DrawContext gScreenContext;       // back buffer (0,0)-(799,599)
extern DrawContext gBackgroundContext;   // saved background (0,0)-(799,599)
extern DrawContext gMapViewContext;      // back buffer, the map view rectangle
extern DrawContext gMapContext;          // the whole map surface
extern DrawContext gOddsCursorContext;   // set by the cursor; no surface at first
extern DrawContext gHintContext;         // hint surface (0,0)-(299,59)

// Fills the six contexts from the surfaces of start-up, then starts the shape library with
// the display's format and colour key. Returns the library's start result (0 fails start-up).
u8 SetupDrawContexts();
// Takes the six contexts off their surfaces (ReleaseDisplaySurfaces): drawing through them
// then does nothing.
void ClearDrawContexts();
