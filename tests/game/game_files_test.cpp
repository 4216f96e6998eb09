// game_files_test.cpp -- game folders, whole-file loads, safe creation, name edits, listings.
#include "game/game_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/archive.h"
#include "game/archive_writer.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "tests/support/temp_folder.h"

namespace {

// Points the program folder at a fresh temporary folder for one test.
class GameFolders : public ::testing::Test {
protected:
  // InitGamePaths builds its folders from the program folder set here. It picks up the spelling
  // found on disk, so the tests create their files before calling it.
  void SetUp() override
  {
    plat::SetProgramFolder(temp.Path().c_str());
    StartLogCapture();
  }
  // These settings are global and outlive the test, so they are reset for whichever test runs
  // next.
  void TearDown() override
  {
    StopLogCapture();
    plat::SetProgramFolder(nullptr);
    gLanguageId = LANGUAGE_ENGLISH;
  }
  TempFolder temp;
};

TEST_F(GameFolders, FoldersTakeTheRealSpellingAndPathsAreBounded)
{
  // Creating the file also creates its folder, in lower case, which must win over the usual
  // spelling SCENZR.
  temp.Put("scenzr/a.scn", "x");
  ASSERT_TRUE(InitGamePaths());
  EXPECT_EQ(std::string(gExeDir), temp.Path());
  EXPECT_EQ(std::string(gScenDir), temp.Join("scenzr/"));
  EXPECT_EQ(std::string(gSaveDir), temp.Join("SAVE/"));   // missing: the usual spelling
  EXPECT_EQ(std::string(gMapDir), temp.Join("map/"));
  EXPECT_EQ(std::string(gCineDir), temp.Join("cine/"));

  char path[GAME_PATH_SIZE];
  ASSERT_TRUE(MakeScenPath("a.scn", path));
  EXPECT_EQ(std::string(path), temp.Join("scenzr/a.scn"));
  // Only the path is built: neither the WAVN folder nor the file has to exist.
  ASSERT_TRUE(MakeWavPath("5.wav", path));
  EXPECT_EQ(std::string(path), temp.Join("WAVN/5.wav"));
  // A path that does not fit yields an empty string, not a shortened path that might name another
  // file.
  char small[8];
  EXPECT_FALSE(MakeSavePath("quick.sav", small));
  EXPECT_STREQ(small, "");
}

// The size tells the failures apart, since they all return null: the real size when the buffer is
// too small, 0 for an empty file and -1 for a missing one.
TEST_F(GameFolders, LoadGameFileChecksSizeAndCapacity)
{
  temp.Put("SCENZR/War.MAP", std::string("abcdef"));
  temp.Put("SCENZR/empty.txt", std::string());
  ASSERT_TRUE(InitGamePaths());

  s64 size = 0;
  // A null buffer asks for an allocated one, which the caller must free. It holds an extra zero
  // after the data, so text can be used as a string.
  u8* data = LoadGameFile("war.map", FOLDER_SCEN, &size, nullptr, 0);   // any spelling
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 6);
  EXPECT_STREQ(reinterpret_cast<char*>(data), "abcdef");   // terminated
  std::free(data);

  // A buffer of exactly the file's size is enough: the extra zero is added only to allocated
  // buffers.
  u8 exact[6];
  EXPECT_EQ(LoadGameFile("war.map", FOLDER_SCEN, &size, exact, sizeof exact), exact);
  u8 tooSmall[5] = {};
  EXPECT_EQ(LoadGameFile("war.map", FOLDER_SCEN, &size, tooSmall, sizeof tooSmall), nullptr);
  EXPECT_EQ(size, 6);
  EXPECT_TRUE(LogContains("ERROR : LoadGameFile"));
  EXPECT_EQ(tooSmall[0], 0);   // nothing read into a buffer that cannot hold it

