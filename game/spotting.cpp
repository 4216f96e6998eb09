// spotting.cpp -- the spot map and the visibility of units to the other side.
#include "game/spotting.h"

u8 gFogOfWar = 1;
