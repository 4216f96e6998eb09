// mplay_setup.cpp -- the multiplayer setup screen: its pages, their records, and the path
// from the service to the game-setup page.
//
// Owns gMplayHotspots, the page stack and the names typed on the entry pages. The records'
// rectangles are laid out afresh from gMplayLayout every time the pages are drawn, at the
// origin of the stack level that holds their page. A hidden page's records are disabled
// too, so that nothing answers where nothing shows.
#include "net/mplay_setup.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "game/weather.h"
#include "platform/debug_log.h"
#include "net/lobby.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/setup_chat.h"
#include "net/setup_messages.h"
#include "net/setup_slots.h"
#include "net/turn_messages.h"
#include "platform/clock.h"
#include "screens/chat_window.h"
#include "screens/scenario_select.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

// Leads the player through a stack of cards from the service choice to the game-setup page.
// MplayClick hands a clicked record to its page's routine, which stores the choice in a global and
// calls the next show routine; that pushes a page and draws the stack from the bottom up. PageBack
// pops a page and shows the one beneath. A host passes session name, player name and player count;
// a joiner passes player name, address and session list. On the last page the chosen scenario
// drives the description and the slots, and the host sends it on.
char gHostAddress[HOST_ADDRESS_SIZE] = "";
char gSelectedSession[SELECTED_SESSION_SIZE] = "";
// Index into gDPlayEnumList, not a row on the screen; -1 while no session is chosen.
s16 gSessionRow = -1;
u8 gUseTcp = 0;
// While set, the next ShowGameSetupPage prepares the scenario list and the game options.
// InitGameSetupPage clears it, and InitMplayScreen sets it again.
u8 gSetupFresh = 1;

namespace {

constexpr int PAGE_COUNT = 8;
constexpr int SESSION_ROWS = MPLAY_SESSION_ROW_LAST - MPLAY_SESSION_ROW_0 + 1;   // 5
constexpr int SESSION_TOP_MAX = ENUM_LIST_SIZE - SESSION_ROWS;                   // 5
constexpr int SCENARIO_ROWS_SCROLL = 7;   // the list scrolls as if it showed seven rows
constexpr int DESCRIPTION_LINES = 7;
constexpr u32 SESSION_REFRESH_MS = 10000;
constexpr int DESCRIPTION_AREA = 117, HELP_AREA = 112;
constexpr int SETUP_BACKGROUND = 0;       // frame of gStartShapes
constexpr int DIALOG_FRAME = 2, SESSION_DIALOG_FRAME = 3;   // frames of gDialogShapes
constexpr int SESSION_NAME_CHARS = 20, PLAYER_NAME_CHARS = 12, HOST_ADDRESS_CHARS = 30;
constexpr int SELECTED_SESSION_CHARS = 200;
constexpr u8 SELECTED_COLOUR = 7, TEXT_COLOUR = 9, ENTRY_COLOUR = 0;
constexpr int TEXT_TITLE_SESSION = 230, TEXT_TITLE_PLAYER = 229, TEXT_TITLE_ADDRESS = 264;

enum EntryKind : u8 { ENTRY_SESSION_NAME, ENTRY_PLAYER_NAME, ENTRY_HOST_ADDRESS };

struct PageRange {
  int first, last;
};
// Pages 1 to 3 share one set of records, so their title, text and position must be set anew for
// whichever of them is being shown.
const PageRange kPageRanges[PAGE_COUNT] = {
    {MPLAY_SERVICE_FRAME, MPLAY_SERVICE_CANCEL}, {MPLAY_ENTRY_FRAME, MPLAY_ENTRY_CANCEL},
    {MPLAY_ENTRY_FRAME, MPLAY_ENTRY_CANCEL},     {MPLAY_ENTRY_FRAME, MPLAY_ENTRY_CANCEL},
    {MPLAY_COUNT_FRAME, MPLAY_COUNT_CANCEL},     {MPLAY_ROLE_FRAME, MPLAY_ROLE_CANCEL},
    {MPLAY_SESSION_FRAME, MPLAY_SESSION_CANCEL}, {MPLAY_SETUP_FRAME, MPLAY_TURN_DOWN},
};

u8 gMplayPageStack[PAGE_COUNT];
// Index of the top level. A push raises it before storing, so the empty value has to be -1 for the
// first page to land on level 0.
s8 gMplayPageTop = MPLAY_NO_PAGE;
// Picks the buffer, the length limit and the next step for the shared entry page.
u8 gEntryKind = ENTRY_SESSION_NAME;
// Set by RoleOk and read by EntryOk, where the paths of a host and a joiner part after the player
// name.
u8 gJoining = 0;
s16 gSessionListTop = 0;
u32 gSessionRefreshTime = 0;

// Each record's rectangle relative to its page's origin: x0, y0, x1, y1 (inclusive).
const s16 gMplayLayout[MPLAY_RECORD_COUNT][4] = {
    {0, 0, 226, 253}, {5, 12, 221, 19}, {20, 45, 251, 76}, {20, 75, 251, 106}, {20, 105, 251, 131},
    {197, 151, 221, 175}, {231, 151, 255, 175},
    {0, 0, 258, 151}, {22, 12, 231, 19}, {22, 57, 230, 77}, {197, 151, 221, 175}, {231, 151, 255, 175},
    {0, 0, 258, 151}, {5, 12, 253, 19}, {51, 73, 75, 97}, {115, 73, 139, 97}, {179, 73, 203, 97},
    {197, 151, 221, 175}, {231, 151, 255, 175},
    {0, 0, 258, 151}, {5, 12, 253, 19}, {24, 58, 255, 84}, {24, 83, 255, 109}, {197, 151, 221, 175},
    {231, 151, 255, 175},
    {0, 0, 290, 227}, {5, 12, 285, 19}, {13, 41, 244, 67}, {13, 72, 244, 98}, {13, 103, 244, 129},
    {13, 134, 244, 160}, {13, 165, 244, 191}, {255, 37, 279, 61}, {255, 189, 279, 213}, {210, 240, 234, 264},
    {244, 240, 268, 264},
    {0, 0, 639, 479}, {306, 52, 322, 60}, {306, 228, 322, 236},
    {33, 282, 297, 307}, {33, 315, 297, 340}, {33, 348, 297, 373}, {33, 381, 297, 406},
    {33, 414, 297, 439}, {33, 447, 297, 472}, {33, 480, 297, 505}, {33, 513, 297, 538},
    {306, 285, 322, 293}, {306, 536, 322, 544}, {653, 52, 669, 60}, {653, 163, 669, 171}, {380, 212, 644, 237},
    {380, 267, 420, 292}, {380, 336, 420, 361}, {380, 405, 420, 430}, {380, 474, 420, 499},
    {427, 258, 443, 266}, {427, 327, 443, 335}, {427, 396, 443, 404}, {427, 465, 443, 473},
    {427, 293, 443, 301}, {427, 362, 443, 370}, {427, 431, 443, 439}, {427, 500, 443, 508},
    {424, 270, 443, 290}, {424, 339, 443, 359}, {424, 408, 443, 428}, {424, 477, 443, 497},
    {724, 455, 749, 480}, {724, 499, 749, 524}, {724, 543, 749, 568},
    {380, 542, 420, 566}, {427, 546, 443, 565}, {427, 534, 443, 542}, {427, 569, 443, 577},
    {0, 0, 799, 599},
};

void MplayClick();
void MplayHover();
void MplayRecordText(int r);
void DrawMplayScenarioDescription();

// Frames and titles never take the mouse: a card underneath must not catch a click meant
// for the card on top of it.
constexpr u16 FRAME_FLAGS = HS_TRANSPARENT;
constexpr u16 TITLE_FLAGS = HS_TRANSPARENT | HS_LABELLED | HS_PRE_DRAW;
constexpr u16 BUTTON_FLAGS = HS_PRE_DRAW;
constexpr u16 ROW_FLAGS = HS_PRE_DRAW | HS_POST_DRAW | HS_LABELLED | HS_CENTRED_LABEL;
constexpr u16 LIST_FLAGS = HS_PRE_DRAW | HS_POST_DRAW;
constexpr u16 REPEAT_FLAGS = HS_PRE_DRAW | HS_FIRE_ON_PRESS;

#define FRAME(shape) {.flags = FRAME_FLAGS, .shapeId = (shape), .postDraw = MplayRecordText}
#define RECORD(f, shape, help, hoverProc) \
  {.flags = (f), .shapeId = (shape), .textId = (help), .preDraw = MplayRecordBack, \
   .postDraw = MplayRecordText, .click = MplayClick, .hover = (hoverProc)}
#define TITLE(help) RECORD(TITLE_FLAGS, -1, help, nullptr)
#define BUTTON(shape, help) RECORD(BUTTON_FLAGS, shape, help, MplayHover)
#define REPEATER(shape, help) RECORD(REPEAT_FLAGS, shape, help, MplayHover)

}  // namespace

