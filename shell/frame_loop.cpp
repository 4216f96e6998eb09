// frame_loop.cpp -- the frame loop's steps and the redraw request.
#include "shell/app_state.h"
#include "shell/pending.h"

void RequestRedraw(u8 now)
{
    gRedrawAll = 1;
    gRedrawScreen = 1;
    gDirtyOverflow = 1;
    if (now)
        DrawScreen();
}
