// modal_loop.cpp -- the step every modal loop runs, the message pumps, the system cursor.
//
// Owns gModalReturnMode and gSystemCursorHidden.
#include "shell/modal_loop.h"

#include "platform/clock.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/command.h"
#include "shell/cursor.h"
#include "shell/game_mode.h"
#include "shell/frame_loop.h"
#include "shell/display_surfaces.h"
#include "shell/dirty_rects.h"
#include "shell/music.h"
#include "shell/screen.h"
#include "shell/shape.h"
#include "shell/shutdown.h"

s32 gModalReturnMode = 0;
int gModalQuitCode = 0;
u8 gSystemCursorHidden = 0;

namespace {

bool IsMovieMode(s32 mode) { return mode == GM_MOVIE_STREAM || mode == GM_MOVIE; }

// Takes one waiting message and dispatches it; false when none waits.
bool TakeMessage(ModalStep* step)
{
  plat::Message message;
  *step = TakeModalMessage(&message);
  if (*step == MODAL_IDLE)
    return false;
  if (*step == MODAL_DISPATCHED)
    GameModeWindowProc(message);
  return true;
}

}  // namespace

ModalStep TakeModalMessage(plat::Message* out)
{
  if (!plat::PeekMessage(*out))
    return MODAL_IDLE;
  if (out->type == plat::MSG_QUIT) {
    // Posted again: the loops outside this one, and the frame loop, end as well.
    gModalQuitCode = static_cast<int>(out->key);
    plat::PostQuitMessage(gModalQuitCode);
    return MODAL_QUIT;
  }
  // The quit key works inside animations and boxes too, whoever's turn it is.
  if (IsQuitKey(*out))
    endgame(__LINE__, __FILE__);
  plat::TranslateKeyMessage(*out);
  return MODAL_DISPATCHED;
}

void DefaultModeProc(const plat::Message& message)
{
  if (message.type == plat::MSG_CLOSE || message.type == plat::MSG_DESTROY)
    endgame(__LINE__, __FILE__);
}

ModalStep RunModalStep(u32 idleWaitMs)
{
  ModalStep step = MODAL_IDLE;
  if (!TakeMessage(&step))
    plat::WaitMessage(idleWaitMs);   // nothing to do: give the processor back instead of spinning
  return step;
}

void DrawModalFrame()
{
  RestoreSurfacesLostElsewhere();
  if (UpdateEdgeScroll()) {
    if (gRedrawAll) {
      gBufferScrollX[0] = -1;   // both pages must receive the map view again
      gBufferScrollX[1] = -1;
    }
    DrawScreen();
    return;
  }
  DrawCursor();
  UpdateDirtyRects(0);
}

int PumpMessagesOnce()
{
  for (;;) {
    if (!IsMovieMode(gGameMode))
      NextMusicTrack();
    ModalStep step = MODAL_IDLE;
    if (!TakeMessage(&step))
      break;
    if (step == MODAL_QUIT)
      return gModalQuitCode;
  }
  DrawModalFrame();
  return 0;
}

int DrainMessages()
{
  for (;;) {
    ModalStep step = MODAL_IDLE;
    if (!TakeMessage(&step))
      return 0;
    if (step == MODAL_QUIT)
      return gModalQuitCode;
    if (gAppActive && !IsMovieMode(gGameMode))
      NextMusicTrack();
  }
}

void InitDrawContext(DrawContext* context, int x0, int y0, int x1, int y1)
{
  context->x0 = x0;
  context->y0 = y0;
  context->x1 = x1;
  context->y1 = y1;
  context->surface = gBackSurface;
}

void ClearMouseButtons()
{
  gLeftButtonDown = 0;
  gRightButtonDown = 0;
}

void HideSystemCursor()
{
  if (gSystemCursorHidden)
    return;
  plat::ShowSystemCursor(false);
  gSystemCursorHidden = 1;
}

u8 ShowSystemCursor()
{
  if (!gSystemCursorHidden)
    return 0;
  plat::ShowSystemCursor(true);
  gSystemCursorHidden = 0;
  return 1;
}
