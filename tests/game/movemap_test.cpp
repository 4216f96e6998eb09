// movemap_test.cpp -- move maps, movement costs, zones of control and paths.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/air_missions.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/weather.h"
#include "tests/support/move_fixture.h"

namespace {

constexpr int EQ_MOVER = 1;
constexpr int EQ_ENEMY = 2;
constexpr int EQ_FRIEND = 3;

Unit* SetUpMover(int width, int height, int terrain, FixtureEquipment desc, int x, int y)
{
  SetUpMoveFixture(width, height, terrain);
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  DefineFixtureEquipment(EQ_MOVER, desc);
  DefineFixtureEquipment(EQ_ENEMY, FixtureEquipment{});
  return PlaceFixtureUnit(0, EQ_MOVER, x, y);
}

FixtureEquipment Mode(int moveMode, int move)
{
  FixtureEquipment desc;
  desc.moveMode = static_cast<u8>(moveMode);
  desc.move = static_cast<u8>(move);
  if (moveMode == MOVEMODE_AIR) {
    desc.medium = MEDIUM_AIR;
    desc.equipClass = CLASS_FIGHTER;
  }
  return desc;
}

struct TerrainCase {
  int terrain;
  int moveMode;
  int ground;
  int expectedLeft;   // from 5 points after one step into the terrain; 255 unreachable
};

TEST(MoveCost, OneStepIntoEachTerrainKind)
{
  const TerrainCase cases[] = {
      {TERRAIN_CLEAR, MOVEMODE_TRACK, 0, 4},
      {TERRAIN_FOREST, MOVEMODE_TRACK, 0, 2},
      {TERRAIN_FOREST, MOVEMODE_WHEELED, 1, 0},       // 254: all points, first step only
      {TERRAIN_JUNGLE, MOVEMODE_TRACK, 0, 0},
      {TERRAIN_MOUNTAIN, MOVEMODE_TRACK, 1, 255},     // impassable when wet
      {TERRAIN_MOUNTAIN, MOVEMODE_GUN, 1, 1},
      {TERRAIN_OCEAN, MOVEMODE_TRACK, 0, 255},
      {TERRAIN_OCEAN, MOVEMODE_AMPHIBIOUS, 0, 0},
      {TERRAIN_HILL, MOVEMODE_LEG, 1, 1},
      {TERRAIN_SWAMP, MOVEMODE_GUN, 1, 3},
      {TERRAIN_SWAMP, MOVEMODE_ALL_TERRAIN, 0, 1},
      {TERRAIN_RIVER, MOVEMODE_COASTAL_NAVAL, 0, 4},
      {TERRAIN_RIVER, MOVEMODE_COASTAL_NAVAL, 1, 255},
      {TERRAIN_ESCARPMENT, MOVEMODE_LEG, 0, 255},
      {TERRAIN_MOUNTAIN, MOVEMODE_AIR, 1, 4},         // aircraft fly over everything as Clear
      {TERRAIN_CITY, MOVEMODE_TRACK, 0, 3},
      {TERRAIN_RICE_FIELDS, MOVEMODE_HALF_TRACK, 0, 1},
  };
  for (const TerrainCase& c : cases) {
    Unit* unit = SetUpMover(7, 7, TERRAIN_CLEAR, Mode(c.moveMode, 5), 2, 3);
    SetFixtureTerrain(2, 4, c.terrain);
    gGroundCondition = static_cast<u8>(c.ground);
    FillMoveMaps(unit, 255, 255);
    EXPECT_EQ(GetMoveCost(2, 4), c.expectedLeft)
        << "terrain " << c.terrain << " mode " << c.moveMode << " ground " << c.ground;
    EXPECT_EQ(GetMoveCost(2, 3), 5);
  }
  gGroundCondition = 0;
}

TEST(MoveCost, AllPointsTerrainOnlyAsTheFirstStep)
{
  // A tank with 3 points enters Jungle next to it, but not after one Clear step.
  Unit* unit = SetUpMover(7, 7, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 3), 2, 3);
  SetFixtureTerrain(2, 2, TERRAIN_JUNGLE);
  SetFixtureTerrain(2, 5, TERRAIN_JUNGLE);
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(2, 2), 0);
  EXPECT_EQ(GetMoveCost(2, 4), 2);
  EXPECT_EQ(GetMoveCost(2, 5), 255);
}

