// text_table.h -- every displayed text, addressed by (slot, index), and its text files.
//
// gTextTable owns one heap string per non-null entry. The index of a text is its number
// among the non-empty runs of printable characters of its file: blank lines do not count,
// a tab splits a line, and a run is cut into texts of at most 255 characters. The entry
// "FREE" marks a text released for reuse. Read texts through TextOf, which never fails.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int TEXT_SLOTS = 9;
constexpr int TEXTS_PER_SLOT = 1000;
constexpr int MAX_TEXT_RUN = 255;   // longest text a file gives

// The slots.
enum : int {
  TEXT_EQUIPMENT = 0,    // equipment names, index = equipment id (ZRequip)
  TEXT_UNIT_NAMES = 1,   // names the player gives units
  TEXT_GUI = 2,          // interface and help texts (ZRGui)
  TEXT_NAMES = 3,        // leader names and other names (ZRNAME)
  TEXT_MISC = 4,         // miscellaneous (ZRMisc)
  TEXT_SCENARIO = 5,     // scenario title (index 0) and hex names: the _m file
  TEXT_UNUSED = 6,
  TEXT_SCEN_UNITS = 7,   // scenario unit names: the _u file
  TEXT_TIPS = 8          // briefing tips (ZRTips)
};

extern char* gTextTable[TEXT_SLOTS][TEXTS_PER_SLOT];
extern s16 gEquipNameCount;   // texts in slot 0
extern s16 gTipCount;         // texts in slot 8
extern char* gCampaignTitle;  // last campaign description: taken over by whoever uses it
extern char* gCampaignBody;

// The text of (slot, index); "" for a slot outside 0..8, an index outside 0..999 or an
// empty entry. Never null. Every reader of an id that came from outside uses this.
const char* TextOf(int slot, int index);

// True when byte c belongs to a text (0x20-0x7E and 0xA0-0xFF, whatever the language).
bool IsTextChar(u8 c);

// Parses a whole text file image into slot (its previous texts are freed first).
// Returns the number of texts stored (at most 1000), or -1 when an allocation failed.
int ReadTextImage(int slot, const u8* image, size_t size);

// Frees every text, then loads ZRequip, ZRGui, ZRNAME, ZRMisc and ZRTips in the language
// of gLanguageId from the program folder into slots 0, 2, 3, 4, 8. Stops at the first
// file that cannot be loaded ("failure to load %s \n") and returns false.
bool InitGlobalText();

// Frees slot 0 and reloads it from path (a full path); sets gEquipNameCount.
bool LoadEquipText(const char* path);

// Frees slots 5 and 7 and loads the scenario's _m and _u files (language extension). With
// null, the _m path already in gScratchText is used. A missing file fails; an empty one
// gives no texts. Both files are read and parsed before either slot changes.
bool LoadScenarioText(const char* scenarioPath);

// A scenario's texts read from its files but not yet in gTextTable, for loaders that check
// every file before the game changes: heap strings, [0] for slot 5 and [1] for slot 7.
struct ScenarioTexts {
  char* texts[2][TEXTS_PER_SLOT];
};
// The first half of LoadScenarioText: frees what out held, then reads and parses the _m
// and _u files into it. No slot changes. False (logged, out emptied) on failure.
bool LoadScenarioTextsInto(const char* scenarioPath, ScenarioTexts* out);
// The second half: frees slots 5 and 7 and moves the texts into them; texts is left empty.
// Cannot fail.
void CommitScenarioTexts(ScenarioTexts* texts);
void FreeScenarioTexts(ScenarioTexts* texts);

// Copies the first text of the scenario's _m file into out (outSize bytes, terminated).
bool LoadScenarioTitle(const char* scenarioPath, char* out, size_t outSize);

// Loads a campaign description (language extension) into gCampaignTitle and gCampaignBody.
bool LoadCampaignText(const char* path);

// Writes texts 0 .. gEquipNameCount-1 of slot 0, one a line ("-" for an empty entry, so
// that the ids after it keep their lines).
bool WriteEquipTextFile(const char* path);

// Writes the _m file from slot 5 and the _u file from slot 7 beside the scenario; entries
// up to the highest used one, "-" for an empty one. path is not changed. False when
// either file could not be written (the other is still written).
bool SaveScenarioText(const char* scenarioPath);

// Writes the scenario description (gScenarioDescription, 501 bytes) as a .ply file.
bool WritePlyFile(const char* path);

// A zeroed buffer of size bytes at a free index of slot ("FREE" entries first, then the
// first empty one). Returns the index, or -1 when the slot is full or the slot is invalid.
int AllocText(int slot, int size);
// A zeroed buffer of size bytes at index of slot, in place of what the entry held. Returns
// the index, or -1 for an invalid slot or index, a size of 0 or less, or no memory.
int AllocTextAt(int slot, int index, int size);

// Releases an entry for reuse ("FREE" takes its place); an empty entry stays empty.
void FreeText(int slot, int index);
void FreeAllText();
void FreeScenarioText();   // slots 5 and 7
