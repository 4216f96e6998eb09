// language.cpp -- reads lang.cfg into gLanguageId. No locale call is made: text is CP1252
// and converted where it is drawn.
#include "shell/language.h"

#include <cstring>

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "platform/files.h"

u8 LoadLanguageConfigFile()
{
    gLanguageId = LANGUAGE_ENGLISH;
    char path[1024];
    int file = -1;
    if (plat::FindFileNoCase(plat::ProgramFolder(), LANGUAGE_FILE_NAME, path, sizeof path))
        file = plat::OpenFile(path, plat::FILE_READ);
    if (file < 0) {
        DebugPrint("Failed to open file LoadLanguageConfigFile \n");
        return 0;
    }
    char text[1500];
    const s64 size = plat::ReadFile(file, text, sizeof text);
    plat::CloseFile(file);
    if (size < 0) {
        DebugPrint("Failed to read file LoadLanguageConfigFile \n");
        return 0;
    }
    // Only a file of six bytes or more is judged: fewer leave English.
    if (size < 6)
        return 1;
    if (std::memcmp(text, "german", 6) == 0) {
        DebugPrint("we are german \n");
        gLanguageId = LANGUAGE_GERMAN;
    } else if (std::memcmp(text, "french", 6) == 0) {
        DebugPrint("we are french \n");
        gLanguageId = LANGUAGE_FRENCH;
    }
    return 1;
}
