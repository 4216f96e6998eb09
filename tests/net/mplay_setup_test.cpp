// mplay_setup_test.cpp -- the multiplayer setup screen driven with clicks and keys on one
// machine while the others of the session run in the same process.
//
// Only one machine at a time uses the screen: its records and the scenario list are the
// process's own. The others join, chat and leave through the same calls the screen makes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "net/lobby.h"
#include "net/mplay_setup.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/setup_chat.h"
#include "net/setup_messages.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "screens/chat_window.h"
#include "screens/scenario_select.h"
#include "shell/app_state.h"
#include "shell/clock_thread.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/message_window.h"
#include "tests/net/net_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace headless = plat::headless;

namespace {

class MplaySetupTest : public NetTest {
 protected:
  void SetUp() override
  {
    NetTest::SetUp();
    WriteFixtureScenarioFile(mFolder, "ridge.scn", "Alpha Ridge");
    WriteFixtureScenarioFile(mFolder, "hills.scn", "Beta Hills");
    gReturnToMplaySetup = 0;
    ClearClockState();
  }
  void TearDown() override
  {
    FreeScenarioList();
    gReturnToMplaySetup = 0;
    gForceEndTurn = 0;
    ClearClockState();
    NetTest::TearDown();
  }

  // A press and release in the middle of record r, as the window would deliver them.
  static void ClickRecord(int r)
  {
    const Hotspot& h = gMplayHotspots[r];
    const int x = (h.left + h.right) / 2, y = (h.top + h.bottom) / 2;
    gMouseX = s16(x);
    gMouseY = s16(y);
    gLeftButtonDown = 1;
    ScanButtons(plat::MSG_LBUTTON_DOWN, x, y);
    gLeftButtonDown = 0;
    ScanButtons(plat::MSG_LBUTTON_UP, x, y);
  }
  static void TypeLine(const char* text)
  {
    headless::PushText(text);
    headless::PushKey(plat::KEY_RETURN);
  }
  static bool IsActive(int r) { return (gMplayHotspots[r].flags & HS_ACTIVE) != 0; }
  static bool IsShown(int r) { return (gMplayHotspots[r].flags & HS_SHOWN) != 0; }

  // Machine k opens the setup screen from the start menu and chooses TCP/IP.
  void OpenSetupScreen(int k)
  {
    On(k, [] {
      SetAppGuid();
      gGameMode = GM_START_MENU;
      SetGameMode(GM_MULTIPLAYER_SETUP, 0);
      ASSERT_EQ(GetMplayTopPage(), 0);
      ClickRecord(MPLAY_SERVICE_OK);   // nothing chosen yet: the page stays
      EXPECT_EQ(GetMplayTopPage(), 0);
      ClickRecord(MPLAY_SERVICE_TCP);
      ClickRecord(MPLAY_SERVICE_OK);
      ASSERT_EQ(GetMplayTopPage(), 5);
    });
  }

  // Machine 0 hosts "Korvane Session" for two through the screen's pages, as "Anna".
  void HostThroughScreen()
  {
    AddMachine();
    OpenSetupScreen(0);
    On(0, [] {
      ClickRecord(MPLAY_ROLE_HOST);
      TypeLine("Korvane Session");
      TypeLine("Anna");
      ClickRecord(MPLAY_ROLE_OK);   // the session name, then the player name
      ASSERT_EQ(GetMplayTopPage(), 4);
      ClickRecord(MPLAY_COUNT_OK);  // no count chosen: no session for nobody
      EXPECT_EQ(GetMplayTopPage(), 4);
      ClickRecord(MPLAY_COUNT_2);
      ClickRecord(MPLAY_COUNT_OK);
      ASSERT_EQ(GetMplayTopPage(), MPLAY_GAME_SETUP_PAGE);
      EXPECT_STREQ(gSessionName, "Korvane Session");
    });
  }

