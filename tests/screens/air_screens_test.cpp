// air_screens_test.cpp -- air missions played with clicks: the air button, the air-mission
// menu with its counters and launch, the target hex on the map, and the air-supremacy
// slider.
#include <gtest/gtest.h>

#include <string>

#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/unit_values.h"
#include "platform/headless/harness.h"
#include "screens/air_menu.h"
#include "screens/air_supremacy.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/air_fixture.h"

namespace {

constexpr int TOOL_X = 770, AIR_BUTTON_Y = 45;
// Air-mission menu rows: 0 air-defence strike, 1 strike, 2 reconnaissance, 3 air cover.
int RowY(int row) { return 187 + 68 * row; }
constexpr int ROW_X = 330, MORE_X = 282, LAUNCH_X = 532, LAUNCH_Y = 511, RESET_X = 311, CLOSE_X = 350;
int MoreY(int row) { return 172 + 68 * row; }
int LessY(int row) { return 201 + 68 * row; }
constexpr int TRACK_X = 503;

int AircraftInPlay()
{
  int count = 0;
  for (const Unit& u : gUnitTable[0])
    if (u.status != US_FREE && gEquipment[u.currentEquipment].equipClass == CLASS_TAC_BOMBER)
      ++count;
  return count;
}

class AirScreensTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    SetUpAirFixture(14, 10);
    gFogOfWar = 0;
    gViewSide = 0;
    gCurrentPlayer = 0;
    gCurrentUnit = -1;
    gAirLayerSelected = 0;
    gMapViewFlags = 0;
    gStrategicMap = 0;
    gAnimating = 0;
  }
  void TearDown() override
  {
    gCurrentPlayer = -1;
    gMapPixelWidth = gMapPixelHeight = 0;
    ScreensTest::TearDown();
  }
  static void HexPoint(int c, int r, int* x, int* y)
  {
    int px = 0, py = 0;
    HexToPixel(c, r, &px, &py);
    *x = px - gScrollX + gViewLeft;
    *y = py - gScrollY + gViewTop;
  }
  static void ClickHex(int c, int r)
  {
    int x = 0, y = 0;
    HexPoint(c, r, &x, &y);
    Click(x, y);
  }
  static void HoverHex(int c, int r)
  {
    int x = 0, y = 0;
    HexPoint(c, r, &x, &y);
    Hover(x, y);
  }
  static void OpenMenu()
  {
    SetGameMode(GM_MAIN_MAP, 1);
    ASSERT_TRUE(gMainMapHotspots[MAIN_AIR_MISSIONS].flags & HS_ACTIVE);
    Click(TOOL_X, AIR_BUTTON_Y);
    ASSERT_EQ(gGameMode, GM_AIR_MISSION_MENU);
  }
  static int Points() { return gScenario.players[0].airPoints; }
};

struct MenuCase {
  const char* name;
  int row;
  int equipment;       // the enemy on the target hex
  int x, y;
  int cost;
};

TEST_F(AirScreensTest, EachMenuMissionFliesFromTheMenuToItsEffect)
{
  const MenuCase cases[] = {
      {"air-defence strike", 0, CF_AIR_DEFENSE, 8, 5, 30},
      {"strike", 1, CF_TANK, 8, 5, 20},
      {"reconnaissance", 2, CF_TANK, 8, 5, 10},
      {"air cover over a helicopter", 3, AF_HELICOPTER, 8, 5, 15},
  };
  for (const MenuCase& c : cases) {
    SetUpAirFixture(14, 10);
    gFogOfWar = c.row == 2 ? 1 : 0;
    gCurrentPlayer = 0;
    Unit* enemy = PlaceCombatUnit(1, c.equipment, c.x, c.y);
    SetSeenLevel(enemy, c.row == 2 ? 0 : 4);
    OpenMenu();
    Click(ROW_X, RowY(c.row));
    EXPECT_EQ(gAirMenuRow, c.row) << c.name;
    Click(LAUNCH_X, LAUNCH_Y);
    ASSERT_EQ(gGameMode, GM_AIR_MISSION_TARGET) << c.name;
    ClickHex(c.x, c.y);
    EXPECT_EQ(gGameMode, GM_MAIN_MAP) << c.name;
    EXPECT_EQ(Points(), 100 - c.cost) << c.name;
    switch (c.row) {
      case 0:
      case 1: EXPECT_TRUE(enemy->status != US_ON_MAP || enemy->strength < 10) << c.name; break;
      case 2: EXPECT_GE(SeenLevel(enemy), 2) << c.name; break;
      default: EXPECT_EQ(enemy->status, US_RESERVE) << c.name; break;
    }
    EXPECT_EQ(AircraftInPlay(), c.row == 3 ? 1 : 0) << c.name;
  }
}

