/*
 * Checks that display results map to their own names and that the codes 99 and -1 give null.
 */
#include <gtest/gtest.h>

#include "platform/display.h"

TEST(DisplayResultName, NamesEveryResultAndRefusesOthers)
{
  EXPECT_STREQ(plat::DisplayResultName(plat::DISPLAY_ERR_SURFACE_LOST), "DISPLAY_ERR_SURFACE_LOST");
  EXPECT_STREQ(plat::DisplayResultName(plat::DISPLAY_OK), "DISPLAY_OK");
  EXPECT_EQ(plat::DisplayResultName(99), nullptr);
  EXPECT_EQ(plat::DisplayResultName(-1), nullptr);
}