  // Machine k joins by name as player name.
  void JoinAs(int k, const char* name)
  {
    if (MachineCount() <= k)
      AddMachine();
    On(k, [&] { std::snprintf(gPlayerName, sizeof gPlayerName, "%s", name); });
    ASSERT_TRUE(JoinMachine(k));
    RunRounds(20);
  }
};

TEST_F(MplaySetupTest, TheHostsSlotsFillInJoinOrderAndTwoClicksSwapThem)
{
  HostThroughScreen();
  On(0, [] {
    EXPECT_EQ(gIAm, 0);
    EXPECT_STREQ(gMultiPlayerTable[0].name, "Anna");
    EXPECT_FALSE(IsActive(MPLAY_START));   // slot 1 is still free
    // The two-player scenarios are listed and the first is chosen: its two slots show.
    EXPECT_EQ(gScenarioCount, 2);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(IsShown(MPLAY_SLOT_0 + s), s < 2) << s;
      EXPECT_EQ(IsActive(MPLAY_PRESTIGE_UP_0 + s), s < 2) << s;
    }
  });
  JoinAs(1, "Ben");
  On(0, [] {
    EXPECT_STREQ(NetworkPlayerName(1), "Ben");
    EXPECT_TRUE(IsActive(MPLAY_START));
  });
  On(1, [] {
    EXPECT_EQ(gIAm, 1);
    EXPECT_STREQ(NetworkPlayerName(0), "Anna");
    EXPECT_FALSE(CanStartMplayGame());
  });

  On(0, [] {
    ClickRecord(MPLAY_SLOT_0);
    EXPECT_EQ(gIAm, 0);   // one click only marks the first
    ClickRecord(MPLAY_SLOT_0 + 1);
    EXPECT_EQ(gIAm, 1);
    EXPECT_STREQ(gMultiPlayerTable[0].name, "Ben");
  });
  RunRounds(10);
  On(1, [] {
    EXPECT_EQ(gIAm, 0);
    EXPECT_STREQ(gMultiPlayerTable[1].name, "Anna");
  });
}

TEST_F(MplaySetupTest, AJoinerTypesTheAddressPicksTheSessionAndWaitsForTheHostsChoice)
{
  HostMachine(2);
  On(0, [] { BuildScenarioList(2); });   // what the host's page would list
  AddMachine();
  OpenSetupScreen(1);
  On(1, [] {
    ClickRecord(MPLAY_ROLE_JOIN);
    TypeLine("Ben");
    headless::PushKey(plat::KEY_RETURN);   // an empty address keeps the page
    ClickRecord(MPLAY_ROLE_OK);
    ASSERT_EQ(GetMplayTopPage(), 3);
    EXPECT_STREQ(gPlayerName, "Ben");
    TypeLine("127.0.0.1");
    ClickRecord(MPLAY_ENTRY_FIELD);
    ASSERT_EQ(GetMplayTopPage(), 6);
    EXPECT_STREQ(gHostAddress, "127.0.0.1");
    ClickRecord(MPLAY_SESSION_JOIN);       // no row chosen: nothing
    EXPECT_EQ(GetMplayTopPage(), 6);
    ClickRecord(MPLAY_SESSION_ROW_0 + 1);  // no session there
    EXPECT_EQ(gSessionRow, -1);
    ClickRecord(MPLAY_SESSION_ROW_0);
    EXPECT_STREQ(gSelectedSession, "Korvane Session");
    ClickRecord(MPLAY_SESSION_JOIN);
    ASSERT_EQ(GetMplayTopPage(), MPLAY_GAME_SETUP_PAGE);
    EXPECT_EQ(gNetworkGame, 1);
    // Only the host chooses: rows, list arrows, options, prestige and Start stay off.
    for (int r : {MPLAY_SCEN_ROW_0, MPLAY_SCEN_DOWN, MPLAY_OPTIONS, MPLAY_START, MPLAY_PRESTIGE_UP_0})
      EXPECT_FALSE(IsActive(r)) << r;
    EXPECT_TRUE(IsShown(MPLAY_PRESTIGE_VALUE_0));
    EXPECT_TRUE(IsActive(MPLAY_LEAVE));
    EXPECT_TRUE(RunGameModeEscape());      // Esc is Start, which a joiner cannot press
    EXPECT_EQ(gGameMode, GM_MULTIPLAYER_SETUP);
  });
  RunRounds(20);
  On(0, [] {
    EXPECT_STREQ(NetworkPlayerName(1), "Ben");
    MessageSetScenario("hills.scn");
    MessageSetPrestige(1, 250);
  });
  RunRounds(10);
  On(1, [] {
    EXPECT_EQ(gIAm, 1);
    ASSERT_GE(gScenarioSel, 0);
    EXPECT_STREQ(gScenarioList[gScenarioSel].fileName, "hills.scn");
    EXPECT_EQ(gPrestigePercent[1], 250);
  });
  // A scenario this machine does not have: nothing is chosen, no slot shows.
  On(0, [] { MessageSetScenario("missing.scn"); });
  RunRounds(10);
  On(1, [] {
    EXPECT_EQ(gScenarioSel, -1);
    EXPECT_FALSE(IsShown(MPLAY_SLOT_0));
  });
}

