// unit_values_test.cpp -- value getters with attachment bonuses, movement, replacement
// counts and the prestige account.
#include <gtest/gtest.h>

#include <cstring>

#include "game/army.h"
#include "game/equipment.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit_values.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Compares the getters of unit values, the replacement count and the prestige account with numbers
// worked out by hand. SetUpUnit rebuilds the global tables and returns a unit of player 0 at (3,3)
// whose equipment is entry 1. A case then edits that entry, the unit, its leader or the prestige
// directly and calls the getter, which reads those globals at that moment. Edits must therefore
// follow SetUpUnit, which defines the entry anew and would undo them.
constexpr int EQ_UNIT = 1;

// Player 0 is on side 0 and player 1 on side 1. The roster phase is switched off and the leaders
// are cleared because both change results tested here: a leftover phase would lift the desert
// limit, and a leftover leader could add movement. The equipment is defined before the unit that
// refers to it is placed.
Unit* SetUpUnit(FixtureEquipment desc = {})
{
  SetUpScenarioFixture(8, 8, TERRAIN_CLEAR);
  ClearLeaderTable();
  gInEditor = 0;
  gRosterPurchasePhase = 0;
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  DefineFixtureEquipment(EQ_UNIT, desc);
  return PlaceFixtureUnit(0, EQ_UNIT, 3, 3);
}

// Fills entry 0 of the owner's leaders and gives the unit number 1, as a unit's leader number is
// one above the index. A second call for the same owner overwrites the first leader.
void GiveLeader(Unit* unit, int ability, int classPower)
{
  gLeaders[unit->owner][0] = Leader{LEADER_IN_USE, {}, 0, u8(ability), u8(classPower)};
  unit->leader = 1;
}

using Getter = int (*)(const Unit*);

struct GetterCase {
  const char* name;
  Getter getter;
  int field;        // 0-3 attack, 4 air defence, 5 close combat, 6 max ammo
  int base;
  u8 attachments[2];
  int expected;
  // Whether gBonusApplied must be set after the call. It is tested apart from the value, so that a
  // getter which adds the bonus but forgets the mark fails.
  bool bonus;
};

// Writes to the equipment entry, not to the unit, so it has to run after SetUpUnit has defined
// that entry.
void SetBase(int field, int value)
{
  Equipment& e = gEquipment[EQ_UNIT];
  if (field < 4)
    e.attack[field] = u8(value);
  else if (field == 4)
    e.airDefense = u8(value);
  else if (field == 5)
    e.closeCombat = u8(value);
  else
    e.maxAmmo = u8(value);
}

// The expected values are base plus bonus: soft attack 5 + 2 = 7, and attachments 5 and 6 together
// lift hard attack from 5 to 11. A base of 0 means the unit cannot make that attack, so it stays 0
// with no mark; air defence is the exception and goes from 0 to 2.
TEST(UnitValues, GettersApplyTheirAttachmentBonuses)
{
  const GetterCase cases[] = {
      {"soft munition", GetSoftAttack, 0, 5, {9, 0}, 7, true},
      {"soft from 0", GetSoftAttack, 0, 0, {9, 0}, 0, false},
      {"soft other attachment", GetSoftAttack, 0, 5, {6, 0}, 5, false},
      {"hard munition", GetHardAttack, 1, 5, {9, 0}, 7, true},
      {"hard attack heli + antitank", GetHardAttack, 1, 5, {5, 6}, 11, true},
      {"hard antitank from 0", GetHardAttack, 1, 0, {6, 0}, 0, false},
      {"air", GetAirAttack, 2, 4, {3, 0}, 6, true},
      {"air from 0", GetAirAttack, 2, 0, {3, 0}, 0, false},
      {"helicopter", GetHelicopterAttack, 3, 4, {0, 3}, 6, true},
      {"air defence", GetAirDefense, 4, 4, {3, 0}, 6, true},
      {"air defence from 0", GetAirDefense, 4, 0, {3, 0}, 2, true},
      {"close combat", GetCloseCombat, 5, 3, {2, 0}, 5, true},
      {"close combat from 0", GetCloseCombat, 5, 0, {2, 0}, 0, false},
      {"max ammo csu", GetMaxAmmo, 6, 6, {7, 0}, 9, true},
      {"max ammo none", GetMaxAmmo, 6, 6, {0, 0}, 6, false},
  };
  for (const GetterCase& c : cases) {
    Unit* unit = SetUpUnit();
    SetBase(c.field, c.base);
    unit->attachments[0] = c.attachments[0];
    unit->attachments[1] = c.attachments[1];
    gBonusApplied = 1;   // a getter clears the last one's mark
    EXPECT_EQ(c.getter(unit), c.expected) << c.name;
    EXPECT_EQ(gBonusApplied != 0, c.bonus) << c.name;
    // The null call stands after the mark has been read, since a further getter call may change
    // the mark.
    EXPECT_EQ(c.getter(nullptr), 0) << c.name;
  }
}

