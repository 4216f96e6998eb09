// game_files.h -- the game folders, path builders, whole-file loads, safe file creation,
// file-name edits and folder listings.
//
// The folders are set once by InitGamePaths and end in '/'. Names inside them are matched
// without regard to case. A created file is written under a temporary name beside its
// target and renamed over it only when every write succeeded (CommitGameFile), so a
// failed save never destroys the old file. All file-name edits act on the part after the
// last '/', never on a dot in a folder name.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int GAME_PATH_SIZE = 1024;   // every folder and built path, with its terminator
constexpr int SCRATCH_TEXT_SIZE = 1500;

extern char gExeDir[GAME_PATH_SIZE];
extern char gSaveDir[GAME_PATH_SIZE];
extern char gUserDir[GAME_PATH_SIZE];
extern char gScenDir[GAME_PATH_SIZE];
extern char gWavDir[GAME_PATH_SIZE];
extern char gCineDir[GAME_PATH_SIZE];
extern char gMapDir[GAME_PATH_SIZE];

// The language of the text files, set by start-up from lang.cfg.
enum : s32 { LANGUAGE_GERMAN = 7, LANGUAGE_ENGLISH = 9, LANGUAGE_FRENCH = 12 };
extern s32 gLanguageId;

// out := name + ".deu" (German), ".fra" (French) or ".txt". False when it does not fit.
bool AddLanguageExtension(const char* name, char* out, size_t outSize);

// One shared buffer for built paths, parser tokens and formatted texts. Its content is
// lost as soon as any other operation runs.
extern char gScratchText[SCRATCH_TEXT_SIZE];

// Sets every folder from the program folder (plat::ProgramFolder). cine and map are the
// program folder's own; there are no removable drives to fall back on. False only when
// the program folder is unknown.
bool InitGamePaths();

// out := folder + name. False (out emptied) when the result does not fit outSize.
bool MakeExePath(const char* name, char* out, size_t outSize);
bool MakeMapPath(const char* name, char* out, size_t outSize);
bool MakeScenPath(const char* name, char* out, size_t outSize);
bool MakeCinePath(const char* name, char* out, size_t outSize);
bool MakeSavePath(const char* name, char* out, size_t outSize);
bool MakeUserPath(const char* name, char* out, size_t outSize);
bool MakeWavPath(const char* name, char* out, size_t outSize);
template <size_t N> bool MakeExePath(const char* name, char (&out)[N]) { return MakeExePath(name, out, N); }
template <size_t N> bool MakeMapPath(const char* name, char (&out)[N]) { return MakeMapPath(name, out, N); }
template <size_t N> bool MakeScenPath(const char* name, char (&out)[N]) { return MakeScenPath(name, out, N); }
template <size_t N> bool MakeCinePath(const char* name, char (&out)[N]) { return MakeCinePath(name, out, N); }
template <size_t N> bool MakeSavePath(const char* name, char (&out)[N]) { return MakeSavePath(name, out, N); }
template <size_t N> bool MakeUserPath(const char* name, char (&out)[N]) { return MakeUserPath(name, out, N); }
template <size_t N> bool MakeWavPath(const char* name, char (&out)[N]) { return MakeWavPath(name, out, N); }

// Folder kinds of LoadGameFile; any other value takes the name as a full path.
enum : int { FOLDER_FULL_PATH = 0, FOLDER_MAP = 1, FOLDER_EXE = 2, FOLDER_SCEN = 3, FOLDER_SAVE = 4, FOLDER_USER = 5 };

// out := the real path of path: as it stands when it exists, else with its file name
// matched without regard to case. False when there is no such file (out holds path).
bool ResolveGamePath(const char* path, char* out, size_t outSize);

// Opens an existing file (name matched without regard to case) for reading only, or for
// appending. A plat file handle, -1 when it cannot be opened.
int OpenGameFile(const char* path);
int OpenGameFileAppend(const char* path);

// Starts writing path: the bytes go to a temporary file beside it. On failure shows the
// box "unable to create %s \n" titled "ERROR" and returns -1. WriteGameFile fails (and
// marks the file failed) unless all bytes were written. CommitGameFile closes the file
// and, when every write succeeded, renames it over path; otherwise it removes it and
// returns false. AbandonGameFile removes the temporary file. Main thread only.
int CreateGameFile(const char* path);
bool WriteGameFile(int file, const void* data, size_t size);
bool CommitGameFile(int file);
void AbandonGameFile(int file);

// Writes a whole image as path through CreateGameFile/CommitGameFile.
bool SaveGameFile(const char* path, const void* data, size_t size);

// Reads a whole file from the folder of kind. *outSize gets the file's size, or -1 when it
// is missing or unreadable. With a null buffer it allocates size + 1 zeroed bytes (freed
// by the caller with std::free), so a text is terminated; with a buffer it fails when the
// file holds more than capacity bytes. An empty file gives null with *outSize 0. A file in
// the language's extension (.deu, .fra) that is missing is read from its English .txt
// file, with a log line.
u8* LoadGameFile(const char* name, int kind, s64* outSize, u8* buffer, size_t capacity);

// Reads a whole member of the open archive, like LoadGameFile: *outSize gets its size (-1
// when missing); a null buffer allocates size bytes (freed with std::free); a buffer must
// hold capacity >= size bytes. A member of size 0 gives null.
u8* LoadPackedFile(const char* name, s64* outSize, u8* buffer, size_t capacity);

// File-name edits, in place, on the part after the last '/'.
void StripExtension(char* name);                        // cut at the file name's last '.'
// Strips the extension and appends the language extension; false when it does not fit.
bool MakeLanguageFileName(char* name, size_t nameSize);
void RemoveNameSuffix(char* name);                      // "scen_m.txt" -> "scen.txt"
bool InsertNameSuffix(char* name, size_t nameSize, const char* suffix);   // "scen.txt" + "_u"
bool GetFileNamePart(const char* path, char* out, size_t outSize);
void ParentFolder(char* path);                          // "a/b/c/" -> "a/b/"
bool AppendSubfolder(char* path, size_t pathSize, const char* name);   // adds name + '/'

// True when name can become a path inside a game folder: not empty, no '/' or '\\',
// no "..", and shorter than maxSize.
bool IsPlainFileName(const char* name, size_t maxSize);

// One listed file. A memory record (it owns heap strings), not a file image.
constexpr u32 FILE_ATTR_FOLDER = 0x10;
struct FileListEntry {
  char* name;      // heap, owned by the entry
  char* title;     // heap, filled by the save screen
  u8 spare;
  u32 attributes;  // FILE_ATTR_FOLDER for a folder
  u32 sizeHigh;
  u32 sizeLow;
  u16 year;        // last write, local time
  u16 month;
  u16 day;
  u16 hour;
  u16 minute;
};

// Lists folder + pattern ('*' and '?', case-insensitive) into entries[0 .. capacity-1],
// sorted by name, skipping "." and ".." (and everything but folders when foldersOnly).
// Returns the count; 0 (logged "ERROR : No %s files \n") when nothing matches.
int ListFiles(FileListEntry* entries, int capacity, const char* folder, const char* pattern,
              bool foldersOnly);
void FreeFileList(FileListEntry* entries, int count);
