// spotting_test.cpp -- spotting ranges, the spot map and the visibility of units.
#include <gtest/gtest.h>

#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/weather.h"
#include "tests/support/move_fixture.h"

namespace {

// Checks how spotting ranges become values in the spot map, and how those values become the
// visibility level stored in a unit. Each test starts from SetUpSides, which lays out clear
// terrain with player 0 on side 0 and player 1 on side 1. It then places units and either rebuilds
// a side with RecalcSpotting or asks for a range or level directly. Weather, night and the spot
// map are globals, so a test that changes them has to set up again or put them back.
constexpr int EQ_TANK = 1;
constexpr int EQ_RECON = 2;
constexpr int EQ_BOMBER = 3;

// Only the low four bits hold the level; the mask keeps the other bits of the byte out of the
// comparisons.
int Level(const Unit* unit)
{
  return unit->visibility & 0x0F;
}

void SetUpSides(int width, int height)
{
  SetUpMoveFixture(width, height, TERRAIN_CLEAR);
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  FixtureEquipment tank;
  tank.move = 8;
  tank.spotting = 2;
  tank.profile = 2;
  DefineFixtureEquipment(EQ_TANK, tank);
  // Copies of the tank, so both later types keep its move and profile, and the bomber its range of
  // 2 as well.
  FixtureEquipment recon = tank;
  recon.equipClass = CLASS_RECON;
  recon.spotting = 3;
  DefineFixtureEquipment(EQ_RECON, recon);
  FixtureEquipment bomber = tank;
  bomber.equipClass = CLASS_TAC_BOMBER;
  bomber.moveMode = MOVEMODE_AIR;
  bomber.medium = MEDIUM_AIR;
  DefineFixtureEquipment(EQ_BOMBER, bomber);
  // RangeByNightAndWeather switches this off for a while; setting it here starts each test with
  // the weather rules on.
  gWeatherEffects = 1;
}

TEST(Spotting, EnemyBeyondRangeIsHiddenUntilAMoveBringsItInRange)
{
  SetUpSides(13, 7);
  Unit* tank = PlaceFixtureUnit(0, EQ_TANK, 2, 3);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 8, 3);
  RecalcSpotting(0);
  EXPECT_LT(Level(enemy), 2);
  EXPECT_EQ(GetSpotCell(8, 3)->spot[0], 0);
  EXPECT_EQ(GetSpotCell(3, 3)->spot[0], SPOT_ADJACENT);
  EXPECT_EQ(GetSpotCell(2, 1)->spot[0], 2);   // distance 2 of range 2: 0 + 2 x 1

  // At x = 6 the tank is 2 hexes from the enemy at x = 8, just its range. MarkSpottingAlongPath
  // only fills the spot map; UpdateVisibilityAll turns that into levels and returns true because
  // one changed.
  ASSERT_TRUE(MoveUnit(0, tank->slot, 6, 3, false, true, false));
  MarkSpottingAlongPath(tank);
  EXPECT_TRUE(UpdateVisibilityAll(0));
  EXPECT_EQ(Level(enemy), 2);

  // Levels never drop during the turn, even when the spotter moves away again.
  MoveUnit(0, tank->slot, 2, 3, false, false, false);
  // The result of the move back is not tested, so this makes sure the tank really left. Otherwise
  // an unchanged level would prove nothing.
  ASSERT_EQ(+tank->x, 2);
  EXPECT_FALSE(UpdateVisibilityAll(0));
  EXPECT_EQ(Level(enemy), 2);
  // The next rebuild of the side's spotting hides it again.
  RecalcSpotting(0);
  EXPECT_LT(Level(enemy), 2);
}

TEST(Spotting, NeighboursAreAlwaysSeenWhateverTheCover)
{
  SetUpSides(9, 7);
  PlaceFixtureUnit(0, EQ_TANK, 2, 3);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 3, 3);
  SetFixtureTerrain(3, 3, TERRAIN_FORTIFICATION);
  enemy->entrenchment = 5;
  enemy->level = 5;
  RecalcSpotting(0);
  // Terrain, entrenchment and level are all set against the spotter, yet a neighbouring hex gives
  // the full level 4.
  EXPECT_EQ(Level(enemy), 4);
}

