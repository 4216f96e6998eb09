// palette.cpp -- the 16-bit display has no palette: both calls do nothing.
#include "shell/palette.h"

void NormalPalette() {}
void FadePaletteIn() {}
