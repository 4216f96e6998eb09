// start_menu.cpp -- the start menu, the text screen and the e-mail game start.
//
// Three small screens over frames of the start-screen shapes: the start menu's row of ten
// buttons, the page of 41 interface lines, and the two rows that begin or load an e-mail
// game. The e-mail player names are asked and checked here as well.
#include "screens/start_menu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/campaign_progress.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "net/session.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "screens/save_load_screen.h"
#include "shell/cursor.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/movie.h"
#include "shell/music.h"
#include "shell/app_state.h"
#include "shell/screen.h"
#include "shell/shutdown.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"
#include "shell/yes_no_box.h"

// Runs three screens on one pattern: an enter routine installs a hotspot table, a draw routine
// paints the background and that table, and click and hover callbacks read gActiveButton to learn
// which record is meant. The enums are indices into the tables, so enum order and table order must
// change together. On the e-mail screen gEmailChoice carries the picked row from the click to the
// OK button. Its background is saved once with the panel on it, and later drawing restores from
// that copy. The name prompt runs inside EnterText, and the functions that asked for it read the
// result from gEntryText afterwards. A separate loader fills gHelpTextBuffer.
s16 gEmailChoice = -1;
s16 gEmailLastClickRow = -1;
u32 gEmailLastClickTime = 0;
char* gHelpTextBuffer = nullptr;

namespace {

// MENU_BACKGROUND also serves as the source for the patches restored behind single buttons, not
// just for whole screens.
enum : int { START_PICTURE = 1, MENU_BACKGROUND = 0 };   // frames of gStartShapes
constexpr int DOUBLE_CLICK_MS = 500;

// ---- start menu -------------------------------------------------------------------------

enum StartButton : int {
  START_SCENARIO, START_CAMPAIGN, START_MULTIPLAYER, START_EMAIL, START_HIGH_SCORES,
  START_EDITOR, START_LOAD, START_INTRO, START_MOVIE, START_QUIT, START_CATCHER,
  START_BUTTON_COUNT
};

void DrawStartButtonBackground(int index);
void StartButtonLabel(int index);
void StartMenuHover();

constexpr u16 START_FLAGS = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE;

// Buttons are 24 pixels wide and start 38 apart: index 0 spans x 370-394, index 1 408-432, index 9
// 712-736. The enum value sets both the position and the table slot, so the entries must stay in
// enum order.
#define START_BUTTON(index, shape, text)                                                  \
  {.flags = START_FLAGS, .left = s16(370 + 38 * (index)), .top = 543,                     \
   .right = s16(394 + 38 * (index)), .bottom = 567, .shapeId = (shape), .textId = (text), \
   .preDraw = DrawStartButtonBackground, .postDraw = StartButtonLabel,                   \
   .click = StartMenuClick, .hover = StartMenuHover}

Hotspot gStartHotspots[] = {
    START_BUTTON(START_SCENARIO, 96, 162),
    START_BUTTON(START_CAMPAIGN, 97, 161),
    START_BUTTON(START_MULTIPLAYER, 99, 163),
    START_BUTTON(START_EMAIL, 86, 57),
    START_BUTTON(START_HIGH_SCORES, 100, 321),
    START_BUTTON(START_EDITOR, 101, 165),
    START_BUTTON(START_LOAD, 68, 166),
    START_BUTTON(START_INTRO, 103, 168),
    START_BUTTON(START_MOVIE, 104, 164),
    START_BUTTON(START_QUIT, 88, 169),
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 800, .bottom = 600, .hover = StartMenuHover},
    {.flags = HS_END},
};
#undef START_BUTTON
// One record for each enum value before START_BUTTON_COUNT, plus the HS_END record that closes the
// list. A button added to the enum but not to the table stops the build here.
static_assert(sizeof gStartHotspots / sizeof gStartHotspots[0] == START_BUTTON_COUNT + 1);

// ---- text screen ------------------------------------------------------------------------

enum CreditsButton : int { CREDITS_DONE, CREDITS_BUTTON_COUNT };

void DrawCreditsButtonBackground(int index);

