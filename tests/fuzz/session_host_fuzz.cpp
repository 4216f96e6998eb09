// session_host_fuzz.cpp -- what clients send a session host over loopback TCP. Whatever
// two connections send, the host keeps hosting, its game gets only whole messages of
// players it knows, and once both connections are gone it holds its own player alone.
//
// Input: up to two parts (FUZZ_PART_SEPARATOR), the bytes of one connection each, sent
// whole before either connection ends. The 16 bytes of FUZZ_INSTANCE anywhere stand for
// the session's instance, which every host draws afresh.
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

constexpr char FUZZ_INSTANCE[17] = "KVFUZZ-INSTANCE!";
constexpr int CONNECTIONS = 2;
constexpr int WAIT_MS = 1000;

void QuietSessionLog(const char*) {}

int gKeeper = 0;   // an endpoint open for the whole run, so that the I/O thread stays

void SetUpSessionHost()
{
  SessionTestConfig config;
  config.port = 0;
  config.loopbackOnly = true;
  config.lingerMs = 100;
  SetSessionTestConfig(config);
  SetSessionLogProc(QuietSessionLog);
  if (gKeeper == 0)
    gKeeper = OpenSessionEndpoint(RawPeerIdentity(), nullptr);
}

void PutInstance(std::vector<u8>* bytes, const SessionGuid& instance)
{
  for (size_t at = 0; at + 16 <= bytes->size(); ++at)
    if (std::memcmp(bytes->data() + at, FUZZ_INSTANCE, 16) == 0)
      std::memcpy(bytes->data() + at, instance.bytes, 16);
}

// Every message the host's game got: true when any came from a client.
bool CheckHostInbox(int host, u32 own)
{
  bool any = false;
  SessionMessage message;
  while (ReceiveSessionMessage(host, &message) == SESSION_OK) {
    FuzzCheck(std::memchr(message.name, 0, sizeof message.name) != nullptr, "a player name without its end");
    switch (message.kind) {
      case SESSION_MSG_DATA:
        FuzzCheck(message.size <= SESSION_DATA_MAX, "a message longer than a message");
        FuzzCheck(message.from != 0 && message.from != own, "a message of nobody or of the host's own player");
        FuzzCheck(message.to == 0 || message.to == own, "a message for another player");
        any = true;
        break;
      case SESSION_MSG_PLAYER_CREATED:
      case SESSION_MSG_PLAYER_DESTROYED:
        FuzzCheck(message.player != 0 && message.player != own, "a client player of no id or the host's");
        any = true;
        break;
      default: FuzzCheck(false, "a host's game got a message a host never hears"); break;
    }
  }
  return any;
}

FuzzResult RunSessionHost(const u8* data, size_t size)
{
  const int host = OpenSessionEndpoint(RawPeerIdentity(), nullptr);
  FuzzCheck(host != 0, "no endpoint for the host");
  u32 own = 0;
  SessionDesc desc;
  const bool hosting = HostSession(host, "Fuzz Session", 4, 0) == SESSION_OK
                       && CreateSessionPlayer(host, "Host", &own) == SESSION_OK
                       && GetSessionDesc(host, &desc) == SESSION_OK;
  FuzzCheck(hosting, "the host does not start");
  if (!hosting) {
    ReleaseSessionEndpoint(host);
    return FUZZ_REFUSED;
  }
  std::vector<std::vector<u8>> parts = SplitFuzzParts(data, size, CONNECTIONS);
  RawSessionPeer peers[CONNECTIONS];
  for (size_t i = 0; i < parts.size(); ++i) {
    PutInstance(&parts[i], desc.instance);
    FuzzCheck(peers[i].Connect(GetSessionPort(host)), "the host takes no connection");
    peers[i].Write(parts[i]);
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    peers[i].ShutdownSend();
    FuzzCheck(peers[i].ClosedWithin(WAIT_MS), "the host kept a connection whose peer had finished");
  }
  // The host lets go of a closed connection's player right after the close.
  SessionDesc after = desc;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
  while (GetSessionDesc(host, &after) == SESSION_OK && after.currentPlayers != 1
         && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  FuzzCheck(GetSessionDesc(host, &after) == SESSION_OK, "the host stopped hosting");
  FuzzCheck(after.currentPlayers == 1 && after.hostPlayer == own, "players of closed connections stay");
  const bool any = CheckHostInbox(host, own);
  LeaveSession(host);
  ReleaseSessionEndpoint(host);
  return any ? FUZZ_LOADED : FUZZ_REFUSED;
}

std::vector<u8> Joined(const char* name)
{
  std::vector<u8> bytes = MakeWireHello(RawPeerIdentity());
  const std::vector<u8> join = MakeWireFrame(WIRE_JOIN_REQ, reinterpret_cast<const u8*>(FUZZ_INSTANCE), 16);
  const std::vector<u8> player = MakeWireName(WIRE_CREATE_PLAYER, 0, name);
  bytes.insert(bytes.end(), join.begin(), join.end());
  bytes.insert(bytes.end(), player.begin(), player.end());
  return bytes;
}

void Append(std::vector<u8>* out, const std::vector<u8>& frame)
{
  out->insert(out->end(), frame.begin(), frame.end());
}

// A client that joins, talks to everybody and to the host, pings, leaves and says goodbye;
// two clients that join together and talk; a query.
void SessionHostSeeds(FuzzSeeds* out)
{
  const u8 text[] = "fuzz";
  std::vector<u8> one = Joined("Anna");
  Append(&one, MakeWireData(2, 0, text, sizeof text));
  Append(&one, MakeWireData(2, 1, text, sizeof text));
  Append(&one, MakeWireFrame(WIRE_PING, nullptr, 0));
  Append(&one, MakeWireU32(WIRE_DESTROY_PLAYER, 2));
  Append(&one, MakeWireFrame(WIRE_BYE, nullptr, 0));
  out->push_back(one);
  std::vector<u8> first = Joined("Anna");
  std::vector<u8> second = Joined("Bert");
  Append(&first, MakeWireData(2, 3, text, sizeof text));
  Append(&second, MakeWireData(3, 0, text, sizeof text));
  out->push_back(JoinFuzzParts({first, second}));
  std::vector<u8> query = MakeWireHello(RawPeerIdentity());
  Append(&query, MakeWireFrame(WIRE_ENUM_REQ, nullptr, 0));
  Append(&query, Joined("Late"));
  out->push_back(JoinFuzzParts({query, Joined("Carl")}));
}

const FuzzRegistration gSessionHost{{"session_host", SetUpSessionHost, RunSessionHost, SessionHostSeeds}};

}  // namespace
