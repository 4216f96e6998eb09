// spotting.h -- the spot map, spotting ranges and the visibility of units (fog of war).
#pragma once

#include "platform/types.h"

extern u8 gFogOfWar;   // 1: a side sees enemy units only as far as its spotting reaches
