// program_fixture.cpp -- the headless program fixture.
#include "tests/shell/program_fixture.h"

#include "game/archive.h"
#include "game/archive_writer.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/map_surface.h"
#include "shell/screen_capture.h"
#include "shell/shape_writer.h"
#include "shell/shutdown.h"
#include "shell/startup.h"

const char* const kInterfaceMembers[30] = {
    "BUTTNAP.S16", "STAZR.S16", "MOUSA.S16", "fire.s16", "explode.s16", "hex.s16",
    "olduInfo.s16", "PURCHACW.S16", "FLAGS.S16", "BRIEF.S16", "DOSSZR.S16", "oldneqp.s16",
    "CAREER.S16", "loadsave.s16", "dialog.s16", "oldescen.s16", "MG_SNAP.S16", "INFONAP.S16",
    "mainbar.s16", "audio.s16", "AIRNAP.s16", "gamefunc.s16", "AIRSNAP.s16", "INSPUNAP.S16",
    "deploy.s16", "vicflags.s16", "LEADZR.S16", "strngm.s16", "EDPLSNAP.S16", "scendesc.s16",
};

[[noreturn]] static void ThrowProgramExit(int code)
{
    throw ProgramExit{code};
}

std::vector<u8> MakeStartupArchive(const char* skip)
{
    // Every member is the same small one-frame shape.
    static const std::vector<u16> pixels(8 * 8, 0x001F);
    ShapeFrameSource frame;
    frame.width = 8;
    frame.height = 8;
    frame.pixels = pixels.data();
    std::vector<u8> shape;
    EXPECT_TRUE(WriteShapeImage(&frame, 1, shape));
    std::vector<ArchiveMember> members;
    for (const char* name : kInterfaceMembers)
        if (skip == nullptr || std::string(skip) != name)
            members.push_back({name, shape.data(), shape.size()});
    std::vector<u8> image;
    EXPECT_TRUE(WriteArchiveImage(members, image));
    return image;
}

void ProgramTest::SetUp()
{
    plat::headless::Reset();
    plat::SetProgramFolder(mFolder.Path().c_str());
    plat::SetExitHook(ThrowProgramExit);
    ClearHoverState();
    ClearCaptureCounter();
    // The mouse as at program start: never moved, no button held.
    gMouseX = 0;
    gMouseY = 0;
    gLeftButtonDown = 0;
    gRightButtonDown = 0;
    gLastWindowMessage = 0;
    // The mode and the options as a new process has them: an earlier test may have left a
    // modal mode behind by ending the program from inside it, or turned the grid on.
    gGameMode = GM_NONE;
    gLastGameMode = GM_NONE;
    gShowHexGrid = 0;
    gShowBriefingTip = 1;
    StartLogCapture();
}

void ProgramTest::TearDown()
{
    ReleaseAll();
    plat::CloseAudio();
    plat::CloseMainWindow();
    plat::SetExitHook(nullptr);
    StopLogCapture();
    plat::headless::Reset();
}

void ProgramTest::PutGoodProgramFolder()
{
    mFolder.Put("ZRDAT.dat", MakeStartupArchive());
    mFolder.Put("ZRequip.eqp", std::vector<u8>{0, 0});
}

u8 ProgramTest::RunDoInit(int* exitCode)
{
    *exitCode = -1;
    try {
        return DoInit();
    } catch (const ProgramExit& exit) {
        *exitCode = exit.code;
        return 0;
    }
}
