// scenario_select.cpp -- the scenario selection screen.
//
// Seven title rows paged by seven, the selected scenario's description, its marker on the
// world picture and the flags of its two players; for each player whether the computer
// plays it and its starting-prestige percentage; Back and Start. A second click on the
// selected title starts it too.
#include "screens/scenario_select.h"

#include <cstdio>
#include <cstring>

#include "game/dossier.h"
#include "game/game_files.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/victory.h"
#include "net/session.h"
#include "screens/screen_text.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Runs a screen on which one scenario is picked from a list, its two sides are set up and play
// begins. InitScenarioScreen installs the hotspot table and builds the list; from then on the
// table's callbacks do the work, reading gActiveButton to learn which button was hit. They change
// shared state such as the selection, the list top, the side choices and the percentages, then
// redraw the hotspots concerned. StartSelectedScenario turns that state into player entries once
// the scenario has loaded. Entries belong to the scenario list, so whatever is needed later has to
// be copied before FreeScenarioList.
s16 gScenarioSel = -1;
s16 gEditListTop = 0;
s16 gDescTopLine = 0;
s16 gDescLineCount = 0;
u8 gSideComputerButton[2] = {0, 1};

namespace {

// These values index gScenarioHotspots, so both must keep the same order. The code also leans on
// the layout: the rows come first and without gaps, each human button directly follows its
// computer button, and whatever lies before SCEN_FLAG_1 counts as player 0 for the prestige
// arrows.
enum ScenarioButton : int {
  SCEN_ROW_0, SCEN_ROW_LAST = SCEN_ROW_0 + 6,
  SCEN_FLAG_0,
  SCEN_PRESTIGE_UP_0, SCEN_PRESTIGE_DOWN_0, SCEN_PRESTIGE_FIELD_0,
  SCEN_COMPUTER_0, SCEN_HUMAN_0,
  SCEN_FLAG_1,
  SCEN_PRESTIGE_UP_1, SCEN_PRESTIGE_DOWN_1, SCEN_PRESTIGE_FIELD_1,
  SCEN_COMPUTER_1, SCEN_HUMAN_1,
  SCEN_BACK, SCEN_START,
  SCEN_SCROLL_UP, SCEN_SCROLL_DOWN,
  SCEN_DESC_UP, SCEN_DESC_DOWN,
  SCEN_MARKER, SCEN_CATCHER,
  SCEN_BUTTON_COUNT
};
constexpr int TITLE_ROWS = 7;
static_assert(SCEN_ROW_LAST - SCEN_ROW_0 + 1 == TITLE_ROWS);

void DrawScenarioScreenItem(int index);
void OnScenarioTitleClick();
void OnPrestigePercentUp();
void OnPrestigePercentDown();
void OnScenarioSideButton();
void OnStartButton();
void ScenarioScreenHover();

constexpr u16 ROW_FLAGS = HS_PRE_DRAW | HS_POST_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr u16 BUTTON_FLAGS = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr u16 REPEAT_FLAGS = HS_FIRE_ON_PRESS | HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;

#define SCEN_ITEM(onClick)                                                            \
  .preDraw = RestoreButtonBackground, .postDraw = DrawScenarioScreenItem, .click = (onClick), \
  .hover = ScenarioScreenHover
#define TITLE_ROW(k)                                                                       \
  {.flags = ROW_FLAGS, .left = 33, .top = s16(36 + 33 * (k)), .right = 299,                 \
   .bottom = s16(63 + 33 * (k)), .shapeId = 155, SCEN_ITEM(OnScenarioTitleClick)}
// One player's column of controls, rows at y (flag) and y - 19 (prestige up).
#define PLAYER_CONTROLS(y, upHelp, downHelp, fieldHelp)                                               \
  {.flags = HS_PRE_DRAW | HS_POST_DRAW, .left = 48, .top = (y), .right = 68, .bottom = s16((y) + 13), \
   SCEN_ITEM(nullptr)},                                                                                        \
  {.flags = REPEAT_FLAGS, .left = 89, .top = s16((y) - 19), .right = 107, .bottom = s16((y) - 9),     \
   .shapeId = 110, .textId = (upHelp), SCEN_ITEM(OnPrestigePercentUp)},                     \
  {.flags = REPEAT_FLAGS, .left = 89, .top = s16((y) + 26), .right = 107, .bottom = s16((y) + 36),    \
   .shapeId = 109, .textId = (downHelp), SCEN_ITEM(OnPrestigePercentDown)},                 \
  {.flags = ROW_FLAGS, .left = 77, .top = s16((y) - 5), .right = 117, .bottom = s16((y) + 21),        \
   .textId = (fieldHelp), SCEN_ITEM(nullptr)},                                                                 \
  {.flags = BUTTON_FLAGS, .left = 135, .top = s16((y) - 5), .right = 160, .bottom = s16((y) + 21),    \
   .shapeId = 149, .textId = 334, SCEN_ITEM(OnScenarioSideButton)},                          \
  {.flags = BUTTON_FLAGS, .left = 167, .top = s16((y) - 5), .right = 192, .bottom = s16((y) + 21),    \
   .shapeId = 150, .textId = 335, SCEN_ITEM(OnScenarioSideButton)}

Hotspot gScenarioHotspots[] = {
    TITLE_ROW(0), TITLE_ROW(1), TITLE_ROW(2), TITLE_ROW(3), TITLE_ROW(4), TITLE_ROW(5), TITLE_ROW(6),
    PLAYER_CONTROLS(479, 331, 332, 333),
    PLAYER_CONTROLS(548, 336, 337, 338),
    {.flags = BUTTON_FLAGS, .left = 272, .top = 543, .right = 297, .bottom = 569, .shapeId = 88,
     .textId = 110, SCEN_ITEM(ScenarioScreenBack)},
    {.flags = BUTTON_FLAGS, .left = 241, .top = 543, .right = 266, .bottom = 569, .shapeId = 98,
     .textId = 162, SCEN_ITEM(OnStartButton)},
    {.flags = REPEAT_FLAGS, .left = 307, .top = 36, .right = 325, .bottom = 46, .shapeId = 110,
     SCEN_ITEM(ScrollTitlesUp)},
    {.flags = REPEAT_FLAGS, .left = 307, .top = 251, .right = 325, .bottom = 261, .shapeId = 109,
     SCEN_ITEM(ScrollTitlesDown)},
    // The description arrows are never made active.
    {.flags = HS_TRANSPARENT, .left = 307, .top = 36, .right = 325, .bottom = 46, .shapeId = 110, SCEN_ITEM(nullptr)},
    {.flags = HS_TRANSPARENT, .left = 307, .top = 180, .right = 325, .bottom = 190, .shapeId = 109, SCEN_ITEM(nullptr)},
    {.flags = HS_POST_DRAW | HS_DISABLED | HS_SHOWN, .shapeId = 151, .postDraw = DrawScenarioScreenItem},
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 800, .bottom = 600, .textId = 573,
     .hover = ScenarioScreenHover},
    {.flags = HS_END},
};
#undef PLAYER_CONTROLS
#undef TITLE_ROW
#undef SCEN_ITEM
// The extra entry is the HS_END terminator. This catches a missing or surplus entry, but not two
// in the wrong order.
static_assert(sizeof gScenarioHotspots / sizeof gScenarioHotspots[0] == SCEN_BUTTON_COUNT + 1);

