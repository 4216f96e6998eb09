// hex_setup.cpp -- GM_EDIT_HEX_SETUP: a player's supply, victory, owned and deployment hexes.
//
// Owns gHexSetupPlayer, gHexSetupMode and gGridBeforeHexSetup. The map is shaded for the
// click mode: the hexes that already are what a click would make lit, all others tinted.
// Every unit shows while the page is up (no fog of war).
#include "editor/hex_setup.h"

#include <iterator>

#include "editor/hex_data.h"
#include "editor/map_page.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "screens/save_load_screen.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

u8 gHexSetupPlayer = 0;
s32 gHexSetupMode = HEX_SETUP_NONE;
u8 gGridBeforeHexSetup = 0;

namespace {

constexpr int AREA_HEX = 2;
constexpr int MARKER_FRAME_FIRST = 6;   // of oldescen.s16: player 0's marker
constexpr int TEXT_MODE_HINT_FIRST = 251;
int gHexSetupPlayerCount = 0;           // players in the game, counted on entry

void HexSetupNextPlayer();
void HexSetupPrevPlayer();
void DrawHexSetupPlayer(int index);
void SetHexSetupModeButton();
void HexSetupPurchase();
void HexSetupAttributes();
void HexSetupOverview();
void HexSetupDeploy();
void HexSetupPrestige();
void HexSetupOptions();
void HexSetupMapClick();
void HexSetupHover();

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN;

constexpr Hotspot Column(int k, s16 shape, s16 hint, HotspotProc click)
{
  return {.flags = BUTTON, .left = 610, .top = s16(85 + 33 * k), .right = 635, .bottom = s16(110 + 33 * k),
          .shapeId = shape, .textId = hint, .click = click, .hover = HexSetupHover};
}

Hotspot gHexSetupHotspots[] = {
    {.flags = BUTTON, .left = 613, .top = 31, .right = 629, .bottom = 39, .shapeId = 110, .click = HexSetupNextPlayer,
     .hover = HexSetupHover},
    {.flags = BUTTON, .left = 613, .top = 67, .right = 629, .bottom = 75, .shapeId = 109, .click = HexSetupPrevPlayer,
     .hover = HexSetupHover},
    {.flags = HS_SHOWN | HS_POST_DRAW, .left = 608, .top = 43, .right = 635, .bottom = 63, .postDraw = DrawHexSetupPlayer,
     .hover = HexSetupHover},
    Column(0, 73, TEXT_MODE_HINT_FIRST, SetHexSetupModeButton),
    Column(1, 178, TEXT_MODE_HINT_FIRST + 1, SetHexSetupModeButton),
    Column(2, 167, TEXT_MODE_HINT_FIRST + 2, SetHexSetupModeButton),
    Column(3, 78, TEXT_MODE_HINT_FIRST + 3, SetHexSetupModeButton),
    Column(4, 81, 255, HexSetupPurchase),
    Column(5, 120, 256, HexSetupAttributes),
    Column(6, 75, 48, HexSetupOverview),
    Column(7, 89, 257, HexSetupDeploy),
    Column(8, 114, 258, HexSetupPrestige),
    Column(9, 88, 259, HexSetupBack),
    Column(10, 83, 49, HexSetupOptions),
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .click = HexSetupMapClick,
     .hover = HexSetupHover},
    {.flags = HS_END},
};
static_assert(std::size(gHexSetupHotspots) == HEXSETUP_BUTTON_COUNT + 1);

int PlayerSide(int player) { return GetPlayerSide(player) == 1 ? 1 : 0; }

void SetChecked(int button, bool on)
{
  Hotspot& h = gHexSetupHotspots[button];
  h.flags = on ? u16(h.flags | HS_CHECKED) : u16(h.flags & ~HS_CHECKED);
}

void CheckHexSetupModeButton(int mode)
{
  for (int m = HEX_SETUP_SUPPLY; m <= HEX_SETUP_DEPLOY; ++m) {
    SetChecked(HEXSETUP_MODE_FIRST + m - 1, m == mode);
    DrawHotspot(HEXSETUP_MODE_FIRST + m - 1);
  }
  SetChecked(HEXSETUP_OVERVIEW, gStrategicMap != 0);
}

