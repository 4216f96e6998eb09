// display_names.cpp -- the names of display results, for the error log.
#include "platform/display.h"

namespace plat {

// Turns a display result code into its enumerator's name by indexing a table whose order must
// match the DisplayResult enum.
const char* DisplayResultName(int result)
{
  static const char* const kNames[DISPLAY_RESULT_COUNT] = {
      "DISPLAY_OK",
      "DISPLAY_ERR_GENERIC",
      "DISPLAY_ERR_UNSUPPORTED",
      "DISPLAY_ERR_OUT_OF_MEMORY",
      "DISPLAY_ERR_INVALID_PARAMS",
      "DISPLAY_ERR_INVALID_RECT",
      "DISPLAY_ERR_SURFACE_LOST",
      "DISPLAY_ERR_STILL_DRAWING",
      "DISPLAY_ERR_SURFACE_BUSY",
      "DISPLAY_ERR_NOT_LOCKED",
      "DISPLAY_ERR_NO_COLOR_KEY",
      "DISPLAY_ERR_NOT_FLIPPABLE",
      "DISPLAY_ERR_NO_DISPLAY",
  };
  // The unsigned cast folds negatives into the same test: -1 becomes a huge value, so it gives
  // nullptr too.
  if (static_cast<unsigned>(result) >= DISPLAY_RESULT_COUNT)
    return nullptr;
  return kNames[result];
}

}  // namespace plat
