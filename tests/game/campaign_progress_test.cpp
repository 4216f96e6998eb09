// campaign_progress_test.cpp -- the rules between a campaign's scenarios: the branch chosen
// by the result, the refit, prestige, the dossier's results, the gift unit, the level-up
// record and the new-equipment list.
#include <gtest/gtest.h>

#include <cstring>

#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/new_equipment.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

constexpr int TANK = 5;

class CampaignProgressRules : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetUpScenarioFixture(10, 10, 0);
    FixtureEquipment tank;
    DefineFixtureEquipment(TANK, tank);
    gEquipment[TANK].nation = 1;
    gEquipmentCount = TANK + 1;
    AddFixturePlayer(0, 1);
    AddFixturePlayer(1, 0, true);
    SetFixtureScenarioPlayer(0, 1);
    SetFixtureScenarioPlayer(1, 2);
    gCampaign = MakeTestCampaign(6);
    gCampaignProgress = CampaignProgress{};
    gCampaignActive = 1;
    BeginCampaignProgress();
  }
  void TearDown() override
  {
    gCampaignActive = 0;
    gCampaignBlock = 0;
    gCampaign = Campaign{};
    gCampaignProgress = CampaignProgress{};
  }
};

TEST_F(CampaignProgressRules, TheResultsBranchesPickTheNextBlock)
{
  struct Case {
    const char* what;
    CampaignBranch branches[CAMPAIGN_BRANCHES];
    bool fiveVisited;
    s16 expected;
  };
  const Case cases[] = {
      {"one branch", {{3, 0, 0}}, false, 3},
      {"a condition met", {{3, 5, 4}}, true, 3},
      {"a condition not met: its alternative", {{3, 5, 4}}, false, 4},
      {"a condition not met and no alternative ends the list", {{3, 5, 0}, {2, 0, 0}}, false, 0},
      {"two that apply: the same block again", {{3, 0, 0}, {4, 0, 0}}, false, 1},
      {"the second applies", {{3, 5, 0}}, false, 0},
      {"the end of the campaign", {{CAMPAIGN_BLOCK_WON, 0, 0}}, false, CAMPAIGN_BLOCK_WON},
      {"none at all: block 0 again", {}, false, 0},
  };
  for (const Case& c : cases) {
    std::memcpy(gCampaign.blocks[1].branches[1], c.branches, sizeof c.branches);
    gCampaignProgress.visited[5] = c.fiveVisited ? 1 : 0;
    gCampaignBlock = 1;
    EXPECT_EQ(ChooseCampaignBranch(1, 1), c.expected) << c.what;
  }
}

TEST_F(CampaignProgressRules, AFinishedScenarioRefitsTheArmyAndSetsThePrestige)
{
  BeginCampaignProgress();
  EXPECT_EQ(int(gPrestige[0]), 500);   // the campaign's starting prestige
  EXPECT_EQ(int(gCampaignProgress.prototypeChance), 100);
  Unit* core = PlaceFixtureUnit(0, TANK, 2, 2);
  Unit* scenario = PlaceFixtureUnit(0, TANK, 3, 3);
  ASSERT_NE(core, nullptr);
  ASSERT_NE(scenario, nullptr);
  core->level = 2;
  core->maxStrength = 14;
  core->strength = 5;
  core->entrenchment = 3;
  core->entrenchPoints = 7;
  core->replacementsTaken = 4;
  core->ammo = 0;
  scenario->flags |= UF_SCENARIO;
  scenario->strength = 5;
  gScenario.startYear = 110;
  gScenario.startMonth = 5;
  gDossiers[0].scenarioCaptures = 4;
  gPrestige[0] = 4000;
  gCampaignBlock = 2;

  EXPECT_EQ(FinishCampaignScenario(2, 3), 3);
  // The loss's reward replaces the prestige, whatever was there.
  EXPECT_EQ(int(gPrestige[0]), 400);
  // A level 2 core unit of maximum strength 14 is cut to 12 and refilled to 12.
  EXPECT_EQ(int(core->maxStrength), 12);
  EXPECT_EQ(int(core->strength), 12);
  EXPECT_EQ(int(core->entrenchment), 0);
  EXPECT_EQ(int(core->entrenchPoints), 0);
  EXPECT_EQ(int(core->replacementsTaken), 0);
  EXPECT_EQ(int(core->ammo), 2 * GetMaxAmmo(core));   // full, not past it
  EXPECT_EQ(int(scenario->strength), 5);              // a scenario unit is no part of the army
  EXPECT_EQ(int(gCampaignProgress.visited[2]), 1);
  EXPECT_EQ(int(gCampaignProgress.results[2]), 3);
  EXPECT_EQ(int(gPrevScenarioYear), 110);
  EXPECT_EQ(int(gPrevScenarioMonth), 5);
  EXPECT_EQ(int(gDossiers[0].resultCounts[3]), 1);
  EXPECT_EQ(int(gDossiers[0].campaignCaptures), 4);
  EXPECT_EQ(int(gDossiers[0].scenarioCaptures), 0);
  EXPECT_EQ(int(gDossiers[0].results[0]), 3);

  // The last block's outcomes end the campaign: won, or lost after a loss.
  gCampaignBlock = 5;
  EXPECT_EQ(FinishCampaignScenario(5, 0), CAMPAIGN_BLOCK_WON);
  gCampaignBlock = 5;
  EXPECT_EQ(FinishCampaignScenario(5, 3), CAMPAIGN_BLOCK_LOST);
  // Out of range changes nothing.
  gCampaignBlock = 1;
  EXPECT_EQ(FinishCampaignScenario(6, 0), CAMPAIGN_BLOCK_LOST);
  EXPECT_EQ(FinishCampaignScenario(1, 4), CAMPAIGN_BLOCK_LOST);
  EXPECT_EQ(int(gCampaignProgress.visited[1]), 0);
}

