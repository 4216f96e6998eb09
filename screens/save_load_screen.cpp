// save_load_screen.cpp -- the file screen (modes 9, 10, 11) and the quick save.
//
// Owns the file list and the names of the save being made. The list is rebuilt from the
// folder each time the screen opens; a save goes through a temporary file, so a failed
// save over an existing file leaves that file as it was.
#include "screens/save_load_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/army.h"
#include "game/campaign_progress.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "screens/briefing.h"
#include "screens/screen_text.h"
#include "screens/start_menu.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"
#include "shell/yes_no_box.h"

FileListEntry gFileList[MAX_FILE_LIST];
s16 gFileCount = 0;
s16 gFileListTop = 0;
s16 gSelectedFile = -1;
u8 gSavingFiles = 0;
u8 gListedFileKind = FILE_KIND_SAVE;
char gSaveFileName[SAVE_NAME_SIZE];
s32 gSaveReturnMode = GM_START_MENU;
s32 gLoadSaveReturnMode = GM_START_MENU;

namespace {

enum FileButton : int {
  FILE_ROW_0, FILE_ROW_LAST = FILE_ROW_0 + FILE_ROWS - 1,
  FILE_PAGE_UP, FILE_PAGE_DOWN, FILE_DESCRIPTION, FILE_OK, FILE_CANCEL, FILE_BACKGROUND,
  FILE_BUTTON_COUNT
};

void RestoreFileRowBackground(int index);
void DrawFileListItem(int index);
void OnFileRowClick();
void OnSaveLoadOk();
void SaveLoadHover();

constexpr u16 ROW_FLAGS = HS_PRE_DRAW | HS_POST_DRAW | HS_DISABLED | HS_SHOWN;
constexpr u16 BUTTON_FLAGS = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr s16 ROW_SHAPE = 262;

#define FILE_ROW(k)                                                                                       \
  {.flags = ROW_FLAGS, .left = 229, .top = s16(240 + 27 * (k)), .right = 556, .bottom = s16(259 + 27 * (k)), \
   .shapeId = ROW_SHAPE, .preDraw = RestoreFileRowBackground, .postDraw = DrawFileListItem,              \
   .click = OnFileRowClick, .hover = SaveLoadHover}

Hotspot gFileHotspots[] = {
    FILE_ROW(0), FILE_ROW(1), FILE_ROW(2), FILE_ROW(3), FILE_ROW(4), FILE_ROW(5), FILE_ROW(6), FILE_ROW(7),
    {.flags = BUTTON_FLAGS, .left = 556, .top = 233, .right = 574, .bottom = 243, .shapeId = 110,
     .preDraw = RestoreFileRowBackground, .click = SaveListPageUp, .hover = SaveLoadHover},
    {.flags = BUTTON_FLAGS, .left = 556, .top = 434, .right = 574, .bottom = 444, .shapeId = 109,
     .preDraw = RestoreFileRowBackground, .click = SaveListPageDown, .hover = SaveLoadHover},
    {.flags = HS_POST_DRAW | HS_SHOWN | HS_ACTIVE, .left = 230, .top = 99, .right = 547, .bottom = 211,
     .postDraw = DrawFileListItem, .hover = SaveLoadHover},
    {.flags = BUTTON_FLAGS, .left = 513, .top = 470, .right = 539, .bottom = 496, .shapeId = 98, .textId = 235,
     .preDraw = RestoreFileRowBackground, .click = OnSaveLoadOk, .hover = SaveLoadHover},
    {.flags = BUTTON_FLAGS, .left = 552, .top = 470, .right = 578, .bottom = 496, .shapeId = 88, .textId = 110,
     .preDraw = RestoreFileRowBackground, .click = SaveScreenCancel, .hover = SaveLoadHover},
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 800, .bottom = 600, .hover = SaveLoadHover},
    {.flags = HS_END},
};
#undef FILE_ROW
static_assert(sizeof gFileHotspots / sizeof gFileHotspots[0] == FILE_BUTTON_COUNT + 1);

// The extension of each kind.
const char* const FILE_KIND_EXTENSIONS[FILE_KIND_COUNT] = {".sav", ".csv", ".msv", ".eml", ".rpy", ".scn"};

