// text_table.cpp -- the text table, its text files and the text allocator.
//
// Owns gTextTable: every non-null entry is a heap string owned by the table. A text file
// is read whole before its slot is touched, so a file that cannot be read leaves the
// slot's previous texts in place.
#include "game/text_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/game_files.h"
#include "game/scenario.h"
#include "platform/debug_log.h"
#include "shell/memory.h"

// Parses text files into heap strings, hands them out by slot and index, and writes slots back as
// text. A load builds the file name, reads the whole file and then parses it, either straight into
// a slot or into a ScenarioTexts that CommitScenarioTexts later moves over the old texts. The
// allocator works on the same table, where an entry reading "FREE" can be reused. The scenario and
// campaign loaders take their path from gScratchText when they are given null.
char* gTextTable[TEXT_SLOTS][TEXTS_PER_SLOT];
s16 gEquipNameCount;
s16 gTipCount;
char* gCampaignTitle;
char* gCampaignBody;

namespace {

// Written for an empty entry below the highest one, so every later text keeps its index.
constexpr const char* TEXT_PLACEHOLDER = "-";
constexpr const char* TEXT_FREE_MARK = "FREE";

// The cast turns a negative slot into a huge number, so one comparison rejects both ends: -1
// becomes 4294967295.
bool IsTextSlot(int slot)
{
  return static_cast<unsigned>(slot) < static_cast<unsigned>(TEXT_SLOTS);
}

// Does not check slot; callers pass a checked or constant one. Entries become null, so freeing a
// slot twice does no harm.
void FreeTextSlot(int slot)
{
  for (char*& entry : gTextTable[slot]) {
    std::free(entry);
    entry = nullptr;
  }
}

// A heap copy of length bytes of text, terminated.
char* CopyTextRun(const u8* text, size_t length)
{
  // The extra zeroed byte is the terminator, so only the text itself is copied.
  char* copy = static_cast<char*>(Calloc(length + 1, 1, __LINE__, __FILE__));
  if (copy != nullptr)
    std::memcpy(copy, text, length);
  return copy;
}

// The length of the run of text characters at image[p] (at most MAX_TEXT_RUN).
size_t TextRunLength(const u8* image, size_t size, size_t p)
{
  size_t length = 0;
  while (p + length < size && length < static_cast<size_t>(MAX_TEXT_RUN) && IsTextChar(image[p + length]))
    ++length;
  return length;
}

// A whole text file: missing gives false; an existing empty file gives true and no bytes.
struct TextFile {
  u8* data = nullptr;
  size_t size = 0;
  // Frees the image on every return path of the loaders; the texts parsed from it are separate
  // copies.
  ~TextFile() { std::free(data); }
};

bool LoadTextFile(const char* name, int kind, TextFile& file)
{
  s64 size = -1;
  // With no buffer, the size tells the cases apart: 0 is an existing empty file, anything else,
  // such as the starting -1, is a failure.
  file.data = LoadGameFile(name, kind, &size, nullptr, 0);
  if (file.data == nullptr)
    return size == 0;
  file.size = static_cast<size_t>(size);
  return true;
}

// path := the scenario's _m or _u text file: its extension replaced by the language's,
// an "_x" suffix it already has removed, then the suffix inserted.
bool MakeScenarioTextPath(const char* scenarioPath, const char* suffix, char* path, size_t pathSize)
{
  int length = std::snprintf(path, pathSize, "%s", scenarioPath);
  // snprintf returns the length it needed, so a result of pathSize or more means the path was cut
  // and would name another file.
  if (length < 0 || static_cast<size_t>(length) >= pathSize)
    return false;
  if (!MakeLanguageFileName(path, pathSize))
    return false;
  RemoveNameSuffix(path);
  return InsertNameSuffix(path, pathSize, suffix);
}

// The _u path from an _m path.
bool SwapScenarioTextSuffix(const char* mPath, const char* suffix, char* path, size_t pathSize)
{
  int length = std::snprintf(path, pathSize, "%s", mPath);
  if (length < 0 || static_cast<size_t>(length) >= pathSize)
    return false;
  // The old suffix goes first, so name_m becomes name and then name_u, not name_m_u.
  RemoveNameSuffix(path);
  return InsertNameSuffix(path, pathSize, suffix);
}

// The texts of slot up to its last used entry (count entries when count >= 0), one a line.
std::string FormatTextSlot(int slot, int count)
{
  // Finds the highest used entry: with only 0 and 4 in use count is 5, and entries 1 to 3 are
  // written as placeholders.
  if (count < 0) {
    count = 0;
    for (int index = 0; index < TEXTS_PER_SLOT; ++index)
      if (gTextTable[slot][index] != nullptr)
        count = index + 1;
  }
  std::string text;
  for (int index = 0; index < count && index < TEXTS_PER_SLOT; ++index) {
    const char* entry = gTextTable[slot][index];
    // A buffer from AllocText that was never filled is an empty string and needs the placeholder
    // too, because the parser skips blank lines. A released entry is written as FREE and is
    // reusable again once read back.
    text += (entry != nullptr && entry[0] != 0) ? entry : TEXT_PLACEHOLDER;
    text += '\n';
  }
  return text;
}

}  // namespace

