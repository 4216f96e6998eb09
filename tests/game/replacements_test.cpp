// replacements_test.cpp -- adjacency, air bases, replacement and resupply quotes, the
// actions and the end-of-turn resupply.
#include <gtest/gtest.h>

#include "game/army.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/replacements.h"
#include "game/scenario.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "tests/support/fixture_scenario.h"

namespace {

// SetUpTank fills the gEquipment record behind each of these ids, so a test calls it before
// placing any unit of its own.
constexpr int EQ_TANK = 1;
constexpr int EQ_FIGHTER = 2;
constexpr int EQ_DESTROYER = 3;
constexpr int EQ_TRUCK = 4;
constexpr int EQ_CARRIER = 5;

// Resets the shared game tables to a clear 10 x 10 map with one player on each side, then returns
// player 0's tank at 4,4. The pointer leads into live game state, so tests shape a case by writing
// straight to its fields.
Unit* SetUpTank()
{
  SetUpScenarioFixture(10, 10, TERRAIN_CLEAR);
  gInEditor = 0;
  gRosterPurchasePhase = 0;
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  FixtureEquipment tank;
  DefineFixtureEquipment(EQ_TANK, tank);
  // Price and ammo are set to round figures so expected results can be worked by hand: five steps
  // cost 5 * 10 = 50, and maxAmmo 6 gives the full load of 12 the tests expect.
  gEquipment[EQ_TANK].value = 10;
  gEquipment[EQ_TANK].maxAmmo = 6;
  FixtureEquipment fighter;
  fighter.equipClass = CLASS_FIGHTER;
  fighter.medium = MEDIUM_AIR;
  fighter.moveMode = MOVEMODE_AIR;
  DefineFixtureEquipment(EQ_FIGHTER, fighter);
  gEquipment[EQ_FIGHTER].maxAmmo = 4;
  FixtureEquipment destroyer;
  destroyer.equipClass = CLASS_DESTROYER;
  destroyer.moveMode = MOVEMODE_COASTAL_NAVAL;
  DefineFixtureEquipment(EQ_DESTROYER, destroyer);
  gEquipment[EQ_DESTROYER].value = 10;
  gEquipment[EQ_DESTROYER].maxAmmo = 6;
  FixtureEquipment truck;
  truck.flags = EQUIP_VALID | EQUIP_SUPPLY;
  DefineFixtureEquipment(EQ_TRUCK, truck);
  FixtureEquipment carrier;
  carrier.equipClass = CLASS_CARRIER;
  carrier.moveMode = MOVEMODE_DEEP_NAVAL;
  DefineFixtureEquipment(EQ_CARRIER, carrier);
  gPrestige[0] = 1000;
  return PlaceFixtureUnit(0, EQ_TANK, 4, 4);
}

TEST(Replacements, EnemiesInTheSameLayerOnly)
{
  Unit* unit = SetUpTank();
  Unit* plane = PlaceFixtureUnit(1, EQ_FIGHTER, 4, 5);
  // Both counts look at the tank's own hex, once from the ground unit's view and once from the
  // aircraft's, so the layer rule is tested in both directions.
  EXPECT_EQ(CountAdjacentEnemies(4, 4, unit), 0);   // an aircraft over it does not count
  EXPECT_EQ(CountAdjacentEnemies(4, 4, plane), 0);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 5, 4);
  PlaceFixtureUnit(0, EQ_TANK, 3, 4);                // a friend does not count
  EXPECT_EQ(CountAdjacentEnemies(4, 4, unit), 1);
  // Lost strength, and empty ammo below, give both actions something to do, so the refusals can
  // only come from the enemy next door.
  unit->strength = 5;
  EXPECT_FALSE(CanReplace(unit));
  unit->ammo = 0;
  EXPECT_FALSE(CanResupply(unit));
  // Moving the tank two hexes off lifts the ban at once, although the enemy fighter at 4,5 is
  // still adjacent.
  enemy->x = 6;
  EXPECT_TRUE(CanReplace(unit));
  EXPECT_TRUE(CanResupply(unit));
}

