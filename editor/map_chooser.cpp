// map_chooser.cpp -- GM_MAP_CHOOSER: thirteen rows of map names paged by thirteen, the
// toolbar and Continue, which loads the chosen map into the new scenario.
//
// Owns the map list. It lives from the enter routine until the page is left; every way out
// frees it. Only names that fit the scenario's 20-byte map field with their terminator are
// listed, so that the field never needs cutting.
#include "editor/map_chooser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/editor_pages.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "screens/scenario_select.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Lets the user pick one map file by name and load it into the scenario. EnterMapChooser builds
// the sorted list and the draw routine shows a window of it that starts at gMapListTop. Rows are
// hotspots, so a row's entry is always gMapListTop plus its place among the rows, both when it is
// drawn and when it is clicked. Paging moves only the window, a click moves only the selection,
// and both end in RefreshMapListRows. Continue reads the selected name, loads the map, copies the
// name and only then frees the list.
s16 gMapListCount = 0;
s16 gMapListSel = -1;
s16 gMapListTop = 0;

namespace {

// The values are positions in gMapChooserButtons, so the enum and the table must keep the same
// order. With ten toolbar buttons the rows are 10 to 22, and button 12 is row 2.
enum ChooserButton : int {
  MAP_ROW_0 = EDIT_TB_COUNT,
  MAP_ROW_LAST = MAP_ROW_0 + 12,
  MAP_UP,
  MAP_DOWN,
  MAP_CONTINUE,
  MAP_CATCHER,
  MAP_BUTTON_COUNT
};
constexpr int MAP_ROWS = MAP_ROW_LAST - MAP_ROW_0 + 1;
static_assert(MAP_ROWS == 13);

constexpr int TEXT_TITLE = 538;
constexpr int ROW_HIGHLIGHT = 1;   // of the MG_SNAP shapes
constexpr u8 SELECTED_COLOUR = 8, TEXT_COLOUR = 9;

// Each name is a heap copy owned by this list. Slots from gMapListCount on are null, and a slot
// below it is null if its copy failed.
char* gMapList[MAX_MAP_LIST];
// Scratch space for ListFiles; BuildMapList hands its entries back before it returns.
FileListEntry gMapFiles[MAX_MAP_LIST];

void ChooserToolbarClick();
void ChooserHover();
void SelectMapListRow();
void MapChooserContinue();
void DrawMapListRow(int index);

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;

#define TOOLBAR(i) MakeEditorToolbarButton(i, ChooserToolbarClick, ChooserHover, RestoreButtonBackground)
// Rows are 33 pixels apart and 26 high: row 0 spans 119 to 145, row 12 spans 515 to 541. The name
// is not part of the shape, so DrawMapListRow prints it after the row is drawn.
#define MAP_ROW(k)                                                                                   \
  {.flags = BUTTON | HS_POST_DRAW, .left = 81, .top = s16(119 + 33 * (k)), .right = 347,                \
   .bottom = s16(145 + 33 * (k)), .shapeId = 155, .textId = 130, .preDraw = RestoreButtonBackground,     \
   .postDraw = DrawMapListRow, .click = SelectMapListRow, .hover = ChooserHover}

Hotspot gMapChooserButtons[] = {
    TOOLBAR(0), TOOLBAR(1), TOOLBAR(2), TOOLBAR(3), TOOLBAR(4),
    TOOLBAR(5), TOOLBAR(6), TOOLBAR(7), TOOLBAR(8), TOOLBAR(9),
    MAP_ROW(0), MAP_ROW(1), MAP_ROW(2), MAP_ROW(3), MAP_ROW(4), MAP_ROW(5), MAP_ROW(6),
    MAP_ROW(7), MAP_ROW(8), MAP_ROW(9), MAP_ROW(10), MAP_ROW(11), MAP_ROW(12),
    {.flags = BUTTON | HS_FIRE_ON_PRESS, .left = 352, .top = 119, .right = 368, .bottom = 127, .shapeId = 110,
     .preDraw = RestoreButtonBackground, .click = MapListPageUp, .hover = ChooserHover},
    {.flags = BUTTON | HS_FIRE_ON_PRESS, .left = 352, .top = 532, .right = 368, .bottom = 540, .shapeId = 109,
     .preDraw = RestoreButtonBackground, .click = MapListPageDown, .hover = ChooserHover},
    {.flags = BUTTON, .left = 664, .top = 516, .right = 689, .bottom = 541, .shapeId = 98, .textId = 440,
     .preDraw = RestoreButtonBackground, .click = MapChooserContinue, .hover = ChooserHover},
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 799, .bottom = 599, .hover = ChooserHover},
    {.flags = HS_END},
};
#undef MAP_ROW
#undef TOOLBAR
// The extra entry is the HS_END terminator. A button added to the enum or the table alone stops
// the build here.
static_assert(sizeof gMapChooserButtons / sizeof gMapChooserButtons[0] == MAP_BUTTON_COUNT + 1);

