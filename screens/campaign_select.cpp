// campaign_select.cpp -- the campaign selection screen.
//
// Six title rows scrolled one entry at a time, the selected campaign's description, for
// players 0 and 1 their starting-prestige percentage, Back and Start. The look and the
// backgrounds are those of the scenario selection screen. A second click on the selected
// title starts it too.
#include "screens/campaign_select.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "net/session.h"
#include "screens/campaign_advance.h"
#include "screens/scenario_select.h"
#include "platform/debug_log.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Lets the player pick one of the .cam files in the scenario folder and hands it to StartCampaign.
// InitCampaignScreen fills gCampaignList and installs the hotspot table, whose callbacks then do
// the work, reading gActiveButton to learn which row or arrow was used. A row stands for entry row
// + gCampaignListTop, and drawing, clicks and check marks all rely on that sum; gCampaignSel is an
// entry index, so it survives scrolling. The entries own heap strings, which FreeCampaignList
// releases before a rebuild, on Back and just before a campaign starts.
CampaignListEntry gCampaignList[MAX_CAMPAIGN_LIST];
s16 gCampaignCount = 0;
s16 gCampaignListTop = 0;
s16 gCampaignSel = -1;

namespace {

// The values are indices into gCampaignHotspots, so both must keep the same order: rows 0-5, then
// field, up and down for each player (6-8 and 9-11), Back 12, Start 13, the scroll arrows 14 and
// 15, the catcher 16.
enum CampaignButton : int {
  CAMP_ROW_0, CAMP_ROW_LAST = CAMP_ROW_0 + 5,
  CAMP_PRESTIGE_FIELD_0, CAMP_PRESTIGE_UP_0, CAMP_PRESTIGE_DOWN_0,
  CAMP_PRESTIGE_FIELD_1, CAMP_PRESTIGE_UP_1, CAMP_PRESTIGE_DOWN_1,
  CAMP_BACK, CAMP_START, CAMP_SCROLL_UP, CAMP_SCROLL_DOWN, CAMP_CATCHER,
  CAMP_BUTTON_COUNT
};
constexpr int TITLE_ROWS = 6;
static_assert(CAMP_ROW_LAST - CAMP_ROW_0 + 1 == TITLE_ROWS);

void DrawCampaignItem(int index);
void OnCampaignTitleClick();
void OnCampaignPrestigeUp();
void OnCampaignPrestigeDown();
void OnCampaignStart();
void CampaignListUp();
void CampaignListDown();
void CampaignScreenHover();

// Title rows and prestige fields share these flags because DrawCampaignItem paints text over both.
// The other controls name the same postDraw through CAMP_ITEM, but it does nothing for their
// indices.
constexpr u16 ROW_FLAGS = HS_PRE_DRAW | HS_POST_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr u16 BUTTON_FLAGS = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr u16 REPEAT_FLAGS = HS_FIRE_ON_PRESS | HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;

#define CAMP_ITEM(onClick) \
  .preDraw = RestoreButtonBackground, .postDraw = DrawCampaignItem, .click = (onClick), .hover = CampaignScreenHover
// Rows are 27 high on a pitch of 33: row 0 spans y 36-63 and row 5 y 201-228, level with the
// bottom of the scroll-down arrow.
#define TITLE_ROW(k)                                                                                      \
  {.flags = ROW_FLAGS, .left = 33, .top = s16(36 + 33 * (k)), .right = 299, .bottom = s16(63 + 33 * (k)), \
   .shapeId = 155, CAMP_ITEM(OnCampaignTitleClick)}
// One player's prestige field with its arrows; the field's top is y.
#define PRESTIGE_CONTROLS(y, fieldHelp, upHelp, downHelp)                                                    \
  {.flags = ROW_FLAGS, .left = 77, .top = (y), .right = 117, .bottom = s16((y) + 26), .textId = (fieldHelp),  \
   CAMP_ITEM(nullptr)},                                                                                      \
  {.flags = REPEAT_FLAGS, .left = 89, .top = s16((y) - 14), .right = 107, .bottom = s16((y) - 4),             \
   .shapeId = 110, .textId = (upHelp), CAMP_ITEM(OnCampaignPrestigeUp)},                                    \
  {.flags = REPEAT_FLAGS, .left = 89, .top = s16((y) + 31), .right = 107, .bottom = s16((y) + 47),            \
   .shapeId = 109, .textId = (downHelp), CAMP_ITEM(OnCampaignPrestigeDown)}

// Each PRESTIGE_CONTROLS expands to three entries in enum order. With y 474 the up arrow spans
// 460-470 and the down arrow 505-521, above and below the field.
Hotspot gCampaignHotspots[] = {
    TITLE_ROW(0), TITLE_ROW(1), TITLE_ROW(2), TITLE_ROW(3), TITLE_ROW(4), TITLE_ROW(5),
    PRESTIGE_CONTROLS(474, 333, 331, 332),
    PRESTIGE_CONTROLS(543, 338, 336, 337),
    {.flags = BUTTON_FLAGS, .left = 272, .top = 543, .right = 297, .bottom = 569, .shapeId = 88, .textId = 110,
     CAMP_ITEM(OnCampaignScreenCancel)},
    {.flags = BUTTON_FLAGS, .left = 241, .top = 543, .right = 266, .bottom = 569, .shapeId = 98, .textId = 161,
     CAMP_ITEM(OnCampaignStart)},
    {.flags = REPEAT_FLAGS, .left = 307, .top = 36, .right = 325, .bottom = 46, .shapeId = 110,
     CAMP_ITEM(CampaignListUp)},
    {.flags = REPEAT_FLAGS, .left = 307, .top = 212, .right = 325, .bottom = 228, .shapeId = 109,
     CAMP_ITEM(CampaignListDown)},
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 800, .bottom = 600, .textId = 572,
     .postDraw = DrawCampaignItem, .hover = CampaignScreenHover},
    {.flags = HS_END},
};
#undef PRESTIGE_CONTROLS
#undef TITLE_ROW
#undef CAMP_ITEM
// The extra entry is the HS_END terminator. The check catches a missing or surplus entry, but not
// two entries in the wrong order.
static_assert(sizeof gCampaignHotspots / sizeof gCampaignHotspots[0] == CAMP_BUTTON_COUNT + 1);

