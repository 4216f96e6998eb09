// air_supremacy.cpp -- GM_AIR_SUPREMACY: the air-supremacy slider over the dimmed map, and
// the supremacy bar and backdrop it shares with the air-mission menu.
//
// The knob's band i (0-20) stands for 5i percent of gSupremacySide; moving it changes the
// scenario's current air level at once and charges or refunds player 0's prestige step by
// step, so the bounds fixed on entry stay right however far it moves.
#include "screens/air_supremacy.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/air_missions.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "screens/main_map_panels.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

u8 gSupremacySide = 0;
s16 gSupremacyKnobMax = 0;
s16 gSupremacyKnobMin = 0;
u8 gMissionAllowed[PLAYER_MISSION_TYPES] = {};
const u8 gAirMissionIcon[PLAYER_MISSION_TYPES] = {7, 7, 10, 11, 5, 6, 9, 8};

namespace {

enum SupremacyButton : int { SUP_KNOB, SUP_TRACK, SUP_CLOSE, SUP_SCREEN, SUP_BUTTON_COUNT };

void SupremacyKnobBack(int index);
void MoveSupremacyKnob();
void DragSupremacyKnob();
void SupremacyHover();

constexpr int TRACK_TOP = 153, TRACK_BOTTOM = 431, TRACK_X = 493;
constexpr int KNOB_SIZE = 25;
constexpr int KNOB_HALF = 13;   // the knob's place is its top + 13
constexpr int STEPS = 20;       // of 5 percent
constexpr int STEP_PIXELS = 12;
constexpr int PANEL_X = 218, PANEL_Y = 44;
constexpr int ROWS = 6;
constexpr int ROW_PITCH = 42;

constexpr int FRAME_PANEL = 0, FRAME_BAR_EMPTY = 1, FRAME_BAR_FULL = 2, FRAME_TRACK = 3, FRAME_HEADER = 4;
constexpr int ALLOWED_LOOK = 7;
constexpr int AREA_BAR_TEXT = 245, AREA_PRESTIGE = 246, AREA_COST = 247, AREA_BASE_0 = 248, AREA_BASE_1 = 249;
constexpr int AREA_KNOB = 250;
constexpr int TEXT_COST = 480, TEXT_PRESTIGE = 113;

constexpr u8 kRowType[ROWS] = {MISSION_AD_STRIKE, MISSION_STRIKE, MISSION_RECON, MISSION_AIR_COVER, MISSION_TRANSPORT, MISSION_DROP};
constexpr s16 kRowName[ROWS] = {473, 474, 475, 477, 478, 479};

Hotspot gSupremacyHotspots[] = {
    {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = 491, .top = 153, .right = 516, .bottom = 178,
     .shapeId = 105, .preDraw = SupremacyKnobBack, .hover = DragSupremacyKnob},
    {.flags = HS_ACTIVE, .left = 491, .top = 153, .right = 516, .bottom = 431, .preDraw = SupremacyKnobBack,
     .click = MoveSupremacyKnob, .rightClick = MoveSupremacyKnob, .hover = DragSupremacyKnob},
    {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = 491, .top = 491, .right = 516, .bottom = 516,
     .shapeId = 88, .textId = 440, .preDraw = SupremacyKnobBack, .click = CloseAirSupremacyScreen,
     .rightClick = CloseAirSupremacyScreen, .hover = SupremacyHover},
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 799, .bottom = 599, .rightClick = CloseAirSupremacyScreen,
     .hover = SupremacyHover},
    {.flags = HS_END},
};
static_assert(std::size(gSupremacyHotspots) == SUP_BUTTON_COUNT + 1);

int SidePercent(int side)
{
  return GetAirSupremacy(side);
}

// The side's share of the air level the scenario started with.
int StartingPercent(int side)
{
  const int level = std::min<int>(gScenario.startAirLevel, 100);
  return side == 1 ? level : 100 - level;
}

int SideCost(int side)
{
  return gScenario.airCost[side & 1];
}

// The first nation (1-20) among the five of the side's first in-game player; 0 none.
int SideNation(int side)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!IsPlayerInGame(p) || gPlayerTable[p].side != side)
      continue;
    for (u8 nation : gScenario.players[p].nations)
      if (nation > 0 && nation < 21)
        return nation;
    return 0;
  }
  return 0;
}