// The page is shaded for the mode: the hexes a click would take off lit.
void ShadeHexSetup()
{
  const int p = gHexSetupPlayer;
  const int side = PlayerSide(p);
  gRedrawAll = 1;
  for (int y = 0; y < gMapHeight && y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < gMapWidth && x < MAP_MAX_WIDTH; ++x) {
      const ScenarioHex* cell = ScenarioCellPtr(x, y);
      bool lit = false;
      switch (gHexSetupMode) {
        case HEX_SETUP_SUPPLY: lit = IsSupplyHex(x, y, p, true); break;
        case HEX_SETUP_VICTORY: lit = GetVictoryHexSide(x, y) == side; break;
        case HEX_SETUP_OWNER: lit = GetHexOwner(cell) == p; break;
        case HEX_SETUP_DEPLOY: lit = GetHexDeployPlayer(cell) == p; break;
        default: break;
      }
      ShadeHex(x, y, lit ? 1 : 0);
    }
}

void SetHexSetupMode(int mode)
{
  if (mode == gHexSetupMode)
    return;
  CheckHexSetupModeButton(mode);
  gHexSetupMode = mode;
  RestoreCleanEditorMap(true);   // the picture again, the grid, the units and the new shading
}

void SetHexSetupModeButton() { SetHexSetupMode(gActiveButton - HEXSETUP_MODE_FIRST + 1); }

void ChangeHexSetupPlayer(int step)
{
  const int count = gHexSetupPlayerCount;
  if (count <= 0)
    return;   // nobody to switch to
  gCurrentPlayer = s16(((gCurrentPlayer + step) % count + count) % count);
  gHexSetupPlayer = u8(gCurrentPlayer);
  DrawHotspot(HEXSETUP_MARKER);
  RefreshHexMap(true);
}

void HexSetupNextPlayer() { ChangeHexSetupPlayer(1); }
void HexSetupPrevPlayer() { ChangeHexSetupPlayer(-1); }

void DrawHexSetupPlayer(int index)
{
  const Hotspot& h = gHexSetupHotspots[index];
  DrawShape(&gScreenContext, &gEscenShapes, gHexSetupPlayer + MARKER_FRAME_FIRST, h.left + 10, h.top + 6);
}

// Nobody's hex again: no supply, owner, victory or deployment, no nation.
void ClearSetupHex(ScenarioHex* cell)
{
  cell->bits &= ~u32(HEX_SUPPLY | HEX_OWNER_MASK | HEX_VICTORY | HEX_DEPLOY_MASK | HEX_NATION_MASK);
}

// The player's hex: its owner, first nation and side.
void ClaimSetupHex(ScenarioHex* cell, int player)
{
  SetHexOwner(cell, player);
  const u32 nation = gScenario.players[player].nations[0];
  cell->bits = (cell->bits & ~u32(HEX_NATION_MASK | HEX_SIDE | HEX_START_SIDE)) | (nation & HEX_NATION_MASK)
               | (PlayerSide(player) ? (HEX_SIDE | HEX_START_SIDE) : 0);
}

void HexSetupOverview()
{
  ToggleStrategicMap();
  SetChecked(HEXSETUP_OVERVIEW, gStrategicMap != 0);
  RequestRedraw(0);
}

void HexSetupPurchase()
{
  SetGameMode(GM_PURCHASE_EDITOR, 1);
}

void HexSetupAttributes() { SetGameMode(GM_EDIT_UNIT_ATTRIBUTES, 1); }
void HexSetupDeploy()
{
  if (gStrategicMap)
    ToggleStrategicMap();
  SetGameMode(GM_EDIT_DEPLOY, 1);
}
void HexSetupPrestige() { SetGameMode(GM_EDIT_PRESTIGE_BUCKETS, 1); }

void HexSetupOptions()
{
  gFogOfWar = 1;
  if (gShowHexGrid != gGridBeforeHexSetup)
    ToggleHexGrid();
  gLoadSaveReturnMode = GM_EDIT_HEX_SETUP;
  SetGameMode(GM_LOADSAVE_OPTIONS, 1);
}