TEST_F(AirScreensTest, OrderedMissionsAreCountedAndTheMenuComesBackUntilFlown)
{
  OpenMenu();
  // Two reconnaissance missions and one strike: 40 points committed.
  Click(MORE_X, MoreY(2));
  Click(MORE_X, MoreY(2));
  Click(MORE_X, MoreY(1));
  EXPECT_EQ(int(gPlayerTable[0].missionsOrdered[MISSION_RECON]), 2);
  EXPECT_EQ(gAirPointsUsed, 40);
  EXPECT_EQ(gAirPointsLeft, 60);
  EXPECT_EQ(gAirMenuRow, 1);
  Click(MORE_X, LessY(1));
  Click(MORE_X, LessY(1));   // never below 0
  EXPECT_EQ(int(gPlayerTable[0].missionsOrdered[MISSION_STRIKE]), 0);
  EXPECT_EQ(gAirPointsUsed, 20);
  // The first reconnaissance returns to the menu, the second to the map.
  Click(ROW_X, RowY(2));
  Click(LAUNCH_X, LAUNCH_Y);
  ClickHex(6, 5);
  EXPECT_EQ(gGameMode, GM_AIR_MISSION_MENU);
  EXPECT_EQ(int(gPlayerTable[0].missionsOrdered[MISSION_RECON]), 1);
  EXPECT_EQ(gAirMenuRow, 2);   // the row with missions left is chosen
  Click(LAUNCH_X, LAUNCH_Y);
  ClickHex(7, 5);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(Points(), 80);
  // Reset clears every counter; the right click and Esc close the menu.
  OpenMenu();
  Click(MORE_X, MoreY(0));
  EXPECT_EQ(gAirPointsUsed, 30);
  Click(RESET_X, LAUNCH_Y);
  EXPECT_EQ(gAirPointsUsed, 0);
  ScanButtons(plat::MSG_RBUTTON_DOWN, 100, 300);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
}

TEST_F(AirScreensTest, MenuWithNoMissionToFlyShowsNoRowAndNoLaunch)
{
  // No aircraft for the nation: the air button is off, and the menu chooses nothing.
  gScenario.players[0].nations[0] = 5;
  SetGameMode(GM_MAIN_MAP, 1);
  EXPECT_FALSE(gMainMapHotspots[MAIN_AIR_MISSIONS].flags & HS_ACTIVE);
  SetGameMode(GM_AIR_MISSION_MENU, 1);
  EXPECT_EQ(gAirMenuRow, 255);
  Click(LAUNCH_X, LAUNCH_Y);
  EXPECT_EQ(gGameMode, GM_AIR_MISSION_MENU);
  // With too few points for its cost and none ordered, the chosen row cannot launch.
  gScenario.players[0].nations[0] = AF_NATION_0;
  gScenario.players[0].airPoints = 25;
  SetGameMode(GM_MAIN_MAP, 1);
  SetGameMode(GM_AIR_MISSION_MENU, 1);
  EXPECT_EQ(gAirMenuRow, 0);   // air-defence strike, 30
  Click(LAUNCH_X, LAUNCH_Y);
  EXPECT_EQ(gGameMode, GM_AIR_MISSION_MENU);
  Click(MORE_X, MoreY(0));
  EXPECT_EQ(int(gPlayerTable[0].missionsOrdered[MISSION_AD_STRIKE]), 0);
}

