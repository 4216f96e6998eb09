// draw_lock.cpp -- owns gDrawLock.
#include "shell/draw_lock.h"

// Defines the shared drawing lock and the callback that takes or releases it around a present.
std::recursive_mutex gDrawLock;

void GuardPresent(bool enter)
{
  if (enter)
    gDrawLock.lock();
  else
    gDrawLock.unlock();
}
