// palette.h -- palette calls of the campaign progression: the 16-bit display has no palette.
#pragma once

void NormalPalette();   // does nothing
void FadePaletteIn();   // does nothing