void DrawSideFlag(int side, int y)
{
  const int nation = SideNation(side);
  const ShapeItem* item = nation > 0 ? GetShapeItem(&gFlagShapes, nation + 19) : nullptr;
  if (item != nullptr)
    DrawShape(&gScreenContext, &gFlagShapes, nation + 19, 503 - item->width / 2, y);
}

void RefreshMissionAllowed()
{
  for (u8 type : kRowType)
    gMissionAllowed[type] = IsAirMissionAllowed(gSupremacySide, type) ? 1 : 0;
}

void DrawRowIcons()
{
  for (int i = 0; i < ROWS; ++i) {
    const int type = kRowType[i];
    DrawShape(&gScreenContext, &gAirShapes, gAirMissionIcon[type] + (gMissionAllowed[type] ? ALLOWED_LOOK : 0), 226,
              172 + ROW_PITCH * i);
  }
}

void DrawSupremacyTexts()
{
  SetTextColorIndex(9);
  const int side = gSupremacySide;
  PrintInArea(AREA_PRESTIGE, "%d", int(gPrestige[0]));
  PrintInArea(AREA_COST, "%d", (SidePercent(side) - StartingPercent(side)) * SideCost(side) / 5);
  PrintInArea(AREA_BASE_0, "%d", GetBaseAirPoints(0));
  PrintInArea(AREA_BASE_1, "%d", GetBaseAirPoints(1));
  SetTextColorIndex(0);
}

// The index 0-20 whose band holds the knob's top; 0 when none does.
int KnobIndex(int top)
{
  for (int i = 0; i <= STEPS; ++i) {
    const int low = std::max(TRACK_TOP + STEP_PIXELS * (STEPS - i), TRACK_TOP);
    const int high = std::min(TRACK_TOP + STEP_PIXELS + STEP_PIXELS * (STEPS - i), TRACK_BOTTOM);
    if (top >= low && top <= high)
      return i;
  }
  return 0;
}

void PlaceKnob(int top)
{
  gSupremacyHotspots[SUP_KNOB].top = s16(top);
  gSupremacyHotspots[SUP_KNOB].bottom = s16(top + KNOB_SIZE);
}

void MoveSupremacyKnob()
{
  gActiveButton = SUP_KNOB;
  SupremacyKnobBack(SUP_KNOB);
  const int y = std::max<int>(std::min<int>(gMouseY, gSupremacyKnobMax), gSupremacyKnobMin);
  PlaceKnob(y - KNOB_HALF);
  const int index = KnobIndex(y - KNOB_HALF);
  const int side = gSupremacySide;
  const int before = SidePercent(side);
  gScenario.airLevel = u8(side == 1 ? 5 * index : 100 - 5 * index);
  const int steps = (SidePercent(side) - before) / 5;
  if (steps != 0) {
    // Up spends, down refunds: always the same price per step.
    ChangePrestige(std::abs(steps) * SideCost(side), 0, steps > 0 ? 1 : 0);
    u8 wasAllowed[PLAYER_MISSION_TYPES];
    std::copy(std::begin(gMissionAllowed), std::end(gMissionAllowed), wasAllowed);
    RefreshMissionAllowed();
    if (!std::equal(std::begin(wasAllowed), std::end(wasAllowed), std::begin(gMissionAllowed)))
      DrawRowIcons();
    DrawSupremacyBar(side, PANEL_X);
    DrawSupremacyTexts();
  }
  DrawHotspot(SUP_KNOB);
}

void DragSupremacyKnob()
{
  if (gLeftButtonDown && gHotspotList == gSupremacyHotspots)
    MoveSupremacyKnob();
}

void SupremacyKnobBack(int index)
{
  if (index != SUP_KNOB)
    return;
  const Hotspot& knob = gSupremacyHotspots[SUP_KNOB];
  TextArea& area = gTextAreas[AREA_KNOB];
  area.x1 = s16(knob.left - 3);
  area.x2 = s16(knob.right + 3);
  area.y1 = s16(knob.top - 1);
  area.y2 = s16(knob.bottom + 1);
  ClearTextArea(AREA_KNOB);
  const DrawContext clip{knob.left - 2, knob.top - 1, knob.right + 2, knob.bottom + 1, gScreenContext.surface};
  DrawShape(&clip, &gAirShapes, FRAME_TRACK, TRACK_X - clip.x0, TRACK_TOP - clip.y0);
}

void SupremacyHover()
{
  const int active = gActiveButton;
  if (active == gHelpButton)
    return;
  if (gHelpButton == SUP_CLOSE)
    DrawHotspot(SUP_CLOSE);
  if (active == SUP_CLOSE)
    DrawHotspotHighlight();
  ShowHotspotHelp();
}

}  // namespace