// A record's position here is its number in the page ranges, in gMplayLayout and in the click
// switch, so all of them must keep the same order. The rectangles of the page records stay zero
// until LayoutAndDrawPages fills them.
Hotspot gMplayHotspots[MPLAY_RECORD_COUNT + 1] = {
    // Page 0.
    FRAME(294), TITLE(340), RECORD(ROW_FLAGS, 297, 223, MplayHover), RECORD(ROW_FLAGS, 297, 224, MplayHover),
    RECORD(ROW_FLAGS, 297, 225, MplayHover), BUTTON(98, 339), BUTTON(88, 111),
    // Pages 1-3.
    FRAME(294), TITLE(TEXT_TITLE_SESSION),
    RECORD(LIST_FLAGS, -1, -1, nullptr), BUTTON(98, 339), BUTTON(88, 111),
    // Page 4.
    FRAME(294), TITLE(341), BUTTON(298, -1), BUTTON(299, -1),
    BUTTON(300, -1), BUTTON(98, 339), BUTTON(88, 111),
    // Page 5.
    FRAME(294), TITLE(342), RECORD(ROW_FLAGS, 297, 228, MplayHover),
    RECORD(ROW_FLAGS, 297, 227, MplayHover), BUTTON(98, 339), BUTTON(88, 111),
    // Page 6.
    FRAME(295), TITLE(343),
    RECORD(LIST_FLAGS, 297, -1, MplayHover), RECORD(LIST_FLAGS, 297, -1, MplayHover),
    RECORD(LIST_FLAGS, 297, -1, MplayHover), RECORD(LIST_FLAGS, 297, -1, MplayHover),
    RECORD(LIST_FLAGS, 297, -1, MplayHover), REPEATER(110, -1), REPEATER(109, -1), BUTTON(98, 339),
    BUTTON(88, 111),
    // Page 7.
    FRAME(185), REPEATER(110, -1), REPEATER(109, -1),
    RECORD(LIST_FLAGS, 155, -1, MplayHover), RECORD(LIST_FLAGS, 155, -1, MplayHover),
    RECORD(LIST_FLAGS, 155, -1, MplayHover), RECORD(LIST_FLAGS, 155, -1, MplayHover),
    RECORD(LIST_FLAGS, 155, -1, MplayHover), RECORD(LIST_FLAGS, 155, -1, MplayHover),
    RECORD(LIST_FLAGS, 155, -1, MplayHover), RECORD(LIST_FLAGS, 155, -1, MplayHover),
    REPEATER(110, -1), REPEATER(109, -1), REPEATER(110, -1), REPEATER(109, -1),
    RECORD(BUTTON_FLAGS, 155, -1, MplayHover),
    RECORD(LIST_FLAGS, 154, 451, MplayHover), RECORD(LIST_FLAGS, 154, 451, MplayHover),
    RECORD(LIST_FLAGS, 154, 451, MplayHover), RECORD(LIST_FLAGS, 154, 451, MplayHover),
    REPEATER(110, 331), REPEATER(110, 331), REPEATER(110, 331), REPEATER(110, 331),
    REPEATER(109, 332), REPEATER(109, 332), REPEATER(109, 332),
    BUTTON(109, 332),   // deliberate: slot 3's prestige-down fires on release
    RECORD(LIST_FLAGS, -1, -1, MplayHover), RECORD(LIST_FLAGS, -1, -1, MplayHover),
    RECORD(LIST_FLAGS, -1, -1, MplayHover), RECORD(LIST_FLAGS, -1, -1, MplayHover),
    BUTTON(301, 344), BUTTON(98, 162), BUTTON(88, 111),
    {.flags = FRAME_FLAGS, .shapeId = 296, .textId = 446, .postDraw = MplayRecordText}, RECORD(LIST_FLAGS, -1, 344, MplayHover), REPEATER(110, 345),
    REPEATER(109, 346),
    // The rest of the screen.
    {.flags = HS_SHOWN, .left = 0, .top = 0, .right = 799, .bottom = 599, .hover = MplayHover},
    {.flags = HS_END},
};
// Catches a missing or extra record, but not two that have changed places.
static_assert(sizeof gMplayHotspots / sizeof gMplayHotspots[0] == MPLAY_RECORD_COUNT + 1);
#undef REPEATER
#undef BUTTON
#undef TITLE
#undef RECORD
#undef FRAME

