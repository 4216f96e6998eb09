// file_dialog.cpp -- ChooseOpenFile and ChooseSaveFile on the dialog kit.
//
// The dialog's procedure works on one FileDialogState (the caller's out buffer among it).
// The list is rebuilt from the folder whenever the folder or the filter changes.
#include "shell/file_dialog.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "shell/dialog.h"
#include "shell/yes_no_box.h"

namespace {

// Runs one modal dialog for both opening and saving a file. RunFileDialog checks the arguments,
// sets the title and keeps a FileDialogState on its stack, which FileDialogProc gets back as the
// dialog's context. A change of folder or type updates that state and refills the list; OK and a
// double-click both go through TryAccept to AcceptOpen or AcceptSave. Those two write the caller's
// buffer and let the dialog end with 1, while a refused name leaves it open. The title and the
// file list are shared globals, so only one such dialog can run at a time.
constexpr int KIND_COUNT = 5;
constexpr int MAX_LISTED_FILES = 500;
constexpr int NAME_CHARS = 60;

struct FileKindInfo {
  const char* filter;      // the filter's row
  const char* pattern;
  const char* extension;   // added to a saved name without it
  const char* saveTitle;
  const char* openTitle;
};
// The row order follows FileKind: KindInfo reads row kind - 1, so FILE_KIND_TEXT (4) is row 3. The
// type box is filled in the same order, and its selection plus 1 is the kind again.
constexpr FileKindInfo kFileKinds[KIND_COUNT] = {
    {".MAP files (*.map)", "*.map", ".map", "Save Map File", "Open Map File"},
    {".SCN files (*.scn)", "*.scn", ".scn", "Save Scenario File", "Open Scenario File"},
    {".EQP files (*.eqp)", "*.eqp", ".eqp", "Save Equipment File", "Open Equipment File"},
    {".TXT files (*.txt)", "*.txt", ".txt", "Save Text File?", "Open Text File"},
    {".CAM files (*.cam)", "*.cam", ".cam", "Save Campaign File", "Open Campaign File"},
};

// The game folders offered, by row.
struct FolderChoice {
  const char* label;
  const char* path;
};
// BuildChosenPath joins path and name with nothing between them, so each path has to end in its
// own separator.
const FolderChoice kFolders[] = {
    {"Program folder", gExeDir},
    {"Scenarios (SCENZR)", gScenDir},
    {"User scenarios (USERZR)", gUserDir},
    {"Saved games (SAVE)", gSaveDir},
};
// Indexes into kFolders; they must change when its rows move.
constexpr int FOLDER_EXE_ROW = 0, FOLDER_SCEN_ROW = 1;

int StartFolderRow(int kind)
{
  return (kind == FILE_KIND_EQUIPMENT || kind == FILE_KIND_TEXT) ? FOLDER_EXE_ROW : FOLDER_SCEN_ROW;
}

constexpr s16 W = 420, H = 330;
// The name field's maxChars matches the NAME_CHARS + 1 buffer in TryAccept. Vertically the list
// ends at 36 + 194 = 230, ten above the name field, and the buttons end at 298 + 24 = 322, inside
// the height of 330.
constexpr DialogControlDef kFileControls[] = {
    {.kind = DLG_STATIC, .id = 20, .x = 10, .y = 11, .w = 60, .h = 16, .text = "Look in:"},
    {.kind = DLG_COMBO, .id = FILE_DLG_FOLDER, .x = 80, .y = 8, .w = 330, .h = 20},
    {.kind = DLG_LIST, .id = FILE_DLG_LIST, .x = 10, .y = 36, .w = 400, .h = 194},
    {.kind = DLG_STATIC, .id = 21, .x = 10, .y = 243, .w = 70, .h = 16, .text = "File name:"},
    {.kind = DLG_EDIT, .id = FILE_DLG_NAME, .x = 100, .y = 240, .w = 310, .h = 20, .flags = DLG_FILE_NAME,
     .maxChars = NAME_CHARS},
    {.kind = DLG_STATIC, .id = 22, .x = 10, .y = 269, .w = 90, .h = 16, .text = "Files of type:"},
    {.kind = DLG_COMBO, .id = FILE_DLG_TYPE, .x = 100, .y = 266, .w = 310, .h = 20},
    {.kind = DLG_BUTTON, .id = FILE_DLG_OK, .x = 240, .y = 298, .w = 80, .h = 24, .text = "OK", .flags = DLG_DEFAULT},
    {.kind = DLG_BUTTON, .id = FILE_DLG_CANCEL, .x = 330, .y = 298, .w = 80, .h = 24, .text = "Cancel",
     .flags = DLG_CANCEL},
};
// The title is set per call; the two templates differ only in it.
char gFileDialogTitle[40] = "";
// Holds a pointer to the title buffer, so RunFileDialog fills that buffer before it starts the
// dialog.
const DialogTemplate kFileTemplate = {gFileDialogTitle, W, H, kFileControls, int(std::size(kFileControls))};

struct FileDialogState {
  bool save;
  int kind;        // 1-5, the filter shown
  int folderRow;
  char* outPath;
  size_t outSize;
};

// Scratch space for FillFileList; the entries are good only between its ListFiles and FreeFileList
// calls.
FileListEntry gListedFiles[MAX_LISTED_FILES];

const FileKindInfo& KindInfo(int kind) { return kFileKinds[kind - 1]; }

// Compares the last m characters, ignoring case. For "Europe.MAP" and ".map", n is 10 and m is 4,
// so the comparison starts at index 6. The casts matter because tolower is undefined for a
// negative char other than EOF.
bool EndsWithNoCase(const char* text, const char* tail)
{
  const size_t n = std::strlen(text), m = std::strlen(tail);
  if (m > n)
    return false;
  for (size_t k = 0; k < m; ++k)
    if (std::tolower(static_cast<unsigned char>(text[n - m + k])) != std::tolower(static_cast<unsigned char>(tail[k])))
      return false;
  return true;
}

void FillFileList(Dialog* d, const FileDialogState* state)
{
  ClearDialogRows(d, FILE_DLG_LIST);
  const int count = ListFiles(gListedFiles, MAX_LISTED_FILES, kFolders[state->folderRow].path,
                              KindInfo(state->kind).pattern, false);
  for (int k = 0; k < count; ++k)
    if ((gListedFiles[k].attributes & FILE_ATTR_FOLDER) == 0)
      AddDialogRow(d, FILE_DLG_LIST, gListedFiles[k].name);
  // Frees by the full count, which includes the folder entries that got no row.
  FreeFileList(gListedFiles, count);
}

void InitFileDialog(Dialog* d, FileDialogState* state)
{
  // Rows go in by array order because the selected row number is later used directly as the index
  // into kFolders.
  for (const FolderChoice& folder : kFolders)
    AddDialogRow(d, FILE_DLG_FOLDER, folder.label);
  SetDialogSelection(d, FILE_DLG_FOLDER, state->folderRow);
  for (const FileKindInfo& info : kFileKinds)
    AddDialogRow(d, FILE_DLG_TYPE, info.filter);
  SetDialogSelection(d, FILE_DLG_TYPE, state->kind - 1);
  FillFileList(d, state);
}

// The path of a plain name in the dialog's folder; false (with a message) when it is not one
// or the path does not fit.
bool BuildChosenPath(const FileDialogState* state, const char* name, char* path, size_t pathSize)
{
  const char* title = gFileDialogTitle;
  if (!IsPlainFileName(name, NAME_CHARS + 8)) {
    ShowDialogMessage(title, "A file name is one name in this folder: no '/', '\\' or \"..\".");
    return false;
  }
  const int n = std::snprintf(path, pathSize, "%s%s", kFolders[state->folderRow].path, name);
  // snprintf returns the length it needed, so a result equal to pathSize already means the last
  // character was cut off for the terminator.
  if (n < 0 || size_t(n) >= pathSize) {
    ShowDialogMessage(title, "The file name is too long.");
    return false;
  }
  return true;
}

// OK on the open dialog: the file must exist (a name without the extension finds it too).
bool AcceptOpen(const FileDialogState* state, const char* name)
{
  char path[GAME_PATH_SIZE];
  if (!BuildChosenPath(state, name, path, sizeof path))
    return false;
  char real[GAME_PATH_SIZE];
  bool found = ResolveGamePath(path, real, sizeof real);
  // The name is tried as typed first. With the scenario filter, "Ardennes" is looked up as it is
  // and then as "Ardennes.scn"; "Ardennes.scn" gets no second try, since it already ends in the
  // extension.
  if (!found && !EndsWithNoCase(name, KindInfo(state->kind).extension)) {
    char withExtension[GAME_PATH_SIZE];
    std::snprintf(withExtension, sizeof withExtension, "%s%s", path, KindInfo(state->kind).extension);
    found = ResolveGamePath(withExtension, real, sizeof real);
  }
  if (!found) {
    char text[200];
    std::snprintf(text, sizeof text, "%s was not found in this folder.", name);
    ShowDialogMessage(gFileDialogTitle, text);
    return false;
  }
  // The path needs one byte more than its length: with outSize 64, 63 characters fit and 64 do
  // not. The caller's buffer is not touched on refusal.
  if (std::strlen(real) >= state->outSize)
    return false;
  std::snprintf(state->outPath, state->outSize, "%s", real);
  return true;
}

// OK on the save dialog: the extension is added, and an existing file needs a Yes.
bool AcceptSave(const FileDialogState* state, const char* typed)
{
  // Room for the longest typed name with an extension: 60 characters plus 4 and the terminator
  // make 65 of the 68 bytes.
  char name[NAME_CHARS + 8];
  std::snprintf(name, sizeof name, "%s", typed);
  const char* extension = KindInfo(state->kind).extension;
  if (!EndsWithNoCase(name, extension))
    std::strncat(name, extension, sizeof name - std::strlen(name) - 1);
  char path[GAME_PATH_SIZE];
  if (!BuildChosenPath(state, name, path, sizeof path))
    return false;
  char real[GAME_PATH_SIZE];
  // The check runs on the name with its extension already added, so typing "test" with the map
  // filter asks about an existing "test.map".
  if (ResolveGamePath(path, real, sizeof real)) {
    char question[200];
    std::snprintf(question, sizeof question, "%s already exists. Replace it?", name);
    if (!AskYesNo(question, 1))
      return false;
    std::snprintf(path, sizeof path, "%s", real);   // the same file, whatever its case
  }
  if (std::strlen(path) >= state->outSize)
    return false;
  std::snprintf(state->outPath, state->outSize, "%s", path);
  return true;
}

// An empty name is ignored without a message. The dialog ends with 1 only after the accept
// function has filled outPath, which is what lets RunFileDialog trust that result.
void TryAccept(Dialog* d, const FileDialogState* state)
{
  char name[NAME_CHARS + 1];
  GetDialogItemText(d, FILE_DLG_NAME, name, sizeof name);
  if (name[0] == 0)
    return;
  if (state->save ? AcceptSave(state, name) : AcceptOpen(state, name))
    EndDialog(d, 1);
}

void FileDialogProc(Dialog* d, int message, int control, int event)
{
  FileDialogState* state = static_cast<FileDialogState*>(GetDialogContext(d));
  // Handled before the switch, because the boxes and the list must be filled before a control's
  // event can be read against them.
  if (message == DLG_INIT) {
    InitFileDialog(d, state);
    return;
  }
  switch (control) {
    case FILE_DLG_OK: TryAccept(d, state); break;
    case FILE_DLG_CANCEL: EndDialog(d, 0); break;
    case FILE_DLG_LIST: {
      const int row = GetListSelection(d, FILE_DLG_LIST);
      if (row < 0)
        break;
      char name[DLG_TEXT_SIZE];
      GetDialogRowText(d, FILE_DLG_LIST, row, name, sizeof name);   // the row is the file's name
      // The name goes through the edit field even on a double-click, because TryAccept reads it
      // from there. OK and a double-click therefore get the same checks.
      SetDialogItemText(d, FILE_DLG_NAME, name);
      if (event == DLG_DBLCLK)
        TryAccept(d, state);
      break;
    }
    case FILE_DLG_FOLDER:
      // The row must not be negative, since FillFileList uses it as an index into kFolders.
      if (event == DLG_SELCHANGE && GetComboSelection(d, FILE_DLG_FOLDER) >= 0) {
        state->folderRow = GetComboSelection(d, FILE_DLG_FOLDER);
        FillFileList(d, state);
      }
      break;
    case FILE_DLG_TYPE:
      if (event == DLG_SELCHANGE && GetComboSelection(d, FILE_DLG_TYPE) >= 0) {
        state->kind = GetComboSelection(d, FILE_DLG_TYPE) + 1;
        FillFileList(d, state);
      }
      break;
  }
}

int RunFileDialog(char* outPath, size_t outSize, int kind, bool save)
{
  if (outPath == nullptr || outSize == 0)
    return 0;
  // Emptied before the kind is checked, so a caller that passes a bad kind gets an empty string
  // and not its old contents.
  outPath[0] = 0;
  if (kind < 1 || kind > KIND_COUNT) {
    DebugPrint("ERROR : file dialog kind %d \n", kind);
    return 0;
  }
  std::snprintf(gFileDialogTitle, sizeof gFileDialogTitle, "%s",
                save ? KindInfo(kind).saveTitle : KindInfo(kind).openTitle);
  FileDialogState state{save, kind, StartFolderRow(kind), outPath, outSize};
  const int result = RunDialog(&kFileTemplate, FileDialogProc, &state);
  // A result other than 1 empties the path again, so a non-empty outPath always goes with a return
  // of 1.
  if (result != 1)
    outPath[0] = 0;
  return result == 1 ? 1 : 0;
}

}  // namespace

int ChooseOpenFile(char* outPath, size_t outSize, int kind) { return RunFileDialog(outPath, outSize, kind, false); }

int ChooseSaveFile(char* outPath, size_t outSize, int kind) { return RunFileDialog(outPath, outSize, kind, true); }

const DialogTemplate* GetFileDialogTemplate() { return &kFileTemplate; }
