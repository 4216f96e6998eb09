// kit_process_test.cpp -- the real korvane binary on the kit, on a virtual X server the test
// starts: one copy per program folder, a start-up that fails says why, and a display that
// dies ends every copy at once instead of leaving it hung.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/window.h"
#include "tests/data/kit_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int GONE_WITHIN_MS = 15000;   // "at once", with room for a loaded machine: a hang never ends
constexpr int START_WITHIN_MS = 30000;           // the test build runs under sanitizers
constexpr const char* RUNNING_LINE = "Play Movie";   // start-up's last step

// A program folder of the kit's files with a copy of the game in it (the game takes the
// folder it runs from as its program folder).
std::string MakeGameFolder(const TempFolder& under, const std::string& name)
{
  const fs::path folder = fs::path(under.Path()) / name;
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(KitProgramFolder()))
    fs::create_symlink(entry.path(), folder / entry.path().filename());
  fs::copy_file(fs::path(KORVANE_BINARY_DIR) / "korvane", folder / "korvane");
  return folder.string() + "/";
}

class KitProcess : public ::testing::Test {
 protected:
  void SetUp() override
  {
    if (!fs::exists(fs::path(KORVANE_BINARY_DIR) / "korvane"))
      GTEST_SKIP() << "no korvane binary in this build";
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
    if (!mServer.IsRunning())
      GTEST_SKIP() << "no Xvfb on this machine";
  }
  void TearDown() override
  {
    for (pid_t game : mGames)
      KillChildProcess(game);
  }
  // Starts the game in folder; its stderr goes to folder + "stderr-<n>.txt".
  pid_t StartGame(const std::string& folder, std::string* log)
  {
    *log = folder + "stderr-" + std::to_string(mGames.size()) + ".txt";
    const pid_t game = StartChildProcess(folder + "korvane", {},
                                         {{"DISPLAY", mServer.DisplayName()}, {"SDL_VIDEODRIVER", "x11"},
                                          {"SDL_AUDIODRIVER", "dummy"}},
                                         *log);
    mGames.push_back(game);
    return game;
  }
  // The game ended within ms: its exit code, or -1 (killed, or still running).
  int ExitCodeWithin(pid_t game, int ms)
  {
    int status = 0;
    if (!WaitForChildExit(game, ms, &status))
      return -1;
    std::erase(mGames, game);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  XvfbServer mServer;
  TempFolder mFolder;
  std::vector<pid_t> mGames;
};

TEST_F(KitProcess, OneCopyPerProgramFolderAndALostDisplayEndsThemAll)
{
  const std::string first = MakeGameFolder(mFolder, "first");
  const std::string second = MakeGameFolder(mFolder, "second");
  std::string firstLog, againLog, secondLog;
  const pid_t game = StartGame(first, &firstLog);
  ASSERT_TRUE(WaitForFileText(firstLog, RUNNING_LINE, START_WITHIN_MS)) << ReadWholeFile(firstLog);
  EXPECT_TRUE(fs::exists(first + plat::INSTANCE_LOCK_FILE));
  // A second start from the same folder is no failure: it says so and leaves.
  const pid_t again = StartGame(first, &againLog);
  EXPECT_EQ(ExitCodeWithin(again, START_WITHIN_MS), 0);
  EXPECT_NE(ReadWholeFile(againLog).find("Korvane already runs from " + first), std::string::npos)
      << ReadWholeFile(againLog);
  // Another folder is another game: it runs beside the first.
  const pid_t beside = StartGame(second, &secondLog);
  ASSERT_TRUE(WaitForFileText(secondLog, RUNNING_LINE, START_WITHIN_MS)) << ReadWholeFile(secondLog);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(ExitCodeWithin(game, 0), -1) << "the first copy ended";
  // The display goes: both games end at once, whatever their threads were doing.
  mServer.Kill();
  EXPECT_EQ(ExitCodeWithin(game, GONE_WITHIN_MS), 1) << ReadWholeFile(firstLog);
  EXPECT_EQ(ExitCodeWithin(beside, GONE_WITHIN_MS), 1) << ReadWholeFile(secondLog);
  EXPECT_NE(ReadWholeFile(firstLog).find("connection to the X display was lost"), std::string::npos);
}

TEST_F(KitProcess, AStartThatFailsSaysWhyAndExitsWithOne)
{
  const std::string folder = MakeGameFolder(mFolder, "broken");
  fs::remove(folder + "ZRequip.eqp");
  std::string log;
  const pid_t game = StartGame(folder, &log);
  EXPECT_EQ(ExitCodeWithin(game, START_WITHIN_MS), 1);
  EXPECT_NE(ReadWholeFile(log).find("Korvane could not start: loading the equipment database: " + folder +
                                    "ZRequip.eqp is missing"),
            std::string::npos)
      << ReadWholeFile(log);
}

}  // namespace
