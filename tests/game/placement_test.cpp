// placement_test.cpp -- placing reserve units, taking them back, the placement rules and
// the arrival of reinforcements.
#include <gtest/gtest.h>

#include <utility>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/unit.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "shell/animation.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Takes units from reserve to the map and back on a small scenario built in memory. Reserve units
// are listed in gPlaceTable by BuildPlaceTable, put on a hex by PlaceUnit or DeployReinforcements,
// and taken back by PickUpUnit; CanPlaceUnitAt is asked directly where just the rule matters. The
// steps share global state (mode, turn, zone flag, unit and equipment tables), which the fixture
// fills before a test and partly resets after it, so a test may overwrite it. The constants are
// the equipment ids the fixture defines.
constexpr int TANK = 1, FIGHTER = 2, HELICOPTER = 3, SHIP = 4;

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    SetUpScenarioFixture(10, 10, TERRAIN_CLEAR);
    ClearMapObjects();
    DefineType(TANK, CLASS_TANK, MOVEMODE_TRACK, MEDIUM_SURFACE);
    DefineType(FIGHTER, CLASS_FIGHTER, MOVEMODE_AIR, MEDIUM_AIR);
    DefineType(HELICOPTER, CLASS_HELICOPTER, MOVEMODE_AIR, MEDIUM_AIR);
    DefineType(SHIP, CLASS_SEA_TRANS, MOVEMODE_COASTAL_NAVAL, MEDIUM_SURFACE);
    // DefineType gives nation 2 to whatever it defines. The ship moves to nation 3 so that the
    // transport test can tell a match on the nation itself from a fallback.
    gEquipment[SHIP].nation = 3;
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1);
    gCurrentPlayer = 0;
    gViewSide = 0;
    gSavedMode = gGameMode;
    gGameMode = GM_DEPLOY;
    // While this flag is set the zone hexes below count for placing; with it cleared the supply
    // test sees the same hex (4, 3) refused.
    gDeployWholeZone = 1;
    // Player 0's zone is x 1-8, y 1-4. Row 0 and the rows from 5 down stay outside it, and the
    // refusal tests rely on that.
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 4; ++y)
        SetFixtureDeploymentHex(x, y, 0);
  }
  void TearDown() override
  {
    gGameMode = gSavedMode;
    gDeployWholeZone = 0;
    gCurrentPlayer = -1;
    gPlaceCount = 0;
    ClearMapObjects();
  }
  static void DefineType(int id, int equipClass, int moveMode, int medium)
  {
    FixtureEquipment desc;
    desc.equipClass = u8(equipClass);
    desc.moveMode = u8(moveMode);
    desc.medium = u8(medium);
    DefineFixtureEquipment(id, desc);
    gEquipment[id].iconShape = -1;
    gEquipment[id].nation = 2;
  }
  // A unit of the player in reserve, as bought or loaded.
  static Unit* ReserveUnit(int player, int equipment)
  {
    // CreateUnit returns a slot number, which means something only together with its player, so
    // the pair is turned into a pointer here.
    const s16 slot = CreateUnit({s16(equipment), 0, 0, s16(player), 0, 0, -1});
    return GetUnitPtr(player, slot);
  }
  static bool GroundOccupant(int x, int y, const Unit* unit)
  {
    // Asks the occupancy cells (layer 0, the ground) instead of the unit's own x and y. Owner and
    // slot must both match, because gUnitTable numbers its slots afresh for each player.
    int player = -1, slot = -1;
    return GetMoveCellOccupant(x, y, 0, &player, &slot) && player == unit->owner && slot == unit->slot;
  }
  s32 gSavedMode = 0;
};

