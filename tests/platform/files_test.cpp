// files_test.cpp -- case-free lookup, wildcard listings, mappings and safe replacement.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Each test builds its own temporary folder, calls the platform file functions on it and checks
// both what they return and what they leave on disk. ListNames collects a listing through a
// callback and marks folders with a trailing '/'. It also checks that the returned count equals
// the number of visits. The replacement tests use it with "*" to show that no temporary file stays
// beside the real one. The program folder is shared by the whole process, so its test puts the
// default back at the end.
std::vector<std::string> ListNames(const std::string& folder, const char* pattern)
{
  std::vector<std::string> names;
  // The callback captures nothing, so the vector reaches it through the user pointer. Returning
  // true keeps the walk going.
  int count = plat::ListFolder(folder.c_str(), pattern, [](const char* name, bool isFolder, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + (isFolder ? "/" : ""));
    return true;
  }, &names);
  EXPECT_EQ(count, static_cast<int>(names.size()));
  return names;
}

TEST(Files, FindFileNoCaseMatchesAnySpelling)
{
  TempFolder temp;
  temp.Put("ZRequip.eqp", "x");
  char out[512];
  ASSERT_TRUE(plat::FindFileNoCase(temp.Path().c_str(), "zrequip.EQP", out, sizeof out));
  // The result carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(std::string(out), temp.Join("ZRequip.eqp"));
  EXPECT_FALSE(plat::FindFileNoCase(temp.Path().c_str(), "zrequip.txt", out, sizeof out));
  // The folder without its '/' is joined properly.
  std::string bare = temp.Path().substr(0, temp.Path().size() - 1);
  ASSERT_TRUE(plat::FindFileNoCase(bare.c_str(), "ZREQUIP.eqp", out, sizeof out));
  EXPECT_EQ(std::string(out), temp.Join("ZRequip.eqp"));
  // Too small a buffer fails rather than cutting the path.
  EXPECT_FALSE(plat::FindFileNoCase(temp.Path().c_str(), "zrequip.eqp", out, 8));
}

