// fuzz_target.cpp -- the target registry and the helpers every target shares.
#include "tests/fuzz/fuzz_target.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ai/ai_turn.h"
#include "game/archive.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/turn.h"
#include "game/victory.h"
#include "net/replay.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Keeps the list of fuzz targets and gives them a common way to report failures, exchange files
// and start a kit game. Each target file registers itself through a static FuzzRegistration, and
// runners then find it by name. The list is a static inside the function, so it exists whichever
// file's registration runs first. Targets report through FuzzCheck, work in one scratch folder per
// process, and take good input from a kit that is located or built once. The log capture and the
// game's globals are shared, so a target has to reset what it uses before each run.
std::vector<FuzzTarget>& Registry()
{
  static std::vector<FuzzTarget> targets;
  return targets;
}

// While this is null, a failed check ends the process.
FuzzFailureHandler gFailureHandler = nullptr;

}  // namespace

FuzzRegistration::FuzzRegistration(const FuzzTarget& target)
{
  Registry().push_back(target);
}

const std::vector<FuzzTarget>& FuzzTargets()
{
  return Registry();
}

// Gives null for an unknown name. The pointer leads into the registry's vector, so a later
// registration could leave it dangling; look targets up after static initialization.
const FuzzTarget* FindFuzzTarget(const std::string& name)
{
  for (const FuzzTarget& target : Registry())
    if (name == target.name)
      return &target;
  return nullptr;
}

// With a handler set, a failed check returns to the caller, which must be able to carry on from
// the bad state. Without one the abort stops the run at the input that caused it, and a fuzzer
// records that as a crash.
void FuzzCheck(bool ok, const char* what)
{
  if (ok)
    return;
  if (gFailureHandler != nullptr) {
    gFailureHandler(what);
    return;
  }
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what);
  std::abort();
}

void SetFuzzFailureHandler(FuzzFailureHandler handler)
{
  gFailureHandler = handler;
}

// Searches the whole captured log, so ClearFuzzLog has to run before the reader is called, or an
// older error line would satisfy the check.
void CheckFuzzRefusalLogged(const char* reader)
{
  // A few refusals keep the wording the game has always logged ("error : Bad map index").
  if (LogContains("ERROR") || LogContains("error") || LogContains("Error"))
    return;
  const std::string what = std::string(reader) + " refused an input without an ERROR line";
  // The text lives only until this call returns, so a handler must not keep the pointer.
  FuzzCheck(false, what.c_str());
}

void ClearFuzzLog()
{
  // KORVANE_FUZZ_LOG=1 shows what a reader logs, to see why an input was refused.
  static const bool shown = std::getenv("KORVANE_FUZZ_LOG") != nullptr;
  StartLogCapture(!shown);
}

// Cuts the input at separators into at most maxParts parts. The last part takes all that remains,
// further separators included: with a limit of 2, A sep B sep C gives A and B sep C. At least one
// part comes back, even for empty input, so callers may use the first without a test.
std::vector<std::vector<u8>> SplitFuzzParts(const u8* data, size_t size, int maxParts)
{
  std::vector<std::vector<u8>> parts;
  const size_t sepSize = std::strlen(FUZZ_PART_SEPARATOR);
  const u8* sep = reinterpret_cast<const u8*>(FUZZ_PART_SEPARATOR);
  size_t start = 0;
  size_t at = 0;
  // The second condition keeps the comparison inside the input when fewer bytes than a separator
  // are left.
  while (int(parts.size()) + 1 < maxParts && at + sepSize <= size) {
    if (std::memcmp(data + at, sep, sepSize) != 0) {
      ++at;
      continue;
    }
    parts.emplace_back(data + start, data + at);
    at += sepSize;
    start = at;
  }
  parts.emplace_back(data + start, data + size);
  return parts;
}

// The reverse of SplitFuzzParts, as long as no part contains the separator and the limit covers
// the number of parts. An empty last part still gets its separator, which keeps it distinct from a
// part that is absent.
std::vector<u8> JoinFuzzParts(const std::vector<std::vector<u8>>& parts)
{
  std::vector<u8> out;
  const char* sep = FUZZ_PART_SEPARATOR;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0)
      out.insert(out.end(), sep, sep + std::strlen(sep));
    out.insert(out.end(), parts[i].begin(), parts[i].end());
  }
  return out;
}

// Callers append names directly to this path, so it has to end in a slash.
const std::string& FuzzScratchFolder()
{
  static TempFolder folder;
  return folder.Path();
}