constexpr int MENU_BACKGROUND = 0;                                     // frame of gStartShapes
constexpr int ROW_HIGHLIGHT = 1, HUMAN_LABEL = 8, COMPUTER_LABEL = 7;  // frames of gMplayShapes
constexpr int PRESTIGE_FIELD_SHAPE = 154;
constexpr int DESCRIPTION_AREA = 97, PRESTIGE_AREA_0 = 98, PRESTIGE_AREA_1 = 99, HELP_AREA = 100;
constexpr int PRESTIGE_STEP = 25, PRESTIGE_MAX_PERCENT = 500;
constexpr int MAX_NATION = 20;
constexpr size_t MAX_LISTED_NAME = 24;   // the progress record keeps the name in 25 bytes
constexpr u8 TITLE_SELECTED_COLOUR = 8, TEXT_COLOUR = 9;

DrawContext gCampaignDescContext;
FileListEntry gCampaignFiles[MAX_CAMPAIGN_LIST];
Campaign gListedCampaign;   // 32 KB: kept off the stack

// Null when nothing is selected or the index no longer fits the list, as after FreeCampaignList,
// which leaves gCampaignSel alone. The result points into gCampaignList and must not be used once
// the list is freed.
const CampaignListEntry* SelectedCampaign()
{
  if (gCampaignSel < 0 || gCampaignSel >= gCampaignCount)
    return nullptr;
  return &gCampaignList[gCampaignSel];
}

// Negative, zero or positive like strcmp. The casts matter because tolower is undefined for
// negative char values. The loop ends at the first difference or at the common terminator, so a
// name that is a prefix of another sorts first.
int CompareNoCase(const char* a, const char* b)
{
  for (;; ++a, ++b) {
    const int ca = std::tolower(static_cast<unsigned char>(*a)), cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0)
      return ca - cb;
  }
}

// Uses malloc because FreeCampaignList releases the strings with free. Returns null when memory
// runs out.
char* CopyName(const char* text)
{
  const size_t length = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy != nullptr)
    std::memcpy(copy, text, length + 1);
  return copy;
}

