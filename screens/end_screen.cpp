// end_screen.cpp -- the end-of-scenario screen.
//
// Over the map view and the translucent panel: which side won and how, with the hexes its
// players captured; a button that reveals every unit on the map; a click anywhere goes on.
#include "screens/end_screen.h"

#include <cstdio>

#include "game/campaign_progress.h"
#include "game/dossier.h"
#include "game/player.h"
#include "game/screen_hooks.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/victory.h"
#include "net/lobby.h"
#include "net/session.h"
#include "screens/briefing.h"
#include "screens/campaign_advance.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

namespace {

enum EndButton : int { END_REVEAL, END_SCREEN, END_BUTTON_COUNT };

Hotspot gEndHotspots[] = {
    {.flags = HS_SHOWN | HS_ACTIVE, .left = 613, .top = 318, .right = 639, .bottom = 344, .shapeId = 80,
     .textId = 324, .click = RevealAllUnits, .hover = ShowHotspotHelp},
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 799, .bottom = 599, .click = FullScreenButton,
     .rightClick = FullScreenButton, .hover = ShowHotspotHelp},
    {.flags = HS_END},
};
static_assert(sizeof gEndHotspots / sizeof gEndHotspots[0] == END_BUTTON_COUNT + 1);

enum : int { TEXT_SIDE_NAMES = 32, TEXT_RESULT_NAMES = 34, TEXT_DEFEAT = 37, TEXT_NO_WINNER = 38,
             TEXT_CAPTURED = 508 };
constexpr u8 RESULT_OTHER_SIDE_LOST = 4;   // never produced by the victory check
constexpr int CENTRE_X = 399, RESULT_Y = 230, CAPTURES_Y = 255, CAPTURED_LABEL_Y = 272;

void PrintCentred(int y, const char* text)
{
  PrintXY(CENTRE_X - MeasureTextWidth(text) / 2, y, &gScreenContext, "%s", text);
}

// A side 0 or 1 with a result; a result of none (or past the known ones) is nobody's,
// whatever side an earlier check left.
bool HasWinner()
{
  const u8 result = gScenarioResult;
  return gResultSide <= 1 && (result <= RESULT_LOSS || result == RESULT_OTHER_SIDE_LOST);
}

}  // namespace

// The turn sequence and the victory check open the end screen through this.
[[maybe_unused]] static const bool gEndScreenHookSet = [] {
  gEndScreenHook = GoToEndScreen;
  return true;
}();

void GoToEndScreen()
{
  EndAllTextEntry();
  SetGameMode(GM_END_OF_SCENARIO, 1);
}

void InitEndScreen()
{
  SetHotspotList(gEndHotspots);
  DrawWinnerBackdrop();
  CheckVictory();
}

void DrawEndScreen()
{
  gRedrawScreen = 0;
  SetTextColorIndex(9);
  ClearTopAndBottomBars();
  RestoreBackground();
  char line[TEXT_BUFFER_SIZE];
  PrintCentred(RESULT_Y, FormatEndResult(line, sizeof line));
  const u8 side = gResultSide;
  if (HasWinner()) {
    PrintCentred(CAPTURED_LABEL_Y, TextOf(TEXT_GUI, TEXT_CAPTURED));
    int captures = 0;
    for (int p = 0; p < MAX_PLAYERS; ++p)
      if (IsPlayerInGame(p) && GetPlayerSide(p) == side)
        captures += GetScenarioCaptures(p);
    std::snprintf(line, sizeof line, "%d", captures);
    PrintCentred(CAPTURES_Y, line);
  }
  SetTextColorIndex(0);
  DrawMainPanel();
}

void RevealAllUnits()
{
  SetGameMode(GM_MAP_REVEALED, 0);
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p))
      continue;
    for (Unit& unit : gUnitTable[p])
      if (IsUnitSlotInUse(&unit))
        unit.visibility = u8((unit.visibility & 0xF0) | 4);
  }
  RedrawMapObjects();
}

unsigned char GetCampaignScenarioResult()
{
  return gResultSide == GetPlayerSide(0) ? gScenarioResult : u8(RESULT_LOSS);
}

void LeaveEndScreen()
{
  if (gCampaignActive) {
    // A next scenario that does not load leaves the campaign for the start menu.
    if (!AdvanceCampaign(gCampaignBlock, GetCampaignScenarioResult()))
      SetGameMode(GM_START_MENU, 1);
  } else if (gNetworkGame && !gSessionEnded) {
    gReturnToMplaySetup = 1;
    SetGameMode(GM_MULTIPLAYER_SETUP, 1);
  } else {
    SetGameMode(GM_START_MENU, 1);
  }
}

const char* FormatEndResult(char* out, size_t size)
{
  const u8 side = gResultSide, result = gScenarioResult;
  if (!HasWinner())
    std::snprintf(out, size, "%s", TextOf(TEXT_GUI, TEXT_NO_WINNER));
  else if (result == RESULT_OTHER_SIDE_LOST)
    std::snprintf(out, size, "%s %s", TextOf(TEXT_GUI, TEXT_SIDE_NAMES + 1 - side), TextOf(TEXT_GUI, TEXT_DEFEAT));
  else
    std::snprintf(out, size, "%s %s", TextOf(TEXT_GUI, TEXT_SIDE_NAMES + side),
                  TextOf(TEXT_GUI, TEXT_RESULT_NAMES + result));
  return out;
}