constexpr int MENU_BACKGROUND = 0;   // frame of gStartShapes
constexpr int ROW_HIGHLIGHT = 1, MARKER_FRAME = 45;   // frames of gMplayShapes
constexpr int PRESTIGE_FIELD_SHAPE = 154;
constexpr int DESCRIPTION_AREA = 97, PRESTIGE_AREA_0 = 98, PRESTIGE_AREA_1 = 99, HELP_AREA = 100;
constexpr int PRESTIGE_STEP = 25, PRESTIGE_MAX = 500;
constexpr int MAX_NATION = 20;
constexpr u8 TITLE_SELECTED_COLOUR = 8, TEXT_COLOUR = 9;
constexpr int TEXT_LOAD_FAILED = 599;   // "could not be loaded", after the file's name
constexpr int CURSOR_NORMAL = 0;

DrawContext gDescriptionContext;

const ScenarioListEntry* SelectedEntry()
{
  if (gScenarioSel < 0 || gScenarioSel >= gScenarioCount)
    return nullptr;
  return &gScenarioList[gScenarioSel];
}

// The flag frame of a nation code, -1 for none or a code past the nations.
int FlagFrameOf(int nation) { return (nation >= 1 && nation <= MAX_NATION) ? nation - 1 : -1; }

// Keeps the pair exclusive: the stored choice and the two pressed flags change together, and
// nothing is drawn here. With player 1 and computer 1, SCEN_COMPUTER_1 becomes pressed and
// SCEN_HUMAN_1 is released.
void SetSideButtons(int player, u8 computer)
{
  const int computerButton = player == 0 ? SCEN_COMPUTER_0 : SCEN_COMPUTER_1;
  const int humanButton = computerButton + 1;
  gSideComputerButton[player] = computer;
  Hotspot* pressed = &gScenarioHotspots[computer ? computerButton : humanButton];
  Hotspot* released = &gScenarioHotspots[computer ? humanButton : computerButton];
  pressed->flags |= HS_PRESSED;
  released->flags &= u16(~HS_PRESSED);
}