void HexSetupMapClick()
{
  int x = 0, y = 0;
  if (gStrategicMap) {
    if (MiniMapClickToView(gMouseX, gMouseY))
      HexSetupOverview();
    return;
  }
  if (ScreenToHex(gMouseX, gMouseY, &x, &y) && x < gMapWidth && y < gMapHeight)
    HexSetupClickAt(x, y);
}

void HexSetupHover()
{
  RunMapToolbarHover(HEXSETUP_MAP);
  int x = 0, y = 0;
  if (gActiveButton != HEXSETUP_MAP || gStrategicMap || !ScreenToHex(gMouseX, gMouseY, &x, &y))
    return;
  char line[160];
  PrintInArea(AREA_HEX, "%s", FormatHexStatus(line, sizeof line, x, y));
}

}  // namespace

void EnterEditHexSetup()
{
  SetHotspotList(gHexSetupHotspots);
  if (IsModalGameMode(gLastGameMode))
    return;   // back from a box: the page stands
  // 1. Every unit shows; the map is shaded for the click mode.
  gFogOfWar = 0;
  SetShadeRefreshCallback(ShadeHexSetup);
  SetButtonActive(HEXSETUP_PURCHASE, 1);
  // 2. The page's player, and the players there are to switch between.
  gCurrentPlayer = gHexSetupPlayer;
  gHexSetupPlayerCount = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    gHexSetupPlayerCount += gPlayerTable[p].inGame ? 1 : 0;
  // 4. The grid on (3. comes last: it draws the map with the grid).
  gGridBeforeHexSetup = gShowHexGrid;
  if (!gShowHexGrid)
    ToggleHexGrid();
  // 3. Ownership clicks, as if its button was pressed.
  gHexSetupMode = HEX_SETUP_NONE;
  SetHexSetupMode(HEX_SETUP_OWNER);
}

void DrawEditHexSetup()
{
  DrawEditorMapView();
  if (!DrawActiveObjects())
    DebugPrint("ERROR : DrawMainScreen : failed to draw active object \n");
  DrawMainStatus();
}

void HexSetupBack()
{
  gFogOfWar = 1;
  SetGameMode(GM_EDIT_SCENARIO_LIST, 1);
}

void HexSetupClickAt(int x, int y)
{
  const int p = gHexSetupPlayer;
  ScenarioHex* cell = ScenarioCellPtr(x, y);
  const int owner = GetHexOwner(cell);
  const bool otherOwner = owner >= 0 && owner != p;
  const u32 nationBefore = cell->bits & HEX_NATION_MASK;
  bool cleared = false;
  switch (gHexSetupMode) {
    case HEX_SETUP_SUPPLY:
    case HEX_SETUP_VICTORY: {
      const u32 mark = gHexSetupMode == HEX_SETUP_SUPPLY ? HEX_SUPPLY : HEX_VICTORY;
      if ((cell->bits & mark) || otherOwner) {
        ClearSetupHex(cell);
        cleared = true;
      } else {
        ClaimSetupHex(cell, p);
        cell->bits |= mark;
      }
      break;
    }
    case HEX_SETUP_OWNER:
      if (owner >= 0) {
        ClearSetupHex(cell);
        cleared = true;
      } else {
        ClaimSetupHex(cell, p);
      }
      break;
    case HEX_SETUP_DEPLOY:
      if (owner >= 0 && PlayerSide(owner) != PlayerSide(p)) {
        ClearSetupHex(cell);
        cleared = true;
      } else {
        const bool mine = GetHexDeployPlayer(cell) == p;
        cell->bits = (cell->bits & ~u32(HEX_DEPLOY_MASK)) | (mine ? 0 : u32(p + 1) << HEX_DEPLOY_SHIFT);
        cleared = mine;   // its mark must go from the picture
      }
      break;
    default: return;
  }
  // A mark or flag that went needs the clean picture; otherwise drawing over it is enough.
  const bool nationGone = nationBefore != 0 && (cell->bits & HEX_NATION_MASK) == 0;
  RefreshHexMap(cleared || nationGone);
  RequestRedraw(0);
}

const Hotspot* GetHexSetupButton(int index)
{
  return (index >= 0 && index < HEXSETUP_BUTTON_COUNT) ? &gHexSetupHotspots[index] : nullptr;
}