  EXPECT_EQ(LoadGameFile("empty.txt", FOLDER_SCEN, &size, nullptr, 0), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(LoadGameFile("none.txt", FOLDER_SCEN, &size, nullptr, 0), nullptr);
  EXPECT_EQ(size, -1);
  // With this folder value the name is taken as a complete path and no game folder is put in
  // front.
  std::string full = temp.Join("SCENZR/War.MAP");
  data = LoadGameFile(full.c_str(), FOLDER_FULL_PATH, &size, nullptr, 0);
  EXPECT_NE(data, nullptr);
  std::free(data);
}

TEST_F(GameFolders, CreatedFilesReplaceTheOldOneOnlyWhenComplete)
{
  temp.Put("SAVE/Quick.sav", std::string("old"));
  ASSERT_TRUE(InitGamePaths());
  char path[GAME_PATH_SIZE];
  ASSERT_TRUE(MakeSavePath("quick.sav", path));

  // What is written stays apart from the existing file until the commit, so abandoning it leaves
  // the old contents in place.
  int file = CreateGameFile(path);
  ASSERT_GE(file, 0);
  EXPECT_TRUE(WriteGameFile(file, "half", 4));
  AbandonGameFile(file);
  EXPECT_EQ(temp.Get("SAVE/Quick.sav"), (std::vector<u8>{'o', 'l', 'd'}));

  // A failed write spoils the commit.
  file = CreateGameFile(path);
  ASSERT_GE(file, 0);
  // Null data with a length of 4 makes the write fail. The file remembers this, so the commit
  // refuses even though the caller carried on.
  EXPECT_FALSE(WriteGameFile(file, nullptr, 4));
  EXPECT_FALSE(CommitGameFile(file));
  EXPECT_EQ(temp.Get("SAVE/Quick.sav"), (std::vector<u8>{'o', 'l', 'd'}));

  // A complete write replaces the existing spelling; no twin file appears.
  ASSERT_TRUE(SaveGameFile(path, "new!", 4));
  EXPECT_EQ(temp.Get("SAVE/Quick.sav"), (std::vector<u8>{'n', 'e', 'w', '!'}));
  EXPECT_FALSE(temp.Has("SAVE/quick.sav"));

  // Counted beforehand, so the check below sees exactly one new message box, whatever was shown
  // earlier.
  const size_t boxes = plat::headless::MessageBoxesShown().size();
  // The folder does not exist, so creation fails with -1 and the player is told which path was at
  // fault.
  const std::string nowhere = temp.Join("nowhere/x.sav");
  EXPECT_EQ(CreateGameFile(nowhere.c_str()), -1);
  ASSERT_EQ(plat::headless::MessageBoxesShown().size(), boxes + 1);
  EXPECT_EQ(plat::headless::MessageBoxesShown().back().caption, "ERROR");
  EXPECT_EQ(plat::headless::MessageBoxesShown().back().text, "unable to create " + nowhere + " \n");
}

TEST_F(GameFolders, OpenedFilesAreReadOnly)
{
  temp.Put("ZRequip.eqp", std::string("data"));
  ASSERT_TRUE(InitGamePaths());
  char path[GAME_PATH_SIZE];
  // The spelling differs from the file on disk in both name and extension, yet the file is found.
  ASSERT_TRUE(MakeExePath("zrequip.EQP", path));
  int file = OpenGameFile(path);
  ASSERT_GE(file, 0);
  // A handle from OpenGameFile refuses writes; the append handle below accepts them and adds at
  // the end, turning "data" into "data!".
  EXPECT_EQ(plat::WriteFile(file, "x", 1), -1);
  plat::CloseFile(file);
  file = OpenGameFileAppend(path);
  ASSERT_GE(file, 0);
  EXPECT_EQ(plat::WriteFile(file, "!", 1), 1);
  plat::CloseFile(file);
  EXPECT_EQ(temp.Get("ZRequip.eqp"), (std::vector<u8>{'d', 'a', 't', 'a', '!'}));
}

TEST(PackedFiles, LoadPackedFileChecksCapacity)
{
  const u8 shape[] = {1, 2, 3, 4, 5};
  // The second member has a length of zero, which must be told apart from a member that is not in
  // the archive.
  const ArchiveMember members[] = {{"hex.s16", shape, sizeof shape}, {"empty.s16", shape, 0}};
  std::vector<u8> image;
  ASSERT_TRUE(WriteArchiveImage(members, image));
  ASSERT_TRUE(OpenArchiveImage(image, ARCHIVE_HANDLES));
  StartLogCapture();
  s64 size = 0;
  u8* data = LoadPackedFile("HEX.S16", &size, nullptr, 0);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(std::vector<u8>(data, data + 5), std::vector<u8>(shape, shape + 5));
  std::free(data);
  u8 small[4] = {};
  // Four bytes cannot hold the five-byte member. The load fails before copying, so the buffer
  // keeps its zeros.
  EXPECT_EQ(LoadPackedFile("hex.s16", &size, small, sizeof small), nullptr);
  EXPECT_TRUE(LogContains("ERROR : LoadPackedFile"));
  EXPECT_EQ(small[0], 0);
  // An empty and an absent member both return null; the size of 0 or -1 tells which it was.
  EXPECT_EQ(LoadPackedFile("empty.s16", &size, nullptr, 0), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(LoadPackedFile("none.s16", &size, nullptr, 0), nullptr);
  EXPECT_EQ(size, -1);
  // Every handle went back to the pool.
  for (int i = 0; i < ARCHIVE_HANDLES + 2; ++i) {
    // The loop makes two more loads than there are handles, so a handle kept by each load, or by
    // the failed ones above, would exhaust the pool and return null.
    data = LoadPackedFile("hex.s16", &size, nullptr, 0);
    ASSERT_NE(data, nullptr);
    std::free(data);
  }
  StopLogCapture();
  // The open archive is global and this test has no fixture to close it.
  CloseArchive();
}

TEST(GameFileNames, EditsActOnTheFileNameOnly)
{
  struct Case { const char* op; const char* in; const char* out; };
  // Strip cuts at the last dot only. Remove drops an underscore and one letter before the
  // extension, but keeps a name that would end up empty, as with "_m.txt". Insert leaves a name
  // without an extension unchanged and still reports success. Parent gives the same result with or
  // without a trailing slash. Dots and underscores in folder names are ignored throughout.
  const Case cases[] = {
      {"strip", "/home/u/.local/game/SCENZR/scen", "/home/u/.local/game/SCENZR/scen"},
      {"strip", "/a.b/scen.scn", "/a.b/scen"},
      {"strip", "x.tar.gz", "x.tar"},
      {"remove", "a_m.txt", "a.txt"},
      {"remove", "_m.txt", "_m.txt"},
      {"remove", "ab.txt", "ab.txt"},
      {"remove", "/g/.x_y/scen", "/g/.x_y/scen"},
      {"remove", "/g/SCENZR/war_u.txt", "/g/SCENZR/war.txt"},
      {"insert", "scen.txt", "scen_u.txt"},
      {"insert", "/a.b/scen", "/a.b/scen"},
      {"parent", "/a/b/c/", "/a/b/"},
      {"parent", "/a/b/c", "/a/b/"},
  };
  for (const Case& c : cases) {
    char name[64];
    // The edits work in place, so each case gets a writable copy of its input.
    std::snprintf(name, sizeof name, "%s", c.in);
    if (std::strcmp(c.op, "strip") == 0)
      StripExtension(name);
    else if (std::strcmp(c.op, "remove") == 0)
      RemoveNameSuffix(name);
    else if (std::strcmp(c.op, "insert") == 0)
      EXPECT_TRUE(InsertNameSuffix(name, sizeof name, "_u"));
    else
      ParentFolder(name);
    EXPECT_STREQ(name, c.out) << c.op << " " << c.in;
  }
  // Eight characters and the terminator fill the array, while "scen_u.txt" needs 11 bytes. The
  // failed edit must leave the name whole.
  char tight[9] = "scen.txt";
  EXPECT_FALSE(InsertNameSuffix(tight, sizeof tight, "_u"));   // would not fit
  EXPECT_STREQ(tight, "scen.txt");

  char out[16];
  EXPECT_TRUE(GetFileNamePart("/a/b/War.scn", out, sizeof out));
  EXPECT_STREQ(out, "War.scn");
  EXPECT_FALSE(GetFileNamePart(nullptr, out, sizeof out));
  // "/a/cine/" takes 9 of the 16 bytes with its terminator. Adding "much-too-long/" would need 23,
  // so the second call fails and changes nothing.
  char folder[16] = "/a/";
  EXPECT_TRUE(AppendSubfolder(folder, sizeof folder, "cine"));
  EXPECT_STREQ(folder, "/a/cine/");
  EXPECT_FALSE(AppendSubfolder(folder, sizeof folder, "much-too-long"));
  EXPECT_STREQ(folder, "/a/cine/");
}

TEST(GameFileNames, LanguageExtensionFollowsTheLanguage)
{
  char name[32] = "/x.y/ZRequip.eqp";
  gLanguageId = LANGUAGE_FRENCH;
  // This call replaces the existing extension in place, whereas AddLanguageExtension writes the
  // extended name to a separate buffer.
  EXPECT_TRUE(MakeLanguageFileName(name, sizeof name));
  EXPECT_STREQ(name, "/x.y/ZRequip.fra");
  gLanguageId = LANGUAGE_GERMAN;
  char out[32];
  EXPECT_TRUE(AddLanguageExtension("ZRGui", out, sizeof out));
  EXPECT_STREQ(out, "ZRGui.deu");
  // Ends on English, which also puts the global language back, as this test does not use the
  // fixture.
  gLanguageId = LANGUAGE_ENGLISH;
  EXPECT_TRUE(AddLanguageExtension("ZRGui", out, sizeof out));
  EXPECT_STREQ(out, "ZRGui.txt");
  // "ZRGui.txt" needs 10 bytes with its terminator.
  EXPECT_FALSE(AddLanguageExtension("ZRGui", out, 6));
}

TEST(GameFileNames, PlainFileNames)
{
  struct Case { const char* name; bool plain; };
  // The limit is a buffer size that includes the terminator: with 20, a name of 19 characters
  // passes and one of 20 does not. Either kind of slash makes a name not plain, as does an empty
  // name.
  const Case cases[] = {
      {"war.map", true}, {"", false}, {"../war.map", false}, {"a/b", false},
      {"a\\b", false},   {"/etc/passwd", false}, {"exactly-19-chars-xx", true},
      {"exactly-20-chars-xxx", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPlainFileName(c.name, 20), c.plain) << c.name;
  EXPECT_FALSE(IsPlainFileName(nullptr, 20));
}

TEST_F(GameFolders, ListFilesIsBoundedSortedAndFiltered)
{
  temp.Put("SAVE/b.sav", std::string("12"));
  temp.Put("SAVE/A.SAV", std::string("1"));
  temp.Put("SAVE/c.sav", std::string("1"));
  temp.Put("SAVE/d.txt", std::string("1"));
  // This creates a folder whose own name fits "*.sav", to check that matching the pattern does not
  // make a folder count as a file.
  temp.Put("SAVE/camp.sav/x", std::string("1"));
  ASSERT_TRUE(InitGamePaths());
  // Zeroed so that the names start out null before the first listing fills them.
  FileListEntry entries[3] = {};
  int count = ListFiles(entries, 3, gSaveDir, "*.sav", false);
  ASSERT_EQ(count, 3);   // the fourth match does not fit
  // The pattern matches without regard to case, so "*.sav" also finds the upper-case extension.
  EXPECT_STREQ(entries[0].name, "A.SAV");
  EXPECT_STREQ(entries[1].name, "b.sav");
  EXPECT_EQ(entries[1].sizeLow, 2u);
  EXPECT_GE(entries[1].year, 2000);
  EXPECT_STREQ(entries[2].name, "c.sav");
  EXPECT_EQ(entries[2].attributes & FILE_ATTR_FOLDER, 0u);

  // The last argument selects folders instead of files, so of everything in SAVE only camp.sav is
  // listed.
  count = ListFiles(entries, 3, gSaveDir, "*", true);   // a listing reuses the entries
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(entries[0].name, "camp.sav");
  EXPECT_NE(entries[0].attributes & FILE_ATTR_FOLDER, 0u);
  // The whole array is passed although the last listing filled one entry. The names are set to
  // null, so no stale pointer remains.
  FreeFileList(entries, 3);
  EXPECT_EQ(entries[0].name, nullptr);

  // Finding nothing returns 0 and is logged; a null list also returns 0 and is not written to.
  EXPECT_EQ(ListFiles(entries, 3, gSaveDir, "*.scn", false), 0);
  EXPECT_TRUE(LogContains("ERROR : No "));
  EXPECT_EQ(ListFiles(nullptr, 3, gSaveDir, "*", false), 0);
}

}  // namespace