TEST_F(MplaySetupTest, LeavingTheSetupClosesTheSessionAndSendsTheOthersToTheStartMenu)
{
  HostThroughScreen();
  JoinAs(1, "Ben");
  On(1, [] { gGameMode = GM_MULTIPLAYER_SETUP; });   // where its own screen would be
  On(0, [] {
    ClickRecord(MPLAY_LEAVE);
    EXPECT_EQ(gGameMode, GM_START_MENU);
    EXPECT_EQ(gNetworkGame, 0);
    EXPECT_EQ(gSessionEndpoint, 0);
  });
  RunRounds(10);
  On(1, [] {
    EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW);   // "... has left the game" over the start menu
    EXPECT_EQ(gLastGameMode, GM_START_MENU);
    EXPECT_EQ(gSessionEnded, 1);
    EXPECT_EQ(gSessionEndpoint, 0);
  });
  // The next visit starts a new setup from the service page, with nothing left over.
  On(0, [] {
    SetGameMode(GM_MULTIPLAYER_SETUP, 0);
    EXPECT_EQ(GetMplayTopPage(), 0);
    EXPECT_EQ(gIAm, IAM_NONE);
    EXPECT_FALSE(gMultiPlayerTable[0].used);
  });
}

TEST_F(MplaySetupTest, TheTurnLimitSetAtSetupRunsOutOnlyForThePlayerWhoseTurnItIs)
{
  HostThroughScreen();
  JoinAs(1, "Ben");
  On(0, [] {
    ClickRecord(MPLAY_OPTIONS);
    ASSERT_TRUE(IsActive(MPLAY_TURN_UP));
    ClickRecord(MPLAY_TURN_DOWN);   // never below 0
    EXPECT_EQ(gTurnTimeLimit, 0);
    ClickRecord(MPLAY_TURN_UP);
    ClickRecord(MPLAY_TURN_UP);
    EXPECT_EQ(gTurnTimeLimit, 2);
    ClickRecord(MPLAY_START);
    EXPECT_EQ(gCurrentPlayer, 0);
    EXPECT_EQ(gClockLimit, 2);
  });
  RunRounds(20);
  On(1, [] {
    EXPECT_EQ(gTurnTimeLimit, 2);
    EXPECT_EQ(gScenario.totalTurns, 12);   // the host's scenario, loaded here
    EXPECT_EQ(gCurrentPlayer, 0);
    // Not this machine's turn: its clock does not count.
    RunClockPass(1000);
    RunClockPass(200000);
    EXPECT_EQ(gForceEndTurn, 0);
  });
  On(0, [] {
    SetTurnClock(2);
    RunClockPass(1000);
    RunClockPass(1000 + 119000);
    EXPECT_EQ(gForceEndTurn, 0);
    EXPECT_EQ(gClockMinutes * 60 + gClockSeconds, 1);
    RunClockPass(1000 + 121000);
    EXPECT_EQ(gForceEndTurn, 1);
    EXPECT_EQ(gClockLimit, 0);
  });
  gForceEndTurn = 0;
  // The other player leaves in the middle of the game: it ends here too.
  plat::DropSessionConnections(Endpoint(1));
  RunRounds(10);
  On(0, [] {
    EXPECT_EQ(gSessionEnded, 1);
    EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW);
    EXPECT_EQ(gLastGameMode, GM_START_MENU);
    EXPECT_STREQ(gMessageText, "A player has left the game: 2 ");
  });
}