// One file: its campaign must load and its description text must exist.
void AddCampaignListEntry(const char* fileName)
{
  char path[GAME_PATH_SIZE];
  // The tests run in this order: the name's length, its path, then the read into gListedCampaign,
  // which each file overwrites. A file failing one is skipped without taking a list slot.
  if (std::strlen(fileName) > MAX_LISTED_NAME || !MakeScenPath(fileName, path)
      || !ReadCampaignFile(path, &gListedCampaign))
    return;
  char description[GAME_PATH_SIZE];
  if (!MakeScenPath(gListedCampaign.descriptionName, description) || !LoadCampaignText(description))
    return;
  CampaignListEntry& entry = gCampaignList[gCampaignCount];
  // The loaded title and body move into the entry rather than being copied. A text without a title
  // gets an empty string of its own, so the entry still owns what it frees.
  entry.title = gCampaignTitle != nullptr ? gCampaignTitle : CopyName("");
  entry.description = gCampaignBody;
  entry.fileName = CopyName(fileName);
  entry.nation = gListedCampaign.playerNation;
  // The entry is now the sole owner; clearing the globals keeps them from pointing at strings that
  // FreeCampaignList will free.
  gCampaignTitle = nullptr;
  gCampaignBody = nullptr;
  ++gCampaignCount;
}

void DrawCampaignDescription();
void RedrawCampaignTitles();
void ShowCampaignRows();

}  // namespace

void BuildCampaignList()
{
  // Also sets gCampaignCount to 0, the slot where AddCampaignListEntry starts filling.
  FreeCampaignList();
  gCampaignSel = -1;
  const int count = ListFiles(gCampaignFiles, MAX_CAMPAIGN_LIST, gScenDir, "*.cam", false);
  if (count == 0)
    DebugPrint("ERROR : No *.cam files in current directory!\n");
  // gCampaignCount falls behind i whenever a file is rejected, so the accepted entries stay
  // contiguous.
  for (int i = 0; i < count && gCampaignCount < MAX_CAMPAIGN_LIST; ++i)
    AddCampaignListEntry(gCampaignFiles[i].name);
  // The entries hold their own copies of the names, so the file list can go before the sort.
  FreeFileList(gCampaignFiles, count);
  // Bubble sort, swapping only when greater: equal names keep their order.
  for (int pass = 0; pass + 1 < gCampaignCount; ++pass)
    for (int i = 0; i + 1 < gCampaignCount - pass; ++i)
      if (CompareNoCase(gCampaignList[i].fileName, gCampaignList[i + 1].fileName) > 0)
        std::swap(gCampaignList[i], gCampaignList[i + 1]);
}

void FreeCampaignList()
{
  for (int i = 0; i < gCampaignCount; ++i) {
    CampaignListEntry& entry = gCampaignList[i];
    std::free(entry.title);
    std::free(entry.fileName);
    std::free(entry.description);
    // Clears the freed pointers; together with the zero count this makes a second call harmless.
    entry = CampaignListEntry{};
  }
  gCampaignCount = 0;
}

void InitCampaignScreen()
{
  gCampaignListTop = 0;
  SetHotspotList(gCampaignHotspots);
  const TextArea& area = gTextAreas[DESCRIPTION_AREA];
  gCampaignDescContext = DrawContext{area.x1, area.y1, area.x2, area.y2, gScreenContext.surface};
  // Coming back from a timed wait or a text entry keeps the list, the selection and the
  // percentages; only the scroll position, the hotspot list and the description context are set
  // again.
  if (gLastGameMode == GM_TIMED_WAIT || gLastGameMode == GM_TEXT_ENTRY)
    return;
  gCampaignSel = -1;
  BuildCampaignList();
  for (s32& percent : gPrestigePercent)
    percent = 100;
  // Needs the new gCampaignCount and a top of 0, so it follows BuildCampaignList.
  ShowCampaignRows();
  // Start stays inactive until OnCampaignTitleClick selects an entry.
  SetButtonActive(CAMP_START, 0);
}

void DrawCampaignScreen()
{
  if (!gRedrawScreen)
    return;
  // The background covers the whole picture, so it goes first and the controls, description and
  // labels are drawn over it.
  DrawShape(&gScreenContext, &gStartShapes, MENU_BACKGROUND, 0, 0);
  DrawHotspotTable(gCampaignHotspots);
  gRedrawScreen = 0;
  DrawCampaignDescription();
  // The labels stand beside the prestige fields at the same heights: human for player 0, computer
  // for player 1, the roles StartSelectedCampaign assigns outside a network game.
  DrawShape(&gScreenContext, &gMplayShapes, HUMAN_LABEL, 135, 474);
  DrawShape(&gScreenContext, &gMplayShapes, COMPUTER_LABEL, 135, 543);
}

void OnCampaignScreenCancel()
{
  FreeCampaignList();
  SetGameMode(GM_START_MENU, 1);
}

