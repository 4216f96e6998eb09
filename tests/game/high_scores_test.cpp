// high_scores_test.cpp -- the campaign score, the table's order, and high.scr: written
// whole through a temporary file, a damaged one refused and never written over.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/dossier.h"
#include "game/game_files.h"
#include "game/high_scores.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/support/damaged_images.h"
#include "tests/support/temp_folder.h"

namespace {

// Plays finished campaigns into the high-score table and compares the table in memory with the
// file left in a temporary program folder. Campaign fills player 0's dossier, AddHighScoreEntry
// ranks it and writes the file, and LoadHighScores or ReadHighScoreImage brings an image back.
// TableBytes views gHighScores as raw bytes, so a comparison covers whole entries rather than
// chosen fields. The table, the dossiers, the scenario and the captured log are shared globals,
// which is why the fixture resets state and the loops clear the log for each case.
std::vector<u8> TableBytes()
{
  const u8* bytes = reinterpret_cast<const u8*>(gHighScores);
  return std::vector<u8>(bytes, bytes + sizeof gHighScores);
}

// GoogleTest builds a new fixture object for each test, so mFolder is new as well and a file
// written by one test cannot be loaded by another.
class HighScoresTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // Set before InitGamePaths so that the paths it sets up lead into the temporary folder, where
    // File() looks for the result.
    plat::SetProgramFolder(mFolder.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
    ClearHighScores();
    ClearDossiers();
    ClearScenario();
    // Must follow ClearScenario, which would wipe it. AddHighScoreEntry records this nation, so
    // won entries are expected to carry 6.
    gScenario.players[0].nations[0] = 6;
    StartLogCapture();
  }
  void TearDown() override
  {
    StopLogCapture();
    // Releases the leader names that one test reads through ReadTextImage.
    FreeAllText();
    ClearHighScores();
    ClearDossiers();
    plat::SetProgramFolder(nullptr);
  }
  // Player 0's dossier after a campaign of those results, under that name.
  static void Campaign(const char* name, int brilliant, int victories, int minor, int losses)
  {
    // Counts left by an earlier call would shift the average, so the dossiers are emptied before
    // the name and counts go in.
    ClearDossiers();
    SetDossierLeaderName(0, name);
    const int counts[4] = {brilliant, victories, minor, losses};
    for (int r = 0; r < 4; ++r)
      gDossiers[0].resultCounts[r] = s16(counts[r]);
  }
  std::vector<u8> File() const { return mFolder.Get(HIGH_SCORE_FILE_NAME); }

  TempFolder mFolder;
};

// Four result counts with the score and rank text number expected from them. A brilliant victory
// is worth 300, a victory 200, a minor one 100 and a loss 0, averaged over the battles counted.
struct ScoreCase {
  int brilliant, victories, minor, losses;
  int score;
  int rankText;
};

TEST_F(HighScoresTest, ScoreAveragesTheResultsAndNamesTheRank)
{
  const ScoreCase cases[] = {
      {2, 1, 0, 1, 200, 378},   // (600 + 200) / 4
      {1, 0, 0, 0, 300, 379},
      {0, 1, 2, 0, 133, 377},   // 400 / 3, rounded down
      {0, 0, 0, 0, 0, 377},     // nothing played
      {-3, 0, 0, 3, 0, 377},    // a damaged count counts as none
      {-5, 0, 0, 0, 0, 377},
  };
  for (const ScoreCase& c : cases) {
    Campaign("A", c.brilliant, c.victories, c.minor, c.losses);
    const int score = ComputeCampaignScore();
    EXPECT_EQ(score, c.score) << c.brilliant << c.victories << c.minor << c.losses;
    EXPECT_EQ(GetHighScoreRankText(score), c.rankText) << score;
  }
  // Both sides of the first rank border: 150 still gets the lowest text, 151 the next one. 251
  // already lies in the top band.
  EXPECT_EQ(GetHighScoreRankText(150), 377);
  EXPECT_EQ(GetHighScoreRankText(151), 378);
  EXPECT_EQ(GetHighScoreRankText(251), 379);
}

