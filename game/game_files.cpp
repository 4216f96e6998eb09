// game_files.cpp -- the game folders, path builders, whole-file loads and safe file creation.
//
// Owns the folder strings, gScratchText and gLanguageId. Only platform/files.h touches the
// file system.
#include "game/game_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/archive.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/window.h"
#include "shell/memory.h"

// Turns file names into real paths in the game folders, then reads, writes or lists what is there.
// InitGamePaths must run first, because the path builders only prepend the folder strings it
// fills. Reads from disk pass through ResolveGamePath, so a file name spelled in another case
// still opens. Writes go to a replacement file tracked in gCreatedFiles: CreateGameFile claims a
// slot, WriteGameFile records a failure in it, and CommitGameFile or AbandonGameFile frees it. The
// name-editing functions work only on the caller's text and touch no file.
char gExeDir[GAME_PATH_SIZE];
char gSaveDir[GAME_PATH_SIZE];
char gUserDir[GAME_PATH_SIZE];
char gScenDir[GAME_PATH_SIZE];
char gWavDir[GAME_PATH_SIZE];
char gCineDir[GAME_PATH_SIZE];
char gMapDir[GAME_PATH_SIZE];
char gScratchText[SCRATCH_TEXT_SIZE];
s32 gLanguageId = LANGUAGE_ENGLISH;