namespace {

bool IsRecordOfPage(int r, int page)
{
  // The page test comes first, since GetMplayTopPage can return MPLAY_NO_PAGE and kPageRanges must
  // not be read with it.
  return page >= 0 && page < PAGE_COUNT && r >= kPageRanges[page].first && r <= kPageRanges[page].last;
}

// The origin of stack level level; the game-setup page always lies at (0, 0).
void GetPageOrigin(int page, int level, int* x, int* y)
{
  *x = page == MPLAY_GAME_SETUP_PAGE ? 0 : 53 + 13 * level;
  *y = page == MPLAY_GAME_SETUP_PAGE ? 0 : 94 + 37 * level;
}

void SetRecordActive(int r, bool on)
{
  SetListButtonActive(gMplayHotspots, r, on ? 1 : 0);
}

// Presses one record of first..last and releases the others.
void PressOneOf(int first, int last, int pressed)
{
  // Works like a set of radio buttons: whatever was pressed before in the range is released in the
  // same pass.
  for (int r = first; r <= last; ++r) {
    if (r == pressed)
      gMplayHotspots[r].flags |= HS_CHECKED;
    else
      gMplayHotspots[r].flags &= u16(~HS_CHECKED);
    DrawMplayRecord(r);
  }
}

int FirstPressedOf(int first, int last)
{
  // Returns the record number itself, not its offset in the range, and -1 when none is pressed.
  for (int r = first; r <= last; ++r)
    if (gMplayHotspots[r].flags & HS_CHECKED)
      return r;
  return -1;
}

// ---- Pages ----

bool IsFrameOrTitle(int r)
{
  switch (r) {
    case MPLAY_SERVICE_FRAME: case MPLAY_SERVICE_TITLE: case MPLAY_ENTRY_FRAME: case MPLAY_ENTRY_TITLE:
    case MPLAY_COUNT_FRAME: case MPLAY_COUNT_TITLE: case MPLAY_ROLE_FRAME: case MPLAY_ROLE_TITLE:
    case MPLAY_SESSION_FRAME: case MPLAY_SESSION_TITLE: case MPLAY_SETUP_FRAME: case MPLAY_OPTIONS_FRAME:
      return true;
    default: return false;
  }
}

void SetupMplayRecord(int r)
{
  // Gives a record the state it has when its page comes up: first a common base, then the switch
  // for the records that differ. Change sets the flags of its first argument and clears those of
  // its second.
  Hotspot& h = gMplayHotspots[r];
  // Cleared first, so that the switch alone decides whether the record is active this time.
  if (h.flags & HS_ACTIVE)
    SetRecordActive(r, false);
  // A page shown again answers hover again; frames and titles never take the mouse.
  if (IsFrameOrTitle(r))
    h.flags |= HS_SHOWN | HS_TRANSPARENT;
  else
    h.flags.Change(HS_SHOWN, HS_TRANSPARENT);
  switch (r) {
    case MPLAY_SERVICE_IPX:
    case MPLAY_SERVICE_LAUNCHER:
      // TCP/IP is the only service: no IPX network here, and no launcher program.
      h.flags.Change(HS_TRANSPARENT, HS_SHOWN);
      break;
    // A case range includes both ends; it is a GCC and Clang extension.
    case MPLAY_SESSION_ROW_0 ... MPLAY_SESSION_ROW_LAST:
      h.flags |= HS_PRE_DRAW;
      SetRecordActive(r, true);
      break;
    case MPLAY_SERVICE_TCP: case MPLAY_SERVICE_OK: case MPLAY_SERVICE_CANCEL:
    case MPLAY_ENTRY_FIELD: case MPLAY_ENTRY_OK: case MPLAY_ENTRY_CANCEL:
    case MPLAY_COUNT_2 ... MPLAY_COUNT_CANCEL:
    case MPLAY_ROLE_JOIN ... MPLAY_ROLE_CANCEL:
    case MPLAY_SESSION_UP ... MPLAY_SESSION_CANCEL:
    case MPLAY_LEAVE:
    case MPLAY_DESC_UP: case MPLAY_DESC_DOWN: case MPLAY_CHAT_UP: case MPLAY_CHAT_DOWN:
      SetRecordActive(r, true);
      break;
    case MPLAY_SCEN_ROW_0 ... MPLAY_SCEN_DOWN:
      // Only the host picks the scenario. On a joiner the rows stay inactive and
      // SelectMplayScenarioByName moves the selection.
      SetRecordActive(r, gIsHost != 0);
      h.flags |= HS_TRANSPARENT;
      break;
    case MPLAY_CHAT_ENTRY:
      // Not shown but drawable, which is enough for DrawMplayRecord, as it accepts either flag.
      h.flags.Change(HS_DRAWABLE, HS_SHOWN | HS_TRANSPARENT);
      SetRecordActive(r, true);
      break;
    case MPLAY_SLOT_0 ... MPLAY_SLOT_0 + 3:
      // Slots start out hidden each time; ShowGameSetupPage calls RefreshSlots once the page is
      // up.
      h.flags.Change(HS_TRANSPARENT, HS_SHOWN);
      break;
    case MPLAY_OPTIONS: SetRecordActive(r, gIsHost != 0); break;
    // Decided at the moment of showing; RefreshMplayStartButton has to be called when the answer
    // may have changed later.
    case MPLAY_START: SetRecordActive(r, CanStartMplayGame()); break;
    case MPLAY_PRESTIGE_UP_0 ... MPLAY_PRESTIGE_VALUE_0 + 3:
    case MPLAY_OPTIONS_FRAME:
    case MPLAY_TURN_LIMIT:
      // The options panel and the prestige records are out of sight when the page comes up, and
      // with both flags cleared DrawMplayRecord passes over them.
      h.flags.Change(HS_TRANSPARENT, HS_SHOWN | HS_DRAWABLE);
      break;
    case MPLAY_TURN_UP:
    case MPLAY_TURN_DOWN:
      SetRecordActive(r, true);
      break;
    default: break;   // frames and titles: shown, never active
  }
}

// Every page on the stack from the bottom, each at its level's origin.
void LayoutAndDrawPages()
{
  // Going upwards lets each card cover the ones below it. With no page on the stack the top is
  // negative and nothing is drawn.
  for (int level = 0; level <= gMplayPageTop; ++level) {
    const int page = gMplayPageStack[level];
    int x = 0, y = 0;
    // Each level shifts the card by 13 and 37 pixels: level 0 lies at (53, 94), level 2 at (79,
    // 168).
    GetPageOrigin(page, level, &x, &y);
    // When two entry pages are on the stack they use the same records one after the other. The
    // upper one is laid out last, so its rectangles are the ones that remain for the mouse.
    for (int r = kPageRanges[page].first; r <= kPageRanges[page].last; ++r) {
      Hotspot& h = gMplayHotspots[r];
      h.left = s16(gMplayLayout[r][0] + x);
      h.top = s16(gMplayLayout[r][1] + y);
      h.right = s16(gMplayLayout[r][2] + x);
      h.bottom = s16(gMplayLayout[r][3] + y);
    }
    // The title record is shared, so its text is set for each level just before that level is
    // drawn: page 2 takes kTitles[1], the player title.
    if (page >= 1 && page <= 3) {
      static constexpr s16 kTitles[3] = {TEXT_TITLE_SESSION, TEXT_TITLE_PLAYER, TEXT_TITLE_ADDRESS};
      gMplayHotspots[MPLAY_ENTRY_TITLE].textId = kTitles[page - 1];
    }
    for (int r = kPageRanges[page].first; r <= kPageRanges[page].last; ++r)
      DrawMplayRecord(r);
    // Description and chat lie on the page's background, so they can only be drawn after its
    // records.
    if (page == MPLAY_GAME_SETUP_PAGE) {
      DrawMplayScenarioDescription();
      DrawSetupChat();
    }
  }
}

void ShowPage(int page, bool push)
{
  // With push false the page must already be on the stack, because LayoutAndDrawPages draws from
  // the stack and not from this argument.
  if (page < 0 || page >= PAGE_COUNT)
    return;
  // Keeps the stack within its eight levels.
  if (push && gMplayPageTop + 1 < PAGE_COUNT)
    gMplayPageStack[++gMplayPageTop] = u8(page);
  // Cards underneath lose the mouse but keep HS_SHOWN, so they are still drawn below the new one.
  // The backdrop is left out and goes on answering.
  for (int r = 0; r < MPLAY_BACKDROP; ++r)
    if (!IsRecordOfPage(r, page) && (gMplayHotspots[r].flags & HS_ACTIVE)) {
      SetRecordActive(r, false);
      gMplayHotspots[r].flags |= HS_TRANSPARENT;
    }
  // The flags must be set before the drawing, which skips records that are neither shown nor
  // drawable.
  for (int r = kPageRanges[page].first; r <= kPageRanges[page].last; ++r)
    SetupMplayRecord(r);
  LayoutAndDrawPages();
}

void HidePage(int page)
{
  for (int r = kPageRanges[page].first; r <= kPageRanges[page].last; ++r) {
    if (gMplayHotspots[r].flags & HS_ACTIVE)
      SetRecordActive(r, false);
    // Unlike the cards underneath in ShowPage, a hidden page loses its drawing flags too and
    // disappears at the next redraw.
    gMplayHotspots[r].flags.Change(HS_TRANSPARENT, HS_SHOWN | HS_DRAWABLE);
  }
}

void ShowServicePage(bool push);
void ShowRolePage(bool push);
void ShowCountPage(bool push);
void ShowPlayerNamePage(bool push);
void ShowSessionNamePage(bool push);
void ShowAddressPage(bool push);
void ShowSessionsPage(bool push);
void ShowGameSetupPage();

// Cancel on pages 1-6: the page underneath comes back as its own show routine shows it.
void PageBack()
{
  // The bottom page has nothing to go back to; the service page has its own ServiceCancel.
  if (gMplayPageTop < 1)
    return;
  // Hiding comes before the lower page is shown. Pages 1 to 3 share their records, so going back
  // from the player name to the session name in the other order would blank the card just brought
  // back.
  HidePage(gMplayPageStack[gMplayPageTop]);
  --gMplayPageTop;
  // Push is false because the page is still on the stack. An entry page also starts its text entry
  // again.
  switch (gMplayPageStack[gMplayPageTop]) {
    case 0: ShowServicePage(false); break;
    case 1: ShowSessionNamePage(false); break;
    case 2: ShowPlayerNamePage(false); break;
    case 3: ShowAddressPage(false); break;
    case 4: ShowCountPage(false); break;
    case 5: ShowRolePage(false); break;
    case 6: ShowSessionsPage(false); break;
    default: break;
  }
  // The cancelled card is still on the screen, and the smaller stack alone would not paint over
  // all of it.
  RequestRedraw(0);
}

// ---- The entry pages ----

void DrawMplayEntryField(const char* text)
{
  const Hotspot& h = gMplayHotspots[MPLAY_ENTRY_FIELD];
  MplayRecordBack(MPLAY_ENTRY_FIELD);
  // Layout rectangles include their last pixel while the fill stops before its right and bottom
  // edge, hence the + 1.
  FillRect16(h.left, h.top, h.right + 1, h.bottom + 1, GetTextColor16(7));
  const DrawContext field{h.left + 4, h.top + 3, h.right - 2, h.bottom, gScreenContext.surface};
  SetTextColorIndex(ENTRY_COLOUR);
  DrawInputText(0, text, &field);
  SetTextColorIndex(0);
}

// Hands out the live global, not a copy, so text stored through the pointer is at once the name or
// address that the rest of the program uses.
char* EntryBuffer(int kind, int* size)
{
  switch (kind) {
    case ENTRY_SESSION_NAME: *size = sizeof gSessionName; return gSessionName;
    case ENTRY_PLAYER_NAME: *size = sizeof gPlayerName; return gPlayerName;
    default: *size = sizeof gHostAddress; return gHostAddress;
  }
}

void UseHostAddress();

// The OK of an entry page: each goes on only with a text.
void EntryOk()
{
  int size = 0;
  const char* buffer = EntryBuffer(gEntryKind, &size);
  if (buffer[0] == 0)
    return;
  switch (gEntryKind) {
    case ENTRY_SESSION_NAME: ShowPlayerNamePage(true); break;
    case ENTRY_PLAYER_NAME:
      // gUseTcp sends a joiner to the address page first, since the session library must be set up
      // on an address before sessions can be looked for.
      if (!gJoining)
        ShowCountPage(true);
      else if (gUseTcp)
        ShowAddressPage(true);
      else
        ShowSessionsPage(true);
      break;
    default: UseHostAddress(); break;
  }
}

void RunMplayEntry()
{
  // Indexed by gEntryKind, so the order must follow EntryKind.
  static constexpr int kMaxChars[3] = {SESSION_NAME_CHARS, PLAYER_NAME_CHARS, HOST_ADDRESS_CHARS};
  int size = 0;
  char* buffer = EntryBuffer(gEntryKind, &size);
  // An address is typed afresh every time, while the two names keep their earlier text.
  if (gEntryKind == ENTRY_HOST_ADDRESS)
    buffer[0] = 0;
  EnterText(kMaxChars[gEntryKind], 0, nullptr, DrawMplayEntryField);
  // Stored before the ways of ending are told apart, so the buffer takes whatever gEntryText holds
  // even after a click elsewhere or a cancel.
  std::snprintf(buffer, size_t(size), "%s", gEntryText);
  DrawMplayRecord(MPLAY_ENTRY_FIELD);
  // The click that ended the entry is passed on to the record it was meant for. If that is the OK
  // button, MplayClick runs EntryOk, so going on below would run it twice.
  if (gEntryEndedByClick) {
    ReplayDeferredClick();
    return;
  }
  // The mode can change while the entry runs; the next page must not open over another screen.
  if (gEntryCancelled || gGameMode != GM_MULTIPLAYER_SETUP)
    return;
  EntryOk();
}

// The typed address: the session library set up on it, then the sessions there.
void UseHostAddress()
{
  plat::SessionConnection connection;
  s32 size = 0;
  if (!BuildTcpAddress(gHostAddress, &connection, &size)) {
    DebugPrint("ERROR : create address failed \n");
    return;   // the page stays for another address
  }
  // Lets go of a library set up on an earlier address, such as when the player came back to type
  // another.
  DPlayRelease();
  if (DPlayCreate(&connection) != plat::SESSION_OK) {
    DebugPrint("ERROR : UseHostAddress the session library did not start \n");
    DPlayRelease();
    // Showing this page with push true empties the stack, so the player starts again from the
    // first choice.
    ShowServicePage(true);
    return;
  }
  ShowSessionsPage(true);
}

// ---- Show routines ----

void ShowServicePage(bool push)
{
  // The service page is always the bottom card, so pushing it drops whatever lay on the stack.
  if (push)
    gMplayPageTop = MPLAY_NO_PAGE;
  ShowPage(0, push);
}

void ShowRolePage(bool push) { ShowPage(5, push); }
void ShowCountPage(bool push) { ShowPage(4, push); }

void ShowEntryPage(int page, int kind, bool push)
{
  // Set before the page is drawn, since drawing the entry field already reads gEntryKind to find
  // its text.
  gEntryKind = u8(kind);
  ShowPage(page, push);
  // Returns only when the entry has ended, and by then EntryOk or a replayed click may have opened
  // further pages. A caller must not assume that this page is still on top.
  RunMplayEntry();
}

void ShowSessionNamePage(bool push) { ShowEntryPage(1, ENTRY_SESSION_NAME, push); }
void ShowPlayerNamePage(bool push) { ShowEntryPage(2, ENTRY_PLAYER_NAME, push); }
void ShowAddressPage(bool push) { ShowEntryPage(3, ENTRY_HOST_ADDRESS, push); }

void ShowSessionsPage(bool push)
{
  // Searched before the page is drawn, so that the rows show the new list; the periodic search
  // counts its interval from here.
  RefreshSessions();
  gSessionRefreshTime = plat::TimeMs();
  ShowPage(6, push);
}

void SelectMplayScenarioRow(int record);

void InitGameSetupPage()
{
  // Prepares the page once for each visit to the screen, so choices made on it are not reset when
  // it is shown again.
  gSetupFresh = 0;
  gNetworkGame = 1;
  gLimitedAmmo = 1;
  gWeatherEffects = 1;
  // The list depends on the player count, so gNumNetPlayers must be settled by now. It also has to
  // exist before a row is selected.
  BuildScenarioList(gNumNetPlayers);
  gEditListTop = 0;
  for (s32& percent : gPrestigePercent)
    percent = 100;
  // Goes through the normal row selection, so on the host the first scenario is also announced to
  // the other machines.
  SelectMplayScenarioRow(MPLAY_SCEN_ROW_0);
}

void ShowGameSetupPage()
{
  if (gSetupFresh)
    InitGameSetupPage();
  ShowPage(MPLAY_GAME_SETUP_PAGE, true);
  // Must follow ShowPage, which has just hidden the slots and prestige records.
  RefreshSlots();
}

// ---- Page 0, 4, 5 and 6 buttons ----

void ServiceOk()
{
  if (!(gMplayHotspots[MPLAY_SERVICE_TCP].flags & HS_CHECKED))
    return;   // nothing chosen
  if (!GetServiceProvider(0))
    return;
  gUseTcp = 1;
  ShowRolePage(true);
}

void ServiceCancel()
{
  DPlayRelease();
  SetGameMode(GM_START_MENU, 1);
}

void CountClick(int record)
{
  PressOneOf(MPLAY_COUNT_2, MPLAY_COUNT_4, record);
  // The records for 2, 3 and 4 players follow one another, so the middle one gives 2 + 1 = 3.
  gNumNetPlayers = u8(2 + record - MPLAY_COUNT_2);
}

void CountOk()
{
  // No count chosen yet: a session for 0 players would start with nobody to wait for.
  if (FirstPressedOf(MPLAY_COUNT_2, MPLAY_COUNT_4) < 0 || gNumNetPlayers < 2 || gNumNetPlayers > NET_SLOTS)
    return;
  // If the session cannot be created the count page stays, and OK can be tried again.
  if (CreateNewSession())
    ShowGameSetupPage();
}

void CountCancel()
{
  gNumNetPlayers = NET_SLOTS;
  PageBack();
}

void RoleOk()
{
  const int pressed = FirstPressedOf(MPLAY_ROLE_JOIN, MPLAY_ROLE_HOST);
  if (pressed < 0)
    return;
  // Stored before the next page is opened, because that page runs its text entry at once and
  // EntryOk reads the role.
  gJoining = pressed == MPLAY_ROLE_JOIN ? 1 : 0;
  if (gJoining)
    ShowPlayerNamePage(true);
  else
    ShowSessionNamePage(true);
}

void SessionRowClick(int record)
{
  // With the list scrolled to 3, a click on the third row gives 3 + 2 = 5.
  const int row = gSessionListTop + record - MPLAY_SESSION_ROW_0;
  // The name is kept beside the index, since a new search can move the session to another row. The
  // highlight and the join both go by the name.
  std::memset(gSelectedSession, 0, sizeof gSelectedSession);
  if (row >= 0 && row < gDPlayEnumCount) {
    gSessionRow = s16(row);
    std::snprintf(gSelectedSession, sizeof gSelectedSession, "%.*s", SELECTED_SESSION_CHARS, gDPlayEnumList[row].name);
  } else {
    // A click on a row with nothing listed drops the earlier choice, and SessionJoin then does
    // nothing.
    gSessionRow = -1;
  }
  PressOneOf(MPLAY_SESSION_ROW_0, MPLAY_SESSION_ROW_LAST, record);
}

void ScrollSessions(int step)
{
  const int top = gSessionListTop + step;
  // A step past either end is ignored. At the last position, 5, the rows show entries 5 to 9.
  if (top < 0 || top > SESSION_TOP_MAX)
    return;
  gSessionListTop = s16(top);
  for (int r = MPLAY_SESSION_ROW_0; r <= MPLAY_SESSION_ROW_LAST; ++r)
    DrawMplayRecord(r);
}

void SessionJoin()
{
  // No row chosen: an empty name would only be looked for until the join gives up.
  if (gSessionRow < 0)
    return;
  // A failed join leaves the session page up for another choice.
  if (JoinSessionByName(gSelectedSession))
    ShowGameSetupPage();
}

// ---- Page 7 ----

void DrawScenarioRows()
{
  for (int r = MPLAY_SCEN_ROW_0; r <= MPLAY_SCEN_ROW_LAST; ++r) {
    Hotspot& h = gMplayHotspots[r];
    // The mark follows the list entry, not the row that was clicked, so it moves with the text
    // when the list scrolls: with the top at 3 and entry 5 selected, the third row is marked.
    if (r - MPLAY_SCEN_ROW_0 + gEditListTop == gScenarioSel)
      h.flags |= HS_CHECKED;
    else
      h.flags &= u16(~HS_CHECKED);
    DrawMplayRecord(r);
  }
}

DrawContext DescriptionContext()
{
  // Counting the lines and drawing them use this same context, so the scroll limit agrees with the
  // line breaks on the screen.
  const TextArea& area = gTextAreas[DESCRIPTION_AREA];
  return DrawContext{area.x1, area.y1, area.x2, area.y2, gScreenContext.surface};
}

void SelectMplayScenarioRow(int record)
{
  // A click below the end of a short list selects an entry that does not exist.
  // GetMplayScenarioEntry then returns null, the description is cleared and nothing is sent.
  gScenarioSel = s16(gEditListTop + record - MPLAY_SCEN_ROW_0);
  // Reset before the drawing, or the new text would open at the old text's scroll position.
  gDescTopLine = 0;
  DrawMplayScenarioDescription();
  DrawScenarioRows();
  RefreshSlots();
  const ScenarioListEntry* entry = GetMplayScenarioEntry();
  if (gIsHost && entry != nullptr && entry->fileName != nullptr)
    MessageSetScenario(entry->fileName);
}

void ScrollScenarios(int step)
{
  int top = gEditListTop;
  if (step < 0 && top > 0)
    --top;
  else if (step > 0 && top + SCENARIO_ROWS_SCROLL < gScenarioCount)
    ++top;
  gEditListTop = s16(top);
  DrawScenarioRows();
}

void ScrollDescription(int step)
{
  const ScenarioListEntry* entry = GetMplayScenarioEntry();
  const DrawContext context = DescriptionContext();
  // A missing entry or description counts as no lines, which brings the top back to 0 below.
  const int lines = entry != nullptr && entry->description != nullptr ? CountTextLines(entry->description, &context) : 0;
  int top = gDescTopLine + step;
  // The lower end is limited first and zero last. A text of 4 lines gives 4 - 7 = -3 here, and the
  // second test turns that into 0; in the other order the top would stay negative.
  if (top > lines - DESCRIPTION_LINES)
    top = lines - DESCRIPTION_LINES;
  if (top < 0)
    top = 0;
  gDescTopLine = s16(top);
  DrawMplayScenarioDescription();
}

void StartMplayGame()
{
  // 1. A listed scenario; its name and folder outlive the list.
  const ScenarioListEntry* entry = GetMplayScenarioEntry();
  if (entry == nullptr || entry->fileName == nullptr)
    return;
  char name[GAME_PATH_SIZE];
  char path[GAME_PATH_SIZE];
  const int nameLength = std::snprintf(name, sizeof name, "%s", entry->fileName);
  const int pathLength = std::snprintf(path, sizeof path, "%s%s", entry->descriptionInUserFolder ? gUserDir : gScenDir, entry->fileName);
  // snprintf returns the length it needed, so a path that was cut short is refused while the list
  // is still intact. The path contains the name and both buffers have the same size, so this
  // covers the name as well.
  if (nameLength < 0 || pathLength < 0 || size_t(pathLength) >= sizeof path)
    return;
  // 2. Loaded here, then on every other machine; a scenario that fails stays listed.
  FreeScenarioList();
  if (!StartMplayScenario(path, name)) {
    DebugPrint("ERROR : StartMplayGame %s did not start \n", name);
    BuildScenarioList(gNumNetPlayers);
    RequestRedraw(1);
  }
}

void LeaveMplaySetup()
{
  FreeScenarioList();
  // The quit message needs the session, so it has to go out before CloseSession.
  MessagePlayerQuit(gIAm, 1);
  // The session goes too: its messages would go on arriving at the start menu.
  CloseSession();
  gNetworkGame = 0;
  gReturnToMplaySetup = 0;
  SetGameMode(GM_START_MENU, 1);
}

// ---- The list's procedures ----

void MplayClick()
{
  // One procedure serves the clickable records of all pages, and gActiveButton holds the number of
  // the one clicked. A new button does nothing until it has a case here.
  const int r = gActiveButton;
  switch (r) {
    case MPLAY_SERVICE_IPX ... MPLAY_SERVICE_LAUNCHER: PressOneOf(MPLAY_SERVICE_IPX, MPLAY_SERVICE_LAUNCHER, r); break;
    case MPLAY_SERVICE_OK: ServiceOk(); break;
    case MPLAY_SERVICE_CANCEL: ServiceCancel(); break;
    case MPLAY_ENTRY_FIELD: RunMplayEntry(); break;
    case MPLAY_ENTRY_OK: EntryOk(); break;
    case MPLAY_ENTRY_CANCEL: PageBack(); break;
    case MPLAY_COUNT_2 ... MPLAY_COUNT_4: CountClick(r); break;
    case MPLAY_COUNT_OK: CountOk(); break;
    case MPLAY_COUNT_CANCEL: CountCancel(); break;
    case MPLAY_ROLE_JOIN ... MPLAY_ROLE_HOST: PressOneOf(MPLAY_ROLE_JOIN, MPLAY_ROLE_HOST, r); break;
    case MPLAY_ROLE_OK: RoleOk(); break;
    case MPLAY_ROLE_CANCEL: PageBack(); break;
    case MPLAY_SESSION_ROW_0 ... MPLAY_SESSION_ROW_LAST: SessionRowClick(r); break;
    case MPLAY_SESSION_UP: ScrollSessions(-1); break;
    case MPLAY_SESSION_DOWN: ScrollSessions(1); break;
    case MPLAY_SESSION_JOIN: SessionJoin(); break;
    case MPLAY_SESSION_CANCEL: PageBack(); break;
    case MPLAY_DESC_UP: ScrollDescription(-1); break;
    case MPLAY_DESC_DOWN: ScrollDescription(1); break;
    case MPLAY_SCEN_ROW_0 ... MPLAY_SCEN_ROW_LAST: SelectMplayScenarioRow(r); break;
    case MPLAY_SCEN_UP: ScrollScenarios(-1); break;
    case MPLAY_SCEN_DOWN: ScrollScenarios(1); break;
    case MPLAY_CHAT_UP: ScrollSetupChatUp(); break;
    case MPLAY_CHAT_DOWN: ScrollSetupChatDown(); break;
    case MPLAY_CHAT_ENTRY: RunSetupChatEntry(); break;
    case MPLAY_SLOT_0 ... MPLAY_SLOT_0 + 3: SlotClick(); break;
    case MPLAY_PRESTIGE_UP_0 ... MPLAY_PRESTIGE_UP_0 + 3: PrestigeUp(); break;
    case MPLAY_PRESTIGE_DOWN_0 ... MPLAY_PRESTIGE_DOWN_0 + 3: PrestigeDown(); break;
    case MPLAY_OPTIONS: ToggleOptionsPanel(); break;
    case MPLAY_START: StartMplayGameClick(); break;
    case MPLAY_LEAVE: LeaveMplaySetup(); break;
    case MPLAY_TURN_UP: TurnLimitUp(); break;
    case MPLAY_TURN_DOWN: TurnLimitDown(); break;
    default: break;
  }
}

void MplayHover()
{
  const int r = gActiveButton;
  // The help line is printed again only when the mouse reaches another record.
  if (r == gHelpButton)
    return;
  gHelpButton = s16(r);
  const int top = GetMplayTopPage();
  // The backdrop and records with a negative textId give -1, which clears the help line.
  const int text = r >= 0 && r < MPLAY_BACKDROP ? gMplayHotspots[r].textId : -1;
  // Cards underneath are still shown, so the record is checked against the top page before its
  // help appears.
  if (IsRecordOfPage(r, top) && text >= 0)
    PrintInArea(HELP_AREA, "%s", TextOf(TEXT_GUI, text));
  else
    ClearTextArea(HELP_AREA);
}

void DrawSessionRow(int r)
{
  const int row = gSessionListTop + r - MPLAY_SESSION_ROW_0;
  if (row < 0 || row >= gDPlayEnumCount)
    return;   // nothing is listed there: the list holds only what the last search found
  const Hotspot& h = gMplayHotspots[r];
  const char* name = gDPlayEnumList[row].name;
  SetTextColorIndex(gSessionRow >= 0 && std::strcmp(name, gSelectedSession) == 0 ? SELECTED_COLOUR : TEXT_COLOUR);
  PrintCentredInRect(h.left, h.top + 3, h.right, h.bottom, &gScreenContext, "%s", name);
  SetTextColorIndex(0);
}

void DrawScenarioRow(int r)
{
  const int e = gEditListTop + r - MPLAY_SCEN_ROW_0;
  // The rows can reach past the end of the list; such a row keeps only its background.
  if (e < 0 || e >= gScenarioCount || gScenarioList[e].title == nullptr)
    return;
  const Hotspot& h = gMplayHotspots[r];
  SetTextColorIndex(e == gScenarioSel ? SELECTED_COLOUR : TEXT_COLOUR);
  PrintXY(h.left + 9, h.top + 7, &gScreenContext, "%s", gScenarioList[e].title);
  SetTextColorIndex(0);
}

void MplayRecordText(int r)
{
  switch (r) {
    case MPLAY_ENTRY_FIELD:
      // While an entry runs, EnterText draws the field through its own callback. Drawing from the
      // buffer here would put the old text over what is being typed.
      if (!gEntryRunning) {
        int size = 0;
        DrawMplayEntryField(EntryBuffer(gEntryKind, &size));
      }
      break;
    case MPLAY_SESSION_ROW_0 ... MPLAY_SESSION_ROW_LAST: DrawSessionRow(r); break;
    case MPLAY_SCEN_ROW_0 ... MPLAY_SCEN_ROW_LAST: DrawScenarioRow(r); break;
    case MPLAY_SLOT_0 ... MPLAY_SLOT_0 + 3:
    case MPLAY_PRESTIGE_VALUE_0 ... MPLAY_PRESTIGE_VALUE_0 + 3:
    case MPLAY_TURN_LIMIT:
      DrawSlotRecord(r);
      break;
    default: break;
  }
}

void DrawMplayScenarioDescription()
{
  if (!IsMplaySetupShown())
    return;
  // Cleared before the entry is looked at, so the old description also goes when nothing is
  // selected.
  ClearTextArea(DESCRIPTION_AREA);
  const ScenarioListEntry* entry = GetMplayScenarioEntry();
  if (entry == nullptr || entry->description == nullptr)
    return;
  const DrawContext context = DescriptionContext();
  SetTextColorIndex(TEXT_COLOUR);
  DrawTextWithCursor(gDescTopLine, entry->description, &context, 0);
  SetTextColorIndex(0);
}

}  // namespace