enum : int {
  TEXT_SAVE_HELP = 235, TEXT_LOAD_HELP = 236, TEXT_SCENARIO_SAVE_HELP = 121, TEXT_SAVED = 240,
  TEXT_NEW_FILE = 266, TEXT_QUICK_SAVE = 449, TEXT_CAMPAIGN_QUICK_SAVE = 450,
  TEXT_SAVE_FAILED = 598, TEXT_LOAD_FAILED = 599,
};
enum : int { AREA_START_DESCRIPTION = 101, AREA_DESCRIPTION = 102, AREA_START_SCRATCH = 103, AREA_SCRATCH = 104 };
constexpr int PANEL_X = 194, PANEL_Y = 78;
constexpr int ROW_HIGHLIGHT = 1;          // frame of gGameFuncShapes
constexpr int START_BACKGROUND = 0;       // frame of gStartShapes
constexpr int DESCRIPTION_CHARS = 200;
constexpr u32 DOUBLE_CLICK_MS = 500;
constexpr u8 TEXT_NORMAL = 9, TEXT_LIT = 11;

u32 gSaveLastClickTime = 0;     // system milliseconds at the last row click
int gDescriptionArea = AREA_DESCRIPTION;
int gScratchArea = AREA_SCRATCH;
DrawContext gDescriptionContext;
int gEntryRow = -1;             // the row a file name is typed in; -1 none
bool gEntryInDescription = false;

bool IsScenarioSave() { return gGameMode == GM_SAVE_SCENARIO || gInEditor; }

const char* FolderOfKind(int kind) { return kind == FILE_KIND_SCENARIO ? gUserDir : gSaveDir; }

FileListEntry* SelectedEntry()
{
  return gSelectedFile >= 0 && gSelectedFile < gFileCount ? &gFileList[gSelectedFile] : nullptr;
}

// The row showing entry e, or -1 when it is off the page.
int RowOfEntry(int e)
{
  const int row = e - gFileListTop;
  return e >= 0 && row >= 0 && row < FILE_ROWS ? row : -1;
}

bool HasSameNameNoCase(const FileListEntry& a, const FileListEntry& b)
{
  const char* x = a.name != nullptr ? a.name : "";
  const char* y = b.name != nullptr ? b.name : "";
  for (;; ++x, ++y) {
    const int cx = std::tolower(static_cast<unsigned char>(*x));
    const int cy = std::tolower(static_cast<unsigned char>(*y));
    if (cx != cy || cx == 0)
      return cx < cy;
  }
}

char* CopyHeapText(const char* text)
{
  const size_t length = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy != nullptr)
    std::memcpy(copy, text, length + 1);
  return copy;
}

void ListFilesForScreen();
void UpdateFileRows();
void DrawFileScreenBackdrop();
void ResetFileSelection();
void SetSelectedDescription();
void RefreshFileRows();
void LoadSelectedGame();
void SaveWithNamePrompt();
bool SaveOverSelectedFile();
void EnterReturnScreenAfterSave(const char* name);
void DrawSaveEntry(const char* text);

}  // namespace

// =========================================================================================
// Mode routines

void EnterSaveLoadScreen()
{
  SetHotspotList(gFileHotspots);
  gActiveButton = -1;
  // 1. Back from a box or an entry: everything stands; after a message the files changed.
  if (IsModalGameMode(gLastGameMode))
    return;
  if (gLastGameMode == GM_MESSAGE_WINDOW) {
    ListFilesForScreen();
    return;
  }
  // 2. OK's help, the description box and where Cancel goes.
  gFileHotspots[FILE_OK].textId = s16(gGameMode == GM_SAVE_GAME   ? TEXT_SAVE_HELP
                                      : gGameMode == GM_LOAD_GAME ? TEXT_LOAD_HELP
                                                                  : TEXT_SCENARIO_SAVE_HELP);
  const bool fromStart = gLoadSaveReturnMode == GM_START_MENU;
  gDescriptionArea = fromStart ? AREA_START_DESCRIPTION : AREA_DESCRIPTION;
  gScratchArea = fromStart ? AREA_START_SCRATCH : AREA_SCRATCH;
  const TextArea& area = gTextAreas[gDescriptionArea];
  gDescriptionContext = DrawContext{area.x1, area.y1, area.x2, area.y2, gScreenContext.surface};
  gSaveReturnMode = (gLastGameMode == GM_LOADSAVE_OPTIONS && !gInEditor) ? gLoadSaveReturnMode : gLastGameMode;
  gSavingFiles = gGameMode != GM_LOAD_GAME ? 1 : 0;
  // 3. The panel over the start picture or the map, saved first: the empty rows are
  // cleared to it.
  DrawFileScreenBackdrop();
  // 4. The files, then nothing selected.
  ListFilesForScreen();
  ResetFileSelection();
}

