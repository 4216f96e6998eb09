// map_objects_test.cpp -- unit sprites on the map surface, the animating list, view centring.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/debug_log.h"
#include "shell/interface_shapes.h"

#include "game/equipment.h"
#include "game/hex.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/spotting.h"
#include "screens/main_map.h"
#include "shell/frame_loop.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/text_draw.h"
#include "shell/app_state.h"
#include "tests/shell/map_fixture.h"
#include "tests/support/move_fixture.h"

namespace {

// Places units on the fixture's hex map, draws their sprites and reads single pixels back, telling
// a sprite from the picture by its edge column and body colour. A unit refers to its sprite by
// mapObject, an index into gMapObjects; attaching takes that object off the map picture and into
// gActiveObjects, and detaching draws it back. The later tests look units up by hex, so they call
// RebuildOccupancy after placing units and before UnitAtHex or the strength boxes depend on them.
class MapObjectsTest : public MapTest {};

TEST_F(MapObjectsTest, UnitSpriteLandsOnItsHexCentre)
{
  Unit* unit = PlaceMapUnit(3, 4);
  ASSERT_NE(unit, nullptr);
  int px = 0, py = 0;
  HexToPixel(3, 4, &px, &py);
  DrawMapObjects(1, 0);
  // The 20 x 10 frame is centred on the hex, so it covers px - 10 to px + 9 and py - 5 to py + 4.
  const int left = px - MAP_FIXTURE_FRAME_WIDTH / 2, top = py - MAP_FIXTURE_FRAME_HEIGHT / 2;
  EXPECT_EQ(PixelAt(gMapSurface, left, top), MAP_FIXTURE_EDGE_COLOUR);
  EXPECT_EQ(PixelAt(gMapSurface, left + 1, top), MAP_FIXTURE_FRAME_COLOUR);
  EXPECT_EQ(PixelAt(gMapSurface, left + MAP_FIXTURE_FRAME_WIDTH - 1, top + MAP_FIXTURE_FRAME_HEIGHT - 1),
            MAP_FIXTURE_FRAME_COLOUR);
  // The pixels just outside the left, top and right edges must still hold the pattern, which
  // catches a sprite that is one pixel off or too large.
  EXPECT_EQ(PixelAt(gMapSurface, left - 1, top), MapPatternAt(left - 1, top));
  EXPECT_EQ(PixelAt(gMapSurface, left, top - 1), MapPatternAt(left, top - 1));
  EXPECT_EQ(PixelAt(gMapSurface, left + MAP_FIXTURE_FRAME_WIDTH, top), MapPatternAt(left + MAP_FIXTURE_FRAME_WIDTH, top));
}

TEST_F(MapObjectsTest, FacingsAboveEightDrawTheirFrameMirrored)
{
  // The nine frames serve facings 0 to 8. A facing f above 8 uses frame 16 - f flipped, so 12
  // shows frame 4 and 9 shows frame 7, with the edge column on the right instead of the left.
  struct Case { int facing; u16 colour; bool mirrored; };
  const Case cases[] = {{8, u16(MAP_FIXTURE_FRAME_COLOUR + 8), false},
                        {12, u16(MAP_FIXTURE_FRAME_COLOUR + 4), true},
                        {9, u16(MAP_FIXTURE_FRAME_COLOUR + 7), true},
                        {20, u16(MAP_FIXTURE_FRAME_COLOUR + 4), false}};   // from a file: 20 is 4
  Unit* unit = PlaceMapUnit(2, 2);
  ASSERT_NE(unit, nullptr);
  int px = 0, py = 0;
  HexToPixel(2, 2, &px, &py);
  const int left = px - MAP_FIXTURE_FRAME_WIDTH / 2, right = left + MAP_FIXTURE_FRAME_WIDTH - 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    // The facing goes straight into the object, past the code that normalises it, so it is wrapped
    // to 0..15 here: 20 becomes 4 and draws unflipped.
    gMapObjects[unit->mapObject].facing = s16(((c.facing % 16) + 16) % 16);
    DrawMapObjects(0, 0);
    EXPECT_EQ(PixelAt(gMapSurface, c.mirrored ? right : left, py), MAP_FIXTURE_EDGE_COLOUR);
    EXPECT_EQ(PixelAt(gMapSurface, c.mirrored ? left : right, py), c.colour);
  }
}

TEST_F(MapObjectsTest, ObjectFacingFromARecordIsNormalised)
{
  // A negative facing wraps round the sixteen: -3 becomes 13, in the unit as well as in its
  // object.
  Unit* unit = PlaceMapUnit(2, 2, -3);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(gMapObjects[unit->mapObject].facing, 13);
  EXPECT_EQ(unit->facing, 13);
}