Hotspot gCreditsHotspots[] = {
    {.flags = START_FLAGS, .left = 750, .top = 550, .right = 776, .bottom = 576, .shapeId = 98,
     .textId = 110, .preDraw = DrawCreditsButtonBackground, .click = OnCreditsScreenDone,
     .hover = ShowHotspotHelp},
    {.flags = HS_END},
};
static_assert(sizeof gCreditsHotspots / sizeof gCreditsHotspots[0] == CREDITS_BUTTON_COUNT + 1);

// Areas 203-243 without 236 give 40 lines, showing GUI texts 381-421 without 414. Area 244 breaks
// the offset rule (it would give 422) and has its own text number, which makes 41 lines.
constexpr int CREDITS_FIRST_AREA = 203, CREDITS_LAST_AREA = 243, CREDITS_SKIPPED_AREA = 236;
constexpr int CREDITS_LAST_LINE_AREA = 244, CREDITS_LAST_LINE_TEXT = 447;
constexpr int CREDITS_TEXT_OFFSET = 178;   // area n shows GUI text n + 178

// ---- e-mail game start ------------------------------------------------------------------

enum EmailButton : int { EMAIL_NEW, EMAIL_LOAD, EMAIL_OK, EMAIL_BACK, EMAIL_CATCHER, EMAIL_BUTTON_COUNT };

void ClearEmailChoiceLabel(int index);
void DrawEmailChoiceLabel(int index);
void OnEmailChoiceClick();
void AcceptEmailChoice();
void OnEmailGameBack();
void EmailStartHover();

// The rows carry HS_POST_DRAW for their text labels; START_FLAGS, used by OK and Back, does not
// include it.
constexpr u16 EMAIL_ROW_FLAGS = HS_PRE_DRAW | HS_POST_DRAW | HS_SHOWN | HS_ACTIVE;

// Table order is not screen order: EMAIL_NEW is record 0 but stands at y 242, below EMAIL_LOAD at
// y 207. Code that compares indices must not read them as positions.
Hotspot gEmailHotspots[] = {
    {.flags = EMAIL_ROW_FLAGS, .left = 215, .top = 242, .right = 366, .bottom = 261, .shapeId = 262,
     .textId = 239, .preDraw = ClearEmailChoiceLabel, .postDraw = DrawEmailChoiceLabel,
     .click = OnEmailChoiceClick, .hover = EmailStartHover},
    {.flags = EMAIL_ROW_FLAGS, .left = 215, .top = 207, .right = 366, .bottom = 226, .shapeId = 262,
     .textId = 236, .preDraw = ClearEmailChoiceLabel, .postDraw = DrawEmailChoiceLabel,
     .click = OnEmailChoiceClick, .hover = EmailStartHover},
    {.flags = START_FLAGS, .left = 501, .top = 287, .right = 526, .bottom = 322, .shapeId = 98,
     .preDraw = ClearEmailChoiceLabel, .postDraw = DrawEmailChoiceLabel, .click = AcceptEmailChoice,
     .hover = EmailStartHover},
    {.flags = START_FLAGS, .left = 540, .top = 287, .right = 565, .bottom = 322, .shapeId = 88,
     .preDraw = ClearEmailChoiceLabel, .postDraw = DrawEmailChoiceLabel, .click = OnEmailGameBack,
     .hover = EmailStartHover},
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .hover = EmailStartHover},
    {.flags = HS_END},
};
static_assert(sizeof gEmailHotspots / sizeof gEmailHotspots[0] == EMAIL_BUTTON_COUNT + 1);

constexpr int EMAIL_NEW_LABEL_AREA = 260, EMAIL_LOAD_LABEL_AREA = 259, EMAIL_NAME_AREA = 263;
constexpr int EMAIL_PANEL_FRAME = 0, EMAIL_ROW_HIGHLIGHT = 1;   // frames of gGameFuncShapes

// Frame 0 of the start shapes at screen (0,0), seen only inside (left, top)-(right, bottom).
void DrawMenuBackgroundClipped(int left, int top, int right, int bottom)
{
  // Coordinates inside the context count from its own corner, so the picture is shifted back by
  // that corner. With left 365 and top 538 it is drawn at (-365, -538), and its pixel (365, 538)
  // lands exactly where it belongs on the screen.
  const DrawContext clip{left, top, right, bottom, gScreenContext.surface};
  DrawShape(&clip, &gStartShapes, MENU_BACKGROUND, -left, -top);
}