bool StartSelectedCampaign()
{
  // 1. The menu background; the players of a campaign and their fresh air crews.
  DrawShape(&gScreenContext, &gStartShapes, MENU_BACKGROUND, 0, 0);
  // In a network game the computer flags are left as they are.
  if (!gNetworkGame) {
    gPlayerTable[0].computer = 0;
    gPlayerTable[1].computer = 1;
  }
  for (Player& player : gPlayerTable)
    std::memset(player.crewExperience, 0, sizeof player.crewExperience);
  // 2. The selected campaign, loaded again, names the progress record.
  const CampaignListEntry* entry = SelectedCampaign();
  // Leaves before the progress record is cleared, so a start without a selection does not touch
  // it.
  if (entry == nullptr)
    return false;
  std::memset(&gCampaignProgress, 0, sizeof gCampaignProgress);
  char path[GAME_PATH_SIZE];
  if (!MakeScenPath(entry->fileName, path) || !LoadCampaignFile(path))
    return false;
  // Must come before FreeCampaignList, since entry points into the list. A listed name has at most
  // 24 characters, so it fits the 25 bytes with its terminator.
  std::snprintf(gCampaignProgress.camFileName, sizeof gCampaignProgress.camFileName, "%s", entry->fileName);
  // 3. The list goes; the campaign starts. A first scenario that does not load comes back here.
  FreeCampaignList();
  if (!StartCampaign()) {
    SetGameMode(GM_CAMPAIGN_SELECT, 1);
    return false;
  }
  return true;
}

