// shutdown.cpp -- endgame, ExitError, InitFail and ReleaseAll.
#include "shell/shutdown.h"

#include "game/archive.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "net/replay.h"
#include "net/session.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/process.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/display_surfaces.h"
#include "shell/interface_shapes.h"
#include "shell/movie.h"
#include "shell/clock_thread.h"
#include "shell/sound.h"
#include "shell/settings.h"
#include "shell/text_draw.h"

// Set once endgame has begun: a second call from inside it (a failing sound shutdown that
// reports a fatal error) must not save and release twice.
static bool gShutdownStarted = false;

void ReleaseAll()
{
    FreeAllShapes();
    ReleaseDisplaySurfaces();
    FreeAllText();
    CloseArchive();
    FreeScenarioList();
    FreeTextFont();
}

void endgame(int line, const char* file)
{
    if (!IsDisplayCreated())
        return;
    if (gShutdownStarted)
        plat::ExitProgram(0);
    gShutdownStarted = true;
    // 1. Log, 2. keep the settings.
    DebugPrint("endgame called for %s at line %d \n", file ? file : "", line);
    SaveSettings();
    // 3. Inactive: the other threads stop drawing. Stop them before anything is released.
    gAppActive = 0;
    StopCursorTimer();
    StopMovie();
    plat::BeginShutdown();
    StopClockThread();
    // 4. Replay and network session.
    FlushReplayBuffer();
    CloseSession();
    // 5. Sound, 6. every surface and table.
    ShutdownSound();
    ReleaseAll();
    // 7. The window goes, the process ends.
    plat::PostQuitMessage(0);
    plat::CloseMainWindow();
    plat::ExitProgram(0);
}

void ExitError(const char* text)
{
    DebugPrint("ExitError : %s\n", text ? text : "");
    endgame(__LINE__, __FILE__);
    plat::ExitProgram(1);
}

// A start-up that failed is no success: exit code 1.
[[noreturn]] static void EndFailedStart()
{
    ShutdownSound();
    ReleaseAll();
    plat::CloseMainWindow();
    plat::ExitProgram(1);
}

void InitFail(plat::DisplayResult result, const char* reason)
{
    DebugPrint("ERROR : InitFail \n");
    OutputError(result, __LINE__, __FILE__);
    const char* name = plat::DisplayResultName(result);
    PrintUserLine("Korvane could not start: %s (%s)", reason != nullptr ? reason : "",
                  name != nullptr ? name : "display error");
    EndFailedStart();
}

void InitFail(int code, const char* reason)
{
    DebugPrint("ERROR : InitFail \n");
    OutputError(code, __LINE__, __FILE__);
    PrintUserLine("Korvane could not start: %s (start-up code %d)", reason != nullptr ? reason : "", code);
    EndFailedStart();
}

void ClearShutdownState()
{
    gShutdownStarted = false;
}
