// file_dialog.h -- the open and save dialogs of the developer tools, on the dialog kit.
//
// Five kinds of file, each with its filter, extension, titles and starting folder: 1 map and
// 2 scenario (the scenario folder), 3 equipment and 4 text (the program folder), 5 campaign
// (the scenario folder). The dialog lists the files of one game folder (the user may pick
// another game folder) that match the chosen filter. A name typed or chosen is a plain file
// name inside that folder: no folder separator, no "..". Main thread only.
#pragma once

#include <cstddef>

#include "platform/types.h"

enum FileKind : int {
  FILE_KIND_MAP = 1,
  FILE_KIND_SCENARIO = 2,
  FILE_KIND_EQUIPMENT = 3,
  FILE_KIND_TEXT = 4,
  FILE_KIND_CAMPAIGN = 5,
};

// Lets the user choose an existing file; its full path goes to outPath. Non-zero when a file
// was chosen; 0 (outPath emptied) when cancelled, the kind is not 1-5 or the path does not
// fit.
int ChooseOpenFile(char* outPath, size_t outSize, int kind);
// Lets the user name a file to write; the filter's extension is added to a name that lacks
// it, and an existing file is replaced only after a Yes. Non-zero when a name was chosen.
int ChooseSaveFile(char* outPath, size_t outSize, int kind);

// The dialogs' layout, for tests that click on them: control ids and the template (open
// and save dialogs differ only in their titles).
enum : int {
  FILE_DLG_OK = 1,
  FILE_DLG_CANCEL = 2,
  FILE_DLG_FOLDER = 10,
  FILE_DLG_LIST = 11,
  FILE_DLG_NAME = 12,
  FILE_DLG_TYPE = 13,
};
struct DialogTemplate;
const DialogTemplate* GetFileDialogTemplate();
