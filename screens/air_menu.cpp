// air_menu.cpp -- GM_AIR_MISSION_MENU: the air-mission menu over the dimmed map.
//
// The counters the menu changes are the current player's missions ordered this turn; the
// points they commit are only counted here, and paid when each mission flies.
#include "screens/air_menu.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "game/weather.h"
#include "platform/debug_log.h"
#include "platform/display.h"
#include "screens/air_supremacy.h"
#include "screens/main_map_panels.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

u8 gAirMenuRow = 255;
s16 gAirPointsUsed = 0;
s16 gAirPointsLeft = 0;

namespace {

constexpr int ROWS = 4;
enum AirMenuButton : int {
  AIR_ROW_0 = 0,
  AIR_LAUNCH = 4,
  AIR_LESS_0 = 5,
  AIR_MORE_0 = 9,
  AIR_LEVEL_0 = 13,
  AIR_RESET = 17,
  AIR_CLOSE = 18,
  AIR_SCREEN = 19,
  AIR_BUTTON_COUNT = 20,
};

void AirMenuClick();
void AirMenuHover();
void AirButtonBack(int index);

constexpr int ROW_PITCH = 68;
constexpr int PANEL_X = 264, PANEL_Y = 48;
constexpr int BAR_X = 281;
constexpr int NO_ROW = 255;
constexpr int FRAME_HEADER = 4;
constexpr int ROW_HIGHLIGHT = 0;   // of the air-menu button shapes
constexpr int LEVEL_SHAPE = 186;
constexpr int MAX_SHOWN_LEVEL = 6;
constexpr int AREA_COUNTER_0 = 251, AREA_LEFT = 256, AREA_USED = 257, AREA_WEATHER = 258;
constexpr int TEXT_COST = 480, TEXT_LEFT = 485, TEXT_USED = 486, TEXT_WEATHER = 583, TEXT_EXPERIENCE = 192;

constexpr u8 kRowType[ROWS] = {MISSION_AD_STRIKE, MISSION_STRIKE, MISSION_RECON, MISSION_AIR_COVER};
constexpr s16 kRowName[ROWS] = {473, 474, 475, 477};
constexpr s16 kRowShape[ROWS] = {266, 267, 268, 270};

constexpr u16 BUTTON_FLAGS = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;

constexpr Hotspot Button(int left, int top, int right, int bottom, s16 shape, s16 help, u16 flags = BUTTON_FLAGS)
{
  return Hotspot{.flags = flags, .left = s16(left), .top = s16(top), .right = s16(right), .bottom = s16(bottom),
                 .shapeId = shape, .textId = help, .value = 0, .preDraw = AirButtonBack, .postDraw = nullptr,
                 .click = (flags & HS_ACTIVE) ? AirMenuClick : nullptr, .rightClick = nullptr, .hover = AirMenuHover};
}
constexpr Hotspot Row(int i) { return Button(299, 167 + ROW_PITCH * i, 363, 207 + ROW_PITCH * i, kRowShape[i], -1); }
constexpr Hotspot Less(int i) { return Button(274, 197 + ROW_PITCH * i, 290, 205 + ROW_PITCH * i, 109, 488); }
constexpr Hotspot More(int i) { return Button(274, 168 + ROW_PITCH * i, 290, 176 + ROW_PITCH * i, 110, 489); }
constexpr Hotspot Level(int i)
{
  return Button(368, 175 + ROW_PITCH * i, 386, 192 + ROW_PITCH * i, LEVEL_SHAPE, -1, HS_SHOWN | HS_DISABLED | HS_PRE_DRAW);
}

Hotspot gAirMenuHotspots[] = {
    Row(0), Row(1), Row(2), Row(3),
    Button(520, 499, 545, 524, 271, 596),
    Less(0), Less(1), Less(2), Less(3),
    More(0), More(1), More(2), More(3),
    Level(0), Level(1), Level(2), Level(3),
    Button(299, 499, 324, 524, 71, 490),
    Button(338, 499, 363, 524, 88, 597),
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 799, .bottom = 599, .rightClick = CloseAirMissionMenu,
     .hover = AirMenuHover},
    {.flags = HS_END},
};
static_assert(std::size(gAirMenuHotspots) == AIR_BUTTON_COUNT + 1);

Player* CurrentPlayer()
{
  return GetPlayerPtr(gCurrentPlayer);
}

bool IsDisabled(int index)
{
  return (gAirMenuHotspots[index].flags & HS_DISABLED) != 0;
}