// Set just around the EnterText call in ShowEmailNamePrompt and read by DrawEmailGameStart, which
// can be asked to redraw while the entry is still running.
bool gNamePromptOpen = false;   // the e-mail name entry runs over this screen

void ClearEmailChoice();
void DrawEmailStartBackground();
void DrawNamePromptText();
void DrawEmailNameEntry(const char* text);
void ShowEmailNamePrompt();

}  // namespace

// =========================================================================================
// Start menu

void EnterStartScreen()
{
  SetHotspotList(gStartHotspots);
  // Enables buttons 0-9 and stops before the full-screen catcher, which keeps its HS_DISABLED
  // flag.
  for (int i = 0; i < START_CATCHER; ++i)
    SetButtonActive(i, 1);
  gInEditor = 0;
  gCampaignActive = 0;
  gNetworkGame = 0;
  // No game runs here: a computer that decided the last one on its turn must not keep the
  // keys blocked.
  gCurrentPlayer = -1;
  gCurrentUnit = -1;
  // Coming back from a timed wait or a text entry ends here: gEmailGame keeps its value and
  // nothing is drawn. The resets above have run in either case.
  if (gLastGameMode == GM_TIMED_WAIT || gLastGameMode == GM_TEXT_ENTRY)
    return;
  gEmailGame = 0;
  DrawStartScreen();
}

void DrawStartScreen()
{
  // The full picture is painted only when a redraw was requested, and the flag is cleared so the
  // next call draws the buttons alone.
  if (gRedrawScreen) {
    DrawShape(&gScreenContext, &gStartShapes, START_PICTURE, 0, 0);
    gRedrawScreen = 0;
    SetTextColorIndex(4);
    // The table text goes through "%s", so a percent sign in the data is printed and not taken as
    // a conversion.
    PrintXY(5, 5, &gScreenContext, "%s", TextOf(TEXT_EQUIPMENT, 0));
    SetTextColorIndex(0);
  }
  DrawHotspotTable(gStartHotspots);
}

void StartMenuClick()
{
  const int button = gActiveButton;
  // Lets 0-9 through; -1 (no button) and the catcher, 10, do nothing.
  if (button < 0 || button >= START_CATCHER)
    return;
  switch (button) {
    case START_SCENARIO: SetGameMode(GM_SCENARIO_SELECT, 1); break;
    case START_CAMPAIGN: SetGameMode(GM_CAMPAIGN_SELECT, 1); break;
    case START_MULTIPLAYER: SetGameMode(GM_MULTIPLAYER_SETUP, 1); break;
    case START_EMAIL:
      // Marks the e-mail game before the mode changes; EnterStartScreen takes the mark back when
      // the player returns to the menu.
      gEmailGame = 1;
      SetGameMode(GM_EMAIL_GAME_START, 1);
      break;
    case START_HIGH_SCORES: SetGameMode(GM_HIGH_SCORES, 1); break;
    case START_EDITOR: SetGameMode(GM_EDIT_SCENARIO_LIST, 1); break;
    case START_LOAD:
      // The load screen is also reached from the e-mail screen, so whoever opens it first sets the
      // mode it goes back to.
      gLoadSaveReturnMode = GM_START_MENU;
      SetGameMode(GM_LOAD_GAME, 1);
      break;
    case START_INTRO:
    case START_MOVIE: PlayMovie("intro.avi"); break;
    case START_QUIT: endgame(__LINE__, __FILE__); break;
    default: break;
  }
}

void ResetToStartScreen()
{
  // Assigns the mode directly and not through SetGameMode, so the hotspot list and the game-state
  // flags stay as they were.
  gGameMode = GM_START_MENU;
  StopMusic();
}

namespace {

void DrawStartButtonBackground(int index)
{
  if ((index & 0x8000) || index < 0 || index >= START_CATCHER)
    return;
  const Hotspot& h = gStartHotspots[index];
  // Restores 5 pixels more than the button on each side. Button 0 clears x 365-399 and button 1
  // starts clearing at 403, so the 14-pixel gap keeps neighbours untouched.
  DrawMenuBackgroundClipped(h.left - 5, h.top - 5, h.right + 5, h.bottom + 5);
}

void StartButtonLabel(int) {}   // the start buttons carry no label

void StartMenuHover()
{
  const int active = gActiveButton;
  // gHelpButton is the record hovered last. Nothing is redrawn while the pointer stays on the same
  // record, and an index outside the installed list is ignored.
  if (active == gHelpButton || active < 0 || active >= gHotspotCount)
    return;
  // The old button is redrawn first, which removes its highlight, while gHelpButton still names
  // it. Over the catcher that is all that is drawn, so leaving a button for the bare screen
  // unlights it.
  DrawHotspot(gHelpButton);
  if (active < START_CATCHER)
    DrawHotspotHighlight();
  ShowHotspotHelp();
}

}  // namespace

