// kit_campaign_test.cpp -- the kit's campaign: its script compiles into the file mkdata wrote,
// the same every time; its branches give a victory path and a defeat path through five
// scenarios; and a player starts it from the campaign screen, wins the first scenario,
// goes on into the next one with the army, and a save made there loads to the same state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/army.h"
#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/campaign_script.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/high_scores.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "screens/army_roster.h"
#include "screens/campaign_advance.h"
#include "screens/campaign_select.h"
#include "screens/end_screen.h"
#include "screens/new_equipment.h"
#include "screens/unit_screen.h"
#include "shell/game_mode.h"
#include "tests/data/kit_folder.h"
#include "tests/support/temp_folder.h"

namespace {

const char* const kKitCampaign = "valmarcamp";

std::vector<u8> ReadBytes(const std::string& path)
{
  std::vector<u8> bytes(size_t(plat::GetFileSize(path.c_str()) > 0 ? plat::GetFileSize(path.c_str()) : 0));
  const int file = plat::OpenFile(path.c_str(), plat::FILE_READ);
  if (file >= 0) {
    plat::ReadFile(file, bytes.data(), bytes.size());
    plat::CloseFile(file);
  }
  return bytes;
}

std::vector<u8> BytesOf(const Campaign& campaign)
{
  const u8* bytes = reinterpret_cast<const u8*>(&campaign);
  return std::vector<u8>(bytes, bytes + sizeof campaign);
}

int CountCoreUnits(int player)
{
  int count = 0;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    const Unit* unit = GetUnitPtr(player, slot);
    count += IsUnitSlotInUse(unit) && !(unit->flags & UF_SCENARIO) ? 1 : 0;
  }
  return count;
}

TEST(KitCampaign, TheScriptCompilesIntoTheKitsFileEveryTime)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  const std::string script = std::string(KORVANE_SOURCE_DIR) + "/data/campaign/" + kKitCampaign + ".txt";
  const std::vector<u8> text = ReadBytes(script);
  ASSERT_FALSE(text.empty());
  static Campaign first, second;
  ASSERT_EQ(CompileCampaignImage(reinterpret_cast<const char*>(text.data()), text.size(), "kit", &first), 0);
  ASSERT_EQ(CompileCampaignImage(reinterpret_cast<const char*>(text.data()), text.size(), "kit", &second), 0);
  EXPECT_EQ(BytesOf(first), BytesOf(second));
  EXPECT_EQ(BytesOf(first), ReadBytes(KitProgramFolder() + "SCENZR/" + kKitCampaign + ".cam"));
}

// At least five scenarios; block 0's victories and its loss lead to different blocks, and
// every outcome of every block leads somewhere, so that a campaign always ends.
TEST(KitCampaign, BranchesGiveAVictoryPathAndADefeatPath)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  static Campaign campaign;
  ASSERT_TRUE(ReadCampaignFile((KitProgramFolder() + "SCENZR/" + kKitCampaign + ".cam").c_str(), &campaign));
  ASSERT_GE(campaign.blockCount, 5);
  const CampaignBranch& won = campaign.blocks[0].branches[1][0];
  const CampaignBranch& lost = campaign.blocks[0].branches[3][0];
  EXPECT_NE(won.target, lost.target);
  bool campaignWon = false, campaignLost = false;
  for (int b = 0; b < campaign.blockCount; ++b)
    for (int r = 0; r < CAMPAIGN_OUTCOMES; ++r) {
      const CampaignBranch& branch = campaign.blocks[b].branches[r][0];
      EXPECT_NE(int(branch.target), 0) << "block " << b << " outcome " << r;
      campaignWon = campaignWon || branch.target == CAMPAIGN_BLOCK_WON;
      campaignLost = campaignLost || branch.target == CAMPAIGN_BLOCK_LOST;
    }
  EXPECT_TRUE(campaignWon);
  EXPECT_TRUE(campaignLost);
}

class KitCampaignPlay : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(StartProgramOnKit(), 1); }
  void TearDown() override
  {
    gCampaignActive = 0;
    gCampaignBlock = 0;
    StopProgramOnKit();
  }
};

