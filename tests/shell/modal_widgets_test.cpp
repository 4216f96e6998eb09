// Modal widgets driven through the headless message queue: the yes/no box, text and number
// entry, timed waits and the message window.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "game/placement.h"
#include "game/player.h"
#include "game/unit.h"
#include "platform/clock.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/message_window.h"
#include "shell/modal_loop.h"
#include "shell/text_entry.h"
#include "shell/timed_wait.h"
#include "shell/yes_no_box.h"

namespace headless = plat::headless;

namespace {

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("the widget waited for input that never came") {}
};

int gCallbackRuns;
void CountCallback(const char*) { ++gCallbackRuns; }

// A screen under the widgets: the forces screen, entered from the start menu.
class ModalWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    headless::Reset();
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
    ClearHotspotState();
    ClearMouseButtons();
    gGameMode = GM_FORCES;
    gLastGameMode = GM_START_MENU;
    gCallbackRuns = 0;
  }
  void TearDown() override
  {
    headless::SetIdleFailHook(nullptr);
    headless::Reset();
    ClearHotspotState();
    gGameMode = GM_NONE;
    gLastGameMode = GM_NONE;
  }
  // The widget came back to the screen, which kept its own previous mode.
  static void ExpectBackOnScreen()
  {
    EXPECT_EQ(gGameMode, GM_FORCES);
    EXPECT_EQ(gLastGameMode, GM_START_MENU);
  }
};

// ---------------------------------------------------------------------------------------
// The yes/no box.

constexpr int YES_X = 510, NO_X = 550, BUTTON_Y = 300;

TEST_F(ModalWidgetTest, YesNoAnsweredYesAndNo)
{
  headless::PushClick(300, 100);   // outside the buttons: a question ignores it
  headless::PushClick(YES_X, BUTTON_Y);
  EXPECT_EQ(AskYesNo("Leave the scenario?", 1), 1);
  EXPECT_STREQ(gYesNoText, "Leave the scenario?");
  ExpectBackOnScreen();

  headless::PushClick(NO_X, BUTTON_Y);
  EXPECT_EQ(AskYesNo("Leave the scenario?", 1), 0);
  ExpectBackOnScreen();
}

TEST_F(ModalWidgetTest, YesNoMessageClosesOnAnyClickAndEmptyTextAnswersAtOnce)
{
  headless::PushClick(300, 100);
  EXPECT_EQ(AskYesNo("Reinforcements have arrived.", 0), 1);
  ExpectBackOnScreen();
  EXPECT_EQ(AskYesNo("", 1), 1);
  EXPECT_EQ(AskYesNo(nullptr, 1), 1);
  EXPECT_EQ(gGameMode, GM_FORCES);
}

TEST_F(ModalWidgetTest, YesNoTextIsCutAt99Characters)
{
  const std::string longText(300, 'x');
  headless::PushClick(YES_X, BUTTON_Y);
  EXPECT_EQ(AskYesNo(longText.c_str(), 1), 1);
  EXPECT_EQ(std::strlen(gYesNoText), 99u);
}

// A network message that arrives while the box waits switches the mode under it.
void SwitchToBriefing(void*) { SetGameMode(GM_BRIEFING, 0); }