// =========================================================================================
// Text screen

void EnterCreditsScreen()
{
  SetHotspotList(gCreditsHotspots);
  // The hotspot list is installed again even after a timed wait or text entry, but the lines are
  // not drawn again then.
  if (gLastGameMode != GM_TIMED_WAIT && gLastGameMode != GM_TEXT_ENTRY)
    DrawCreditsScreen();
}

void DrawCreditsScreen()
{
  if (gRedrawScreen) {
    DrawShape(&gScreenContext, &gStartShapes, MENU_BACKGROUND, 0, 0);
    gRedrawScreen = 0;
  }
  DrawHotspotTable(gCreditsHotspots);
  for (int area = CREDITS_FIRST_AREA; area <= CREDITS_LAST_AREA; ++area) {
    if (area == CREDITS_SKIPPED_AREA)
      continue;
    // Four areas are headings in colour 6, the rest use colour 9. Area 243 is no heading, so the
    // line printed after the loop takes over colour 9 from it; a new heading at the end of the
    // range would change that line too.
    const bool heading = area == 204 || area == 211 || area == 231 || area == 240;
    SetTextColorIndex(heading ? 6 : 9);
    PrintInArea(area, "%s", TextOf(TEXT_GUI, area + CREDITS_TEXT_OFFSET));
  }
  PrintInArea(CREDITS_LAST_LINE_AREA, "%s", TextOf(TEXT_GUI, CREDITS_LAST_LINE_TEXT));
  SetTextColorIndex(0);
}

void OnCreditsScreenDone()
{
  RestoreLastGameMode();
  RequestRedraw(1);
}

namespace {

void DrawCreditsButtonBackground(int index)
{
  if ((index & 0x8000) || index < 0 || index >= CREDITS_BUTTON_COUNT)
    return;
  const Hotspot& h = gCreditsHotspots[index];
  // No margin here, unlike the start buttons: just the button's own rectangle is restored.
  DrawMenuBackgroundClipped(h.left, h.top, h.right, h.bottom);
}

}  // namespace

// =========================================================================================
// E-mail game start

void EnterEmailGameStart()
{
  SetHotspotList(gEmailHotspots);
  SetButtonActive(EMAIL_LOAD, 1);
  // Drawn before the test below because DrawEmailGameStart begins with RestoreBackground and needs
  // this screen's saved copy, also after a modal box. The early return then keeps the row the
  // player had picked.
  DrawEmailStartBackground();
  if (IsModalGameMode(gLastGameMode) || gLastGameMode == GM_MESSAGE_WINDOW)
    return;
  ClearEmailChoice();
}

void EscapeEmailGameStart()
{
  ClearEmailChoice();
  // The whole screen again: the rows and buttons stand on the saved background.
  RequestRedraw(1);
}

void DrawEmailGameStart()
{
  // Removes the old rows or prompt without painting the shapes again.
  RestoreBackground();
  // Under the name prompt the screen shows the request, not the rows it replaced.
  if (gNamePromptOpen)
    DrawNamePromptText();
  else
    DrawHotspotTable(gEmailHotspots);
}

void AskNewEmailPlayerName(int player)
{
  // The prompt comes before the range check, so a player outside 0-3 is still asked, but the
  // answer is not stored.
  ShowEmailNamePrompt();
  if (player < 0 || player >= 4)
    return;
  std::snprintf(gEmailPlayerNames[player], EMAIL_NAME_SIZE, "%.20s", gEntryText);
}

