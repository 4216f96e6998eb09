// display_loss.cpp -- the end of the program when its X display goes away.
//
// Xlib's fatal-error handler calls exit(), which destroys the statics while the clock thread
// and the audio still run: the process could crash there, or wait for good on a condition
// variable a sleeping thread holds, keeping its program folder locked. Nothing can go on
// without the display, so the game says so and leaves at once through _exit. The handler
// is process-wide, so it serves a message box's own connection (and the process SDL forks
// to show it) as well. libX11 is the library SDL loaded; no X header is needed.
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

#include "platform/sdl/internal.h"

namespace plat::sdl {

namespace {

// Xlib calls it with the Display*; a handler that returns makes Xlib exit.
int OnDisplayLost(void*)
{
  static const char kText[] = "Korvane: the connection to the X display was lost; the game ends.\n";
  (void)!write(STDERR_FILENO, kText, sizeof kText - 1);
  _exit(1);
}

}  // namespace

void InstallDisplayLossHandler()
{
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0)
    return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr)
    return;
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  const auto setHandler = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
  if (setHandler != nullptr)
    setHandler(OnDisplayLost);
  dlclose(x11);   // SDL's own reference keeps the library loaded
}

}  // namespace plat::sdl
