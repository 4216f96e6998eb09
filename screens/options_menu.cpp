// options_menu.cpp -- the option menu (mode 12).
//
// Four rows (new game, load, save, leave the program) over the dimmed screen it was opened
// from, OK and Cancel. A network game offers neither load nor save, an e-mail game no save.
#include "screens/options_menu.h"

#include "game/player.h"
#include "game/text_table.h"
#include "net/lobby.h"
#include "net/session.h"
#include "net/setup_messages.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "screens/briefing.h"
#include "screens/save_load_screen.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/shutdown.h"
#include "shell/text_draw.h"
#include "shell/yes_no_box.h"

// Lets the player pick one of four actions and confirm it. EnterOptionsMenu installs the table,
// draws the backdrop and sets which rows can be used; a row click stores the choice and enables
// OK, and OptionsOk carries the choice out, mostly by switching the game mode. The hotspot table
// and these globals outlast the menu, so each fresh opening resets the choice and check marks,
// while a return from a box on top keeps them.
s16 gOptionsChoice = -1;
s16 gOptionsLastClickRow = -1;
u32 gOptionsLastClickTime = 0;

namespace {

// These index gOptionHotspots. The row numbers are also the LOADSAVE_OPTION values, which is why
// those can be passed to SetButtonActive directly.
enum OptionButton : int { OPTION_ROW_0, OPTION_ROW_LAST = OPTION_ROW_0 + 3, OPTION_OK, OPTION_CANCEL,
                          OPTION_BACKGROUND, OPTION_BUTTON_COUNT };

void ClearOptionLabel(int index);
void DrawOptionLabel(int index);
void OnOptionRowClick();
void OptionsHover();

constexpr u16 ROW_FLAGS = HS_PRE_DRAW | HS_POST_DRAW | HS_SHOWN | HS_ACTIVE;
constexpr u16 BUTTON_FLAGS = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;

#define OPTION_ITEM(onClick) \
  .preDraw = ClearOptionLabel, .postDraw = DrawOptionLabel, .click = (onClick), .hover = OptionsHover

// Rows stand in the order of their option values, not of their places on screen: row 0 is at the
// upper right and row 1 at the upper left. The background record exists for its hover, which lets
// a row lose its highlight when the pointer moves off it.
Hotspot gOptionHotspots[] = {
    {.flags = ROW_FLAGS, .left = 426, .top = 207, .right = 577, .bottom = 226, .shapeId = 262, .textId = 239,
     OPTION_ITEM(OnOptionRowClick)},
    {.flags = ROW_FLAGS, .left = 215, .top = 207, .right = 366, .bottom = 226, .shapeId = 262, .textId = 236,
     OPTION_ITEM(OnOptionRowClick)},
    {.flags = ROW_FLAGS, .left = 215, .top = 242, .right = 366, .bottom = 261, .shapeId = 262, .textId = 235,
     OPTION_ITEM(OnOptionRowClick)},
    {.flags = ROW_FLAGS, .left = 426, .top = 242, .right = 577, .bottom = 261, .shapeId = 262, .textId = 169,
     OPTION_ITEM(OnOptionRowClick)},
    {.flags = BUTTON_FLAGS, .left = 501, .top = 287, .right = 526, .bottom = 322, .shapeId = 98,
     OPTION_ITEM(OptionsOk)},
    {.flags = BUTTON_FLAGS, .left = 540, .top = 287, .right = 565, .bottom = 322, .shapeId = 88,
     OPTION_ITEM(OptionsCancel)},
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .hover = OptionsHover},
    {.flags = HS_END},
};
#undef OPTION_ITEM
static_assert(sizeof gOptionHotspots / sizeof gOptionHotspots[0] == OPTION_BUTTON_COUNT + 1);

// The label area of each row.
constexpr int OPTION_LABEL_AREAS[4] = {261, 259, 260, 262};
constexpr int PANEL_X = 194, PANEL_Y = 184;
constexpr int ROW_HIGHLIGHT = 1;   // frame of gGameFuncShapes
constexpr int TEXT_LEAVE_PROGRAM = 265;
constexpr u32 DOUBLE_CLICK_MS = 500;
constexpr u8 TEXT_NORMAL = 9, TEXT_LIT = 11, TEXT_INACTIVE = 13;

}  // namespace

void EnterOptionsMenu()
{
  SetHotspotList(gOptionHotspots);
  // The map view afresh, so the panel is never blended over itself; over the main map its
  // toolbar stays in the picture.
  DrawPanelBackdrop(&gGameFuncShapes, 0, PANEL_X, PANEL_Y, true, gLoadSaveReturnMode == GM_MAIN_MAP);
  // After a box or message window the backdrop is drawn again, but the choice, the check mark and
  // the state of OK stay as the player left them.
  if (IsModalGameMode(gLastGameMode) || gLastGameMode == GM_MESSAGE_WINDOW)
    return;
  gOptionsChoice = -1;
  SetButtonActive(OPTION_OK, 0);
  for (int row = OPTION_ROW_0; row <= OPTION_ROW_LAST; ++row)
    gOptionHotspots[row].flags &= u16(~HS_CHECKED);
  // Both branches set both rows, because the table still holds the states from the last opening,
  // perhaps in another kind of game.
  if (gNetworkGame) {
    SetButtonActive(LOADSAVE_OPTION_LOAD_GAME, 0);
    SetButtonActive(LOADSAVE_OPTION_SAVE_GAME, 0);
    DebugPrint("Set LOADSAVE_OPTION_SAVE_GAME false\nSet LOADSAVE_OPTION_LOAD_GAME false\n");
  } else {
    SetButtonActive(LOADSAVE_OPTION_SAVE_GAME, gEmailGame ? 0 : 1);
    SetButtonActive(LOADSAVE_OPTION_LOAD_GAME, 1);
  }
}