TEST(MoveCost, RoadsBridgesAndRiverCrossing)
{
  // Wheeled into Forest: 3 points, 1 along a road leaving the current hex toward it.
  Unit* unit = SetUpMover(7, 7, TERRAIN_CLEAR, Mode(MOVEMODE_WHEELED, 5), 2, 3);
  SetFixtureTerrain(2, 4, TERRAIN_FOREST);
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(2, 4), 2);
  SetFixtureRoads(2, 4, 1u << DIR_NORTH);   // a road on the far hex does not help
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(2, 4), 2);
  SetFixtureRoads(2, 3, 1u << DIR_SOUTH);
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(2, 4), 4);
  gGroundCondition = 1;                     // a wet road costs wheels 2
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(2, 4), 3);
  gGroundCondition = 0;

  // A river line: crossed only with all points, unless an own bridging unit stands in it.
  unit = SetUpMover(7, 7, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 5), 2, 3);
  for (int x = 1; x < 6; ++x)
    SetFixtureTerrain(x, 4, TERRAIN_RIVER);
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(2, 4), 0);
  EXPECT_EQ(GetMoveCost(2, 5), 255);
  FixtureEquipment engineer;
  engineer.equipClass = CLASS_INFANTRY;
  engineer.moveMode = MOVEMODE_LEG;
  engineer.flags |= EQUIP_BRIDGING;
  DefineFixtureEquipment(EQ_FRIEND, engineer);
  PlaceFixtureUnit(0, EQ_FRIEND, 2, 4);
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(2, 4), 255);        // a friend's hex: crossed, never ended in
  EXPECT_TRUE(gMoveMap[4][2].state & MC_FRIEND);
  EXPECT_EQ(+gMoveMap[4][2].state & 0xFF, 4);
  EXPECT_EQ(GetMoveCost(2, 5), 3);

  // River-crossing equipment takes a river as Rough (2 points for tracks).
  FixtureEquipment crosser = Mode(MOVEMODE_TRACK, 5);
  crosser.flags |= EQUIP_RIVER_CROSSING;
  unit = SetUpMover(7, 7, TERRAIN_CLEAR, crosser, 2, 3);
  SetFixtureTerrain(2, 4, TERRAIN_RIVER);
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(2, 4), 3);
}

TEST(MoveMap, EdgeHexesAreNeverReachable)
{
  Unit* unit = SetUpMover(7, 6, TERRAIN_CLEAR, Mode(MOVEMODE_AIR, 20), 3, 3);
  FillMoveMaps(unit, 255, 255);
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(GetMoveCost(x, 0), 255);
    EXPECT_EQ(GetMoveCost(x, 5), 255);
  }
  for (int y = 0; y < 6; ++y) {
    EXPECT_EQ(GetMoveCost(0, y), 255);
    EXPECT_EQ(GetMoveCost(6, y), 255);
  }
  EXPECT_NE(GetMoveCost(1, 1), 255);
  EXPECT_NE(GetMoveCost(5, 4), 255);
  EXPECT_EQ(GetMoveCost(7, 3), 255);   // outside the map
  EXPECT_EQ(GetMoveCost(-1, 3), 255);

  // A larger map next: the fill steps past where the small one ended.
  unit = SetUpMover(12, 10, TERRAIN_CLEAR, Mode(MOVEMODE_AIR, 20), 3, 3);
  FillMoveMaps(unit, 255, 255);
  EXPECT_NE(GetMoveCost(6, 3), 255);
  EXPECT_NE(GetMoveCost(10, 8), 255);
  EXPECT_EQ(GetMoveCost(11, 8), 255);
}

