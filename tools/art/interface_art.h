// interface_art.h -- the 30 interface shape files the start-up loads, drawn whole.
#pragma once

#include <vector>

#include "tools/art/art_member.h"

// Draws every interface shape file, in the start-up's load order.
std::vector<ArtShapeFile> DrawInterfaceShapes();

// The two full-screen pictures of STAZR.S16: 0 the screens' background, 1 the start menu.
Canvas DrawScreenBackground();
Canvas DrawStartPicture();