bool CheckEmailPlayerName(int player)
{
  // Asks first, then either stores or compares. On turn 1 player index 1 has the entered name
  // stored, even over an old one; on turn 3 the same player must enter exactly that name, with the
  // same capitals. Index 0 is compared even on turn 1 if a name is stored, since AcceptEmailChoice
  // asked for it when the game was begun.
  ShowEmailNamePrompt();
  if (player < 0 || player >= 4)
    return false;
  char* stored = gEmailPlayerNames[player];
  // Player 1 chooses a name on the first turn; the other players' names are kept.
  if ((gTurn == 1 && player != 0) || stored[0] == 0) {
    std::snprintf(stored, EMAIL_NAME_SIZE, "%.20s", gEntryText);
    return true;
  }
  if (std::strcmp(gEntryText, stored) == 0)
    return true;
  RequestRedraw(1);
  // The box just informs; its answer is not used, and the caller learns of the mismatch from the
  // false returned below.
  AskYesNo(TextOf(TEXT_GUI, 444), 0);
  RequestRedraw(1);
  return false;
}

void TerminateEmailPlayerNames()
{
  for (char* name : gEmailPlayerNames)
    name[EMAIL_NAME_SIZE - 1] = 0;
}

bool LoadHelpText(const char* name)
{
  // Checked before the name is copied, so what reaches the GAME_PATH_SIZE buffers is already a
  // plain name; null is refused here too.
  if (name == nullptr || !IsPlainFileName(name, GAME_PATH_SIZE)) {
    DebugPrint("ERROR : LoadHelpText refuses the name %s \n", name != nullptr ? name : "(null)");
    return false;
  }
  char base[GAME_PATH_SIZE];
  char file[GAME_PATH_SIZE];
  std::snprintf(base, sizeof base, "%s", name);
  // Any extension given is dropped and the language's own is put in its place, so callers need not
  // know the language.
  StripExtension(base);
  if (!AddLanguageExtension(base, file, sizeof file))
    return false;
  // Up to here a refusal leaves the previous text loaded. From here on it is gone, and a failed
  // load leaves gHelpTextBuffer null, so pointers kept into the old text become invalid.
  std::free(gHelpTextBuffer);
  s64 size = 0;
  gHelpTextBuffer = reinterpret_cast<char*>(LoadGameFile(file, FOLDER_SCEN, &size, nullptr, 0));
  return gHelpTextBuffer != nullptr;
}