// Goes through all slots and nulls them, so a second call does no harm. With the count at 0,
// GetMapListName gives null for whatever selection is left over.
void FreeMapList()
{
  for (char*& name : gMapList) {
    std::free(name);
    name = nullptr;
  }
  gMapListCount = 0;
}

// Case-insensitive order: "alps" before "Baltic".
bool IsNameBefore(const char* a, const char* b)
{
  // A null row counts as an empty name, so it sorts ahead of the real ones instead of being
  // dereferenced.
  const char* x = a != nullptr ? a : "";
  const char* y = b != nullptr ? b : "";
  for (; *x != 0 && *y != 0; ++x, ++y) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // accented letters.
    const int cx = std::tolower(static_cast<unsigned char>(*x)), cy = std::tolower(static_cast<unsigned char>(*y));
    if (cx != cy)
      return cx < cy;
  }
  // When one name is the start of the other, the shorter comes first. Equal names give false, as a
  // sort comparison must.
  return *x == 0 && *y != 0;
}

// The caller owns the copy and releases it with free. Null means that memory ran out.
char* CopyName(const char* name)
{
  const size_t size = std::strlen(name) + 1;
  char* copy = static_cast<char*>(std::calloc(size, 1));
  if (copy != nullptr)
    std::memcpy(copy, name, size);
  return copy;
}

// Replaces the old list, so it may be called again without leaking names. The paging and selection
// are left to the caller.
void BuildMapList()
{
  FreeMapList();
  const int found = ListFiles(gMapFiles, MAX_MAP_LIST, gScenDir, "*.map", false);
  if (found == 0)
    DebugPrint("ERROR : No *.map files in current directory!\n");
  for (int i = 0; i < found; ++i) {
    const char* name = gMapFiles[i].name;
    if (name == nullptr)
      continue;
    // The ".map" counts too: with a 20-byte field a 19-character name still fits beside its
    // terminator, and a 20-character one is skipped.
    if (std::strlen(name) >= size_t(SCEN_NAME_SIZE)) {
      DebugPrint("ERROR : BuildMapList name too long for a scenario: %s \n", name);
      continue;
    }
    // A failed copy leaves its row empty; the count still includes it.
    gMapList[gMapListCount++] = CopyName(name);
  }
  // The names were copied above, so the file entries can go now.
  FreeFileList(gMapFiles, found);
  std::stable_sort(gMapList, gMapList + gMapListCount, IsNameBefore);
}

// Sets the checked flag before each draw so that the row appears in its new state. With the top at
// 13 and entry 15 selected, row 2 is checked; a selection of -1 or on another page checks none.
void RefreshMapListRows()
{
  for (int row = 0; row < MAP_ROWS; ++row) {
    Hotspot& h = gMapChooserButtons[MAP_ROW_0 + row];
    h.flags = gMapListTop + row == gMapListSel ? u16(h.flags | HS_CHECKED) : u16(h.flags & ~HS_CHECKED);
    DrawHotspot(MAP_ROW_0 + row);
  }
}

