// deploy_panel_test.cpp -- the deployment panel walked with clicks: placing the selected
// card's unit, taking one back, the roster's selection, Done and the purchase button.
#include <gtest/gtest.h>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/unit.h"
#include "screens/deploy_panel.h"
#include "screens/unit_screen.h"
#include "shell/frame_loop.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

constexpr int TANK = 1;
constexpr int UNITS = 8;
constexpr int DONE_X = 770, DONE_Y = 535, PURCHASE_X = 770, PURCHASE_Y = 150;
constexpr int CARD_X = 690;
int CardY(int row) { return 90 + 72 * row; }

class DeployPanelTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
    ClearMapObjects();
    FixtureEquipment tank;
    DefineFixtureEquipment(TANK, tank);
    gEquipment[TANK].iconShape = -1;
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    for (int x = 1; x <= 5; ++x)
      for (int y = 1; y <= 8; ++y)
        SetFixtureDeploymentHex(x, y, 0);
    for (int i = 0; i < UNITS; ++i)
      mSlots[i] = CreateUnit({TANK, 0, 0, 0, 0, 0, -1});
    gCurrentPlayer = 0;
    gViewSide = 0;
    gScrollX = gScrollY = 0;
    gDeployWholeZone = 1;
    gDeployPanelOpen = 0;
    gDeployFacing = 0;
    SetGameMode(GM_DEPLOY, 1);
  }
  void TearDown() override
  {
    gDeployWholeZone = 0;
    gDeployPanelOpen = 0;
    gDeployFacing = 0;
    gPlaceCount = 0;
    ClearMapObjects();
    SetViewport(0, 22, 799, 571, 0);
    ScreensTest::TearDown();
  }
  // Clicks the centre of hex (x, y) in the map view.
  static void ClickHex(int x, int y)
  {
    int px = 0, py = 0;
    HexToPixel(x, y, &px, &py);
    const int sx = px - gScrollX + gViewLeft, sy = py - gScrollY + gViewTop;
    int cx = -1, cy = -1;
    ASSERT_TRUE(ScreenToHex(sx, sy, &cx, &cy));
    ASSERT_EQ(cx, x);
    ASSERT_EQ(cy, y);
    Click(sx, sy);
  }
  static Unit* Slot(int slot) { return GetUnitPtr(0, slot); }
  s16 mSlots[UNITS] = {};
};

TEST_F(DeployPanelTest, OpensWithTheFirstCardSelectedAndPlacesItsUnit)
{
  ASSERT_EQ(gGameMode, GM_DEPLOY);
  EXPECT_EQ(gDeployPanelOpen, 1);
  EXPECT_EQ(gViewRight, 620);   // the panel covers the map's right side
  ASSERT_EQ(gPlaceCount, UNITS);
  const s16 first = gPlaceTable[0].slot;
  EXPECT_EQ(gPlaceSelected, first);
  EXPECT_TRUE(Slot(first)->flags & UF_IN_DEPLOY_LIST);

  gDeployFacing = 5;
  ClickHex(3, 4);
  EXPECT_EQ(int(Slot(first)->status), US_ON_MAP);
  EXPECT_EQ(int(Slot(first)->x), 3);
  EXPECT_EQ(int(Slot(first)->facing), 5);
  EXPECT_EQ(gLastPlacedUnit, first);
  EXPECT_EQ(gPlaceCount, UNITS - 1);
  EXPECT_EQ(gPlaceSelected, gPlaceTable[0].slot);   // the next card took its row

  // Off the deployment zone nothing happens.
  const s16 next = gPlaceSelected;
  ClickHex(8, 4);
  EXPECT_EQ(int(Slot(next)->status), US_RESERVE);
  EXPECT_EQ(gPlaceCount, UNITS - 1);

  // A selected card clicked again is let go; a map click then places nothing.
  Click(CARD_X, CardY(0));
  EXPECT_EQ(gPlaceSelected, -1);
  ClickHex(2, 2);
  EXPECT_EQ(gPlaceCount, UNITS - 1);
  Click(CARD_X, CardY(2));
  EXPECT_EQ(gPlaceSelected, gPlaceTable[2].slot);
}

TEST_F(DeployPanelTest, APickedUpUnitIsShownAndSelected)
{
  const s16 first = gPlaceTable[0].slot;
  ClickHex(3, 4);
  ASSERT_EQ(Slot(first)->status, US_ON_MAP);
  // Taking it back lists it last: the roster shows the last six with it selected.
  ClickHex(3, 4);
  EXPECT_EQ(int(Slot(first)->status), US_RESERVE);
  ASSERT_EQ(gPlaceCount, UNITS);
  EXPECT_EQ(int(gPlaceTable[UNITS - 1].slot), first);
  EXPECT_EQ(gPlaceTop, UNITS - 6);
  EXPECT_EQ(gPlaceSelected, first);

  // A unit placed on an earlier turn stays where it is.
  Unit* old = PlaceFixtureUnit(0, TANK, 4, 6);
  RebuildOccupancy();
  ClickHex(4, 6);
  EXPECT_EQ(int(old->status), US_ON_MAP);
  EXPECT_EQ(gPlaceCount, UNITS);
}