TEST(MoveMap, ZoneOfControlStopsTheFill)
{
  // A narrow band (rows 1-3): the visible enemy's zone closes it.
  Unit* unit = SetUpMover(11, 5, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 8), 1, 2);
  Unit* enemy = PlaceFixtureUnit(1, EQ_ENEMY, 5, 2);
  enemy->visibility = 2;
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(5, 2), 255);                 // the enemy's hex
  EXPECT_TRUE(gMoveMap[2][4].state & MC_ZONE);
  EXPECT_EQ(GetMoveCost(4, 2), 5);                   // entered, and the move stops there
  EXPECT_EQ(GetMoveCost(7, 2), 255);
  EXPECT_EQ(GetMoveCost(6, 1), 255);

  // Units that ignore zones of control go on through.
  FixtureEquipment light = Mode(MOVEMODE_TRACK, 8);
  light.flags |= EQUIP_LIGHT_INFANTRY;
  DefineFixtureEquipment(EQ_MOVER, light);
  FillMoveMaps(unit, 255, 255);
  EXPECT_FALSE(gMoveMap[2][4].state & MC_ZONE);
  EXPECT_EQ(GetMoveCost(7, 2), 2);   // round the enemy's hex

  // A hidden enemy neither blocks nor closes: its surroundings only mark contact.
  DefineFixtureEquipment(EQ_MOVER, Mode(MOVEMODE_TRACK, 8));
  enemy->visibility = 0;
  FillMoveMaps(unit, 255, 255);
  EXPECT_TRUE(gMoveMap[2][5].state & MC_HIDDEN_ENEMY);
  EXPECT_TRUE(gMoveMap[2][4].state & MC_CONTACT);
  EXPECT_EQ(GetMoveCost(7, 2), 2);

  // A unit of another layer is ignored by the fill but still recorded as occupant.
  DefineFixtureEquipment(EQ_ENEMY, Mode(MOVEMODE_AIR, 8));
  enemy->visibility = 2;
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(GetMoveCost(7, 2), 2);
  int player = -1, slot = -1;
  EXPECT_TRUE(GetMoveCellOccupant(5, 2, 1, &player, &slot));
  EXPECT_EQ(player, 1);
  EXPECT_FALSE(GetMoveCellOccupant(5, 2, 0, &player, &slot));
}

TEST(MoveMap, UnitThatMayNotMoveGetsOccupantsButNoReachableHex)
{
  Unit* unit = SetUpMover(7, 7, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 5), 2, 3);
  Unit* enemy = PlaceFixtureUnit(1, EQ_ENEMY, 4, 4);
  for (u32 flags : {UF_MOVED | UF_CAN_MOVE, UF_FINISHED | UF_CAN_MOVE, 0u}) {
    unit->flags = flags;
    FillMoveMaps(unit, 255, 255);
    EXPECT_EQ(GetMoveCost(2, 4), 255) << flags;
    int player = -1, slot = -1;
    EXPECT_TRUE(GetMoveCellOccupant(4, 4, 0, &player, &slot));
    EXPECT_EQ(slot, enemy->slot);
    EXPECT_TRUE(GetMoveCellOccupant(2, 3, 0, &player, &slot));
    EXPECT_EQ(player, 0);
  }
  // The skipped unit is left out.
  unit->flags = UF_CAN_MOVE;
  FillMoveMaps(unit, 1, enemy->slot);
  int player = -1, slot = -1;
  EXPECT_FALSE(GetMoveCellOccupant(4, 4, 0, &player, &slot));
  EXPECT_EQ(GetMoveCost(4, 4), 3);
}

TEST(MoveMap, BigShipsKeepOffTheCoast)
{
  FixtureEquipment ship = Mode(MOVEMODE_DEEP_NAVAL, 8);
  ship.equipClass = CLASS_BATTLESHIP;
  Unit* unit = SetUpMover(11, 9, TERRAIN_OCEAN, ship, 3, 4);
  SetFixtureTerrain(6, 4, TERRAIN_CLEAR);   // an island
  FillMoveMaps(unit, 255, 255);
  EXPECT_EQ(+gMoveMap[4][5].state, MC_IMPASSABLE);   // next to the island
  EXPECT_EQ(+gMoveMap[4][1].state, MC_IMPASSABLE);   // next to the map edge
  // Its own neighbours may be crossed but not ended in.
  EXPECT_EQ(GetMoveCost(3, 3), 255);
  EXPECT_TRUE(gMoveMap[3][3].state & MC_FRIEND);
  EXPECT_EQ(GetMoveCost(3, 2), 6);
  EXPECT_EQ(GetMoveCost(7, 2), 3);
}

