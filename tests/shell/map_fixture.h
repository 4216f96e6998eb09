// map_fixture.h -- the screen fixture with a patterned map picture, one unit type whose
// graphic has nine 20 x 10 facing frames, and a 10 x 10 hex map.
#pragma once

#include "game/unit.h"
#include "shell/display_surfaces.h"
#include "tests/shell/draw_fixture.h"

constexpr int MAP_FIXTURE_EQUIPMENT = 1;
constexpr int MAP_FIXTURE_FRAME_WIDTH = 20;
constexpr int MAP_FIXTURE_FRAME_HEIGHT = 10;
constexpr u16 MAP_FIXTURE_FRAME_COLOUR = 0xF000;   // frame f is 0xF000 + f
constexpr u16 MAP_FIXTURE_EDGE_COLOUR = 0xE000;    // the left column of every frame

// The picture's pixel at (x, y): never the colour key, never a frame colour.
u16 MapPatternAt(int x, int y);

class MapTest : public ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The unit's map object at its hex centre, as the unit table makes it: at least 80 x 60,
  // the unit's facing. Its index, -1 when none could be made.
  int MakeUnitObject(Unit* unit);
  // A unit of player 0 on (x, y) with its map object; null when it could not be made.
  Unit* PlaceMapUnit(int x, int y, int facing = 0);
  // Whether the map surface holds the clean picture over the rectangle (exclusive corners).
  bool IsMapCleanOver(int left, int top, int right, int bottom);
};
