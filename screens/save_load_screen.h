// save_load_screen.h -- the file screen of modes 9 (save a game), 10 (load a game) and 11
// (the editor's scenario save), and the quick save.
//
// An eight-row list of the save folder's files (the user folder's scenarios in the editor)
// paged by eight, the selected file's description, OK and Cancel. Saving asks a file name
// in the row, then a description; loading continues the loaded game, or for an e-mail game
// asks whose turn it is. Main thread only.
#pragma once

#include "game/game_files.h"
#include "platform/types.h"

constexpr int MAX_FILE_LIST = 500;
constexpr int FILE_ROWS = 8;
constexpr int SAVE_NAME_SIZE = 100;
constexpr int SAVE_NAME_CHARS = 20;   // a typed file name, without its extension

// File kinds: each lists one extension, kinds 0-4 in the save folder, 5 in the user folder.
enum : u8 {
  FILE_KIND_SAVE = 0,
  FILE_KIND_CAMPAIGN = 1,
  FILE_KIND_NETWORK = 2,   // listed only; nothing writes it
  FILE_KIND_EMAIL = 3,
  FILE_KIND_REPLAY = 4,    // listed only
  FILE_KIND_SCENARIO = 5,
  FILE_KIND_COUNT = 6,
};

extern FileListEntry gFileList[MAX_FILE_LIST];   // titles hold each file's description
extern s16 gFileCount;
extern s16 gFileListTop;          // entry in row 0
extern s16 gSelectedFile;         // -1 none
extern u8 gSavingFiles;           // modes 9 and 11: entry 0 is the new-file entry
extern u8 gListedFileKind;        // of the last listing (and of the last quick save)
extern char gSaveFileName[SAVE_NAME_SIZE];   // name and extension of the file saved last
extern s32 gSaveReturnMode;       // Cancel goes back there
extern s32 gLoadSaveReturnMode;   // set by whoever opens these screens: 2 start, 5 map, 25 roster

// Mode table routines of modes 9-11 and their Esc (Cancel).
void EnterSaveLoadScreen();
void DrawSaveLoadScreen();
void SaveScreenCancel();
// Up and Down: eight entries back or on; the last page ends with the last entry.
void SaveListPageUp();
void SaveListPageDown();

// Fills the list with the files of a kind (fresh: empty first; saving: the new-file entry
// first; otherwise appended) and their descriptions, sorted by name.
void ListSaveFiles(int kind, bool fresh);

// Saves without a screen: GUI text 449 + ".sav", in a campaign GUI text 450 + ".csv".
// Nothing is shown; a failure is only logged.
void QuickSave();
