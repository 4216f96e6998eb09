// unit_test.cpp -- the unit table's accessors and slot allocation.
#include "game/unit.h"

#include <gtest/gtest.h>

TEST(UnitTable, GetUnitPtrRefusesOutOfRange)
{
    EXPECT_EQ(GetUnitPtr(4, 0), nullptr);
    EXPECT_EQ(GetUnitPtr(-1, 0), nullptr);
    EXPECT_EQ(GetUnitPtr(0, -1), nullptr);
    EXPECT_EQ(GetUnitPtr(0, 100), nullptr);
    EXPECT_EQ(GetUnitPtr(3, 99), &gUnitTable[3][99]);
}

TEST(UnitTable, AllocZeroesFirstFreeSlotAndFailsWhenFull)
{
    ClearUnitTable();
    EXPECT_EQ(AllocUnitSlot(4), -1);
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
        gUnitTable[1][slot].status = US_RESERVE;
        gUnitTable[1][slot].strength = 7;
    }
    EXPECT_EQ(AllocUnitSlot(1), -1);
    gUnitTable[1][42].status = US_FREE;
    EXPECT_EQ(AllocUnitSlot(1), 42);
    EXPECT_EQ(gUnitTable[1][42].strength, 0);
    ClearUnitTable();
}

TEST(UnitTable, ClaimKeepsAFreeSlotOrFallsBack)
{
    ClearUnitTable();
    gUnitTable[0][0].status = US_ON_MAP;
    gUnitTable[0][5].status = US_ON_MAP;
    EXPECT_EQ(ClaimUnitSlot(0, 7), 7);
    EXPECT_EQ(ClaimUnitSlot(0, 5), 1);
    EXPECT_EQ(ClaimUnitSlot(0, 250), 1);
    EXPECT_EQ(ClaimUnitSlot(-1, 3), -1);
    ClearUnitTable();
}

TEST(UnitTable, CountsSplitCoreAndScenario)
{
    ClearUnitTable();
    gUnitTable[0][0].status = US_ON_MAP;
    gUnitTable[0][1].status = US_RESERVE;
    gUnitTable[0][1].flags = UF_SCENARIO;
    gUnitTable[2][9].status = US_RESERVE;
    EXPECT_EQ(CountAllUnits(), 3);
    int core = -1, scenario = -1;
    CountPlayerUnitsByKind(0, &core, &scenario);
    EXPECT_EQ(core, 1);
    EXPECT_EQ(scenario, 1);
    CountPlayerUnitsByKind(4, &core, &scenario);
    EXPECT_EQ(core, 0);
    EXPECT_EQ(scenario, 0);
    ClearUnitTable();
}

TEST(UnitTable, SameUnitAndEquipmentSlot)
{
    Unit a{}, b{};
    a.owner = b.owner = 1;
    a.slot = b.slot = 3;
    EXPECT_TRUE(IsSameUnit(&a, &b));
    EXPECT_FALSE(IsSameUnit(&a, nullptr));
    b.owner = 2;
    EXPECT_FALSE(IsSameUnit(&a, &b));
    a.ownEquipment = 10;
    a.transportEquipment = 20;
    a.currentEquipment = 20;
    EXPECT_EQ(GetEquipmentSlot(&a), 1);
    a.currentEquipment = 30;
    EXPECT_EQ(GetEquipmentSlot(&a), 2);
    EXPECT_EQ(GetMaxStrength(nullptr), 10);
}
