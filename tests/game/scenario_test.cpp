// Scenario block: cell addressing and the owner fields.
#include <gtest/gtest.h>

#include <cstring>

#include "game/scenario.h"

TEST(ScenarioCells, CellOffsetsMatchTheFileLayout)
{
    const u8* base = reinterpret_cast<const u8*>(&gScenario);
    struct Case { int x, y; ptrdiff_t offset; };
    const Case cases[] = {
        {0, 0, 410}, {1, 0, 416}, {44, 0, 410 + 44 * 6}, {0, 1, 410 + 270},
        {44, 39, 410 + 39 * 270 + 44 * 6},
        // Outside the block: cell (0, 0), never null.
        {45, 0, 410}, {0, 40, 410}, {-1, 0, 410}, {0, -1, 410},
    };
    for (const Case& c : cases) {
        const u8* cell = reinterpret_cast<const u8*>(ScenarioCellPtr(c.x, c.y));
        EXPECT_EQ(cell - base, c.offset) << c.x << "," << c.y;
    }
}

TEST(ScenarioCells, OwnerAndDeploymentFields)
{
    ScenarioHex cell{};
    EXPECT_EQ(GetHexOwner(&cell), -1);
    SetHexOwner(&cell, 3);
    EXPECT_EQ(cell.bits, 4u << 5);
    EXPECT_EQ(GetHexOwner(&cell), 3);
    cell.bits |= HEX_VICTORY | (2u << HEX_DEPLOY_SHIFT);
    SetHexOwner(&cell, -1);
    EXPECT_EQ(GetHexOwner(&cell), -1);
    EXPECT_EQ(GetHexDeployPlayer(&cell), 1);
    EXPECT_TRUE(cell.bits & HEX_VICTORY);
    cell.bits = 7u << 5;   // 7 - 1 = 6 is no player
    EXPECT_EQ(GetHexOwner(&cell), -1);
}
