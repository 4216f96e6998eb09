// campaign_test.cpp -- the campaign script compiler and the compiled campaign's loader: what a
// script compiles to, every fault reported with its line and nothing written, and damaged
// .cam images refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/campaign.h"
#include "game/campaign_script.h"
#include "platform/debug_log.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/damaged_images.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks the script compiler and the .cam loader from both ends: script text must give the
// expected Campaign record or the expected fault lines, and a record's bytes must load or be
// refused. Faulty scripts are made from a good one with Replace and run in memory through Compile,
// while the file tests go through a TempFolder and the global gCampaign. The fixture empties
// gCampaign and captures the log around each test, and the checks search that captured log for
// messages. Records are compared as raw bytes with BytesOf, so unused name tails and empty blocks
// have to match as well as the fields in use.
std::vector<u8> BytesOf(const void* data, size_t size)
{
  const u8* bytes = static_cast<const u8*>(data);
  return std::vector<u8>(bytes, bytes + size);
}

class CampaignFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Capture starts before the test body, because the fault messages looked up with LogContains
    // are written while a script compiles or an image loads.
    StartLogCapture();
    gCampaign = Campaign{};
  }
  void TearDown() override
  {
    // gCampaign outlives the test, so it is emptied again here and the next test does not find
    // this one's blocks.
    gCampaign = Campaign{};
    StopLogCapture();
  }
};

// Capitals, an if and else on a branch, a game over after branches, several statements on
// one line: the script of the format's own examples.
const char* const kGoodScript =
    "start_prestige 800\n"
    "generic_win_cine Camp_Win.AVI\n"
    "generic_loss_cine camp_loss.avi\n"
    "description CampDesc\n"
    "player_nation US\n"
    "begin_campaign b0\n"
    "  scenario First\n"
    "  open_cine camp_open.avi\n"
    "  open_text b0open\n"
    "  open_voice b0voice\n"
    "  prestige_mod 10\n"
    "  prestige_cap 900\n"
    "  victory\n"
    "    reward 300\n"
    "    victory_cine camp_win.avi\n"
    "    victory_text b0win\n"
    "    victory_voice b0winv\n"
    "    branch b2 if b1 else b3\n"
    "  end\n"
    "  lost\n"
    "    reward 200\n"
    "    branch b1\n"
    "    branch b3\n"
    "    game_over_lost camp_lost.avi\n"
    "  end\n"
    "end_campaign\n"
    "begin_campaign b1\n"
    "  scenario second\n"
    "  brilliant_victory reward 5 game_over_won camp_won.avi end\n"
    "end\n"
    "begin_campaign b2 scenario third end\n"
    "begin_campaign b3 scenario fourth end\n";

// The record starts zeroed, so parts that a script does not set are the same in each run and two
// results can be compared byte for byte. The tests look into the returned record only when the
// fault count is 0.
Campaign Compile(const std::string& text, int* faults)
{
  Campaign out{};
  *faults = CompileCampaignImage(text.data(), text.size(), "test", &out);
  return out;
}

