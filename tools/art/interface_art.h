// interface_art.h -- the 30 interface shape files the start-up loads, drawn whole.
#pragma once

#include <vector>

#include "tools/art/art_member.h"

// Draws every interface shape file, in the start-up's load order.
std::vector<ArtShapeFile> DrawInterfaceShapes();

// The two full-screen pictures of STAZR.S16: 0 the screens' background, 1 the start menu.
Canvas DrawScreenBackground();
Canvas DrawStartPicture();

// Pieces of the start picture, shared with the kit's movies: a faint lattice of the game's
// hexes, a title in brass letters centred across the canvas at y, a tank facing right with
// its tracks on y, and a helicopter centred on (x, y); s and scale size them.
void HexLattice(Canvas& c, u16 colour);
void BigTitle(Canvas& c, const char* text, int y, int scale);
void SideTank(Canvas& c, float x, float y, float s, u16 col);
void SideHelicopter(Canvas& c, float x, float y, float s, u16 col);
