// Every button and key that opens a screen is enabled and leads there.
#include <gtest/gtest.h>

#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "screens/deploy_panel.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "shell/app_state.h"
#include "shell/command.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Enters a screen, operates one button or key there and checks which screen is current afterwards,
// once for each row of a table. The fixture first builds a small scenario with player 0 to move,
// so that the map and deployment screens have units and players to work on. Button rows check the
// record in the hotspot list and then click at fixed coordinates; key rows hand their command
// straight to HandleCommand. The mode and the current player are globals that one row can leave
// changed for the next, so the loop sets both again before entering a screen.
constexpr int TANK = 1;
// The start menu's row steps 38 pixels per button: index 1 is at 382 + 38 = 420, index 3 at 382 +
// 114 = 496.
int StartButtonX(int index) { return 382 + 38 * index; }
constexpr int START_ROW_Y = 555;
constexpr int TOOL_X = 770;
// Tool buttons step down 36 pixels per record number from 45, so a record 2 would be at 117; the
// options button stands apart from that column at 530.
int ToolY(int button) { return button == MAIN_OPTIONS ? 530 : 45 + 36 * button; }
constexpr int DEPLOY_PURCHASE_X = 770, DEPLOY_PURCHASE_Y = 150;

class ScreenButtonsTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    // The base goes first because it sets gCurrentPlayer to -1, which would undo the player chosen
    // further down.
    ScreensTest::SetUp();
    // Player 0's turn, one unit on the map (active) and one waiting to be placed.
    SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
    ClearMapObjects();
    FixtureEquipment tank;
    DefineFixtureEquipment(TANK, tank);
    gEquipment[TANK].iconShape = -1;
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    SetFixtureScenarioPlayer(0, 3);
    SetFixtureScenarioPlayer(1, 8);
    SetFixtureDeploymentHex(2, 2, 0);
    gCurrentPlayer = 0;
    gCurrentUnit = PlaceFixtureUnit(0, TANK, 4, 4)->slot;
    CreateUnit({TANK, 0, 0, 0, 0, 0, -1});
    gViewSide = 0;
    gMapViewFlags = 0;
    gStrategicMap = 0;
    gMapPixelWidth = gMapPixelHeight = MAP_SURFACE_SIDE;
    gScrollX = gScrollY = 0;
  }
  // The base teardown leaves the current player, the unit, the map size and the viewport alone, so
  // they are put back here for later tests in the same process.
  void TearDown() override
  {
    gDeployPanelOpen = 0;
    gPlaceCount = 0;
    gCurrentPlayer = -1;
    gCurrentUnit = -1;
    gMapPixelWidth = gMapPixelHeight = 0;
    ClearMapObjects();
    SetViewport(0, 22, 799, 571, 0);
    ScreensTest::TearDown();
  }
};

struct Case {
  const char* what;
  s32 screen;       // the mode the button or key opens
  s32 from;         // the mode it is pressed in
  int button;       // its record in the list current there, -1 for a key
  int x, y;         // where the button is
  u32 command;      // the key, for button -1
};

const Case kCases[] = {
    {"campaign", GM_CAMPAIGN_SELECT, GM_START_MENU, 1, StartButtonX(1), START_ROW_Y, 0},
    {"multiplayer", GM_MULTIPLAYER_SETUP, GM_START_MENU, 2, StartButtonX(2), START_ROW_Y, 0},
    {"e-mail game", GM_EMAIL_GAME_START, GM_START_MENU, 3, StartButtonX(3), START_ROW_Y, 0},
    {"high scores", GM_HIGH_SCORES, GM_START_MENU, 4, StartButtonX(4), START_ROW_Y, 0},
    {"editor", GM_EDIT_SCENARIO_LIST, GM_START_MENU, 5, StartButtonX(5), START_ROW_Y, 0},
    {"load", GM_LOAD_GAME, GM_START_MENU, 6, StartButtonX(6), START_ROW_Y, 0},
    {"introduction (plays, then back)", GM_START_MENU, GM_START_MENU, 7, StartButtonX(7), START_ROW_Y, 0},
    {"movie (plays, then back)", GM_START_MENU, GM_START_MENU, 8, StartButtonX(8), START_ROW_Y, 0},
    {"purchase button", GM_PURCHASE, GM_MAIN_MAP, MAIN_PURCHASE, TOOL_X, ToolY(MAIN_PURCHASE), 0},
    {"roster button", GM_FORCES, GM_MAIN_MAP, MAIN_ROSTER, TOOL_X, ToolY(MAIN_ROSTER), 0},
    {"options button", GM_LOADSAVE_OPTIONS, GM_MAIN_MAP, MAIN_OPTIONS, TOOL_X, ToolY(MAIN_OPTIONS), 0},
    {"key R", GM_PURCHASE, GM_MAIN_MAP, -1, 0, 0, CMD_PURCHASE},
    {"key F", GM_FORCES, GM_MAIN_MAP, -1, 0, 0, CMD_ARMY_ROSTER},
    {"Esc on the map", GM_LOADSAVE_OPTIONS, GM_MAIN_MAP, -1, 0, 0, CMD_ESCAPE},
    {"key G", GM_DOSSIER, GM_MAIN_MAP, -1, 0, 0, CMD_DOSSIER},
    {"Ctrl+S", GM_SAVE_GAME, GM_MAIN_MAP, -1, 0, 0, CMD_SAVE_GAME},
    {"Ctrl+L", GM_LOAD_GAME, GM_MAIN_MAP, -1, 0, 0, CMD_LOAD_GAME},
    {"deployment purchase button", GM_PURCHASE, GM_DEPLOY, 3, DEPLOY_PURCHASE_X, DEPLOY_PURCHASE_Y, 0},
    {"deployment key R", GM_PURCHASE, GM_DEPLOY, -1, 0, 0, CMD_PURCHASE},
};

TEST_F(ScreenButtonsTest, EveryButtonAndKeyIsEnabledAndLeadsToItsScreen)
{
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    gGameMode = GM_NONE;
    gCurrentPlayer = 0;   // the start menu of an earlier case ended player 0's turn
    SetGameMode(c.from, 1);
    // A fatal check: the record numbers and coordinates below have a meaning only in the list of
    // c.from. On failure the remaining rows do not run.
    ASSERT_EQ(gGameMode, c.from);
    if (c.button >= 0) {
      EXPECT_TRUE(gHotspotList[c.button].flags & HS_ACTIVE);
      EXPECT_FALSE(gHotspotList[c.button].flags & HS_DISABLED);
      Click(c.x, c.y);
    } else {
      HandleCommand(c.command);
    }
    EXPECT_EQ(gGameMode, c.screen);
  }
}

}  // namespace