namespace {

// Limits how many files can be in the middle of writing at once, not how many can be created in
// total, since commit and abandon both free the slot.
constexpr int MAX_CREATED_FILES = 16;

// A file being written through CreateGameFile: its writes must all succeed.
struct CreatedFile {
  // A negative handle marks the slot as free, so assigning CreatedFile{} releases it.
  int file = -1;
  // Stays set once a write fails, so a later good write cannot hide a gap in the file.
  bool failed = false;
};
CreatedFile gCreatedFiles[MAX_CREATED_FILES];

// Copies the whole text or nothing: seven characters need outSize 8, and with 7 out becomes "".
// text must not be null, because strlen reads it before any check.
bool CopyText(const char* text, char* out, size_t outSize)
{
  if (out == nullptr || outSize == 0)
    return false;
  size_t length = std::strlen(text);
  if (length + 1 > outSize) {
    out[0] = 0;
    return false;
  }
  std::memcpy(out, text, length + 1);
  return true;
}

// Adds no separator, so folder must already end in '/' or be empty.
bool JoinFolder(const char* folder, const char* name, char* out, size_t outSize)
{
  if (out == nullptr || outSize == 0)
    return false;
  if (name == nullptr) {
    out[0] = 0;
    return false;
  }
  int length = std::snprintf(out, outSize, "%s%s", folder, name);
  // snprintf returns the length it wanted to write, so a value of outSize or more means the path
  // was cut. It is emptied so that a shortened path cannot name some other file.
  if (length < 0 || static_cast<size_t>(length) >= outSize) {
    out[0] = 0;
    return false;
  }
  return true;
}

// The start of the file-name part: after the last '/'.
char* FileNamePart(char* path)
{
  char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// folder := exe + the real spelling of sub (when the program folder holds it) + '/'.
void SetGameFolder(char* folder, const char* sub)
{
  char found[GAME_PATH_SIZE];
  // A plain file that happens to have the folder's name is refused here, and the default spelling
  // of sub is used instead.
  if (!plat::FindFileNoCase(gExeDir, sub, found, sizeof found) || !plat::IsFolder(found))
    JoinFolder(gExeDir, sub, found, sizeof found);
  JoinFolder(found, "/", folder, GAME_PATH_SIZE);
}

// Free slots hold -1, so the test for file >= 0 keeps a failed handle from matching one of them.
CreatedFile* FindCreatedFile(int file)
{
  for (CreatedFile& entry : gCreatedFiles)
    if (entry.file == file && file >= 0)
      return &entry;
  return nullptr;
}

}  // namespace

// A null name counts as empty and yields the extension alone, and any language other than German
// or French gets ".txt".
bool AddLanguageExtension(const char* name, char* out, size_t outSize)
{
  const char* extension = gLanguageId == LANGUAGE_GERMAN   ? ".deu"
                          : gLanguageId == LANGUAGE_FRENCH ? ".fra"
                                                           : ".txt";
  if (out == nullptr || outSize == 0)
    return false;
  int length = std::snprintf(out, outSize, "%s%s", name != nullptr ? name : "", extension);
  if (length < 0 || static_cast<size_t>(length) >= outSize) {
    out[0] = 0;
    return false;
  }
  return true;
}

bool InitGamePaths()
{
  const char* exe = plat::ProgramFolder();
  if (exe == nullptr || exe[0] == 0 || !CopyText(exe, gExeDir, sizeof gExeDir))
    return false;
  // gExeDir must be filled before these calls, since SetGameFolder searches in it.
  SetGameFolder(gSaveDir, "SAVE");
  SetGameFolder(gUserDir, "USERZR");
  SetGameFolder(gScenDir, "SCENZR");
  SetGameFolder(gWavDir, "WAVN");
  // No removable drives to probe: the movies and map pictures live in the program folder
  // whether or not it holds them yet.
  SetGameFolder(gCineDir, "cine");
  SetGameFolder(gMapDir, "map");
  return true;
}

bool MakeExePath(const char* name, char* out, size_t outSize) { return JoinFolder(gExeDir, name, out, outSize); }
bool MakeMapPath(const char* name, char* out, size_t outSize) { return JoinFolder(gMapDir, name, out, outSize); }
bool MakeScenPath(const char* name, char* out, size_t outSize) { return JoinFolder(gScenDir, name, out, outSize); }
bool MakeCinePath(const char* name, char* out, size_t outSize) { return JoinFolder(gCineDir, name, out, outSize); }
bool MakeSavePath(const char* name, char* out, size_t outSize) { return JoinFolder(gSaveDir, name, out, outSize); }
bool MakeUserPath(const char* name, char* out, size_t outSize) { return JoinFolder(gUserDir, name, out, outSize); }
bool MakeWavPath(const char* name, char* out, size_t outSize) { return JoinFolder(gWavDir, name, out, outSize); }

// Only the last part of the path is matched without regard to case; the folders before it must be
// spelled as on disk. out receives path at the start, so a caller such as CreateGameFile still has
// a usable name when no file is found.
bool ResolveGamePath(const char* path, char* out, size_t outSize)
{
  if (path == nullptr || !CopyText(path, out, outSize))
    return false;
  if (plat::FileExists(path) || plat::IsFolder(path))
    return true;
  char folder[GAME_PATH_SIZE];
  if (!CopyText(path, folder, sizeof folder))
    return false;
  char* name = FileNamePart(folder);
  char fileName[GAME_PATH_SIZE];
  // The name is copied out before folder is cut, because name points into folder and the cut would
  // erase it. A path ending in '/' has no file name to look for.
  if (name[0] == 0 || !CopyText(name, fileName, sizeof fileName))
    return false;
  *name = 0;   // folder keeps its trailing '/', or is "" for a bare name
  char found[GAME_PATH_SIZE];
  if (!plat::FindFileNoCase(folder, fileName, found, sizeof found))
    return false;
  return CopyText(found, out, outSize);
}

int OpenGameFile(const char* path)
{
  char real[GAME_PATH_SIZE];
  if (!ResolveGamePath(path, real, sizeof real))
    return -1;
  return plat::OpenFile(real, plat::FILE_READ);
}

// Does not create a missing file: ResolveGamePath fails first and the result is -1. The handle is
// returned already placed at the end, and is closed if that seek fails.
int OpenGameFileAppend(const char* path)
{
  char real[GAME_PATH_SIZE];
  if (!ResolveGamePath(path, real, sizeof real))
    return -1;
  int file = plat::OpenFile(real, plat::FILE_READ_WRITE);
  if (file >= 0 && plat::SeekFile(file, 0, plat::SEEK_FROM_END) < 0) {
    plat::CloseFile(file);
    return -1;
  }
  return file;
}

int CreateGameFile(const char* path)
{
  // An existing file of another spelling is the one replaced, so no twin appears.
  char real[GAME_PATH_SIZE];
  int file = -1;
  if (path != nullptr) {
    ResolveGamePath(path, real, sizeof real);
    // ResolveGamePath may return false for a new file, which is normal here. real is empty only
    // when path was empty or too long to copy, and then path itself is passed on.
    file = plat::BeginReplaceFile(real[0] != 0 ? real : path);
  }
  CreatedFile* entry = nullptr;
  for (CreatedFile& candidate : gCreatedFiles)
    if (entry == nullptr && file >= 0 && candidate.file < 0)
      entry = &candidate;
  // The platform file is already open when the table turns out to be full, so it is abandoned
  // before the failure is reported; otherwise its handle would leak.
  if (file >= 0 && entry == nullptr) {
    plat::AbandonReplaceFile(file);
    file = -1;
  }
  if (file < 0) {
    char text[GAME_PATH_SIZE + 32];
    std::snprintf(text, sizeof text, "unable to create %s \n", path != nullptr ? path : "");
    plat::ShowMessageBox("ERROR", text, plat::BOX_OK);
    return -1;
  }
  entry->file = file;
  entry->failed = false;
  return file;
}

// After one failure the platform is no longer called for this file and each further write returns
// false. A caller may therefore ignore single results and rely on CommitGameFile.
bool WriteGameFile(int file, const void* data, size_t size)
{
  CreatedFile* entry = FindCreatedFile(file);
  if (entry == nullptr)
    return false;
  if (entry->failed || plat::WriteFile(file, data, size) != static_cast<s64>(size)) {
    entry->failed = true;
    return false;
  }
  return true;
}

bool CommitGameFile(int file)
{
  CreatedFile* entry = FindCreatedFile(file);
  if (entry == nullptr)
    return false;
  // The flag is read before the slot is cleared. The slot is released whatever the outcome, so the
  // handle must not be used again even when the commit returns false.
  bool failed = entry->failed;
  *entry = CreatedFile{};
  if (failed) {
    plat::AbandonReplaceFile(file);
    return false;
  }
  return plat::CommitReplaceFile(file);
}

void AbandonGameFile(int file)
{
  CreatedFile* entry = FindCreatedFile(file);
  if (entry == nullptr)
    return;
  *entry = CreatedFile{};
  plat::AbandonReplaceFile(file);
}

// Only a failed creation shows the message box; a failed write or commit is reported by the return
// value alone.
bool SaveGameFile(const char* path, const void* data, size_t size)
{
  int file = CreateGameFile(path);
  if (file < 0)
    return false;
  if (!WriteGameFile(file, data, size)) {
    AbandonGameFile(file);
    return false;
  }
  return CommitGameFile(file);
}

namespace {

// A text file missing in German or French: the English file of the same name stands in,
// since a folder may ship English only. path becomes the file opened.
int OpenGameFileOrEnglish(char* path, size_t pathSize)
{
  int file = OpenGameFile(path);
  if (file >= 0 || gLanguageId == LANGUAGE_ENGLISH)
    return file;
  char translated[GAME_PATH_SIZE];
  // An empty name gives just the current extension, here used as the suffix that path must end
  // with.
  if (!AddLanguageExtension("", translated, sizeof translated))
    return -1;
  const size_t length = std::strlen(path);
  const size_t extension = std::strlen(translated);
  // The comparison is exact and needs at least one character before the extension. Names with
  // other extensions get no fallback.
  if (length <= extension || std::strcmp(path + length - extension, translated) != 0)
    return -1;
  char english[GAME_PATH_SIZE];
  // In German "intro.deu" has length 9 and extension 4, so the first 5 characters are kept and the
  // result is "intro.txt".
  std::snprintf(english, sizeof english, "%.*s.txt", static_cast<int>(length - extension), path);
  file = OpenGameFile(english);
  if (file >= 0) {
    DebugPrint("LoadGameFile : %s missing, reading %s \n", path, english);
    CopyText(english, path, pathSize);
  }
  return file;
}

}  // namespace

u8* LoadGameFile(const char* name, int kind, s64* outSize, u8* buffer, size_t capacity)
{
  // Set before any check so that each early return reports -1.
  if (outSize != nullptr)
    *outSize = -1;
  if (name == nullptr)
    return nullptr;
  char path[GAME_PATH_SIZE];
  bool built = true;
  switch (kind) {
  case FOLDER_MAP: built = MakeMapPath(name, path); break;
  case FOLDER_EXE: built = MakeExePath(name, path); break;
  case FOLDER_SCEN: built = MakeScenPath(name, path); break;
  case FOLDER_SAVE: built = MakeSavePath(name, path); break;
  case FOLDER_USER: built = MakeUserPath(name, path); break;
  default: built = CopyText(name, path, sizeof path); break;
  }
  if (!built)
    return nullptr;
  int file = OpenGameFileOrEnglish(path, sizeof path);
  if (file < 0)
    return nullptr;
  // The end position is the file's size. The second seek must go back to 0, or the read would
  // start at the end.
  s64 size = plat::SeekFile(file, 0, plat::SEEK_FROM_END);
  if (size < 0 || plat::SeekFile(file, 0, plat::SEEK_FROM_START) != 0) {
    plat::CloseFile(file);
    return nullptr;
  }
  if (outSize != nullptr)
    *outSize = size;
  if (size == 0) {
    plat::CloseFile(file);
    return nullptr;
  }
  // *outSize already holds the real size here, so a caller can tell a file that is too large from
  // a missing one.
  if (buffer != nullptr && static_cast<u64>(size) > capacity) {
    DebugPrint("ERROR : LoadGameFile %s holds %lld bytes, room for %zu \n", path,
               static_cast<long long>(size), capacity);
    plat::CloseFile(file);
    return nullptr;
  }
  u8* target = buffer;
  // The extra zeroed byte ends a text: a 3-byte file gets 4 bytes. A caller's own buffer gets no
  // terminator.
  if (target == nullptr)
    target = static_cast<u8*>(Calloc(static_cast<size_t>(size) + 1, 1, __LINE__, __FILE__));
  if (target == nullptr) {
    plat::CloseFile(file);
    return nullptr;
  }
  s64 got = plat::ReadFile(file, target, static_cast<size_t>(size));
  plat::CloseFile(file);
  if (got != size) {
    // Only memory allocated here is freed; a buffer passed in stays with the caller, though it may
    // be partly overwritten.
    if (buffer == nullptr)
      std::free(target);
    return nullptr;
  }
  return target;
}

// Once the member is open, all outcomes run down to the single CloseArchiveFile. Unlike
// LoadGameFile, the allocation has no extra zero byte, so a text read this way is not terminated.
u8* LoadPackedFile(const char* name, s64* outSize, u8* buffer, size_t capacity)
{
  if (outSize != nullptr)
    *outSize = -1;
  ArchiveHandle* member = OpenArchiveFile(name);
  if (member == nullptr)
    return nullptr;
  s32 size = member->size;
  if (outSize != nullptr)
    *outSize = size;
  u8* target = nullptr;
  if (size > 0 && buffer != nullptr && static_cast<size_t>(size) > capacity)
    DebugPrint("ERROR : LoadPackedFile %s holds %d bytes, room for %zu \n", name, size, capacity);
  else if (size > 0)
    target = buffer != nullptr ? buffer : static_cast<u8*>(Malloc(static_cast<size_t>(size), __LINE__, __FILE__));
  if (target != nullptr && !ReadArchiveFile(member, target, size)) {
    if (buffer == nullptr)
      std::free(target);
    target = nullptr;
  }
  CloseArchiveFile(member);
  return target;
}

void StripExtension(char* name)
{
  if (name == nullptr)
    return;
  // Searching from the file-name part leaves "maps.old/scen" unchanged, as its only dot belongs to
  // the folder.
  char* dot = std::strrchr(FileNamePart(name), '.');
  if (dot != nullptr)
    *dot = 0;
}

// name is cut before the new extension is tested for room, so after a failure it no longer holds
// its old text.
bool MakeLanguageFileName(char* name, size_t nameSize)
{
  if (name == nullptr)
    return false;
  StripExtension(name);
  char out[GAME_PATH_SIZE];
  return AddLanguageExtension(name, out, sizeof out) && CopyText(out, name, nameSize);
}

void RemoveNameSuffix(char* name)
{
  if (name == nullptr)
    return;
  char* file = FileNamePart(name);
  char* dot = std::strrchr(file, '.');
  // The suffix is '_' plus exactly one character, with at least one character before it: "a_m.txt"
  // becomes "a.txt", but "_m.txt" stays.
  if (dot == nullptr || dot - file < 3 || dot[-2] != '_')
    return;
  std::memmove(dot - 2, dot, std::strlen(dot) + 1);
}

// A name without a dot is left as it is and still counts as success.
bool InsertNameSuffix(char* name, size_t nameSize, const char* suffix)
{
  if (name == nullptr || suffix == nullptr)
    return false;
  char* dot = std::strrchr(FileNamePart(name), '.');
  if (dot == nullptr)
    return true;
  size_t length = std::strlen(name);
  size_t extra = std::strlen(suffix);
  // "scen.txt" with "_u" needs 8 + 2 + 1 = 11 bytes.
  if (length + extra + 1 > nameSize)
    return false;
  // The extension moves first, with its terminator, to open the gap; memmove is needed because the
  // ranges can overlap.
  std::memmove(dot + extra, dot, std::strlen(dot) + 1);
  std::memcpy(dot, suffix, extra);
  return true;
}

bool GetFileNamePart(const char* path, char* out, size_t outSize)
{
  if (path == nullptr || out == nullptr)
    return false;
  const char* slash = std::strrchr(path, '/');
  return CopyText(slash != nullptr ? slash + 1 : path, out, outSize);
}

void ParentFolder(char* path)
{
  if (path == nullptr)
    return;
  size_t length = std::strlen(path);
  if (length > 0 && path[length - 1] == '/')
    --length;
  // For "a/b/c/" the length goes from 6 to 5 past the final slash, then back to 4, just after the
  // slash before "c". A name without a slash becomes "".
  while (length > 0 && path[length - 1] != '/')
    --length;
  path[length] = 0;
}

bool AppendSubfolder(char* path, size_t pathSize, const char* name)
{
  if (path == nullptr || name == nullptr)
    return false;
  size_t length = std::strlen(path);
  // path must already be terminated within pathSize, or the subtraction would wrap. On overflow
  // the old end is restored, so path comes back unchanged.
  int added = std::snprintf(path + length, pathSize - length, "%s/", name);
  if (added < 0 || length + static_cast<size_t>(added) >= pathSize) {
    path[length] = 0;
    return false;
  }
  return true;
}

bool IsPlainFileName(const char* name, size_t maxSize)
{
  if (name == nullptr || name[0] == 0)
    return false;
  // The bounded length check comes first because the searches below need a terminated string.
  size_t length = strnlen(name, maxSize);
  if (length >= maxSize)
    return false;
  return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr
         && std::strstr(name, "..") == nullptr;
}

namespace {

struct ListState {
  FileListEntry* entries;
  int capacity;
  int count;
  const char* folder;
  bool foldersOnly;
};

bool VisitListedFile(const char* name, bool isFolder, void* user)
{
  ListState& state = *static_cast<ListState*>(user);
  // A full list ends the visit here, before the next entry would be written past the array.
  if (state.count >= state.capacity)
    return false;
  if (state.foldersOnly && !isFolder)
    return true;
  FileListEntry& entry = state.entries[state.count];
  // The old name is freed, so entries must start zeroed or come from an earlier listing; an
  // uninitialised pointer would be freed too.
  std::free(entry.name);
  entry.name = strdup(name);
  entry.attributes = isFolder ? FILE_ATTR_FOLDER : 0;
  char path[GAME_PATH_SIZE];
  plat::FileInfo info;
  if (JoinFolder(state.folder, name, path, sizeof path) && plat::GetFileInfo(path, info)) {
    entry.sizeHigh = static_cast<u32>(static_cast<u64>(info.size) >> 32);
    entry.sizeLow = static_cast<u32>(info.size);
    entry.year = info.year;
    entry.month = info.month;
    entry.day = info.day;
    entry.hour = info.hour;
    entry.minute = info.minute;
  }
  ++state.count;
  return true;
}

}  // namespace

int ListFiles(FileListEntry* entries, int capacity, const char* folder, const char* pattern,
              bool foldersOnly)
{
  if (entries == nullptr || folder == nullptr || pattern == nullptr || capacity <= 0)
    return 0;
  ListState state{entries, capacity, 0, folder, foldersOnly};
  plat::ListFolder(folder, pattern, VisitListedFile, &state);
  if (state.count == 0) {
    // An empty result overwrites gScratchText, so a caller must not keep text there across this
    // call.
    std::snprintf(gScratchText, sizeof gScratchText, "%s%s", folder, pattern);
    DebugPrint("ERROR : No %s files \n", gScratchText);
  }
  return state.count;
}

void FreeFileList(FileListEntry* entries, int count)
{
  if (entries == nullptr)
    return;
  for (int i = 0; i < count; ++i) {
    std::free(entries[i].name);
    std::free(entries[i].title);
    // Clearing the pointers lets the same entries be freed again or refilled by ListFiles.
    entries[i].name = nullptr;
    entries[i].title = nullptr;
  }
}