bool PutFuzzFile(const std::string& name, const u8* data, size_t size)
{
  const fs::path path = FuzzScratchFolder() + name;
  // A folder that cannot be made shows up as a failed fopen below.
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  // An empty vector may give a null pointer, so nothing is passed to fwrite for size 0.
  const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
  // fclose comes first so that the file is closed even after a short write; buffered data may also
  // fail only here.
  return std::fclose(file) == 0 && ok;
}

bool PutFuzzFile(const std::string& name, const std::vector<u8>& bytes)
{
  return PutFuzzFile(name, bytes.data(), bytes.size());
}

void RemoveFuzzFile(const std::string& name)
{
  std::error_code ignored;
  fs::remove(FuzzScratchFolder() + name, ignored);
}

// Gives the kit's folder with a slash at its end, or an empty string if it could not be built. The
// outcome is kept either way, so a failed build is not tried again in the same process.
const std::string& FuzzKitFolder()
{
  static std::string kit;
  static bool looked = false;
  if (looked)
    return kit;
  looked = true;
  if (const char* given = std::getenv("KORVANE_FUZZ_KIT"); given != nullptr && given[0] != 0) {
    kit = given;
    if (kit.back() != '/')
      kit += '/';
    return kit;
  }
  // Reached only when the environment names no kit. Being static, it keeps the built kit's folder
  // for the rest of the process.
  static TempFolder built;
  const std::string target = built.Path() + "game/";
  const std::string command = std::string("\"") + KORVANE_BINARY_DIR + "/mkdata\" \"" + KORVANE_SOURCE_DIR +
                              "/data\" \"" + target + "\" >/dev/null";
  if (std::system(command.c_str()) == 0)
    kit = target;
  return kit;
}

// Copies the kit's loose files and scenarios into the scratch folder and makes that the program
// folder, so targets can write beside them and leave the kit alone. The archive is not copied.
bool UseFuzzProgramFolder()
{
  const std::string& kit = FuzzKitFolder();
  if (kit.empty())
    return false;
  const std::string& scratch = FuzzScratchFolder();
  std::error_code error;
  for (const char* folder : {"SCENZR", "USERZR", "SAVE", "WAVN", "map", "cine"})
    fs::create_directories(scratch + folder, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(kit, error))
    if (entry.is_regular_file() && entry.path().filename() != ARCHIVE_FILE_NAME)
      fs::copy_file(entry.path(), scratch + entry.path().filename().string(), fs::copy_options::overwrite_existing, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(kit + "SCENZR", error))
    fs::copy_file(entry.path(), scratch + "SCENZR/" + entry.path().filename().string(),
                  fs::copy_options::overwrite_existing, error);
  plat::SetProgramFolder(scratch.c_str());
  const std::string equipment = scratch + "ZRequip.eqp";
  // Runs in this order and stops at the first failure.
  return InitGamePaths() && LoadEquipmentFile(equipment.c_str()) && InitGlobalText();
}

// Needs the scenario in the scratch folder, where UseFuzzProgramFolder puts it. Player 0 is left
// to a human and the other players in the scenario go to the computer.
bool StartFuzzKitGame(const char* scenario)
{
  const std::string path = FuzzScratchFolder() + "SCENZR/" + scenario;
  if (!LoadScenario(path.c_str(), false, true))
    return false;
  ClearDossiers();
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& record = gScenario.players[p];
    // A zero first nation marks an unused player, which is taken out of the game and gets no
    // entry.
    if (record.nations[0] == 0) {
      gPlayerTable[p].inGame = 0;
      continue;
    }
    SetPlayerEntry(p, record.western, record.stance);
    gPlayerTable[p].computer = p == 0 ? 0 : 1;
  }
  StartFirstTurn(false, 0);
  std::snprintf(gSaveTitle, sizeof gSaveTitle, "%s, turn %d", scenario, int(gTurn));
  return true;
}

std::vector<u8> RecordFuzzKitTurns(const char* scenario, int turns)
{
  if (!StartFuzzKitGame(scenario))
    return {};
  // Unlike StartFuzzKitGame, this gives player 0 to the computer too, since nobody is there to
  // move.
  for (int p = 0; p < MAX_PLAYERS; ++p)
    gPlayerTable[p].computer = gPlayerTable[p].inGame;
  const std::string path = FuzzScratchFolder() + "SAVE/record.rpy";
  if (!StartReplayRecording(path.c_str()))
    return {};
  // The step limit ends the loop even if the turn number never advances.
  for (int step = 0; step < turns * MAX_PLAYERS && gScenarioResult == RESULT_NONE && gCurrentPlayer >= 0; ++step) {
    RunComputerTurn(gCurrentPlayer);
    if (gScenarioResult != RESULT_NONE || gTurn > turns)
      break;
    // A new turn is begun only once NextPlayer returns -1; if that fails, the recording ends.
    if (NextPlayer(0) == -1 && !NewTurn(true, 0))
      break;
  }
  StopReplayRecording();
  return ReadFuzzFile("SAVE/record.rpy");
}

