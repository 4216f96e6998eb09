// session_tcp_test.cpp -- the session library over loopback TCP: hosting, queries, joins
// and their refusals, relay order, departures, silence, and malformed frames.
//
// Hosts bind 127.0.0.1 and ::1 on a free port; every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/session.h"
#include "platform/session_wire.h"
#include "tests/support/raw_session_peer.h"

namespace {

using namespace plat;

// Runs a host and its clients in one process over loopback TCP and checks what each side receives.
// The fixture sets short timers and a log procedure before any endpoint opens, and releases the
// endpoints it opened at the end. StartHost records the port and the host's player, which Address
// and JoinAs build on, so it has to run first. Messages are polled with a time limit through
// NextMessage. Raw peers send hand-built frames instead, and their tests look in the shared log,
// guarded by gLogLock, for the reason a connection was closed.
std::mutex gLogLock;
std::vector<std::string> gLog;

// Installed as the session log procedure. The text is copied, so the caller's buffer need not
// outlive the call.
void KeepLog(const char* text)
{
  std::lock_guard<std::mutex> hold(gLogLock);
  gLog.emplace_back(text);
}

// Looks for the fragment anywhere in any line kept since gLog was last cleared.
bool LogHas(const char* fragment)
{
  std::lock_guard<std::mutex> hold(gLogLock);
  for (const std::string& line : gLog)
    if (line.find(fragment) != std::string::npos)
      return true;
  return false;
}

// Two calls with the defaults give identities that match. Changing one argument gives a peer that
// differs in just its version or just its data, which is how the refusal cases are made.
SessionIdentity MakeIdentity(u16 version = 7, u8 data = 1)
{
  SessionIdentity identity;
  for (int i = 0; i < 16; ++i)
    identity.app.bytes[i] = static_cast<u8>(0xA0 + i);
  identity.version = version;
  std::memset(identity.fingerprint, data, sizeof identity.fingerprint);
  return identity;
}

// The next message within ms, or a message of kind 0.
SessionMessage NextMessage(int endpoint, int ms = 3000)
{
  SessionMessage message;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (ReceiveSessionMessage(endpoint, &message) == SESSION_OK)
      return message;
    // Receiving does not wait by itself here, so a short sleep between polls keeps the loop from
    // spinning until the deadline.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A fresh message is returned, so nothing left in the local one by a failed receive can be taken
  // for an arrival.
  return SessionMessage{};
}

std::string Text(const SessionMessage& message)
{
  return std::string(reinterpret_cast<const char*>(message.data), message.size);
}

class SessionTcpTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    SessionTestConfig config;
    // Port 0 lets the system pick a free port, so runs do not collide. StartHost asks for the real
    // number afterwards.
    config.port = 0;
    config.loopbackOnly = true;
    // The heartbeat is far shorter than the silence limit, so a healthy connection with nothing to
    // say is not taken for a dead one.
    config.heartbeatMs = 50;
    config.silenceMs = 2000;
    config.lingerMs = 500;
    SetSessionTestConfig(config);
    SetSessionLogProc(KeepLog);
    std::lock_guard<std::mutex> hold(gLogLock);
    // The log is global and outlives each test, so lines from an earlier test have to go before
    // this one searches it.
    gLog.clear();
  }
  void TearDown() override
  {
    // Endpoints are released while KeepLog is still installed. The default settings come back
    // last, so tests elsewhere do not inherit the short timers.
    for (int endpoint : mOpen)
      ReleaseSessionEndpoint(endpoint);
    SetSessionLogProc(nullptr);
    SetSessionTestConfig(SessionTestConfig{});
  }

  int Open(const char* address, const SessionIdentity& identity = MakeIdentity())
  {
    SessionConnection connection;
    EXPECT_TRUE(MakeSessionAddress(SESSION_PROVIDER_TCP, address, &connection));
    const int endpoint = OpenSessionEndpoint(identity, &connection);
    EXPECT_NE(endpoint, 0);
    // Recording the endpoint here hands it to TearDown, so tests need not release it themselves,
    // even when they stop early.
    mOpen.push_back(endpoint);
    return endpoint;
  }

  // A host with its own player; returns the endpoint and sets mPort and mHostPlayer.
  int StartHost(int maxPlayers = 4)
  {
    const int host = Open("");
    EXPECT_EQ(HostSession(host, "Korvane Session", maxPlayers, 0x44), SESSION_OK);
    // The port can be read once hosting has started, because the configuration asked for port 0.
    mPort = GetSessionPort(host);
    EXPECT_NE(mPort, 0);
    EXPECT_EQ(CreateSessionPlayer(host, "Host", &mHostPlayer), SESSION_OK);
    return host;
  }

  std::string Address(const char* ip) const
  {
    return std::string(ip) + ":" + std::to_string(mPort);
  }

  // Queries the address, joins its one session and creates a player.
  int JoinAs(const char* name, u32* player, const char* ip = "127.0.0.1",
             const SessionIdentity& identity = MakeIdentity(), int* result = nullptr)
  {
    const int client = Open(Address(ip).c_str(), identity);
    SessionDesc found[10];
    int count = 0;
    EXPECT_EQ(EnumSessions(client, 2000, found, 10, &count), SESSION_OK);
    // Without exactly one session listed, found[0] may hold nothing to join, so the helper records
    // a failure and returns the client unjoined.
    if (count != 1) {
      ADD_FAILURE() << "sessions listed: " << count;
      return client;
    }
    const int joined = JoinSession(client, found[0].instance);
    // Refusal tests read the join's outcome here. Callers that pass no result notice a failed join
    // by their player id staying 0.
    if (result != nullptr)
      *result = joined;
    if (joined == SESSION_OK) {
      EXPECT_EQ(CreateSessionPlayer(client, name, player), SESSION_OK);
    }
    return client;
  }

  std::vector<int> mOpen;
  u16 mPort = 0;
  u32 mHostPlayer = 0;
};

