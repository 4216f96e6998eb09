// files.cpp -- the file module over POSIX: program folder, case-free lookup, listings,
// read-only mappings, plain file access and replacement through a temporary file.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

namespace {

// Finds, lists, maps, reads, writes and replaces files through POSIX calls, handing out plain
// descriptors as file handles. A replacement runs from BeginReplaceFile through WriteFile to
// CommitReplaceFile or AbandonReplaceFile; one of those two must end it, since CloseFile does not
// free its slot in the shared table. That table is guarded by a mutex, while the program folder is
// one buffer filled on first use or by SetProgramFolder. Failure text is kept per thread, and a
// pair of atomics lets tests force file creation to fail.
constexpr int FOLDER_SIZE = 4096;
constexpr int MAX_REPLACEMENTS = 16;
constexpr int ERROR_TEXT_SIZE = 128;

thread_local char gLastFileError[ERROR_TEXT_SIZE] = "";
std::atomic<int> gFailedCreations{0};
std::atomic<int> gFailedCreationError{0};

// Keeps the reason of a failure that just happened (errno) for LastFileError.
void NoteFileError(int error)
{
  std::snprintf(gLastFileError, sizeof gLastFileError, "%s", std::strerror(error));
}

// A creation the test hook makes fail: errno is set as the system would.
bool IsCreationFailed()
{
  int left = gFailedCreations.load();
  // A failed exchange reloads left, so threads creating files at once each use up one failure:
  // with times 2, exactly two creations fail and the third goes through.
  while (left > 0 && !gFailedCreations.compare_exchange_weak(left, left - 1)) {
  }
  if (left <= 0)
    return false;
  errno = gFailedCreationError.load();
  return true;
}

char gProgramFolder[FOLDER_SIZE];
bool gProgramFolderSet = false;

// A file being written under a temporary name until it is committed.
struct Replacement {
  // -1 marks a free slot in gReplacements.
  int file = -1;
  // Set by a failed WriteFile, so the commit refuses the file even when the caller ignored the
  // write's result.
  bool failed = false;
  std::string target;
  std::string temp;
};
Replacement gReplacements[MAX_REPLACEMENTS];
std::mutex gReplacementLock;

void SetFolderText(const char* folder)
{
  std::snprintf(gProgramFolder, sizeof gProgramFolder, "%s", folder);
  size_t length = std::strlen(gProgramFolder);
  // Appending needs room for both the slash and the terminator, hence length + 1 rather than
  // length.
  if (length > 0 && gProgramFolder[length - 1] != '/' && length + 1 < sizeof gProgramFolder) {
    gProgramFolder[length] = '/';
    gProgramFolder[length + 1] = 0;
  }
  gProgramFolderSet = true;
}

void FindExecutableFolder()
{
  char path[FOLDER_SIZE];
  // readlink does not terminate its result; the byte held back here leaves room for the zero
  // written below.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) {
    SetFolderText("./");
    return;
  }
  path[length] = 0;
  char* slash = std::strrchr(path, '/');
  // Cuts after the slash, not at it: "/opt/app/run" becomes "/opt/app/".
  if (slash != nullptr)
    slash[1] = 0;
  SetFolderText(path);
}

// "" means the current folder; a folder without a trailing '/' gets one when joined.
std::string JoinPath(const char* folder, const char* name)
{
  std::string path = folder;
  if (!path.empty() && path.back() != '/')
    path += '/';
  return path + name;
}

// The caller must hold gReplacementLock, also while it uses the returned entry. The file >= 0 test
// keeps a handle of -1 from matching a free slot.
Replacement* FindReplacement(int file)
{
  for (Replacement& entry : gReplacements)
    if (entry.file == file && file >= 0)
      return &entry;
  return nullptr;
}

void MarkReplacementFailed(int file)
{
  std::lock_guard<std::mutex> hold(gReplacementLock);
  if (Replacement* entry = FindReplacement(file))
    entry->failed = true;
}