// By default player 0 is human and player 1 the computer. In an e-mail game both are human, and
// the four buttons go inactive so that the choice cannot be changed.
void ResetSideButtons()
{
  SetSideButtons(0, 0);
  const u8 email = gEmailGame != 0;
  SetSideButtons(1, email ? 0 : 1);
  for (int button : {SCEN_COMPUTER_0, SCEN_HUMAN_0, SCEN_COMPUTER_1, SCEN_HUMAN_1})
    SetButtonActive(button, email ? 0 : 1);
}

void DrawScenarioDescription();
void RedrawScenarioTitles();
void ShowScenarioSideFlags();

}  // namespace

// The hotspot list and the description context are set on every entry, before the early return;
// the selection, the player choices and the scenario list are set anew only when the last mode was
// no box. Returning from a box therefore relies on a scenario list that is already built.
void InitScenarioScreen()
{
  gNetworkGame = 0;
  SetHotspotList(gScenarioHotspots);
  const TextArea& area = gTextAreas[DESCRIPTION_AREA];
  gDescriptionContext = DrawContext{area.x1, area.y1, area.x2, area.y2, gScreenContext.surface};
  // Back from a box (a scenario that would not load) the choices stand.
  if (IsModalGameMode(gLastGameMode))
    return;
  gEditListTop = 0;
  ResetSideButtons();
  gScenarioSel = -1;
  // A shape id of -1 makes DrawScenarioScreenItem skip the flag, so no flag of an earlier visit
  // shows before a title is picked.
  for (int flag : {SCEN_FLAG_0, SCEN_FLAG_1})
    gScenarioHotspots[flag].shapeId = gScenarioHotspots[flag].textId = -1;
  for (s32& percent : gPrestigePercent)
    percent = 100;
  if (gGameMode == GM_USER_SCENARIO_SELECT) {
    gScenarioHotspots[SCEN_START].textId = 458;
    BuildScenarioList(0);
  } else {
    gScenarioHotspots[SCEN_START].textId = 162;
    BuildScenarioList(2);
  }
  SetButtonActive(SCEN_START, 0);
}

void DrawScenarioScreen()
{
  if (!gRedrawScreen)
    return;
  DrawShape(&gScreenContext, &gStartShapes, MENU_BACKGROUND, 0, 0);
  DrawHotspotTable(gScenarioHotspots);
  gRedrawScreen = 0;
  // DrawHotspotTable used the rows' old HS_CHECKED flags; this pass sets them from the selection
  // and draws the rows again.
  RedrawScenarioTitles();
  DrawScenarioDescription();
  DrawHotspot(SCEN_MARKER);   // over the description's area, which the line above cleared
  // The side flags are no shown buttons, so the list leaves them out: a full redraw would
  // lose them.
  DrawHotspot(SCEN_FLAG_0);
  DrawHotspot(SCEN_FLAG_1);
}

void RestoreButtonBackground(int index)
{
  if ((index & 0x8000) || index < 0 || index >= gHotspotCount || gHotspotList == nullptr)
    return;
  const Hotspot& h = gHotspotList[index];
  const DrawContext clip{h.left, h.top, h.right, h.bottom, gScreenContext.surface};
  // The whole menu frame is shifted left and up by the button's corner, so the part that falls
  // inside the clip is the one that belongs there. A button at 272, 543 draws the frame at -272,
  // -543.
  DrawShape(&clip, &gStartShapes, MENU_BACKGROUND, -h.left, -h.top);
}