// ---- Shared with the slots and the chat ----

const ScenarioListEntry* GetMplayScenarioEntry()
{
  // The selection can be -1, when a name was not found, or lie past the end after a click on an
  // empty row. Callers have to handle null in both cases.
  if (gScenarioSel < 0 || gScenarioSel >= gScenarioCount)
    return nullptr;
  return &gScenarioList[gScenarioSel];
}

bool IsMplaySetupShown()
{
  // A box opened over the setup screen changes the game mode, but the screen still stands behind
  // it and may be drawn.
  return gGameMode == GM_MULTIPLAYER_SETUP || (IsOverlayGameMode(gGameMode) && gLastGameMode == GM_MULTIPLAYER_SETUP);
}

int GetMplayTopPage()
{
  return gMplayPageTop >= 0 ? gMplayPageStack[gMplayPageTop] : MPLAY_NO_PAGE;
}

void DrawMplayRecord(int r)
{
  if (r < 0 || r >= MPLAY_RECORD_COUNT || !IsMplaySetupShown())
    return;
  // Either flag is enough; HidePage clears both, which is what keeps a hidden page's records off
  // the screen.
  if (gMplayHotspots[r].flags & (HS_SHOWN | HS_DRAWABLE))
    DrawHotspotOf(gMplayHotspots, r);
}

