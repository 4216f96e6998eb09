// Combat values: permissions, modifiers, the value difference, shots and the expectation.
#include <gtest/gtest.h>

#include "game/combat_values.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/unit_values.h"
#include "tests/support/combat_fixture.h"

namespace {

// Checks the combat arithmetic and the attack rules against hand-worked results. Apart from the
// two tests on plain numbers, each test lays out a fresh map with SetUpCombatFixture and places
// its units there. Where combat values or shots are needed, LoadCombatant first puts the units
// into gCombatants slots, which ComputeCombatValues and GetShots then work from. The slots and the
// equipment table are globals, so a test sets up the state it depends on before it calls anything.
TEST(CombatValues, AddToValueKeepsZeroAttackAndFloorsSubtraction)
{
  struct Case { s16 value; int mode; int amount; s16 expected; };
  // Mode 0 adds and mode 1 subtracts. A zero value stays 0 when 5 is added, but a subtraction ends
  // no lower than 1: 3 - 5 gives 1, and so does 0 - 2.
  const Case cases[] = {{0, 0, 5, 0}, {3, 0, 2, 5}, {3, 1, 5, 1}, {6, 1, 2, 4}, {0, 1, 2, 1}};
  for (const Case& c : cases) {
    s16 value = c.value;
    AddToValue(&value, c.mode, c.amount);
    EXPECT_EQ(value, c.expected) << c.value << " mode " << c.mode << " amount " << c.amount;
  }
}

TEST(CombatValues, DifferenceIsCompressedAboveFourOnly)
{
  SetUpCombatFixture(6, 6);
  struct Case { int attack; int defence; int expected; };
  // Differences of 4 and -10 pass unchanged, while 5, 10 and 20 shrink to 4, 6 and 10. Large
  // negative differences are therefore not compressed, and 8 - 4 and 9 - 4 give the same result.
  const Case cases[] = {{14, 4, 6}, {8, 4, 4}, {9, 4, 4}, {2, 12, -10}, {20, 0, 10}};
  for (const Case& c : cases) {
    // Both slots go back to default values for each case, so nothing from the previous case enters
    // the difference.
    gCombatants[0] = Combatant{};
    gCombatants[1] = Combatant{};
    gCombatants[0].finalAttack = static_cast<s16>(c.attack);
    gCombatants[1].finalDefence = static_cast<s16>(c.defence);
    EXPECT_EQ(GetValueDifference(0, 1), c.expected) << c.attack << " vs " << c.defence;
  }
}

TEST(CombatValues, PredictLossesOfTheWorkedCases)
{
  int kills = 0;
  int points = 0;
  PredictLosses(DICE_KILL_THRESHOLD, 0, 8, &kills, &points);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(points, 5);
  // Only a natural 20 kills at -10, and nothing else suppresses.
  PredictLosses(DICE_KILL_THRESHOLD, -10, 10, &kills, &points);
  // Ten dice with one killing face in twenty expect 0.5 kills, which rounds up to 1. The points
  // include the kills, so they are 1 as well.
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(points, 1);
  // Everything but a natural 1 kills at +20.
  PredictLosses(DICE_KILL_THRESHOLD, 20, 10, &kills, &points);
  // 10 * 19 / 20 is 9.5 and again rounds up.
  EXPECT_EQ(kills, 10);
  EXPECT_EQ(points, 10);
}

TEST(CombatValues, TankStuckInRiverAfterMovingUnlessBridgeEngineers)
{
  SetUpCombatFixture(6, 6);
  SetFixtureTerrain(2, 2, TERRAIN_RIVER);
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 2, 2);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 2, 3);
  EXPECT_TRUE(CanAttackTarget(tank, infantry, 1, true, false, false));
  // The flag is the sole change between the two calls, so the river alone does not stop an attack;
  // having moved there does.
  tank->flags |= UF_MOVED;
  EXPECT_FALSE(CanAttackTarget(tank, infantry, 1, true, false, false));
  tank->attachments[0] = ATTACH_BRIDGE_ENG;
  EXPECT_TRUE(CanAttackTarget(tank, infantry, 1, true, false, false));
  // The attachment goes before the road is laid, so that the road alone must explain the next
  // success.
  tank->attachments[0] = ATTACH_NONE;
  SetFixtureRoads(2, 2, 0x10);
  EXPECT_TRUE(CanAttackTarget(tank, infantry, 1, true, false, false));
}

