// high_score_fuzz.cpp -- high.scr: a file is refused (the table empty, the file never
// written over), or gives five entries with used flags 0-1, scores 0-300 and terminated
// texts, and is written back as it was read.
#include <cstring>
#include <string>
#include <vector>

#include "game/high_scores.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void SetUpHighScores()
{
  ClearFuzzLog();
  // Makes the scratch folder the program folder, so the file PutFuzzFile writes there is the one
  // LoadHighScores opens.
  UseFuzzProgramFolder();
}

std::vector<u8> ReadScratchHighScores()
{
  std::FILE* file = std::fopen((FuzzScratchFolder() + HIGH_SCORE_FILE_NAME).c_str(), "rb");
  std::vector<u8> bytes(HIGH_SCORE_FILE_SIZE + 16);
  const size_t got = file != nullptr ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
  if (file != nullptr)
    std::fclose(file);
  // Cut to the bytes really read, so a short file compares by its true length and one that cannot
  // be opened gives an empty vector.
  bytes.resize(got);
  return bytes;
}

FuzzResult RunHighScores(const u8* data, size_t size)
{
  // Cleared before the load, so an "ERROR" line found after a refusal comes from this input and
  // not an earlier one.
  ClearFuzzLog();
  PutFuzzFile(HIGH_SCORE_FILE_NAME, data, size);
  if (!LoadHighScores()) {
    CheckFuzzRefusalLogged("LoadHighScores");
    FuzzCheck(gHighScoreFileRefused == 1, "a refused file is not marked refused");
    for (const HighScoreEntry& entry : gHighScores)
      FuzzCheck(entry.used == 0, "a refused file left entries");
    // The write is tried before the file is compared, so a write that reports failure but still
    // touches the file is caught too.
    FuzzCheck(!WriteHighScores(), "a refused file was written over");
    FuzzCheck(ReadScratchHighScores() == std::vector<u8>(data, data + size), "a refused file changed on disk");
    return FUZZ_REFUSED;
  }
  for (const HighScoreEntry& entry : gHighScores) {
    FuzzCheck(entry.used <= 1, "a used flag other than 0 or 1");
    // The score counts only in a used entry; an unused one may hold any value.
    FuzzCheck(!entry.used || (entry.score >= 0 && entry.score <= HIGH_SCORE_MAX), "a score outside 0-300");
    FuzzCheck(entry.dossier.commanderName[DOSSIER_NAME_SIZE - 1] == 0, "a name without its terminator");
    for (const char* title : entry.dossier.resultTitles)
      FuzzCheck(title[DOSSIER_NAME_SIZE - 1] == 0, "a result title without its terminator");
    for (u8 result : entry.dossier.results)
      FuzzCheck(result <= DOSSIER_RESULT_FREE, "a result outside the results");
  }
  // Copied before the write, because the reload below fills gHighScores again and would leave
  // nothing to compare with.
  const std::vector<u8> table = FuzzBytesOf(gHighScores, sizeof gHighScores);
  FuzzCheck(WriteHighScores(), "an accepted table is not written");
  FuzzCheck(LoadHighScores(), "a written table does not load back");
  FuzzCheck(FuzzBytesOf(gHighScores, sizeof gHighScores) == table, "the table changed through its file");
  return FUZZ_LOADED;
}

// An empty table, and one with two commanders as a won campaign enters them.
void HighScoreSeeds(FuzzSeeds* out)
{
  HighScoreEntry table[HIGH_SCORE_ENTRIES] = {};
  // Zeroed memory will not do for results: 0 is itself a result, as the second seed uses it, so
  // free places are marked explicitly.
  for (HighScoreEntry& entry : table)
    std::memset(entry.dossier.results, DOSSIER_RESULT_FREE, sizeof entry.dossier.results);
  out->push_back(FuzzBytesOf(table, sizeof table));
  const char* names[2] = {"Anna Keller", "Jean Morel"};
  for (int i = 0; i < 2; ++i) {
    table[i].used = 1;
    // Gives 280 for the first commander and 190 for the second, both within 0-300.
    table[i].score = s16(280 - 90 * i);
    table[i].dossier.nation = u8(i == 0 ? 8 : 7);
    std::snprintf(table[i].dossier.commanderName, DOSSIER_NAME_SIZE, "%s", names[i]);
    table[i].dossier.resultCounts[0] = 3;
    table[i].dossier.results[0] = 0;
    std::snprintf(table[i].dossier.resultTitles[0], DOSSIER_NAME_SIZE, "Signal Ridge");
  }
  out->push_back(FuzzBytesOf(table, sizeof table));
}

const FuzzRegistration gHighScoreTarget{{"high_score", SetUpHighScores, RunHighScores, HighScoreSeeds}};

}  // namespace