void DrawOptionsMenu()
{
  RestoreBackground();
  DrawHotspotTable(gOptionHotspots);
}

void OptionsOk()
{
  // A choice of -1 matches no case, so nothing happens.
  switch (gOptionsChoice) {
    case LOADSAVE_OPTION_QUIT_GAME:
      DebugPrint("Start Quit Game \n");
      MessagePlayerQuit(gIAm, 0);
      // Without a network session to go back to, the start menu follows. Otherwise the flag is set
      // before the switch to the multiplayer setup.
      if (!gNetworkGame || gSessionEnded) {
        SetGameMode(GM_START_MENU, 1);
      } else {
        gReturnToMplaySetup = 1;
        SetGameMode(GM_MULTIPLAYER_SETUP, 1);
      }
      DebugPrint("End Quit Game \n");
      break;
    case LOADSAVE_OPTION_LOAD_GAME: SetGameMode(GM_LOAD_GAME, 1); break;
    case LOADSAVE_OPTION_SAVE_GAME: SetGameMode(GM_SAVE_GAME, 1); break;
    case LOADSAVE_OPTION_EXIT_PROGRAM:
      if (AskYesNo(TextOf(TEXT_GUI, TEXT_LEAVE_PROGRAM), 1)) {
        MessagePlayerQuit(gIAm, 1);
        endgame(__LINE__, __FILE__);
      }
      // When the answer is no, the question box has to be painted over, and the menu stays open
      // with its choice.
      RequestRedraw(1);
      break;
    default: break;
  }
}

void OptionsCancel()
{
  gRedrawAll = 1;
  SetGameMode(gLoadSaveReturnMode, 1);
}

namespace {

void ClearOptionLabel(int index)
{
  // This is the pre-draw of OK and Cancel too, but they have no label area, so the range test
  // guards the array.
  if (index >= OPTION_ROW_0 && index <= OPTION_ROW_LAST)
    ClearTextArea(OPTION_LABEL_AREAS[index - OPTION_ROW_0]);
}

void DrawOptionLabel(int index)
{
  if (index < 0 || index >= OPTION_BUTTON_COUNT)
    return;
  const Hotspot& h = gOptionHotspots[index];
  if (h.textId < 0)
    return;
  // The row under the pointer or the checked one is lit even when inactive; the other two colours
  // tell usable rows from unusable ones.
  const bool lit = index == gActiveButton || (h.flags & HS_CHECKED);
  SetTextColorIndex(lit ? TEXT_LIT : (h.flags & HS_ACTIVE) ? TEXT_NORMAL : TEXT_INACTIVE);
  PrintXY(h.left + 19, h.top + 2, &gScreenContext, "%s", TextOf(TEXT_GUI, h.textId));
  SetTextColorIndex(0);
}

void OnOptionRowClick()
{
  const int row = gActiveButton - OPTION_ROW_0;
  if (row < 0 || row > OPTION_ROW_LAST)
    return;
  SetButtonActive(OPTION_OK, 1);
  gOptionsChoice = s16(row);
  // Works like a set of radio buttons: the clicked row gains the check mark and the other three
  // lose it.
  for (int r = OPTION_ROW_0; r <= OPTION_ROW_LAST; ++r)
    gOptionHotspots[r].flags.Change(r == row ? HS_CHECKED : 0, r == row ? 0 : HS_CHECKED);
  DrawHotspotTable(gOptionHotspots);
  DebugPrint("gActiveButton = %d vs %d \n", int(gActiveButton), int(gOptionsLastClickRow));
  // A second click on the same row within half a second acts as OK.
  const u32 now = plat::TimeMs();
  // The unsigned difference stays right when the clock wraps: a click at 0xFFFFFF00 and one at
  // 0x64 are 356 ms apart and count as double.
  if (row == gOptionsLastClickRow && now - gOptionsLastClickTime < DOUBLE_CLICK_MS) {
    OptionsOk();
    return;
  }
  gOptionsLastClickRow = s16(row);
  gOptionsLastClickTime = now;
}

void OptionsHover()
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= gHotspotCount)
    return;
  // Redrawing the item the pointer has left removes its highlight. It must happen before
  // SetHelpHotspot replaces gHelpButton.
  if (gHelpButton >= OPTION_ROW_0 && gHelpButton <= OPTION_CANCEL)
    DrawHotspot(gHelpButton);
  if (active == OPTION_OK || active == OPTION_CANCEL) {
    DrawHotspotHighlight();
  } else if (active <= OPTION_ROW_LAST) {
    const Hotspot& h = gOptionHotspots[active];
    DrawShape(&gScreenContext, &gGameFuncShapes, ROW_HIGHLIGHT, h.left, h.top);
  }
  SetHelpHotspot(active);
}

}  // namespace
