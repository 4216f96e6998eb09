// army_roster_test.cpp -- the army roster walked with clicks: the order of its cards, paging,
// disband and sale, the purchase phase's strength steps and its end, rename, and the dossier
// and high-score screens it and the start menu lead to.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/army.h"
#include "game/campaign_progress.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/high_scores.h"
#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "screens/army_roster.h"
#include "screens/dossier_screen.h"
#include "screens/purchase_screen.h"
#include "screens/unit_screen.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

constexpr int NATION = 3, SECOND_NATION = 7;
enum : int { TANK = 1, RIFLES = 2, GUNS = 3, FIGHTER = 4, SCOUT = 5 };
constexpr int VALUE = 20;

int CardX(int k) { return 378 + 143 * (k % 2); }
int CardY(int k) { return 92 + 88 * (k / 2); }
constexpr int BUTTON_Y = 521;
constexpr int REINFORCE_X = 159, REDUCE_X = 199, DOSSIER_X = 359, UPGRADE_X = 439, RENAME_X = 519, DONE_X = 566,
              DISBAND_X = 319;
constexpr int PAGE_X = 591, PAGE_DOWN_Y = 465;
constexpr int YES_X = 510, YES_Y = 300;
constexpr int DOSSIER_RENAME_X = 485, DOSSIER_DONE_X = 529, DOSSIER_BUTTON_Y = 520;
constexpr int SCORE_DOSSIER_X = 145, SCORE_DONE_X = 640, SCORE_DONE_Y = 382;
int ScoreDossierY(int k) { return 192 + 37 * k; }

class ArmyRosterTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
    ClearMapObjects();
    for (auto [id, equipClass] : {std::pair{TANK, CLASS_TANK}, {RIFLES, CLASS_INFANTRY}, {GUNS, CLASS_ARTILLERY},
                                  {FIGHTER, CLASS_FIGHTER}, {SCOUT, CLASS_RECON}}) {
      FixtureEquipment desc;
      desc.equipClass = u8(equipClass);
      DefineFixtureEquipment(id, desc);
      gEquipment[id].value = VALUE;
      gEquipment[id].nation = NATION;
      gEquipment[id].iconShape = -1;
    }
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    SetFixtureScenarioPlayer(0, NATION);
    gScenario.players[0].nations[1] = SECOND_NATION;
    SetFixtureScenarioPlayer(1, 8);
    gCurrentPlayer = 0;
    gCurrentUnit = -1;
    gViewSide = 0;
    gPrestige[0] = 1000;
    gScrollX = gScrollY = 0;
    gMapPixelWidth = gMapPixelHeight = MAP_SURFACE_SIDE;
    gRosterPurchasePhase = 0;
    ClearDossiers();
    ClearHighScores();
  }
  void TearDown() override
  {
    gRosterPurchasePhase = 0;
    gCampaignActive = 0;
    gCampaignBlock = 0;
    gDossierChoice = -1;
    ClearHighScores();
    ClearDossiers();
    ClearMapObjects();
    gMapPixelWidth = gMapPixelHeight = 0;
    ScreensTest::TearDown();
  }
  static Unit* Add(int equipment, int x, int y, int nation = NATION)
  {
    Unit* unit = PlaceFixtureUnit(0, equipment, x, y);
    unit->nation = u8(nation);
    unit->maxStrength = 10;
    return unit;
  }
  static void OpenRoster()
  {
    SetGameMode(GM_MAIN_MAP, 1);
    SetGameMode(GM_FORCES, 1);
    ASSERT_EQ(gGameMode, GM_FORCES);
  }
  // The slots the ten cards of the current page show, -1 for an empty card.
  static std::vector<int> CardSlots()
  {
    std::vector<int> slots;
    for (int k = 0; k < 10; ++k)
      slots.push_back(gRosterTop + k < gRosterCount ? gRosterList[gRosterTop + k].slot : -1);
    return slots;
  }
};