TEST_F(MplaySetupTest, ChatFromEverySlotReachesEveryMachineWithItsSender)
{
  ApplyChats();
  StartSession(3);
  for (int k = 0; k < 3; ++k)
    On(k, [] { gGameMode = GM_MULTIPLAYER_SETUP; });
  for (int k = 0; k < 3; ++k)
    On(k, [k] {
      TypeLine(("hello from " + std::to_string(k)).c_str());
      headless::PushKey(plat::KEY_ESCAPE);   // ends the entry; its empty line shows nothing
      RunSetupChatEntry();
    });
  RunRounds(20);
  for (int k = 0; k < 3; ++k)
    On(k, [k] {
      int found = 0;
      for (int i = 0; i < gChatIx; ++i) {
        const ChatLine& line = gChatLog[i];
        if (line.text[0] == 0)
          continue;
        EXPECT_EQ(std::string(line.text), "hello from " + std::to_string(line.sender)) << "machine " << k;
        ++found;
      }
      EXPECT_EQ(found, 3) << "machine " << k;
    });
  // A full log keeps the last 25 lines and shows the newest seven.
  On(0, [] {
    for (int i = 0; i < 30; ++i)
      AddSetupChatLine(std::to_string(i).c_str(), 0);
    EXPECT_EQ(gChatIx, CHAT_LOG_LINES);
    EXPECT_STREQ(gChatLog[CHAT_LOG_LINES - 1].text, "29");
    EXPECT_EQ(gChatOffset, CHAT_LOG_LINES - 7);
    ScrollSetupChatUp();
    ScrollSetupChatDown();
    ScrollSetupChatDown();   // the newest line stays in view
    EXPECT_EQ(gChatOffset, CHAT_LOG_LINES - 7);
  });
}

TEST_F(MplaySetupTest, TheGameChatGoesBetweenMachinesAndTheTurnTimeEndsAnOpenChatEntry)
{
  ApplyChats();
  HostThroughScreen();
  JoinAs(1, "Ben");
  On(0, [] {
    ClickRecord(MPLAY_OPTIONS);
    ClickRecord(MPLAY_TURN_UP);
    ClickRecord(MPLAY_START);
    ASSERT_EQ(gClockLimit, 1);
  });
  RunRounds(20);
  // The joiner writes on the main map while the host moves.
  On(1, [] {
    gChatWindowOpen = 0;
    TypeLine("hello Anna");
    headless::PushKey(plat::KEY_ESCAPE);
    ToggleChatWindow();
    ToggleChatWindow();
  });
  RunRounds(10);
  const auto lines = [] {
    std::string all;
    for (int i = 0; i < gChatIx; ++i)
      if (gChatLog[i].text[0] != 0)
        all += std::to_string(gChatLog[i].sender) + ":" + gChatLog[i].text + ";";
    return all;
  };
  On(0, [&] { EXPECT_EQ(lines(), "1:hello Anna;"); });
  // The host's minute runs out while its chat entry is open: the entry gives way, nothing
  // is sent, End Turn goes out, and then the window comes back with the line.
  On(0, [] {
    RunClockPass(1000);
    RunClockPass(1000 + 61000);
    ASSERT_EQ(gForceEndTurn, 1);
    ToggleChatWindow();
    EXPECT_EQ(gChatWindowOpen, 0);
    EXPECT_EQ(gChatEntryPending, 1);
    EXPECT_EQ(gCurrentPlayer, 0);
    ClearLogCapture();
    int exitCode = 0;
    ASSERT_TRUE(FrameLoopPass(&exitCode));
    EXPECT_EQ(gForceEndTurn, 0);
    EXPECT_EQ(gCurrentPlayer, 1);
    EXPECT_TRUE(LogContains("SEND : EndTurn"));
    // The entry comes back on the next pass, once the turn change is out.
    EXPECT_EQ(gChatWindowOpen, 0);
    headless::PushKey(plat::KEY_ESCAPE);
    ASSERT_TRUE(FrameLoopPass(&exitCode));
    EXPECT_EQ(gChatWindowOpen, 1);
    EXPECT_EQ(gChatEntryPending, 0);
    ToggleChatWindow();
  });
  RunRounds(10);
  On(1, [&] { EXPECT_EQ(lines(), "1:hello Anna;"); });
}

}  // namespace
