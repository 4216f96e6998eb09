// The keys a player always has: Ctrl+Q whoever's turn it is, and Esc on the start menu after
// a game the computer decided on its own turn.
#include <gtest/gtest.h>

#include "game/map.h"
#include "game/player.h"
#include "game/victory.h"
#include "platform/headless/harness.h"
#include "platform/process.h"
#include "platform/window.h"
#include "screens/end_screen.h"
#include "shell/command.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/modal_loop.h"
#include "shell/shutdown.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

struct ProgramEnded {
  int code;
};

[[noreturn]] void ThrowProgramEnded(int code) { throw ProgramEnded{code}; }

class KeysTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    ClearShutdownState();
    plat::SetExitHook(ThrowProgramEnded);
    // The computer's turn: player 1 plays it.
    SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    gCurrentPlayer = 1;
  }
  void TearDown() override
  {
    plat::SetExitHook(nullptr);
    ClearShutdownState();
    ScreensTest::TearDown();
  }
  // Runs fn; the exit code the program ended with, or -1 when it went on.
  template <typename Fn> static int ExitCodeOf(Fn fn)
  {
    try {
      fn();
    } catch (const ProgramEnded& ended) {
      return ended.code;
    }
    return -1;
  }
};

TEST_F(KeysTest, CtrlQEndsTheGameDuringTheComputersTurnAndOnItsBriefing)
{
  struct Case {
    const char* what;
    s32 mode;
    void (*run)();
  };
  const Case cases[] = {
      // The computer's briefing waits for a click in the frame loop.
      {"briefing", GM_BRIEFING, [] {
         int code = 0;
         for (int pass = 0; pass < 5; ++pass)
           FrameLoopPass(&code);
       }},
      // Its moves animate inside their own message pump.
      {"animation", GM_MAIN_MAP, [] { PumpMessagesOnce(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(IsDisplayCreated());
    gGameMode = c.mode;
    ASSERT_FALSE(IsLocalPlayersTurn());
    plat::headless::PushKey('Q', plat::MOD_CTRL);
    EXPECT_EQ(ExitCodeOf(c.run), 0);
    EXPECT_FALSE(IsDisplayCreated());
    // The next case needs a display again, and no quit message left by this one.
    ClearShutdownState();
    plat::ClearMessageQueue();
    ASSERT_EQ(CreateDisplaySurfaces(), plat::DISPLAY_OK);
  }
}

TEST_F(KeysTest, OtherKeysStayBlockedDuringTheComputersTurn)
{
  SetGameMode(GM_START_MENU, 1);
  gCurrentPlayer = 1;   // as if a turn were running behind the menu
  EXPECT_EQ(ExitCodeOf([] { HandleCommand(CMD_ESCAPE); }), -1);
  EXPECT_TRUE(IsDisplayCreated());
}

TEST_F(KeysTest, EscOnTheStartMenuWorksAfterTheComputerDecidedTheGameOnItsTurn)
{
  gGameMode = GM_MAIN_MAP;
  gScenarioResult = RESULT_VICTORY;
  gResultSide = 1;
  GoToEndScreen();
  ASSERT_EQ(gGameMode, GM_END_OF_SCENARIO);
  Click(100, 100);
  ASSERT_EQ(gGameMode, GM_START_MENU);
  EXPECT_EQ(gCurrentPlayer, -1);
  // Esc is the start menu's quit button.
  EXPECT_EQ(ExitCodeOf([] { HandleCommand(CMD_ESCAPE); }), 0);
}

}  // namespace