TEST(Replacements, DilutedExperienceAndPayment)
{
  Unit* unit = SetUpTank();
  unit->strength = 5;
  unit->experience = 300;
  unit->level = 3;
  int experience = 0, cost = 0;
  // Five men with 300 experience mixed with five with none: (300 * 5 + 0 * 5) / 10 = 150, at 5 *
  // 10 = 50 prestige.
  EXPECT_EQ(ReplacementQuote(unit, 0, &experience, &cost, false), 5);
  EXPECT_EQ(experience, 150);
  EXPECT_EQ(cost, 50);
  EXPECT_EQ(unit->strength, 5);          // a quote changes nothing
  EXPECT_EQ(ReplacementQuote(unit, 1, &experience, &cost, false), 0);
  EXPECT_EQ(experience, 300);
  EXPECT_EQ(cost, 0);

  unit->ammo = 4;
  DoReplacements(unit, true);
  EXPECT_EQ(unit->strength, 10);
  EXPECT_EQ(unit->experience, 150);
  // The level follows the diluted experience down from 3 to 1.
  EXPECT_EQ(unit->level, 1);
  EXPECT_EQ(unit->replacementsTaken, 1);
  EXPECT_EQ(gPrestige[0], 950);
  EXPECT_EQ(unit->ammo, 12);             // resupplied with them
  EXPECT_TRUE(unit->flags & UF_FINISHED);
  EXPECT_FALSE(unit->flags & (UF_CAN_MOVE | UF_CAN_ATTACK));
  EXPECT_FALSE(CanReplace(unit));

  // Overwrites the UF_FINISHED that DoReplacements left, but replacementsTaken stays 1, which is
  // why the next quote offers 4 steps rather than 5.
  unit->flags = UF_CAN_MOVE;
  unit->strength = 5;
  unit->experience = 300;
  unit->flags |= UF_BOUGHT_LEVEL2;       // new men of level 2
  ReplacementQuote(unit, 0, &experience, &cost, false);
  EXPECT_EQ(experience, (300 * 5 + 200 * 4) / 9);   // a second replacement: 4 steps
  // A computer player is quoted no cost for the same steps.
  gPlayerTable[0].computer = 1;
  ReplacementQuote(unit, 0, &experience, &cost, false);
  EXPECT_EQ(cost, 0);
}

TEST(Replacements, OverstrengthIsCutOnlyWhenTaken)
{
  Unit* unit = SetUpTank();
  unit->maxStrength = 15;
  unit->level = 2;
  unit->strength = 8;
  unit->attachments[0] = 7;              // CSU: fills up to the record's maximum
  // Asking must not write: the maximum is still 15 after CanReplace, and only DoReplacements cuts
  // it to 12 and fills strength from 8 up to it.
  EXPECT_TRUE(CanReplace(unit));
  EXPECT_EQ(unit->maxStrength, 15);
  DoReplacements(unit, true);
  EXPECT_EQ(unit->maxStrength, 12);
  EXPECT_EQ(unit->strength, 12);
}

TEST(Replacements, ShipsInPortsAircraftAtBases)
{
  Unit* tank = SetUpTank();
  tank->status = US_FREE;
  SetFixtureTerrain(2, 2, TERRAIN_OCEAN);
  Unit* ship = PlaceFixtureUnit(0, EQ_DESTROYER, 2, 2);
  ship->strength = 3;
  int experience = 0, cost = 0, amount = 0;
  // In open sea the last argument alone decides: false gives nothing, true gives the 2 steps a
  // port would.
  EXPECT_EQ(ReplacementQuote(ship, 0, &experience, &cost, false), 0);
  EXPECT_EQ(ReplacementQuote(ship, 0, &experience, &cost, true), 2);
  SetFixtureTerrain(2, 2, TERRAIN_PORT);
  EXPECT_EQ(ReplacementQuote(ship, 0, &experience, &cost, false), 2);   // any port
  ship->ammo = 0;
  EXPECT_FALSE(ResupplyQuote(ship, 0, &amount, false));   // resupply needs its own side's
  SetFixtureHexOwner(2, 2, 0);
  EXPECT_TRUE(ResupplyQuote(ship, 0, &amount, false));
  // The amount is what is missing from the full load: 12 - 0.
  EXPECT_EQ(amount, 12);

  Unit* plane = PlaceFixtureUnit(0, EQ_FIGHTER, 6, 6);
  plane->strength = 5;
  plane->ammo = 0;
  EXPECT_FALSE(IsAtAirBase(plane));
  EXPECT_EQ(ReplacementQuote(plane, 0, &experience, &cost, false), 0);
  SetFixtureTerrain(7, 6, TERRAIN_AIRFIELD);
  SetFixtureHexOwner(7, 6, 0);
  // The airfield list has to be rebuilt after the terrain changes. The later change of owner needs
  // no rebuild, since IsAtAirBase answers false straight away.
  BuildAirfieldList();
  EXPECT_TRUE(IsAtAirBase(plane));       // a neighbouring airfield of its side
  EXPECT_GT(ReplacementQuote(plane, 0, &experience, &cost, false), 0);
  SetFixtureHexOwner(7, 6, 1);
  EXPECT_FALSE(IsAtAirBase(plane));
  SetFixtureTerrain(5, 5, TERRAIN_OCEAN);
  plane->x = 5;
  plane->y = 5;
  PlaceFixtureUnit(0, EQ_CARRIER, 5, 5);
  EXPECT_TRUE(IsAtAirBase(plane));       // on its side's carrier
}