const char* TextOf(int slot, int index)
{
  if (!IsTextSlot(slot) || static_cast<unsigned>(index) >= static_cast<unsigned>(TEXTS_PER_SLOT))
    return "";
  // The string still belongs to the table: the pointer is good only until the entry is freed or
  // its slot reloaded.
  const char* text = gTextTable[slot][index];
  return text != nullptr ? text : "";
}

bool IsTextChar(u8 c)
{
  // One fixed table for the Western code page, whatever the host's locales.
  return (c >= 0x20 && c <= 0x7E) || c >= 0xA0;
}

// Parses a text file image into texts[0..], which must be empty: the number of texts, or
// -1 when an allocation failed (the texts stored so far stay for the caller to free).
static int ParseTextImage(char** texts, const u8* image, size_t size)
{
  int count = 0;
  size_t p = 0;
  // Stops at 1000 texts and ignores the rest of the file, so the slot cannot overflow.
  while (p < size && count < TEXTS_PER_SLOT) {
    size_t length = TextRunLength(image, size, p);
    // Bytes that are not text are stepped over one by one, so line ends and blank lines store
    // nothing: A, a blank line, then B, a tab and C give texts 0, 1 and 2.
    if (length == 0) {
      ++p;
      continue;
    }
    char* text = CopyTextRun(image + p, length);
    if (text == nullptr)
      return -1;
    texts[count++] = text;
    // Moves on by the capped length, so a line of 600 characters becomes three texts of 255, 255
    // and 90 and shifts the index of every later text by two.
    p += length;
  }
  return count;
}

int ReadTextImage(int slot, const u8* image, size_t size)
{
  if (!IsTextSlot(slot))
    return -1;
  // The parser overwrites entries without freeing them, so the slot must be emptied first or its
  // strings would leak.
  FreeTextSlot(slot);
  return ParseTextImage(gTextTable[slot], image, size);
}

bool InitGlobalText()
{
  struct GlobalTextFile { int slot; const char* base; };
  static const GlobalTextFile kFiles[] = {
      {TEXT_EQUIPMENT, "ZRequip"}, {TEXT_GUI, "ZRGui"}, {TEXT_NAMES, "ZRNAME"},
      {TEXT_MISC, "ZRMisc"},       {TEXT_TIPS, "ZRTips"},
  };
  // This empties every slot, the scenario's and the unit names included, before the first file is
  // read. After a failure the slots of the remaining files stay empty.
  FreeAllText();
  for (const GlobalTextFile& entry : kFiles) {
    char name[64];
    TextFile file;
    if (!AddLanguageExtension(entry.base, name, sizeof name) || !LoadTextFile(name, FOLDER_EXE, file)) {
      DebugPrint("failure to load %s \n", name);
      return false;
    }
    int count = ReadTextImage(entry.slot, file.data, file.size);
    if (count < 0) {
      DebugPrint("ERROR : InitGlobalText %d %s \n", __LINE__, name);
      return false;
    }
    if (entry.slot == TEXT_EQUIPMENT)
      gEquipNameCount = static_cast<s16>(count);
    if (entry.slot == TEXT_TIPS)
      gTipCount = static_cast<s16>(count);
  }
  return true;
}

bool LoadEquipText(const char* path)
{
  TextFile file;
  if (path == nullptr || !LoadTextFile(path, FOLDER_FULL_PATH, file)) {
    DebugPrint("ERROR : LoadEquipText cannot read %s \n", path != nullptr ? path : "(null)");
    return false;
  }
  int count = ReadTextImage(TEXT_EQUIPMENT, file.data, file.size);
  if (count < 0) {
    DebugPrint("ERROR : LoadEquipText %d %s \n", __LINE__, path);
    return false;
  }
  gEquipNameCount = static_cast<s16>(count);
  return true;
}

