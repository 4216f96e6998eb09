// draw_context.cpp -- the global draw contexts. Owns the six contexts; filled once by
// SetupDrawContexts after the surfaces exist, and only read afterwards (the odds-cursor
// context excepted, which the cursor code points at its surface); cleared when the surfaces
// are released.
#include "shell/draw_context.h"

#include "screens/chat_window.h"
#include "shell/display_surfaces.h"
#include "shell/map_surface.h"

DrawContext gScreenContext;
DrawContext gBackgroundContext;
DrawContext gMapViewContext;
DrawContext gMapContext;
DrawContext gOddsCursorContext;
DrawContext gHintContext;

static DrawContext MakeSurfaceContext(plat::Surface* surface)
{
  if (surface == nullptr)
    return DrawContext{};
  return DrawContext{0, 0, surface->Width() - 1, surface->Height() - 1, surface};
}

u8 SetupDrawContexts()
{
  gScreenContext = DrawContext{0, 0, 799, 599, gBackSurface};
  gBackgroundContext = DrawContext{0, 0, 799, 599, gBackgroundSurface};
  gMapViewContext = DrawContext{gViewLeft, gViewTop, gViewRight, gViewBottom, gBackSurface};
  gMapContext = MakeSurfaceContext(gMapSurface);
  gOddsCursorContext = DrawContext{0, 0, 89, 69, nullptr};
  gHintContext = DrawContext{0, 0, 299, 59, gHintSurface};
  InitChatWindow();
  return InitShapeLib(gPixelFormat555, gColorKey) ? 1 : 0;
}

void ClearDrawContexts()
{
  for (DrawContext* context : {&gScreenContext, &gBackgroundContext, &gMapViewContext, &gMapContext,
                               &gOddsCursorContext, &gHintContext})
    *context = DrawContext{};
}
