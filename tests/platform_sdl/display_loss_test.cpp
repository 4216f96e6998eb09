// display_loss_test.cpp -- the X display dies under a process that shows a message box.
//
// The box runs in a fresh copy of this test binary (SDL is set up once per process), on a
// virtual X server the test starts; a thread sleeps on the clock meanwhile, as the game's
// clock thread does. When the server dies the process must end instead of hanging.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/window.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int GONE_WITHIN_MS = 15000;   // room for a loaded machine: a hang never ends
constexpr const char* BOX_MARKER = "KORVANE_TEST_BOX_MARKER";

void SleepOnTheClock(void*)
{
  plat::SleepMs(60000);
}

}  // namespace

// The child's part: started only by the test below, with the marker file to write once
// the box is about to show.
TEST(DisplayLoss, DISABLED_ShowABoxUntilTheDisplayGoes)
{
  const char* marker = std::getenv(BOX_MARKER);
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(plat::StartThread(SleepOnTheClock, nullptr), 0u);
  ASSERT_TRUE(plat::OpenMainWindow("Korvane", 800, 600, true));
  plat::ShowMainWindow();
  std::ofstream(marker) << "box\n";
  plat::ShowMessageBox("Debug Message", "The display goes away under this box.", plat::BOX_OK);
  // Should the box come back, the next look at the display must end the process.
  plat::Message message;
  for (int i = 0; i < 500; ++i) {
    plat::PeekMessage(message);
    plat::SleepMs(10);
  }
  ADD_FAILURE() << "the process outlived its display";
}

TEST(DisplayLoss, AMessageBoxOpenWhenTheDisplayDiesEndsTheProcess)
{
  XvfbServer server;
  if (!server.IsRunning())
    GTEST_SKIP() << "no Xvfb on this machine";
  TempFolder folder;
  const std::string marker = folder.Join("box-shown");
  const std::string log = folder.Join("stderr.txt");
  const pid_t child = StartChildProcess(
      "/proc/self/exe", {"--gtest_filter=DisplayLoss.DISABLED_ShowABoxUntilTheDisplayGoes", "--gtest_also_run_disabled_tests"},
      {{"DISPLAY", server.DisplayName()}, {"SDL_VIDEODRIVER", "x11"}, {BOX_MARKER, marker}}, log);
  ASSERT_GT(child, 0);
  if (!WaitForFileText(marker, "box", 20000)) {
    KillChildProcess(child);
    FAIL() << "the box never came: " << ReadWholeFile(log);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));   // the box maps
  server.Kill();
  int status = 0;
  const bool gone = WaitForChildExit(child, GONE_WITHIN_MS, &status);
  if (!gone)
    KillChildProcess(child);
  ASSERT_TRUE(gone) << "still running 2 s after its display died: " << ReadWholeFile(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << ReadWholeFile(log);
  EXPECT_NE(ReadWholeFile(log).find("connection to the X display was lost"), std::string::npos);
}