TEST_F(AirScreensTest, TargetHexShowsWhetherItIsLegalAndCancelsByRightClick)
{
  Unit* tank = PlaceCombatUnit(1, CF_TANK, 8, 5);
  SetSeenLevel(tank, 4);
  OpenMenu();
  Click(ROW_X, RowY(1));
  Click(LAUNCH_X, LAUNCH_Y);
  ASSERT_EQ(gGameMode, GM_AIR_MISSION_TARGET);
  HoverHex(4, 4);
  EXPECT_EQ(gTargetCursorKind, 2);   // the target pointer, saying no target is there
  EXPECT_EQ(gTargetCursorLegal, 0);
  // Over the enemy the strike's forecast shows, with the aircraft on the hovered hex.
  HoverHex(8, 5);
  EXPECT_EQ(gOddsCursorShown, 1);
  EXPECT_EQ(gAirMissionActive, 1);
  EXPECT_EQ(gMissionAircraft->status, US_RESERVE);
  ClickHex(4, 4);                   // refused: the map still waits
  EXPECT_EQ(gGameMode, GM_AIR_MISSION_TARGET);
  int x = 0, y = 0;
  HexPoint(4, 4, &x, &y);
  ScanButtons(plat::MSG_RBUTTON_DOWN, x, y);
  EXPECT_EQ(gGameMode, GM_AIR_MISSION_MENU);
  EXPECT_EQ(AircraftInPlay(), 0);
  EXPECT_EQ(Points(), 100);
  EXPECT_EQ(gAirMissionActive, 0);
}

TEST_F(AirScreensTest, UnitCarriedBySetDownWhereTheMapIsClicked)
{
  Unit* paratroops = PlaceCombatUnit(0, AF_PARATROOPS, 3, 5);
  SetGameMode(GM_MAIN_MAP, 1);
  // The unit screen's air-lift button launches it.
  int x = 0, y = 0;
  HexPoint(3, 5, &x, &y);
  gMouseX = s16(x);
  gMouseY = s16(y);
  ScanButtons(plat::MSG_RBUTTON_DOWN, x, y);
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  Click(283, 508);
  ASSERT_EQ(gGameMode, GM_AIR_MISSION_TARGET);
  ASSERT_NE(gMissionAircraft, nullptr);
  EXPECT_EQ(gMissionAircraft->airMissionType, MISSION_DROP);
  HoverHex(9, 5);
  EXPECT_EQ(gTargetCursorKind, 2);
  EXPECT_EQ(gTargetCursorLegal, 1);
  ClickHex(9, 5);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(int(paratroops->x), 9);
  EXPECT_EQ(int(paratroops->y), 5);
  EXPECT_EQ(gCurrentUnit, int(paratroops->slot));
  EXPECT_EQ(AircraftInPlay(), 0);
}

TEST_F(AirScreensTest, SupremacySliderBuysAndSellsWithinItsBounds)
{
  gScenario.startAirLevel = gScenario.airLevel = 60;   // side 0 starts at 40 percent
  gScenario.airCost[0] = 25;
  gPrestige[0] = 60;                                  // two steps' worth
  SetGameMode(GM_AIR_SUPREMACY, 1);
  ASSERT_EQ(gGameMode, GM_AIR_SUPREMACY);
  EXPECT_EQ(gSupremacySide, 0);
  EXPECT_EQ(gSupremacyKnobMax, KnobY(40) + 13);
  EXPECT_EQ(gSupremacyKnobMin, KnobY(50) + 13);
  // Up two steps spends twice the cost; dragging beyond the prestige stops at 50 percent.
  Click(TRACK_X, 160);
  EXPECT_EQ(GetAirSupremacy(0), 50);
  EXPECT_EQ(int(gPrestige[0]), 10);
  // Back down refunds the same, and never below the starting share.
  Click(TRACK_X, 425);
  EXPECT_EQ(GetAirSupremacy(0), 40);
  EXPECT_EQ(int(gPrestige[0]), 60);
  EXPECT_EQ(int(gScenario.airLevel), 60);
}

TEST(AirSupremacyKnob, PlaceByPercentAndTheHighestAffordable)
{
  EXPECT_EQ(KnobY(0), 406);     // the bottom of the track
  EXPECT_EQ(KnobY(100), 153);   // the top
  EXPECT_EQ(KnobY(55), 153 + 12 * 9);
  EXPECT_EQ(KnobY(120), 153);
  gScenario.airLevel = 70;       // side 0 at 30 percent
  gScenario.airCost[0] = 10;
  gSupremacySide = 0;
  gPrestige[0] = 35;             // three steps and a half
  EXPECT_EQ(MaxAffordableSupremacy(), 45);
  gPrestige[0] = 0;
  EXPECT_EQ(MaxAffordableSupremacy(), 30);
}

}  // namespace
