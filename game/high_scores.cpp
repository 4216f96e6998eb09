// high_scores.cpp -- the high-score table, its file and the campaign score.
//
// Owns gHighScores. The file is anyone's to edit: it is checked whole in a scratch copy
// before it becomes the table, and a damaged file is left as it is on disk.
#include "game/high_scores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/game_files.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "platform/files.h"

HighScoreEntry gHighScores[HIGH_SCORE_ENTRIES] = {};
u8 gHighScoreFileRefused = 0;

namespace {

HighScoreEntry gHighScoreScratch[HIGH_SCORE_ENTRIES];

constexpr int RESULT_WEIGHT[3] = {300, 200, 100};   // brilliant, victory, minor victory
constexpr int LEADER_NAME_LINES = 1000;

// Nations the high-score screen knows by their flag; any other is looked up by name.
bool IsKnownHighScoreNation(int nation)
{
  return nation == 1 || nation == 2 || nation == 8 || nation == 9;
}

// The nation a leader name's line stands for in the name file.
u8 NationOfLeaderLine(int line)
{
  if (line < 100)
    return 8;
  if (line < 200)
    return 2;
  if (line < 300)
    return 9;
  return 1;
}

// Upper case to lower case for ASCII and the accented letters of the text files' code page.
unsigned char FoldCase(unsigned char c)
{
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return static_cast<unsigned char>(c + 0x20);
  if (c == 0x8A || c == 0x8C || c == 0x8E)
    return static_cast<unsigned char>(c + 0x10);
  if (c == 0x9F)
    return 0xFF;
  return c;
}

bool SameNameNoCase(const char* a, const char* b)
{
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (FoldCase(static_cast<unsigned char>(*a)) != FoldCase(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

void RestoreHighScoreNation(HighScoreEntry& entry)
{
  if (!entry.used || IsKnownHighScoreNation(entry.dossier.nation))
    return;
  for (int line = 0; line < LEADER_NAME_LINES; ++line) {
    const char* name = gTextTable[TEXT_NAMES][line];
    if (name != nullptr && SameNameNoCase(name, entry.dossier.commanderName)) {
      entry.dossier.nation = NationOfLeaderLine(line);
      return;
    }
  }
}

void TerminateDossierTexts(Dossier& dossier)
{
  dossier.commanderName[DOSSIER_NAME_SIZE - 1] = 0;
  for (char* title : dossier.resultTitles)
    title[DOSSIER_NAME_SIZE - 1] = 0;
  for (u8& result : dossier.results)
    if (result > DOSSIER_RESULT_FREE)
      result = DOSSIER_RESULT_FREE;
}

bool HighScoreFilePath(char* out, size_t size)
{
  if (!MakeExePath(HIGH_SCORE_FILE_NAME, out, size))
    return false;
  char found[GAME_PATH_SIZE];
  if (ResolveGamePath(out, found, sizeof found))
    std::snprintf(out, size, "%s", found);   // a file that differs in case is the one kept
  return true;
}

}  // namespace

void ClearHighScores()
{
  std::memset(gHighScores, 0, sizeof gHighScores);
  gHighScoreFileRefused = 0;
}

bool ReadHighScoreImage(const u8* image, size_t size)
{
  if (image == nullptr || size != HIGH_SCORE_FILE_SIZE) {
    DebugPrint("ERROR : ReadHighScoreImage %s is %zu bytes, not %zu \n", HIGH_SCORE_FILE_NAME, size,
               HIGH_SCORE_FILE_SIZE);
    return false;
  }
  std::memcpy(gHighScoreScratch, image, HIGH_SCORE_FILE_SIZE);
  for (int i = 0; i < HIGH_SCORE_ENTRIES; ++i) {
    HighScoreEntry& entry = gHighScoreScratch[i];
    if (entry.used > 1 || (entry.used && (entry.score < 0 || entry.score > HIGH_SCORE_MAX))) {
      DebugPrint("ERROR : ReadHighScoreImage entry %d used %d score %d \n", i, entry.used, entry.score);
      return false;
    }
    TerminateDossierTexts(entry.dossier);
  }
  std::memcpy(gHighScores, gHighScoreScratch, sizeof gHighScores);
  return true;
}

bool LoadHighScores()
{
  std::memset(gHighScores, 0, sizeof gHighScores);
  gHighScoreFileRefused = 0;
  char path[GAME_PATH_SIZE];
  if (!HighScoreFilePath(path, sizeof path))
    return false;
  const int file = OpenGameFile(path);
  if (file < 0)
    return false;
  // One byte more than the table, so that a longer file shows as the wrong size.
  static u8 bytes[HIGH_SCORE_FILE_SIZE + 1];
  const s64 size = plat::ReadFile(file, bytes, sizeof bytes);
  plat::CloseFile(file);
  if (size < 0 || !ReadHighScoreImage(bytes, static_cast<size_t>(size))) {
    DebugPrint("ERROR : LoadHighScores %s refused; it is kept as it is \n", path);
    gHighScoreFileRefused = 1;
    return false;
  }
  for (HighScoreEntry& entry : gHighScores)
    RestoreHighScoreNation(entry);
  return true;
}

bool WriteHighScores()
{
  if (gHighScoreFileRefused) {
    DebugPrint("ERROR : WriteHighScores %s was damaged; not written over \n", HIGH_SCORE_FILE_NAME);
    return false;
  }
  char path[GAME_PATH_SIZE];
  if (!HighScoreFilePath(path, sizeof path) || !SaveGameFile(path, gHighScores, sizeof gHighScores)) {
    DebugPrint("ERROR : WriteHighScores %s not written \n", HIGH_SCORE_FILE_NAME);
    return false;
  }
  return true;
}

int ComputeCampaignScore()
{
  const s16* counts = gDossiers[0].resultCounts;
  // Counts come from saved games: a negative one counts as none.
  int total = 0, played = 0;
  for (int r = 0; r < 4; ++r) {
    const int n = std::max<int>(counts[r], 0);
    played += n;
    if (r < 3)
      total += RESULT_WEIGHT[r] * n;
  }
  const int score = played > 0 ? total / played : 0;
  DebugPrint("total = %d, numVictory = %d, count = %d score = %d \n", total, played - std::max<int>(counts[3], 0),
             played, score);
  return score;
}

void AddHighScoreEntry()
{
  const int score = ComputeCampaignScore();
  int at = 0;
  while (at < HIGH_SCORE_ENTRIES && gHighScores[at].used && gHighScores[at].score >= score)
    ++at;
  if (at >= HIGH_SCORE_ENTRIES)
    return;
  for (int i = HIGH_SCORE_ENTRIES - 1; i > at; --i)
    gHighScores[i] = gHighScores[i - 1];
  HighScoreEntry& entry = gHighScores[at];
  entry.used = 1;
  entry.dossier = gDossiers[0];
  entry.dossier.nation = gScenario.players[0].nations[0];
  entry.score = static_cast<s16>(score);
  WriteHighScores();
}

int GetHighScoreRankText(int score)
{
  if (score <= 150)
    return 377;
  if (score <= 250)
    return 378;
  return 379;
}