void DrawSaveLoadScreen()
{
  if (!gRedrawScreen)
    return;
  RestoreBackground();
  DrawHotspotTable(gFileHotspots);
  gRedrawScreen = 0;
  if (gEntryRow >= 0 || gEntryInDescription)
    DrawSaveEntry(gEntryText);   // a frame under a running entry keeps the typed text
}

void SaveScreenCancel()
{
  gRedrawAll = 1;
  SetGameMode(gInEditor ? gLastGameMode : gSaveReturnMode, 1);
}

void SaveListPageUp()
{
  const int top = std::max(0, gFileListTop - FILE_ROWS);
  if (top == gFileListTop)
    return;
  gFileListTop = s16(top);
  RefreshFileRows();
  RequestRedraw(1);
}

void SaveListPageDown()
{
  int top = gFileListTop + FILE_ROWS;
  if (gFileCount < top + FILE_ROWS)
    top = gFileCount - FILE_ROWS;
  top = std::max(0, top);
  if (top == gFileListTop)
    return;
  gFileListTop = s16(top);
  RefreshFileRows();
  RequestRedraw(1);
}

void ListSaveFiles(int kind, bool fresh)
{
  if (kind < 0 || kind >= FILE_KIND_COUNT)
    kind = FILE_KIND_SAVE;
  // 1. Start empty, or after what is listed; a save list begins with the new-file entry.
  if (fresh || gSavingFiles) {
    FreeFileList(gFileList, gFileCount);
    gFileCount = 0;
  }
  if (gSavingFiles) {
    gFileList[0] = FileListEntry{};
    gFileList[0].name = CopyHeapText(TextOf(TEXT_GUI, TEXT_NEW_FILE));
    gFileCount = 1;
  }
  const int first = gSavingFiles ? 1 : 0;
  const int start = gFileCount;
  // 2. The files; folders named like saves are no saves.
  char pattern[16];
  std::snprintf(pattern, sizeof pattern, "*%s", FILE_KIND_EXTENSIONS[kind]);
  const char* folder = FolderOfKind(kind);
  int count = start + ListFiles(gFileList + start, MAX_FILE_LIST - start, folder, pattern, false);
  for (int i = start; i < count;) {
    if (gFileList[i].attributes & FILE_ATTR_FOLDER) {
      FreeFileList(gFileList + i, 1);
      gFileList[i] = gFileList[--count];
      gFileList[count] = FileListEntry{};
      continue;
    }
    ++i;
  }
  gFileCount = s16(count);
  std::sort(gFileList + first, gFileList + count, HasSameNameNoCase);
  // 3. Each new file's description: a save's title, a scenario's description text.
  for (int i = first; i < count; ++i) {
    FileListEntry& entry = gFileList[i];
    if (entry.title != nullptr || entry.name == nullptr)
      continue;
    char path[GAME_PATH_SIZE];
    if (std::snprintf(path, sizeof path, "%s%s", folder, entry.name) >= int(sizeof path))
      continue;
    entry.title = kind == FILE_KIND_SCENARIO ? LoadScenarioDescription(path, nullptr) : ReadSaveTitle(path);
  }
  gFileListTop = 0;
  UpdateFileRows();
  gListedFileKind = u8(kind);
}