TEST(Spotting, ReconScreensItsOwnSide)
{
  SetUpSides(13, 7);
  PlaceFixtureUnit(0, EQ_TANK, 6, 3);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 8, 3);
  Unit* recon = PlaceFixtureUnit(1, EQ_RECON, 9, 3);
  RecalcSpotting(0);
  // Our value at the enemy is 2; its recon's screening there is 0 + 1 x (3 - 1 + 1) = 3.
  EXPECT_EQ(GetSpotCell(8, 3)->spot[0], 2);
  EXPECT_EQ(GetSpotCell(8, 3)->recon[1], 3);
  // The same distance of 2 gave level 2 in the first test. Here the screen of 3 is higher than our
  // 2, so nothing is seen.
  EXPECT_EQ(Level(enemy), 0);
  // Where our spotting meets the screen, the recon unit itself is seen at level 3.
  EXPECT_EQ(Level(recon), 3);
  // The cell records who casts the screen as slot and owner. Through this record the recon unit
  // can be revealed while another unit's level is worked out.
  EXPECT_EQ(GetSpotCell(8, 3)->reconSlot, +recon->slot);
  EXPECT_EQ(GetSpotCell(8, 3)->reconOwner, 1);
}

TEST(Spotting, AStaleReconRecordRevealsNobody)
{
  SetUpSides(13, 7);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 8, 3);
  Unit* other = PlaceFixtureUnit(1, EQ_TANK, 10, 3);   // not a recon unit
  SpotCell* cell = GetSpotCell(8, 3);
  // Both values are written by hand so that our spotting meets a screen here, and the recon record
  // comes into play.
  cell->spot[0] = 50;
  cell->recon[1] = 10;
  // Owner 1 points at a real unit that is no recon unit, owner 3 was not added to the game, and
  // 200 is no player number.
  for (int owner : {1, 3, 200}) {
    cell->reconOwner = static_cast<u8>(owner);
    cell->reconSlot = static_cast<u8>(owner == 1 ? other->slot : 250);
    ComputeVisibilityLevel(enemy, 8, 3, false, false);
    EXPECT_EQ(Level(other), 0) << owner;
  }
}

TEST(Spotting, MovedAndFiredUnitsShowMore)
{
  SetUpSides(9, 7);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 5, 3);
  // Nothing has marked the spot map, so the levels come from the last two arguments alone: moved
  // gives 1, fired gives 2.
  EXPECT_EQ(ComputeVisibilityLevel(enemy, 5, 3, false, false), 0);
  EXPECT_EQ(ComputeVisibilityLevel(enemy, 5, 3, true, false), 1);
  EXPECT_EQ(ComputeVisibilityLevel(enemy, 5, 3, false, true), 2);   // seen without any spotter
  enemy->flags |= UF_SPOT_FIRED;
  EXPECT_TRUE(UpdateVisibilityAll(0));
  EXPECT_EQ(Level(enemy), 2);
  Unit* bomber = PlaceFixtureUnit(1, EQ_BOMBER, 6, 3);
  EXPECT_EQ(ComputeVisibilityLevel(bomber, 6, 3, false, false), 4);
  enemy->status = US_RESERVE;
  // The status outweighs the shot: a unit in reserve has level 0 even when it fired.
  EXPECT_EQ(ComputeVisibilityLevel(enemy, 5, 3, false, true), 0);
}

struct RangeCase {
  int spotting;
  int equipClass;
  int night;
  int weather;
  int expected;
};

