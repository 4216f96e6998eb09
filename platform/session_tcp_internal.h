// session_tcp_internal.h -- what the files of the TCP session backend share.
//
// One I/O thread serves every endpoint of the process; it runs while any endpoint is open.
// Everything about sockets, connections and players belongs to that thread. The caller's
// thread reaches it only by posting work and, for the calls that must answer (host, query,
// join, create a player, leave), by waiting on a Waiter; what arrives for the game waits in
// the endpoint's inbox. The inbox, the copy of the session description, the own player and
// the list of player ids are shared and live under the endpoint's lock.
//
// session_tcp_link.cpp: waiting, connections and their frames. session_tcp_host.cpp: the
// host's side. session_tcp_client.cpp: queries and the client's side. session_tcp.cpp: the
// I/O thread, the endpoint table, leaving and the backend's calls.
#pragma once

#include <asio.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/session_backend.h"

namespace plat::tcpio {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = std::error_code;

constexpr size_t CONN_WRITE_LIMIT = 4u << 20;   // bytes a peer may leave unread before it is cut off
constexpr size_t INBOX_LIMIT = 16384;           // messages waiting for the game
constexpr u32 ANSWER_WAIT_MS = 5000;            // host, join, player creation
constexpr size_t INPUT_BUFFER_SIZE = 16384;     // one read takes every whole frame it holds
constexpr size_t WRITE_BATCH = 64;              // frames handed to one write

// ---- Waiting for the I/O thread (any thread) ----

struct Waiter {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  int result = SESSION_GENERIC;
  u32 id = 0;
  std::vector<SessionDesc> found;
};
using WaiterPtr = std::shared_ptr<Waiter>;

// Only the first finish counts.
void FinishWaiter(const WaiterPtr& waiter, int result);
bool IsWaiterFinished(const WaiterPtr& waiter);
// A wait that runs out finishes the waiter itself (SESSION_TIMED_OUT), so a late answer is
// ignored.
int WaitForWaiter(const WaiterPtr& waiter, u32 ms);

// ---- Connections (I/O thread) ----

struct Conn;
using ConnPtr = std::shared_ptr<Conn>;
using FrameProc = std::function<void(const ConnPtr&, u8 kind, const u8* body, u32 size)>;
using CloseProc = std::function<void(const ConnPtr&)>;

struct Conn {
  explicit Conn(asio::io_context& io) : socket(io), heartbeat(io) {}
  tcp::socket socket;
  asio::steady_timer heartbeat;
  std::vector<u8> input = std::vector<u8>(INPUT_BUFFER_SIZE);   // bytes read, not yet taken
  size_t inputUsed = 0;
  std::deque<std::vector<u8>> writes;
  size_t queuedBytes = 0;
  bool writing = false;
  bool closed = false;
  bool closeAfterFlush = false;
  bool helloOk = false;
  bool joined = false;
  SessionIdentity identity;
  u32 player = 0;
  Clock::time_point lastHeard = Clock::now();
  FrameProc onFrame;
  CloseProc onClose;
};

// Closes once; the close procedure runs, then neither procedure again.
void CloseConn(const ConnPtr& conn);
// Queues a whole frame; a peer that leaves CONN_WRITE_LIMIT bytes unread is cut off.
void QueueFrame(const ConnPtr& conn, std::vector<u8> frame);
// Logs why and closes.
void RefuseFrame(const ConnPtr& conn, u8 kind, u32 size, const char* why);
// Reads frames until the connection closes, handing each checked one to onFrame.
void ReadNextFrame(const ConnPtr& conn);
// Pings joined peers; closes a connection that has been silent too long.
void StartHeartbeat(const ConnPtr& conn);

// ---- Endpoints ----

enum Role { ROLE_NONE, ROLE_HOST, ROLE_CLIENT };

struct Known {
  SessionGuid instance;
  tcp::endpoint where;
};

struct HostPlayer {
  u32 id = 0;
  ConnPtr conn;   // null for the host's own player
};

struct TcpEndpoint {
  SessionIdentity identity;
  SessionConnection connection;
  // The I/O thread's.
  Role role = ROLE_NONE;
  bool leaving = false;
  std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
  std::vector<ConnPtr> conns;   // host: every accepted connection
  ConnPtr hostConn;             // client: the connection to the host
  std::vector<HostPlayer> players;
  u32 nextPlayer = 1;
  SessionDesc desc;
  std::vector<Known> known;     // from the last query
  WaiterPtr joinWaiter, createWaiter, leaveWaiter;
  std::shared_ptr<tcp::resolver> resolver;
  // Shared with the caller's thread.
  std::mutex lock;
  std::deque<SessionMessage> inbox;
  bool inSession = false;
  bool hosting = false;
  bool lost = false;
  u32 ownPlayer = 0;
  std::vector<u32> playerIds;   // host: every player of the session
  SessionDesc descCopy;
  u16 port = 0;
  // The I/O thread's: the test faults on DATA for this endpoint's game.
  int lossPercent = 0;
  int duplicatePercent = 0;
  u32 faultRandom = 1;
};
using EndpointPtr = std::shared_ptr<TcpEndpoint>;

// The I/O thread's context (while any endpoint is open).
asio::io_context& IoContext();

// Into the endpoint's inbox, under its lock. PushInbox and PushData are false when the game
// let the queue grow past INBOX_LIMIT (the caller cuts the source).
bool PushInbox(const EndpointPtr& endpoint, const SessionMessage& message);
void PushSystemMessage(const EndpointPtr& endpoint, u8 kind, u32 player, const char* name);
bool PushData(const EndpointPtr& endpoint, const u8* body);   // a checked DATA body
// Finishes the leave waiter once every connection has closed.
void CheckLeaveDone(const EndpointPtr& endpoint);

// ---- The host (session_tcp_host.cpp) ----

void StartHosting(const EndpointPtr& endpoint, const WaiterPtr& waiter, const std::string& name,
                  int maxPlayers, u32 flags);
void BroadcastToPlayers(const EndpointPtr& endpoint, const std::vector<u8>& frame, const Conn* except);
// The others hear of it; the host's game too unless it was the host's own player.
void RemoveHostPlayer(const EndpointPtr& endpoint, u32 id);

// ---- Queries and the client (session_tcp_client.cpp) ----

void StartQuery(const EndpointPtr& endpoint, const WaiterPtr& waiter, u32 timeoutMs);
void StartJoin(const EndpointPtr& endpoint, const WaiterPtr& waiter, const SessionGuid& instance);

}  // namespace plat::tcpio