// One row for ResupplyAmount: shots held, full load, whether it flies, terrain, and the shots it
// should receive.
struct SupplyCase {
  int ammo;
  int full;
  bool aircraft;
  int terrain;
  int expected;
};

TEST(Resupply, AmountsAndTheDesertLimit)
{
  // On sand a ground unit gets a quarter of its full load, 12 / 4 = 3, but at least 1 (2 / 4
  // rounds to 0) and no more than is missing (11 of 12 takes 1). Aircraft ignore the limit.
  const SupplyCase cases[] = {
      {12, 12, false, TERRAIN_CLEAR, 0},  {6, 12, false, TERRAIN_CLEAR, 6},
      {6, 12, false, TERRAIN_SAND, 3},    {6, 12, true, TERRAIN_SAND, 6},
      {0, 2, false, TERRAIN_SAND, 1},     {11, 12, false, TERRAIN_SAND, 1},
  };
  for (const SupplyCase& c : cases)
    EXPECT_EQ(ResupplyAmount(c.ammo, c.full, c.aircraft, c.terrain), c.expected)
        << c.ammo << "/" << c.full << " terrain " << c.terrain;

  Unit* unit = SetUpTank();
  // Must follow SetUpTank, which resets the whole map to clear terrain.
  SetFixtureTerrain(4, 4, TERRAIN_SAND);
  unit->ammo = 6;                        // half of 12
  DoResupply(unit, true);
  EXPECT_EQ(unit->ammo, 9);              // a quarter of the full load
  // Comparing with the whole mask demands both flags; a plain truth test would pass with either
  // one.
  EXPECT_EQ(unit->flags & (UF_FINISHED | UF_FIRED), UF_FINISHED | UF_FIRED);
}

TEST(Resupply, MovedUnitsNeedASupplyUnit)
{
  Unit* unit = SetUpTank();
  unit->ammo = 2;
  unit->strength = 6;
  unit->flags |= UF_MOVED;
  EXPECT_FALSE(CanReplace(unit));
  EXPECT_FALSE(CanResupply(unit));
  unit->flags &= ~UF_MOVED;
  unit->movementLeft = 2;                // has used movement: the same
  EXPECT_FALSE(CanResupply(unit));
  // A supply truck two hexes away is enough to lift the ban for a unit that has already used
  // movement.
  Unit* truck = PlaceFixtureUnit(0, EQ_TRUCK, 4, 6);
  EXPECT_TRUE(CanResupply(unit));
  EXPECT_TRUE(CanReplace(unit));
  truck->status = US_FREE;

  // At the end of the turn only the idle units resupply.
  Unit* idle = PlaceFixtureUnit(0, EQ_TANK, 8, 8);
  idle->ammo = 0;
  // With the truck freed, the tank that has used movement keeps its 2 shots while the untouched
  // one goes from 0 to 12.
  AutoResupplyPlayer(0);
  EXPECT_EQ(unit->ammo, 2);
  EXPECT_EQ(idle->ammo, 12);
  // Ammo is emptied and UF_CAN_MOVE kept each time, so a refusal can only come from the one added
  // flag.
  for (int flag : {UF_FINISHED, UF_FIRED, UF_OVERRAN}) {
    idle->flags = UF_CAN_MOVE | u32(flag);
    idle->ammo = 0;
    EXPECT_FALSE(CanResupply(idle)) << flag;
  }
}

TEST(Resupply, RefillGivesAFullLoad)
{
  Unit* unit = SetUpTank();
  unit->ammo = 0;
  unit->attachments[1] = 7;              // CSU: 9 shots
  RefillAmmo(unit);
  // The full load is again twice the shots: 9 * 2 = 18, as 6 gives 12. The null call after it only
  // has to return.
  EXPECT_EQ(unit->ammo, 18);
  RefillAmmo(nullptr);
}

}  // namespace