TEST_F(DeployPanelTest, DoneReturnsToTheMapAndPurchaseOpensThePurchaseScreen)
{
  const s16 first = gPlaceTable[0].slot;
  ClickHex(2, 3);
  Click(DONE_X, DONE_Y);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(gDeployPanelOpen, 0);
  EXPECT_EQ(gDeployWholeZone, 0);
  EXPECT_EQ(gViewRight, 799);
  EXPECT_EQ(gCurrentUnit, first);   // the unit placed last is the active one

  SetGameMode(GM_DEPLOY, 1);
  ASSERT_EQ(gDeployPanelOpen, 1);
  EXPECT_EQ(gPlaceCount, UNITS - 1);
  Click(PURCHASE_X, PURCHASE_Y);
  EXPECT_EQ(gGameMode, GM_PURCHASE);
  EXPECT_EQ(gDeployPanelOpen, 0);
}

// A switch to the map without Done leaves the panel open with its card pressed: the next
// deployment must not let that card go when it selects the first one.
TEST_F(DeployPanelTest, ADeploymentLeftWithoutDoneOpensAgainOnItsFirstCard)
{
  ASSERT_NE(gPlaceSelected, -1);
  SetGameMode(GM_MAIN_MAP, 1);
  SetGameMode(GM_DEPLOY, 1);
  EXPECT_EQ(gPlaceSelected, gPlaceTable[0].slot);
  ClickHex(3, 4);
  EXPECT_EQ(gPlaceCount, UNITS - 1);
}

// The network turn clock ran out during the deployment: the frame loop presses End Turn
// on the map, which gets its whole view back, and the next deployment opens the panel anew.
TEST_F(DeployPanelTest, ATurnTimeOutClosesThePanelBeforeTheTurnEnds)
{
  ClickHex(3, 4);
  ASSERT_EQ(gPlaceCount, UNITS - 1);
  gForceEndTurn = 1;
  int exitCode = 0;
  ASSERT_TRUE(FrameLoopPass(&exitCode));
  EXPECT_EQ(gForceEndTurn, 0);
  EXPECT_NE(gGameMode, GM_DEPLOY);
  EXPECT_EQ(gDeployPanelOpen, 0);
  EXPECT_EQ(gDeployWholeZone, 0);
  EXPECT_EQ(gViewRight, 799);

  gCurrentPlayer = 0;
  SetGameMode(GM_DEPLOY, 1);
  EXPECT_EQ(gDeployPanelOpen, 1);
  EXPECT_EQ(gViewRight, 620);
  EXPECT_EQ(gPlaceSelected, gPlaceTable[0].slot);
}

TEST_F(DeployPanelTest, RightClicksShowTheUnitAndThePanelStaysAsItWas)
{
  // A card: its unit is selected and shown, without the map's actions.
  const s16 third = gPlaceTable[2].slot;
  gMouseX = CARD_X;
  gMouseY = s16(CardY(2));
  ScanButtons(plat::MSG_RBUTTON_DOWN, CARD_X, CardY(2));
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  EXPECT_EQ(gUnitScreenUnit, Slot(third));
  for (int b = 0; b <= 4; ++b)
    EXPECT_FALSE(gHotspotList[b].flags & HS_ACTIVE) << b;
  ScanButtons(plat::MSG_RBUTTON_DOWN, 100, 300);   // beside the panel: back
  ASSERT_EQ(gGameMode, GM_DEPLOY);
  EXPECT_EQ(gPlaceSelected, third);
  EXPECT_EQ(gPlaceCount, UNITS);
  EXPECT_EQ(gDeployPanelOpen, 1);

  // Its inspection, reached through the card, comes back to the panel as it was too.
  ClickHex(3, 4);
  const s16 lastPlaced = gLastPlacedUnit;
  ASSERT_NE(lastPlaced, -1);
  ScanButtons(plat::MSG_RBUTTON_DOWN, CARD_X, CardY(1));
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  const s16 shown = gPlaceSelected;
  Click(390, 140);   // the card
  ASSERT_EQ(gGameMode, GM_INSPECT_UNIT);
  ScanButtons(plat::MSG_RBUTTON_DOWN, 100, 300);
  ASSERT_EQ(gGameMode, GM_DEPLOY);
  EXPECT_EQ(gLastPlacedUnit, lastPlaced);
  EXPECT_EQ(gPlaceSelected, shown);

  // A unit on the map.
  Unit* placed = PlaceFixtureUnit(0, TANK, 4, 6);
  RebuildOccupancy();
  int px = 0, py = 0;
  HexToPixel(4, 6, &px, &py);
  gMouseX = s16(px - gScrollX + gViewLeft);
  gMouseY = s16(py - gScrollY + gViewTop);
  ScanButtons(plat::MSG_RBUTTON_DOWN, gMouseX, gMouseY);
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  EXPECT_EQ(gUnitScreenUnit, placed);
}

TEST_F(DeployPanelTest, PlacingTheLastUnitLeavesNoCardSelected)
{
  for (int i = 0; i < UNITS; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(gPlaceSelected, -1);
    ClickHex(1 + i % 4, 1 + 2 * (i / 4));
  }
  EXPECT_EQ(gPlaceCount, 0);
  EXPECT_EQ(gPlaceSelected, -1);
  for (s16 slot : mSlots)
    EXPECT_EQ(Slot(slot)->status, US_ON_MAP);
  ClickHex(5, 8);   // an empty hex: nothing happens
  EXPECT_EQ(gPlaceCount, 0);

  // Opened again with nothing to place: no selection; map clicks only take units back.
  Click(DONE_X, DONE_Y);
  SetGameMode(GM_DEPLOY, 1);
  EXPECT_EQ(gPlaceCount, 0);
  EXPECT_EQ(gPlaceSelected, -1);
  ClickHex(1, 1);
  EXPECT_EQ(gPlaceCount, 1);
  EXPECT_EQ(Slot(mSlots[0])->status, US_RESERVE);
}

}  // namespace