void RecountAirPoints()
{
  const Player* player = CurrentPlayer();
  int used = 0;
  if (player != nullptr)
    for (int type = 0; type < PLAYER_MISSION_TYPES; ++type)
      used += player->missionsOrdered[type] * gAirMissionCost[type];
  const int points = player != nullptr ? gScenario.players[gCurrentPlayer].airPoints : 0;
  gAirPointsUsed = s16(used);
  if (points < used) {
    gAirPointsLeft = 0;
  } else {
    gAirPointsLeft = s16(points - used);
    DebugPrint("points left for %d is %d \n", int(gCurrentPlayer), int(gAirPointsLeft));
  }
}

void UpdateMenuButtons()
{
  const Player* player = CurrentPlayer();
  SetListButtonActive(gAirMenuHotspots, AIR_RESET, gAirPointsUsed > 0);
  bool launch = false;
  if (gAirMenuRow < ROWS && player != nullptr) {
    const int type = kRowType[gAirMenuRow];
    launch = player->missionsOrdered[type] > 0 || gAirPointsLeft >= gAirMissionCost[type];
  }
  SetListButtonActive(gAirMenuHotspots, AIR_LAUNCH, launch);
}

void PressChosenRow()
{
  for (int i = 0; i < ROWS; ++i) {
    if (i == gAirMenuRow)
      gAirMenuHotspots[AIR_ROW_0 + i].flags |= HS_CHECKED;
    else
      gAirMenuHotspots[AIR_ROW_0 + i].flags &= u16(~HS_CHECKED);
  }
}

void DrawMenuTexts()
{
  SetTextColorIndex(9);
  PrintInArea(AREA_LEFT, "%d", int(gAirPointsLeft));
  PrintInArea(AREA_USED, "%d", int(gAirPointsUsed));
  const Player* player = CurrentPlayer();
  for (int i = 0; i < ROWS; ++i)
    PrintInArea(AREA_COUNTER_0 + i, "%d", player != nullptr ? int(player->missionsOrdered[kRowType[i]]) : 0);
  SetTextColorIndex(0);
}

void RedrawMenuButtons()
{
  for (int index : {int(AIR_LAUNCH), int(AIR_RESET), int(AIR_CLOSE)})
    DrawHotspot(index);
}

void ChooseRow(int row)
{
  const int old = gAirMenuRow;
  gAirMenuRow = u8(row);
  PressChosenRow();
  if (old < ROWS && old != row)
    DrawHotspot(AIR_ROW_0 + old);
  DrawHotspot(AIR_ROW_0 + row);
  UpdateMenuButtons();
  RedrawMenuButtons();
}

// After a counter changed: the row is chosen, the points and texts follow.
void CounterChanged(int row)
{
  RecountAirPoints();
  ChooseRow(row);
  DrawMenuTexts();
}

void AirMenuClick()
{
  const int index = gActiveButton;
  if (index < 0 || index >= AIR_BUTTON_COUNT || IsDisabled(index))
    return;
  Player* player = CurrentPlayer();
  if (player == nullptr)
    return;
  if (index >= AIR_ROW_0 && index < AIR_ROW_0 + ROWS) {
    ChooseRow(index - AIR_ROW_0);
  } else if (index >= AIR_LESS_0 && index < AIR_LESS_0 + ROWS) {
    const int row = index - AIR_LESS_0;
    const int type = kRowType[row];
    if (player->missionsOrdered[type] > 0)
      --player->missionsOrdered[type];
    CounterChanged(row);
  } else if (index >= AIR_MORE_0 && index < AIR_MORE_0 + ROWS) {
    const int row = index - AIR_MORE_0;
    const int type = kRowType[row];
    if (IsDisabled(AIR_ROW_0 + row) || gAirPointsLeft < gAirMissionCost[type])
      return;
    ++player->missionsOrdered[type];
    CounterChanged(row);
  } else if (index == AIR_LAUNCH) {
    if (gAirMenuRow >= ROWS)
      return;
    const int type = kRowType[gAirMenuRow];
    if (player->missionsOrdered[type] == 0)
      player->missionsOrdered[type] = 1;
    LaunchAirMission(gCurrentPlayer, type, nullptr, false);
  } else if (index == AIR_RESET) {
    std::fill(std::begin(player->missionsOrdered), std::end(player->missionsOrdered), 0);
    RecountAirPoints();
    UpdateMenuButtons();
    DrawMenuTexts();
    RedrawMenuButtons();
  } else if (index == AIR_CLOSE) {
    CloseAirMissionMenu();
  }
}

// The saved background under a button, so that its looks never pile up.
void AirButtonBack(int index)
{
  if (index < 0 || index >= AIR_BUTTON_COUNT || gBackgroundSurface == nullptr)
    return;
  const Hotspot& h = gAirMenuHotspots[index];
  plat::Rect source{h.left, h.top, h.right + 1, h.bottom + 1};
  BlitToScreenClipped(h.left, h.top, gBackgroundSurface, &source, 0);
}