bool IsPathConnected(int slot)
{
  const PathStep* path = gUnitPaths[slot];
  for (int k = 1; k <= gUnitPathLength[slot]; ++k) {
    int x = path[k - 1].x, y = path[k - 1].y;
    if (!StepToNeighbour(path[k].dir, &x, &y) || x != path[k].x || y != path[k].y)
      return false;
  }
  return true;
}

TEST(UnitPath, PrefersThePredecessorNearestTheStart)
{
  Unit* unit = SetUpMover(9, 7, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 6), 2, 3);
  FillMoveMaps(unit, 255, 255);
  ASSERT_EQ(GetUnitPath(4, 3, 2, 3, unit, true), PATH_COMPLETE);
  const int slot = unit->pathSlot;
  ASSERT_EQ(+gUnitPathLength[slot], 2);
  const PathStep* path = gUnitPaths[slot];
  EXPECT_EQ(+path[0].x, 4);
  EXPECT_EQ(+path[0].y, 3);
  EXPECT_EQ(+path[1].x, 3);   // (3, 3) is nearer the start by |dx| + |dy| than (3, 2)
  EXPECT_EQ(+path[1].y, 3);
  EXPECT_EQ(+path[2].x, 2);
  EXPECT_EQ(+path[2].y, 3);
  EXPECT_TRUE(IsPathConnected(slot));

  ASSERT_EQ(GetUnitPath(7, 1, 2, 3, unit, true), PATH_COMPLETE);
  EXPECT_EQ(+gUnitPathLength[slot], HexDistance(2, 3, 7, 1));
  EXPECT_TRUE(IsPathConnected(slot));
  EXPECT_EQ(GetUnitPath(8, 3, 2, 3, unit, false), PATH_UNREACHABLE);   // edge
  EXPECT_EQ(GetUnitPath(45, 3, 2, 3, unit, false), PATH_UNREACHABLE);
}

TEST(UnitPath, HiddenEnemiesCutTheMove)
{
  // Beside a hidden enemy: the unit stops on the first contact hex.
  Unit* unit = SetUpMover(9, 7, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 6), 2, 4);
  Unit* enemy = PlaceFixtureUnit(1, EQ_ENEMY, 3, 2);
  FillMoveMaps(unit, 255, 255);
  ASSERT_EQ(GetUnitPath(2, 1, 2, 4, unit, true), PATH_CONTACT);
  const int slot = unit->pathSlot;
  EXPECT_EQ(+gUnitPathLength[slot], 1);
  EXPECT_EQ(+gUnitPaths[slot][0].x, 2);
  EXPECT_EQ(+gUnitPaths[slot][0].y, 3);
  EXPECT_EQ(+gContactHex.x, 2);
  EXPECT_EQ(+gContactHex.y, 2);

  // The next hex holds the hidden enemy: result 2, and MoveUnit records whom it met.
  enemy->x = 2;
  enemy->y = 2;
  FillMoveMaps(unit, 255, 255);
  ASSERT_TRUE(MoveUnit(0, unit->slot, 2, 1, false, true, true));
  EXPECT_EQ(gSurpriseContact.flag, 1);
  EXPECT_EQ(gSurpriseContact.player, 1);
  EXPECT_EQ(gSurpriseContact.slot, enemy->slot);
  EXPECT_EQ(gHiddenADAContact, 0);
  EXPECT_EQ(+unit->x, 2);
  EXPECT_EQ(+unit->y, 3);
}