TEST_F(ArmyRosterTest, CardsFollowTheRosterOrderAndPageByTen)
{
  const int rifles = Add(RIFLES, 1, 1)->slot;
  const int foreignTank = Add(TANK, 2, 1, SECOND_NATION)->slot;
  Add(FIGHTER, 3, 1);   // never listed
  const int tank = Add(TANK, 4, 1)->slot;
  const int guns = Add(GUNS, 5, 1)->slot;
  const int scout = Add(SCOUT, 6, 1)->slot;
  OpenRoster();
  EXPECT_EQ(CardSlots(), (std::vector<int>{tank, foreignTank, guns, scout, rifles, -1, -1, -1, -1, -1}));
  // A click selects; the panel shows a copy of the unit.
  Click(CardX(2), CardY(2));
  EXPECT_EQ(gRosterUnit, guns);
  EXPECT_EQ(gRosterShowsUnit, 1);
  EXPECT_EQ(int(gPreviewUnit.ownEquipment), GUNS);
  // With ten or fewer units the page buttons do nothing; with thirteen the last page ends
  // with the last unit.
  Click(PAGE_X, PAGE_DOWN_Y);
  EXPECT_EQ(gRosterTop, 0);
  for (int i = 0; i < 8; ++i)
    Add(RIFLES, i, 3);
  OpenRoster();
  ASSERT_EQ(gRosterCount, 13);
  Click(PAGE_X, PAGE_DOWN_Y);
  EXPECT_EQ(gRosterTop, 3);
  // Disbanding on the last page keeps the page full: the top moves back.
  Click(CardX(9), CardY(9));
  const int last = gRosterUnit;
  plat::headless::PushClick(YES_X, YES_Y);
  Click(DISBAND_X, BUTTON_Y);
  EXPECT_EQ(GetUnitPtr(0, last)->status, US_FREE);
  EXPECT_EQ(gRosterCount, 12);
  EXPECT_EQ(gRosterTop, 2);
  EXPECT_EQ(int(gPrestige[0]), 1000);   // disbanding in play pays nothing back
  // A right click on a card shows the unit's information; elsewhere it leaves.
  ScanButtons(plat::MSG_RBUTTON_DOWN, CardX(0), CardY(0));
  EXPECT_EQ(gGameMode, GM_UNIT_INFO);
  CloseUnitScreen();
  ASSERT_EQ(gGameMode, GM_FORCES);
  ScanButtons(plat::MSG_RBUTTON_DOWN, 700, 560);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
}

TEST_F(ArmyRosterTest, PurchasePhaseSellsReinforcesAndStartsTheFirstTurnWhenDone)
{
  Unit* tank = Add(TANK, 1, 1);
  tank->status = US_RESERVE;
  tank->level = 1;
  Unit* gift = Add(RIFLES, 2, 1);
  gift->flags |= UF_GIFT;
  Add(GUNS, 3, 1)->flags |= UF_SCENARIO;   // not listed in the purchase phase
  gRosterPurchasePhase = 1;
  OpenRoster();
  EXPECT_EQ(gRosterCount, 2);
  // Reinforce up to full strength + level, each step paid; Reduce gives it back.
  Click(CardX(0), CardY(0));
  ASSERT_EQ(gRosterUnit, int(tank->slot));
  Click(REINFORCE_X, BUTTON_Y);
  EXPECT_EQ(int(tank->strength), 11);
  EXPECT_EQ(int(tank->maxStrength), 11);
  EXPECT_EQ(int(gPrestige[0]), 1000 - 40);   // 20 x 2
  Click(REINFORCE_X, BUTTON_Y);
  EXPECT_EQ(int(tank->strength), 11);        // level 1: no further
  Click(REDUCE_X, BUTTON_Y);
  EXPECT_EQ(int(tank->strength), 10);
  EXPECT_EQ(int(gPrestige[0]), 1000);
  // A gift takes no steps and sells for nothing; the tank sells for its value.
  Click(CardX(1), CardY(1));
  ASSERT_EQ(gRosterUnit, int(gift->slot));
  Click(REINFORCE_X, BUTTON_Y);
  EXPECT_EQ(int(gift->strength), 10);
  plat::headless::PushClick(YES_X, YES_Y);
  Click(DISBAND_X, BUTTON_Y);
  EXPECT_EQ(gift->status, US_FREE);
  EXPECT_EQ(int(gPrestige[0]), 1000);
  Click(CardX(0), CardY(0));
  const int value = GetUnitPrestigeValue(tank);
  plat::headless::PushClick(YES_X, YES_Y);
  Click(DISBAND_X, BUTTON_Y);
  EXPECT_EQ(int(gPrestige[0]), 1000 + value);
  // The right click does not leave the purchase phase; Done starts turn 1.
  ScanButtons(plat::MSG_RBUTTON_DOWN, 700, 560);
  EXPECT_EQ(gGameMode, GM_FORCES);
  gTurn = 0;
  Click(DONE_X, BUTTON_Y);
  EXPECT_EQ(gRosterPurchasePhase, 0);
  EXPECT_EQ(gTurn, 1);
  EXPECT_NE(gGameMode, GM_FORCES);
}