namespace {

void ClearEmailChoice()
{
  // The choice, the OK button and the two check marks describe one state and are reset together;
  // clearing just some would leave a lit row that OK ignores.
  gEmailChoice = -1;
  SetButtonActive(EMAIL_OK, 0);
  gEmailHotspots[EMAIL_NEW].flags &= u16(~HS_CHECKED);
  gEmailHotspots[EMAIL_LOAD].flags &= u16(~HS_CHECKED);
}

void DrawEmailStartBackground()
{
  DrawShape(&gScreenContext, &gStartShapes, MENU_BACKGROUND, 0, 0);
  DrawShapeTranslucent(&gScreenContext, &gGameFuncShapes, EMAIL_PANEL_FRAME, 194, 184);   // 60 %
  // Saved after the translucent panel is drawn. Restoring copies the blended pixels back, whereas
  // drawing the panel again over itself would darken or tint it further.
  SaveBackground();
}

void ClearEmailChoiceLabel(int index)
{
  gRedrawScreen = 0;
  if (index == EMAIL_NEW)
    ClearTextArea(EMAIL_NEW_LABEL_AREA);
  else if (index == EMAIL_LOAD)
    ClearTextArea(EMAIL_LOAD_LABEL_AREA);
}

void DrawEmailChoiceLabel(int index)
{
  if (index < 0 || index >= EMAIL_BUTTON_COUNT)
    return;
  const Hotspot& h = gEmailHotspots[index];
  if (h.textId < 0)
    return;
  const bool lit = index == gActiveButton || (h.flags & HS_CHECKED);
  // Inactive wins over lit: an inactive row is colour 13 even when checked. Otherwise the hovered
  // or checked row is 11 and a plain one 9.
  SetTextColorIndex(!(h.flags & HS_ACTIVE) ? 13 : lit ? 11 : 9);
  PrintXY(h.left + 19, h.top + 2, &gScreenContext, "%s", TextOf(TEXT_GUI, h.textId));
  SetTextColorIndex(0);
}

void OnEmailChoiceClick()
{
  gRedrawScreen = 0;
  SetButtonActive(EMAIL_OK, 1);
  DrawHotspot(EMAIL_OK);
  const int row = gActiveButton;
  if (row != EMAIL_NEW && row != EMAIL_LOAD)
    return;
  // The rows work as a pair of radio buttons: checking one unchecks the other, and both are
  // redrawn after the flags change so that the labels take their new colours.
  const int other = row == EMAIL_NEW ? EMAIL_LOAD : EMAIL_NEW;
  gEmailHotspots[row].flags |= HS_CHECKED;
  gEmailHotspots[other].flags &= u16(~HS_CHECKED);
  gEmailChoice = s16(row);
  DrawHotspot(row);
  DrawHotspot(other);
  // A second click on the same row within half a second accepts it.
  const u32 now = plat::TimeMs();
  // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFF00 to
  // 0x64 is 356, still a double click. The starting row of -1 matches no row, so a first click
  // cannot accept.
  if (row == gEmailLastClickRow && now - gEmailLastClickTime < DOUBLE_CLICK_MS) {
    AcceptEmailChoice();
    return;
  }
  gEmailLastClickTime = now;
  gEmailLastClickRow = s16(row);
}

void AcceptEmailChoice()
{
  // Reached from OK and from the double click, so it goes by gEmailChoice and not by
  // gActiveButton, which may be the OK button. With no choice (-1) nothing happens. A new game
  // asks the name of player 0 before the scenario list opens.
  if (gEmailChoice == EMAIL_NEW) {
    AskNewEmailPlayerName(0);
    SetGameMode(GM_SCENARIO_SELECT, 1);
  } else if (gEmailChoice == EMAIL_LOAD) {
    gLoadSaveReturnMode = GM_START_MENU;
    SetGameMode(GM_LOAD_GAME, 1);
  }
}

void OnEmailGameBack()
{
  gRedrawAll = 1;
  SetGameMode(GM_START_MENU, 1);
}

void EmailStartHover()
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= gHotspotCount)
    return;
  // Redraws the record left behind if it is a row or button; the catcher has no picture.
  // gActiveButton already names the new record, so an old row comes back unlit unless it is
  // checked.
  if (gHelpButton >= EMAIL_NEW && gHelpButton <= EMAIL_BACK)
    DrawHotspot(gHelpButton);
  if (active == EMAIL_OK || active == EMAIL_BACK) {
    DrawHotspotHighlight();
  } else if ((active == EMAIL_NEW || active == EMAIL_LOAD) && (gEmailHotspots[active].flags & HS_ACTIVE)) {
    // The row is drawn first and the highlight shape over it; the other way round the row's
    // background restore would wipe the highlight.
    DrawHotspot(active);
    const Hotspot& h = gEmailHotspots[active];
    DrawShape(&gScreenContext, &gGameFuncShapes, EMAIL_ROW_HIGHLIGHT, h.left, h.top);
  }
  // Set by hand, since this screen shows no help text; without it the comparison at the top would
  // redraw on every call.
  gHelpButton = s16(active);
}

void DrawEmailNameEntry(const char* text)
{
  gRedrawScreen = 0;
  // Called by EnterText with the current text; the field is cleared first so that characters just
  // deleted do not stay visible.
  ClearTextArea(EMAIL_NAME_AREA);
  const TextArea& a = gTextAreas[EMAIL_NAME_AREA];
  const DrawContext field{a.x1, a.y1, a.x2, a.y2, gScreenContext.surface};
  DrawInputText(0, text, &field);
}

void ShowEmailNamePrompt()
{
  // Area 263 is shared with other screens that move it, so its rectangle is set again before every
  // entry, ahead of the first DrawEmailNameEntry call.
  TextArea& area = gTextAreas[EMAIL_NAME_AREA];
  area.x1 = 234;
  area.y1 = 234;
  area.x2 = 581;
  area.y2 = 254;
  SetCursorShape(0);
  DrawEmailStartBackground();
  DrawNamePromptText();
  gNamePromptOpen = true;
  // Returns when the entry has ended. The limit of 20 characters matches the "%.20s" used to store
  // the name, so nothing typed is cut later.
  EnterText(20, 0, "", DrawEmailNameEntry);
  gNamePromptOpen = false;
}

void DrawNamePromptText()
{
  SetTextColorIndex(9);
  PrintCentredInRect(204, 194, 581, 214, &gScreenContext, "%s", TextOf(TEXT_GUI, 322));
  SetTextColorIndex(0);
}

}  // namespace