void ScrollTitlesUp()
{
  gEditListTop = s16(gEditListTop - TITLE_ROWS);
  if (gEditListTop < 0)
    gEditListTop = 0;
  RedrawScenarioTitles();
}

void ScrollTitlesDown()
{
  int top = gEditListTop + TITLE_ROWS;
  // The last page is pulled back so that it stays full. With 20 entries the top goes 0, 7, then 13
  // instead of 14; with 5 entries the result is -2 and becomes 0.
  if (top + TITLE_ROWS >= gScenarioCount)
    top = gScenarioCount - TITLE_ROWS;
  gEditListTop = s16(top < 0 ? 0 : top);
  RedrawScenarioTitles();
}

void ScenarioScreenBack()
{
  FreeScenarioList();
  SetGameMode(gInEditor ? GM_EDIT_SCENARIO_LIST : GM_START_MENU, 1);
}

bool StartSelectedScenario()
{
  // 1. A listed entry.
  const ScenarioListEntry* entry = SelectedEntry();
  if (entry == nullptr)
    return false;
  // 2. Its path; what the players need of it survives the list.
  char path[GAME_PATH_SIZE];
  std::snprintf(path, sizeof path, "%s%s", entry->descriptionInUserFolder ? gUserDir : gScenDir,
                entry->fileName != nullptr ? entry->fileName : "");
  ScenarioPlayer players[MAX_PLAYERS];
  std::memcpy(players, entry->players, sizeof players);
  // 3. The editor keeps the description.
  if (gInEditor && entry->description != nullptr)
    std::snprintf(gScenarioDescription, sizeof gScenarioDescription, "%.500s", entry->description);
  // 4, 5. The list goes; a scenario that does not load brings it back, and the player is
  // told which file failed.
  FreeScenarioList();
  // The list is gone by now, and entry with it, so from here on only the copies in path and
  // players may be used.
  if (!LoadScenario(path, false, true)) {
    SetCursorShape(CURSOR_NORMAL);
    // The list has to be back before the box opens, since InitScenarioScreen builds none on the
    // way back from a box. The argument repeats the choice made there: 0 for user scenarios, 2
    // otherwise.
    BuildScenarioList(gGameMode == GM_USER_SCENARIO_SELECT ? 0 : 2);
    ShowFileMessage(gScenarioLoadFailure[0] != 0 ? gScenarioLoadFailure : path, TEXT_LOAD_FAILED);
    RequestRedraw(1);
    return false;
  }
  // 6. Fresh dossiers, the scenario's music.
  ClearDossiers();
  PlayScenarioMusic();
  // 7. The players: who plays them, the humans' commanders, which of them is this machine.
  int humans = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& record = players[p];
    // A first nation of 0 marks an empty place: the player is out of the game and is not counted
    // as a human.
    if (record.nations[0] == 0) {
      gPlayerTable[p].inGame = 0;
      continue;
    }
    SetPlayerEntry(p, record.western, record.stance);
    u8 computer = 0;
    // Just the first two players have buttons; any further player in the scenario, and everyone in
    // a network game, is entered as human.
    if (!gNetworkGame && p < 2)
      computer = gSideComputerButton[p];
    gPlayerTable[p].computer = computer;
    if (computer)
      continue;
    // The nation comes from the scenario just loaded, not from the copied list record. An empty
    // leader name sets nothing in the dossier.
    const char* leader = GetLeaderName(gScenario.players[p].nations[0]);
    if (leader[0] != 0)
      SetDossierLeaderName(p, leader);
    // gIAm names a player only when exactly one is human. With player 0 human and player 1
    // computer it is 0; a second human turns it into IAM_NONE, as does having no human at all.
    gIAm = humans == 0 ? u8(p) : IAM_NONE;
    ++humans;
  }
  if (humans == 0)
    gIAm = IAM_NONE;
  // 8. The editor's settings page, or play.
  if (gInEditor) {
    SetGameMode(GM_EDIT_GAME_CONFIG, 1);
  } else {
    gRedrawAll = 1;
    StartFirstTurn(true, 0);
  }
  return true;
}

