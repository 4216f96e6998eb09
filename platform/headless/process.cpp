// process.cpp -- headless: programs are never started, only checked for.
//
// A test run must not launch other programs; the answer is whether one could be started.
#include <string>

#include <unistd.h>

#include "platform/files.h"
#include "platform/process.h"

namespace plat {

bool StartDetachedProgram(const char* path)
{
  if (path == nullptr || path[0] == 0)
    return false;
  std::string full = path[0] == '/' ? std::string(path) : std::string(ProgramFolder()) + path;
  return access(full.c_str(), X_OK) == 0;
}

}  // namespace plat
