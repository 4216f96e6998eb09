// scenario_list.cpp -- GM_EDIT_SCENARIO_LIST: the new-scenario row and eleven title rows of
// the scenario and user folders, paged by eleven, the description of the selected one, the
// toolbar and Continue.
//
// Entered from the start menu, the editor starts on a cleared scenario with the defaults;
// coming back from another page keeps the scenario being edited. The list lives while the
// page is shown: every way out frees it.
#include "editor/scenario_list.h"

#include "editor/editor_pages.h"
#include "editor/editor_scenario.h"
#include "game/map.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "screens/scenario_select.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

namespace {

// The page keeps three values: the list in gScenarioList, the selected entry in gScenarioSel (-1
// for the new-scenario row) and the first entry shown in gEditListTop. Entering installs the
// hotspots and builds the list, drawing waits for gRedrawScreen, and a click changes the selection
// or the top and then repaints the rows through RefreshScenarioListRows. A button's number is its
// position in gScenarioListButtons, so handlers work out the row from gActiveButton and add
// gEditListTop to reach the entry. Continue either clears the scenario and goes to the map
// chooser, or loads the selected entry and goes to the settings.
enum ListButton : int {
  LIST_NEW_ROW = EDIT_TB_COUNT,
  LIST_ROW_0,
  LIST_ROW_LAST = LIST_ROW_0 + 10,
  LIST_UP,
  LIST_DOWN,
  LIST_CONTINUE,
  LIST_CATCHER,
  LIST_BUTTON_COUNT
};
constexpr int LIST_ROWS = LIST_ROW_LAST - LIST_ROW_0 + 1;
static_assert(LIST_ROWS == 11);

constexpr int TEXT_NEW_ROW = 536, TEXT_TITLE = 537;
constexpr int TITLE_AREA = 150, DESCRIPTION_AREA = 270;
constexpr int ROW_HIGHLIGHT = 1;   // of the MG_SNAP shapes
constexpr u8 SELECTED_COLOUR = 8, TEXT_COLOUR = 9;

void ListToolbarClick();
void ListHover();
void SelectNewScenarioRow();
void SelectScenarioListRow();
void ScenarioListPageUp();
void ScenarioListPageDown();
void ScenarioListContinue();
void DrawScenarioListRow(int index);

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;

#define TOOLBAR(i) MakeEditorToolbarButton(i, ListToolbarClick, ListHover, RestoreButtonBackground)
// Row k starts 33 pixels below the one before it: row 0 spans 185 to 211 and row 10 spans 515 to
// 541, next to the arrows at 186 and 532.
#define LIST_ROW(k)                                                                                  \
  {.flags = BUTTON | HS_POST_DRAW, .left = 81, .top = s16(185 + 33 * (k)), .right = 347,                \
   .bottom = s16(211 + 33 * (k)), .shapeId = 155, .textId = 578, .preDraw = RestoreButtonBackground,     \
   .postDraw = DrawScenarioListRow, .click = SelectScenarioListRow, .hover = ListHover}

// The order must follow ListButton, because click and draw routines receive or read a position in
// this array and compare it with those constants.
Hotspot gScenarioListButtons[] = {
    TOOLBAR(0), TOOLBAR(1), TOOLBAR(2), TOOLBAR(3), TOOLBAR(4),
    TOOLBAR(5), TOOLBAR(6), TOOLBAR(7), TOOLBAR(8), TOOLBAR(9),
    {.flags = BUTTON | HS_POST_DRAW, .left = 81, .top = 119, .right = 347, .bottom = 146, .shapeId = 155,
     .textId = 579, .preDraw = RestoreButtonBackground, .postDraw = DrawScenarioListRow,
     .click = SelectNewScenarioRow, .hover = ListHover},
    LIST_ROW(0), LIST_ROW(1), LIST_ROW(2), LIST_ROW(3), LIST_ROW(4), LIST_ROW(5),
    LIST_ROW(6), LIST_ROW(7), LIST_ROW(8), LIST_ROW(9), LIST_ROW(10),
    {.flags = BUTTON | HS_FIRE_ON_PRESS, .left = 352, .top = 186, .right = 368, .bottom = 194, .shapeId = 110,
     .preDraw = RestoreButtonBackground, .click = ScenarioListPageUp, .hover = ListHover},
    {.flags = BUTTON | HS_FIRE_ON_PRESS, .left = 352, .top = 532, .right = 368, .bottom = 540, .shapeId = 109,
     .preDraw = RestoreButtonBackground, .click = ScenarioListPageDown, .hover = ListHover},
    {.flags = BUTTON, .left = 664, .top = 527, .right = 689, .bottom = 552, .shapeId = 98, .textId = 535,
     .preDraw = RestoreButtonBackground, .click = ScenarioListContinue, .hover = ListHover},
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 799, .bottom = 599, .hover = ListHover},
    {.flags = HS_END},
};
#undef LIST_ROW
#undef TOOLBAR
// The extra element is the HS_END terminator. This catches a missing or surplus entry, but not two
// entries in the wrong order.
static_assert(sizeof gScenarioListButtons / sizeof gScenarioListButtons[0] == LIST_BUTTON_COUNT + 1);

