// draw_lock.h -- the one lock of the program.
//
// Everything that writes the back buffer, the primary surface, the dirty-rectangle list, the
// cursor save area or the hint surfaces holds gDrawLock for its whole duration: every full
// and partial frame, every drawing primitive, the clock thread's drawing and the wait-cursor
// timer's frame. It is recursive, so a primitive may run inside a frame. Nobody waits for
// another thread's work while holding it, and the main thread never holds it across a
// message wait.
#pragma once

#include <mutex>

extern std::recursive_mutex gDrawLock;

// The present guard of the display (plat::SetPresentGuard): the main thread presents the
// front page under this lock, never while a helper thread draws into it.
void GuardPresent(bool enter);
