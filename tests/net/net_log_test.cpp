// net_log_test.cpp -- the network trace switch.
#include "net/net_log.h"

#include <gtest/gtest.h>

#include "net/session.h"
#include "platform/debug_log.h"

// Checks that a trace is logged only when its flag is 0 and gNetworkGame is set, by capturing the
// log over three combinations of the two.
TEST(NetLog, OnlyWithFlagZeroInANetworkGame)
{
    StartLogCapture();
    const u8 saved = gNetworkGame;
    gNetworkGame = 0;
    NetLogPrintf(0, "trace %d \n", 1);
    gNetworkGame = 1;
    NetLogPrintf(1, "trace %d \n", 2);
    NetLogPrintf(0, "trace %d \n", 3);
    gNetworkGame = saved;
    EXPECT_FALSE(LogContains("trace 1"));
    EXPECT_FALSE(LogContains("trace 2"));
    EXPECT_TRUE(LogContains("trace 3"));
    StopLogCapture();
}