bool LoadScenarioTextsInto(const char* scenarioPath, ScenarioTexts* out)
{
  if (out == nullptr)
    return false;
  // Frees whatever pointers out holds, so a new ScenarioTexts must be zeroed before its first use
  // here.
  FreeScenarioTexts(out);
  char mPath[GAME_PATH_SIZE];
  char uPath[GAME_PATH_SIZE];
  // gScratchText already holds the finished _m path, so it is only copied, with the same check for
  // a cut path.
  bool named = scenarioPath != nullptr
                   ? MakeScenarioTextPath(scenarioPath, "_m", mPath, sizeof mPath)
                   : std::snprintf(mPath, sizeof mPath, "%s", gScratchText) < static_cast<int>(sizeof mPath);
  if (!named || !SwapScenarioTextSuffix(mPath, "_u", uPath, sizeof uPath)) {
    DebugPrint("ERROR : LoadScenarioText %d %s \n", __LINE__, scenarioPath != nullptr ? scenarioPath : gScratchText);
    return false;
  }
  TextFile mFile;
  TextFile uFile;
  if (!LoadTextFile(mPath, FOLDER_FULL_PATH, mFile)) {
    DebugPrint("ERROR : LoadScenarioText %d %s \n", __LINE__, mPath);
    return false;
  }
  if (!LoadTextFile(uPath, FOLDER_FULL_PATH, uFile)) {
    DebugPrint("ERROR : LoadScenarioText %d %s \n", __LINE__, uPath);
    return false;
  }
  // A file without texts parses to 0 and is accepted; only a failed allocation gives a negative
  // count. The strings already stored in either half are then freed.
  if (ParseTextImage(out->texts[0], mFile.data, mFile.size) < 0
      || ParseTextImage(out->texts[1], uFile.data, uFile.size) < 0) {
    DebugPrint("ERROR : LoadScenarioText %d %s \n", __LINE__, mPath);
    FreeScenarioTexts(out);
    return false;
  }
  return true;
}

void CommitScenarioTexts(ScenarioTexts* texts)
{
  // The old strings must go before their pointers are overwritten below. With null texts this
  // leaves both slots empty.
  FreeScenarioText();
  if (texts == nullptr)
    return;
  std::memcpy(gTextTable[TEXT_SCENARIO], texts->texts[0], sizeof texts->texts[0]);
  std::memcpy(gTextTable[TEXT_SCEN_UNITS], texts->texts[1], sizeof texts->texts[1]);
  // Without this, the next load into the same struct would free strings the table still uses.
  std::memset(texts, 0, sizeof *texts);   // the slots own the strings now
}

// Works on the struct alone and leaves the slots as they are, unlike FreeScenarioText.
void FreeScenarioTexts(ScenarioTexts* texts)
{
  if (texts == nullptr)
    return;
  for (auto& slot : texts->texts)
    for (char*& entry : slot) {
      std::free(entry);
      entry = nullptr;
    }
}

bool LoadScenarioText(const char* scenarioPath)
{
  // Being static it starts zeroed, as LoadScenarioTextsInto needs, and both a commit and a failure
  // leave it empty for the next call.
  static ScenarioTexts texts;   // 16 KB of pointers: kept off the stack
  if (!LoadScenarioTextsInto(scenarioPath, &texts))
    return false;
  CommitScenarioTexts(&texts);
  return true;
}

bool LoadScenarioTitle(const char* scenarioPath, char* out, size_t outSize)
{
  if (out == nullptr || outSize == 0)
    return false;
  char mPath[GAME_PATH_SIZE];
  bool named = scenarioPath != nullptr
                   ? MakeScenarioTextPath(scenarioPath, "_m", mPath, sizeof mPath)
                   : std::snprintf(mPath, sizeof mPath, "%s", gScratchText) < static_cast<int>(sizeof mPath);
  TextFile file;
  if (!named || !LoadTextFile(mPath, FOLDER_FULL_PATH, file))
    return false;
  size_t p = 0;
  // Skipping to the first text byte gives the same text that a full load would store at index 0.
  while (p < file.size && !IsTextChar(file.data[p]))
    ++p;
  size_t length = TextRunLength(file.data, file.size, p);
  // Cuts the title to fit: 40 characters into 32 bytes keep the first 31 and the terminator.
  if (length + 1 > outSize)
    length = outSize - 1;
  if (length > 0)   // an empty file has no bytes at all
    std::memcpy(out, file.data + p, length);
  out[length] = 0;
  return true;
}

bool LoadCampaignText(const char* path)
{
  // Dropped without being freed, since whoever used the last description has taken over its
  // strings.
  gCampaignTitle = nullptr;
  gCampaignBody = nullptr;
  char name[GAME_PATH_SIZE];
  const char* source = path != nullptr ? path : gScratchText;
  if (std::snprintf(name, sizeof name, "%s", source) >= static_cast<int>(sizeof name)
      || !MakeLanguageFileName(name, sizeof name))
    return false;
  TextFile file;
  if (!LoadTextFile(name, FOLDER_FULL_PATH, file))
    return false;
  // Nothing is skipped here: a file that starts with a line break has no title, and all of it
  // becomes the body.
  size_t titleLength = TextRunLength(file.data, file.size, 0);
  if (titleLength > 0 && (gCampaignTitle = CopyTextRun(file.data, titleLength)) == nullptr) {
    DebugPrint("ERROR : LoadCampaignText %d %s \n", __LINE__, name);
    return false;
  }
  // The body is the rest of the file unchanged, including the line break after the title. It stays
  // null when the title is the whole file.
  if (file.size > titleLength
      && (gCampaignBody = CopyTextRun(file.data + titleLength, file.size - titleLength)) == nullptr) {
    DebugPrint("ERROR : LoadCampaignText %d %s \n", __LINE__, name);
    return false;
  }
  return true;
}

