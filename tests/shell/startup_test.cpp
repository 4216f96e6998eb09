// startup_test.cpp -- DoInit on program folders made in code: every way start-up ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/debug_box.h"
#include "shell/display_surfaces.h"
#include "shell/game_mode.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "tests/shell/program_fixture.h"

// Runs start-up on temporary program folders and checks how it ends: at the start menu, by
// returning a failure, or by ending the program with an exit code. Most tests lay down a good
// folder, spoil one thing or set one platform option, and then call DoInit or the whole of
// RunGame. The outcome is read from the return value, the exit code, the captured log and whether
// the display still exists. Options, faults and queued input have to be set before the call,
// because start-up reads them on its way.
class StartupTest : public ProgramTest {};

TEST_F(StartupTest, FinishesOnAGoodFolderAtTheStartMenu)
{
    PutGoodProgramFolder();
    int exitCode = 0;
    EXPECT_EQ(RunDoInit(&exitCode), 1);
    // -1 means that DoInit came back by itself; another value would be the code with which it
    // ended the program.
    EXPECT_EQ(exitCode, -1);
    EXPECT_TRUE(IsDisplayCreated());
    EXPECT_EQ(gGameMode, GM_START_MENU);
    // Full red and blue with no green in 5-6-5 bits: 31 << 11 | 31 is 0xF81F.
    EXPECT_EQ(gColorKey, 0xF81F);
    EXPECT_EQ(gPixelFormat555, 0);
    ASSERT_NE(gMapSurface, nullptr);
    EXPECT_EQ(gMapSurface->Width(), 1920);
    EXPECT_TRUE(gChatSurface->HasColorKey());
    EXPECT_FALSE(gHintSaveSurface->HasColorKey());
    EXPECT_TRUE(plat::headless::MessageBoxesShown().empty());
}

TEST_F(StartupTest, BuildBannerEndsWithTwoLineFeedsInsideFiftyBytes)
{
    PutGoodProgramFolder();
    int exitCode = 0;
    ASSERT_EQ(RunDoInit(&exitCode), 1);
    const size_t length = std::strlen(gBuildBanner);
    // At least three characters: one of text before the two line feeds, which also keeps both
    // indices below inside the string.
    ASSERT_GE(length, 3u);
    EXPECT_LT(length, 50u);
    EXPECT_EQ(gBuildBanner[length - 1], '\n');
    EXPECT_EQ(gBuildBanner[length - 2], '\n');
    EXPECT_EQ(gBuildBanner[50], 0);
    EXPECT_EQ(gBuildBanner[51], 1);
}

TEST_F(StartupTest, A555DisplayGivesItsColourKey)
{
    PutGoodProgramFolder();
    plat::DisplayOptions options;
    options.force555 = true;
    plat::headless::SetDisplayOptions(options);
    int exitCode = 0;
    ASSERT_EQ(RunDoInit(&exitCode), 1);
    EXPECT_EQ(gPixelFormat555, 1);
    // The same full red and blue as in 5-6-5, but red sits one bit lower: 31 << 10 | 31 is 0x7C1F.
    EXPECT_EQ(gColorKey, 0x7C1F);
    EXPECT_EQ(gBackgroundSurface->ColorKey(), 0x7C1F);
}

TEST_F(StartupTest, MissingOrBrokenArchiveEndsWithALineNamingIt)
{
    int exitCode = 0;
    // No files have been put in the folder yet, so the archive is the first thing found missing.
    EXPECT_EQ(RunDoInit(&exitCode), 0);
    EXPECT_EQ(exitCode, -1);   // DoInit returns: the caller ends with 1
    EXPECT_TRUE(LogContains("DoInit : unable to init fast file \n"));
    EXPECT_TRUE(LogContains("Korvane could not start: opening the archive: "));
    EXPECT_TRUE(LogContains("ZRDAT.dat is missing"));
    EXPECT_FALSE(IsDisplayCreated());
    // RunGame hands back 1 as its return value and does not end the program itself, which is why
    // ExitCodeOf reports -1.
    EXPECT_EQ(ExitCodeOf([] { EXPECT_EQ(RunGame(), 1); }), -1);

    // Without this the lines logged for the missing archive would satisfy the check for the same
    // line below.
    ClearLogCapture();
    std::vector<u8> image = MakeStartupArchive();
    image.resize(image.size() / 2);   // the directory's closing offset now lies past the end
    mFolder.Put("ZRDAT.dat", image);
    mFolder.Put("ZRequip.eqp", std::vector<u8>{0, 0});
    EXPECT_EQ(RunDoInit(&exitCode), 0);
    EXPECT_TRUE(LogContains("ERROR : OpenArchive"));
    EXPECT_TRUE(LogContains("DoInit : unable to init fast file \n"));
    EXPECT_TRUE(LogContains("ZRDAT.dat is damaged"));
    EXPECT_FALSE(IsDisplayCreated());
    EXPECT_TRUE(plat::headless::MessageBoxesShown().empty());
}