TEST_F(KitCampaignPlay, AWonFirstScenarioLeadsIntoTheNextWithTheArmy)
{
  // 1. The start menu's campaign button, the kit's campaign, Start.
  ASSERT_EQ(gGameMode, GM_START_MENU);
  ClickOnKitScreen(420, 555);
  ASSERT_EQ(gGameMode, GM_CAMPAIGN_SELECT);
  ASSERT_EQ(gCampaignCount, 1);
  EXPECT_STREQ(gCampaignList[0].fileName, "valmarcamp.cam");
  ClickOnKitScreen(100, 50);
  EXPECT_EQ(gCampaignSel, 0);
  ClickOnKitScreen(253, 556);
  // 2. The opening movie has played; the briefing page waits for a click.
  ASSERT_EQ(gGameMode, GM_MESSAGE_WINDOW);
  EXPECT_EQ(gCampaignActive, 1);
  EXPECT_EQ(gCampaignBlock, 0);
  EXPECT_STREQ(gCampaignProgress.camFileName, "valmarcamp.cam");
  EXPECT_STREQ(gCampaign.blocks[0].scenario, "c1ridge.scn");
  EXPECT_EQ(int(gPrestige[0]), int(gCampaign.startPrestige));
  EXPECT_EQ(gPlayerTable[0].computer, 0);
  EXPECT_EQ(gPlayerTable[1].computer, 1);
  const int army = CountCoreUnits(0);
  EXPECT_GT(army, 5);
  ClickOnKitScreen(400, 300);
  ASSERT_EQ(gGameMode, GM_BRIEFING);   // turn 1

  // 3. A victory: the movie, the debriefing page (closed by a queued click), the next block.
  gScenarioResult = RESULT_VICTORY;
  gResultSide = u8(GetPlayerSide(0));
  plat::headless::PushClick(400, 300);
  plat::headless::PushClick(400, 300);
  LeaveEndScreen();
  EXPECT_EQ(gCampaignBlock, 1);
  EXPECT_EQ(int(gCampaignProgress.visited[0]), 1);
  EXPECT_EQ(int(gCampaignProgress.results[0]), RESULT_VICTORY);
  EXPECT_EQ(int(gPrestige[0]), int(gCampaign.blocks[0].outcomes[RESULT_VICTORY].reward));
  EXPECT_STREQ(gCampaign.blocks[1].scenario, "c2north.scn");
  EXPECT_EQ(CountCoreUnits(0), army);   // the army came along, waiting in reserve
  ASSERT_EQ(gGameMode, GM_MESSAGE_WINDOW);   // the next briefing page
  // The dossier counts the victory and lists it under the first scenario's title.
  EXPECT_EQ(int(gDossiers[0].resultCounts[RESULT_VICTORY]), 1);
  EXPECT_EQ(int(gDossiers[0].results[0]), RESULT_VICTORY);
  EXPECT_EQ(int(gDossiers[0].results[1]), int(DOSSIER_RESULT_FREE));
  EXPECT_GT(std::strlen(gDossiers[0].resultTitles[0]), size_t(0));
  EXPECT_EQ(std::strncmp(gDossiers[0].resultTitles[0], GetCampaignBlockTitle(0), DOSSIER_NAME_SIZE - 1), 0);

  // 4. A campaign save made here holds the progress and loads to it again.
  const std::string save = KitProgramFolder() + "SAVE/camp_test.csv";
  ASSERT_TRUE(SaveGameToFile(save.c_str(), true, false));
  static CampaignProgress saved;
  saved = gCampaignProgress;
  gCampaignProgress = CampaignProgress{};
  gCampaignBlock = 0;
  gCampaignActive = 0;
  ASSERT_TRUE(LoadGameFromFile(save.c_str(), false));
  EXPECT_EQ(gCampaignActive, 1);
  EXPECT_EQ(gCampaignBlock, 1);
  EXPECT_EQ(std::memcmp(&saved, &gCampaignProgress, sizeof saved), 0);
  EXPECT_EQ(CountCoreUnits(0), army);
  plat::DeleteFile(save.c_str());

  // 5. Closing the page: the campaign's first gift (the chance starts at 100) on the unit
  // screen; closing that shows the types that came out since the first scenario, whose
  // Done leads into the purchase phase on the army roster, and its Done into turn 1.
  ClickOnKitScreen(400, 300);
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  EXPECT_EQ(gGiftUnitPending, 1);
  EXPECT_EQ(CountCoreUnits(0), army + 1);
  CloseUnitScreen();
  EXPECT_EQ(gGiftUnitPending, 0);
  ASSERT_EQ(gGameMode, GM_NEW_EQUIPMENT);
  ASSERT_GT(gEquipListCount, 0);
  for (int i = 0; i < gEquipListCount; ++i) {
    const Equipment& type = gEquipment[gEquipList[i]];
    EXPECT_EQ(int(type.nation), int(gScenario.players[0].nations[0]));
    EXPECT_EQ(type.startYear * 12 + type.startMonth, 111 * 12 + 9) << TextOf(TEXT_EQUIPMENT, gEquipList[i]);
  }
  EXPECT_EQ(gNewEquipChoice, gEquipList[0]);
  ClickOnKitScreen(498, 366);   // Done
  ASSERT_EQ(gGameMode, GM_FORCES);
  EXPECT_EQ(gRosterPurchasePhase, 1);
  LeaveForcesScreen();
  EXPECT_EQ(gGameMode, GM_BRIEFING);
  EXPECT_EQ(gTurn, 1);
}

