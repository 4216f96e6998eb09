// purchase_test.cpp -- costs, buy lists, upgrade costs and PurchaseUnit's checks.
#include <gtest/gtest.h>

#include <vector>

#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "shell/map_objects.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Pins down what a purchase costs, which types a buy list offers, and what PurchaseUnit does with
// sound and spoiled requests. The fixture defines two tanks and a bomber of nation 10 and gives
// player 0 enough prestige for any of them. Cost tests call PurchaseCost or UnitCost alone, while
// buying tests go through PurchaseUnit and then look at the unit table and gPrestige. The price
// factors are globals, so TearDown puts both back to 10 for the next test.
constexpr int TANK = 5, BOMBER = 6, CHEAP = 7;

class PurchaseTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    SetUpScenarioFixture(10, 10, TERRAIN_CLEAR);
    ClearMapObjects();
    DefineType(TANK, CLASS_TANK, 30, 10);
    DefineType(BOMBER, CLASS_TAC_BOMBER, 50, 10);
    DefineType(CHEAP, CLASS_TANK, 25, 10);
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1);
    gPrestige[0] = 1000;
  }
  void TearDown() override
  {
    gPriceFactor[0] = gPriceFactor[1] = 10;
    ClearMapObjects();
  }
  static void DefineType(int id, int equipClass, int value, int nation, u32 flags = EQUIP_VALID)
  {
    FixtureEquipment desc;
    desc.equipClass = u8(equipClass);
    desc.flags = flags;
    DefineFixtureEquipment(id, desc);
    gEquipment[id].value = u8(value);
    gEquipment[id].nation = u8(nation);
    gEquipment[id].iconShape = -1;
    // Available from January of year 90, well before the dates the list test asks for. A test that
    // needs a later type overwrites these two fields after the call.
    gEquipment[id].startYear = 90;
    gEquipment[id].startMonth = 1;
  }
  static PurchaseRequest Request(int equipment, int player = 0)
  {
    // The empty braces leave level and attachments at 0, so a case sets only what it wants to
    // differ.
    PurchaseRequest request{};
    request.equipment = s16(equipment);
    request.player = s16(player);
    return request;
  }
};

TEST_F(PurchaseTest, CostOfEachPriceKindAttachmentAndLevel)
{
  gPriceFactor[1] = 12;   // tells the two price kinds apart
  struct Case {
    u8 kind, att1, att2;
    s16 level;
    int cost;
  } cases[] = {
      {PRICE_ORDINARY, 0, 0, 0, 300},  {PRICE_SCENARIO, 0, 0, 0, 360},
      {PRICE_ORDINARY, 0, 0, 1, 330},  {PRICE_ORDINARY, 0, 0, 2, 390},
      {PRICE_SCENARIO, 0, 0, 2, 468},  {PRICE_ORDINARY, 3, 0, 0, 320},
      {PRICE_ORDINARY, 0, 9, 0, 320},  {PRICE_ORDINARY, 1, 9, 1, 370},
      {PRICE_ORDINARY, 0, 0, -4, 300},   // a negative level counts as 0
  };
  // The base is value times price factor: 30 x 10 = 300, or 30 x 12 = 360 for the scenario kind.
  // Level 1 adds 10 percent and level 2 adds 30, so 360 becomes 468. An attachment adds a flat 20
  // after that: level 1 with two of them is 330 + 40 = 370.
  for (const Case& c : cases) {
    PurchaseRequest request = Request(TANK);
    request.priceKind = c.kind;
    request.attachment1 = c.att1;
    request.attachment2 = c.att2;
    request.level = c.level;
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " level " << c.level);
    EXPECT_EQ(PurchaseCost(request), c.cost);
  }
  gPriceFactor[1] = 10;
  PurchaseRequest example = Request(TANK);   // value 30 at level 2 with one attachment
  example.level = 2;
  example.attachment1 = 4;
  EXPECT_EQ(PurchaseCost(example), 410);
  PurchaseRequest bomber = Request(BOMBER);   // mission aircraft cost nothing
  // The attachment is free as well: the result is 0, not 20.
  bomber.attachment1 = 2;
  EXPECT_EQ(PurchaseCost(bomber), 0);
  EXPECT_EQ(UnitCost(0, 0, 0), 0);
  EXPECT_EQ(UnitCost(TANK, 0, 2), 390);
}