// Changes each place where the text occurs, so a case that means to break one statement must name
// text that occurs once. The text to find must not be empty, or the search would never end.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
  // The search goes on behind the inserted text. Turning "scenario s1" into "scenario s1 reward 5"
  // would otherwise find its own result again and never stop.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_F(CampaignFiles, ScriptCompilesIntoTheRecord)
{
  int faults = -1;
  const Campaign c = Compile(kGoodScript, &faults);
  ASSERT_EQ(faults, 0);
  EXPECT_EQ(int(c.blockCount), 4);
  // Read from the statement before the first begin_campaign; statements of the whole campaign
  // stand outside the blocks.
  EXPECT_EQ(int(c.startPrestige), 800);
  EXPECT_STREQ(c.winMovie, "camp_win.avi");   // read in lower case
  EXPECT_STREQ(c.lossMovie, "camp_loss.avi");
  EXPECT_STREQ(c.descriptionName, "campdesc");
  // The script says US in capitals, which is read as nation number 1.
  EXPECT_EQ(c.playerNation, 1);
  const CampaignBlock& b0 = c.blocks[0];
  EXPECT_STREQ(b0.scenario, "first");
  EXPECT_STREQ(b0.openMovie, "camp_open.avi");
  EXPECT_STREQ(b0.openText, "b0open");
  EXPECT_STREQ(b0.openVoice, "b0voice");
  EXPECT_EQ(int(b0.prestigeMod), 10);
  EXPECT_EQ(int(b0.prestigeCap), 900);
  // Index 1 is the victory section; below, 3 is lost and 0 is brilliant_victory. The outcomes and
  // branches arrays share this numbering.
  const CampaignOutcome& won = b0.outcomes[1];
  EXPECT_EQ(int(won.reward), 300);
  EXPECT_STREQ(won.victoryMovie, "camp_win.avi");
  EXPECT_STREQ(won.victoryText, "b0win");
  EXPECT_STREQ(won.victoryVoice, "b0winv");
  // branch b2 if b1 else b3: target 2, condition 1, alternative 3; the list then ends.
  EXPECT_EQ(int(b0.branches[1][0].target), 2);
  EXPECT_EQ(int(b0.branches[1][0].condition), 1);
  EXPECT_EQ(int(b0.branches[1][0].alternative), 3);
  // A target of 0 can mark the end of the list because no branch may lead to the first block.
  EXPECT_EQ(int(b0.branches[1][1].target), 0);
  // game_over_lost overwrites the first branch's target, whatever came before.
  EXPECT_EQ(int(b0.branches[3][0].target), CAMPAIGN_BLOCK_LOST);
  // The two branch statements filled slot 0 with 1 and slot 1 with 3. The game over replaced only
  // slot 0, so the 3 is still here.
  EXPECT_EQ(int(b0.branches[3][1].target), 3);
  EXPECT_STREQ(b0.outcomes[3].gameOverMovie, "camp_lost.avi");
  EXPECT_EQ(int(b0.outcomes[3].reward), 200);
  // This outcome has no branch statement, so the game over takes the empty slot 0 and is the only
  // entry.
  EXPECT_EQ(int(c.blocks[1].branches[0][0].target), CAMPAIGN_BLOCK_WON);
  EXPECT_STREQ(c.blocks[1].outcomes[0].gameOverMovie, "camp_won.avi");
  EXPECT_EQ(int(c.blocks[1].outcomes[0].reward), 5);
  // b0 is closed with end_campaign and the other blocks with a plain end; the last block arriving
  // whole shows that either word closes a block.
  EXPECT_STREQ(c.blocks[3].scenario, "fourth");
  EXPECT_TRUE(CheckCampaign(c, "test"));

  // The same record whatever the line ends, and every time.
  for (const char* ending : {"\r\n", "\r", "\t"}) {
    // A tab ends no line, so that pass puts the whole script on a single line. Statements are told
    // apart by their words, and line ends matter only for the line numbers in messages.
    const Campaign again = Compile(Replace(kGoodScript, "\n", ending), &faults);
    // The ending is printed as a character code, 13 or 9, since the character itself would not
    // show in the output.
    EXPECT_EQ(faults, 0) << int(ending[0]);
    EXPECT_EQ(BytesOf(&again, sizeof again), BytesOf(&c, sizeof c)) << int(ending[0]);
  }
}

// A script of two blocks, one statement a line, for the faults below to break.
const char* const kSmallScript =
    "description d\n"           // 1
    "player_nation us\n"        // 2
    "begin_campaign a\n"        // 3
    "scenario s1\n"             // 4
    "victory branch b end\n"    // 5
    "end\n"                     // 6
    "begin_campaign b\n"        // 7
    "scenario s2\n"             // 8
    "end\n";                    // 9