bool WriteEquipTextFile(const char* path)
{
  std::string text = FormatTextSlot(TEXT_EQUIPMENT, gEquipNameCount);
  return path != nullptr && SaveGameFile(path, text.data(), text.size());
}

bool SaveScenarioText(const char* scenarioPath)
{
  if (scenarioPath == nullptr)
    return false;
  char mPath[GAME_PATH_SIZE];
  char uPath[GAME_PATH_SIZE];
  if (!MakeScenarioTextPath(scenarioPath, "_m", mPath, sizeof mPath)
      || !SwapScenarioTextSuffix(mPath, "_u", uPath, sizeof uPath)) {
    DebugPrint("ERROR : SaveScenarioText %d %s \n", __LINE__, scenarioPath);
    return false;
  }
  bool ok = true;
  std::string text = FormatTextSlot(TEXT_SCENARIO, -1);
  if (!SaveGameFile(mPath, text.data(), text.size())) {
    DebugPrint("ERROR : SaveScenarioText %d %s \n", __LINE__, mPath);
    ok = false;
  }
  text = FormatTextSlot(TEXT_SCEN_UNITS, -1);
  if (!SaveGameFile(uPath, text.data(), text.size())) {
    DebugPrint("ERROR : SaveScenarioText %d %s \n", __LINE__, uPath);
    ok = false;
  }
  return ok;
}

bool WritePlyFile(const char* path)
{
  // Writes the whole fixed-size array, not just the text up to its terminator.
  return path != nullptr && SaveGameFile(path, gScenarioDescription, sizeof gScenarioDescription);
}

int AllocText(int slot, int size)
{
  if (!IsTextSlot(slot) || size <= 0)
    return -1;
  int chosen = -1;
  int firstEmpty = -1;
  // The search goes on past empty entries because a released one wins wherever it stands: with
  // entry 2 empty and entry 7 marked FREE, the result is 7.
  for (int index = 0; index < TEXTS_PER_SLOT; ++index) {
    char* entry = gTextTable[slot][index];
    if (entry == nullptr) {
      if (firstEmpty < 0)
        firstEmpty = index;
    } else if (std::strcmp(entry, TEXT_FREE_MARK) == 0) {
      // The mark is a heap string of its own and must be freed before the new buffer takes its
      // place.
      std::free(entry);
      gTextTable[slot][index] = nullptr;
      chosen = index;
      break;
    }
  }
  if (chosen < 0)
    chosen = firstEmpty;
  if (chosen < 0)
    return -1;
  gTextTable[slot][chosen] = static_cast<char*>(Calloc(static_cast<size_t>(size), 1, __LINE__, __FILE__));
  return gTextTable[slot][chosen] != nullptr ? chosen : -1;
}

int AllocTextAt(int slot, int index, int size)
{
  if (!IsTextSlot(slot) || static_cast<unsigned>(index) >= static_cast<unsigned>(TEXTS_PER_SLOT) || size <= 0)
    return -1;
  char* buffer = static_cast<char*>(Calloc(static_cast<size_t>(size), 1, __LINE__, __FILE__));
  if (buffer == nullptr)
    return -1;   // the old entry stays
  // Freeing a null entry does nothing, so this serves empty and used entries alike. Pointers to
  // the old text are no longer valid.
  std::free(gTextTable[slot][index]);
  gTextTable[slot][index] = buffer;
  return index;
}

void FreeText(int slot, int index)
{
  if (!IsTextSlot(slot) || static_cast<unsigned>(index) >= static_cast<unsigned>(TEXTS_PER_SLOT))
    return;
  char*& entry = gTextTable[slot][index];
  if (entry == nullptr)
    return;
  std::free(entry);
  // If the mark cannot be allocated the entry is left null, which AllocText can also reuse.
  entry = CopyTextRun(reinterpret_cast<const u8*>(TEXT_FREE_MARK), std::strlen(TEXT_FREE_MARK));
}

// Empties the table only; gCampaignTitle and gCampaignBody are not touched.
void FreeAllText()
{
  for (int slot = 0; slot < TEXT_SLOTS; ++slot)
    FreeTextSlot(slot);
}

void FreeScenarioText()
{
  FreeTextSlot(TEXT_SCENARIO);
  FreeTextSlot(TEXT_SCEN_UNITS);
}