TEST_F(SessionTcpTest, QueriesListTheSessionOverIpv4Ipv6AndThisMachine)
{
  StartHost(3);
  for (std::string address : {Address("127.0.0.1"), "[::1]:" + std::to_string(mPort), std::string("")}) {
    // The host is already listening, so changing the port now affects the clients opened below.
    // The empty address depends on it, as it names no port.
    SessionTestConfig config = GetSessionTestConfig();
    config.port = mPort;   // an address without a port asks this one
    SetSessionTestConfig(config);
    const int client = Open(address.c_str());
    SessionDesc found[10];
    int count = 0;
    ASSERT_EQ(EnumSessions(client, 2000, found, 10, &count), SESSION_OK) << address;
    ASSERT_EQ(count, 1) << address;   // one host on two families is listed once
    EXPECT_STREQ(found[0].name, "Korvane Session");
    EXPECT_EQ(found[0].maxPlayers, 3);
    EXPECT_EQ(found[0].hostPlayer, mHostPlayer);
  }
}

TEST_F(SessionTcpTest, AddressesThatRefuseOrCannotBeReadListNothing)
{
  // In turn: a port where nothing should listen, a port above 65535, a bracket never closed, a
  // missing port and a missing host. A query to any of them succeeds with an empty list and does
  // not report an error.
  for (const char* address : {"127.0.0.1:1", "127.0.0.1:99999", "[::1", "127.0.0.1:", ":80"}) {
    const int client = Open(address);
    SessionDesc found[10];
    // Starting from 5 shows that the query itself writes the 0.
    int count = 5;
    EXPECT_EQ(EnumSessions(client, 500, found, 10, &count), SESSION_OK) << address;
    EXPECT_EQ(count, 0) << address;
  }
}