TEST_F(PurchaseTest, BuysWithExactlyThePrestigeLeft)
{
  PurchaseRequest request = Request(TANK);
  request.level = 2;
  request.attachment1 = 4;
  // Both price factors are 10 here, so the scenario kind costs the same as the ordinary one: 300 +
  // 90 for level 2 + 20 for the attachment = 410.
  request.priceKind = PRICE_SCENARIO;
  gPrestige[0] = 409;
  EXPECT_EQ(PurchaseUnit(request), -1);   // one point short
  EXPECT_EQ(gPrestige[0], 409);
  EXPECT_EQ(CountAllUnits(), 0);
  gPrestige[0] = 410;
  const s16 slot = PurchaseUnit(request);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gPrestige[0], 0);
  const Unit* unit = GetUnitPtr(0, slot);
  EXPECT_EQ(unit->status, US_RESERVE);
  EXPECT_EQ(unit->transportEquipment, 0);
  EXPECT_EQ(unit->attachments[0], 4);
  EXPECT_TRUE(unit->flags & UF_SCENARIO);
  EXPECT_EQ(ExperienceKind(unit), 2);
  // The army value is that of the bare type, 30 x 10; neither the 90 for the level nor the 20 for
  // the attachment shows in it.
  EXPECT_EQ(ArmyUnitValue(unit), 300);
}