// A failed start-up is no success: exit code 1, and one plain line saying what and why.
TEST_F(StartupTest, EachLaterFailureEndsThroughInitFailWithItsCode)
{
    struct Case {
        const char* what;
        void (*spoil)(TempFolder&);
        const char* line;   // the failure's own log line, or null
        const char* name;   // what OutputError names
        const char* told;   // what the user is told
    };
    const Case cases[] = {
        {"display", [](TempFolder&) { plat::InjectDisplayFault(plat::DisplayOp::Create, plat::DISPLAY_ERR_OUT_OF_MEMORY); },
         nullptr, "OutputError : DISPLAY_ERR_OUT_OF_MEMORY\n",
         "Korvane could not start: setting up the 800 x 600 display and its surfaces (DISPLAY_ERR_OUT_OF_MEMORY)"},
        {"sound", [](TempFolder&) { plat::headless::FailAudioOpen(true); },
         "ERROR : Could not init audio systems \n", "OutputError : Confused = 99 \n",
         "Korvane could not start: starting sound: no audio output, not even a silent one (start-up code 99)"},
        {"equipment damaged", [](TempFolder& folder) { folder.Put("ZRequip.eqp", std::vector<u8>{5}); },
         "ERROR : Could not load equipment file", "OutputError : Confused = 15 \n",
         "ZRequip.eqp is damaged or unreadable (the log says more) (start-up code 15)"},
        {"equipment missing", [](TempFolder& folder) { std::remove(folder.Join("ZRequip.eqp").c_str()); },
         nullptr, "OutputError : Confused = 15 \n", "ZRequip.eqp is missing (start-up code 15)"},
        {"shapes", [](TempFolder& folder) { folder.Put("ZRDAT.dat", MakeStartupArchive("dialog.s16")); },
         "ERROR : Loading Shape", "OutputError : Confused = 6 \n",
         "Korvane could not start: loading the interface shapes: dialog.s16 in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the good files again in each round, which undoes what the previous case damaged
        // or removed.
        PutGoodProgramFolder();
        c.spoil(mFolder);
        ClearLogCapture();
        // Starts at a value other than 1, so the 1 expected below must come from the run itself.
        int exitCode = -1;
        EXPECT_EQ(RunDoInit(&exitCode), 0);
        EXPECT_EQ(exitCode, 1);
        EXPECT_TRUE(LogContains("ERROR : InitFail \n"));
        EXPECT_TRUE(LogContains(c.name));
        EXPECT_TRUE(LogContains(c.told)) << c.told;
        if (c.line != nullptr) {
            EXPECT_TRUE(LogContains(c.line));
        }
        EXPECT_FALSE(IsDisplayCreated());   // released on the way out
        // Display and audio faults belong to the platform layer, not to the folder. Left set, they
        // would make the next case fail for the wrong reason.
        plat::ClearDisplayFaults();
        plat::headless::FailAudioOpen(false);
    }
}

TEST_F(StartupTest, ASecondInstanceEndsWithoutTouchingTheDisplay)
{
    PutGoodProgramFolder();
    plat::headless::SetOtherInstanceRunning(true);
    // The second instance returns 0 from RunGame without ending the program, and no settings file
    // is written that could overwrite the first one's.
    EXPECT_EQ(ExitCodeOf([] { EXPECT_EQ(RunGame(), 0); }), -1);
    EXPECT_TRUE(LogContains("Korvane already runs from "));
    EXPECT_FALSE(IsDisplayCreated());
    EXPECT_FALSE(mFolder.Has("korvane.int"));
}

TEST_F(StartupTest, AWholeRunEndsWithCtrlQ)
{
    PutGoodProgramFolder();
    // The input is queued beforehand because RunGame does not return to the test until the program
    // ends; the frame loop finds the key waiting.
    plat::headless::PushMouseMove(200, 200);
    plat::headless::PushKey('Q', plat::MOD_CTRL);
    EXPECT_EQ(ExitCodeOf([] { RunGame(); }), 0);
    EXPECT_TRUE(mFolder.Has("korvane.int"));
    EXPECT_FALSE(IsDisplayCreated());
}

TEST_F(StartupTest, LostSurfacesAreRestoredAndTheModeReentered)
{
    PutGoodProgramFolder();
    int exitCode = 0;
    ASSERT_EQ(RunDoInit(&exitCode), 1);
    // Both modes are kept from before the loss: re-entering the mode must leave the current and
    // the last one as they were.
    const s32 mode = gGameMode;
    const s32 lastMode = gLastGameMode;
    plat::LoseAllSurfaces();
    ClearLogCapture();
    EXPECT_EQ(RestoreAllSurfaces(), 0);
    EXPECT_FALSE(gMapSurface->IsLost());
    EXPECT_FALSE(gPrimarySurface->IsLost());
    EXPECT_EQ(gGameMode, mode);
    EXPECT_EQ(gLastGameMode, lastMode);
    EXPECT_TRUE(LogContains("before gGameMode = "));
    EXPECT_TRUE(LogContains("after gGameMode = "));
}

TEST_F(StartupTest, DebugBoxesAreLoggedAndShownOverTheGame)
{
    DebugMessageBox("too many units for %d \n", 2);
    ASSERT_EQ(plat::headless::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxesShown()[0].caption, "Debug Message");
    EXPECT_EQ(plat::headless::MessageBoxesShown()[0].text, "too many units for 2 \n");
    EXPECT_TRUE(LogContains("too many units for 2 \n"));
    // One answer is queued for two questions. The first takes the yes; the second finds the queue
    // empty and gets no.
    plat::headless::PushMessageBoxAnswer(plat::ANSWER_YES);
    EXPECT_EQ(DebugAskYesNo("Do you want an air transport?"), plat::ANSWER_YES);
    EXPECT_EQ(DebugAskYesNo("Again?"), plat::ANSWER_NO);
}