TEST_F(SessionTcpTest, FourPeersRelayInOrderAndCauseBeforeEffect)
{
  const int host = StartHost(4);
  u32 a = 0, b = 0, c = 0;
  const int clientA = JoinAs("Anna", &a);
  const int clientB = JoinAs("Bert", &b, "[::1]");
  const int clientC = JoinAs("Carl", &c);
  ASSERT_TRUE(a != 0 && b != 0 && c != 0);
  for (u32 id : {a, b, c}) {
    const SessionMessage created = NextMessage(host);
    EXPECT_EQ(created.kind, SESSION_MSG_PLAYER_CREATED);
    EXPECT_EQ(created.player, id);
  }
  // A's ten messages arrive once each and in order everywhere else.
  for (int i = 0; i < 10; ++i) {
    const std::string text = "a" + std::to_string(i);
    ASSERT_EQ(SendSessionData(clientA, a, 0, text.data(), int(text.size())), SESSION_OK);
  }
  NextMessage(clientA, 0);   // A hears of B and C joining, never its own messages
  for (int receiver : {host, clientB, clientC})
    for (int i = 0; i < 10; ++i) {
      SessionMessage m = NextMessage(receiver);
      // News of later joins may still be queued ahead of the data: B, for one, hears of Carl.
      // Those messages are skipped, and the data behind them must be complete and in order.
      while (m.kind == SESSION_MSG_PLAYER_CREATED)
        m = NextMessage(receiver);
      ASSERT_EQ(m.kind, SESSION_MSG_DATA);
      EXPECT_EQ(m.from, a);
      EXPECT_EQ(Text(m), "a" + std::to_string(i));
    }
  // B answers A's cause; C, far from both, still sees the cause first.
  ASSERT_EQ(SendSessionData(clientA, a, 0, "cause", 5), SESSION_OK);
  // B sends its answer after it has received the cause, so the second message really does follow
  // from the first.
  ASSERT_EQ(Text(NextMessage(clientB)), "cause");
  ASSERT_EQ(SendSessionData(clientB, b, 0, "effect", 6), SESSION_OK);
  EXPECT_EQ(Text(NextMessage(clientC)), "cause");
  EXPECT_EQ(Text(NextMessage(clientC)), "effect");
  // A message to one player reaches that player alone.
  ASSERT_EQ(SendSessionData(host, mHostPlayer, c, "only C", 6), SESSION_OK);
  EXPECT_EQ(Text(NextMessage(clientC)), "only C");
  // That nothing arrives can be shown just for a limited time, so the wait is kept to 100 ms.
  EXPECT_EQ(NextMessage(clientB, 100).kind, 0);
  EXPECT_EQ(SendSessionData(clientA, a, a, "me", 2), SESSION_INVALID_PLAYER);
  // A client may send in the name of its own player and no other; the send call itself reports
  // this.
  EXPECT_EQ(SendSessionData(clientA, b, 0, "not me", 6), SESSION_INVALID_PLAYER);
}