TEST(CombatValues, FireRulesRefuseInOrder)
{
  SetUpCombatFixture(8, 8);
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 2, 2);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 2, 3);
  Unit* artillery = PlaceCombatUnit(1, CF_ARTILLERY, 3, 3);
  Unit* friendTank = PlaceCombatUnit(0, CF_TANK, 1, 2);
  // The argument after the range is true for a unit attacking on its own account and false for one
  // firing back; the next one marks reaction fire.
  EXPECT_FALSE(CanAttackTarget(tank, friendTank, 1, true, false, false));   // same side
  tank->ammo = 0;
  EXPECT_FALSE(CanAttackTarget(tank, infantry, 1, true, false, false));     // no ammunition
  // Ammunition is put back before the range is tried, and the fired flag is cleared later for the
  // same reason: each refusal should have one cause.
  tank->ammo = 4;
  // The units have not moved since range 1 was passed, so the rule goes by the range argument and
  // not by their positions.
  EXPECT_FALSE(CanAttackTarget(tank, infantry, 2, true, false, false));     // out of range
  tank->flags |= UF_FIRED;
  EXPECT_FALSE(CanAttackTarget(tank, infantry, 1, true, false, false));     // fired already
  EXPECT_TRUE(CanAttackTarget(tank, infantry, 1, false, false, false));     // may still fire back
  tank->flags &= ~UF_FIRED;
  // Artillery is only fired back at by reaction fire.
  EXPECT_FALSE(CanAttackTarget(tank, artillery, 1, false, false, false));
  EXPECT_TRUE(CanAttackTarget(tank, artillery, 1, false, true, false));
  // An attack value kept for firing back.
  gEquipment[CF_TANK].flags |= EQUIP_DEF_SOFT_ATTACK;
  // The flag belongs to the equipment type, not to this one tank. The same pair at the same range
  // now passes just when firing back.
  EXPECT_FALSE(CanAttackTarget(tank, infantry, 1, true, false, false));
  EXPECT_TRUE(CanAttackTarget(tank, infantry, 1, false, false, false));
}

TEST(CombatValues, LineOfFireIsBlockedByCloseTerrainBetween)
{
  SetUpCombatFixture(8, 8);
  EXPECT_TRUE(IsLineOfFireOpen(3, 2, 3, 4, 0));
  SetFixtureTerrain(3, 3, TERRAIN_FOREST);
  EXPECT_FALSE(IsLineOfFireOpen(3, 2, 3, 4, 0));
  // The forest is removed so that the next refusal can come from the unit alone.
  SetFixtureTerrain(3, 3, TERRAIN_CLEAR);
  PlaceCombatUnit(1, CF_INFANTRY, 3, 3);
  EXPECT_FALSE(IsLineOfFireOpen(3, 2, 3, 4, 0));   // an enemy in the way
  // The last argument is the firing side; the blocking infantry belongs to side 1.
  EXPECT_TRUE(IsLineOfFireOpen(3, 2, 3, 4, 1));    // its own side fires past it
}

// Values of an artillery attack on infantry next to it, with cover terrain and entrenchment.
static void ComputeArtilleryOnInfantry(int terrain, int entrenchment, s16* attack, s16* defence)
{
  // Setting up the fixture here makes each call start over, so two results can be compared without
  // the first affecting the second.
  SetUpCombatFixture(8, 8);
  SetFixtureTerrain(3, 4, terrain);
  Unit* artillery = PlaceCombatUnit(0, CF_ARTILLERY, 3, 3);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 3, 4);
  infantry->entrenchment = static_cast<u8>(entrenchment);
  infantry->visibility = 4;
  // A failed ASSERT leaves this helper but not the calling test, and the outputs then keep the
  // values the caller gave them.
  ASSERT_TRUE(LoadCombatant(0, artillery));
  ASSERT_TRUE(LoadCombatant(1, infantry));
  ASSERT_TRUE(ComputeCombatValues(0, 1, 1, false, false, false, false));
  *attack = gCombatants[0].finalAttack;
  *defence = gCombatants[1].finalDefence;
}

TEST(CombatValues, ArtilleryFacesEntrenchmentTwicePlusTheForest)
{
  s16 openAttack = 0, openDefence = 0, forestAttack = 0, forestDefence = 0;
  ComputeArtilleryOnInfantry(TERRAIN_CLEAR, 0, &openAttack, &openDefence);
  ComputeArtilleryOnInfantry(TERRAIN_FOREST, 3, &forestAttack, &forestDefence);
  EXPECT_EQ(openAttack, 9);
  EXPECT_EQ(openDefence, 4);                        // indirect defence
  EXPECT_EQ(forestAttack, openAttack);
  // Worked through: 4 + 3 + 3 + 2 = 12, with the entrenchment of 3 counted twice and 2 for the
  // forest.
  EXPECT_EQ(forestDefence, openDefence + 3 + 3 + 2);
}