TEST_F(CampaignFiles, EveryFaultOfAScriptIsReportedWithItsLine)
{
  int faults = -1;
  Compile(kSmallScript, &faults);
  // The unbroken script has to compile first. Otherwise a fault found below could come from the
  // base text and not from the change under test.
  ASSERT_EQ(faults, 0);
  std::string fiftyOne;
  for (int b = 0; b < 51; ++b)
    fiftyOne += "begin_campaign x" + std::to_string(b) + " scenario s end\n";
  struct Case {
    const char* what;
    std::string script;
    // Counted from 1. A fault that shows only at the script's end carries the line after the last
    // line break, which is 10 for the nine lines of kSmallScript.
    int line;
    const char* fault;
  };
  const Case cases[] = {
      {"two blocks of one name", Replace(kSmallScript, "begin_campaign b", "begin_campaign a"), 7,
       "Fatal Error in Script token a[0] = token a[1]"},
      {"a word that is no keyword", Replace(kSmallScript, "scenario s1", "scenaro s1"), 4, "scenaro is no keyword"},
      {"a name missing at the end", std::string(kSmallScript) + "begin_campaign c scenario", 10,
       "Failed to get scenarioName"},
      {"a keyword where a name belongs", Replace(kSmallScript, "scenario s1", "scenario victory end"), 4,
       "Failed to get scenarioName"},
      {"a name of 20 characters", Replace(kSmallScript, "s1", "abcdefghijklmnopqrst"), 4, "Failed to get scenarioName: abcdefghijklmnopqrst is longer than 19"},
      {"a name with a folder", Replace(kSmallScript, "s1", "maps/s1"), 4, "Failed to get scenarioName: maps/s1 is not a plain file name"},
      {"a branch to no block", Replace(kSmallScript, "branch b", "branch c"), 5, "cannot find label in branch"},
      {"a branch to the first block", Replace(kSmallScript, "branch b", "branch a"), 5, "cannot find label in branch: the first block a cannot be"},
      {"an if with no branch", Replace(kSmallScript, "branch b", "if b"), 5, "an if must follow a branch"},
      {"an else with no if", Replace(kSmallScript, "branch b", "branch b else b"), 5, "an else must follow an if"},
      {"six branches", Replace(kSmallScript, "branch b", "branch b branch b branch b branch b branch b branch b"), 5,
       "more than 5 branches"},
      {"an outcome statement in the block", Replace(kSmallScript, "scenario s1", "scenario s1 reward 5"), 4,
       "reward belongs inside an outcome"},
      {"a campaign statement in a block", Replace(kSmallScript, "scenario s2", "scenario s2 description e"), 8,
       "description belongs outside the blocks"},
      {"a block statement at the top", std::string("scenario s0\n") + kSmallScript, 1, "Error we parsed token scenario"},
      {"an outcome inside an outcome", Replace(kSmallScript, "branch b end", "branch b lost end"), 5,
       "*** ERROR : GOT A VICTORY CONDITION BEFORE ENDING PREVIOUS CONDITION"},
      {"a block that does not end", Replace(kSmallScript, "end\nbegin", "begin"), 6,
       "*** ERROR : GOT ANOTHER BEGIN_CAMPAIGN"},
      {"a script that ends in a block", std::string(kSmallScript, std::strlen(kSmallScript) - 4), 9,
       "the script ends inside block b"},
      {"a number that is a word", std::string(kSmallScript) + "start_prestige many\n", 10, "Failed to get start prestige: many is no number"},
      {"a number past its field", std::string(kSmallScript) + "start_prestige 40000\n", 10,
       "Failed to get start prestige: 40000 is no number"},
      {"the nation any", Replace(kSmallScript, "player_nation us", "player_nation any"), 2,
       "Failed to get legal player country"},
      {"no description", Replace(kSmallScript, "description d\n", "\n"), 10, "the script has no description"},
      {"no block", "description d\nplayer_nation us\n", 3, "The block tokens are null: no begin_campaign block"},
      {"a block without a scenario", Replace(kSmallScript, "scenario s2\n", "\n"), 7, "the block b has no scenario"},
      {"51 blocks", "description d\nplayer_nation us\n" + fiftyOne, 53, "more than 50 blocks"},
      {"a block without a label", std::string(kSmallScript) + "begin_campaign", 10, "Did not get block"},
  };
  for (const Case& c : cases) {
    // Without this a message left by an earlier case could satisfy the check of this one.
    ClearLogCapture();
    Compile(c.script, &faults);
    // More than one fault is accepted, as one change can break several things: naming both blocks
    // a also leaves "branch b" without its target.
    EXPECT_GT(faults, 0) << c.what;
    const std::string expected = "line " + std::to_string(c.line) + ": " + c.fault;
    EXPECT_TRUE(LogContains(expected.c_str())) << c.what << ": expected \"" << expected << "\"";
  }
}