namespace {

// Rows show entries top .. top + 5: only those are active and drawn.
void ShowCampaignRows()
{
  for (int row = CAMP_ROW_0; row <= CAMP_ROW_LAST; ++row) {
    // With 4 campaigns and top 0, rows 0-3 are used and rows 4 and 5 become hidden and inactive.
    const bool used = row - CAMP_ROW_0 + gCampaignListTop < gCampaignCount;
    gCampaignHotspots[row].flags &= u16(~HS_CHECKED);
    SetButtonActive(row, used ? 1 : 0);
    SetButtonVisible(row, used ? 1 : 0);
  }
}

void DrawCampaignItem(int index)
{
  if (index < 0 || index >= CAMP_BUTTON_COUNT)
    return;
  const Hotspot& h = gCampaignHotspots[index];
  if (index <= CAMP_ROW_LAST) {
    // The index is a hotspot number; the scroll position turns it into a list entry, and a row
    // past the end draws nothing.
    const int e = index - CAMP_ROW_0 + gCampaignListTop;
    if (e < 0 || e >= gCampaignCount)
      return;
    const CampaignListEntry& entry = gCampaignList[e];
    SetTextColorIndex(e == gCampaignSel ? TITLE_SELECTED_COLOUR : TEXT_COLOUR);
    if (entry.title != nullptr)
      PrintXY(h.left + 11, h.top + 7, &gScreenContext, "%s", entry.title);
    SetTextColorIndex(0);
    // Nations 1-20 map to flag frames 0-19; with another value the row has no flag.
    if (entry.nation >= 1 && entry.nation <= MAX_NATION)
      DrawShape(&gScreenContext, &gFlagShapes, entry.nation - 1, h.left - 25, h.top + 5);
  } else if (index == CAMP_PRESTIGE_FIELD_0 || index == CAMP_PRESTIGE_FIELD_1) {
    const int player = index == CAMP_PRESTIGE_FIELD_0 ? 0 : 1;
    DrawGuiShape(&gScreenContext, PRESTIGE_FIELD_SHAPE, h.left, h.top);
    const TextArea& area = gTextAreas[player == 0 ? PRESTIGE_AREA_0 : PRESTIGE_AREA_1];
    SetTextColorIndex(TEXT_COLOUR);
    PrintXY(area.x1, area.y1, &gScreenContext, "%d", int(gPrestigePercent[player]));
    SetTextColorIndex(0);
  }
}

void OnCampaignTitleClick()
{
  // With top 3, a click on row 2 gives entry 5.
  const int e = gActiveButton - CAMP_ROW_0 + gCampaignListTop;
  if (e < 0 || e >= gCampaignCount)
    return;
  // A second click on the selected title starts it.
  if (e == gCampaignSel) {
    StartSelectedCampaign();
    // A successful start has freed the list, so nothing here may touch an entry afterwards.
    return;
  }
  // Set before the redraws, because both the description and the check marks read it.
  gCampaignSel = s16(e);
  gDescTopLine = 0;
  DrawCampaignDescription();
  RedrawCampaignTitles();
  SetButtonActive(CAMP_START, 1);
  DrawHotspot(CAMP_START);
}

void DrawCampaignDescription()
{
  // Cleared even without a selection, so no earlier text remains.
  ClearTextArea(DESCRIPTION_AREA);
  const CampaignListEntry* entry = SelectedCampaign();
  if (entry == nullptr || entry->description == nullptr) {
    gDescLineCount = 0;
    return;
  }
  SetTextColorIndex(TEXT_COLOUR);
  // Counted with the same context that draws the text, so the count matches the lines as they wrap
  // on screen.
  gDescLineCount = s16(CountTextLines(entry->description, &gCampaignDescContext));
  DrawTextWithCursor(0, entry->description, &gCampaignDescContext, 0);
  SetTextColorIndex(0);
}

void RedrawCampaignTitles()
{
  for (int row = CAMP_ROW_0; row <= CAMP_ROW_LAST; ++row) {
    Hotspot& h = gCampaignHotspots[row];
    // With entry 5 selected, top 3 checks row 2 and top 4 row 1. A selection scrolled out of view,
    // or -1, matches no row.
    if (row - CAMP_ROW_0 + gCampaignListTop == gCampaignSel)
      h.flags |= HS_CHECKED;
    else
      h.flags &= u16(~HS_CHECKED);
    DrawHotspot(row);
  }
}

void CampaignListUp()
{
  if (gCampaignListTop <= 0)
    return;
  --gCampaignListTop;
  RedrawCampaignTitles();
}

void CampaignListDown()
{
  // The last top that still fills all six rows: 8 campaigns give 2, six or fewer give 0. Scrolling
  // therefore never exposes an unused row, and the row states set by ShowCampaignRows stay valid.
  const int last = gCampaignCount - TITLE_ROWS > 0 ? gCampaignCount - TITLE_ROWS : 0;
  if (gCampaignListTop + 1 > last)
    return;
  ++gCampaignListTop;
  RedrawCampaignTitles();
}

void ChangeCampaignPrestige(int step)
{
  // Relies on the enum order: buttons below CAMP_PRESTIGE_FIELD_1 belong to player 0, the rest to
  // player 1.
  const int player = gActiveButton < CAMP_PRESTIGE_FIELD_1 ? 0 : 1;
  // The value wraps at both ends: 500 + 25 gives 0, and 0 - 25 gives 500.
  int percent = gPrestigePercent[player] + step;
  if (percent > PRESTIGE_MAX_PERCENT)
    percent = 0;
  else if (percent < 0)
    percent = PRESTIGE_MAX_PERCENT;
  if (percent == gPrestigePercent[player])
    return;
  gPrestigePercent[player] = percent;
  DrawHotspot(player == 0 ? CAMP_PRESTIGE_FIELD_0 : CAMP_PRESTIGE_FIELD_1);
}

void OnCampaignPrestigeUp() { ChangeCampaignPrestige(PRESTIGE_STEP); }
void OnCampaignPrestigeDown() { ChangeCampaignPrestige(-PRESTIGE_STEP); }
void OnCampaignStart() { StartSelectedCampaign(); }

void CampaignScreenHover()
{
  const int active = gActiveButton;
  // Does nothing while the pointer stays on the same button; gHelpButton remembers the one handled
  // last. The range check protects the table lookups below.
  if (active == gHelpButton || active < 0 || active >= gHotspotCount)
    return;
  const auto isRow = [](int i) {
    // The range test comes first, so an index outside the rows is never looked up. Hidden rows
    // count as no row and get no highlight.
    return i >= CAMP_ROW_0 && i <= CAMP_ROW_LAST && (gCampaignHotspots[i].flags & HS_SHOWN);
  };
  // Redraws the button just left to remove its highlight, before the new one is painted.
  if (isRow(gHelpButton) || gHelpButton == CAMP_BACK || gHelpButton == CAMP_START)
    DrawHotspot(gHelpButton);
  if (isRow(active))
    DrawShape(&gScreenContext, &gMplayShapes, ROW_HIGHLIGHT, gCampaignHotspots[active].left,
              gCampaignHotspots[active].top);
  else if (active == CAMP_BACK || active == CAMP_START)
    DrawHotspotHighlight();
  const int text = gCampaignHotspots[active].textId;
  if (text >= 0)
    PrintInArea(HELP_AREA, "%s", TextOf(TEXT_GUI, text));
  else
    ClearTextArea(HELP_AREA);
  // Stored last, since the steps above still need the previous button.
  gHelpButton = s16(active);
}

}  // namespace
