// settings_test.cpp -- korvane.int and lang.cfg: defaults, good files and refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "shell/app_state.h"
#include "shell/language.h"
#include "shell/map_surface.h"
#include "shell/settings.h"
#include "tests/support/temp_folder.h"

namespace {

// Puts real files in a temporary folder, runs the settings and language code on them and checks
// return values, globals, log text and saved bytes. The helper starts from the defaults, changes
// four fields and copies the struct raw, so the file layout is the struct's own memory layout. The
// fixture must redirect the program folder before InitGamePaths, and it sets both option globals
// to known values before a test body runs.
std::vector<u8> MakeSettingsImage(s16 music, s16 effects, u8 grid, u8 tip)
{
    Settings settings;
    SetDefaultSettings(&settings);
    settings.musicVolume = music;
    settings.effectsVolume = effects;
    settings.showHexGrid = grid;
    settings.showBriefingTip = tip;
    std::vector<u8> image(sizeof settings);
    std::memcpy(image.data(), &settings, sizeof settings);
    return image;
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::SetProgramFolder(mFolder.Path().c_str());
        InitGamePaths();
        // These start as the opposite of what the good file holds (tip 0, grid 1), so a load that
        // applied nothing would be noticed.
        gShowBriefingTip = 1;
        gShowHexGrid = 0;
        StartLogCapture();
    }
    void TearDown() override { StopLogCapture(); }
    TempFolder mFolder;
};

}  // namespace

TEST_F(SettingsTest, MissingFileKeepsDefaultsAndAppliesNothing)
{
    EXPECT_EQ(LoadSettings(), 0);
    EXPECT_EQ(gSettings.musicVolume, 100);
    EXPECT_EQ(gSettings.effectsVolume, 100);
    EXPECT_EQ(gSettings.musicOn, 1);
    EXPECT_EQ(gSettings.effectsOn, 1);
    EXPECT_EQ(gShowBriefingTip, 1);
    EXPECT_EQ(gShowHexGrid, 0);
}

TEST_F(SettingsTest, GoodFileIsApplied)
{
    mFolder.Put("KORVANE.INT", MakeSettingsImage(40, 70, 1, 0));   // found whatever its case
    EXPECT_EQ(LoadSettings(), 1);
    EXPECT_EQ(gSettings.musicVolume, 40);
    EXPECT_EQ(gSettings.effectsVolume, 70);
    EXPECT_EQ(gShowHexGrid, 1);
    EXPECT_EQ(gShowBriefingTip, 0);
}

TEST_F(SettingsTest, RefusesWrongSizeAndVolumesOutsideRange)
{
    struct Case {
        const char* what;
        std::vector<u8> image;
    };
    std::vector<u8> shortImage = MakeSettingsImage(40, 40, 1, 0);
    // The saved form is 40 bytes, so 39 and 41 are the nearest wrong sizes.
    shortImage.resize(39);
    std::vector<u8> longImage = MakeSettingsImage(40, 40, 1, 0);
    longImage.push_back(0);
    const Case cases[] = {
        {"short", shortImage},
        {"long", longImage},
        {"music 101", MakeSettingsImage(101, 40, 1, 0)},
        {"effects -1", MakeSettingsImage(40, -1, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLogCapture();
        // The refused images carry grid 1, so this must be 0 again for the last check to show that
        // nothing was applied.
        gShowHexGrid = 0;
        mFolder.Put("korvane.int", c.image);
        EXPECT_EQ(LoadSettings(), 0);
        EXPECT_TRUE(LogContains("ERROR : LoadSettings"));
        // The "effects -1" image has a valid music volume of 40, yet 100 is expected: one bad
        // field rejects the whole file.
        EXPECT_EQ(gSettings.musicVolume, 100);
        EXPECT_EQ(gShowHexGrid, 0);
    }
}

TEST_F(SettingsTest, SaveWritesTheFortyBytesWithTheOptions)
{
    LoadSettings();
    gSettings.musicVolume = 55;
    // The two options live in globals outside gSettings, and SaveSettings has to gather them into
    // the file.
    gShowHexGrid = 1;
    gShowBriefingTip = 0;
    EXPECT_EQ(SaveSettings(), 1);
    EXPECT_TRUE(LogContains("save init file = 55, 100 \n"));
    // Volumes are 16-bit, low byte first, so 55 gives byte 0 = 55 and byte 1 = 0. Comparing whole
    // vectors also fixes the length and the zero bytes up to 39.
    std::vector<u8> expected(40, 0);
    expected[0] = 55;
    expected[2] = 100;
    expected[4] = 127;
    expected[6] = 127;
    expected[8] = 1;
    expected[9] = 1;
    expected[10] = 1;
    expected[11] = 0;
    EXPECT_EQ(mFolder.Get("korvane.int"), expected);
}

TEST_F(SettingsTest, LanguageWordPicksTheLanguage)
{
    struct Case {
        const char* text;
        s32 language;
    };
    // The match is a case-sensitive prefix test: "frenchfries" passes, while "frenc" and "German"
    // fall back to English. An empty file still counts as loaded and returns 1.
    const Case cases[] = {
        {"german", LANGUAGE_GERMAN},   {"german\r\n", LANGUAGE_GERMAN}, {"frenchfries", LANGUAGE_FRENCH},
        {"German", LANGUAGE_ENGLISH},  {"frenc", LANGUAGE_ENGLISH},     {"", LANGUAGE_ENGLISH},
        {"english", LANGUAGE_ENGLISH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mFolder.Put("lang.cfg", std::string(c.text));
        EXPECT_EQ(LoadLanguageConfigFile(), 1);
        EXPECT_EQ(gLanguageId, c.language);
    }
    ClearLogCapture();
    plat::DeleteFile(mFolder.Join("lang.cfg").c_str());
    EXPECT_EQ(LoadLanguageConfigFile(), 0);
    EXPECT_EQ(gLanguageId, LANGUAGE_ENGLISH);
    EXPECT_TRUE(LogContains("Failed to open file LoadLanguageConfigFile \n"));
}