// Nothing is written on a fault: the old campaign file and gCampaign stay as they were.
TEST_F(CampaignFiles, AFaultyScriptWritesNothing)
{
  TempFolder temp;
  const std::string cam = temp.Join("war.cam");
  temp.Put("good.txt", std::string(kSmallScript));
  temp.Put("bad.txt", Replace(kSmallScript, "branch b", "branch c"));
  // The good script goes first, so that the file and gCampaign both hold something the bad script
  // could spoil.
  ASSERT_TRUE(CompileCampaignScriptFile(temp.Join("good.txt").c_str(), cam.c_str()));
  const std::vector<u8> written = temp.Get("war.cam");
  // The file is the bare record without any header, which is why its bytes can be compared
  // directly with gCampaign.
  ASSERT_EQ(written.size(), sizeof(Campaign));
  EXPECT_EQ(BytesOf(&gCampaign, sizeof gCampaign), written);

  ClearLogCapture();
  EXPECT_FALSE(CompileCampaignScriptFile(temp.Join("bad.txt").c_str(), cam.c_str()));
  EXPECT_TRUE(LogContains("nothing written"));
  EXPECT_EQ(temp.Get("war.cam"), written);
  EXPECT_EQ(BytesOf(&gCampaign, sizeof gCampaign), written);

  ClearLogCapture();
  // A script that cannot be read must leave the old campaign file alone just as a faulty one does.
  EXPECT_FALSE(CompileCampaignScriptFile(temp.Join("missing.txt").c_str(), cam.c_str()));
  EXPECT_TRUE(LogContains("ERROR : Failed to load campaign script"));
  EXPECT_EQ(temp.Get("war.cam"), written);
}

// Damaged .cam files: each is refused with an "ERROR : " line and gCampaign stays whole.
TEST_F(CampaignFiles, DamagedCampaignFilesAreRefusedWhole)
{
  // Three blocks, numbers 0 to 2. Block 2 is therefore the last in use, and a jump to 3 is the
  // first one past the end.
  const Campaign good = MakeTestCampaign(3);
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas below capture nothing and change
    // only the record passed to them.
    void (*damage)(Campaign&);
  };
  // Each case changes a single thing. The memset fills the whole name field, so no closing zero is
  // left. In {0, 1, 2} the 0 is not the list's end, since only an entry of three zeros is unused.
  // The alternative of 300 is neither a block nor one of the game over codes.
  const Case cases[] = {
      {"no block", [](Campaign& c) { c.blockCount = 0; }},
      {"51 blocks", [](Campaign& c) { c.blockCount = 51; }},
      {"a negative start prestige", [](Campaign& c) { c.startPrestige = -1; }},
      {"nation 0", [](Campaign& c) { c.playerNation = 0; }},
      {"nation 21", [](Campaign& c) { c.playerNation = 21; }},
      {"no description", [](Campaign& c) { c.descriptionName[0] = 0; }},
      {"a used block without a scenario", [](Campaign& c) { c.blocks[2].scenario[0] = 0; }},
      {"a name without its end", [](Campaign& c) { std::memset(c.blocks[1].openMovie, 'a', CAMPAIGN_NAME_SIZE); }},
      {"a name with a folder", [](Campaign& c) { std::strcpy(c.blocks[0].outcomes[1].victoryText, "../etc"); }},
      {"a jump past the last block", [](Campaign& c) { c.blocks[0].branches[1][0].target = 3; }},
      {"a jump back to block 0", [](Campaign& c) { c.blocks[1].branches[0][0] = {0, 1, 2}; }},
      {"a condition past the last block", [](Campaign& c) { c.blocks[0].branches[1][0].condition = 40; }},
      {"an alternative of 300", [](Campaign& c) { c.blocks[0].branches[2][0].alternative = 300; }},
      {"a branch after the list's end", [](Campaign& c) { c.blocks[1].branches[3][2].target = 2; }},
      {"a negative reward", [](Campaign& c) { c.blocks[2].outcomes[0].reward = -5; }},
  };
  TempFolder temp;
  const std::string path = temp.Join("bad.cam");
  for (const Case& c : cases) {
    // A fresh copy for each case, so the damages do not add up and each refusal has a single
    // cause.
    Campaign damaged = good;
    c.damage(damaged);
    temp.Put("bad.cam", BytesOf(&damaged, sizeof damaged));
    // Seven blocks, a number that no damaged image holds. Finding 7 afterwards shows that the
    // refused image did not reach gCampaign.
    gCampaign = MakeTestCampaign(7);
    ClearLogCapture();
    EXPECT_FALSE(LoadCampaignFile(path.c_str())) << c.what;
    EXPECT_TRUE(LogContains("ERROR : campaign")) << c.what;
    EXPECT_EQ(int(gCampaign.blockCount), 7) << c.what;
  }
  // A file of another size, or none.
  std::vector<u8> image = BytesOf(&good, sizeof good);
  // Empty, one byte short and one byte long: only the exact size is accepted. The long image has a
  // zero added behind an intact record, so its length alone is wrong.
  for (size_t size : {size_t(0), sizeof good - 1, sizeof good + 1}) {
    std::vector<u8> cut = image;
    cut.resize(size);
    temp.Put("bad.cam", cut);
    gCampaign = MakeTestCampaign(7);
    ClearLogCapture();
    EXPECT_FALSE(LoadCampaignFile(path.c_str())) << size;
    EXPECT_TRUE(LogContains("ERROR : ")) << size;
    EXPECT_EQ(int(gCampaign.blockCount), 7) << size;
  }
  ClearLogCapture();
  EXPECT_FALSE(LoadCampaignFile(temp.Join("none.cam").c_str()));
  EXPECT_TRUE(LogContains("could not load"));
  // The good one loads.
  temp.Put("bad.cam", image);
  // The same path now holds the undamaged image, which shows that the refusals above came from the
  // contents and not from the path.
  ASSERT_TRUE(LoadCampaignFile(path.c_str()));
  EXPECT_EQ(BytesOf(&gCampaign, sizeof gCampaign), image);
}