void MplayRecordBack(int r)
{
  if (r < 0 || r >= MPLAY_BACKDROP || !IsMplaySetupShown())
    return;
  const Hotspot& h = gMplayHotspots[r];
  // The clip is the record's own rectangle, so only the background under that record is painted
  // again and its neighbours stay as they are.
  const DrawContext clip{h.left, h.top, h.right, h.bottom, gScreenContext.surface};
  // The card's frame lies where the frame record of the page that holds r was laid out.
  int frameRecord = MPLAY_SETUP_FRAME;
  // Looks through the cards, pages 0 to 6. A record found on none of them belongs to the
  // game-setup page and keeps the starting value.
  for (int page = 0; page < MPLAY_GAME_SETUP_PAGE; ++page)
    if (IsRecordOfPage(r, page)) {
      frameRecord = kPageRanges[page].first;
      break;
    }
  if (frameRecord == MPLAY_SETUP_FRAME) {
    // Positions count from the clip's corner, so a record at (380, 212) draws the background at
    // (-380, -212) and its own part of the picture falls into the clip.
    DrawShape(&clip, &gStartShapes, SETUP_BACKGROUND, -h.left, -h.top);
    return;
  }
  const Hotspot& frame = gMplayHotspots[frameRecord];
  const int shape = frameRecord == MPLAY_SESSION_FRAME ? SESSION_DIALOG_FRAME : DIALOG_FRAME;
  const ShapeItem* item = GetShapeItem(&gDialogShapes, shape);
  const int x = frame.left + (item != nullptr ? item->xOffset : 0);
  const int y = frame.top + (item != nullptr ? item->yOffset : 0);
  // The same shift, measured from the card: with the frame at x 79 and the entry field at 101, the
  // card is drawn at -22, plus the shape's own offset.
  DrawShape(&clip, &gDialogShapes, shape, x - h.left, y - h.top);
}

