// primary.cpp -- the harness's view of the open primary surface.
//
// Apart from display.cpp so that a test links the display module only when it uses it.
#include "platform/headless/harness.h"

namespace plat::headless {

Surface* PrimarySurface()
{
  return GetPrimarySurface();
}

}  // namespace plat::headless