// Whatever a damaged image holds, an accepted one jumps only inside the campaign.
TEST_F(CampaignFiles, AcceptedImagesJumpOnlyInsideTheCampaign)
{
  int faults = -1;
  const Campaign good = Compile(kGoodScript, &faults);
  ASSERT_EQ(faults, 0);
  const std::vector<u8> image = BytesOf(&good, sizeof good);
  // The end of the second block. The middle range below thus runs from byte 400 of the first block
  // through the whole of the second.
  const size_t blocksEnd = offsetof(Campaign, blocks) + 2 * sizeof(CampaignBlock);
  const std::vector<DamagedImage> variants =
      MakeDamagedImages(image, {{0, 48}, {offsetof(Campaign, blocks) + 400, blocksEnd}, {31844, 31866}}, 0xCA4, 64, 256);
  for (const DamagedImage& v : variants) {
    gCampaign = good;
    ClearLogCapture();
    // Seven blocks again, as a mark: a refused image must leave the caller's record as it was.
    Campaign out = MakeTestCampaign(7);
    if (!ReadCampaignImage(v.bytes.data(), v.bytes.size(), "mutated", &out)) {
      EXPECT_TRUE(LogContains("ERROR : ")) << v.what;
      EXPECT_EQ(int(out.blockCount), 7) << v.what;
      continue;
    }
    const int count = out.blockCount;
    // This has to end the test on a failure, since count limits the loops below and a larger one
    // would read past the blocks array.
    ASSERT_TRUE(count >= 1 && count <= CAMPAIGN_MAX_BLOCKS) << v.what;
    // Block 0 is left out because no branch may enter it. With four blocks, 1, 2 and 3 are jumps
    // and 4 is not, while 254 and 255 pass whatever the count.
    const auto isJump = [count](int b) { return (b >= 1 && b < count) || b == 254 || b == 255; };
    for (int b = 0; b < count; ++b)
      for (const auto& outcome : out.blocks[b].branches)
        for (const CampaignBranch& branch : outcome) {
          // Three zeros are an unused entry. A target of 0 beside a condition or an alternative is
          // not skipped, and fails the check below.
          if (branch.target == 0 && branch.condition == 0 && branch.alternative == 0)
            continue;
          EXPECT_TRUE(isJump(branch.target)) << v.what;
          // A condition names a block, so the codes 254 and 255 are not allowed here, though a
          // target or an alternative may hold them.
          EXPECT_TRUE(branch.condition == 0 || (branch.condition >= 1 && branch.condition < count)) << v.what;
          EXPECT_TRUE(branch.alternative == 0 || isJump(branch.alternative)) << v.what;
        }
  }
}

}  // namespace