TEST_F(ModalWidgetTest, YesNoClosedByAModeChangeAnswersNo)
{
  const u32 id = plat::StartPeriodicCallback(50, SwitchToBriefing, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(AskYesNo("Disband this unit?", 1), 0);
  plat::StopPeriodicCallback(id);
  EXPECT_EQ(gGameMode, GM_BRIEFING);   // the box does not undo the switch
}

TEST_F(ModalWidgetTest, YesNoEndedByQuitAnswersNoAndLeavesTheQuitQueued)
{
  plat::PostQuitMessage(3);
  EXPECT_EQ(AskYesNo("Quit?", 0), 0);
  plat::Message message;
  ASSERT_TRUE(plat::PeekMessage(message));
  EXPECT_EQ(message.type, plat::MSG_QUIT);
  EXPECT_EQ(message.key, 3u);
}

// ---------------------------------------------------------------------------------------
// Text and number entry.

TEST_F(ModalWidgetTest, TextEntryTypedAndEdited)
{
  headless::PushText("Bravo");
  headless::PushKey(plat::KEY_BACKSPACE);   // at the end: the last character goes
  headless::PushKey(plat::KEY_HOME);
  headless::PushText("C");                  // replaces the character at the caret
  headless::PushKey(plat::KEY_DELETE);      // removes the one after it
  headless::PushKey(plat::KEY_RETURN);
  EXPECT_EQ(EnterText(20, 0, nullptr, CountCallback), 1);
  EXPECT_STREQ(gEntryText, "Cav");
  EXPECT_EQ(gEntryLength, 3);
  EXPECT_EQ(gEntryCaret, 1);
  EXPECT_EQ(gEntryCancelled, 0);
  EXPECT_GT(gCallbackRuns, 0);
  ExpectBackOnScreen();
}

TEST_F(ModalWidgetTest, TextEntryKeepsInitialTextAndCancelsOnEsc)
{
  headless::PushText(" 2");
  headless::PushKey(plat::KEY_ESCAPE);
  EXPECT_EQ(EnterText(20, 0, "Alpha", CountCallback), 1);
  EXPECT_STREQ(gEntryText, "Alpha 2");
  EXPECT_EQ(gEntryCancelled, 1);
  ExpectBackOnScreen();
  EXPECT_EQ(EnterText(20, 0, "Alpha", nullptr), 0);   // no callback: nothing runs
}

TEST_F(ModalWidgetTest, TextEntryStopsAtItsLimitAndNeverOverflows)
{
  headless::PushText("abcdefgh");
  headless::PushKey(plat::KEY_RETURN);
  EnterText(5, 0, nullptr, CountCallback);
  EXPECT_STREQ(gEntryText, "abcde");

  // A limit beyond the buffer: at most what the buffer holds, still terminated.
  const std::string many(300, 'q');
  headless::PushText(many.c_str());
  headless::PushKey(plat::KEY_RETURN);
  EnterText(1000, 0, many.c_str(), CountCallback);
  EXPECT_EQ(std::strlen(gEntryText), size_t(ENTRY_MAX_CHARS));
  EXPECT_EQ(gEntryLength, ENTRY_MAX_CHARS);
  EXPECT_EQ(gEntryText[ENTRY_TEXT_SIZE - 1], 0);
}

TEST_F(ModalWidgetTest, FileNameEntryTakesOnlyFileNameCharacters)
{
  headless::PushText(" my-save_1 b.x");
  headless::PushKey(plat::KEY_RETURN);
  EnterText(40, 1, nullptr, CountCallback);
  EXPECT_STREQ(gEntryText, "mysave_1 bx");   // no leading space, no '-' or '.'
}

TEST_F(ModalWidgetTest, TextEntryEndedByAClickKeepsTheReleaseForTheScreen)
{
  headless::PushText("ab");
  headless::PushClick(123, 456);
  EnterText(20, 0, nullptr, CountCallback);
  EXPECT_EQ(gEntryEndedByClick, 1);
  EXPECT_EQ(gDeferredClickMessage, s32(plat::MSG_LBUTTON_UP));
  EXPECT_EQ(gDeferredClickX, 123);
  EXPECT_EQ(gDeferredClickY, 456);
  ExpectBackOnScreen();
  // A later entry starts without it.
  headless::PushKey(plat::KEY_RETURN);
  EnterText(20, 0, nullptr, CountCallback);
  EXPECT_EQ(gDeferredClickMessage, 0);
}

TEST_F(ModalWidgetTest, NumberEntryClampsToMaximumAsTypedAndRaisesToMinimum)
{
  headless::PushText("45");
  headless::PushKey(plat::KEY_RETURN);
  EXPECT_EQ(EnterNumber(0, 5, 30, CountCallback, 0), 30);
  EXPECT_STREQ(gEntryText, "30");
  ExpectBackOnScreen();

  headless::PushKey(plat::KEY_BACKSPACE);
  headless::PushKey(plat::KEY_RETURN);
  EXPECT_EQ(EnterNumber(3, 5, 30, CountCallback, 1), 5);   // "" is 0, raised to 5

  // Letters are refused and leading zeros cannot grow the text past its buffer.
  const std::string zeros(400, '0');
  headless::PushText(("x" + zeros + "7").c_str());
  headless::PushKey(plat::KEY_RETURN);
  EXPECT_EQ(EnterNumber(0, 0, 1000, CountCallback, 1), 0);
  EXPECT_LE(std::strlen(gEntryText), size_t(ENTRY_MAX_CHARS));
}

// ---------------------------------------------------------------------------------------
// Timed waits.

TEST_F(ModalWidgetTest, WaitMsLastsItsTimeWhateverIsPressed)
{
  headless::PushKey('A', 0, 'a');
  headless::PushClick(10, 10);
  const u32 start = plat::TimeMs();
  EXPECT_EQ(WaitMs(300, 0), 1);
  EXPECT_GE(plat::TimeMs() - start, 300u);
  ExpectBackOnScreen();
  EXPECT_EQ(WaitMs(0, 0), 0);
}

TEST_F(ModalWidgetTest, WaitSecondsEndsEarlyOnAKeyButNotOnF11)
{
  headless::PushKey(plat::KEY_F11);
  const u32 start = plat::TimeMs();
  EXPECT_EQ(WaitSeconds(1, 0), 1);
  EXPECT_GE(plat::TimeMs() - start, 1000u);

  headless::PushKey('B', 0, 'b');
  const u32 second = plat::TimeMs();
  EXPECT_EQ(WaitSeconds(5, 0), 1);
  EXPECT_LT(plat::TimeMs() - second, 1000u);
  ExpectBackOnScreen();
}

// ---------------------------------------------------------------------------------------
// The message window.

TEST_F(ModalWidgetTest, MessageWindowIsKeptOnScreenAndClosedByAClick)
{
  OpenMessageWindow("Supply lines cut.", 5, 100, 300, 200);
  EXPECT_EQ(gMessageRect[0], 0);     // grown past the left edge: starts at 0
  EXPECT_EQ(gMessageRect[1], 90);
  EXPECT_EQ(gMessageRect[2], 310);   // keeps its right edge
  EXPECT_EQ(gMessageRect[3], 210);
  EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW);
  headless::PushClick(700, 500);
  PumpMessagesOnce();
  ExpectBackOnScreen();

  OpenMessageWindow(nullptr, 700, 500, 900, 700);
  EXPECT_EQ(gMessageRect[2], 799);
  EXPECT_EQ(gMessageRect[3], 599);
  EXPECT_EQ(gMessageText[0], 0);
  CloseMessageWindow();
  ExpectBackOnScreen();
}