TEST_F(HighScoresTest, WonCampaignsKeepTheFiveBestInOrderAndTheFileFollows)
{
  // These score 200, 300, 100, 250 and 150, added out of order so that the final order has to come
  // from the insertion.
  const struct {
    const char* name;
    int brilliant, victories, minor;
  } won[] = {{"Third", 0, 1, 0}, {"First", 1, 0, 0}, {"Fifth", 0, 0, 1}, {"Second", 1, 1, 0},
             {"Fourth", 0, 1, 1}};
  for (const auto& w : won) {
    Campaign(w.name, w.brilliant, w.victories, w.minor, 0);
    AddHighScoreEntry();
  }
  const char* order[] = {"First", "Second", "Third", "Fourth", "Fifth"};
  for (int i = 0; i < HIGH_SCORE_ENTRIES; ++i) {
    EXPECT_EQ(gHighScores[i].used, 1) << i;
    EXPECT_STREQ(gHighScores[i].dossier.commanderName, order[i]) << i;
    EXPECT_EQ(gHighScores[i].dossier.nation, 6) << i;
  }
  // The file has no header: it is the table's own bytes, five entries of 1187 each.
  EXPECT_EQ(File(), TableBytes());
  EXPECT_EQ(File().size(), size_t(5935));
  // A sixth below all five changes nothing; one equal to the third goes below it; one
  // above the first pushes the fifth out.
  Campaign("Low", 0, 0, 0, 1);
  AddHighScoreEntry();
  EXPECT_STREQ(gHighScores[4].dossier.commanderName, "Fifth");
  // One victory scores 200, the same as Third. The earlier entry keeps its place, so Fourth moves
  // to the last slot and Fifth, with 100, drops out.
  Campaign("Equal", 0, 1, 0, 0);
  AddHighScoreEntry();
  EXPECT_STREQ(gHighScores[2].dossier.commanderName, "Third");
  EXPECT_STREQ(gHighScores[3].dossier.commanderName, "Equal");
  EXPECT_STREQ(gHighScores[4].dossier.commanderName, "Fourth");
  EXPECT_EQ(File(), TableBytes());
  // The written file loads back as the same table.
  const std::vector<u8> written = TableBytes();
  ClearHighScores();
  EXPECT_TRUE(LoadHighScores());
  EXPECT_EQ(TableBytes(), written);
}

TEST_F(HighScoresTest, MissingFileLeavesTheTableEmptyAndIsWrittenLater)
{
  // A missing file is not treated as a damaged one: the load returns false without an error and
  // leaves the refused flag at 0, so the next won campaign can create the file.
  EXPECT_FALSE(LoadHighScores());
  EXPECT_FALSE(LogContains("ERROR"));
  EXPECT_EQ(gHighScoreFileRefused, 0);
  Campaign("New", 1, 0, 0, 0);
  AddHighScoreEntry();
  EXPECT_EQ(File(), TableBytes());
}

TEST_F(HighScoresTest, DamagedFileIsRefusedAndNeverWrittenOverWithLess)
{
  // A good file of five entries, then damaged in three ways.
  for (const char* name : {"One", "Two", "Three", "Four", "Five"}) {
    Campaign(name, 1, 0, 0, 0);
    AddHighScoreEntry();
  }
  const std::vector<u8> good = File();
  struct Damage {
    const char* what;
    std::vector<u8> bytes;
  };
  // 4000 bytes hold three whole entries (3561 bytes) and part of a fourth, yet nothing of them may
  // be kept.
  std::vector<Damage> damaged = {{"short", std::vector<u8>(good.begin(), good.begin() + 4000)},
                                 {"long", good},
                                 {"used byte", good},
                                 {"score", good}};
  damaged[1].bytes.push_back(0);
  // The first byte of the third entry, at offset 2374; a used byte may only be 0 or 1.
  damaged[2].bytes[2 * sizeof(HighScoreEntry)] = 7;
  // Low byte first: 0x2D + 0x01 * 256 = 301, one above the 300 that an all-brilliant campaign
  // averages.
  damaged[3].bytes[offsetof(HighScoreEntry, score)] = 0x2D;   // 301
  damaged[3].bytes[offsetof(HighScoreEntry, score) + 1] = 0x01;
  for (const Damage& d : damaged) {
    mFolder.Put(HIGH_SCORE_FILE_NAME, d.bytes);
    // Messages from the previous case would satisfy the log checks below.
    ClearLogCapture();
    EXPECT_FALSE(LoadHighScores()) << d.what;
    EXPECT_TRUE(LogContains("ERROR : LoadHighScores")) << d.what;
    // The table held entries before this load, so a refusal has to empty it, not merely leave it
    // alone.
    EXPECT_EQ(TableBytes(), std::vector<u8>(sizeof gHighScores, 0)) << d.what;
    // A campaign won afterwards shows in the table but leaves the file as it was.
    Campaign("Later", 0, 1, 0, 0);
    AddHighScoreEntry();
    EXPECT_STREQ(gHighScores[0].dossier.commanderName, "Later") << d.what;
    EXPECT_EQ(File(), d.bytes) << d.what;
    EXPECT_TRUE(LogContains("ERROR : WriteHighScores")) << d.what;
  }
}