// The campaign's ends: the last scenario won enters the commander into the high scores and
// shows them; a loss that ends the campaign goes back to the start menu.
TEST_F(KitCampaignPlay, AWonCampaignEntersTheHighScoresAndALostOneEndsOnTheStartMenu)
{
  const std::string highScores = KitProgramFolder() + HIGH_SCORE_FILE_NAME;
  constexpr int LAST_BLOCK = 4, DEFEAT_PATH_BLOCK = 2;
  struct Case {
    int block, result, mode;
    bool entered;
  };
  for (const Case c : {Case{LAST_BLOCK, RESULT_VICTORY, GM_HIGH_SCORES, true},
                       Case{DEFEAT_PATH_BLOCK, RESULT_LOSS, GM_START_MENU, false}}) {
    plat::DeleteFile(highScores.c_str());
    ClearHighScores();
    // The start menu's campaign button, the kit's campaign twice (a second click starts it),
    // and the briefing page closed.
    SetGameMode(GM_START_MENU, 1);
    ClickOnKitScreen(420, 555);
    ClickOnKitScreen(100, 50);
    ClickOnKitScreen(100, 50);
    ASSERT_EQ(gGameMode, GM_MESSAGE_WINDOW);
    ClickOnKitScreen(400, 300);
    ASSERT_EQ(gGameMode, GM_BRIEFING);
    const std::string commander = gDossiers[0].commanderName;
    EXPECT_FALSE(commander.empty());
    // The result's debriefing page waits for a click.
    plat::headless::PushClick(400, 300);
    plat::headless::PushClick(400, 300);
    EXPECT_TRUE(AdvanceCampaign(c.block, c.result));
    EXPECT_EQ(gGameMode, c.mode) << c.block;
    EXPECT_EQ(int(gCampaignBlock), c.entered ? CAMPAIGN_BLOCK_WON : CAMPAIGN_BLOCK_LOST);
    EXPECT_EQ(gHighScores[0].used, c.entered ? 1 : 0) << c.block;
    EXPECT_EQ(plat::GetFileSize(highScores.c_str()) > 0, c.entered) << c.block;
    if (c.entered) {
      EXPECT_EQ(int(gHighScores[0].score), 200);   // one victory
      EXPECT_EQ(commander, gHighScores[0].dossier.commanderName);
      EXPECT_EQ(int(gHighScores[0].dossier.resultCounts[RESULT_VICTORY]), 1);
    }
  }
  plat::DeleteFile(highScores.c_str());
  ClearHighScores();
}

}  // namespace
