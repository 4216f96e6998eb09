// modal_loop.cpp -- the pass every modal loop runs, the message pumps, the system cursor.
#include "shell/modal_loop.h"

#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/frame_loop.h"
#include "shell/pending.h"

s32 gModalReturnMode = 0;
u8 gSystemCursorHidden = 0;

void DispatchModeMessage(const plat::Message& message)
{
  GameModeProc proc = GetGameModeProc(gGameMode);
  if (proc != nullptr)
    proc(message);
  else
    MainWindowProc(message);
}

bool RunModalPass(bool* dispatched)
{
  *dispatched = false;
  return false;
}

void DrawModalFrame() {}
int PumpMessagesOnce() { return 0; }
int DrainMessages() { return 0; }
void ClearMouseButtons()
{
  gLeftButtonDown = 0;
  gRightButtonDown = 0;
}
void HideSystemCursor() {}
u8 ShowSystemCursor() { return 0; }
