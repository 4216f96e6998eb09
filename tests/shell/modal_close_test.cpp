// Closing the window while a modal widget waits ends the program through endgame.
#include <gtest/gtest.h>

#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/game_mode.h"
#include "shell/text_entry.h"
#include "shell/timed_wait.h"
#include "shell/yes_no_box.h"
#include "tests/shell/program_fixture.h"

namespace {

// Queues a window close before a text entry, a wait or a yes/no box starts, then checks that the
// widget's own message loop ends the program with exit code 0 and logs the endgame call. SetUp
// runs the real start-up first and empties the queue.
void IgnoreText(const char*) {}

class ModalCloseTest : public ProgramTest {
 protected:
  void SetUp() override
  {
    ProgramTest::SetUp();
    plat::ClearMessageQueue();
    PutGoodProgramFolder();
    int exitCode = 0;
    ASSERT_EQ(RunDoInit(&exitCode), 1);
    plat::ClearMessageQueue();   // start-up's own activation message
    // Drops start-up's log lines, so an endgame line found later comes from the widget.
    ClearLogCapture();
  }
};

TEST_F(ModalCloseTest, ClosingDuringATextEntryEndsTheProgram)
{
  // The typed text is handled first, so the close arrives in the middle of an entry.
  plat::headless::PushText("abc");
  plat::headless::PushClose();
  EXPECT_EQ(ExitCodeOf([] { EnterText(20, 0, nullptr, IgnoreText); }), 0);
  EXPECT_TRUE(LogContains("endgame called for"));
}

TEST_F(ModalCloseTest, ClosingDuringAWaitEndsTheProgram)
{
  plat::headless::PushClose();
  EXPECT_EQ(ExitCodeOf([] { WaitMs(5000, 0); }), 0);
  EXPECT_TRUE(LogContains("endgame called for"));
}

TEST_F(ModalCloseTest, ClosingDuringAYesNoBoxEndsTheProgram)
{
  plat::headless::PushClose();
  EXPECT_EQ(ExitCodeOf([] { AskYesNo("Leave?", 1); }), 0);
  EXPECT_TRUE(LogContains("endgame called for"));
}

}  // namespace
