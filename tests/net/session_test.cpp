// session_test.cpp -- the service, hosting, listing, joining and its refusals, and what the
// machines do when a player or the host leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/player.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/transport.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "platform/session.h"
#include "shell/game_mode.h"
#include "shell/message_window.h"
#include "shell/yes_no_box.h"
#include "tests/net/net_fixture.h"

namespace {

// Adds sessions that belong to no machine to those of NetTest. The base class knows nothing of
// their endpoints, so this class keeps and releases them itself.
class SessionTest : public NetTest {
 protected:
  // Sessions hosted straight through the library, for the list tests.
  int HostBare(const char* name, int maxPlayers = 4)
  {
    plat::SessionIdentity identity;
    // Must come before gAppGuidPtr is read. The identity carries the game's own id and protocol
    // version, so that a machine's listing takes these sessions for its own kind.
    SetAppGuid();
    identity.app = *gAppGuidPtr;
    identity.version = NET_PROTOCOL_VERSION;
    const int endpoint = plat::OpenSessionEndpoint(identity, nullptr);
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. The endpoint is
    // recorded even if hosting fails, so it is still released.
    EXPECT_EQ(plat::HostSession(endpoint, name, maxPlayers, 0), plat::SESSION_OK);
    mBare.push_back(endpoint);
    return endpoint;
  }
  // The bare endpoints go first, while the session hub is still in use; the base class switches it
  // off.
  void TearDown() override
  {
    for (int endpoint : mBare)
      plat::ReleaseSessionEndpoint(endpoint);
    mBare.clear();
    NetTest::TearDown();
  }
  // The machines that stay: the start menu under the message, the session closed.
  void ExpectSessionEnded(int k, const char* message)
  {
    On(k, [&] {
      EXPECT_EQ(gSessionEnded, 1) << "machine " << k;
      EXPECT_EQ(gSessionEndpoint, 0) << "machine " << k;
      EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW) << "machine " << k;
      EXPECT_EQ(gLastGameMode, GM_START_MENU) << "machine " << k;
      // The message has to appear somewhere in the text, not match all of it.
      EXPECT_NE(std::strstr(gMessageText, message), nullptr) << "machine " << k << ": " << gMessageText;
    });
  }
  std::vector<int> mBare;
};

TEST_F(SessionTest, OnlyTcpIsOfferedAndABadIndexChangesNothing)
{
  AddMachine();
  On(0, [] {
    SetAppGuid();
    EXPECT_FALSE(GetServiceProvider(1));   // IPX is not offered
    EXPECT_TRUE(GetServiceProvider(0));
    // Kept to show that the two refused indexes below neither close nor replace the open endpoint.
    const int endpoint = gSessionEndpoint;
    EXPECT_NE(endpoint, 0);
    EXPECT_FALSE(GetServiceProvider(4));
    EXPECT_FALSE(GetServiceProvider(-1));
    EXPECT_EQ(gSessionEndpoint, endpoint);
    EXPECT_EQ(gDPlayEnumCount, 0);
  });
}

TEST_F(SessionTest, AddressesKeepTheirTerminatorAndTooLongOnesAreRefused)
{
  plat::SessionConnection connection;
  s32 size = 0;
  const std::string thirty(30, 'a');
  ASSERT_TRUE(BuildTcpAddress(thirty.c_str(), &connection, &size));
  // Thirty characters and the terminator.
  EXPECT_EQ(size, 31);
  EXPECT_STREQ(connection.host, thirty.c_str());
  // One character more than the limit.
  const std::string tooLong(plat::SESSION_HOST_TEXT_MAX + 1, 'a');
  EXPECT_FALSE(BuildTcpAddress(tooLong.c_str(), &connection, &size));
  EXPECT_FALSE(BuildTcpAddress(nullptr, &connection, &size));
}

TEST_F(SessionTest, SessionsAreListedByNameWithoutCaseAndAtMostTen)
{
  // Hosted out of alphabetical order, so the expected list cannot simply be the order of hosting.
  for (const char* name : {"beta", "Alpha", "gamma"})
    HostBare(name);
  AddMachine();
  On(0, [] {
    SetAppGuid();
    ASSERT_TRUE(GetServiceProvider(0));
    ASSERT_TRUE(RefreshSessions());
    ASSERT_EQ(gDPlayEnumCount, 3);
    EXPECT_STREQ(gDPlayEnumList[0].name, "Alpha");
    EXPECT_STREQ(gDPlayEnumList[1].name, "beta");
    EXPECT_STREQ(gDPlayEnumList[2].name, "gamma");
  });
  for (int i = 0; i < 9; ++i)
    HostBare(("s" + std::to_string(i)).c_str());
  On(0, [] {
    ASSERT_TRUE(RefreshSessions());
    EXPECT_EQ(gDPlayEnumCount, ENUM_LIST_SIZE);   // twelve hosted
  });
}

TEST_F(SessionTest, JoiningTakesThePlayerCountFromTheSession)
{
  HostMachine(3);
  AddMachine();
  On(0, [] {
    EXPECT_EQ(gIAm, 0);
    EXPECT_EQ(gIsHost, 1);
    EXPECT_TRUE(gMultiPlayerTable[0].used);
    EXPECT_STREQ(gMultiPlayerTable[0].name, "Korvane Player");
  });
  // Differs from the host's 3 on purpose, so that the 3 seen after the join can only have come
  // from the session.
  On(1, [] { gNumNetPlayers = 4; });
  ASSERT_TRUE(JoinMachine(1));
  On(1, [] {
    EXPECT_EQ(gNumNetPlayers, 3);   // before the host's table arrives
    EXPECT_EQ(gIAm, IAM_NONE);
    EXPECT_EQ(gIsHost, 0);
    EXPECT_NE(gMyPlayerID, 0);
  });
  RunRounds(3);
  On(1, [] { EXPECT_EQ(gIAm, 1); });
}