// ---- The screen ----

void InitMplayScreen()
{
  // Back from a box or an entry the pages stand as they were.
  if (IsModalGameMode(gLastGameMode))
    return;
  // 1. Nothing chosen, the chat empty, every record released.
  gSessionRow = -1;
  gSelectedSession[0] = 0;
  gSessionListTop = 0;
  ClearChatLog();
  for (int r = 0; r < MPLAY_RECORD_COUNT; ++r)
    gMplayHotspots[r].flags &= u16(~HS_CHECKED);
  // Makes the next game-setup page build its scenario list and options anew.
  gSetupFresh = 1;
  gMplayPageTop = MPLAY_NO_PAGE;
  SetHotspotList(gMplayHotspots);
  ResetMultiplayerState();
  // 2. The pages: every record hidden, then the first page. A session that goes on (a
  // lobby start, a network scenario finished) comes back to its game-setup page, once.
  for (int page = 0; page < PAGE_COUNT; ++page)
    HidePage(page);
  if (gReturnToMplaySetup) {
    // Cleared before the page is shown, so a later visit starts at the service page.
    gReturnToMplaySetup = 0;
    ShowGameSetupPage();
  } else {
    ShowServicePage(true);
  }
}

void DrawMplayScreen()
{
  if (!gRedrawScreen)
    return;
  // The background goes first because the cards lie on top of it, and painting it also removes a
  // card that was cancelled.
  DrawShape(&gScreenContext, &gStartShapes, SETUP_BACKGROUND, 0, 0);
  LayoutAndDrawPages();
  gRedrawScreen = 0;
}