void QuickSave()
{
  const bool campaign = gCampaignActive != 0;
  gListedFileKind = campaign ? FILE_KIND_CAMPAIGN : FILE_KIND_SAVE;
  // The name comes from the texts: one that could leave the save folder is not used.
  const char* base = TextOf(TEXT_GUI, campaign ? TEXT_CAMPAIGN_QUICK_SAVE : TEXT_QUICK_SAVE);
  if (!IsPlainFileName(base, SAVE_NAME_CHARS + 1))
    base = campaign ? "campaign_quicksave" : "quicksave";
  char name[SAVE_NAME_SIZE];
  char path[GAME_PATH_SIZE];
  std::snprintf(name, sizeof name, "%s%s", base, FILE_KIND_EXTENSIONS[gListedFileKind]);
  if (!MakeSavePath(name, path) || !SaveGameToFile(path, campaign, false))
    DebugPrint("ERROR : QuickSave %s failed \n", name);
}

namespace {

// =========================================================================================
// Buttons

void RestoreFileRowBackground(int index)
{
  if (index < 0 || index >= FILE_BUTTON_COUNT)
    return;
  const Hotspot& h = gFileHotspots[index];
  TextArea& scratch = gTextAreas[gScratchArea];
  scratch.x1 = h.left;
  scratch.y1 = h.top;
  scratch.x2 = h.right;
  scratch.y2 = h.bottom;
  ClearTextArea(gScratchArea);
}

void DrawFileListItem(int index)
{
  if (index == FILE_DESCRIPTION) {
    ClearTextArea(gDescriptionArea);
    SetTextColorIndex(TEXT_NORMAL);
    PrintXY(0, 0, &gDescriptionContext, "%s", gSaveTitle);
    SetTextColorIndex(0);
    return;
  }
  if (index < FILE_ROW_0 || index > FILE_ROW_LAST)
    return;
  const int e = gFileListTop + index - FILE_ROW_0;
  if (e >= gFileCount || gFileList[e].name == nullptr)
    return;
  const Hotspot& h = gFileHotspots[index];
  const bool lit = index == gActiveButton || (h.flags & HS_CHECKED);
  SetTextColorIndex(lit ? TEXT_LIT : TEXT_NORMAL);
  PrintXY(h.left + 19, h.top + 2, &gScreenContext, "%s", gFileList[e].name);
  SetTextColorIndex(0);
}

void OnFileRowClick()
{
  const int row = gActiveButton - FILE_ROW_0;
  if (row < 0 || row >= FILE_ROWS || gFileListTop + row >= gFileCount)
    return;
  // 1. The selection and its description; OK can act on it now.
  const int old = gSelectedFile;
  gSelectedFile = s16(gFileListTop + row);
  SetSelectedDescription();
  SetButtonActive(FILE_OK, 1);
  DrawHotspot(FILE_OK);
  const s32 mode = gGameMode;
  const u32 now = plat::TimeMs();
  // 2. Saving: a new file or another file asks the name; the same existing file again
  // saves over it.
  if (gSavingFiles) {
    if (gSelectedFile == 0 || gSelectedFile != old) {
      SaveWithNamePrompt();
    } else if (SaveOverSelectedFile()) {
      EnterReturnScreenAfterSave(gFileList[gSelectedFile].name);
    }
  } else if (gSelectedFile == old && now - gSaveLastClickTime < DOUBLE_CLICK_MS) {
    // 3. Loading: a second click on the same file within half a second.
    LoadSelectedGame();
  }
  // 4. The click's time; a screen left above is not touched again.
  gSaveLastClickTime = now;
  if (gGameMode != mode)
    return;
  // 5. The selected file's description (gone when the prompt gave the selection up).
  SetSelectedDescription();
  RefreshFileRows();
}

void OnSaveLoadOk()
{
  if (SelectedEntry() == nullptr)
    return;
  if (!gSavingFiles) {
    LoadSelectedGame();
    return;
  }
  const int row = RowOfEntry(gSelectedFile);
  if (row >= 0)
    gActiveButton = s16(FILE_ROW_0 + row);
  SaveWithNamePrompt();
}

void SaveLoadHover()
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= gHotspotCount)
    return;
  // 1. The old highlight goes.
  if (gHelpButton >= 0 && gHelpButton < FILE_BUTTON_COUNT
      && (gHelpButton < FILE_PAGE_UP || gHelpButton > FILE_DESCRIPTION))
    DrawHotspot(gHelpButton);
  // 2. The new one: a frame round a shown row, the highlight on OK and Cancel.
  const Hotspot& h = gFileHotspots[active];
  if (active <= FILE_ROW_LAST && (h.flags & HS_SHOWN))
    DrawShape(&gScreenContext, &gGameFuncShapes, ROW_HIGHLIGHT, h.left, h.top);
  else if (active == FILE_OK || active == FILE_CANCEL)
    DrawHotspotHighlight();
  ShowHotspotHelp();
}

