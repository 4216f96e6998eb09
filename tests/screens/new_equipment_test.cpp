// new_equipment_test.cpp -- the new-equipment screen between two campaign scenarios: shown
// only with something new, its cards chosen and scrolled with clicks, and its Done going on
// into the next scenario's purchase phase.
#include <gtest/gtest.h>

#include <vector>

#include "game/army.h"
#include "game/campaign_progress.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "screens/new_equipment.h"
#include "screens/purchase_screen.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

constexpr int NATION = 3, OTHER_NATION = 8;
constexpr int FROM_YEAR = 111, FROM_MONTH = 3, TO_YEAR = 112, TO_MONTH = 6;
int CardY(int k) { return 110 + 79 * k; }
constexpr int CARD_X = 373;
constexpr int ARROW_X = 462, UP_Y = 98, DOWN_Y = 367, TRACK_Y = 350;
constexpr int DONE_X = 498, DONE_Y = 366;

class NewEquipmentScreenTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
    ClearMapObjects();
    // Six types of the nation out in the window (ids 1-6, the last three first), one
    // before it, one not for sale and one of another nation.
    struct Type {
      int id, nation, year, month;
      u32 flags;
    };
    for (const Type& t : {Type{1, NATION, 112, 6, 0}, Type{2, NATION, 112, 6, 0}, Type{3, NATION, 112, 1, 0},
                          Type{4, NATION, 111, 4, 0}, Type{5, NATION, 111, 9, 0}, Type{6, NATION, 111, 12, 0},
                          Type{7, NATION, 111, 3, 0}, Type{8, NATION, 111, 8, EQUIP_NO_BUY},
                          Type{9, OTHER_NATION, 111, 8, 0}}) {
      FixtureEquipment desc;
      desc.flags = EQUIP_VALID | t.flags;
      DefineFixtureEquipment(t.id, desc);
      gEquipment[t.id].nation = u8(t.nation);
      gEquipment[t.id].startYear = u8(t.year);
      gEquipment[t.id].startMonth = u8(t.month);
      gEquipment[t.id].iconShape = -1;
    }
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1);   // a human until the screen is left
    SetFixtureScenarioPlayer(0, NATION);
    SetFixtureScenarioPlayer(1, OTHER_NATION);
    gCurrentPlayer = 0;
    gCurrentUnit = -1;
    gViewSide = 0;
    gScrollX = gScrollY = 0;
    gMapPixelWidth = gMapPixelHeight = MAP_SURFACE_SIDE;
    // The second block of a campaign: its first turn opens with the purchase phase.
    gCampaignActive = 1;
    gCampaignBlock = 1;
    gRosterPurchasePhase = 0;
    SetGameMode(GM_MAP_BACKDROP, 1);
  }
  void TearDown() override
  {
    gCampaignActive = 0;
    gCampaignBlock = 0;
    gRosterPurchasePhase = 0;
    ClearMapObjects();
    gMapPixelWidth = gMapPixelHeight = 0;
    ScreensTest::TearDown();
  }
  static std::vector<int> Listed() { return std::vector<int>(gEquipList, gEquipList + gEquipListCount); }
};

TEST_F(NewEquipmentScreenTest, CardsAreChosenAndScrolledUntilDoneStartsThePurchasePhase)
{
  ShowNewEquipment(NATION, FROM_YEAR, FROM_MONTH, TO_YEAR, TO_MONTH);
  ASSERT_EQ(gGameMode, GM_NEW_EQUIPMENT);
  ASSERT_EQ(Listed(), (std::vector<int>{4, 5, 6, 3, 1, 2}));
  EXPECT_EQ(gNewEquipChoice, 4);
  EXPECT_EQ(gBuyListTop, 0);

  // A card chooses its type; the list moves one card a step and stops at its last four.
  Click(CARD_X, CardY(2));
  EXPECT_EQ(gNewEquipChoice, 6);
  for (int expected : {1, 2, 2}) {
    Click(ARROW_X, DOWN_Y);
    EXPECT_EQ(gBuyListTop, expected);
  }
  Click(CARD_X, CardY(3));
  EXPECT_EQ(gNewEquipChoice, 2);
  Click(ARROW_X, UP_Y);
  EXPECT_EQ(gBuyListTop, 1);
  Click(ARROW_X, UP_Y);
  Click(ARROW_X, UP_Y);
  EXPECT_EQ(gBuyListTop, 0);
  // The track's foot is the last place.
  Click(ARROW_X, TRACK_Y);
  EXPECT_EQ(gBuyListTop, 2);
  EXPECT_EQ(gGameMode, GM_NEW_EQUIPMENT);

  // Done: player 1 plays by the computer again and the purchase phase opens.
  Click(DONE_X, DONE_Y);
  EXPECT_EQ(gPlayerTable[1].computer, 1);
  EXPECT_EQ(gGameMode, GM_FORCES);
  EXPECT_EQ(gRosterPurchasePhase, 1);
}

TEST_F(NewEquipmentScreenTest, FewOrNoNewTypesLeaveNoEmptyCardOrScreen)
{
  // Two new types: two cards take clicks, the others and the arrows change nothing.
  ShowNewEquipment(NATION, 112, 1, TO_YEAR, TO_MONTH);
  ASSERT_EQ(gGameMode, GM_NEW_EQUIPMENT);
  ASSERT_EQ(Listed(), (std::vector<int>{1, 2}));
  Click(CARD_X, CardY(2));
  Click(ARROW_X, DOWN_Y);
  EXPECT_EQ(gNewEquipChoice, 1);
  EXPECT_EQ(gBuyListTop, 0);
  Click(CARD_X, CardY(1));
  EXPECT_EQ(gNewEquipChoice, 2);

  // Nothing new: no screen, straight into the purchase phase.
  gPlayerTable[1].computer = 0;
  SetGameMode(GM_MAP_BACKDROP, 1);
  ShowNewEquipment(NATION, TO_YEAR, TO_MONTH, TO_YEAR, TO_MONTH);
  EXPECT_EQ(gEquipListCount, 0);
  EXPECT_EQ(gGameMode, GM_FORCES);
  EXPECT_EQ(gPlayerTable[1].computer, 1);
}

}  // namespace
