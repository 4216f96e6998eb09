// session.h -- the session library: hosting, finding and joining network sessions, their
// players, and reliable ordered messages between them.
//
// A session is a star: every client holds one TCP connection to the host, and the host
// relays each client's message to the other clients before its own game sees it, so that
// order holds per sender and cause comes before effect across senders. The I/O runs on a
// thread of the library; what arrives waits in a locked queue per endpoint, which
// ReceiveSessionMessage drains on the caller's thread. Every other call is made from one
// thread per endpoint (the game's main thread).
//
// An endpoint is one machine's view of the network: a small handle, 0 meaning none.
// Several may be open in one process (tests run a host and its clients side by side).
// Sessions are found by asking a typed address; an empty address asks this machine only.
// Nothing is ever broadcast.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr int SESSION_ENDPOINTS = 16;          // endpoints open at once in one process
constexpr int SESSION_DATA_MAX = 1000;         // bytes of one message
constexpr int SESSION_NAME_MAX = 255;          // characters of a session name
constexpr int SESSION_PLAYER_NAME_MAX = 63;    // characters of a player name
constexpr int SESSION_HOST_TEXT_MAX = 255;     // characters of a typed address
constexpr int SESSION_PLAYERS_MAX = 4;         // players of one session, the host's included
constexpr u16 SESSION_DEFAULT_PORT = 28760;    // where hosts listen and queries go
constexpr u32 SESSION_DEFAULT_ENUM_MS = 1500;  // an enumeration's time-out when 0 is asked

// Results. The game logs them by name and treats anything but SESSION_OK as a failure.
enum SessionResult : int {
  SESSION_OK = 0,
  SESSION_NOT_SET_UP,         // no such endpoint
  SESSION_BUFFER_TOO_SMALL,
  SESSION_NO_MESSAGES,
  SESSION_INVALID_OBJECT,     // the endpoint is in no session (or already in one)
  SESSION_INVALID_PARAMS,
  SESSION_INVALID_PLAYER,     // sending to oneself, or from a player one does not own
  SESSION_GENERIC,
  SESSION_OUT_OF_MEMORY,
  SESSION_CANNOT_BIND,        // hosting: the port is taken
  SESSION_CANNOT_CONNECT,
  SESSION_TIMED_OUT,
  SESSION_NO_SUCH_SESSION,    // join refusals, from here on
  SESSION_REFUSED_FULL,
  SESSION_REFUSED_APP,
  SESSION_REFUSED_VERSION,
  SESSION_REFUSED_DATA,
  SESSION_RESULT_COUNT
};
const char* SessionResultName(int result);   // "SESSION_OK" ...; "?" outside the range

struct SessionGuid {
  u8 bytes[16];
};
bool operator==(const SessionGuid& a, const SessionGuid& b);

// What an endpoint says of its program at every query and join: machines whose program,
// protocol version or game data differ are refused.
struct SessionIdentity {
  SessionGuid app;
  u16 version = 0;
  u8 fingerprint[16] = {};
};

// A connection: the service and the address to ask. Only TCP/IP is offered.
enum : u8 { SESSION_PROVIDER_TCP = 1 };
struct SessionConnection {
  u8 provider = SESSION_PROVIDER_TCP;
  u16 hostSize = 1;   // bytes of host, the terminating zero included
  char host[SESSION_HOST_TEXT_MAX + 1] = {};
};
struct SessionConnectionInfo {
  char name[32];
  SessionConnection connection;   // no address yet
};
// The services offered, into out: {"TCP/IP", TCP}. Returns how many were written.
int EnumSessionConnections(SessionConnectionInfo* out, int capacity);
// A connection for the typed address ("name", "name:port", "a.b.c.d:port", "[v6]:port",
// a bare IPv6 address, or "" for this machine). Only copies the text: false when it is
// null or longer than SESSION_HOST_TEXT_MAX. Nothing is resolved or contacted here.
bool MakeSessionAddress(u8 provider, const char* host, SessionConnection* out);

// A session as a query or a join reports it.
struct SessionDesc {
  SessionGuid instance;
  SessionGuid app;
  u32 flags = 0;
  u8 maxPlayers = 0;
  u8 currentPlayers = 0;
  u32 hostPlayer = 0;   // the host's player id, 0 until the host has one
  char name[SESSION_NAME_MAX + 1] = {};
};

