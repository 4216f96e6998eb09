// game_files.cpp -- the game folders, path builders, whole-file loads and safe file creation.
//
// Owns the folder strings, gScratchText and gLanguageId. Only platform/files.h touches the
// file system.
#include "game/game_files.h"

char gExeDir[GAME_PATH_SIZE];
char gSaveDir[GAME_PATH_SIZE];
char gUserDir[GAME_PATH_SIZE];
char gScenDir[GAME_PATH_SIZE];
char gWavDir[GAME_PATH_SIZE];
char gCineDir[GAME_PATH_SIZE];
char gMapDir[GAME_PATH_SIZE];
char gScratchText[SCRATCH_TEXT_SIZE];
s32 gLanguageId = LANGUAGE_ENGLISH;
