// high_scores.h -- the table of the five best campaign commanders and its file high.scr.
//
// high.scr in the program folder is exactly the five raw entries, best first, no header.
// It is read once at start-up and written (through a temporary file) whenever a won
// campaign enters the table. A file that is damaged is refused and then never written
// over, so what it held is not replaced by a shorter table. Main thread only.
#pragma once

#include <cstddef>

#include "game/dossier.h"
#include "platform/types.h"

constexpr int HIGH_SCORE_ENTRIES = 5;
constexpr int HIGH_SCORE_MAX = 300;   // every scenario a brilliant victory
constexpr const char* HIGH_SCORE_FILE_NAME = "high.scr";

#pragma pack(push, 1)
struct HighScoreEntry {
  u8 used;            // 0 free
  Dossier dossier;    // the commander's dossier when the campaign was won; nation set
  s16 score;          // 0-300
};
#pragma pack(pop)
static_assert(sizeof(HighScoreEntry) == 1187);
static_assert(offsetof(HighScoreEntry, dossier) + offsetof(Dossier, nation) == 53);
static_assert(offsetof(HighScoreEntry, score) == 1185);
constexpr size_t HIGH_SCORE_FILE_SIZE = sizeof(HighScoreEntry) * HIGH_SCORE_ENTRIES;   // 5935

extern HighScoreEntry gHighScores[HIGH_SCORE_ENTRIES];
extern u8 gHighScoreFileRefused;   // the file at start-up was damaged: it is not written over

// Every entry free, and the refusal forgotten (start-up, tests).
void ClearHighScores();

// Checks a whole file image and, when it is sound, makes it the table: exactly five
// entries, used bytes 0 or 1, scores of used entries within 0-300. Texts are cut to keep
// their terminators and free result slots above 3 read as free. False, logged, with the
// table unchanged, for any other image.
bool ReadHighScoreImage(const u8* image, size_t size);
// Reads high.scr into the table. A missing file leaves the table empty (false, nothing
// logged); a damaged one is refused (false, logged, table empty) and marked refused. Used
// entries of no known nation get one from the commander's name among the leader names.
bool LoadHighScores();
// Writes the table as high.scr through a temporary file. False (logged) when the write
// fails, or when the file on disk was refused at start-up.
bool WriteHighScores();

// Player 0's campaign score: (300 brilliant + 200 victories + 100 minor victories) over
// every campaign scenario played, 0 when none.
int ComputeCampaignScore();
// A won campaign: player 0's dossier enters the table at its score's place (below equal
// scores; nothing when all five are better or equal), the fifth drops out, and the file
// is written.
void AddHighScoreEntry();

// The rank title's GUI text for a score: up to 150, 151-250, above 250.
int GetHighScoreRankText(int score);