void StartMplayGameClick()
{
  // Tests the button's state itself, so a call that does not come from the mouse cannot start a
  // game that is not ready. An open box over the screen blocks it as well.
  if (gGameMode != GM_MULTIPLAYER_SETUP || !(gMplayHotspots[MPLAY_START].flags & HS_ACTIVE))
    return;
  StartMplayGame();
}

void RefreshSessionsPeriodic()
{
  // The unsigned difference stays right when the clock wraps. The search runs only while the
  // session list is the top card.
  if (GetMplayTopPage() != 6 || plat::TimeMs() - gSessionRefreshTime <= SESSION_REFRESH_MS)
    return;
  gSessionRefreshTime = plat::TimeMs();
  const s16 before = gDPlayEnumCount;
  RefreshSessions();
  if (gDPlayEnumCount != before)
    RequestRedraw(1);
}

void RefreshMplayStartButton()
{
  SetRecordActive(MPLAY_START, CanStartMplayGame());
  DrawMplayRecord(MPLAY_START);
}

void SelectMplayScenarioByName(const char* name)
{
  // Cleared first, so a null or unlisted name leaves nothing selected instead of the previous
  // scenario.
  gScenarioSel = -1;
  for (int e = 0; name != nullptr && e < gScenarioCount; ++e)
    if (gScenarioList[e].fileName != nullptr && strcasecmp(gScenarioList[e].fileName, name) == 0) {
      gScenarioSel = s16(e);
      // The eight rows show entries top to top + 7. With the top at 0, entry 7 is still visible
      // and the list stays; entry 8 scrolls it so that 8 becomes the first row.
      if (e < gEditListTop || e > gEditListTop + SCENARIO_ROWS_SCROLL)
        gEditListTop = s16(e);
      break;
    }
  gDescTopLine = 0;
  // The selection above is kept even when another screen is up; only the drawing and the slot
  // refresh are skipped.
  if (!IsMplaySetupShown())
    return;
  DrawScenarioRows();
  DrawMplayScenarioDescription();
  RefreshSlots();
  RequestRedraw(1);
}