TEST(UnitValues, MaxMovementOfHelicoptersAndLeaders)
{
  FixtureEquipment heli;
  heli.equipClass = CLASS_HELICOPTER;
  heli.move = 8;
  Unit* unit = SetUpUnit(heli);
  gScenario.airLevel = 50;   // side 0 holds 100 - 50
  EXPECT_EQ(GetMaxMovement(unit), 5);   // 2 + 6 * 50 / 100
  // Side 0 now holds 100 - 100 = 0 of the air, which leaves just the fixed 2 of the 8 movement
  // points.
  gScenario.airLevel = 100;
  EXPECT_EQ(GetMaxMovement(unit), 2);
  GiveLeader(unit, 7, 7);               // not cut by air supremacy
  EXPECT_EQ(GetMaxMovement(unit), 8);

  Unit* tank = SetUpUnit();             // move 6
  GiveLeader(tank, 22, 2);              // both movement abilities
  EXPECT_EQ(GetMaxMovement(tank), 8);
  // Zeroed first, so that the 8 found below can only come from ResetMovement.
  tank->movementLeft = 0;
  ResetMovement(tank);
  EXPECT_EQ(tank->movementLeft, 8);
  // Equipment that cannot move gains nothing from the leader, who is still in place.
  gEquipment[EQ_UNIT].move = 0;
  EXPECT_EQ(GetMaxMovement(tank), 0);
  // 254 + 2 is 256, which would become 0 in a byte.
  gEquipment[EQ_UNIT].move = 254;
  EXPECT_EQ(GetMaxMovement(tank), 255);   // saturated, not wrapped
}

TEST(UnitValues, NearSupplyUnitWithinTwoHexesOfItsSide)
{
  Unit* unit = SetUpUnit();
  FixtureEquipment truck;
  truck.flags = EQUIP_VALID | EQUIP_SUPPLY;
  DefineFixtureEquipment(2, truck);
  Unit* enemyTruck = PlaceFixtureUnit(1, 2, 3, 4);
  EXPECT_FALSE(IsNearSupplyUnit(unit));    // the enemy's does not count
  // Frees the enemy truck's slot, so that the results below depend on the player's own truck
  // alone.
  enemyTruck->status = US_FREE;
  Unit* ownTruck = PlaceFixtureUnit(0, 2, 3, 6);
  EXPECT_FALSE(IsNearSupplyUnit(unit));    // three hexes away
  ownTruck->y = 5;
  EXPECT_TRUE(IsNearSupplyUnit(unit));
  // A unit in reserve is not on the map, so the truck two hexes from its old place no longer
  // counts.
  unit->status = US_RESERVE;
  EXPECT_FALSE(IsNearSupplyUnit(unit));
}

struct CountCase {
  const char* name;
  int strength;
  int maxStrength;
  int level;
  int taken;
  u8 attachment;
  int terrain;
  int prestige;
  int equipClass;
  int expected;
};