namespace {

// A file that cannot be opened and an empty file both give an empty vector.
std::vector<u8> ReadWhole(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return {};
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<u8> ReadFuzzFile(const std::string& name)
{
  return ReadWhole(FuzzScratchFolder() + name);
}

std::vector<u8> ReadSourceFile(const std::string& name)
{
  return ReadWhole(std::string(KORVANE_SOURCE_DIR) + "/" + name);
}

std::vector<u8> ReadKitFile(const std::string& name)
{
  if (FuzzKitFolder().empty())
    return {};
  // Names inside the kit's files differ in case from the files, as the game allows.
  const std::string full = FuzzKitFolder() + name;
  // The kit folder ends in a slash, so one is always found. For SCENZR/valmarcamp.cam the search
  // gets the folder up to SCENZR/ and the bare file name.
  const size_t slash = full.rfind('/');
  char found[1024];
  if (!plat::FindFileNoCase(full.substr(0, slash + 1).c_str(), full.c_str() + slash + 1, found, sizeof found))
    return {};
  return ReadWhole(found);
}

// Returns up to count members whose names end in the suffix, in any case, smallest first.
std::vector<std::vector<u8>> ReadKitArchiveMembers(const char* suffix, int count)
{
  std::vector<std::vector<u8>> members;
  const std::vector<u8> image = ReadKitFile(ARCHIVE_FILE_NAME);
  // The pool has a single handle, so each member must be closed before the next is opened.
  if (!OpenArchiveImage(image, 1))
    return members;
  u32 entries = 0;
  std::memcpy(&entries, image.data(), 4);
  const size_t suffixSize = std::strlen(suffix);
  // Leaves out the last entry, which closes the directory. Adding to i instead of subtracting from
  // entries avoids wrapping round when the count is 0.
  for (u32 i = 0; i + 1 < entries; ++i) {
    // The extra zero byte ends a name that fills its whole field.
    char name[ARCHIVE_NAME_SIZE + 1] = {};
    std::memcpy(name, image.data() + 4 + i * sizeof(ArchiveEntry) + offsetof(ArchiveEntry, name), ARCHIVE_NAME_SIZE);
    const size_t length = std::strlen(name);
    // The length test comes first, or a short name would make the pointer start before the buffer.
    if (length < suffixSize || strcasecmp(name + length - suffixSize, suffix) != 0)
      continue;
    ArchiveHandle* handle = OpenArchiveFile(name);
    if (handle == nullptr)
      continue;
    std::vector<u8> bytes(size_t(handle->size));
    if (ReadArchiveFile(handle, bytes.data(), handle->size))
      members.push_back(std::move(bytes));
    CloseArchiveFile(handle);
  }
  CloseArchive();
  std::sort(members.begin(), members.end(),
            [](const std::vector<u8>& a, const std::vector<u8>& b) { return a.size() < b.size(); });
  if (members.size() > size_t(count))
    members.resize(size_t(count));
  return members;
}

// Checks every text present in a slot. A negative count means the caller knows no count, and only
// length and characters are checked.
void CheckFuzzTextSlot(int slot, int count)
{
  for (int index = 0; index < TEXTS_PER_SLOT; ++index) {
    const char* entry = gTextTable[slot][index];
    if (entry == nullptr)
      continue;
    FuzzCheck(count < 0 || index < count, "a text past the slot's count");
    const size_t length = std::strlen(entry);
    FuzzCheck(length >= 1 && length <= size_t(MAX_TEXT_RUN), "a text of no or too many characters");
    bool plain = true;
    for (size_t i = 0; i < length; ++i)
      plain = plain && IsTextChar(u8(entry[i]));
    FuzzCheck(plain, "a text holds a character no text file can hold");
  }
}

// Takes the raw bytes, padding included, so comparing two results is stricter than comparing
// fields.
std::vector<u8> FuzzBytesOf(const void* data, size_t size)
{
  const u8* bytes = static_cast<const u8*>(data);
  return std::vector<u8>(bytes, bytes + size);
}