// The folder part of path ("" for a bare name) keeps the temporary file on the same
// file system as its target, so the rename is atomic.
std::string FolderOf(const std::string& path)
{
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A rename changes the folder, not the file, so the folder itself is synced to make the new entry
// survive a crash. This is best effort: a failure here is not reported.
void SyncFolder(const std::string& folder)
{
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

const char* ProgramFolder()
{
  if (!gProgramFolderSet)
    FindExecutableFolder();
  return gProgramFolder;
}

void SetProgramFolder(const char* folder)
{
  if (folder == nullptr || folder[0] == 0)
    FindExecutableFolder();
  else
    SetFolderText(folder);
}

bool FindFileNoCase(const char* folder, const char* name, char* out, size_t outSize)
{
  if (folder == nullptr || name == nullptr || name[0] == 0 || out == nullptr || outSize == 0)
    return false;
  std::string exact = JoinPath(folder, name);
  struct stat info;
  std::string found;
  // An exact match wins over names differing only in case and saves the scan. The scan compares
  // single folder entries, so a name containing '/' can only be found by this test.
  if (stat(exact.c_str(), &info) == 0) {
    found = exact;
  } else {
    DIR* dir = opendir(folder[0] != 0 ? folder : ".");
    if (dir == nullptr)
      return false;
    while (dirent* entry = readdir(dir)) {
      if (strcasecmp(entry->d_name, name) == 0) {
        found = JoinPath(folder, entry->d_name);
        break;
      }
    }
    closedir(dir);
  }
  // The extra byte is the terminator. A path that does not fit fails and leaves out untouched.
  if (found.empty() || found.size() + 1 > outSize)
    return false;
  std::memcpy(out, found.c_str(), found.size() + 1);
  return true;
}

bool MatchWildcardNoCase(const char* pattern, const char* name)
{
  // "*.*" is "every name", with or without a dot, as the data's patterns expect.
  if (std::strcmp(pattern, "*.*") == 0)
    return true;
  // Only the latest '*' is remembered. On a mismatch that star swallows one more character and
  // matching resumes just after it. With "*.dat" and "a.b.dat", the first '.' matches but 'b' is
  // not 'd', so the star grows until ".dat" meets the final ".dat".
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name != 0) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?'
               || (*pattern != 0 && std::tolower(static_cast<unsigned char>(*pattern))
                                        == std::tolower(static_cast<unsigned char>(*name)))) {
      ++pattern;
      ++name;
    } else if (starPattern != nullptr) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  // Stars left over match nothing, so "save*" accepts "save"; any other leftover pattern character
  // means the name was too short.
  while (*pattern == '*')
    ++pattern;
  return *pattern == 0;
}

int ListFolder(const char* folder, const char* pattern, FileVisitor visit, void* user)
{
  if (folder == nullptr || pattern == nullptr || visit == nullptr)
    return -1;
  DIR* dir = opendir(folder[0] != 0 ? folder : ".");
  if (dir == nullptr)
    return -1;
  // Names are gathered and the folder closed before the first visit, so a visitor may add or
  // delete files without disturbing the scan.
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
      continue;
    if (MatchWildcardNoCase(pattern, entry->d_name))
      names.emplace_back(entry->d_name);
  }
  closedir(dir);
  // Folder order is arbitrary, so names are sorted without regard to case. Names equal that way
  // fall back to byte order, giving a fixed result: "A.txt" comes before "a.txt".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int order = strcasecmp(a.c_str(), b.c_str());
    return order != 0 ? order < 0 : a < b;
  });
  int visited = 0;
  for (const std::string& name : names) {
    // Counted before the call, so the visit that stops the listing is included: stopping at the
    // second of five names returns 2.
    ++visited;
    if (!visit(name.c_str(), IsFolder(JoinPath(folder, name.c_str()).c_str()), user))
      break;
  }
  return visited;
}

bool MapFile(const char* path, MappedFile& out)
{
  out = MappedFile{};
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  // mmap rejects a length of zero, so this case succeeds with a null data pointer; callers must go
  // by the return value, not by data.
  if (info.st_size == 0) {   // an empty file maps to an empty span
    close(fd);
    return true;
  }
  void* data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (data == MAP_FAILED)
    return false;
  out.data = static_cast<const u8*>(data);
  out.size = static_cast<size_t>(info.st_size);
  return true;
}