// The scenario before ended in the computer's turn: the next one still opens on the human's
// army in the purchase phase.
TEST_F(ArmyRosterTest, ALaterCampaignScenarioStartsInTheHumansPurchasePhase)
{
  Add(TANK, 1, 1)->status = US_RESERVE;
  gCampaignActive = 1;
  gCampaignBlock = 1;
  gCurrentPlayer = 1;
  gTurn = 0;
  SetGameMode(GM_MAIN_MAP, 1);
  StartFirstTurn(true, 0);
  EXPECT_EQ(gGameMode, GM_FORCES);
  EXPECT_EQ(gRosterPurchasePhase, 1);
  EXPECT_EQ(gCurrentPlayer, 0);
  EXPECT_EQ(gRosterCount, 1);
  EXPECT_EQ(gTurn, 0);
}

TEST_F(ArmyRosterTest, UpgradeFromThePurchasePhaseComesBackToTheRoster)
{
  Add(TANK, 1, 1)->status = US_RESERVE;
  gRosterPurchasePhase = 1;
  OpenRoster();
  Click(CardX(0), CardY(0));
  Click(UPGRADE_X, BUTTON_Y);
  ASSERT_EQ(gGameMode, GM_UPGRADE);
  EXPECT_EQ(gPurchaseUnit, int(gRosterList[0].slot));
  LeavePurchaseScreen();
  EXPECT_EQ(gGameMode, GM_FORCES);
}

TEST_F(ArmyRosterTest, RenameGivesTheUnitANameAndEscKeepsIt)
{
  Unit* tank = Add(TANK, 1, 1);
  OpenRoster();
  Click(CardX(0), CardY(0));
  auto rename = [](const char* typed, u32 endKey) {
    for (int i = 0; i < 30; ++i)
      plat::headless::PushKey(plat::KEY_BACKSPACE);
    plat::headless::PushText(typed);
    plat::headless::PushKey(endKey);
    Click(RENAME_X, BUTTON_Y);
  };
  rename("Steel Rain", plat::KEY_RETURN);
  EXPECT_STREQ(GetUnitName(tank), "Steel Rain");
  EXPECT_STREQ(GetUnitName(&gPreviewUnit), "Steel Rain");
  EXPECT_EQ(gRosterUnit, int(tank->slot));   // the selection stays
  rename("Other", plat::KEY_ESCAPE);
  EXPECT_STREQ(GetUnitName(tank), "Steel Rain");
}

TEST_F(ArmyRosterTest, DossierShowsTheCurrentPlayersRecordAndRenamesIt)
{
  Add(TANK, 1, 1);
  SetDossierLeaderName(0, "Ilse Brandt");
  gDossiers[0].kills[5] = 3;
  OpenRoster();
  Click(DOSSIER_X, BUTTON_Y);
  ASSERT_EQ(gGameMode, GM_DOSSIER);
  EXPECT_EQ(gDossierChoice, -1);
  for (int i = 0; i < 30; ++i)
    plat::headless::PushKey(plat::KEY_BACKSPACE);
  plat::headless::PushText("Commander Vale");
  plat::headless::PushKey(plat::KEY_RETURN);
  Click(DOSSIER_RENAME_X, DOSSIER_BUTTON_Y);
  EXPECT_STREQ(gDossiers[0].commanderName, "Commander Vale");
  EXPECT_EQ(gGameMode, GM_DOSSIER);
  Click(DOSSIER_DONE_X, DOSSIER_BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_FORCES);   // back where it came from, not to the entry
}

TEST_F(ArmyRosterTest, HighScoresListTheEntriesAndOpenTheirDossiers)
{
  for (const char* name : {"Anna Vorst", "Piet Hal"}) {
    ClearDossiers();
    SetDossierLeaderName(0, name);
    gDossiers[0].resultCounts[0] = 1;
    gDossiers[0].results[0] = 0;
    std::memset(gDossiers[0].results + 1, DOSSIER_RESULT_FREE, DOSSIER_RESULTS - 1);
    AddHighScoreEntry();
  }
  SetGameMode(GM_HIGH_SCORES, 1);
  ASSERT_EQ(gGameMode, GM_HIGH_SCORES);
  // Entries 2-4 are free: their buttons do nothing.
  Click(SCORE_DOSSIER_X, ScoreDossierY(3));
  EXPECT_EQ(gGameMode, GM_HIGH_SCORES);
  Click(SCORE_DOSSIER_X, ScoreDossierY(1));
  ASSERT_EQ(gGameMode, GM_DOSSIER);
  EXPECT_EQ(gDossierChoice, 1);
  // A kept dossier cannot be renamed.
  Click(DOSSIER_RENAME_X, DOSSIER_BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_DOSSIER);
  EXPECT_STREQ(gHighScores[1].dossier.commanderName, "Piet Hal");
  Click(DOSSIER_DONE_X, DOSSIER_BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_HIGH_SCORES);
  Click(SCORE_DONE_X, SCORE_DONE_Y);
  EXPECT_EQ(gGameMode, GM_START_MENU);
}

}  // namespace