// The window is an overlay, not the main map: opening it over the map leaves the map's
// list and its notice of arrived reinforcements alone.
TEST_F(ModalWidgetTest, MessageWindowRunsNoMainMapSetUp)
{
  ClearPlayerTable();
  ClearUnitTable();
  gPlayerTable[0].inGame = 1;
  gCurrentPlayer = 0;
  gUnitTable[0][0].status = US_ON_MAP;
  for (const s32 under : {GM_FORCES, GM_MAIN_MAP}) {
    SCOPED_TRACE(under);
    gGameMode = under;
    gArrivedUnits[0].any = 1;
    gArrivedUnits[0].slots[0] = 0;
    headless::PushClick(YES_X, BUTTON_Y);   // would answer a notice box, were one opened
    OpenMessageWindow("Supply lines cut.", 100, 100, 300, 200);
    EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW);
    EXPECT_EQ(gArrivedUnits[0].any, 1);
    gArrivedUnits[0] = ArrivedUnits{};   // the map shows its notice once the window closes
    CloseMessageWindow();
    EXPECT_EQ(gGameMode, under);
    headless::Reset();
  }
  gCurrentPlayer = -1;
  ClearUnitTable();
  ClearPlayerTable();
}

TEST_F(ModalWidgetTest, TimedMessageClosesAfterItsTimeOrAtTheFirstClick)
{
  const u32 start = plat::TimeMs();
  ShowTimedMessage("Turn 3", 3, 1);
  EXPECT_GT(plat::TimeMs() - start, 3000u);
  EXPECT_LT(plat::TimeMs() - start, 3100u);
  ExpectBackOnScreen();

  headless::PushClick(400, 300);
  const u32 second = plat::TimeMs();
  ShowTimedMessage("Turn 4", 3, 0);
  EXPECT_LT(plat::TimeMs() - second, 100u);
  ExpectBackOnScreen();
}

TEST_F(ModalWidgetTest, BoxOverTheMessageWindowKeepsTheScreensMode)
{
  OpenMessageWindow("Under the box", 100, 100, 300, 200);
  headless::PushClick(YES_X, BUTTON_Y);
  EXPECT_EQ(AskYesNo("Continue?", 1), 1);
  EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW);
  CloseMessageWindow();
  ExpectBackOnScreen();
}

}  // namespace