TEST(CombatValues, ReactiveDefenderGetsTheAmbushBonus)
{
  SetUpCombatFixture(8, 8);
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 3, 3);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 3, 4);
  ASSERT_TRUE(LoadCombatant(0, tank));
  ASSERT_TRUE(LoadCombatant(1, infantry));
  ASSERT_TRUE(ComputeCombatValues(0, 1, 1, false, false, false, false));
  // The next call writes to the same slots, so the plain values are copied first. The units are
  // not loaded again, so the exact +4 also shows that a second computation does not pile onto the
  // first.
  const Combatant plainA = gCombatants[0];
  const Combatant plainD = gCombatants[1];
  ASSERT_TRUE(ComputeCombatValues(0, 1, 1, true, false, false, false));
  EXPECT_EQ(int(gCombatants[1].finalAttack), int(plainD.finalAttack) + 4);
  EXPECT_EQ(int(gCombatants[1].finalDefence), int(plainD.finalDefence) + 4);
  EXPECT_EQ(int(gCombatants[0].finalAttack), int(plainA.finalAttack));
}

TEST(CombatValues, CombatantKindsAndStrengths)
{
  SetUpCombatFixture(8, 8);
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 3, 3);
  Unit* fighter = PlaceCombatUnit(1, CF_FIGHTER, 3, 4);
  Unit* empty = PlaceCombatUnit(1, CF_INFANTRY, 4, 4);
  empty->currentEquipment = 0;
  tank->suppression = 3;
  ASSERT_TRUE(LoadCombatant(0, tank));
  EXPECT_EQ(int(gCombatants[0].kind), COMBATANT_GROUND);
  // Suppression lowers the effective strength, 10 - 3 = 7, but not the followed strength.
  EXPECT_EQ(int(gCombatants[0].effectiveStrength), 7);
  EXPECT_EQ(int(gCombatants[0].followedStrength), 10);
  EXPECT_EQ(int(gCombatants[0].unitValue), 12 * 1 / 2);
  EXPECT_EQ(GetCombatantSource(0), tank);
  ASSERT_TRUE(LoadCombatant(1, fighter));
  EXPECT_EQ(int(gCombatants[1].kind), COMBATANT_AIR);
  // The tank is already in slot 0, so loading it into slot 1 as well marks the pair as one unit.
  ASSERT_TRUE(LoadCombatant(1, tank));
  EXPECT_EQ(int(gCombatants[1].kind), COMBATANT_SAME_UNIT);
  // A unit without equipment still loads; it is CanAttackTarget that refuses it.
  ASSERT_TRUE(LoadCombatant(1, empty));
  EXPECT_EQ(int(gCombatants[1].kind), COMBATANT_NO_EQUIPMENT);
  EXPECT_FALSE(CanAttackTarget(empty, tank, 1, false, false, false));
  tank->status = US_RESERVE;
  // Loading fails for a unit in reserve, for a slot past 2 and for a null unit.
  EXPECT_FALSE(LoadCombatant(0, tank));
  EXPECT_FALSE(LoadCombatant(3, fighter));
  EXPECT_FALSE(LoadCombatant(0, nullptr));
}

TEST(CombatValues, ShotsAreCutAtRange)
{
  SetUpCombatFixture(8, 8);
  Unit* artillery = PlaceCombatUnit(0, CF_ARTILLERY, 3, 3);
  Unit* tank = PlaceCombatUnit(0, CF_TANK, 4, 3);
  ASSERT_TRUE(LoadCombatant(2, artillery));
  ASSERT_TRUE(LoadCombatant(0, tank));
  EXPECT_EQ(GetShots(2, 1, 1, true), 10);
  // In whole numbers: 10 / 2 = 5, then 5 / 4 = 1.
  EXPECT_EQ(GetShots(2, 1, 2, true), 1);    // halved in slot 2, then a quarter: at least 1
  EXPECT_EQ(GetShots(0, 1, 2, true), 5);    // a tank only halves
  EXPECT_EQ(GetShots(0, 1, 2, false), 10);
  gCombatants[0].effectiveStrength = 0;
  // The minimum of one shot does not hold for a unit with no effective strength left.
  EXPECT_EQ(GetShots(0, 1, 1, true), 0);
}

}  // namespace