TEST_F(MapObjectsTest, AnimatingObjectLeavesTheMapAndHoldsOneSlot)
{
  Unit* unit = PlaceMapUnit(3, 3);
  ASSERT_NE(unit, nullptr);
  DrawMapObjects(1, 0);
  const int index = unit->mapObject;
  const MapObject& object = gMapObjects[index];
  // The object's x and y are its centre, so the corner is half its size up and to the left.
  const int left = object.x - object.width / 2, top = object.y - object.height / 2;
  EXPECT_FALSE(IsMapCleanOver(left, top, left + object.width, top + object.height));
  AttachAnimObject(index, 0);
  AttachAnimObject(index, 1);   // moves to the focus slot, never a second slot
  EXPECT_EQ(gActiveObjects[0], index);
  EXPECT_EQ(std::count(std::begin(gActiveObjects), std::end(gActiveObjects), index), 1);
  // Attaching must put the clean picture back under the object, or a copy of the sprite would stay
  // behind on the map while it animates.
  EXPECT_TRUE(IsMapCleanOver(left, top, left + object.width, top + object.height));
  DetachAnimObject(index);
  EXPECT_FALSE(IsObjectAnimating(index));
  EXPECT_FALSE(IsMapCleanOver(left, top, left + object.width, top + object.height));
  // Once the object is freed, looking it up by its old index gives null.
  FreeObjectBackBuffer(index);
  EXPECT_EQ(GetUnitObject(index), nullptr);
}

TEST_F(MapObjectsTest, AttachWithEveryOtherSlotTakenChangesNothing)
{
  // Slot 0 stays out of the filling. An attach without focus must fail even so, and must not set
  // the animating flag, because flag and list have to agree.
  for (int slot = 1; slot < MAX_ACTIVE_OBJECTS; ++slot)
    gActiveObjects[slot] = s16(100 + slot);
  Unit* unit = PlaceMapUnit(3, 3);
  ASSERT_NE(unit, nullptr);
  AttachAnimObject(unit->mapObject, 0);
  EXPECT_FALSE(IsObjectAnimating(unit->mapObject));
  EXPECT_EQ(gMapObjects[unit->mapObject].flags & MO_ANIMATING, 0u);
}

TEST_F(MapObjectsTest, CentringLeavesAWellPlacedObjectUnlessForced)
{
  Unit* unit = PlaceMapUnit(9, 8);
  ASSERT_NE(unit, nullptr);
  gScrollX = 0, gScrollY = 0;
  EXPECT_EQ(CentreViewOnObject(unit->mapObject, 0), 0);   // well inside the view
  EXPECT_EQ(CentreViewOnObject(unit->mapObject, 1), 1);
  const MapObject& object = gMapObjects[unit->mapObject];
  EXPECT_EQ(gScrollX, ClampScrollX(object.x - object.halfWidth + object.width / 2 - 400));
  // Indices just below and just past the pool are refused even when the move is forced.
  EXPECT_EQ(CentreViewOnObject(-1, 1), 0);
  EXPECT_EQ(CentreViewOnObject(MAX_MAP_OBJECTS, 1), 0);
}

TEST_F(MapObjectsTest, FiringWithNoObjectLeftLogsAndLeavesTheUnitAtRest)
{
  Unit* unit = PlaceMapUnit(3, 3);
  ASSERT_NE(unit, nullptr);
  std::vector<TestFrame> frames(1, TestFrame(8, 8, 0x1111));
  ShapeTable saved;
  // The real firing shapes are set aside so that a one-frame table can stand in for them.
  std::swap(saved, gFireShapes);
  ASSERT_TRUE(LoadTestShapes(frames, gFireShapes));
  int made = 0;
  // Drains the pool. The unit already holds one object, so one fewer than the maximum can be made.
  while (CreateObjectBackBuffer(2, 2) >= 0)
    ++made;
  EXPECT_EQ(made, MAX_MAP_OBJECTS - 1);
  // Capture starts after the pool is drained, so the message can only come from AnimateFiring.
  StartLogCapture();
  EXPECT_EQ(AnimateFiring(unit->mapObject), 0);
  EXPECT_TRUE(LogContains("ERROR : Ran out of objects for firing, this is bad"));
  StopLogCapture();
  EXPECT_FALSE(IsObjectAnimating(unit->mapObject));
  // Free the test table before swapping back; the other order would free the saved shapes.
  FreeShapes(&gFireShapes);
  std::swap(saved, gFireShapes);
}

}  // namespace