namespace {

// Post-draw callback shared by the table, choosing by index what goes on top of a button's
// background. The text colour is set before printing and put back to 0 afterwards, so it does not
// carry over into later drawing.
void DrawScenarioScreenItem(int index)
{
  if (index < 0 || index >= SCEN_BUTTON_COUNT)
    return;
  Hotspot& h = gScenarioHotspots[index];
  if (index <= SCEN_ROW_LAST) {
    const int e = index - SCEN_ROW_0 + gEditListTop;
    SetTextColorIndex(e == gScenarioSel ? TITLE_SELECTED_COLOUR : TEXT_COLOUR);
    if (e >= 0 && e < gScenarioCount && gScenarioList[e].title != nullptr)
      PrintXY(h.left + 11, h.top + 7, &gScreenContext, "%s", gScenarioList[e].title);
    SetTextColorIndex(0);
  } else if (index == SCEN_FLAG_0 || index == SCEN_FLAG_1) {
    if (h.shapeId >= 0)
      DrawShape(&gScreenContext, &gFlagShapes, h.shapeId, h.left, h.top);
  } else if (index == SCEN_PRESTIGE_FIELD_0 || index == SCEN_PRESTIGE_FIELD_1) {
    DrawGuiShape(&gScreenContext, PRESTIGE_FIELD_SHAPE, h.left, h.top);
    const int player = index == SCEN_PRESTIGE_FIELD_0 ? 0 : 1;
    const TextArea& area = gTextAreas[player == 0 ? PRESTIGE_AREA_0 : PRESTIGE_AREA_1];
    SetTextColorIndex(TEXT_COLOUR);
    PrintXY(area.x1, area.y1, &gScreenContext, "%d", int(gPrestigePercent[player]));
    SetTextColorIndex(0);
  } else if (index == SCEN_MARKER) {
    const ScenarioListEntry* entry = SelectedEntry();
    if (entry == nullptr)
      return;
    // The marker's hotspot has no fixed place: with an entry selected, each draw moves its
    // rectangle to player 0's location, even when the shape itself is not drawn.
    // OnScenarioTitleClick later uses that rectangle to erase the marker.
    const int x = entry->players[0].locationX, y = entry->players[0].locationY;
    h.left = s16(x);
    h.top = s16(y);
    h.right = s16(x + 25);
    h.bottom = s16(y + 25);
    if (x >= 301 && x <= 799 && y <= 599)
      DrawShape(&gScreenContext, &gMplayShapes, MARKER_FRAME, x, y);
  }
}

void OnScenarioTitleClick()
{
  const int e = gActiveButton - SCEN_ROW_0 + gEditListTop;
  // A second click on the selected title starts it.
  if (e == gScenarioSel) {
    StartSelectedScenario();
    return;
  }
  // Must come before the new marker is drawn: the hotspot's rectangle still holds the old place,
  // and that draw overwrites it.
  RestoreButtonBackground(SCEN_MARKER);
  gScenarioSel = s16(e);
  // Erasing a marker can cut into the arrows, as markers may start at x 301 and the arrows span
  // 307 to 325.
  DrawHotspot(SCEN_SCROLL_UP);
  DrawHotspot(SCEN_SCROLL_DOWN);
  gDescTopLine = 0;
  DrawScenarioDescription();
  // After the description: clearing its area would wipe a marker drawn before.
  DrawHotspot(SCEN_MARKER);
  RedrawScenarioTitles();
  ShowScenarioSideFlags();
  SetButtonActive(SCEN_START, 1);
  DrawHotspot(SCEN_START);
}

void ShowScenarioSideFlags()
{
  const ScenarioListEntry* entry = SelectedEntry();
  if (entry == nullptr)
    return;
  const int flags[2] = {SCEN_FLAG_0, SCEN_FLAG_1};
  for (int p = 0; p < 2; ++p) {
    Hotspot& h = gScenarioHotspots[flags[p]];
    // The flag frame also goes into textId, the field the hover routine reads. Nation 1 gives
    // frame 0, nation 20 gives 19, and 0 or 21 gives -1, which DrawScenarioScreenItem does not
    // draw.
    h.shapeId = h.textId = s16(FlagFrameOf(entry->players[p].nations[0]));
    RestoreButtonBackground(flags[p]);
    DrawHotspot(flags[p]);
  }
}

void DrawScenarioDescription()
{
  // The area is cleared before the test, so an entry without a description leaves it blank with a
  // line count of 0.
  ClearTextArea(DESCRIPTION_AREA);
  const ScenarioListEntry* entry = SelectedEntry();
  if (entry == nullptr || entry->description == nullptr) {
    gDescLineCount = 0;
    return;
  }
  SetTextColorIndex(TEXT_COLOUR);
  gDescLineCount = s16(CountTextLines(entry->description, &gDescriptionContext));
  DrawTextWithCursor(gDescTopLine, entry->description, &gDescriptionContext, 0);
  SetTextColorIndex(0);
}

void RedrawScenarioTitles()
{
  // The check mark follows the entry, not the row: with entry 9 selected, row 2 is checked while
  // the top is 7, and no row is once the list is back at 0.
  for (int row = SCEN_ROW_0; row <= SCEN_ROW_LAST; ++row) {
    Hotspot& h = gScenarioHotspots[row];
    if (row - SCEN_ROW_0 + gEditListTop == gScenarioSel)
      h.flags |= HS_CHECKED;
    else
      h.flags &= u16(~HS_CHECKED);
    DrawHotspot(row);
  }
}

// The player whose prestige field a button belongs to.
int PrestigePlayerOf(int button) { return button < SCEN_FLAG_1 ? 0 : 1; }

// Serves both players' arrows; the clicked button decides whose value changes. The value wraps
// instead of stopping: 500 plus 25 becomes 0, and 0 minus 25 becomes 500.
void ChangePrestigePercent(int step)
{
  const int player = PrestigePlayerOf(gActiveButton);
  int percent = gPrestigePercent[player] + step;
  if (percent > PRESTIGE_MAX)
    percent = 0;
  else if (percent < 0)
    percent = PRESTIGE_MAX;
  gPrestigePercent[player] = percent;
  DrawHotspot(player == 0 ? SCEN_PRESTIGE_FIELD_0 : SCEN_PRESTIGE_FIELD_1);
}

void OnPrestigePercentUp() { ChangePrestigePercent(PRESTIGE_STEP); }
void OnPrestigePercentDown() { ChangePrestigePercent(-PRESTIGE_STEP); }

void OnScenarioSideButton()
{
  const int button = gActiveButton;
  int player = 0;
  if (button == SCEN_COMPUTER_1 || button == SCEN_HUMAN_1)
    player = 1;
  else if (button != SCEN_COMPUTER_0 && button != SCEN_HUMAN_0)
    return;
  SetSideButtons(player, button == SCEN_COMPUTER_0 || button == SCEN_COMPUTER_1);
  const int computerButton = player == 0 ? SCEN_COMPUTER_0 : SCEN_COMPUTER_1;
  // Both buttons are redrawn, since the same click presses one and releases the other.
  DrawHotspot(computerButton);
  DrawHotspot(computerButton + 1);
}

void OnStartButton() { StartSelectedScenario(); }

// gHelpButton remembers the button last handled here. Nothing is done while it is still the active
// one, which keeps the highlight and the help area from being redrawn on each call.
void ScenarioScreenHover()
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= gHotspotCount)
    return;
  const auto highlighted = [](int i) {
    return (i >= SCEN_ROW_0 && i <= SCEN_ROW_LAST) || i == SCEN_COMPUTER_0 || i == SCEN_HUMAN_0
        || (i >= SCEN_COMPUTER_1 && i <= SCEN_START);
  };
  // Drawing the old button afresh takes its highlight away, so a button that gets a highlight
  // below has to pass this test too. A negative gHelpButton fails it, and nothing is drawn then.
  if (highlighted(gHelpButton))
    DrawHotspot(gHelpButton);
  if (active >= SCEN_ROW_0 && active <= SCEN_ROW_LAST)
    DrawShape(&gScreenContext, &gMplayShapes, ROW_HIGHLIGHT, gScenarioHotspots[active].left,
              gScenarioHotspots[active].top);
  else if (highlighted(active))
    DrawHotspotHighlight();
  const int text = gScenarioHotspots[active].textId;
  if (text >= 0)
    PrintInArea(HELP_AREA, "%s", TextOf(TEXT_GUI, text));
  else
    ClearTextArea(HELP_AREA);
  gHelpButton = s16(active);
}

}  // namespace
