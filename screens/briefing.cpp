// briefing.cpp -- the briefing screen.
//
// Over the map view and a translucent panel: the scenario's title, whose turn of how many,
// the date, the weather, the air supremacy and, in a campaign, the objectives; then a tip.
#include "screens/briefing.h"

#include <cstdio>

#include "game/air_missions.h"
#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/game_files.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/screen_hooks.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "game/weather.h"
#include "net/session.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "screens/end_screen.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "screens/screen_text.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/message_window.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Shows the briefing at the start of a turn and decides where the player goes when it closes.
// ShowBriefing, reached through gBriefingHook, sets the mode; InitBriefingScreen prepares backdrop
// and tip, DrawBriefingScreen prints the texts, and FullScreenButton leaves for deployment or the
// main map. gBriefingDeployAllowed carries the way the screen was opened through to its close. The
// backdrop routine also serves other screens that lay a panel over the map.
u8 gBriefingDeployAllowed = 1;
s16 gBriefingTip = 0;

namespace {

enum BriefingButton : int { BRIEFING_SCREEN, BRIEFING_BUTTON_COUNT };

// A single record covers the whole screen, so either mouse button anywhere closes the briefing.
Hotspot gBriefingHotspots[] = {
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 799, .bottom = 599, .click = FullScreenButton,
     .rightClick = FullScreenButton},
    {.flags = HS_END},
};
static_assert(sizeof gBriefingHotspots / sizeof gBriefingHotspots[0] == BRIEFING_BUTTON_COUNT + 1);

// Three consecutive areas hold the grades, 176-178, and three more their turns, 179-181;
// DrawObjectives adds the grade number to the first of each.
enum : int {
  AREA_TITLE = 172, AREA_TURN = 173, AREA_DATE = 174, AREA_WEATHER = 175,
  AREA_GRADE = 176, AREA_GRADE_TURNS = 179, AREA_AIR = 182,
};
enum : int {
  TEXT_TURN_LINE = 220, TEXT_WEATHER_LINE = 316, TEXT_WEATHER_NAMES = 317, TEXT_DAY_NIGHT = 481,
  TEXT_AIR_LINE = 509, TEXT_GRADE_NAMES = 34, TEXT_GRADE_MET = 218, TEXT_HEXES_NEEDED = 219,
  TEXT_LAST_TURN = 459, TEXT_TURNS = 189,
};
constexpr int GRADES = 3;
constexpr int DATE_SIZE = 151;
constexpr u32 DELAYED_PRESS_MS = 1000;
constexpr int WINNER_PANEL_X = 134, WINNER_PANEL_Y = 193;

// The name of a nation code 1-20 ("" for none).
const char* NationName(int nation) { return TextOf(TEXT_GUI, nation >= 1 && nation <= 20 ? nation - 1 : -1); }

void DrawObjectives();

}  // namespace

// The turn sequence opens the briefing through this.
[[maybe_unused]] static const bool gBriefingHookSet = [] {
  // Set during static initialisation, so the turn code can open the screen through the hook
  // without calling it by name.
  gBriefingHook = ShowBriefing;
  return true;
}();

// Opens the briefing with deployment allowed. It closes by itself when asked to, or in a network
// game while another player has the turn.
void ShowBriefing(int autoClose)
{
  gBriefingDeployAllowed = 1;
  SetGameMode(GM_BRIEFING, 1);
  if (autoClose || (gNetworkGame && gIAm != gCurrentPlayer))
    DoDelayedPress();
}

// Shows the briefing again within a turn; with deployment disallowed, closing it goes to the main
// map even if units are still waiting.
void ReopenBriefing()
{
  gBriefingDeployAllowed = 0;
  SetGameMode(GM_BRIEFING, 0);
}