namespace {

// Adds an enemy player and an air unit type, so that a hex can hold a hidden enemy or one unit on
// each layer.
class HexLookupTest : public MapTest {
 protected:
  void SetUp() override
  {
    MapTest::SetUp();
    AddFixturePlayer(1, 1);
    DefineFixtureEquipment(2, FixtureEquipment{.equipClass = CLASS_FIGHTER, .moveMode = MOVEMODE_AIR,
                                               .medium = MEDIUM_AIR});
    GetEquipmentPtr(2)->iconShape = 0;
  }
};

TEST_F(HexLookupTest, AHiddenEnemyIsShownOnlyWhenHiddenUnitsAreAsked)
{
  gFogOfWar = 1;
  Unit* enemy = PlaceFixtureUnit(1, MAP_FIXTURE_EQUIPMENT, 4, 4);
  ASSERT_NE(enemy, nullptr);
  enemy->visibility = 1;
  RebuildOccupancy();
  // Neither 9 is a value the lookup should give back, so a match shows that the outputs were
  // written.
  u8 player = 9, slot = 9;
  EXPECT_EQ(UnitAtHex(4, 4, 0, 0, &player, &slot), 0);
  // The lookup reports nothing, yet gHexGroundUnit still points at the hidden enemy; callers must
  // go by the return value.
  EXPECT_EQ(gHexGroundUnit, enemy);
  EXPECT_EQ(UnitAtHex(4, 4, 0, 1, &player, &slot), 1);
  EXPECT_EQ(player, 1);
  EXPECT_EQ(slot, enemy->slot);
  enemy->visibility = 2;
  EXPECT_EQ(UnitAtHex(4, 4, 0, 0, &player, &slot), 1);
  // Column 60 is off the 10 x 10 map, and (3, 3) is on it but empty; both give 0.
  EXPECT_EQ(UnitAtHex(60, 4, 0, 1, &player, &slot), 0);
  EXPECT_EQ(UnitAtHex(3, 3, 0, 1, &player, &slot), 0);
}

TEST_F(HexLookupTest, TheViewedLayerComesFirstAndAnActiveUnitOnTheHexPicksTheOther)
{
  Unit* ground = PlaceFixtureUnit(0, MAP_FIXTURE_EQUIPMENT, 4, 4);
  Unit* air = PlaceFixtureUnit(0, 2, 4, 4);
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(air, nullptr);
  RebuildOccupancy();
  u8 player = 9, slot = 9;
  ASSERT_EQ(UnitAtHex(4, 4, 0, 0, &player, &slot), 1);
  // The casts make a failure print slot numbers rather than characters.
  EXPECT_EQ(int(slot), int(ground->slot));
  gAirLayerSelected = 1;
  ASSERT_EQ(UnitAtHex(4, 4, 0, 0, &player, &slot), 1);
  EXPECT_EQ(int(slot), int(air->slot));
  gAirLayerSelected = 0;
  gCurrentPlayer = 0;
  // With the third argument set, the current unit is passed over: the ground layer is in view, but
  // the air unit is returned.
  gCurrentUnit = ground->slot;
  ASSERT_EQ(UnitAtHex(4, 4, 1, 0, &player, &slot), 1);
  EXPECT_EQ(int(slot), int(air->slot));
}

TEST_F(HexLookupTest, AnAirUnitOverAGroundUnitLiftsItsStrengthBox)
{
  std::vector<TestFrame> boxes;
  // Frame f is filled with 0x6000 + f, so a pixel tells which box was drawn; strength 7 gives
  // 0x6007.
  for (int f = 0; f < 264; ++f)
    boxes.emplace_back(6, 4, u16(0x6000 + f));
  ASSERT_TRUE(LoadTestShapes(boxes, gStrengthShapes));
  Unit* air = PlaceFixtureUnit(0, 2, 4, 4);
  ASSERT_NE(air, nullptr);
  air->strength = 7;
  ASSERT_GE(MakeUnitObject(air), 0);
  RebuildOccupancy();
  const int px = gMapObjects[air->mapObject].x, py = gMapObjects[air->mapObject].y;
  DrawMapObjects(1, 0);
  EXPECT_EQ(PixelAt(gMapSurface, px - 30, py - 25), 0x6000 + 7);
  Unit* ground = PlaceFixtureUnit(0, MAP_FIXTURE_EQUIPMENT, 4, 4);
  ASSERT_NE(ground, nullptr);
  RebuildOccupancy();
  // Drawing does not erase the old box, so the picture is restored before each redraw.
  RestoreMap();
  DrawMapObjects(1, 0);
  // The box moves up 8 pixels, from py - 25 to py - 33. That is more than its 4 rows, so its old
  // place must show the picture again.
  EXPECT_EQ(PixelAt(gMapSurface, px - 30, py - 33), 0x6000 + 7);
  EXPECT_EQ(PixelAt(gMapSurface, px - 30, py - 25 + 3), MapPatternAt(px - 30, py - 22));
  gShowUnitStrength = 0;
  RestoreMap();
  DrawMapObjects(1, 0);
  EXPECT_EQ(PixelAt(gMapSurface, px - 30, py - 33), MapPatternAt(px - 30, py - 33));
  gShowUnitStrength = 1;
  FreeShapes(&gStrengthShapes);
}

TEST_F(HexLookupTest, AUnitHintNearTheTopStaysInsideTheView)
{
  gUnitHintBoxes = 1;
  Unit* unit = PlaceFixtureUnit(0, MAP_FIXTURE_EQUIPMENT, 4, 0);
  ASSERT_NE(unit, nullptr);
  gMouseX = 150, gMouseY = 25;   // over hex (4, 0)
  ShowUnitHint(unit, 0);
  EXPECT_EQ(gHints[0].shown, 1);
  // In the top row the hint is held at the upper edge of the view.
  EXPECT_EQ(int(gHints[0].y), gViewTop);
  gUnitHintBoxes = 0;
  HideHint();
}

}  // namespace