TEST(Files, WildcardsIgnoreCase)
{
  struct Case { const char* pattern; const char* name; bool match; };
  // '?' takes exactly one character, so "a?c" rejects "ac". In "*.*avi" the first star takes
  // "intro" and the second takes nothing. "*.*" has to match "noext" although that name has no
  // dot, so it cannot be read literally.
  const Case cases[] = {
      {"*.scn", "War.SCN", true},  {"*.scn", "war.scn.bak", false}, {"map*.s16", "MAP0100.S16", true},
      {"*.*avi", "intro.avi", true}, {"*.*avi", "intro.mov", false}, {"a?c", "ABC", true},
      {"a?c", "ac", false},        {"*", "", true},                   {"*.*", "noext", true},
      {"scen*", "scenario_m.txt", true}, {"*_m.txt", "x_u.txt", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::MatchWildcardNoCase(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Files, ListFolderSortsAndFilters)
{
  TempFolder temp;
  temp.Put("b.scn", "1");
  temp.Put("A.SCN", "1");
  temp.Put("c.txt", "1");
  // Putting a file inside makes a folder whose own name fits "*.scn", so the listing has to filter
  // folders by the pattern too.
  temp.Put("sub.scn/inner", "1");
  // b.scn was created before A.SCN, so this order comes from sorting and not from creation.
  EXPECT_EQ(ListNames(temp.Path(), "*.scn"), (std::vector<std::string>{"A.SCN", "b.scn", "sub.scn/"}));
  EXPECT_EQ(ListNames(temp.Path(), "*.bin"), std::vector<std::string>{});
  // A missing folder gives -1, which keeps it apart from an existing folder where nothing matches,
  // whose count is 0.
  EXPECT_EQ(plat::ListFolder(temp.Join("missing").c_str(), "*", [](const char*, bool, void*) { return true; }, nullptr), -1);
  // The visitor can stop the walk.
  int seen = plat::ListFolder(temp.Path().c_str(), "*", [](const char*, bool, void*) { return false; }, nullptr);
  // The entry on which the visitor stops is counted, so the result is 1 and not 0.
  EXPECT_EQ(seen, 1);
}

TEST(Files, MapFileGivesTheBytesReadOnly)
{
  TempFolder temp;
  temp.Put("data.bin", std::vector<u8>{1, 2, 3, 250});
  temp.Put("empty.bin", std::vector<u8>{});
  plat::MappedFile mapped;
  ASSERT_TRUE(plat::MapFile(temp.Join("data.bin").c_str(), mapped));
  ASSERT_EQ(mapped.size, 4u);
  // The bytes are copied into a vector for comparison while the mapping is still open, because
  // mapped.data is reset by the unmapping below.
  EXPECT_EQ(std::vector<u8>(mapped.data, mapped.data + 4), (std::vector<u8>{1, 2, 3, 250}));
  plat::UnmapFile(mapped);
  EXPECT_EQ(mapped.data, nullptr);
  // An empty file maps successfully with size 0, so callers must tell it from a missing file by
  // the return value, not by the size.
  ASSERT_TRUE(plat::MapFile(temp.Join("empty.bin").c_str(), mapped));
  EXPECT_EQ(mapped.size, 0u);
  EXPECT_FALSE(plat::MapFile(temp.Join("none.bin").c_str(), mapped));
  EXPECT_FALSE(plat::MapFile(temp.Path().c_str(), mapped));   // a folder
}

TEST(Files, PlainFileAccess)
{
  TempFolder temp;
  std::string path = temp.Join("f.bin");
  int file = plat::OpenFile(path.c_str(), plat::FILE_WRITE);
  ASSERT_GE(file, 0);
  EXPECT_EQ(plat::WriteFile(file, "abcdef", 6), 6);
  plat::CloseFile(file);
  EXPECT_EQ(plat::GetFileSize(path.c_str()), 6);
  EXPECT_TRUE(plat::FileExists(path.c_str()));
  EXPECT_FALSE(plat::IsFolder(path.c_str()));

  file = plat::OpenFile(path.c_str(), plat::FILE_READ);
  ASSERT_GE(file, 0);
  // Zero filling leaves a terminator behind the four bytes read below, which the std::string
  // comparison needs.
  char buffer[8] = {};
  EXPECT_EQ(plat::SeekFile(file, 2, plat::SEEK_FROM_START), 2);
  // Eight bytes are asked for, but from position 2 of a 6-byte file just 4 remain.
  EXPECT_EQ(plat::ReadFile(file, buffer, sizeof buffer), 4);   // stops at the end
  EXPECT_EQ(std::string(buffer), "cdef");
  // Seeking returns the new position counted from the start: 6 - 1 = 5.
  EXPECT_EQ(plat::SeekFile(file, -1, plat::SEEK_FROM_END), 5);
  EXPECT_EQ(plat::WriteFile(file, "x", 1), -1);   // opened for reading only
  plat::CloseFile(file);

  EXPECT_EQ(plat::OpenFile(temp.Join("none").c_str(), plat::FILE_READ), -1);
  EXPECT_EQ(plat::OpenFile(temp.Path().c_str(), plat::FILE_READ), -1);
  EXPECT_EQ(plat::GetFileSize(temp.Join("none").c_str()), -1);
  EXPECT_TRUE(plat::MakeFolder(temp.Join("SAVE").c_str()));
  EXPECT_TRUE(plat::MakeFolder(temp.Join("SAVE").c_str()));   // already there
  EXPECT_TRUE(plat::IsFolder(temp.Join("SAVE").c_str()));
  EXPECT_TRUE(plat::DeleteFile(path.c_str()));
  EXPECT_FALSE(plat::FileExists(path.c_str()));
}

TEST(Files, ReplaceFileSwapsWholeFilesOnly)
{
  TempFolder temp;
  std::string path = temp.Join("save.sav");
  temp.Put("save.sav", "old contents");
  ASSERT_TRUE(plat::ReplaceFile(path.c_str(), "new", 3));
  // The new contents are shorter than the old twelve bytes, so an overwrite in place without
  // truncation would show a leftover tail.
  EXPECT_EQ(temp.Get("save.sav"), (std::vector<u8>{'n', 'e', 'w'}));
  EXPECT_EQ(ListNames(temp.Path(), "*"), std::vector<std::string>{"save.sav"});   // no temp left

  // An abandoned replacement leaves the old file and no temporary file.
  int file = plat::BeginReplaceFile(path.c_str());
  ASSERT_GE(file, 0);
  EXPECT_EQ(plat::WriteFile(file, "half", 4), 4);
  plat::AbandonReplaceFile(file);
  EXPECT_EQ(temp.Get("save.sav"), (std::vector<u8>{'n', 'e', 'w'}));
  EXPECT_EQ(ListNames(temp.Path(), "*"), std::vector<std::string>{"save.sav"});

  // A folder that does not exist cannot take the temporary file.
  EXPECT_FALSE(plat::ReplaceFile(temp.Join("none/x.sav").c_str(), "x", 1));
}

TEST(Files, ReplaceFileKeepsOldFileWhenAWriteFails)
{
  TempFolder temp;
  std::string path = temp.Join("ZRequip.eqp");
  temp.Put("ZRequip.eqp", "precious");
  // Let the file system refuse anything past 1 KB: the write fails part-way.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  // Just the soft limit is lowered. The hard limit stays, so the old value can be restored below
  // without privileges.
  small.rlim_cur = 1024;
  // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
  // the write returns an error instead.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::vector<u8> big(4096, 7);
  bool replaced = plat::ReplaceFile(path.c_str(), big.data(), big.size());
  int file = plat::BeginReplaceFile(path.c_str());
  // The first 100 bytes fit under the limit of 1024 and succeed. The next 4096 do not, so the
  // commit below follows one good and one failed write.
  bool wroteSmall = plat::WriteFile(file, big.data(), 100) == 100;
  bool wroteBig = plat::WriteFile(file, big.data(), big.size()) == static_cast<s64>(big.size());
  bool committed = plat::CommitReplaceFile(file);   // a failed write spoils the commit
  // The limit holds for the whole process, so results are kept in variables and the limit is
  // lifted before anything is reported or read back.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(replaced);
  EXPECT_TRUE(wroteSmall);
  EXPECT_FALSE(wroteBig);
  EXPECT_FALSE(committed);
  EXPECT_EQ(temp.Get("ZRequip.eqp"), (std::vector<u8>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
  EXPECT_EQ(ListNames(temp.Path(), "*"), std::vector<std::string>{"ZRequip.eqp"});
}

TEST(Files, ProgramFolderEndsInSlashAndCanBeSet)
{
  plat::SetProgramFolder(nullptr);
  // The default is copied into a string because it is compared again after the folder has been
  // changed and reset.
  std::string folder = plat::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(plat::IsFolder(folder.c_str()));
  plat::SetProgramFolder("/tmp/game");
  EXPECT_STREQ(plat::ProgramFolder(), "/tmp/game/");
  plat::SetProgramFolder(nullptr);
  EXPECT_EQ(std::string(plat::ProgramFolder()), folder);
}

}  // namespace