// =========================================================================================
// Helpers

// Scenarios in the editor, e-mail games, else saves: loading lists campaign saves too.
void ListFilesForScreen()
{
  if (gInEditor) {
    ListSaveFiles(FILE_KIND_SCENARIO, true);
  } else if (gEmailGame) {
    ListSaveFiles(FILE_KIND_EMAIL, true);
  } else if (!gSavingFiles) {
    ListSaveFiles(FILE_KIND_SAVE, true);
    ListSaveFiles(FILE_KIND_CAMPAIGN, false);
  } else {
    ListSaveFiles(gCampaignActive ? FILE_KIND_CAMPAIGN : FILE_KIND_SAVE, true);
  }
}

void UpdateFileRows()
{
  const int shown = std::min<int>(gFileCount, FILE_ROWS);
  for (int row = 0; row < FILE_ROWS; ++row) {
    const u8 on = row < shown ? 1 : 0;
    SetListButtonActive(gFileHotspots, FILE_ROW_0 + row, on);
    gFileHotspots[FILE_ROW_0 + row].flags.Change(on ? HS_SHOWN : 0, on ? 0 : HS_SHOWN);
    if (!on)
      RestoreFileRowBackground(FILE_ROW_0 + row);
  }
  if (gHotspotList == gFileHotspots)
    DrawHotspotTable(gFileHotspots);
}

void DrawFileScreenBackdrop()
{
  if (gLoadSaveReturnMode == GM_START_MENU) {
    DrawShape(&gScreenContext, &gStartShapes, START_BACKGROUND, 0, 0);
    DrawShapeTranslucent(&gScreenContext, &gLoadSaveShapes, 0, PANEL_X, PANEL_Y);   // 60 %
    SaveBackground();
    return;
  }
  // The map view afresh: the back buffer may still hold the option menu.
  DrawPanelBackdrop(&gLoadSaveShapes, 0, PANEL_X, PANEL_Y, true);
}

void ResetFileSelection()
{
  gSelectedFile = -1;
  SetButtonActive(FILE_OK, 0);
  DrawHotspot(FILE_OK);
  gSaveTitle[0] = 0;
  for (int row = FILE_ROW_0; row <= FILE_ROW_LAST; ++row)
    gFileHotspots[row].flags &= u16(~HS_CHECKED);
  gFileListTop = 0;
}

// gSaveTitle := the selected file's description, empty for none. A save made from the
// selection keeps it.
void SetSelectedDescription()
{
  const FileListEntry* selected = SelectedEntry();
  std::snprintf(gSaveTitle, sizeof gSaveTitle, "%.249s",
                selected != nullptr && selected->title != nullptr ? selected->title : "");
}

// The selected row checked, the others not; rows and description drawn again.
void RefreshFileRows()
{
  const int selectedRow = RowOfEntry(gSelectedFile);
  for (int row = 0; row < FILE_ROWS; ++row) {
    Hotspot& h = gFileHotspots[FILE_ROW_0 + row];
    h.flags.Change(row == selectedRow ? HS_CHECKED : 0, row == selectedRow ? 0 : HS_CHECKED);
    DrawHotspot(FILE_ROW_0 + row);
  }
  DrawHotspot(FILE_DESCRIPTION);
}

void LoadSelectedGame()
{
  const FileListEntry* entry = SelectedEntry();
  char path[GAME_PATH_SIZE];
  if (entry == nullptr || entry->name == nullptr || !MakeSavePath(entry->name, path))
    return;
  const bool loaded = LoadGameFromFile(path, gListedFileKind == FILE_KIND_EMAIL);
  gRedrawAll = 1;
  if (!loaded) {
    // The running game is as it was; the player hears why nothing happened.
    ShowFileMessage(entry->name, TEXT_LOAD_FAILED);
    RequestRedraw(1);
    return;
  }
  // An e-mail game: whose turn it is, then that player's name.
  if (gEmailGame) {
    const int player = NextPlayerNotDone();
    SetGameMode(GM_START_MENU, 1);
    gEmailGame = 1;
    if (!CheckEmailPlayerName(player)) {
      gEmailGame = 0;
      return;
    }
    if (NextPlayer(0) == -1)
      NewTurn(true, 0);
    return;
  }
  // The campaign's purchase phase opens on the army roster, once it is there.
  if (gRosterPurchasePhase) {
    SetGameMode(GM_FORCES, 1);
    return;
  }
  RedrawMapObjects();
  SetGameMode(gInEditor ? GM_EDIT_HEX_SETUP : GM_MAIN_MAP, 1);
}