TEST_F(HighScoresTest, LoadedTextsKeepTheirTerminatorsAndNationsComeFromLeaderNames)
{
  std::string file;
  for (int line = 0; line < 300; ++line)
    file += (line == 120 ? std::string("Anna Vorst") : "name" + std::to_string(line)) + "\n";
  ReadTextImage(TEXT_NAMES, reinterpret_cast<const u8*>(file.data()), file.size());
  std::vector<u8> image(HIGH_SCORE_FILE_SIZE, 0);
  HighScoreEntry entries[HIGH_SCORE_ENTRIES] = {};
  entries[0].used = 1;
  entries[0].score = 250;
  std::snprintf(entries[0].dossier.commanderName, DOSSIER_NAME_SIZE, "ANNA VORST");
  entries[0].dossier.nation = 13;
  entries[1].used = 1;
  entries[1].score = 100;
  std::memset(entries[1].dossier.commanderName, 'y', DOSSIER_NAME_SIZE);   // no terminator
  std::memset(entries[1].dossier.resultTitles[3], 'z', DOSSIER_NAME_SIZE);
  entries[1].dossier.results[0] = 9;
  entries[1].dossier.nation = 2;
  std::memcpy(image.data(), entries, image.size());
  mFolder.Put(HIGH_SCORE_FILE_NAME, image);
  ASSERT_TRUE(LoadHighScores());
  // The stored 13 gives way to the nation of the matching leader name. The second entry's name
  // matches no leader and its 2 stays.
  EXPECT_EQ(gHighScores[0].dossier.nation, 2);   // line 120 of the leader names
  EXPECT_EQ(gHighScores[1].dossier.nation, 2);
  EXPECT_EQ(std::strlen(gHighScores[1].dossier.commanderName), size_t(DOSSIER_NAME_SIZE - 1));
  EXPECT_EQ(std::strlen(gHighScores[1].dossier.resultTitles[3]), size_t(DOSSIER_NAME_SIZE - 1));
  // An unusable result value is replaced on loading and does not get the whole file refused.
  EXPECT_EQ(gHighScores[1].dossier.results[0], DOSSIER_RESULT_FREE);
}

TEST_F(HighScoresTest, DamagedImagesAreRefusedOrReadSafely)
{
  HighScoreEntry entries[HIGH_SCORE_ENTRIES] = {};
  for (int i = 0; i < 3; ++i) {
    entries[i].used = 1;
    entries[i].score = s16(300 - 50 * i);
    std::snprintf(entries[i].dossier.commanderName, DOSSIER_NAME_SIZE, "Commander %d", i);
  }
  const u8* raw = reinterpret_cast<const u8*>(entries);
  const std::vector<u8> image(raw, raw + sizeof entries);
  ASSERT_TRUE(ReadHighScoreImage(image.data(), image.size()));
  // The ranges lie at the start of the first entry and across 1187 and 2374, where the second and
  // third begin.
  const std::vector<DamagedImage> variants =
      MakeDamagedImages(image, {{0, 60}, {1180, 1200}, {2370, 2380}}, 0x5C0BE, 64, 64);
  for (const DamagedImage& v : variants) {
    // Reloading the good image gives each variant the same starting table, whatever an accepted
    // one left behind.
    ASSERT_TRUE(ReadHighScoreImage(image.data(), image.size()));
    const std::vector<u8> before = TableBytes();
    ClearLogCapture();
    // Unlike LoadHighScores, a refused ReadHighScoreImage keeps the previous table. Damage that is
    // accepted must still leave entries within the limits checked below.
    if (!ReadHighScoreImage(v.bytes.data(), v.bytes.size())) {
      EXPECT_EQ(TableBytes(), before) << v.what;
      EXPECT_TRUE(LogContains("ERROR : ReadHighScoreImage")) << v.what;
      continue;
    }
    for (const HighScoreEntry& entry : gHighScores) {
      EXPECT_LE(entry.used, 1) << v.what;
      EXPECT_LT(std::strlen(entry.dossier.commanderName), size_t(DOSSIER_NAME_SIZE)) << v.what;
      if (entry.used) {
        EXPECT_TRUE(entry.score >= 0 && entry.score <= HIGH_SCORE_MAX) << v.what;
      }
    }
  }
}

}  // namespace