// Blocks the caller for a second and then acts as a click. The mode must already be set, because
// FullScreenButton ignores other modes.
void DoDelayedPress()
{
  DebugPrint("In DoDelayedPress \n");
  plat::SleepMs(DELAYED_PRESS_MS);
  DebugPrint("About to do FullScreenButton \n");
  FullScreenButton();
}

void InitBriefingScreen()
{
  SetHotspotList(gBriefingHotspots);
  DrawWinnerBackdrop();
  // Rolled once on entry, so redraws keep the same tip. The roll is lowered by one to index from
  // 0.
  gBriefingTip = s16(RollDice(1, gTipCount) - 1);
}

void DrawBriefingScreen()
{
  // 1. The saved backdrop.
  gRedrawScreen = 0;
  SetTextColorIndex(9);
  ClearTopAndBottomBars();
  RestoreBackground();
  char line[TEXT_BUFFER_SIZE];
  const int player = gCurrentPlayer;
  // An invalid player gives nation 0, for which NationName returns the text of id -1.
  const int nation = (player >= 0 && player < MAX_PLAYERS) ? gScenario.players[player].nations[0] : 0;
  // 2. Title, 3. whose turn, 4. the date.
  PrintInArea(AREA_TITLE, "%s", TextOf(TEXT_SCENARIO, gScenario.titleId));
  PrintInArea(AREA_TURN, "%s",
              FormatText(line, sizeof line, TEXT_GUI, TEXT_TURN_LINE, "sdd", NationName(nation), int(gTurn),
                         int(gScenario.totalTurns)));
  char date[DATE_SIZE];
  PrintInArea(AREA_DATE, "%s", FormatBriefingDate(date, sizeof date));
  // 5. The weather, in the warning colour when it hinders.
  const bool badWeather = gWeather == WEATHER_RAIN || gWeather == WEATHER_SNOW;
  // Guards the text lookup: a weather value outside the known range uses id -1 instead of a
  // neighbouring, unrelated text.
  const bool knownWeather = gWeather >= WEATHER_FAIR && gWeather <= WEATHER_SNOW;
  SetTextColorIndex(badWeather ? 12 : 9);
  PrintInArea(AREA_WEATHER, "%s",
              FormatText(line, sizeof line, TEXT_GUI, TEXT_WEATHER_LINE, "ss",
                         TextOf(TEXT_GUI, knownWeather ? TEXT_WEATHER_NAMES + gWeather : -1),
                         TextOf(TEXT_GUI, TEXT_DAY_NIGHT + (gNightTurn ? 1 : 0))));
  SetTextColorIndex(9);
  // 6. Air supremacy of the player's side.
  PrintInArea(AREA_AIR, "%s",
              FormatText(line, sizeof line, TEXT_GUI, TEXT_AIR_LINE, "d", GetAirSupremacy(GetPlayerSide(player))));
  // 7. The objectives of a campaign scenario.
  if (gCampaignActive)
    DrawObjectives();
  SetTextColorIndex(0);
  // 9. A tip, when there are tips and the option is on.
  if (gShowBriefingTip && gTipCount > 0)
    ShowSideMessage(TextOf(TEXT_TIPS, gBriefingTip));
}

// Builds a backdrop from back to front: map, objects, bars, buttons if wanted, then the
// translucent panel. The result is saved, so RestoreBackground brings back the panel together with
// the map.
void DrawPanelBackdrop(const ShapeTable* table, int frame, int x, int y, bool copyMap, bool screenButtons)
{
  // Each of the two back buffer pages remembers the scroll position its map was drawn at.
  const int page = gBackBufferIndex & 1;
  // The map is drawn again only on request or when this page holds it at another scroll position;
  // otherwise the picture already on the page is reused.
  if (copyMap || gRedrawAll || gBufferScrollX[page] != gScrollX || gBufferScrollY[page] != gScrollY) {
    gBufferScrollX[page] = s16(gScrollX);
    gBufferScrollY[page] = s16(gScrollY);
    DrawMapView(gScrollX, gScrollY, 0);
  }
  DrawActiveObjects();
  ClearTopAndBottomBars();
  if (screenButtons)
    DrawUnderlayHotspots();
  if (!DrawShapeTranslucent(&gScreenContext, table, frame, x, y))
    DebugPrint("ERROR : Drawing the panel shape failed \n");
  SaveBackground();
}