void DrawAirBackdrop(int panelX, int panelY, const char* failure)
{
  // Always copied again: the map screen's toolbar must not show through, since its buttons
  // do nothing here.
  const int page = gBackBufferIndex & 1;
  gBufferScrollX[page] = s16(gScrollX);
  gBufferScrollY[page] = s16(gScrollY);
  DrawMapView(gScrollX, gScrollY, 0);
  DrawActiveObjects();
  ClearTopAndBottomBars();
  if (!DrawShapeTranslucent(&gScreenContext, &gAirShapes, FRAME_PANEL, panelX, panelY))
    DebugPrint("%s", failure);
  SaveBackground();
}

int KnobY(int percent)
{
  const int c = percent / 5;
  if (c <= 0)
    return 406;
  if (c > STEPS)
    return TRACK_TOP;
  return TRACK_TOP + STEP_PIXELS * (STEPS - c);
}

int MaxAffordableSupremacy()
{
  const int a = SidePercent(gSupremacySide) / 5;
  const int k = SideCost(gSupremacySide);
  int b = STEPS;
  while (b > a && (b - a) * k > gPrestige[0])
    --b;
  return b * 5;
}

void DrawSupremacyBar(int side, int x0)
{
  const int left = x0 + 18, right = x0 + 82;
  const int percent = std::clamp(GetAirSupremacy(side), 0, 100);
  const int split = std::min(right, left + (right - left + 1) * percent / 100);
  const DrawContext full{left, 100, split, 109, gScreenContext.surface};
  DrawShape(&full, &gAirShapes, FRAME_BAR_FULL, 0, 0);
  if (split < right) {
    const DrawContext empty{split + 1, 100, right, 109, gScreenContext.surface};
    DrawShape(&empty, &gAirShapes, FRAME_BAR_EMPTY, left - empty.x0, 0);
  }
  TextArea& area = gTextAreas[AREA_BAR_TEXT];
  area.x1 = s16(x0 + 30);
  area.x2 = s16(x0 + 71);
  PrintInArea(AREA_BAR_TEXT, "%d%%", percent);
}

void OpenAirSupremacyScreen()
{
  SetHotspotList(gSupremacyHotspots);
  DrawAirBackdrop(PANEL_X, PANEL_Y, "ERROR : Drawing the air supremacy menu shape failed #1 \n");
  gSupremacySide = u8(GetPlayerSide(0) & 1);
  RefreshMissionAllowed();
  gSupremacyKnobMax = s16(KnobY(StartingPercent(gSupremacySide)) + KNOB_HALF);
  PlaceKnob(KnobY(SidePercent(gSupremacySide)));
  gSupremacyKnobMin = s16(KnobY(MaxAffordableSupremacy()) + KNOB_HALF);
  gHelpButton = -1;
  gRedrawScreen = 1;
}

void DrawAirSupremacyScreen()
{
  if (gRedrawScreen) {
    ClearTopAndBottomBars();
    RestoreBackground();
    DrawShape(&gScreenContext, &gAirShapes, FRAME_HEADER, 236, 69);
    DrawShape(&gScreenContext, &gAirShapes, FRAME_TRACK, TRACK_X, TRACK_TOP);
    DrawSideFlag(gSupremacySide, 115);
    DrawSideFlag(1 - gSupremacySide, 453);
    SetTextColorIndex(9);
    for (int i = 0; i < ROWS; ++i) {
      PrintXY(296, 175 + ROW_PITCH * i, &gScreenContext, "%s", TextOf(TEXT_GUI, kRowName[i]));
      PrintXY(296, 189 + ROW_PITCH * i, &gScreenContext, "%s%d", TextOf(TEXT_GUI, TEXT_COST),
              int(gAirMissionCost[kRowType[i]]));
    }
    PrintRightInRect(305, 73, 471, 85, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_PRESTIGE));
    PrintRightInRect(305, 90, 471, 102, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_COST));
    SetTextColorIndex(0);
  }
  DrawRowIcons();
  DrawSupremacyBar(gSupremacySide, PANEL_X);
  DrawSupremacyTexts();
  DrawAllHotspots();
  gRedrawScreen = 0;
}

void CloseAirSupremacyScreen()
{
  gRedrawAll = 1;
  SetGameMode(GM_FORCES, 1);
}
