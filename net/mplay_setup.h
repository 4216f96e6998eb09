// mplay_setup.h -- the multiplayer setup screen (GM_MULTIPLAYER_SETUP): the service, hosting
// or joining, the names, the host address, the player count, the session list, and the
// game-setup page where the players meet, chat, and the host picks the scenario and starts.
//
// One hotspot list holds the records of all eight pages. Pages 0-6 are small dialogs
// stacked like cards, each 13 pixels right of and 37 below the one under it; page 7 fills
// the screen. Only the top page answers the mouse: the records of every other page are
// disabled and transparent. Main thread only.
#pragma once

#include "platform/types.h"

struct Hotspot;

// The records of gMplayHotspots, by page.
enum MplayRecord : int {
  // Page 0: the service.
  MPLAY_SERVICE_FRAME, MPLAY_SERVICE_TITLE, MPLAY_SERVICE_IPX, MPLAY_SERVICE_TCP, MPLAY_SERVICE_LAUNCHER,
  MPLAY_SERVICE_OK, MPLAY_SERVICE_CANCEL,
  // Pages 1-3: one text-entry box for the session name, the player name, the host address.
  MPLAY_ENTRY_FRAME, MPLAY_ENTRY_TITLE, MPLAY_ENTRY_FIELD, MPLAY_ENTRY_OK, MPLAY_ENTRY_CANCEL,
  // Page 4: how many players the hosted session takes.
  MPLAY_COUNT_FRAME, MPLAY_COUNT_TITLE, MPLAY_COUNT_2, MPLAY_COUNT_3, MPLAY_COUNT_4, MPLAY_COUNT_OK,
  MPLAY_COUNT_CANCEL,
  // Page 5: join or host.
  MPLAY_ROLE_FRAME, MPLAY_ROLE_TITLE, MPLAY_ROLE_JOIN, MPLAY_ROLE_HOST, MPLAY_ROLE_OK, MPLAY_ROLE_CANCEL,
  // Page 6: the sessions found.
  MPLAY_SESSION_FRAME, MPLAY_SESSION_TITLE, MPLAY_SESSION_ROW_0, MPLAY_SESSION_ROW_LAST = MPLAY_SESSION_ROW_0 + 4,
  MPLAY_SESSION_UP, MPLAY_SESSION_DOWN, MPLAY_SESSION_JOIN, MPLAY_SESSION_CANCEL,
  // Page 7: the game setup.
  MPLAY_SETUP_FRAME, MPLAY_DESC_UP, MPLAY_DESC_DOWN, MPLAY_SCEN_ROW_0, MPLAY_SCEN_ROW_LAST = MPLAY_SCEN_ROW_0 + 7,
  MPLAY_SCEN_UP, MPLAY_SCEN_DOWN, MPLAY_CHAT_UP, MPLAY_CHAT_DOWN, MPLAY_CHAT_ENTRY,
  MPLAY_SLOT_0, MPLAY_PRESTIGE_UP_0 = MPLAY_SLOT_0 + 4, MPLAY_PRESTIGE_DOWN_0 = MPLAY_PRESTIGE_UP_0 + 4,
  MPLAY_PRESTIGE_VALUE_0 = MPLAY_PRESTIGE_DOWN_0 + 4, MPLAY_OPTIONS = MPLAY_PRESTIGE_VALUE_0 + 4, MPLAY_START,
  MPLAY_LEAVE, MPLAY_OPTIONS_FRAME, MPLAY_TURN_LIMIT, MPLAY_TURN_UP, MPLAY_TURN_DOWN,
  // The rest of the screen: it takes what no record takes.
  MPLAY_BACKDROP,
  MPLAY_RECORD_COUNT
};
static_assert(MPLAY_SETUP_FRAME == 36 && MPLAY_SLOT_0 == 52 && MPLAY_OPTIONS == 68 && MPLAY_BACKDROP == 75);

constexpr int MPLAY_GAME_SETUP_PAGE = 7;
constexpr int MPLAY_NO_PAGE = -1;
constexpr int HOST_ADDRESS_SIZE = 260;
constexpr int SELECTED_SESSION_SIZE = 256;

extern Hotspot gMplayHotspots[MPLAY_RECORD_COUNT + 1];
extern char gHostAddress[HOST_ADDRESS_SIZE];         // the typed host address
extern char gSelectedSession[SELECTED_SESSION_SIZE]; // name of the session row chosen
extern s16 gSessionRow;                              // session row chosen, -1 none
extern u8 gUseTcp;                                   // TCP/IP was chosen
extern u8 gSetupFresh;                               // the game-setup page starts afresh when shown

// The mode's enter routine: back from a modal box the pages stand; otherwise the page
// stack starts empty, the chat log and (unless gReturnToMplaySetup) the network state are
// cleared, and the service page or, with gReturnToMplaySetup, the game-setup page shows.
void InitMplayScreen();
void DrawMplayScreen();
// The page on top of the stack, MPLAY_NO_PAGE when none.
int GetMplayTopPage();
// Whether the setup screen is what shows (also under a box or a text entry over it).
bool IsMplaySetupShown();

// Start (record 69) and the mode's Esc: the host starts the selected scenario on every
// machine once every slot is taken; anything else does nothing.
void StartMplayGameClick();
// The frame loop's step in this mode: while the session page is on top, the sessions are
// listed again every 10 seconds, and the screen redrawn when their number changed.
void RefreshSessionsPeriodic();
// The Start button follows CanStartMplayGame (the host welcomed a player).
void RefreshMplayStartButton();
// The host's choice as SET_SCENARIO brings it: the entry with that file name is selected;
// an unknown name selects nothing, so that the missing scenario shows.
void SelectMplayScenarioByName(const char* name);

// Used by the slot and chat parts of the game-setup page.
// Repaints the page background behind record r.
void MplayRecordBack(int r);
// Draws record r of the list when it is shown or drawable (nothing while the setup screen
// is not what shows).
void DrawMplayRecord(int r);
// The list entry of the selected scenario, or null.
const struct ScenarioListEntry* GetMplayScenarioEntry();
