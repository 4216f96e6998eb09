// kit_folder.cpp -- runs the built mkdata on the source tree's data folder.
#include "tests/data/kit_folder.h"

#include <cstdlib>
#include <cstring>

#include "game/dice.h"
#include "game/dossier.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "net/session.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/display_surfaces.h"
#include "shell/hotspot.h"
#include "shell/shutdown.h"
#include "shell/startup.h"

#include "tests/support/temp_folder.h"

// Builds the data kit and starts, drives and stops the game on it for tests. KitProgramFolder runs
// mkdata through the shell and keeps the path in statics; StartProgramOnKit points the platform
// layer there before running DoInit, and StopProgramOnKit undoes that. StartKitComputerGame takes
// its path from gScenDir, so the game paths must be set first. KitTextConversions depends on none
// of this state.
const std::string& KitProgramFolder()
{
    static TempFolder folder;
    static std::string program;
    static bool built = false;
    if (!built) {
        // Set before the command runs, so a failed build is not tried again and later calls also
        // get "".
        built = true;
        const std::string target = folder.Path() + "game/";
        const std::string command = std::string("\"") + KORVANE_BINARY_DIR + "/mkdata\" \"" +
                                    KORVANE_SOURCE_DIR + "/data\" \"" + target + "\"";
        if (std::system(command.c_str()) == 0)
            program = target;
    }
    return program;
}

namespace {

struct KitExit {
    int code;
};

[[noreturn]] void ThrowKitExit(int code)
{
    throw KitExit{code};
}

}  // namespace

u8 StartProgramOnKit(int* exitCode)
{
    if (exitCode != nullptr)
        *exitCode = -1;
    if (KitProgramFolder().empty())
        return 0;
    // A test that failed before its stop leaves the program up: the next one starts anew.
    if (IsDisplayCreated())
        StopProgramOnKit();
    plat::headless::Reset();
    plat::SetProgramFolder(KitProgramFolder().c_str());
    // The hook stays set after DoInit returns: a later exit throws KitExit outside this try, until
    // StopProgramOnKit clears it.
    plat::SetExitHook(ThrowKitExit);
    try {
        return DoInit();
    } catch (const KitExit& exit) {
        if (exitCode != nullptr)
            *exitCode = exit.code;
    }
    return 0;
}

void StopProgramOnKit()
{
    ReleaseAll();
    plat::CloseAudio();
    plat::CloseMainWindow();
    plat::SetExitHook(nullptr);
    plat::SetProgramFolder(nullptr);
    plat::headless::Reset();
}

bool StartKitComputerGame(const std::string& name, s32 seed)
{
    const std::string path = std::string(gScenDir) + name + ".scn";
    SetSeed(seed + 1);   // the same seed twice in a row would leave the sequence running
    SetSeed(seed);
    if (!LoadScenario(path.c_str(), false, true))
        return false;
    ClearDossiers();
    for (int p = 0; p < MAX_PLAYERS; ++p) {
        // A player without a first nation is an empty slot and keeps its old table entry.
        if (gScenario.players[p].nations[0] == 0)
            continue;
        SetPlayerEntry(p, gScenario.players[p].western, gScenario.players[p].stance);
        gPlayerTable[p].computer = 1;
    }
    gIAm = IAM_NONE;
    StartFirstTurn(true, 0);
    return true;
}

void ClickOnKitScreen(int x, int y)
{
    // The globals are set along with the message, so code reading either sees the same point and
    // button state.
    gMouseX = s16(x);
    gMouseY = s16(y);
    gLeftButtonDown = 1;
    ScanButtons(plat::MSG_LBUTTON_DOWN, x, y);
    gLeftButtonDown = 0;
    ScanButtons(plat::MSG_LBUTTON_UP, x, y);
}

std::string KitTextConversions(const char* text)
{
    std::string out;
    for (const char* p = std::strchr(text, '%'); p != nullptr; p = std::strchr(p, '%')) {
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        // Skips only minus signs and width digits: "%-5d of %s, 10%%" gives "ds", while "%.2f"
        // gives "?".
        while (*p == '-' || (*p >= '0' && *p <= '9'))
            ++p;
        out += (*p == 'd' || *p == 's') ? *p : '?';
        // After a lone "%" at the end, p stays on the terminator, so the next search stops there.
        if (*p)
            ++p;
    }
    return out;
}
