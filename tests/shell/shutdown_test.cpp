// shutdown_test.cpp -- endgame, ExitError and the ways a user ends the program.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/settings.h"
#include "shell/shutdown.h"
#include "tests/shell/program_fixture.h"

namespace {

class ShutdownTest : public ProgramTest {
protected:
    void StartProgram()
    {
        plat::ClearMessageQueue();   // a previous run's quit and destroy messages
        PutGoodProgramFolder();
        int exitCode = 0;
        ASSERT_EQ(RunDoInit(&exitCode), 1);
    }
    // Frame-loop passes until the program ends; its exit code, or -1 when it did not.
    int RunPassesUntilExit(int passes)
    {
        return ExitCodeOf([&] {
            int quitCode = 0;
            for (int i = 0; i < passes; ++i)
                if (!FrameLoopPass(&quitCode))
                    return;
        });
    }
};

std::vector<u8> ExpectedSettingsFile(u8 grid, u8 tip)
{
    std::vector<u8> file(40, 0);
    file[0] = 100;   // music volume
    file[2] = 100;   // effects volume
    file[4] = 127;
    file[6] = 127;
    file[8] = 1;     // music on
    file[9] = 1;     // effects on
    file[10] = grid;
    file[11] = tip;
    return file;
}

}  // namespace

TEST_F(ShutdownTest, EndgameSavesSettingsReleasesAndExitsWithZero)
{
    StartProgram();
    gShowBriefingTip = 1;
    EXPECT_EQ(ExitCodeOf([] { endgame(__LINE__, __FILE__); }), 0);
    EXPECT_TRUE(LogContains("endgame called for"));
    EXPECT_EQ(mFolder.Get("korvane.int"), ExpectedSettingsFile(0, 1));
    EXPECT_FALSE(IsDisplayCreated());
    EXPECT_EQ(gAppActive, 0);
    // Once the display is gone, endgame does nothing.
    EXPECT_EQ(ExitCodeOf([] { endgame(__LINE__, __FILE__); }), -1);
}

// Quitting from a folder that cannot be written waits on nobody: the failure is logged
// with its reason.
TEST_F(ShutdownTest, SettingsThatCannotBeWrittenAreLoggedNotAsked)
{
    StartProgram();
    plat::FailFileCreation(EROFS);
    EXPECT_EQ(ExitCodeOf([] { endgame(__LINE__, __FILE__); }), 0);
    EXPECT_TRUE(plat::headless::MessageBoxesShown().empty());
    EXPECT_TRUE(LogContains("ERROR : SaveSettings could not write"));
    EXPECT_TRUE(LogContains(std::strerror(EROFS)));
    EXPECT_FALSE(mFolder.Has("korvane.int"));
}

TEST_F(ShutdownTest, ExitErrorExitsWithOneBeforeTheDisplayAndZeroAfter)
{
    EXPECT_EQ(ExitCodeOf([] { ExitError("heap broken"); }), 1);
    EXPECT_TRUE(LogContains("ExitError : heap broken\n"));
    EXPECT_FALSE(mFolder.Has("korvane.int"));
    StartProgram();
    EXPECT_EQ(ExitCodeOf([] { ExitError("send cache full"); }), 0);
    EXPECT_TRUE(mFolder.Has("korvane.int"));
}

TEST_F(ShutdownTest, CtrlQAndClosingTheWindowEndTheProgramOrderly)
{
    struct Case {
        const char* what;
        void (*push)();
    };
    const Case cases[] = {
        {"Ctrl+Q", [] { plat::headless::PushKey('Q', plat::MOD_CTRL); }},
        {"close", [] { plat::headless::PushClose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartProgram();
        c.push();
        EXPECT_EQ(RunPassesUntilExit(20), 0);
        EXPECT_EQ(mFolder.Get("korvane.int"), ExpectedSettingsFile(0, 1));
        EXPECT_FALSE(IsDisplayCreated());
        plat::DeleteFile(mFolder.Join("korvane.int").c_str());
    }
}