// The dossier lists 20 results; the 21st finds no free entry, but the counts still rise.
TEST_F(CampaignProgressRules, TheDossierListsTwentyResults)
{
  std::snprintf(gCampaignProgress.blockTitles[1], CAMPAIGN_TITLE_SIZE, "%s",
                "A title longer than the fifty characters of a dossier entry");
  for (int n = 0; n < DOSSIER_RESULTS + 1; ++n) {
    gCampaignBlock = 1;
    FinishCampaignScenario(1, n % 3);
  }
  EXPECT_EQ(gDossiers[0].resultCounts[0] + gDossiers[0].resultCounts[1] + gDossiers[0].resultCounts[2],
            DOSSIER_RESULTS + 1);
  for (int i = 0; i < DOSSIER_RESULTS; ++i)
    EXPECT_EQ(int(gDossiers[0].results[i]), i % 3) << i;
  EXPECT_EQ(std::strlen(gDossiers[0].resultTitles[19]), size_t(DOSSIER_NAME_SIZE - 1));
}

TEST_F(CampaignProgressRules, AGiftIsAPrototypeAfterABrilliantVictory)
{
  // A tank of the campaign's nation that is not out yet, and so may be offered.
  gEquipment[TANK].startYear = 120;
  gEquipment[TANK].startMonth = 1;
  gScenario.startYear = 110;
  gScenario.startMonth = 5;
  SetSeed(7, __LINE__, __FILE__);
  gCampaignBlock = 0;
  EXPECT_EQ(GiveCampaignGiftUnit(0), -1);   // never in the first block
  gCampaignBlock = 1;
  gCampaignProgress.prototypeChance = 50;
  EXPECT_EQ(GiveCampaignGiftUnit(1), -1);   // a victory, and no trigger reward
  gCampaignProgress.prototypeChance = 90;    // 110 after its rise: the roll always passes
  const int slot = GiveCampaignGiftUnit(0);
  const Unit* gift = GetUnitPtr(0, slot);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(int(gift->ownEquipment), TANK);
  EXPECT_TRUE(gift->flags & UF_GIFT);
  EXPECT_FALSE(gift->flags & UF_SCENARIO);
  EXPECT_EQ(int(gift->status), int(US_RESERVE));
  EXPECT_EQ(int(gift->level), 0);
  EXPECT_EQ(int(gCampaignProgress.prototypeChance), 0);
}

TEST_F(CampaignProgressRules, LevelUpsAndTriggerPrestigeAreRecorded)
{
  gCampaignBlock = 3;
  RecordCampaignLevelUp(7, 2);
  RecordCampaignLevelUp(7, 0);     // no level 0
  RecordCampaignLevelUp(100, 1);   // no slot 100
  EXPECT_EQ(GetCampaignLevelUpBlock(7, 1), 4);
  EXPECT_EQ(GetCampaignLevelUpBlock(7, 0), 0);
  EXPECT_EQ(GetCampaignLevelUpBlock(7, 6), 0);
  AddCampaignTriggerPrestige(65000);
  AddCampaignTriggerPrestige(1000);
  EXPECT_EQ(int(gCampaignProgress.triggerPrestige), 65535);
  // A title from a save without its terminator still reads as a terminated text.
  std::memset(gCampaignProgress.blockTitles[2], 'x', CAMPAIGN_TITLE_SIZE);
  std::memset(gCampaignProgress.blockTitles[3], 'y', CAMPAIGN_TITLE_SIZE);
  EXPECT_EQ(std::strlen(GetCampaignBlockTitle(2)), size_t(CAMPAIGN_TITLE_SIZE - 1));
  EXPECT_STREQ(GetCampaignBlockTitle(50), "");
}

TEST_F(CampaignProgressRules, NewEquipmentIsWhatCameOutBetweenTheTwoDates)
{
  struct Type {
    int id, nation, year, month;
    u32 flags;
  };
  const Type types[] = {
      {10, 1, 111, 3, 0},              // the previous scenario's month: not new
      {11, 1, 111, 4, 0},              // the month after: new
      {12, 1, 112, 6, 0},              // the new scenario's month: new
      {13, 1, 112, 7, 0},              // after it: not yet
      {14, 2, 111, 8, 0},              // another nation
      {15, 1, 111, 8, EQUIP_NO_BUY},   // not for sale: never
      {16, 1, 111, 4, 0},              // the same date as 11: after it
      {17, 1, 111, 2, 0},              // before: not new
  };
  for (const Type& t : types) {
    DefineFixtureEquipment(t.id, FixtureEquipment{});
    gEquipment[t.id].nation = u8(t.nation);
    gEquipment[t.id].startYear = u8(t.year);
    gEquipment[t.id].startMonth = u8(t.month);
    gEquipment[t.id].flags |= t.flags;
  }
  // By date; one date keeps the id order.
  BuildNewEquipList(1, 111, 3, 112, 6);
  ASSERT_EQ(int(gEquipListCount), 3);
  EXPECT_EQ(gEquipList[0], 11);
  EXPECT_EQ(gEquipList[1], 16);
  EXPECT_EQ(gEquipList[2], 12);
  EXPECT_EQ(gEquipList[3], 0);
  BuildNewEquipList(1, 112, 6, 112, 6);   // nothing new: empty
  EXPECT_EQ(int(gEquipListCount), 0);
  EXPECT_EQ(gEquipList[0], 0);
}

}  // namespace