// What the typed name ended with.
enum class NameEnd { CANCELLED, SAVE_NOW, ACCEPTED, RETRY, PASSED_ON };

NameEnd ClassifyNameEnd(int row)
{
  if (gEntryCancelled)
    return NameEnd::CANCELLED;
  if (!gEntryEndedByClick)
    return NameEnd::ACCEPTED;
  ScanButtons(SCAN_HIT_TEST, gDeferredClickX, gDeferredClickY);
  const int hit = gActiveButton;
  if (hit == FILE_ROW_0 + row)
    return gEntryText[0] != 0 ? NameEnd::SAVE_NOW : NameEnd::ACCEPTED;
  if (hit == FILE_PAGE_UP || hit == FILE_PAGE_DOWN || hit == FILE_DESCRIPTION)
    return NameEnd::RETRY;
  if (hit == FILE_OK)
    return NameEnd::ACCEPTED;
  if (hit == FILE_CANCEL)
    return NameEnd::PASSED_ON;
  if (hit >= FILE_ROW_0 && hit <= FILE_ROW_LAST)
    return NameEnd::CANCELLED;
  return NameEnd::RETRY;
}

// The description in its box; false when the player gave up.
bool AskSaveDescription()
{
  const FileListEntry* entry = SelectedEntry();
  char initial[SAVE_TITLE_SIZE];
  std::snprintf(initial, sizeof initial, "%s", entry != nullptr && entry->title != nullptr ? entry->title : "");
  gEntryInDescription = true;
  EnterText(DESCRIPTION_CHARS, 0, initial, DrawSaveEntry);
  gEntryInDescription = false;
  if (gEntryEndedByClick) {
    ScanButtons(SCAN_HIT_TEST, gDeferredClickX, gDeferredClickY);
    if (gActiveButton == FILE_CANCEL) {
      ReplayDeferredClick();
      return false;
    }
  }
  if (gEntryCancelled) {
    gSelectedFile = -1;
    return false;
  }
  std::snprintf(gSaveTitle, sizeof gSaveTitle, "%.249s", gEntryText);
  return true;
}

// Saves under the typed name, with the listed kind's extension.
bool SaveUnderTypedName(const char* typed)
{
  char base[SAVE_NAME_SIZE];
  std::snprintf(base, sizeof base, "%.*s", SAVE_NAME_CHARS, typed);
  StripExtension(base);
  std::snprintf(gSaveFileName, sizeof gSaveFileName, "%s%s", base, FILE_KIND_EXTENSIONS[gListedFileKind]);
  char path[GAME_PATH_SIZE];
  if (IsScenarioSave()) {
    std::snprintf(gScenario.descriptionName, sizeof gScenario.descriptionName, "%.19s", base);
    gScenario.descriptionInUserFolder = 1;
    return MakeUserPath(gSaveFileName, path) && SaveScenario(path, true);
  }
  if (!MakeSavePath(gSaveFileName, path))
    return false;
  if (!SaveGameToFile(path, gListedFileKind == FILE_KIND_CAMPAIGN, gListedFileKind == FILE_KIND_EMAIL)) {
    ShowFileMessage(gSaveFileName, TEXT_SAVE_FAILED);
    return false;
  }
  // The new file replaces the one selected; the old one goes only once the new one stands.
  const FileListEntry* replaced = gSelectedFile > 0 ? SelectedEntry() : nullptr;
  char old[GAME_PATH_SIZE];
  if (replaced != nullptr && replaced->name != nullptr && MakeSavePath(replaced->name, old)
      && std::strcmp(old, path) != 0)
    plat::DeleteFile(old);
  return true;
}