TEST(UnitPath, AnotherUnitsMoveMapIsRebuiltNotWalked)
{
  Unit* unit = SetUpMover(9, 7, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 6), 2, 3);
  DefineFixtureEquipment(EQ_FRIEND, Mode(MOVEMODE_TRACK, 6));
  Unit* other = PlaceFixtureUnit(0, EQ_FRIEND, 6, 3);
  FillMoveMaps(other, 255, 255);
  EXPECT_FALSE(IsMoveMapOfUnit(unit));
  ASSERT_EQ(GetUnitPath(4, 2, 2, 3, unit, false), PATH_COMPLETE);
  EXPECT_EQ(+gUnitPaths[unit->pathSlot][gUnitPathLength[unit->pathSlot]].x, 2);
  EXPECT_TRUE(IsPathConnected(unit->pathSlot));
  EXPECT_TRUE(IsMoveMapOfUnit(unit));

  // A map whose back directions run in a circle ends the walk and is rebuilt.
  gMoveMap[2][4].backDir = DIR_SOUTH;   // (4, 2) -> (4, 3)
  gMoveMap[3][4].backDir = DIR_NORTH;   // (4, 3) -> (4, 2)
  ASSERT_EQ(GetUnitPath(4, 2, 2, 3, unit, false), PATH_COMPLETE);
  EXPECT_TRUE(IsPathConnected(unit->pathSlot));
  EXPECT_LE(+gUnitPathLength[unit->pathSlot], 2);

  // MoveUnit builds the mover's own map when another unit's is current.
  FillMoveMaps(other, 255, 255);
  ASSERT_TRUE(MoveUnit(0, unit->slot, 4, 2, false, true, false));
  EXPECT_EQ(+unit->x, 4);
  EXPECT_EQ(+unit->y, 2);
}

TEST(UnitPath, APathNeverHoldsMoreThan49Moves)
{
  Unit* unit = SetUpMover(MAP_MAX_WIDTH, MAP_MAX_HEIGHT, TERRAIN_CLEAR, Mode(MOVEMODE_AIR, 90),
                          1, 1);
  ASSERT_GT(HexDistance(1, 1, 43, 38), PATH_STEPS - 1);
  unit->entrenchment = 3;
  ASSERT_TRUE(MoveUnit(0, unit->slot, 43, 38, false, true, false));
  const int slot = unit->pathSlot;
  EXPECT_EQ(+gUnitPathLength[slot], PATH_STEPS - 1);
  EXPECT_EQ(+gUnitPaths[slot][PATH_STEPS - 1].x, 1);
  EXPECT_EQ(+gUnitPaths[slot][PATH_STEPS - 1].y, 1);
  EXPECT_TRUE(IsPathConnected(slot));
  EXPECT_EQ(HexDistance(1, 1, unit->x, unit->y), PATH_STEPS - 1);
  EXPECT_EQ(+unit->entrenchment, 0);
}

TEST(MoveUnitTest, DirectMovesAndRefusals)
{
  Unit* unit = SetUpMover(9, 7, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 6), 2, 3);
  EXPECT_FALSE(MoveUnit(0, unit->slot, 3, 3, true, false, false));   // moved, no track asked
  EXPECT_EQ(+unit->x, 3);
  EXPECT_EQ(+gUnitPathLength[unit->pathSlot], 1);
  EXPECT_TRUE(IsPathConnected(unit->pathSlot));
  EXPECT_FALSE(MoveUnit(4, 0, 3, 3, false, true, true));
  EXPECT_FALSE(MoveUnit(0, 100, 3, 3, false, true, true));
  unit->status = US_RESERVE;
  EXPECT_FALSE(MoveUnit(0, unit->slot, 4, 3, false, true, true));
  EXPECT_EQ(+unit->x, 3);
  unit->status = US_ON_MAP;
  // An unreachable destination leaves the unit where it is.
  SetFixtureTerrain(5, 3, TERRAIN_OCEAN);
  EXPECT_FALSE(MoveUnit(0, unit->slot, 5, 3, false, true, true));
  EXPECT_EQ(+unit->x, 3);
  EXPECT_EQ(+unit->y, 3);
}

}  // namespace

