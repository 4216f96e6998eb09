// animation_test.cpp -- directions, move tracks, turning and the move animation.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/movemap.h"
#include "platform/clock.h"
#include "platform/headless/harness.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/frame_loop.h"
#include "shell/hotspot.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "tests/shell/map_fixture.h"
#include "tests/support/move_fixture.h"

namespace {

// Checks how unit sprites travel and turn on the map. BuildMoveTrack turns a stored hex path, and
// AppendTrackLeg a single pixel leg, into small steps in gMoveTracks; StepMoveTracks plays them
// against gFrameTime, and AnimateUnitMove runs a whole move before it returns. The tests work on
// shared global tables of objects, paths and tracks, so a sprite is placed first, then its track
// is filled, then stepped. The later tests cover turning towards a target, the corner a fleeing
// unit heads for, the explosion, and tracks that must stay idle.
TEST(DirectionBetweenTest, SixteenthsCounterClockwiseFromEast)
{
  struct Case { s16 x, y; u8 direction; };
  // Screen y grows downwards, so (0, -10) is north and gives 4. Sixteenths are cut off, not
  // rounded: (10, -4) is 21.8 degrees, below 22.5, and stays 0, while (10, -5) is 26.6 degrees and
  // gives 1. Two equal points give 0.
  const Case cases[] = {{10, 0, 0},  {0, -10, 4}, {-10, 0, 8}, {0, 10, 12}, {10, 10, 14}, {10, -10, 2},
                        {10, -4, 0}, {10, -5, 1}, {-45, 25, 9}, {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(DirectionBetween(0, 0, c.x, c.y), c.direction) << c.x << "," << c.y;
}

class AnimationTest : public MapTest {
 protected:
  std::vector<int> Steps(const s8* steps, int count) { return std::vector<int>(steps, steps + count); }
};

TEST_F(AnimationTest, LegsSpreadTheirResidueOverTheTrack)
{
  Unit* unit = PlaceMapUnit(2, 2);
  ASSERT_NE(unit, nullptr);
  struct Case {
    int x1, y1, facing;
    std::vector<int> dx, dy;
  };
  // The longer axis sets the number of steps, one per 4 pixels: 45 / 4 = 11 and 50 / 4 = 12. What
  // the division leaves over is spread as single extra pixels: 25 over 11 steps is 2 each with 3
  // left, added at steps 0, 2 and 5. The sums must equal the leg exactly or the sprite would drift
  // off its hex. Facing 0 points down the screen, unlike direction 0, which is east.
  const Case cases[] = {
      {45, 25, 3, {5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {3, 2, 3, 2, 2, 3, 2, 2, 2, 2, 2}},
      {0, 50, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {5, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4}},
      {3, -3, 0, {}, {}},   // shorter than a step on both axes
  };
  for (const Case& c : cases) {
    ClearMoveTrack(0);
    gMoveTracks[0].object = unit->mapObject;
    AppendTrackLeg(0, 0, 0, c.x1, c.y1);
    const MoveTrack& t = gMoveTracks[0];
    ASSERT_EQ(t.count, int(c.dx.size())) << c.x1 << "," << c.y1;
    EXPECT_EQ(Steps(t.dx, t.count), c.dx);
    EXPECT_EQ(Steps(t.dy, t.count), c.dy);
    for (int i = 0; i < t.count; ++i)
      EXPECT_EQ(t.facing[i], c.facing);
  }
}

TEST_F(AnimationTest, TrackOfANonUnitObjectOrTooLongALegGetsNothing)
{
  Unit* unit = PlaceMapUnit(2, 2);
  ASSERT_NE(unit, nullptr);
  ClearMoveTrack(0);
  // Object -1 belongs to no unit, so the leg is dropped although the track has room.
  gMoveTracks[0].object = -1;
  AppendTrackLeg(0, 0, 0, 100, 0);
  EXPECT_EQ(gMoveTracks[0].count, 0);
  gMoveTracks[0].object = unit->mapObject;
  // A leg is added whole or not at all: 990 + 25 = 1015 does not fit, and the count stays at 990
  // rather than filling up to the limit.
  gMoveTracks[0].count = 990;
  AppendTrackLeg(0, 0, 0, 100, 0);   // 25 more steps would pass 999
  EXPECT_EQ(gMoveTracks[0].count, 990);
  gUnitPathLength[1] = 50;           // past the path's 50 steps
  BuildMoveTrack(unit, 1);
  EXPECT_EQ(gMoveTracks[1].count, 0);
}

TEST_F(AnimationTest, TurningTakesTheShorterWayAndNormalisesBadFacings)
{
  Unit* unit = PlaceMapUnit(2, 2);
  ASSERT_NE(unit, nullptr);
  struct Case { int from, to; std::vector<int> path; };
  // From 2 to 14 is 4 steps down through 0 but 12 up, so it goes down. From 0 to 8 is a tie, which
  // goes up. 20 and -3 lie outside 0 to 15; wrapped by 16 they are 4 and 13, one step from their
  // goals.
  const Case cases[] = {{2, 14, {1, 0, 15, 14}}, {0, 8, {1, 2, 3, 4, 5, 6, 7, 8}}, {20, 3, {3}}, {-3, 14, {14}}};
  MapObject& object = gMapObjects[unit->mapObject];
  for (const Case& c : cases) {
    object.facing = s16(c.from);
    std::vector<int> seen;
    // The bound of 16 makes a turn that never arrives fail the path comparison instead of hanging
    // the test.
    for (int i = 0; i < 16 && object.facing != c.to; ++i) {
      int frame = -1;
      TurnObjectStep(unit->mapObject, c.to, &frame);
      seen.push_back(object.facing);
      // Facings 9 to 15 share the frames of their mirror images: 15 uses frame 1 and 14 uses frame
      // 2, so the frame stays within 0 to 8.
      EXPECT_EQ(frame, object.facing <= 8 ? object.facing : 16 - object.facing);
    }
    EXPECT_EQ(seen, c.path) << c.from << " -> " << c.to;
    // The unit record has to follow its sprite, or the two would disagree on the facing.
    EXPECT_EQ(unit->facing, c.to);
  }
}

TEST_F(AnimationTest, FindTrackOfObjectPrefersTheRunningTrack)
{
  Unit* unit = PlaceMapUnit(2, 2);
  ASSERT_NE(unit, nullptr);
  ASSERT_EQ(unit->mapObject, 0);
  EXPECT_EQ(FindTrackOfObject(0), 0);   // a cleared track names object 0
  // Tracks 0 and 3 now both name object 0. Only track 3 has steps to play, so it must win over the
  // lower index.
  gMoveTracks[3].object = 0;
  AppendTrackLeg(3, 0, 0, 40, 0);
  EXPECT_EQ(FindTrackOfObject(0), 3);
  // MOVE_TRACKS, one past the last index, means that no track was found, so callers must test for
  // it before indexing.
  EXPECT_EQ(FindTrackOfObject(7), MOVE_TRACKS);
  EXPECT_EQ(FindFreeMoveTrack(), 0);
}

// The unit's path from (2, 2) along its row to (6, 2), as MoveUnit leaves it.
static void PutRowPath(Unit* unit)
{
  // The path is stored backwards: entry 0 is the goal and the entry at the path length is the
  // start, so a length of 4 describes five hexes.
  const int track = FindFreeMoveTrack();
  unit->pathSlot = u8(track);
  gUnitPaths[track][4] = {2, 2, 0};
  gUnitPaths[track][3] = {3, 2, 0};
  gUnitPaths[track][2] = {4, 2, 0};
  gUnitPaths[track][1] = {5, 2, 0};
  gUnitPaths[track][0] = {6, 2, 0};
  gUnitPathLength[track] = 4;
  BuildMoveTrack(unit, track);
  // The record already stands on the goal while the sprite is still at the start; the animation
  // has to close that gap.
  unit->x = 6;
}

TEST_F(AnimationTest, MoveEndsOnTheTargetAndRestoresThePictureUnderTheStart)
{
  Unit* unit = PlaceMapUnit(2, 2, 4);
  ASSERT_NE(unit, nullptr);
  // Puts the sprite on the map at its start, so that the clean check at the end covers a spot that
  // really was drawn on.
  DrawMapObjects(1, 0);
  const MapObject& object = gMapObjects[unit->mapObject];
  // Taken before the move, because object is a reference and its centre changes as the sprite
  // travels.
  const int oldLeft = object.x - object.width / 2, oldTop = object.y - object.height / 2;
  PutRowPath(unit);
  const int track = unit->pathSlot;
  EXPECT_GT(gMoveTracks[track].count, 0);
  const int steps = gMoveTracks[track].count;
  const u32 start = plat::TimeMs();
  // A result of 0 means the move ran its full course; the click test below gets 1. For n steps
  // there are n - 1 waits between them, hence steps - 1 in the time bound.
  EXPECT_EQ(AnimateUnitMove(unit), 0);
  // Steps at least 10 ms apart.
  EXPECT_GE(plat::TimeMs() - start, u32(steps - 1) * TRACK_STEP_MS);
  DetachAnimObject(unit->mapObject);
  int px = 0, py = 0;
  HexToPixel(6, 2, &px, &py);
  EXPECT_EQ(object.x, px);
  EXPECT_EQ(object.y, py);
  EXPECT_GE(gTrackStep[track], gMoveTracks[track].count);
  EXPECT_FALSE(IsObjectAnimating(unit->mapObject));
  EXPECT_EQ(object.flags & MO_MOVING, 0u);
  EXPECT_EQ(gAnimating, 0);
  EXPECT_TRUE(IsMapCleanOver(oldLeft, oldTop, oldLeft + object.width, oldTop + object.height));
  EXPECT_EQ(PixelAt(gMapSurface, px, py), MAP_FIXTURE_FRAME_COLOUR + 4);   // at rest, facing east
}

bool gClicked = false;
void OnMapClick()
{
  // Recorded even when nothing is moving, so the test can tell a click that never arrived from one
  // that did not speed up the move.
  gClicked = true;
  if (gAnimating)
    gTurboMove = 1;
}

TEST_F(AnimationTest, AClickDuringTheMoveFinishesItAtOnce)
{
  static Hotspot list[] = {
      {.flags = HS_ACTIVE | HS_SHOWN, .left = 0, .top = 22, .right = 799, .bottom = 571, .click = OnMapClick},
      {.flags = HS_END},
  };
  ASSERT_EQ(SetHotspotList(list), 1);
  gClicked = false;
  Unit* unit = PlaceMapUnit(2, 2, 4);
  ASSERT_NE(unit, nullptr);
  DrawMapObjects(1, 0);
  PutRowPath(unit);
  const int track = unit->pathSlot;
  const int steps = gMoveTracks[track].count;
  // Queued before the call, since AnimateUnitMove returns only when the move is over and so must
  // handle input itself.
  plat::headless::PushClick(300, 300);
  const u32 start = plat::TimeMs();
  EXPECT_EQ(AnimateUnitMove(unit), 1);
  EXPECT_TRUE(gClicked);
  // Half the normal duration is the limit, which leaves room for a few steps before the click
  // takes effect.
  EXPECT_LT(plat::TimeMs() - start, u32(steps) * TRACK_STEP_MS / 2);
  DetachAnimObject(unit->mapObject);
  int px = 0, py = 0;
  HexToPixel(6, 2, &px, &py);
  EXPECT_EQ(gMapObjects[unit->mapObject].x, px);
  EXPECT_EQ(gMapObjects[unit->mapObject].y, py);
  EXPECT_EQ(gMoveTracks[track].count, 0);   // cleared: no later tick resumes it
  EXPECT_EQ(StepMoveTracks(), 0);
  ClearHotspotState();
}

TEST_F(AnimationTest, ASecondTickWithinTenMillisecondsChangesNothing)
{
  Unit* unit = PlaceMapUnit(2, 2, 4);
  ASSERT_NE(unit, nullptr);
  PutRowPath(unit);
  gFrameTime = 100;
  // StepMoveTracks returns 2 when it moved something, 1 when a track is running but its next step
  // is not yet due, and 0 when nothing is running.
  EXPECT_EQ(StepMoveTracks(), 2);
  const s16 x = gMapObjects[unit->mapObject].x;
  gFrameTime = 105;
  EXPECT_EQ(StepMoveTracks(), 1);
  EXPECT_EQ(gMapObjects[unit->mapObject].x, x);
}

TEST_F(AnimationTest, ScrollFollowStaysInsideAMapSmallerThanTheView)
{
  gMapPixelWidth = 680;
  gMapPixelHeight = 480;
  Unit* unit = PlaceMapUnit(2, 2, 4);
  ASSERT_NE(unit, nullptr);
  AttachAnimObject(unit->mapObject, 1);
  PutRowPath(unit);
  gScrollX = 0, gScrollY = 0;
  // Each round moves time on by 10 ms, enough for one step, and the loop ends when no track is
  // running.
  for (u32 t = 10; StepMoveTracks() != 0; t += 10)
    gFrameTime = t;
  // With a map smaller than the view, map size minus view size is negative; the scroll position
  // must stop at 0 and not follow it below.
  EXPECT_EQ(gScrollX, 0);
  EXPECT_EQ(gScrollY, 0);
}

}  // namespace

namespace {

class TurnTest : public MapTest {};

TEST_F(TurnTest, AnArtilleryAttackerTurnsAloneAndBothRestAfterwards)
{
  DefineFixtureEquipment(3, FixtureEquipment{.equipClass = CLASS_ARTILLERY});
  GetEquipmentPtr(3)->iconShape = 0;
  Unit* gun = PlaceFixtureUnit(0, 3, 2, 4);
  Unit* target = PlaceMapUnit(6, 4, 0);
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(target, nullptr);
  // The fixture unit is only a record so far; it needs a map object before it can turn on screen.
  ASSERT_GE(MakeUnitObject(gun), 0);
  gun->facing = 0;
  gMapObjects[gun->mapObject].facing = 0;
  RotateUnitsToFace(gun, target);
  EXPECT_EQ(gMapObjects[gun->mapObject].facing, RotToTarget(gun, target));
  EXPECT_EQ(gMapObjects[gun->mapObject].facing, 4);   // east along the row
  EXPECT_EQ(gMapObjects[target->mapObject].facing, 0);
  EXPECT_FALSE(IsObjectAnimating(gun->mapObject));
  EXPECT_FALSE(IsObjectAnimating(target->mapObject));
  EXPECT_EQ(gAnimating, 0);
  gun->currentEquipment = MAP_FIXTURE_EQUIPMENT;   // a tank makes the target turn too
  // The gun already faces east, so this call only has to bring the target round from 0 to 12,
  // west, back towards it.
  RotateUnitsToFace(gun, target);
  EXPECT_EQ(gMapObjects[target->mapObject].facing, 12);
}

// Combat turns the firer's working copy, then writes the copy back over the record.
TEST_F(TurnTest, AWorkingCopyTurnedToItsTargetKeepsTheFacingOfItsSprite)
{
  Unit* gun = PlaceMapUnit(2, 4, 0);
  Unit* target = PlaceMapUnit(6, 4, 0);
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(target, nullptr);
  // The copy shares the map object index with the original, so turning it turns the one sprite.
  // The copy's own facing must change too, or writing it back would restore the old 0.
  Unit copy = *gun;
  RotateUnitToFace(&copy, target);
  *gun = copy;
  EXPECT_EQ(gMapObjects[gun->mapObject].facing, 4);
  EXPECT_EQ(gun->facing, 4);
}

TEST_F(TurnTest, AFleeingUnitGoesToTheNearestReachableCorner)
{
  Unit* heli = PlaceMapUnit(7, 7);
  ASSERT_NE(heli, nullptr);
  // The corner search looks for a reachable hex, so the move maps must be filled for this unit
  // first.
  FillMoveMaps(heli, 255, 255);
  int column = -1, row = -1;
  ASSERT_EQ(FindMapCornerHex(heli, &column, &row), 1);
  EXPECT_EQ(column, 8);
  EXPECT_EQ(row, 8);
  EXPECT_EQ(FindMapCornerHex(nullptr, &column, &row), 0);
  gMapWidth = 2;   // no interior hex: no answer
  // Reset so that a value of -1 afterwards proves a failed search leaves its outputs alone.
  column = row = -1;
  EXPECT_EQ(FindMapCornerHex(heli, &column, &row), 0);
  EXPECT_EQ(column, -1);
}

TEST_F(TurnTest, TheExplosionPlaysItsThirteenFramesAndLeavesTheUnitHidden)
{
  std::vector<TestFrame> frames;
  for (int f = 0; f < 13; ++f)
    frames.emplace_back(16, 16, u16(0x7000 + f));
  frames[0].width = 16;
  ShapeTable saved;
  // Parks the loaded explosion shapes in saved, so that FreeShapes below releases only the test's
  // frames before the swap back.
  std::swap(saved, gExplodeShapes);
  ASSERT_TRUE(LoadTestShapes(frames, gExplodeShapes));
  Unit* unit = PlaceMapUnit(3, 3);
  ASSERT_NE(unit, nullptr);
  const u32 start = plat::TimeMs();
  EXPECT_EQ(AnimateDestroyed(unit->mapObject), 1);
  // Thirteen frames have twelve waits of 25 ms between them, 300 ms in all.
  EXPECT_GE(plat::TimeMs() - start, 12u * 25u);
  EXPECT_NE(gMapObjects[unit->mapObject].flags & MO_HIDDEN, 0u);
  EXPECT_FALSE(IsObjectAnimating(unit->mapObject));
  int effects = 0;
  for (const MapObject& object : gMapObjects)
    effects += (object.flags & MO_IN_USE) != 0 && object.kind == OBJECT_KIND_EFFECT;
  EXPECT_EQ(effects, 0);   // the blast object is freed
  FreeShapes(&gExplodeShapes);
  std::swap(saved, gExplodeShapes);
}

}  // namespace

namespace {

class TrackGuardTest : public MapTest {};

TEST_F(TrackGuardTest, AUnitWithoutASpriteGetsNoTrackAndNoTickTouchesAnEffect)
{
  Unit* unit = PlaceFixtureUnit(0, MAP_FIXTURE_EQUIPMENT, 2, 2);
  ASSERT_NE(unit, nullptr);
  unit->mapObject = -1;
  gUnitPaths[0][1] = {2, 2, 0};
  gUnitPaths[0][0] = {4, 2, 0};
  gUnitPathLength[0] = 1;
  BuildMoveTrack(unit, 0);
  EXPECT_EQ(gMoveTracks[0].count, 0);
  // The refused track keeps its cleared state, object 0 and no steps; storing the -1 would leave
  // an invalid object index behind.
  EXPECT_EQ(gMoveTracks[0].object, 0);
  // A track naming an effect object is skipped by the tick.
  const int effect = CreateObjectBackBuffer(4, 4);
  ASSERT_GE(effect, 0);
  gMapObjects[effect].kind = OBJECT_KIND_EFFECT;
  gMoveTracks[1].object = s16(effect);
  gMoveTracks[1].count = 3;
  // Far beyond the 10 ms step time, so the track stands still because of the object's kind and not
  // because it is too early.
  gFrameTime = 1000;
  EXPECT_EQ(StepMoveTracks(), 0);
  EXPECT_EQ(gTrackStep[1], 0);
}

}  // namespace