TEST(Spotting, RangeByNightAndWeather)
{
  // Rain halves a ground unit's range, 4 to 2, while overcast leaves it alone. Aircraft suffer
  // more: overcast halves 6 to 3 and rain cuts it to 1. The result does not fall below 1.
  const RangeCase cases[] = {
      {3, CLASS_TANK, 0, WEATHER_FAIR, 3},
      {3, CLASS_TANK, 0, WEATHER_OVERCAST, 3},
      {4, CLASS_TANK, 0, WEATHER_RAIN, 2},
      {3, CLASS_TANK, 1, WEATHER_SNOW, 1},   // 3 halved to 1, halved to 0, raised to 1
      {6, CLASS_FIGHTER, 0, WEATHER_OVERCAST, 3},
      {6, CLASS_TAC_BOMBER, 0, WEATHER_RAIN, 1},
      {6, CLASS_HELICOPTER, 0, WEATHER_OVERCAST, 6},   // helicopters see as ground units
      {6, CLASS_AIRTRANS, 1, WEATHER_FAIR, 3},
      {0, CLASS_TANK, 0, WEATHER_FAIR, 1},
  };
  for (const RangeCase& c : cases) {
    SetUpSides(9, 7);
    FixtureEquipment desc;
    desc.spotting = static_cast<u8>(c.spotting);
    desc.equipClass = static_cast<u8>(c.equipClass);
    DefineFixtureEquipment(EQ_TANK, desc);
    Unit* unit = PlaceFixtureUnit(0, EQ_TANK, 3, 3);
    gNightTurn = static_cast<u8>(c.night);
    gWeather = c.weather;
    EXPECT_EQ(GetSpottingRange(unit, false), c.expected)
        << c.spotting << " class " << c.equipClass << " night " << c.night << " weather " << c.weather;
    // With true as second argument night and weather are ignored, but the minimum of 1 still holds
    // for spotting 0.
    EXPECT_EQ(GetSpottingRange(unit, true), c.spotting > 0 ? c.spotting : 1);
  }
  FixtureEquipment desc;
  desc.spotting = 6;
  DefineFixtureEquipment(EQ_TANK, desc);
  gWeatherEffects = 0;
  gNightTurn = 0;
  gWeather = WEATHER_RAIN;
  // The unit is the one placed in the last round. Only its equipment is redefined, so the range
  // must be looked up at the time of the call.
  EXPECT_EQ(GetSpottingRange(GetUnitPtr(0, 0), false), 6);
  gWeatherEffects = 1;
  gWeather = WEATHER_FAIR;
}

TEST(Spotting, MarkSpotAreaSaturatesAndStaysOnTheMap)
{
  SetUpSides(9, 7);
  MarkSpotArea(200, 4, 3, 0, SPOT_KIND_UNIT, nullptr, 0);
  EXPECT_EQ(GetSpotCell(4, 3)->spot[0], SPOT_ADJACENT);
  // The hex is at most 7 steps away, so the sum is at least 2 x (200 - 7 + 1) = 388, which is cut
  // to what a byte holds.
  EXPECT_EQ(GetSpotCell(8, 6)->spot[0], 255);
  EXPECT_EQ(GetSpotCell(9, 3)->spot[0], 0);   // outside the 9-column map
  // Air reconnaissance: no 99 next to the hex, weight 2.
  MarkSpotArea(3, 4, 3, 1, SPOT_KIND_AIR_RECON, nullptr, 1);
  // At the centre the distance is 0, so the range counts as 3 - 0 + 1 = 4.
  EXPECT_EQ(GetSpotCell(4, 3)->spot[1], 1 + 2 * 4);
  // Coordinates off the map give the first cell, not a null pointer.
  EXPECT_EQ(GetSpotCell(-1, 50), &gSpotMap[0][0]);
}

TEST(Spotting, HeldCitiesWatchTheirSurroundings)
{
  SetUpSides(9, 7);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 5, 3);
  SetFixtureTerrain(4, 3, TERRAIN_CITY);
  // The hexes are indexed by row first, so this is x = 4, y = 3. Player 0 has no unit here; only
  // the city can see.
  ScenarioHex* cell = &gScenario.hexes[3][4];
  SetHexOwner(cell, 0);   // held by player 0, side 0 (side bit clear)
  RecalcSpotting(0);
  EXPECT_EQ(Level(enemy), 4);
  // Player 0 is still the owner. The side bit alone decides for whom the city watches.
  cell->bits |= HEX_SIDE;   // now a side-1 city
  RecalcSpotting(0);
  EXPECT_EQ(Level(enemy), 0);
}

}  // namespace
