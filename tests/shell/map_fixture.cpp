// map_fixture.cpp -- the map fixture of the map surface, object and animation tests.
#include "tests/shell/map_fixture.h"

#include <algorithm>
#include <vector>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/unit_shapes.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "tests/support/move_fixture.h"

// Gives each map test a known world: a patterned map surface, a 10 by 10 clear field, one player,
// and one equipment whose unit pictures are plain coloured frames. SetUp builds this on top of the
// base screen fixture, and PlaceMapUnit then puts a unit on the field and has MakeUnitObject give
// it a map object. Tests compare pixels with MapPatternAt, or use IsMapCleanOver to see whether
// the map matches its clean copy.
u16 MapPatternAt(int x, int y)
{
  return u16(0x0800 | ((x * 3 + y * 5) & 0x07FF));
}

static void FillMapPattern()
{
  plat::LockedRect locked;
  ASSERT_EQ(gMapSurface->Lock(nullptr, locked), plat::DISPLAY_OK);
  for (int y = 0; y < MAP_SURFACE_SIDE; ++y) {
    // The pitch counts bytes, so the row is found on the byte pointer before the cast to 16-bit
    // pixels.
    u16* line = reinterpret_cast<u16*>(locked.bits + size_t(y) * locked.pitch);
    for (int x = 0; x < MAP_SURFACE_SIDE; ++x)
      line[x] = MapPatternAt(x, y);
  }
  gMapSurface->Unlock();
}

// Frame f is filled with the base colour plus f, so a pixel tells which of the nine was drawn; the
// edge colour in column 0 shows where its left side landed.
static void LoadFacingFrames()
{
  std::vector<TestFrame> frames;
  for (int f = 0; f < 9; ++f) {
    frames.emplace_back(MAP_FIXTURE_FRAME_WIDTH, MAP_FIXTURE_FRAME_HEIGHT, u16(MAP_FIXTURE_FRAME_COLOUR + f));
    for (int y = 0; y < MAP_FIXTURE_FRAME_HEIGHT; ++y)
      frames.back().At(0, y) = MAP_FIXTURE_EDGE_COLOUR;
  }
  ASSERT_TRUE(LoadTestShapes(frames, gUnitShapes[0]));
}

void MapTest::SetUp()
{
  ScreenTest::SetUp();
  SetUpMoveFixture(10, 10, TERRAIN_CLEAR);
  DefineFixtureEquipment(MAP_FIXTURE_EQUIPMENT, FixtureEquipment{});
  Equipment* equipment = GetEquipmentPtr(MAP_FIXTURE_EQUIPMENT);
  equipment->iconShape = 0;
  equipment->moveIconShape = -1;
  AddFixturePlayer(0, 0);
  gViewSide = 0;
  gFogOfWar = 0;
  gCurrentPlayer = -1;
  gCurrentUnit = -1;
  LoadFacingFrames();
  FillMapPattern();
  // Comes after the fill, so that the copy holds the pattern.
  CopyMapToBack();
  ClearShadeMasks();
  gMapPixelWidth = gMapPixelHeight = MAP_SURFACE_SIDE;
  gViewLeft = 0, gViewTop = 22, gViewRight = 799, gViewBottom = 571;
  gScrollX = gScrollY = 0;
  gFrameTime = 0;
  ClearMapObjects();
  for (int t = 0; t < MOVE_TRACKS; ++t)
    ClearMoveTrack(t);
  gAnimating = 0;
  gTurboMove = 0;
}

void MapTest::TearDown()
{
  ClearMapObjects();   // the object surfaces go before the display
  FreeShapes(&gUnitShapes[0]);
  gMapPixelWidth = gMapPixelHeight = 0;
  gScrollX = gScrollY = 0;
  gAnimating = 0;
  ScreenTest::TearDown();
}

int MapTest::MakeUnitObject(Unit* unit)
{
  s32 w = 0, h = 0;
  GetShapeSize(&gUnitShapes[0], 0, &w, &h);
  // Small frames still get a buffer of at least 80 by 60.
  const int index = CreateObjectBackBuffer(std::max<s32>(w, 80), std::max<s32>(h, 60));
  if (index < 0)
    return -1;
  LinkMapObjectToUnit(index, unit->owner, unit->slot);
  int px = 0, py = 0;
  HexToPixel(unit->x, unit->y, &px, &py);
  SetMapObjectPosition(index, px, py, unit->facing);
  SetUnitObjectShape(index, 0);
  // Read back so that unit and object agree on the facing.
  unit->facing = gMapObjects[index].facing;
  unit->mapObject = s16(index);
  return index;
}

// Returns null if either step fails; the facing is set first because MakeUnitObject reads it.
Unit* MapTest::PlaceMapUnit(int x, int y, int facing)
{
  Unit* unit = PlaceFixtureUnit(0, MAP_FIXTURE_EQUIPMENT, x, y);
  if (unit == nullptr)
    return nullptr;
  unit->facing = s16(facing);
  return MakeUnitObject(unit) >= 0 ? unit : nullptr;
}

// Right and bottom are exclusive, so an empty rectangle counts as clean.
bool MapTest::IsMapCleanOver(int left, int top, int right, int bottom)
{
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (PixelAt(gMapSurface, x, y) != PixelAt(gCleanMapSurface, x, y))
        return false;
  return true;
}