void DrawWinnerBackdrop()
{
  DrawPanelBackdrop(&gBriefShapes, 0, WINNER_PANEL_X, WINNER_PANEL_Y, false);
}

// Closes the briefing or, as the same routine serves it, the end screen. In any other mode a press
// does nothing.
void FullScreenButton()
{
  if (gGameMode == GM_END_OF_SCENARIO) {
    LeaveEndScreen();
    return;
  }
  if (gGameMode != GM_BRIEFING)
    return;
  int next = GM_MAIN_MAP;
  const Player* player = GetPlayerPtr(gCurrentPlayer);
  // True without a network seat, or when this machine plays the current player; others never reach
  // deployment from here.
  const bool local = gIAm == IAM_NONE || gIAm == gCurrentPlayer;
  if (player != nullptr && !player->computer && local && gBriefingDeployAllowed && HasUnitsToDeploy()) {
    next = GM_DEPLOY;
    // Only on turn 1 is the whole zone opened for deployment.
    if (gTurn == 1)
      gDeployWholeZone = 1;
  }
  SetGameMode(next, 1);
}

const char* FormatBriefingDate(char* out, size_t size)
{
  return FormatLongDate(out, size, gScenario.startDay, gScenario.startMonth, GetDisplayedYear(gScenario.startYear),
                        gLanguageId);
}

namespace {

// Prints the campaign goals in one of two forms: by victory hexes when the first count is set,
// otherwise by turns.
void DrawObjectives()
{
  char line[TEXT_BUFFER_SIZE];
  // By victory hexes: what each grade still needs, down to the first one achieved.
  if (gScenario.victoryCounts[0] != 0) {
    // Counts for player 0's side, whoever has the turn. A negative count leaves the objectives
    // blank.
    const int held = CountVictoryHexes(GetPlayerSide(0));
    if (held < 0)
      return;
    for (int i = 0; i < GRADES; ++i) {
      const char* grade = TextOf(TEXT_GUI, TEXT_GRADE_NAMES + i);
      const int needed = gScenario.victoryCounts[i];
      // With counts of 10, 8 and 5 and 8 hexes held, the first line asks for 2 more, the second
      // reports its grade as met, and the third is not printed.
      if (held >= needed) {
        PrintInArea(AREA_GRADE + i, "%s", FormatText(line, sizeof line, TEXT_GUI, TEXT_GRADE_MET, "s", grade));
        return;
      }
      PrintInArea(AREA_GRADE + i, "%s",
                  FormatText(line, sizeof line, TEXT_GUI, TEXT_HEXES_NEEDED, "ds", needed - held, grade));
    }
    return;
  }
  // By turns: the turns left for each grade.
  for (int i = 0; i < GRADES; ++i) {
    PrintInArea(AREA_GRADE + i, "%s", TextOf(TEXT_GUI, TEXT_GRADE_NAMES + i));
    const int last = gScenario.turnLimits[i];
    if (last <= 0)
      continue;
    // The current turn counts as left: with a limit of 12, turn 10 gives 3, turn 12 gives 1 and
    // the last-turn text, and turn 13 a dash.
    const int left = last - gTurn + 1;
    if (gTurn > last)
      PrintInArea(AREA_GRADE_TURNS + i, "-");
    else if (left == 1)
      PrintInArea(AREA_GRADE_TURNS + i, "%s", TextOf(TEXT_GUI, TEXT_LAST_TURN));
    else
      PrintInArea(AREA_GRADE_TURNS + i, "%d %s", left, TextOf(TEXT_GUI, TEXT_TURNS));
  }
}

}  // namespace