TEST_F(SessionTcpTest, JoinsAreRefusedForFullWrongVersionWrongDataAndUnknownSession)
{
  StartHost(2);
  u32 first = 0;
  JoinAs("First", &first);
  ASSERT_NE(first, 0u);
  struct Case {
    const char* what;
    SessionIdentity identity;
    int expected;
  };
  // The host and First already fill the two places, and they stay for every case. Getting the
  // version and data refusals here therefore also shows that those checks come before the one for
  // a full session.
  const Case cases[] = {
      {"full", MakeIdentity(), SESSION_REFUSED_FULL},
      {"version", MakeIdentity(8), SESSION_REFUSED_VERSION},
      {"data", MakeIdentity(7, 2), SESSION_REFUSED_DATA},
  };
  for (const Case& test : cases) {
    int result = -1;
    u32 player = 0;
    JoinAs("Late", &player, "127.0.0.1", test.identity, &result);
    EXPECT_EQ(result, test.expected) << test.what;
  }
  // Another program's sessions are not listed, and an id never listed cannot be joined.
  SessionIdentity other = MakeIdentity();
  // One flipped bit makes this a different program. Such a peer does not see the session at all,
  // whereas a wrong version or wrong data still lists it and is refused on joining.
  other.app.bytes[0] ^= 1;
  const int stranger = Open(Address("127.0.0.1").c_str(), other);
  SessionDesc found[10];
  int count = 5;
  EXPECT_EQ(EnumSessions(stranger, 1000, found, 10, &count), SESSION_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(JoinSession(stranger, SessionGuid{}), SESSION_NO_SUCH_SESSION);
}

TEST_F(SessionTcpTest, DeparturesReachEveryoneLeft)
{
  const int host = StartHost(4);
  u32 a = 0, b = 0;
  const int clientA = JoinAs("Anna", &a);
  const int clientB = JoinAs("Bert", &b);
  // The two arrivals are taken off the host's queue first, so that the next message read there is
  // the departure.
  NextMessage(host);
  NextMessage(host);
  NextMessage(clientA);   // B was created
  // A's cable is pulled: the host and B hear that A is gone, A that the session is.
  DropSessionConnections(clientA);
  EXPECT_EQ(NextMessage(clientA).kind, SESSION_MSG_SESSION_LOST);
  SessionMessage gone = NextMessage(host);
  EXPECT_EQ(gone.kind, SESSION_MSG_PLAYER_DESTROYED);
  EXPECT_EQ(gone.player, a);
  gone = NextMessage(clientB);
  EXPECT_EQ(gone.kind, SESSION_MSG_PLAYER_DESTROYED);
  EXPECT_EQ(gone.player, a);
  // The host leaves in order: its player first, then the session.
  ASSERT_EQ(DestroySessionPlayer(host, mHostPlayer), SESSION_OK);
  ASSERT_EQ(LeaveSession(host), SESSION_OK);
  gone = NextMessage(clientB);
  EXPECT_EQ(gone.kind, SESSION_MSG_PLAYER_DESTROYED);
  EXPECT_EQ(gone.player, mHostPlayer);
  EXPECT_EQ(NextMessage(clientB).kind, SESSION_MSG_SESSION_LOST);
  // Once the session is lost, sending must fail. Which error comes back is left open.
  EXPECT_NE(SendSessionData(clientB, b, 0, "anyone?", 7), SESSION_OK);
}

TEST_F(SessionTcpTest, MessagesQueuedBeforeLeavingStillArrive)
{
  const int host = StartHost(2);
  u32 a = 0;
  const int clientA = JoinAs("Anna", &a);
  NextMessage(host);
  // The messages are sent in a burst and the client leaves at once, so some may still be waiting
  // to go out. All 50 must reach the host before the news that the player is gone.
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(SendSessionData(clientA, a, 0, "bye", 3), SESSION_OK);
  ASSERT_EQ(LeaveSession(clientA), SESSION_OK);
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(Text(NextMessage(host)), "bye") << i;
  EXPECT_EQ(NextMessage(host).kind, SESSION_MSG_PLAYER_DESTROYED);
}

// ---- Raw connections ----

std::vector<u8> Frame(u8 kind, std::vector<u8> body)
{
  return MakeWireFrame(kind, body.data(), static_cast<u32>(body.size()));
}

TEST_F(SessionTcpTest, MalformedFramesCloseTheConnectionAndTheHostGoesOn)
{
  const int host = StartHost(4);
  SessionDesc desc;
  ASSERT_EQ(GetSessionDesc(host, &desc), SESSION_OK);
  const std::vector<u8> hello = MakeWireHello(MakeIdentity());
  const std::vector<u8> join = MakeWireFrame(WIRE_JOIN_REQ, desc.instance.bytes, 16);
  const std::vector<u8> player = MakeWireName(WIRE_CREATE_PLAYER, 0, "Raw");
  const u32 hostPlayer = mHostPlayer;
  const u8 byte = 0;
  // Each case: how far the raw peer gets first (0 nothing, 1 greeted, 2 joined, 3 with a
  // player), then the frame that must be refused, and the reason the log gives.
  struct Case {
    const char* what;
    int stage;
    // The frame is built at run time because a raw peer learns its player id after connecting.
    // Below stage 3 the id passed is 0.
    std::function<std::vector<u8>(u32 own)> frame;
    // Every case ends in a closed connection, so this log fragment is what shows that the intended
    // check closed it.
    const char* reason;
  };
  // A frame starts with a 4-byte length, low byte first, followed by the kind. The bytes 0x01,
  // 0x10, 0, 0 therefore announce 0x1001 = 4097.
  const Case cases[] = {
      {"length 0", 0, [](u32) { return std::vector<u8>{0, 0, 0, 0}; }, "frame length 0"},
      {"length past the bound", 0, [](u32) { return std::vector<u8>{0x01, 0x10, 0, 0, WIRE_PING}; },
       "frame length 4097"},
      {"unknown kind", 1, [](u32) { return Frame(99, {}); }, "wrong size"},
      {"short greeting", 0, [](u32) { return Frame(WIRE_HELLO, {1, 2, 3}); }, "wrong size"},
      {"bad magic", 0,
       [&](u32) {
         std::vector<u8> bad = hello;
         // Four length bytes and the kind come first, so index 5 is the first byte of the
         // greeting's body.
         bad[5] = 'X';
         return bad;
       },
       "bad or second greeting"},
      {"second greeting", 1, [&](u32) { return hello; }, "bad or second greeting"},
      {"data before greeting", 0, [&](u32) { return MakeWireData(1, 0, &byte, 1); }, "no greeting first"},
      {"data without a player", 2, [&](u32) { return MakeWireData(5, 0, &byte, 1); },
       "not the connection's player"},
      {"data in another's name", 3, [&](u32) { return MakeWireData(hostPlayer, 0, &byte, 1); },
       "not the connection's player"},
      {"data to nobody", 3, [&](u32 own) { return MakeWireData(own, 77, &byte, 1); }, "no such addressee"},
      {"data to oneself", 3, [&](u32 own) { return MakeWireData(own, own, &byte, 1); }, "no such addressee"},
      {"data longer than a message", 3,
       [&](u32 own) {
         std::vector<u8> body(10 + SESSION_DATA_MAX + 1, 0);
         std::memcpy(body.data(), &own, 4);
         // The count agrees with the bytes that follow, so the frame is wrong in nothing but being
         // one byte over the maximum.
         const u16 n = SESSION_DATA_MAX + 1;
         std::memcpy(body.data() + 8, &n, 2);
         return MakeWireFrame(WIRE_DATA, body.data(), static_cast<u32>(body.size()));
       },
       "wrong size"},
      {"data length disagrees", 3,
       [&](u32 own) {
         std::vector<u8> data = MakeWireData(own, 0, &byte, 1);
         // Index 13 is the low byte of the count: 4 length bytes, 1 kind byte and two 4-byte
         // player ids come before it.
         data[13] = 2;   // n = 2 with one byte behind it
         return data;
       },
       "wrong size"},
      {"name length disagrees", 2, [](u32) { return Frame(WIRE_CREATE_PLAYER, {5, 'a'}); }, "wrong size"},
      {"player before joining", 1, [&](u32) { return player; }, "not joined, or a second player"},
      {"second player", 3, [&](u32) { return player; }, "not joined, or a second player"},
      {"second join", 2, [&](u32) { return join; }, "joined already"},
      {"a host's frame from a client", 1, [](u32) { return MakeWireU32(WIRE_PLAYER_ID, 4); },
       "not a client's frame"},
      {"destroying another's player", 3, [&](u32) { return MakeWireU32(WIRE_DESTROY_PLAYER, hostPlayer); },
       "not the connection's player"},
  };
  for (const Case& test : cases) {
    {
      // Clearing the log keeps a reason left by an earlier case from satisfying this one. The
      // inner block releases the lock before the peer connects, since KeepLog needs it for every
      // line it stores.
      std::lock_guard<std::mutex> hold(gLogLock);
      gLog.clear();
    }
    RawSessionPeer peer;
    ASSERT_TRUE(peer.Connect(mPort));
    u32 own = 0;
    // The stages add up: a peer at stage 3 has also greeted and joined. The frames are written
    // without waiting for replies, as TCP keeps their order.
    if (test.stage >= 1)
      peer.Write(hello);
    if (test.stage >= 2)
      peer.Write(join);
    if (test.stage >= 3) {
      peer.Write(player);
      own = peer.AwaitPlayerId();
      ASSERT_NE(own, 0u) << test.what;
    }
    peer.Write(test.frame(own));
    EXPECT_TRUE(peer.ClosedWithin(2000)) << test.what;
    EXPECT_TRUE(LogHas(test.reason)) << test.what;
  }
  // Raw players that were created are gone again; a real client still joins and talks.
  for (SessionMessage m = NextMessage(host, 200); m.kind != 0; m = NextMessage(host, 200))
    EXPECT_TRUE(m.kind == SESSION_MSG_PLAYER_CREATED || m.kind == SESSION_MSG_PLAYER_DESTROYED);
  SessionDesc after;
  ASSERT_EQ(GetSessionDesc(host, &after), SESSION_OK);
  // The one player left is the host's own, so none of the raw players is still counted.
  EXPECT_EQ(after.currentPlayers, 1);
  u32 a = 0;
  const int clientA = JoinAs("Anna", &a);
  ASSERT_EQ(SendSessionData(clientA, a, 0, "still here", 10), SESSION_OK);
  SessionMessage m = NextMessage(host);
  while (m.kind == SESSION_MSG_PLAYER_CREATED)
    m = NextMessage(host);
  EXPECT_EQ(Text(m), "still here");
}

TEST_F(SessionTcpTest, FramesSplitAcrossReadsOrSharingOneAreTakenWhole)
{
  const int host = StartHost(4);
  SessionDesc desc;
  ASSERT_EQ(GetSessionDesc(host, &desc), SESSION_OK);
  std::vector<u8> bytes = MakeWireHello(MakeIdentity());
  const std::vector<u8> join = MakeWireFrame(WIRE_JOIN_REQ, desc.instance.bytes, 16);
  // Greeting and join form one run of bytes, so nothing but the length fields tells the host where
  // one frame ends and the next begins.
  bytes.insert(bytes.end(), join.begin(), join.end());
  RawSessionPeer peer;
  ASSERT_TRUE(peer.Connect(mPort));
  for (u8 byte : bytes) {   // a byte at a time
    peer.Write({byte});
    // The pause makes it likely that the bytes arrive in separate reads. Without it, the system
    // may gather many of them into one.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  peer.Write(MakeWireName(WIRE_CREATE_PLAYER, 0, "Slow"));
  // An id comes back just when the greeting and the join were both put together correctly, because
  // a player asked for before joining is refused.
  EXPECT_NE(peer.AwaitPlayerId(), 0u);
  const SessionMessage created = NextMessage(host);
  EXPECT_EQ(created.kind, SESSION_MSG_PLAYER_CREATED);
  EXPECT_STREQ(created.name, "Slow");
}

TEST_F(SessionTcpTest, ASilentConnectionIsClosed)
{
  SessionTestConfig config = GetSessionTestConfig();
  // The shorter limit is set before the host starts. The peer greets once and then sends nothing,
  // so it should be closed after about 200 ms, well inside the 3 seconds allowed.
  config.silenceMs = 200;
  SetSessionTestConfig(config);
  StartHost(2);
  RawSessionPeer peer;
  ASSERT_TRUE(peer.Connect(mPort));
  peer.Write(MakeWireHello(MakeIdentity()));
  EXPECT_TRUE(peer.ClosedWithin(3000));
  // The log line shows that the connection was closed for its silence and not for a fault in the
  // greeting.
  EXPECT_TRUE(LogHas("silent"));
}

}  // namespace