// Runs as the rows' post-draw routine and receives the hotspot's index, not the list entry. Rows
// past the last name stay blank.
void DrawMapListRow(int index)
{
  if (index < MAP_ROW_0 || index > MAP_ROW_LAST)
    return;
  const int e = gMapListTop + index - MAP_ROW_0;
  const char* name = GetMapListName(e);
  if (name == nullptr)
    return;
  char shown[SCEN_NAME_SIZE];
  // Works on a copy because StripExtension changes its argument, while LoadMap and the scenario
  // need the name with its ".map". Nothing is cut: BuildMapList admitted only names that fit this
  // size.
  std::snprintf(shown, sizeof shown, "%s", name);
  StripExtension(shown);
  const Hotspot& h = gMapChooserButtons[index];
  SetTextColorIndex(e == gMapListSel ? SELECTED_COLOUR : TEXT_COLOUR);
  PrintCentredInRect(h.left, h.top + 7, h.right, h.bottom, &gScreenContext, "%s", shown);
  SetTextColorIndex(0);
}

// A click on a blank row is stored as well; GetMapListName then returns null and Continue does
// nothing.
void SelectMapListRow()
{
  gMapListSel = s16(gMapListTop + gActiveButton - MAP_ROW_0);
  RefreshMapListRows();
}

void MapChooserContinue()
{
  const char* name = GetMapListName(gMapListSel);
  if (name == nullptr)
    return;
  // A map without its picture cannot be edited: the page stays, as for a failed load.
  if (!LoadMap(name, true) || gCurrentMap == -1)
    return;
  // The name points into the list, so it must be copied before FreeMapList.
  std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "%s", name);
  FreeMapList();
  SetGameMode(GM_EDIT_GAME_CONFIG, 1);
}

void ChooserToolbarClick() { RunEditorToolbarClick(gActiveButton, FreeMapList); }

// The up and down arrows and the full-screen catcher fall through to no mark.
int ChooserMarkOf(int button)
{
  if (button < EDIT_TB_COUNT || button == MAP_CONTINUE)
    return EDIT_MARK_FRAME;
  if (button >= MAP_ROW_0 && button <= MAP_ROW_LAST)
    return ROW_HIGHLIGHT;
  return EDIT_MARK_NONE;
}

void ChooserHover() { RunEditorPageHover(ChooserMarkOf); }

}  // namespace

// The list keeps ownership, so the pointer is good only until FreeMapList. Null can also mean an
// entry whose copy failed.
const char* GetMapListName(int i)
{
  return (i >= 0 && i < gMapListCount) ? gMapList[i] : nullptr;
}

void EnterMapChooser()
{
  SetHotspotList(gMapChooserButtons);
  // Back from a wait or a text entry, the list is still there; building it again would lose the
  // user's selection and page.
  if (gLastGameMode == GM_TIMED_WAIT || gLastGameMode == GM_TEXT_ENTRY)
    return;
  BuildMapList();
  gMapListSel = gMapListCount > 0 ? 0 : -1;
  gMapListTop = 0;
  SetEditorToolbarStates(EDIT_TB_MAP, -1);
}

void DrawMapChooser()
{
  if (!gRedrawScreen)
    return;
  DrawShape(&gScreenContext, &gStartShapes, 0, 0, 0);
  DrawAllHotspots();
  gRedrawScreen = 0;
  SetTextColorIndex(TEXT_COLOUR);
  PrintCentredInRect(94, 103, 334, 116, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_TITLE));
  SetTextColorIndex(0);
  // Comes after DrawAllHotspots because only this call brings the checked flags in line with the
  // current selection.
  RefreshMapListRows();
}

// The toolbar handler reads gActiveButton, so setting it first makes Escape act as a click on the
// leave button.
void MapChooserEscape()
{
  gActiveButton = EDIT_TB_LEAVE;
  ChooserToolbarClick();
}

// Stops at the first entry: from a top of 7 it goes to 0, not -6. If nothing moves, nothing is
// redrawn.
void MapListPageUp()
{
  const int top = std::max(gMapListTop - MAP_ROWS, 0);
  if (top == gMapListTop)
    return;
  gMapListTop = s16(top);
  RefreshMapListRows();
}

// With 30 names the top goes 0, 13, 17 and then stays, so the last page is full and repeats some
// names. With fewer than 13 names the subtraction is negative and the top is held at 0.
void MapListPageDown()
{
  int top = gMapListTop + MAP_ROWS;
  if (top + MAP_ROWS >= gMapListCount)
    top = gMapListCount - MAP_ROWS;
  top = std::max(top, 0);
  if (top == gMapListTop)
    return;
  gMapListTop = s16(top);
  RefreshMapListRows();
}
