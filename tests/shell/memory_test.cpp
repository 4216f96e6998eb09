// memory_test.cpp -- Malloc and Calloc and their running total.
#include "shell/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/debug_log.h"

// Checks that Malloc and Calloc add to gAllocatedBytes exactly what they hand out. Requests for
// nothing return null and leave the total alone; the rest add 100 + 10 * 30 = 400 bytes.
TEST(Memory, CountsWhatWasObtainedAndNothingElse)
{
    const s64 before = gAllocatedBytes;
    EXPECT_EQ(Malloc(0, __LINE__, __FILE__), nullptr);
    EXPECT_EQ(Calloc(0, 8, __LINE__, __FILE__), nullptr);
    EXPECT_EQ(Calloc(8, 0, __LINE__, __FILE__), nullptr);
    EXPECT_EQ(gAllocatedBytes, before);
    void* a = Malloc(100, __LINE__, __FILE__);
    u8* b = static_cast<u8*>(Calloc(10, 30, __LINE__, __FILE__));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(b[i], 0);
    EXPECT_EQ(gAllocatedBytes, before + 400);
    std::free(a);
    std::free(b);
}

TEST(Memory, CallocRefusesAProductThatWraps)
{
    const s64 before = gAllocatedBytes;
    StartLogCapture();
    // The true product exceeds SIZE_MAX and would wrap to SIZE_MAX - 3, so it must be refused and
    // logged.
    EXPECT_EQ(Calloc(SIZE_MAX / 2, 4, __LINE__, __FILE__), nullptr);
    EXPECT_TRUE(LogContains("we could not Calloc"));
    StopLogCapture();
    EXPECT_EQ(gAllocatedBytes, before);
}
