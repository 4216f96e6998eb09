// display_pending.cpp -- a stand-in until the display module lands.
//
// Weak, so that the display module's own definition wins wherever it is linked.
#include "platform/display.h"

namespace plat {

// Replaced by PresentIfDirty in display.cpp.
[[gnu::weak]] void PresentIfDirty() {}

}  // namespace plat
