// session_client_fuzz.cpp -- what a host sends a session client over loopback TCP: the
// answer to a query, to a join and to the player's creation. Whatever it sends, the client
// lists only sessions of this program with names that end, every call returns a result of
// the library, and the game gets only whole messages of other players.
//
// Input: up to three parts (FUZZ_PART_SEPARATOR): the bytes answering the query, those
// answering the join, and those answering the player's creation. Each is sent whole; the
// host played here then ends the connection, which the client must take as a lost host.
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/session.h"
#include "platform/session_wire.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/raw_session_peer.h"

namespace {

using namespace plat;

constexpr int ANSWERS = 3;
constexpr int WAIT_MS = 1000;
constexpr int LISTED_MAX = 4;

void QuietSessionLog(const char*) {}

RawSessionListener gListener;

void SetUpSessionClient()
{
  SessionTestConfig config;
  config.port = 0;
  config.loopbackOnly = true;
  config.lingerMs = 100;
  SetSessionTestConfig(config);
  SetSessionLogProc(QuietSessionLog);
  if (!gListener.acceptor.is_open())
    FuzzCheck(gListener.Listen(), "no loopback port to listen on");
}

// True when the bytes hold a whole frame of the kind among their first frames.
bool HoldsFrame(const std::vector<u8>& bytes, u8 kind)
{
  for (size_t at = 0; at + 5 <= bytes.size();) {
    u32 length = 0;
    std::memcpy(&length, bytes.data() + at, 4);
    if (length < 1 || length > WIRE_FRAME_MAX || at + 4 + length > bytes.size())
      return false;
    if (bytes[at + 4] == kind)
      return true;
    at += 4 + length;
  }
  return false;
}

// The host played by hand: the query's answer; then, when the client joins, the join's
// answer and, once the client asks for its player, the last answer.
void PlayHost(const std::vector<std::vector<u8>>& answers, const std::atomic<int>* joining)
{
  {
    RawSessionPeer query;
    if (!gListener.Accept(&query, WAIT_MS))
      return;
    query.Write(answers[0]);
    query.ShutdownSend();
    query.ClosedWithin(WAIT_MS);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * WAIT_MS);
  while (joining->load() < 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  if (joining->load() != 1)
    return;
  RawSessionPeer join;
  if (!gListener.Accept(&join, WAIT_MS))
    return;
  if (answers.size() > 1)
    join.Write(answers[1]);
  if (answers.size() > 2 && HoldsFrame(answers[1], WIRE_JOIN_OK)) {
    u8 kind = 0;
    std::vector<u8> body;
    for (int frames = 0; frames < 8 && join.ReadFrame(&kind, &body, WAIT_MS); ++frames)
      if (kind == WIRE_CREATE_PLAYER) {
        join.Write(answers[2]);
        break;
      }
  }
  join.ShutdownSend();
  join.ClosedWithin(WAIT_MS);
}

void CheckListed(const SessionDesc* listed, int count)
{
  FuzzCheck(count >= 0 && count <= LISTED_MAX, "more sessions listed than asked for");
  for (int i = 0; i < count; ++i) {
    FuzzCheck(listed[i].app == RawPeerIdentity().app, "a session of another program listed");
    FuzzCheck(std::memchr(listed[i].name, 0, sizeof listed[i].name) != nullptr, "a session name without its end");
  }
}

// The client's messages until it hears the host is gone: true when any reached it.
bool CheckClientInbox(int client, u32 own)
{
  bool any = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
  for (SessionMessage message; std::chrono::steady_clock::now() < end;) {
    if (ReceiveSessionMessage(client, &message) != SESSION_OK) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      continue;
    }
    FuzzCheck(std::memchr(message.name, 0, sizeof message.name) != nullptr, "a player name without its end");
    switch (message.kind) {
      case SESSION_MSG_DATA:
        FuzzCheck(message.size <= SESSION_DATA_MAX, "a message longer than a message");
        FuzzCheck(message.from != 0 && message.from != own, "a message of nobody or of the client's own player");
        any = true;
        break;
      case SESSION_MSG_PLAYER_CREATED:
      case SESSION_MSG_PLAYER_DESTROYED: any = true; break;
      case SESSION_MSG_SESSION_LOST: return any;
      default: FuzzCheck(false, "a client's game got a message no host sends"); break;
    }
  }
  FuzzCheck(false, "a client did not hear that its host had gone");
  return any;
}

FuzzResult RunSessionClient(const u8* data, size_t size)
{
  const std::vector<std::vector<u8>> answers = SplitFuzzParts(data, size, ANSWERS);
  SessionConnection connection;
  const std::string address = "127.0.0.1:" + std::to_string(gListener.Port());
  MakeSessionAddress(SESSION_PROVIDER_TCP, address.c_str(), &connection);
  gListener.DropWaiting();   // what an earlier input left must not answer this one
  const int client = OpenSessionEndpoint(RawPeerIdentity(), &connection);
  FuzzCheck(client != 0, "no endpoint for the client");
  std::atomic<int> joining{-1};
  std::thread host(PlayHost, std::cref(answers), &joining);
  SessionDesc listed[LISTED_MAX];
  int count = 0;
  FuzzCheck(EnumSessions(client, WAIT_MS, listed, LISTED_MAX, &count) == SESSION_OK, "a query failed");
  CheckListed(listed, count);
  joining = count > 0 ? 1 : 0;
  bool any = false;
  if (count > 0) {
    const int joined = JoinSession(client, listed[0].instance);
    FuzzCheck(joined >= SESSION_OK && joined < SESSION_RESULT_COUNT, "a join result of no name");
    u32 own = 0;
    if (joined == SESSION_OK) {
      const int created = CreateSessionPlayer(client, "Fuzz", &own);
      FuzzCheck(created >= SESSION_OK && created < SESSION_RESULT_COUNT, "a creation result of no name");
      FuzzCheck((created == SESSION_OK) == (own != 0), "a player of no id created, or an id without a player");
      any = CheckClientInbox(client, own);
      LeaveSession(client);
    }
  }
  host.join();
  ReleaseSessionEndpoint(client);
  return any ? FUZZ_LOADED : FUZZ_REFUSED;
}

void Append(std::vector<u8>* out, const std::vector<u8>& frame)
{
  out->insert(out->end(), frame.begin(), frame.end());
}

// A session listed, joined and played in: another player comes, talks to everybody and
// to this one, leaves, and the host closes the session; and a session full at the player.
void SessionClientSeeds(FuzzSeeds* out)
{
  SessionDesc desc;
  for (int i = 0; i < 16; ++i)
    desc.instance.bytes[i] = static_cast<u8>(i + 1);
  desc.app = RawPeerIdentity().app;
  desc.maxPlayers = 4;
  desc.currentPlayers = 1;
  desc.hostPlayer = 1;
  std::strcpy(desc.name, "Fuzz Session");
  const std::vector<u8> listed = MakeWireDesc(WIRE_ENUM_RESP, desc);
  const std::vector<u8> joined = MakeWireDesc(WIRE_JOIN_OK, desc);
  const u8 text[] = "fuzz";
  std::vector<u8> play = MakeWireU32(WIRE_PLAYER_ID, 2);
  Append(&play, MakeWireName(WIRE_PLAYER_CREATED, 3, "Bert"));
  Append(&play, MakeWireData(3, 0, text, sizeof text));
  Append(&play, MakeWireData(1, 2, text, sizeof text));
  Append(&play, MakeWireFrame(WIRE_PING, nullptr, 0));
  Append(&play, MakeWireU32(WIRE_PLAYER_DESTROYED, 3));
  Append(&play, MakeWireFrame(WIRE_SESSION_CLOSED, nullptr, 0));
  out->push_back(JoinFuzzParts({listed, joined, play}));
  std::vector<u8> full = MakeWireU32(WIRE_PLAYER_ID, 0);
  Append(&full, MakeWireName(WIRE_PLAYER_CREATED, 3, "Bert"));
  out->push_back(JoinFuzzParts({listed, joined, full}));
}

const FuzzRegistration gSessionClient{{"session_client", SetUpSessionClient, RunSessionClient, SessionClientSeeds}};

}  // namespace