// The count starts from the missing strength and loses up to 3 for earlier replacements: 10 - 7 -
// 2 = 1, and with 9 taken 10 - 2 - 3 = 5. Attachment 7 ignores the earlier ones and allows
// overstrength up to 10 + level: 13 - 5 = 8. Prestige pays per step: 35 / 10 = 3. Sand gives a
// quarter, 8 / 4 = 2, but at least 1 if something is missing and can be paid for.
TEST(UnitValues, ReplacementCount)
{
  // Step cost: value 10 (+2 with an attachment).
  const CountCase cases[] = {
      {"taken twice before", 7, 10, 0, 2, 0, TERRAIN_CLEAR, 1000, CLASS_TANK, 1},
      {"taken more than three times", 2, 10, 0, 9, 0, TERRAIN_CLEAR, 1000, CLASS_TANK, 5},
      {"csu fills overstrength", 5, 13, 3, 2, 7, TERRAIN_CLEAR, 1000, CLASS_TANK, 8},
      {"overstrength cut to 10 + level", 5, 15, 3, 0, 7, TERRAIN_CLEAR, 1000, CLASS_TANK, 8},
      {"without csu up to 10", 5, 13, 3, 0, 0, TERRAIN_CLEAR, 1000, CLASS_TANK, 5},
      {"understrength target", 3, 6, 0, 0, 0, TERRAIN_CLEAR, 1000, CLASS_TANK, 3},
      {"prestige limits", 2, 10, 0, 0, 0, TERRAIN_CLEAR, 35, CLASS_TANK, 3},
      {"no prestige", 2, 10, 0, 0, 0, TERRAIN_CLEAR, 9, CLASS_TANK, 0},
      {"sand quarter", 2, 10, 0, 0, 0, TERRAIN_SAND, 1000, CLASS_TANK, 2},
      {"sand small", 8, 10, 0, 0, 0, TERRAIN_SAND, 1000, CLASS_TANK, 1},
      {"sand with none gives none", 10, 10, 0, 0, 0, TERRAIN_SAND, 1000, CLASS_TANK, 0},
      {"sand with no prestige", 2, 10, 0, 0, 0, TERRAIN_SAND, 0, CLASS_TANK, 0},
      {"battleship", 2, 10, 0, 0, 0, TERRAIN_CLEAR, 1000, CLASS_BATTLESHIP, 1},
      {"destroyer", 2, 10, 0, 0, 0, TERRAIN_CLEAR, 1000, CLASS_DESTROYER, 2},
  };
  for (const CountCase& c : cases) {
    Unit* unit = SetUpUnit();
    gEquipment[EQ_UNIT].value = 10;
    gEquipment[EQ_UNIT].equipClass = u8(c.equipClass);
    SetFixtureTerrain(3, 3, c.terrain);
    unit->strength = u8(c.strength);
    unit->maxStrength = u8(c.maxStrength);
    unit->level = u8(c.level);
    unit->replacementsTaken = u8(c.taken);
    unit->attachments[0] = c.attachment;
    gPrestige[0] = u16(c.prestige);
    // Copied after the case's edits, so a difference found later is a write by GetReplacementCount
    // itself.
    const Unit before = *unit;
    EXPECT_EQ(GetReplacementCount(unit), c.expected) << c.name;
    EXPECT_EQ(std::memcmp(&before, unit, sizeof before), 0) << c.name << ": the query wrote";
  }
}

TEST(UnitValues, ReplacementCountSpecialCases)
{
  Unit* unit = SetUpUnit();
  gEquipment[EQ_UNIT].value = 10;
  unit->strength = 4;
  unit->replacementsTaken = 3;
  gPrestige[0] = 0;
  gPlayerTable[0].computer = 1;           // counts as 1000 prestige
  // 6 steps are missing up to 10, less the 3 already taken.
  EXPECT_EQ(GetReplacementCount(unit), 3);
  GiveLeader(unit, 36, 2);                // earlier replacements do not count
  EXPECT_EQ(GetReplacementCount(unit), 6);
  SetFixtureTerrain(3, 3, TERRAIN_SAND);
  gRosterPurchasePhase = 1;               // no desert limit in the roster
  EXPECT_EQ(GetReplacementCount(unit), 6);
  gRosterPurchasePhase = 0;
  // The same 6 steps are cut to 6 / 4 = 1 once the roster phase is off.
  EXPECT_EQ(GetReplacementCount(unit), 1);
  EXPECT_EQ(GetReplacementCount(nullptr), 0);
}

// The balance stays between 0 and 60000, and a nonzero third argument turns the amount into a
// charge. The sum must be made in more than 16 bits: 59000 + 10000 = 69000 would wrap to 3464 and
// slip under the cap.
TEST(Prestige, CappedAndFlooredIn32Bits)
{
  SetUpUnit();
  gPrestige[0] = 59950;
  ChangePrestige(100, 0, 0);
  EXPECT_EQ(gPrestige[0], 60000);
  gPrestige[0] = 59000;
  ChangePrestige(10000, 0, 0);            // would wrap in 16 bits
  EXPECT_EQ(gPrestige[0], 60000);
  gPrestige[1] = 50;
  ChangePrestige(100, 1, 1);
  EXPECT_EQ(gPrestige[1], 0);
  gPrestige[1] = 500;
  ChangePrestige(120, 1, 1);
  EXPECT_EQ(gPrestige[1], 380);
  // A negative amount with the flag at 0 is a charge too: 380 - 400 stops at 0.
  ChangePrestige(-400, 1, 0);
  EXPECT_EQ(gPrestige[1], 0);
  ChangePrestige(100, 4, 0);              // no such player: nothing
  ChangePrestige(100, -1, 0);
  EXPECT_EQ(gPrestige[0], 60000);
}

}  // namespace
