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
#include "game/high_scores.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/victory.h"
#include "net/lobby.h"
#include "net/session.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/window.h"
#include "shell/app_state.h"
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

// "<folder><name> is missing" or "... is damaged": why a start-up file could not be used.
static void DescribeStartupFile(const char* name, char* out, size_t outSize)
{
    char path[GAME_PATH_SIZE];
    const bool there = plat::FindFileNoCase(plat::ProgramFolder(), name, path, sizeof path);
    std::snprintf(out, outSize, "%s%s %s", plat::ProgramFolder(), name,
                  there ? "is damaged or unreadable (the log says more)" : "is missing");
}

// Steps 1-5: the window, folders and language, banner, map objects, archive.
static u8 InitWindowAndArchive()
{
    if (!plat::OpenMainWindow(WINDOW_TITLE, SCREEN_WIDTH, SCREEN_HEIGHT)) {
        PrintUserLine("Korvane could not start: opening the window: %s", plat::MainWindowError());
        return 0;
    }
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
        char why[GAME_PATH_SIZE + 64];
        DescribeStartupFile(ARCHIVE_FILE_NAME, why, sizeof why);
        PrintUserLine("Korvane could not start: opening the archive: %s", why);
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
        InitFail(display, "setting up the 800 x 600 display and its surfaces");
    ClearActiveObjects();
    if (!InitSound()) {
        DebugPrint("ERROR : Could not init audio systems \n");
        InitFail(99, "starting sound: no audio output, not even a silent one");
    }
    char path[GAME_PATH_SIZE];
    char why[GAME_PATH_SIZE + 96];
    if (!MakeExePath(EQUIPMENT_FILE_NAME, path) || !LoadEquipmentFile(path)) {
        char file[GAME_PATH_SIZE + 64];
        DescribeStartupFile(EQUIPMENT_FILE_NAME, file, sizeof file);
        std::snprintf(why, sizeof why, "loading the equipment database: %s", file);
        InitFail(15, why);
    }
    if (!SetupDrawContexts())
        InitFail(12, "setting up the draw contexts: the shape library did not start");
    if (!LoadInterfaceShapes()) {
        const char* member = GetFailedInterfaceShape();
        std::snprintf(why, sizeof why, "loading the interface shapes: %s in %s%s is missing or damaged",
                      member != nullptr ? member : "a member", plat::ProgramFolder(), ARCHIVE_FILE_NAME);
        InitFail(6, why);
    }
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
    // A second start from this folder is no failure: the running copy comes forward.
    if (!CheckSingleInstance()) {
        PrintUserLine("Korvane already runs from %s: its window was brought to the front", plat::ProgramFolder());
        return 0;
    }
    // DoInit said why it could not start.
    if (!DoInit())
        return 1;
    StartClockThread();
    PlayMusicTrack(2);
    int exitCode = 0;
    while (FrameLoopPass(&exitCode)) {
    }
    return exitCode;
}