TEST_F(PurchaseTest, InvalidRequestIsRefusedWithNothingChanged)
{
  // Record 8 is a copy of TANK with its flags cleared, so nothing but the missing valid flag can
  // have it refused. A count of 9 makes 8 the last id in the table and 9 the first one past it.
  gEquipment[8] = gEquipment[TANK];
  gEquipment[8].flags = 0;   // an empty record
  gEquipmentCount = 9;
  struct Case {
    const char* what;
    void (*spoil)(PurchaseRequest*);
  } cases[] = {
      {"player 4", [](PurchaseRequest* r) { r->player = 4; }},
      {"player -1", [](PurchaseRequest* r) { r->player = -1; }},
      {"player not in game", [](PurchaseRequest* r) { r->player = 2; }},
      {"price kind 2", [](PurchaseRequest* r) { r->priceKind = 2; }},
      {"level 3", [](PurchaseRequest* r) { r->level = 3; }},
      {"attachment 10", [](PurchaseRequest* r) { r->attachment1 = 10; }},
      {"attachment 255", [](PurchaseRequest* r) { r->attachment2 = 255; }},
      {"equipment 0", [](PurchaseRequest* r) { r->equipment = 0; }},
      {"equipment past the table", [](PurchaseRequest* r) { r->equipment = 9; }},
      {"equipment 1000", [](PurchaseRequest* r) { r->equipment = 1000; }},
      {"equipment -3", [](PurchaseRequest* r) { r->equipment = -3; }},
      {"empty record", [](PurchaseRequest* r) { r->equipment = 8; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PurchaseRequest request = Request(TANK);
    c.spoil(&request);
    // The full row is refilled for each case, so a charge to the wrong player would show, and 1000
    // covers the 300 that TANK costs.
    for (u16& prestige : gPrestige)
      prestige = 1000;
    EXPECT_EQ(PurchaseUnit(request), -1);
    EXPECT_EQ(CountAllUnits(), 0);
    for (u16 prestige : gPrestige)
      EXPECT_EQ(prestige, 1000);
  }
}

TEST_F(PurchaseTest, BuyListsKeepTheNationsDearestFirst)
{
  DefineType(20, CLASS_TANK, 40, 10);
  DefineType(21, CLASS_TANK, 30, 10);                          // equal to TANK: behind it
  DefineType(22, CLASS_TANK, 40, 10);                          // equal cost: behind 20
  DefineType(23, CLASS_TANK, 90, 10, EQUIP_VALID | EQUIP_NO_BUY);
  DefineType(24, CLASS_TANK, 80, 10, EQUIP_VALID | EQUIP_NO_AI_BUY);
  DefineType(25, CLASS_TANK, 70, 11);
  DefineType(26, CLASS_TANK, 60, 0);                           // nation 0 is never offered
  DefineType(27, CLASS_INFANTRY, 99, 10);                      // another class
  DefineType(28, CLASS_TANK, 95, 10);
  gEquipment[28].startYear = 96;                               // not yet available
  DefineType(29, CLASS_TANK, 50, 10);
  gEquipment[29].startYear = 95;
  gEquipment[29].startMonth = 7;                               // next month
  gEquipment[30].value = 99;                                   // no flag 0x1: skipped
  gEquipmentCount = 31;
  // Copies just the first gEquipListCount entries, so leftovers of an earlier, longer list do not
  // count. Types of equal value must come in table order, which is why TANK (5) stands before 21.
  auto list = [] { return std::vector<s16>(gEquipList, gEquipList + gEquipListCount); };

  BuildBuyList(CLASS_TANK, 10, 95, 6, 0, 0);
  EXPECT_EQ(list(), (std::vector<s16>{24, 20, 22, TANK, 21, CHEAP}));   // group 1: nation 10 only
  // A last argument of 1 lets in the types flagged EQUIP_NO_BUY, so 23 with value 90 goes to the
  // front.
  BuildBuyList(CLASS_TANK, 10, 95, 6, 0, 1);
  EXPECT_EQ(list(), (std::vector<s16>{23, 24, 20, 22, TANK, 21, CHEAP}));
  // For the computer 24 drops out through EQUIP_NO_AI_BUY, and month 7 lets in 29. Type 28 starts
  // in year 96 and is still missing.
  BuildBuyList(CLASS_TANK, 10, 95, 7, 1, 0);   // the computer may buy "no buy" types
  EXPECT_EQ(list(), (std::vector<s16>{23, 29, 20, 22, TANK, 21, CHEAP}));
  BuildBuyList(CLASS_TANK, 0, 95, 6, 0, 0);    // nation 0 falls into group 0: nation 11
  EXPECT_EQ(list(), (std::vector<s16>{25}));
  BuildBuyListMulti(CLASS_TANK, 11, 95, 6, 0);
  EXPECT_EQ(list(), (std::vector<s16>{25}));
  BuildBuyListMulti(CLASS_CARRIER, 0, 95, 6, 0);   // empty records never listed
  EXPECT_EQ(gEquipListCount, 0);
  EXPECT_EQ(CountryGroupOf(0), 0);
  EXPECT_EQ(CountryGroupOf(11), 0);
  EXPECT_EQ(CountryGroupOf(10), 1);
  EXPECT_EQ(CountryGroupOf(4), 2);
  EXPECT_TRUE(CountryInLevelTwoList(20));
  EXPECT_FALSE(CountryInLevelTwoList(25));
}

TEST_F(PurchaseTest, UpgradeCostByStrengthAndExperience)
{
  DefineType(20, CLASS_TANK, 35, 10);
  PurchaseRequest request = Request(TANK);
  const s16 slot = PurchaseUnit(request);
  ASSERT_GE(slot, 0);
  Unit* unit = GetUnitPtr(0, slot);
  unit->maxStrength = 12;
  EXPECT_EQ(GetUpgradeCost(unit, 20), 70);   // (12 - 10) x 2 + 10 = 14 times 5
  unit->maxStrength = 10;
  // The value difference, 35 - 30 = 5, is multiplied by the strength: 5 x 10 = 50 here and 5 x 7 =
  // 35 below. Only points above 10 count double.
  EXPECT_EQ(GetUpgradeCost(unit, 20), 50);
  unit->maxStrength = 7;
  EXPECT_EQ(GetUpgradeCost(unit, 20), 35);
  EXPECT_EQ(GetUpgradeCost(unit, CHEAP), -35);   // a cheaper type gives prestige back
  // Level 1 adds 10 percent: 35 becomes 38.5, and the fraction is dropped.
  unit->flags |= UF_BOUGHT_LEVEL1;
  EXPECT_EQ(GetUpgradeCost(unit, 20), 38);
  EXPECT_EQ(GetUpgradeCost(unit, 0), 0);
  EXPECT_EQ(GetUpgradeCost(nullptr, 20), 0);
}

}  // namespace