TEST_F(PlacementTest, ReserveUnitIsPlacedOnADeploymentHexAndPickedUpAgain)
{
  Unit* unit = ReserveUnit(0, TANK);
  ASSERT_NE(unit, nullptr);
  BuildPlaceTable(0);
  ASSERT_EQ(gPlaceCount, 1);
  EXPECT_EQ(int(gPlaceTable[0].slot), int(unit->slot));
  EXPECT_TRUE(unit->flags & UF_IN_DEPLOY_LIST);

  ASSERT_TRUE(PlaceUnit(4, 3, unit, 0, 0, 1));
  EXPECT_EQ(unit->status, US_ON_MAP);
  EXPECT_EQ(unit->x, 4);
  EXPECT_EQ(unit->y, 3);
  EXPECT_EQ(unit->visibility & 0x0F, 4);   // its own side sees it
  EXPECT_TRUE(GroundOccupant(4, 3, unit));
  EXPECT_GT(GetSpotCell(4, 3)->spot[0], 0);
  // A removal also clears the freed entry: with one unit listed the count falls to 0 and entry 0
  // reads -1.
  RemoveFromPlaceTable(unit->slot);
  EXPECT_EQ(gPlaceCount, 0);
  EXPECT_EQ(s16(gPlaceTable[0].slot), -1);

  // Set by hand so that the pick-up has something to undo: the transport must go back to 0 and the
  // current type from SHIP to the unit's own TANK.
  unit->transportEquipment = SHIP;
  unit->currentEquipment = SHIP;
  ASSERT_TRUE(PickUpUnit(unit, true));
  EXPECT_EQ(unit->status, US_RESERVE);
  EXPECT_EQ(unit->x, RESERVE_HEX_X);
  EXPECT_EQ(unit->y, RESERVE_HEX_Y);
  EXPECT_EQ(unit->transportEquipment, 0);
  EXPECT_EQ(unit->currentEquipment, TANK);
  ASSERT_EQ(gPlaceCount, 1);
  EXPECT_EQ(int(gPlaceTable[0].slot), int(unit->slot));
  // Picked up twice, or another player's unit: refused, listed once.
  EXPECT_FALSE(PickUpUnit(unit, true));
  Unit* enemy = PlaceFixtureUnit(1, TANK, 6, 6);
  EXPECT_FALSE(PickUpUnit(enemy, true));
  EXPECT_EQ(enemy->status, US_ON_MAP);
  EXPECT_EQ(gPlaceCount, 1);
  EXPECT_FALSE(PickUpUnit(nullptr, true));
}

TEST_F(PlacementTest, RefusedOffTheDeploymentHexesAndOnAnOccupiedLayer)
{
  Unit* unit = ReserveUnit(0, TANK);
  StartLogCapture();
  EXPECT_FALSE(PlaceUnit(5, 7, unit, 0, 0, 0));   // no deployment hex, no supply near
  EXPECT_TRUE(LogContains("ERROR PlaceUnit Failed"));
  StopLogCapture();
  EXPECT_EQ(unit->status, US_RESERVE);
  EXPECT_FALSE(CanPlaceUnitAt(4, 0, unit));       // the map's outer edge
  // Even as a deployment hex (4, 0) stays refused, so the edge rule outweighs the zone.
  SetFixtureDeploymentHex(4, 0, 0);
  EXPECT_FALSE(CanPlaceUnitAt(4, 0, unit));
  SetFixtureDeploymentHex(4, 5, 1);               // the other player's zone
  EXPECT_FALSE(CanPlaceUnitAt(4, 5, unit));
  SetFixtureTerrain(3, 2, TERRAIN_OCEAN);         // a tank cannot enter the sea
  EXPECT_FALSE(CanPlaceUnitAt(3, 2, unit));

  // The ground layer of (4, 3) is held; its air layer is not.
  Unit* holder = PlaceFixtureUnit(1, TANK, 4, 3);
  // Brings the occupancy cells in line with the unit table, so that PlaceUnit meets the holder on
  // the ground layer.
  RebuildOccupancy();
  EXPECT_FALSE(PlaceUnit(4, 3, unit, 0, 0, 0));
  EXPECT_TRUE(GroundOccupant(4, 3, holder));
  Unit* helicopter = ReserveUnit(0, HELICOPTER);
  EXPECT_TRUE(PlaceUnit(4, 3, helicopter, 0, 0, 0));
  Unit* second = ReserveUnit(0, HELICOPTER);
  // The first helicopter now holds the air layer, and belonging to the same player does not let a
  // second one in.
  EXPECT_FALSE(PlaceUnit(4, 3, second, 0, 0, 0));

  // Outside the loaded 10 x 10 map nothing is placed, even without the check.
  for (const auto& [x, y] : {std::pair{10, 3}, {3, 10}, {MAP_MAX_WIDTH, 3}, {3, -1}, {-1, 3}})
    EXPECT_FALSE(PlaceUnit(x, y, unit, 1, 0, 0)) << x << "," << y;
  EXPECT_EQ(unit->status, US_RESERVE);
  // The fourth argument, 1, skips the placement rules: (6, 8) is outside the zone and has no
  // supply hex near, yet it is accepted. The loop above passes the same 1 and still fails, so the
  // map bounds are checked regardless.
  EXPECT_TRUE(PlaceUnit(6, 8, unit, 1, 0, 0));
}