void UnmapFile(MappedFile& file)
{
  if (file.data != nullptr)
    munmap(const_cast<u8*>(file.data), file.size);
  file = MappedFile{};
}

int OpenFile(const char* path, int mode)
{
  if (path == nullptr)
    return -1;
  int flags = O_CLOEXEC;
  switch (mode) {
  case FILE_READ: flags |= O_RDONLY; break;
  case FILE_WRITE: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
  // Without O_CREAT or O_TRUNC, this mode needs an existing file and keeps its contents.
  case FILE_READ_WRITE: flags |= O_RDWR; break;
  default: return -1;
  }
  const bool create = mode == FILE_WRITE;
  // The test hook is consulted only for FILE_WRITE, so opening for reading never uses up a forced
  // failure.
  int fd = create && IsCreationFailed() ? -1 : open(path, flags, 0644);
  if (fd < 0) {
    NoteFileError(errno);
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {   // a folder is not a file
    close(fd);
    return -1;
  }
  return fd;
}

void CloseFile(int file)
{
  if (file >= 0)
    close(file);
}

// Loops because read may return less than asked. A result below size therefore means the end of
// the file was reached; an error gives -1 even after some bytes arrived.
s64 ReadFile(int file, void* buffer, size_t size)
{
  if (file < 0 || (buffer == nullptr && size > 0))
    return -1;
  size_t done = 0;
  while (done < size) {
    ssize_t got = read(file, static_cast<u8*>(buffer) + done, size - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return -1;
    if (got == 0)
      break;
    done += static_cast<size_t>(got);
  }
  return static_cast<s64>(done);
}

s64 WriteFile(int file, const void* buffer, size_t size)
{
  if (file < 0 || (buffer == nullptr && size > 0))
    return -1;
  size_t done = 0;
  while (done < size) {
    ssize_t put = write(file, static_cast<const u8*>(buffer) + done, size - done);
    if (put < 0 && errno == EINTR)
      continue;
    // A write of zero bytes sets no errno and could repeat forever, so it is treated as an I/O
    // error.
    if (put <= 0) {
      NoteFileError(put < 0 ? errno : EIO);
      MarkReplacementFailed(file);
      return -1;
    }
    done += static_cast<size_t>(put);
  }
  return static_cast<s64>(done);
}

s64 SeekFile(int file, s64 offset, int from)
{
  int whence = from == SEEK_FROM_START ? SEEK_SET : from == SEEK_FROM_CURRENT ? SEEK_CUR : SEEK_END;
  // An unknown origin falls through to SEEK_END above, and is rejected here before any seek takes
  // place.
  if (file < 0 || from < SEEK_FROM_START || from > SEEK_FROM_END)
    return -1;
  off_t position = lseek(file, static_cast<off_t>(offset), whence);
  return position < 0 ? -1 : static_cast<s64>(position);
}

s64 GetFileSize(const char* path)
{
  struct stat info;
  if (path == nullptr || stat(path, &info) != 0 || S_ISDIR(info.st_mode))
    return -1;
  return static_cast<s64>(info.st_size);
}

bool GetFileInfo(const char* path, FileInfo& out)
{
  struct stat info;
  if (path == nullptr || stat(path, &info) != 0)
    return false;
  out = FileInfo{};
  out.size = static_cast<s64>(info.st_size);
  out.isFolder = S_ISDIR(info.st_mode);
  struct tm local;
  // Times are local. tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  // If the conversion fails, the date fields keep their FileInfo defaults.
  if (localtime_r(&info.st_mtime, &local) != nullptr) {
    out.year = static_cast<u16>(local.tm_year + 1900);
    out.month = static_cast<u16>(local.tm_mon + 1);
    out.day = static_cast<u16>(local.tm_mday);
    out.hour = static_cast<u16>(local.tm_hour);
    out.minute = static_cast<u16>(local.tm_min);
  }
  return true;
}

bool FileExists(const char* path)
{
  struct stat info;
  return path != nullptr && stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsFolder(const char* path)
{
  struct stat info;
  return path != nullptr && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool DeleteFile(const char* path)
{
  return path != nullptr && unlink(path) == 0;
}

bool MakeFolder(const char* path)
{
  if (path == nullptr)
    return false;
  // The result is ignored because a folder that already exists counts as success; the check below
  // decides. Missing parent folders are not created.
  mkdir(path, 0755);
  return IsFolder(path);
}

int BeginReplaceFile(const char* path)
{
  if (path == nullptr || path[0] == 0)
    return -1;
  // Held to the end, so two threads cannot pick the same free slot before its file field is set.
  std::lock_guard<std::mutex> hold(gReplacementLock);
  Replacement* entry = nullptr;
  for (Replacement& candidate : gReplacements)
    if (candidate.file < 0) {
      entry = &candidate;
      break;
    }
  if (entry == nullptr)
    return -1;
  std::string target = path;
  size_t slash = target.rfind('/');
  std::string baseName = slash == std::string::npos ? target : target.substr(slash + 1);
  // For "data/save.dat" the template is "data/.save.dat.XXXXXX".
  std::string temp = FolderOf(target) + "." + baseName + ".XXXXXX";
  // mkstemp writes the chosen name over the X's, so it needs a writable, terminated buffer.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back(0);
  int fd = IsCreationFailed() ? -1 : mkstemp(name.data());
  if (fd < 0) {
    NoteFileError(errno);
    return -1;
  }
  // mkstemp creates the file readable by its owner only, and the rename would carry that mode over
  // to the target.
  fchmod(fd, 0644);
  // The slot is claimed only once the file exists, so the failures above leave it free.
  entry->file = fd;
  entry->failed = false;
  entry->target = target;
  entry->temp = name.data();
  return fd;
}

bool CommitReplaceFile(int file)
{
  Replacement done;
  {
    std::lock_guard<std::mutex> hold(gReplacementLock);
    Replacement* entry = FindReplacement(file);
    if (entry == nullptr)
      return false;
    // The slot is released before the descriptor is closed. Once closed, the number may be handed
    // to another thread's new file, which must not match this old entry.
    done = *entry;
    *entry = Replacement{};
  }
  // The data must be on disk before the rename makes it the file: a crash in between
  // must leave the old file, never an empty new one.
  bool ok = !done.failed && fsync(file) == 0;
  // After a failed write the reason is already recorded, and errno may since have changed, so it
  // is not overwritten.
  if (!ok && !done.failed)
    NoteFileError(errno);
  if (close(file) != 0 && ok) {
    NoteFileError(errno);
    ok = false;
  }
  if (ok && rename(done.temp.c_str(), done.target.c_str()) != 0) {
    NoteFileError(errno);
    ok = false;
  }
  // The target is untouched on each path that leads here; only the temporary file is removed.
  if (!ok) {
    unlink(done.temp.c_str());
    return false;
  }
  SyncFolder(FolderOf(done.target));
  return true;
}

void AbandonReplaceFile(int file)
{
  Replacement done;
  {
    std::lock_guard<std::mutex> hold(gReplacementLock);
    Replacement* entry = FindReplacement(file);
    if (entry == nullptr)
      return;
    done = *entry;
    *entry = Replacement{};
  }
  close(file);
  unlink(done.temp.c_str());
}

// A size of 0 is valid, even with null data, and replaces the target with an empty file.
bool ReplaceFile(const char* path, const void* data, size_t size)
{
  int file = BeginReplaceFile(path);
  if (file < 0)
    return false;
  if (WriteFile(file, data, size) != static_cast<s64>(size)) {
    AbandonReplaceFile(file);
    return false;
  }
  return CommitReplaceFile(file);
}

// The text belongs to the calling thread and is not cleared by a later success, so read it only
// after a failure.
const char* LastFileError()
{
  return gLastFileError;
}

void FailFileCreation(int error, int times)
{
  // The error is stored before the count, so a thread that sees the new count also finds its error
  // code.
  gFailedCreationError = error;
  gFailedCreations = times;
}

}  // namespace plat
