// debug_log_test.cpp -- the error reporter's result names and the log's text limit.
#include "platform/debug_log.h"

#include <gtest/gtest.h>

#include <string>

TEST(OutputError, NamesDisplayResultsAndCallsOtherCodesConfused)
{
    StartLogCapture();
    OutputError(plat::DISPLAY_ERR_SURFACE_LOST, 12, "draw.cpp");
    EXPECT_TRUE(LogContains("OutputError : DISPLAY_ERR_SURFACE_LOST\n at 12 from draw.cpp\n"));
    // Start-up codes are no display results, even where their numbers overlap.
    for (int code : {99, 15, 12, 6}) {
        ClearLogCapture();
        OutputError(code, 7, "init.cpp");
        const std::string expected = "OutputError : Confused = " + std::to_string(code) + " \n at 7 from init.cpp\n";
        EXPECT_TRUE(LogContains(expected.c_str())) << code;
    }
    StopLogCapture();
}

TEST(DebugLog, CutsLongTextsAt1023Characters)
{
    StartLogCapture();
    const std::string longText(3000, 'x');
    DebugPrint("%s", longText.c_str());
    EXPECT_TRUE(LogContains(std::string(1023, 'x').c_str()));
    EXPECT_FALSE(LogContains(std::string(1024, 'x').c_str()));
    StopLogCapture();
}