const ScenarioListEntry* EntryAt(int e)
{
  // Null covers both -1 (the new-scenario row) and rows past the end of a short list, so callers
  // need no range test of their own.
  return (e >= 0 && e < gScenarioCount) ? &gScenarioList[e] : nullptr;
}

void UpdateScenarioListToolbar() { SetEditorToolbarStates(EDIT_TB_LIST, -1); }

void DrawScenarioListDescription()
{
  // Cleared before the early return, so an entry without a description leaves an empty panel, not
  // the text of the one selected before.
  ClearTextArea(DESCRIPTION_AREA);
  const ScenarioListEntry* entry = EntryAt(gScenarioSel);
  if (entry == nullptr || entry->description == nullptr)
    return;
  SetTextColorIndex(TEXT_COLOUR);
  DrawTextWithCursor(0, entry->description, &gEditTextContext, 0);
  SetTextColorIndex(0);
}

void SetRowChecked(int button, bool on)
{
  Hotspot& h = gScenarioListButtons[button];
  h.flags = on ? u16(h.flags | HS_CHECKED) : u16(h.flags & ~HS_CHECKED);
}

void RefreshScenarioListRows()
{
  // Rows scrolled with the page need their check mark worked out afresh. With entry 13 selected,
  // row 2 is checked while the top is 11, and no row is when the top is 0.
  for (int row = 0; row < LIST_ROWS; ++row) {
    SetRowChecked(LIST_ROW_0 + row, gEditListTop + row == gScenarioSel);
    DrawHotspot(LIST_ROW_0 + row);
  }
  SetRowChecked(LIST_NEW_ROW, gScenarioSel == -1);
  // With the new-scenario row selected the panel is left alone here; SelectNewScenarioRow clears
  // it before calling.
  if (gScenarioSel != -1)
    DrawScenarioListDescription();
  DrawHotspot(LIST_NEW_ROW);
}

void DrawScenarioListRow(int index)
{
  const Hotspot& h = gScenarioListButtons[index];
  const char* text = nullptr;
  bool selected = false;
  if (index == LIST_NEW_ROW) {
    text = TextOf(TEXT_GUI, TEXT_NEW_ROW);
    selected = gScenarioSel == -1;
  } else if (index >= LIST_ROW_0 && index <= LIST_ROW_LAST) {
    // The same sum as in SelectScenarioListRow: with the top at 11, the third row shows entry 13.
    // Past the end of the list the text stays null and the row is left blank.
    const int e = gEditListTop + index - LIST_ROW_0;
    const ScenarioListEntry* entry = EntryAt(e);
    text = entry != nullptr ? entry->title : nullptr;
    selected = e == gScenarioSel;
  }
  if (text == nullptr)
    return;
  SetTextColorIndex(selected ? SELECTED_COLOUR : TEXT_COLOUR);
  PrintCentredInRect(h.left, h.top + 7, h.right, h.bottom, &gScreenContext, "%s", text);
  SetTextColorIndex(0);
}

// Handed to RunEditorToolbarClick as a callback, so the shared toolbar code need not know about
// this page's list.
void FreeListBeforeLeaving() { FreeScenarioList(); }

void ListToolbarClick() { RunEditorToolbarClick(gActiveButton, FreeListBeforeLeaving); }

int ListMarkOf(int button)
{
  if (button < EDIT_TB_COUNT || button == LIST_CONTINUE)
    return EDIT_MARK_FRAME;
  // The new-scenario row and the eleven title rows are numbered in sequence, so one range covers
  // all twelve. The paging arrows and the catcher fall through to no mark.
  if (button >= LIST_NEW_ROW && button <= LIST_ROW_LAST)
    return ROW_HIGHLIGHT;
  return EDIT_MARK_NONE;
}