bool IsHighlightedButton(int index)
{
  return index == AIR_LAUNCH || index == AIR_RESET || index == AIR_CLOSE;
}

void AirMenuHover()
{
  const int active = gActiveButton;
  if (active == gHelpButton || active < 0 || active >= AIR_BUTTON_COUNT)
    return;
  const int previous = gHelpButton;
  if ((previous >= AIR_ROW_0 && previous < AIR_ROW_0 + ROWS) || IsHighlightedButton(previous))
    DrawHotspot(previous);
  const Hotspot& h = gAirMenuHotspots[active];
  if (active >= AIR_ROW_0 && active < AIR_ROW_0 + ROWS)
    DrawShape(&gScreenContext, &gAirSupShapes, ROW_HIGHLIGHT, h.left, h.top);
  else if (IsHighlightedButton(active))
    DrawHotspotHighlight();
  if (active >= AIR_LEVEL_0 && active < AIR_LEVEL_0 + ROWS) {
    // The crew's experience of the row's mission.
    ClearTopBar();
    const Player* player = CurrentPlayer();
    const int experience = player != nullptr ? player->crewExperience[kRowType[active - AIR_LEVEL_0]] : 0;
    char text[HINT_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%s %d", TextOf(TEXT_GUI, TEXT_EXPERIENCE), experience);
    ShowHint(400 - MeasureTextWidth(text) / 2, 5, 0, "%s", text);
    gHelpButton = s16(active);
    return;
  }
  ClearTopAndBottomBars();
  ShowHotspotHelp();
}

}  // namespace

bool UpdateAirMissionButtons(int player)
{
  const Player* entry = GetPlayerPtr(player);
  if (entry == nullptr || !entry->inGame)
    return false;
  gAirMenuRow = NO_ROW;
  bool any = false;
  for (int i = 0; i < ROWS; ++i) {
    const int type = kRowType[i];
    const bool on = CanFlyAirMission(nullptr, type, player);
    SetListButtonActive(gAirMenuHotspots, AIR_ROW_0 + i, on);
    if (on && gAirMenuRow == NO_ROW)
      gAirMenuRow = u8(i);
    any = any || on;
    const int level = std::min(entry->crewExperience[type] / 100, MAX_SHOWN_LEVEL);
    gAirMenuHotspots[AIR_LEVEL_0 + i].shapeId = s16(LEVEL_SHAPE + std::max(level, 0));
  }
  for (int i = 0; i < ROWS; ++i)
    if (!IsDisabled(AIR_ROW_0 + i) && entry->missionsOrdered[kRowType[i]] > 0) {
      gAirMenuRow = u8(i);
      break;
    }
  return any;
}

void OpenAirMissionMenu()
{
  SetHotspotList(gAirMenuHotspots);
  DrawAirBackdrop(PANEL_X, PANEL_Y, "ERROR : Drawing the air mission menu shape failed #1 \n");
  UpdateAirMissionButtons(gCurrentPlayer);
  PressChosenRow();
  RecountAirPoints();
  UpdateMenuButtons();
  gHelpButton = -1;
  gRedrawScreen = 1;
}

void DrawAirMissionMenu()
{
  if (!gRedrawScreen)
    return;
  ClearTopAndBottomBars();
  RestoreBackground();
  DrawShape(&gScreenContext, &gAirShapes, FRAME_HEADER, 299, 73);
  const int side = IsPlayerInGame(gCurrentPlayer) ? GetPlayerSide(gCurrentPlayer) : gSupremacySide;
  DrawSupremacyBar(side, BAR_X);
  SetTextColorIndex(9);
  for (int i = 0; i < ROWS; ++i) {
    PrintXY(398, 175 + ROW_PITCH * i, &gScreenContext, "%s", TextOf(TEXT_GUI, kRowName[i]));
    PrintXY(398, 189 + ROW_PITCH * i, &gScreenContext, "%s   %d", TextOf(TEXT_GUI, TEXT_COST),
            int(gAirMissionCost[kRowType[i]]));
  }
  PrintRightInRect(312, 76, 506, 89, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_LEFT));
  PrintRightInRect(312, 93, 506, 106, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_USED));
  if (gWeather == WEATHER_RAIN || gWeather == WEATHER_SNOW) {
    SetTextColorIndex(12);
    PrintInArea(AREA_WEATHER, "%s", TextOf(TEXT_GUI, TEXT_WEATHER));
  }
  SetTextColorIndex(0);
  DrawMenuTexts();
  DrawAllHotspots();
  gRedrawScreen = 0;
}

void CloseAirMissionMenu()
{
  gRedrawAll = 1;
  SetGameMode(GM_MAIN_MAP, 1);
}
