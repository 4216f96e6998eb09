// files.h -- the program folder, folder search, whole-file mapping and plain file access.
//
// Paths use '/'. Names are looked up without regard to case, since the data's spellings
// differ in case. Writes that replace a file go through ReplaceFile, so a failed write
// never destroys the old file.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace plat {

// The executable's folder, ending in '/'. Tests may point it elsewhere.
const char* ProgramFolder();
void SetProgramFolder(const char* folder);

// Finds the real name of folder/name, matching the name without regard to case.
// Writes folder + the found name into out. False when nothing matches or out is too small.
bool FindFileNoCase(const char* folder, const char* name, char* out, size_t outSize);

// Lists the names in folder that match pattern ('*' and '?', without regard to case),
// sorted by name. Calls visit for each; stops early when visit returns false.
// Returns the number of names visited, or -1 when the folder cannot be read.
using FileVisitor = bool (*)(const char* name, bool isFolder, void* user);
int ListFolder(const char* folder, const char* pattern, FileVisitor visit, void* user);
bool MatchWildcardNoCase(const char* pattern, const char* name);

// A read-only mapping of a whole file.
struct MappedFile {
  const u8* data = nullptr;
  size_t size = 0;
  void* handle = nullptr;
};
bool MapFile(const char* path, MappedFile& out);
void UnmapFile(MappedFile& file);

// Plain files. Handles are small integers; -1 is none.
enum : int { FILE_READ = 0, FILE_WRITE = 1, FILE_READ_WRITE = 2 };   // FILE_WRITE creates or truncates
enum : int { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };
int OpenFile(const char* path, int mode);
void CloseFile(int file);
s64 ReadFile(int file, void* buffer, size_t size);          // bytes read, -1 on error
s64 WriteFile(int file, const void* buffer, size_t size);   // bytes written, -1 on error
s64 SeekFile(int file, s64 offset, int from);               // new position, -1 on error
s64 GetFileSize(const char* path);                          // -1 when missing

// Size and last write (local time: year e.g. 2026, month 1-12) of a file or folder.
struct FileInfo {
  s64 size = 0;
  bool isFolder = false;
  u16 year = 0, month = 0, day = 0, hour = 0, minute = 0;
};
bool GetFileInfo(const char* path, FileInfo& out);
bool FileExists(const char* path);
bool IsFolder(const char* path);
bool DeleteFile(const char* path);
bool MakeFolder(const char* path);   // true when it exists afterwards

// Writes data to a temporary file beside path and renames it over path only when every
// byte was written.
bool ReplaceFile(const char* path, const void* data, size_t size);

// The same in steps: BeginReplaceFile opens a temporary file beside path for writing (a
// handle for WriteFile, -1 on failure). CommitReplaceFile flushes it to disk, closes it
// and renames it over path; when any WriteFile on it failed, or the flush or rename
// fails, it removes the temporary file and returns false. AbandonReplaceFile closes and
// removes it. At most 16 replacements are open at a time.
int BeginReplaceFile(const char* path);
bool CommitReplaceFile(int file);
void AbandonReplaceFile(int file);

// Why the last failed open, create, write or commit of this thread failed: the system's
// text ("Permission denied"), or "" when nothing failed yet.
const char* LastFileError();

// Tests: the next `times` file creations (BeginReplaceFile, OpenFile for writing) fail with
// the system error `error`, as in a folder that cannot be written (even by root).
void FailFileCreation(int error, int times = 1);

}  // namespace plat