void ListHover() { RunEditorPageHover(ListMarkOf); }

void SelectNewScenarioRow()
{
  if (gScenarioSel == -1)
    return;
  gScenarioSel = -1;
  ClearTextArea(DESCRIPTION_AREA);
  RefreshScenarioListRows();
}

void SelectScenarioListRow()
{
  // The index is not compared with gScenarioCount, so an empty row can become the selection;
  // EntryAt then gives null and the description panel is emptied.
  const int e = gEditListTop + gActiveButton - LIST_ROW_0;
  if (e == gScenarioSel)
    return;
  gScenarioSel = s16(e);
  RefreshScenarioListRows();
}

void ScenarioListPageUp()
{
  // The top need not be a multiple of eleven, since paging down stops at the last full page: from
  // 19 this goes to 8, then to 0.
  const int top = gEditListTop - LIST_ROWS < 0 ? 0 : gEditListTop - LIST_ROWS;
  if (top == gEditListTop)
    return;
  gEditListTop = s16(top);
  RefreshScenarioListRows();
}

void ScenarioListPageDown()
{
  int top = gEditListTop + LIST_ROWS;
  // The last page is kept full. With 30 scenarios the top goes 0, 11, then 19 instead of 22. With
  // 5 scenarios this gives -6, which the next test raises to 0.
  if (top + LIST_ROWS >= gScenarioCount)
    top = gScenarioCount - LIST_ROWS;
  if (top < 0)
    top = 0;
  if (top == gEditListTop)
    return;
  gEditListTop = s16(top);
  RefreshScenarioListRows();
}

void ScenarioListContinue()
{
  // The scenario is cleared here as well as on entry, because coming from another editor page
  // leaves the edited scenario in place until a new one is really asked for.
  if (gScenarioSel == -1) {
    ClearEditorScenario();
    SetNewScenarioDefaults();
    gCurrentMap = -1;
    FreeScenarioList();
    SetGameMode(GM_MAP_CHOOSER, 1);
    return;
  }
  // Loads it as the scenario screen does, then the settings page; a selection past the
  // list does nothing.
  if (StartSelectedScenario())
    SetGameMode(GM_EDIT_GAME_CONFIG, 1);
}

}  // namespace

void EnterEditScenarioList()
{
  // 1. The page's list and the description panel.
  gInEditor = 1;
  // Hotspots and text context are set before the test for overlays, so they are this page's again
  // after one closes, while the list, selection and top survive.
  SetHotspotList(gScenarioListButtons);
  const TextArea& area = gTextAreas[DESCRIPTION_AREA];
  gEditTextContext = DrawContext{area.x1, area.y1, area.x2, area.y2, gScreenContext.surface};
  // 2. Back from a modal overlay the page stays as it was.
  if (gLastGameMode == GM_TIMED_WAIT || gLastGameMode == GM_TEXT_ENTRY)
    return;
  // 3. Every scenario, whatever its number of players.
  BuildScenarioList(0);
  // 4. From the start menu the editor begins on an empty scenario.
  if (gLastGameMode == GM_START_MENU) {
    ClearEditorScenario();
    SetNewScenarioDefaults();
    gCurrentMap = -1;
  }
  // 5. The new-scenario row selected.
  gEditListTop = 0;
  gScenarioSel = -1;
  UpdateScenarioListToolbar();
}

void DrawEditScenarioList()
{
  if (!gRedrawScreen)
    return;
  gRedrawScreen = 0;
  DrawShape(&gScreenContext, &gStartShapes, 0, 0, 0);
  SetTextColorIndex(TEXT_COLOUR);
  PrintInArea(TITLE_AREA, "%s", TextOf(TEXT_GUI, TEXT_TITLE));
  SetTextColorIndex(0);
  // Comes before DrawAllHotspots because it sets the check flags of the rows, and it also draws
  // the selected description.
  RefreshScenarioListRows();
  DrawAllHotspots();
}

void EditScenarioListEscape()
{
  // The toolbar handler takes its button from gActiveButton, so Escape sets that first and then
  // runs the same path as a click on the leave button.
  gActiveButton = EDIT_TB_LEAVE;
  ListToolbarClick();
}