TEST_F(PlacementTest, LaterInTheGameOnlyNextToASupplyHex)
{
  gDeployWholeZone = 0;
  Unit* unit = ReserveUnit(0, TANK);
  EXPECT_FALSE(CanPlaceUnitAt(4, 3, unit));   // the zone no longer counts
  ScenarioHex* cell = ScenarioCellPtr(6, 7);
  SetFixtureHexOwner(6, 7, 0);
  cell->bits |= HEX_SUPPLY;
  EXPECT_TRUE(CanPlaceUnitAt(6, 7, unit));
  EXPECT_TRUE(CanPlaceUnitAt(6, 6, unit));    // a neighbour
  EXPECT_FALSE(CanPlaceUnitAt(6, 5, unit));
  // Aircraft need an airfield of their side; a helicopter may also use the supply hex.
  Unit* fighter = ReserveUnit(0, FIGHTER);
  Unit* helicopter = ReserveUnit(0, HELICOPTER);
  EXPECT_FALSE(CanPlaceUnitAt(6, 6, fighter));
  EXPECT_TRUE(CanPlaceUnitAt(6, 6, helicopter));
  // Terrain, owner and the gAirfields entry are all in place before the fighter asks. Changing the
  // owner alone afterwards is enough to have it refused.
  SetFixtureTerrain(2, 8, TERRAIN_AIRFIELD);
  SetFixtureHexOwner(2, 8, 0);
  gAirfields[0] = {2, 8, 2, 8};
  gAirfieldCount = 1;
  EXPECT_TRUE(CanPlaceUnitAt(2, 8, fighter));
  SetFixtureHexOwner(2, 8, 1);
  EXPECT_FALSE(CanPlaceUnitAt(2, 8, fighter));
  // The editor's deployment asks only whether the hex can be entered.
  gGameMode = GM_EDIT_DEPLOY;
  EXPECT_TRUE(CanPlaceUnitAt(5, 1, fighter));
}

TEST_F(PlacementTest, ReinforcementsArriveOnTheirTurn)
{
  gGameMode = GM_MAIN_MAP;
  Unit* first = ReserveUnit(0, TANK);
  Unit* second = ReserveUnit(0, TANK);
  for (Unit* unit : {first, second}) {
    // A reinforcement waiting in reserve keeps its arrival hex in x and y. Both units get (5, 7),
    // so they cannot both have it and the second must step aside.
    unit->arrivalTurn = 3;
    unit->x = 5;
    unit->y = 7;
  }
  gTurn = 2;
  BuildPlaceTable(0);
  EXPECT_EQ(gPlaceCount, 0);   // reinforcements are not deployed by hand
  DeployReinforcements(0);
  EXPECT_EQ(first->status, US_RESERVE);
  EXPECT_EQ(gArrivedUnits[0].any, 0);

  gTurn = 3;
  StartLogCapture();
  DeployReinforcements(0);
  EXPECT_FALSE(LogContains("ERROR PlaceUnit Failed"));   // the neighbour took the second
  StopLogCapture();
  EXPECT_EQ(first->status, US_ON_MAP);
  EXPECT_EQ(first->x, 5);
  EXPECT_EQ(first->y, 7);
  // Facings run from 0 to 15. Adding 4 is a quarter turn, and the remainder brings 12 to 15 back
  // to 0 to 3.
  EXPECT_EQ(first->facing, (DirectionBetween(5, 7, 5, 5) + 4) % 16);   // toward the centre, turned
  EXPECT_EQ(second->status, US_ON_MAP);        // its hex was taken: the first free neighbour
  EXPECT_EQ(HexDistance(5, 7, second->x, second->y), 1);
  EXPECT_TRUE(GroundOccupant(second->x, second->y, second));
  EXPECT_EQ(gArrivedUnits[0].any, 1);
  // The arrivals are listed in the order they were placed, and -1 ends the list.
  EXPECT_EQ(int(gArrivedUnits[0].slots[0]), int(first->slot));
  EXPECT_EQ(int(gArrivedUnits[0].slots[1]), int(second->slot));
  EXPECT_EQ(s16(gArrivedUnits[0].slots[2]), -1);
}