// The second joiner's player exists before the host has taken in the first, so the table
// that answers the first reaches it too: a table from before its arrival, not a refusal.
TEST_F(SessionTest, TwoJoiningAtOnceEachGetTheirSlot)
{
  HostMachine(3);
  AddMachine();
  AddMachine();
  // No rounds run between the two joins, unlike in StartSession, so the host has polled for
  // neither when the second one arrives.
  ASSERT_TRUE(JoinMachine(1));
  ASSERT_TRUE(JoinMachine(2));
  RunRounds(10);
  for (int k = 0; k < 3; ++k)
    On(k, [&] {
      // The cast makes a failure print a number; a u8 would be printed as a character.
      EXPECT_EQ(int(gIAm), k) << "machine " << k;
      EXPECT_EQ(gSessionEnded, 0) << "machine " << k;
      EXPECT_NE(gSessionEndpoint, 0) << "machine " << k;
    });
  EXPECT_FALSE(LogContains("ERROR"));
}

TEST_F(SessionTest, JoinsAreRefusedWhenFull)
{
  StartSession(2);
  AddMachine();
  plat::headless::PushClick(400, 300);   // closes the box that says so
  // The click has to be queued beforehand, because the box opens inside the join and the test gets
  // no turn until it is closed.
  EXPECT_FALSE(JoinMachine(2));
  EXPECT_STREQ(gYesNoText, "The session could not be opened.");
  EXPECT_TRUE(LogContains("SESSION_REFUSED_FULL"));
}

TEST_F(SessionTest, JoinsAreRefusedWithOtherData)
{
  // Both machines read the same folder, so the host has to be set up before the extra file is
  // added; otherwise their data would agree.
  HostMachine(2);
  AddMachine();
  // The joiner's copy of the data holds one more scenario.
  mFolder.Put("SCENZR/extra.scn", std::string("not the same"));
  plat::headless::PushClick(400, 300);
  EXPECT_FALSE(JoinMachine(1));
  EXPECT_STREQ(gYesNoText, "The session could not be opened.");
  EXPECT_TRUE(LogContains("SESSION_REFUSED_DATA"));
}

TEST_F(SessionTest, ANameNeverListedFailsWithinItsTime)
{
  StartSession(2);
  AddMachine();
  On(2, [] {
    SetAppGuid();
    ASSERT_TRUE(GetServiceProvider(0));
    // The unsigned difference stays right even if the clock wraps. The join must keep trying for
    // ten seconds and give up less than one second later.
    const u32 start = plat::TimeMs();
    EXPECT_FALSE(JoinSessionByName("Korvane"));   // only a part of the name
    EXPECT_GE(plat::TimeMs() - start, 10000u);
    EXPECT_LT(plat::TimeMs() - start, 11000u);
  });
}

TEST_F(SessionTest, APlayerLeavingEndsTheGameForEveryone)
{
  StartSession(4);
  // Machine 2 holds slot 2, and the message counts players from 1, hence the 3 expected below. The
  // machine that left is not checked.
  On(2, [] { CloseSession(); });
  RunRounds(3);
  for (int k : {0, 1, 3})
    ExpectSessionEnded(k, "A player has left the game: 3");
}

TEST_F(SessionTest, ADroppedConnectionEndsTheGameOnBothSides)
{
  StartSession(4);
  // Cuts the connection below the game, so machine 3 sends no farewell of its own.
  plat::DropSessionConnections(Endpoint(3));
  RunRounds(3);
  for (int k : {0, 1, 2})
    ExpectSessionEnded(k, "A player has left the game: 4");
  // The dropped machine loses the session itself and gets the other message, while those that stay
  // are told of player 4.
  ExpectSessionEnded(3, "The connection to the session was lost.");
}

TEST_F(SessionTest, TheHostLeavingEndsTheSession)
{
  StartSession(3);
  On(0, [] { CloseSession(); });
  RunRounds(3);
  // The host is in slot 0 and so is named as player 1.
  for (int k : {1, 2})
    ExpectSessionEnded(k, "A player has left the game: 1");
  // Its machine gone without a word, the clients lose the session.
  StartSession(3);
  // The second session runs on the same three machine records, since StartSession adds none when
  // enough exist.
  plat::DropSessionConnections(Endpoint(0));
  RunRounds(3);
  for (int k : {1, 2})
    ExpectSessionEnded(k, "The connection to the session was lost.");
}

TEST_F(SessionTest, APlayerWithoutASlotLeavingEndsNothing)
{
  StartSession(2);
  On(1, [] {
    SystemMessage system{};
    system.type = SYSTEM_DESTROY_PLAYER;
    // An id that no slot in the table holds.
    system.player = 999;
    // Handed straight to the handler, so no real player has to leave.
    HandleSystemMessage(reinterpret_cast<const u8*>(&system), sizeof system, 0, 0);
    EXPECT_EQ(gSessionEnded, 0);
    EXPECT_NE(gSessionEndpoint, 0);
  });
  // The log line shows that the message was looked at and passed over, not lost on the way.
  EXPECT_TRUE(LogContains("left without a slot"));
}

}  // namespace
