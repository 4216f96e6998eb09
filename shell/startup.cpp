// startup.cpp -- CheckSingleInstance, DoInit and RunGame.
//
// DoInit runs once, on the main thread, before any other thread exists. Its steps and their
// order are fixed: later steps rely on what the earlier ones set up.
#include "shell/startup.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "game/archive.h"
#include "game/dice.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/victory.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/debug.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/draw_lock.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/interface_shapes.h"
#include "shell/language.h"
#include "shell/map_objects.h"
#include "shell/modal_loop.h"
#include "shell/movie.h"
#include "shell/pending.h"
#include "shell/screen.h"
#include "shell/clock_thread.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell/settings.h"
#include "shell/shape.h"
#include "shell/shutdown.h"

constexpr const char* EQUIPMENT_FILE_NAME = "ZRequip.eqp";

u8 CheckSingleInstance()
{
    return plat::AcquireSingleInstance(WINDOW_TITLE) ? 1 : 0;
}

// The start banner, in both logs: build date, then the date as month\day\year and the time.
static void WriteStartBanner()
{
    const std::time_t seconds = static_cast<std::time_t>(plat::CalendarSeconds());
    std::tm when{};
    gmtime_r(&seconds, &when);
    char text[256];
    std::snprintf(text, sizeof text,
                  "------------------------------------------------------------\n"
                  "build %s \n%d\\%d\\%d %02d:%02d:%02d \n",
                  __DATE__, when.tm_mon + 1, when.tm_mday, when.tm_year + 1900, when.tm_hour,
                  when.tm_min, when.tm_sec);
    DebugPrint("%s", text);
    DebugPrint2("%s", text);
}

// Steps 1-5: the window, folders and language, banner, map objects, archive.
static u8 InitWindowAndArchive()
{
    if (!plat::OpenMainWindow(WINDOW_TITLE, SCREEN_WIDTH, SCREEN_HEIGHT))
        return 0;
    plat::ShowMainWindow();
    SetAppGuid();
    InitGamePaths();
    LoadLanguageConfigFile();
    FormatBuildBanner();
    WriteStartBanner();
    ClearMapObjects();
    ClearMoveMap();
    char path[GAME_PATH_SIZE];
    if (!MakeExePath(ARCHIVE_FILE_NAME, path) || !OpenArchive(path, ARCHIVE_HANDLES)) {
        DebugPrint("DoInit : unable to init fast file \n");
        plat::CloseMainWindow();
        return 0;
    }
    return 1;
}

// Steps 7-13: display, sound, equipment, draw contexts, shapes, movies. Failures end here.
static void InitDisplayAndData()
{
    const plat::DisplayResult display = CreateDisplaySurfaces();
    if (display != plat::DISPLAY_OK)
        InitFail(display);
    ClearActiveObjects();
    if (!InitSound()) {
        DebugPrint("ERROR : Could not init audio systems \n");
        InitFail(99);
    }
    char path[GAME_PATH_SIZE];
    if (!MakeExePath(EQUIPMENT_FILE_NAME, path) || !LoadEquipmentFile(path))
        InitFail(15);
    if (!SetupDrawContexts())
        InitFail(12);
    if (!LoadInterfaceShapes())
        InitFail(6);
    if (!InitQuickTime())
        DebugPrint("ERROR : Quick Init Failed \n");
}

// Steps 14-17: tables, the first mode, dice, high scores, settings, lobby or intro movie.
static void InitTablesAndFirstMode()
{
    InitGlobalText();
    ClearPlayerTable();
    ClearUnitTable();
    FillSurface(gBackSurface, 0);
    SetGameMode(GM_START_MENU, 0);
    SeedFromClock();
    LoadHighScores();
    LoadSettings();
    gForcedResultSide = 0xFF;
    if (ConnectUsingLobby()) {
        gReturnToMplaySetup = 1;
        SetGameMode(GM_MULTIPLAYER_SETUP, 0);
        gRedrawAll = 1;
    } else {
        gReturnToMplaySetup = 0;
        PlayMovie("intro.avi");
    }
}

u8 DoInit()
{
    ClearShutdownState();
    // 1.-5. Window, folders, language, banner, map objects and move map, archive.
    if (!InitWindowAndArchive())
        return 0;
    // 6. No system cursor over the game: the program draws its own.
    HideSystemCursor();
    // 7.-13. Display and surfaces, sound, equipment, draw contexts, interface shapes, movies.
    InitDisplayAndData();
    // 14.-17. Texts and tables, the start menu, dice, high scores, settings, lobby or intro.
    InitTablesAndFirstMode();
    return 1;
}

int RunGame()
{
    if (!CheckSingleInstance())
        return 0;
    if (!DoInit())
        return 0;
    StartClockThread();
    PlayMusicTrack(2);
    int exitCode = 0;
    while (FrameLoopPass(&exitCode)) {
    }
    return exitCode;
}