TEST_F(PlacementTest, AReinforcementWithNoRoomWaitsForTheNextTurn)
{
  gGameMode = GM_MAIN_MAP;
  Unit* late = ReserveUnit(0, TANK);
  late->arrivalTurn = 1;
  late->x = 3;
  late->y = 6;
  PlaceFixtureUnit(1, TANK, 3, 6);
  // A hex has six neighbours, and the direction numbers 2 and 6 are not among them. With the unit
  // on (3, 6) itself this blocks the arrival hex and its whole ring.
  for (int dir : {0, 1, 3, 4, 5, 7}) {
    int x = 3, y = 6;
    ASSERT_TRUE(StepToNeighbour(dir, &x, &y));
    PlaceFixtureUnit(1, TANK, x, y);
  }
  StartLogCapture();
  DeployReinforcements(0);
  EXPECT_TRUE(LogContains("ERROR PlaceUnit Failed"));
  StopLogCapture();
  EXPECT_EQ(late->status, US_RESERVE);
  EXPECT_EQ(late->x, 3);
  EXPECT_EQ(gArrivedUnits[0].any, 0);
  // Slot 0 of player 1 is the blocker placed first, the one on (3, 6). RebuildOccupancy is not
  // called here, so DeployReinforcements has to notice the freed slot by itself.
  gUnitTable[1][0].status = US_FREE;   // its own hex is free again
  // The arrival turn, 1, is now in the past; a unit that found no room stays due on later turns.
  gTurn = 2;
  DeployReinforcements(0);
  EXPECT_EQ(late->status, US_ON_MAP);
  EXPECT_EQ(late->y, 6);
}

TEST_F(PlacementTest, TransportOfTheNationOrOfTheFallbackNation)
{
  // For sea transport the second argument picks the fallback nation, 1 when true and 3 when false;
  // the third asks for air transport instead.
  DefineType(5, CLASS_SEA_TRANS, MOVEMODE_COASTAL_NAVAL, MEDIUM_SURFACE);
  gEquipment[5].nation = 1;
  DefineType(6, CLASS_AIRTRANS, MOVEMODE_AIR, MEDIUM_AIR);
  gEquipment[6].nation = 7;
  EXPECT_EQ(FindTransportEquipment(3, true, false), SHIP);   // its own
  EXPECT_EQ(FindTransportEquipment(9, true, false), 5);      // nation 1's
  EXPECT_EQ(FindTransportEquipment(9, false, false), SHIP);  // nation 3's
  EXPECT_EQ(FindTransportEquipment(7, false, true), 6);
  // The fallback here is nation 3, whose one type is a ship. Nation 7's air transport is not
  // offered to nation 9, so the answer is -1.
  EXPECT_EQ(FindTransportEquipment(9, false, true), -1);
}

TEST_F(PlacementTest, RemovingAnUnlistedSlotIsLogged)
{
  gGameMode = GM_MAIN_MAP;
  Unit* unit = ReserveUnit(0, TANK);
  BuildPlaceTable(0);
  StartLogCapture();
  // The slot after the unit's own is not in the list. The miss is logged, and the one real entry
  // must survive it.
  RemoveFromPlaceTable(unit->slot + 1);
  EXPECT_TRUE(LogContains("ERROR : Problem with gPlaceTable \n"));
  StopLogCapture();
  EXPECT_EQ(gPlaceCount, 1);
}

}  // namespace
