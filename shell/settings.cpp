// settings.cpp -- owns gSettings: the image of korvane.int, read at start-up and written
// by endgame.
#include "shell/settings.h"

#include <cstdio>
#include <cstring>

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "screens/main_map_panels.h"
#include "shell/app_state.h"
#include "shell/map_surface.h"
#include "shell/sound.h"

Settings gSettings;

void SetDefaultSettings(Settings* settings)
{
    std::memset(settings, 0, sizeof *settings);
    settings->musicVolume = 100;
    settings->effectsVolume = 100;
    settings->reserved1 = 127;
    settings->reserved2 = 127;
    settings->musicOn = 1;
    settings->effectsOn = 1;
}

// A file that is not a 40-byte image with volumes 0-100 is refused whole: the defaults
// stay and nothing is applied, as for a missing file.
static bool CheckSettingsImage(const Settings& image, s64 size)
{
    if (size != static_cast<s64>(sizeof(Settings))) {
        DebugPrint("ERROR : LoadSettings %s is %lld bytes, not %zu \n", SETTINGS_FILE_NAME,
                   static_cast<long long>(size), sizeof(Settings));
        return false;
    }
    if (image.musicVolume < 0 || image.musicVolume > 100 || image.effectsVolume < 0
        || image.effectsVolume > 100) {
        DebugPrint("ERROR : LoadSettings volumes %d, %d outside 0-100 \n", image.musicVolume,
                   image.effectsVolume);
        return false;
    }
    return true;
}

u8 LoadSettings()
{
    SetDefaultSettings(&gSettings);
    char path[1024];
    if (!plat::FindFileNoCase(plat::ProgramFolder(), SETTINGS_FILE_NAME, path, sizeof path))
        return 0;
    const int file = plat::OpenFile(path, plat::FILE_READ);
    if (file < 0)
        return 0;
    // One byte more than the image, so that a longer file shows as the wrong size.
    u8 bytes[sizeof(Settings) + 1];
    const s64 size = plat::ReadFile(file, bytes, sizeof bytes);
    plat::CloseFile(file);
    Settings image;
    std::memcpy(&image, bytes, sizeof image);
    if (!CheckSettingsImage(image, size))
        return 0;
    gSettings = image;
    gShowBriefingTip = gSettings.showBriefingTip;
    gShowHexGrid = gSettings.showHexGrid;
    SetMusicVolume(gSettings.musicVolume);
    SetEffectVolume(gSettings.effectsVolume);
    InitSoundSliders();
    return 1;
}

u8 SaveSettings()
{
    DebugPrint("save init file = %d, %d \n", gSettings.musicVolume, gSettings.effectsVolume);
    gSettings.showBriefingTip = gShowBriefingTip;
    gSettings.showHexGrid = gShowHexGrid;
    // The program is ending: a folder that cannot take the file is logged, never asked about
    // in a box nobody may be there to answer. An existing file of another spelling is kept.
    char path[GAME_PATH_SIZE];
    if (!plat::FindFileNoCase(plat::ProgramFolder(), SETTINGS_FILE_NAME, path, sizeof path)
        && !MakeExePath(SETTINGS_FILE_NAME, path)) {
        DebugPrint("ERROR : SaveSettings no path for %s \n", SETTINGS_FILE_NAME);
        return 0;
    }
    if (!plat::ReplaceFile(path, &gSettings, sizeof gSettings)) {
        DebugPrint("ERROR : SaveSettings could not write %s: %s \n", path, plat::LastFileError());
        return 0;
    }
    return 1;
}
