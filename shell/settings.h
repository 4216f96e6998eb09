// settings.h -- the settings file korvane.int (40 bytes in the program folder) and its image.
//
// The sound code reads musicOn and effectsOn in place and updates the two volumes; the hex
// grid and briefing tip bytes are copied from their globals only when the file is saved.
#pragma once

#include <cstddef>

#include "platform/types.h"

#pragma pack(push, 1)
struct Settings {
    s16 musicVolume;       // percent 0-100
    s16 effectsVolume;     // percent 0-100
    s16 reserved1;         // written as 127, never read
    s16 reserved2;         // written as 127, never read
    u8 musicOn;            // 1 on, 0 off
    u8 effectsOn;
    u8 showHexGrid;        // gShowHexGrid when saved
    u8 showBriefingTip;    // gShowBriefingTip when saved
    u8 unused[28];         // zero
};
#pragma pack(pop)
static_assert(sizeof(Settings) == 40);
static_assert(offsetof(Settings, effectsVolume) == 2);
static_assert(offsetof(Settings, reserved1) == 4);
static_assert(offsetof(Settings, musicOn) == 8);
static_assert(offsetof(Settings, effectsOn) == 9);
static_assert(offsetof(Settings, showHexGrid) == 10);
static_assert(offsetof(Settings, showBriefingTip) == 11);

constexpr const char* SETTINGS_FILE_NAME = "korvane.int";

extern Settings gSettings;

// The defaults: both volumes 100, music and effects on, 127 in the reserved words.
void SetDefaultSettings(Settings* settings);

// Puts the defaults into gSettings, then reads korvane.int and applies it (briefing tip, hex
// grid, both volumes). 0 when the file is missing (defaults kept, nothing applied) or has the
// wrong size or content (logged; defaults kept).
u8 LoadSettings();

// Copies the briefing tip and hex grid options into gSettings and writes the 40 bytes
// (endgame). 0 when the file cannot be written: logged with the reason, no box.
u8 SaveSettings();
