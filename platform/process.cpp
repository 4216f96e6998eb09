// process.cpp -- ending the program through one door, so that tests can catch the exit.
#include <cstdlib>

#include "platform/process.h"

namespace plat {

static ExitHook gExitHook = nullptr;

void SetExitHook(ExitHook hook)
{
  gExitHook = hook;
}

void ExitProgram(int code)
{
  if (gExitHook != nullptr)
    gExitHook(code);   // a test's hook throws and never comes back
  std::exit(code);
}

}  // namespace plat