// A received message. DATA carries bytes from a player; the rest are system messages.
enum SessionMessageKind : u8 {
  SESSION_MSG_DATA = 1,
  SESSION_MSG_PLAYER_CREATED,     // player, name
  SESSION_MSG_PLAYER_DESTROYED,   // player
  SESSION_MSG_SESSION_LOST,       // the host or the connection to it is gone
  SESSION_MSG_BECAME_HOST,        // never sent: hosts do not migrate
};
struct SessionMessage {
  u8 kind = 0;
  u32 from = 0, to = 0;   // DATA: sender's player id; to 0 means every player
  u32 player = 0;         // system messages: the player concerned
  char name[SESSION_PLAYER_NAME_MAX + 1] = {};
  u16 size = 0;
  u8 data[SESSION_DATA_MAX];
};

// Endpoints. Open never resolves or connects, so a typing mistake cannot fail here; a null
// connection means TCP/IP with no address. Returns the handle, 0 when all are in use.
int OpenSessionEndpoint(const SessionIdentity& identity, const SessionConnection* connection);
// Leaves any session first. Safe from inside a receive loop: later calls answer
// SESSION_NOT_SET_UP.
void ReleaseSessionEndpoint(int endpoint);

// Hosting listens on the port (IPv4 and IPv6) with a fresh random instance id. Names are
// cut to their limits and kept printable. maxPlayers 2-4.
int HostSession(int endpoint, const char* name, int maxPlayers, u32 flags);
// Asks the endpoint's address, waiting at most timeoutMs (0: SESSION_DEFAULT_ENUM_MS).
// Writes at most capacity sessions of this program into out and their number into count;
// each is remembered for JoinSession. An address that refuses or does not resolve gives
// an empty list, not an error.
int EnumSessions(int endpoint, u32 timeoutMs, SessionDesc* out, int capacity, int* count);
// Joins a session the last enumeration listed. Refusals: SESSION_NO_SUCH_SESSION,
// SESSION_REFUSED_FULL, _APP, _VERSION, _DATA.
int JoinSession(int endpoint, const SessionGuid& instance);
int GetSessionDesc(int endpoint, SessionDesc* out);
// One player per endpoint; the host gives out the ids (never 0). The others get
// SESSION_MSG_PLAYER_CREATED. Refused (SESSION_REFUSED_FULL) when the session is full.
int CreateSessionPlayer(int endpoint, const char* name, u32* id);
// The others get SESSION_MSG_PLAYER_DESTROYED.
int DestroySessionPlayer(int endpoint, u32 id);
// Reliable and ordered; to 0 is every other player; never delivered to the sender.
int SendSessionData(int endpoint, u32 from, u32 to, const void* data, int size);
// Non-blocking: SESSION_NO_MESSAGES when the queue is empty.
int ReceiveSessionMessage(int endpoint, SessionMessage* out);
// Sends what is queued (waiting at most the linger time), then leaves. On the host the
// session ends for every player.
int LeaveSession(int endpoint);

// The library's refusals and troubles ("ERROR : ..." lines) go here; the default writes
// to standard error. May be called from the I/O thread: the sink must be thread-safe.
using SessionLogProc = void (*)(const char* text);
void SetSessionLogProc(SessionLogProc proc);

// ---- Tests and benchmarks ----

// Hosts bind this port and queries without a port ask it (0 for hosts: any free port,
// read back with GetSessionPort). Loopback-only hosts bind 127.0.0.1 and ::1 alone.
// Heartbeats go out every heartbeatMs; a connection silent for silenceMs is closed. The
// faults act on the DATA that reaches an endpoint's game, as the headless hub's do: lost or
// delivered twice, each a percentage drawn from the seed (the endpoint's handle added), so
// that the game's receipts and resends can be tried between processes.
struct SessionTestConfig {
  u16 port = SESSION_DEFAULT_PORT;
  bool loopbackOnly = false;
  u32 heartbeatMs = 2000;
  u32 silenceMs = 10000;
  u32 lingerMs = 1000;
  u32 faultSeed = 1;
  int lossPercent = 0;
  int duplicatePercent = 0;
};
void SetSessionTestConfig(const SessionTestConfig& config);   // before opening endpoints
SessionTestConfig GetSessionTestConfig();
u16 GetSessionPort(int endpoint);   // the port a host listens on, 0 when not hosting
// Cuts the endpoint's connections without a word, as a pulled cable would.
void DropSessionConnections(int endpoint);

}  // namespace plat