// The file name typed in the selected row, then its description; true once saved.
bool AskSaveName()
{
  const int row = gActiveButton >= FILE_ROW_0 && gActiveButton <= FILE_ROW_LAST ? gActiveButton - FILE_ROW_0
                                                                               : RowOfEntry(gSelectedFile);
  const FileListEntry* entry = SelectedEntry();
  char initial[SAVE_NAME_CHARS + 1] = "";
  if (entry != nullptr && gSelectedFile > 0 && entry->name != nullptr) {
    std::snprintf(initial, sizeof initial, "%s", entry->name);
    StripExtension(initial);
  }
  for (;;) {
    gEntryRow = row;
    EnterText(SAVE_NAME_CHARS, 1, initial, DrawSaveEntry);
    gEntryRow = -1;
    std::snprintf(initial, sizeof initial, "%.20s", gEntryText);
    switch (ClassifyNameEnd(row)) {
      case NameEnd::CANCELLED:
        gSelectedFile = -1;
        return false;
      case NameEnd::RETRY:
        continue;
      case NameEnd::PASSED_ON:
        ReplayDeferredClick();
        return false;
      case NameEnd::SAVE_NOW:
        return SaveUnderTypedName(initial);
      case NameEnd::ACCEPTED:
        break;
    }
    if (initial[0] == 0) {
      gSaveFileName[0] = 0;
      return false;
    }
    if (!IsScenarioSave() && !AskSaveDescription())
      return false;
    return SaveUnderTypedName(initial);
  }
}

void SaveWithNamePrompt()
{
  const bool saved = AskSaveName();
  SetButtonActive(FILE_OK, 1);
  SetButtonActive(FILE_CANCEL, 1);
  if (saved)
    EnterReturnScreenAfterSave(gSaveFileName);
  RequestRedraw(1);
}

// The second click on an existing file saves over it, with its description kept.
bool SaveOverSelectedFile()
{
  const FileListEntry* entry = SelectedEntry();
  char path[GAME_PATH_SIZE];
  if (entry == nullptr || entry->name == nullptr)
    return false;
  std::snprintf(gSaveFileName, sizeof gSaveFileName, "%s", entry->name);
  if (IsScenarioSave())
    return MakeUserPath(entry->name, path) && SaveScenario(path, true);
  if (!MakeSavePath(entry->name, path)
      || !SaveGameToFile(path, gListedFileKind == FILE_KIND_CAMPAIGN, gListedFileKind == FILE_KIND_EMAIL)) {
    ShowFileMessage(entry->name, TEXT_SAVE_FAILED);
    return false;
  }
  return true;
}

// "name text" in a one-button box over the current screen.
// After a save: the box saying so over the screen the save was made from, then that screen
// (the start menu in an e-mail game: the turn goes on in the file).
void EnterReturnScreenAfterSave(const char* name)
{
  const s32 target = gInEditor ? gLastGameMode : gEmailGame ? GM_START_MENU : gLoadSaveReturnMode;
  SetGameMode(target, 0);
  ShowFileMessage(name, TEXT_SAVED);
  if (gGameMode != target)
    SetGameMode(target, 1);
  else
    RequestRedraw(1);
}

// The entry's frame: the typed text with its caret in the row or in the description box.
void DrawSaveEntry(const char* text)
{
  if (gEntryInDescription) {
    ClearTextArea(gDescriptionArea);
    SetTextColorIndex(TEXT_NORMAL);
    DrawInputText(0, text, &gDescriptionContext);
    SetTextColorIndex(0);
    return;
  }
  if (gEntryRow < 0 || gEntryRow >= FILE_ROWS)
    return;
  const Hotspot& h = gFileHotspots[FILE_ROW_0 + gEntryRow];
  RestoreFileRowBackground(FILE_ROW_0 + gEntryRow);
  DrawGuiShape(&gScreenContext, FILE_ROW_0 + gEntryRow, h.left, h.top);
  const DrawContext field{s16(h.left + 19), s16(h.top + 2), h.right, h.bottom, gScreenContext.surface};
  SetTextColorIndex(TEXT_LIT);
  DrawInputText(0, text, &field);
  SetTextColorIndex(0);
}

}  // namespace