namespace {

constexpr int EQ_AIR_DEFENCE = 4;
constexpr int EQ_CARGO = 5;

FixtureEquipment AirDefence()
{
  FixtureEquipment desc;
  desc.equipClass = CLASS_AIR_DEFENSE;
  desc.range = 2;
  return desc;
}

TEST(MoveMap, AirDefenceAgainstHelicoptersAndTransports)
{
  FixtureEquipment heli = Mode(MOVEMODE_AIR, 8);
  heli.equipClass = CLASS_HELICOPTER;
  Unit* unit = SetUpMover(13, 9, TERRAIN_CLEAR, heli, 2, 4);
  DefineFixtureEquipment(EQ_AIR_DEFENCE, AirDefence());
  Unit* ada = PlaceFixtureUnit(1, EQ_AIR_DEFENCE, 8, 4);
  // Visible: its hex and neighbours end the move, nothing farther.
  ada->visibility = 2;
  FillMoveMaps(unit, 255, 255);
  EXPECT_TRUE(gMoveMap[4][8].state & MC_ZONE);
  EXPECT_TRUE(gMoveMap[4][7].state & MC_ZONE);
  EXPECT_FALSE(gMoveMap[4][6].state & MC_ZONE);
  // Hidden: contact over its whole range.
  ada->visibility = 0;
  FillMoveMaps(unit, 255, 255);
  EXPECT_TRUE(gMoveMap[4][6].state & MC_CONTACT);
  EXPECT_FALSE(gMoveMap[4][5].state & MC_CONTACT);
  // Out of ammunition it threatens nobody; a ground unit ignores it as an aircraft would.
  ada->ammo = 0;
  FillMoveMaps(unit, 255, 255);
  EXPECT_FALSE(gMoveMap[4][7].state & (MC_CONTACT | MC_ZONE | MC_HIDDEN_ENEMY));
}

TEST(UnitPath, AirTransportSetsDownWhereItsCargoCanLand)
{
  FixtureEquipment aircraft = Mode(MOVEMODE_AIR, 12);
  aircraft.equipClass = CLASS_TAC_BOMBER;
  Unit* unit = SetUpMover(13, 7, TERRAIN_CLEAR, aircraft, 2, 3);
  unit->airMissionType = 2;
  for (int x = 6; x < 12; ++x)
    for (int y = 1; y < 6; ++y)
      SetFixtureTerrain(x, y, TERRAIN_OCEAN);
  FixtureEquipment infantry;
  infantry.equipClass = CLASS_INFANTRY;
  infantry.moveMode = MOVEMODE_LEG;
  DefineFixtureEquipment(EQ_CARGO, infantry);
  Unit* cargo = PlaceFixtureUnit(0, EQ_CARGO, 2, 3);
  cargo->status = US_RESERVE;
  gMissionCargo = cargo;
  FillMoveMaps(unit, 255, 255);
  ASSERT_EQ(GetUnitPath(9, 3, 2, 3, unit, false), PATH_COMPLETE);
  const PathStep& end = gUnitPaths[unit->pathSlot][0];
  EXPECT_LT(+end.x, 6);   // the last land hex before the sea
  EXPECT_EQ(TerrainAt(end.x, end.y), TERRAIN_CLEAR);
  // Without a cargo (lost on the way) nothing is acceptable: the aircraft stays.
  gMissionCargo = nullptr;
  EXPECT_EQ(GetUnitPath(9, 3, 2, 3, unit, false), PATH_UNREACHABLE);
}

}  // namespace

namespace {

TEST(UnitPath, ASecondMoveDoesNotWalkTheMapOfTheFirst)
{
  Unit* unit = SetUpMover(11, 7, TERRAIN_CLEAR, Mode(MOVEMODE_TRACK, 6), 2, 3);
  FillMoveMaps(unit, 255, 255);
  ASSERT_TRUE(MoveUnit(0, unit->slot, 4, 3, false, true, false));
  EXPECT_FALSE(IsMoveMapOfUnit(unit));
  unit->flags = UF_CAN_MOVE;
  unit->movementLeft = 6;
  ASSERT_TRUE(MoveUnit(0, unit->slot, 8, 3, false, true, false));
  EXPECT_EQ(+unit->x, 8);
  const int slot = unit->pathSlot;
  EXPECT_EQ(+gUnitPaths[slot][gUnitPathLength[slot]].x, 4);
  EXPECT_TRUE(IsPathConnected(slot));
}

}  // namespace
