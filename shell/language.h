// language.h -- the language word file lang.cfg in the program folder.
#pragma once

#include "platform/types.h"

constexpr const char* LANGUAGE_FILE_NAME = "lang.cfg";

// Sets gLanguageId from the first six characters of lang.cfg: exactly "german" gives
// German, exactly "french" French (case-sensitive); anything else, a file shorter than six
// bytes or no file leaves English. 0 when the file cannot be opened or read.
u8 LoadLanguageConfigFile();
