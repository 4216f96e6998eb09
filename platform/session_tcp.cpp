// session_tcp.cpp -- the session library over TCP, its I/O on a thread of its own.
//
// One I/O thread serves every endpoint of the process; it runs while any endpoint is open.
// Everything about sockets, connections and players belongs to that thread. The caller's
// thread reaches it only by posting work and, for the calls that must answer (host, query,
// join, create a player, leave), by waiting on a Waiter; what arrives for the game waits in
// the endpoint's inbox. The inbox, the copy of the session description, the own player and
// the list of player ids are shared and live under the endpoint's lock.
//
// The host relays a client's DATA to the other clients before it queues the message for its
// own game, so order holds per sender and cause comes before effect across senders.
#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/session_backend.h"
#include "platform/session_wire.h"

namespace plat {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = std::error_code;

constexpr size_t CONN_WRITE_LIMIT = 4u << 20;   // bytes a peer may leave unread before it is cut off
constexpr size_t INBOX_LIMIT = 16384;           // messages waiting for the game
constexpr u32 ANSWER_WAIT_MS = 5000;            // host, join, player creation
constexpr size_t INPUT_BUFFER_SIZE = 16384;     // one read takes every whole frame it holds
constexpr size_t WRITE_BATCH = 64;              // frames handed to one write

// ---- Waiting for the I/O thread ----

struct Waiter {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  int result = SESSION_GENERIC;
  u32 id = 0;
  std::vector<SessionDesc> found;
};
using WaiterPtr = std::shared_ptr<Waiter>;

void FinishWaiter(const WaiterPtr& waiter, int result)
{
  std::lock_guard<std::mutex> hold(waiter->lock);
  if (waiter->finished)
    return;
  waiter->finished = true;
  waiter->result = result;
  waiter->done.notify_all();
}

bool IsWaiterFinished(const WaiterPtr& waiter)
{
  std::lock_guard<std::mutex> hold(waiter->lock);
  return waiter->finished;
}

// A wait that runs out finishes the waiter itself, so a late answer is ignored.
int WaitForWaiter(const WaiterPtr& waiter, u32 ms)
{
  std::unique_lock<std::mutex> hold(waiter->lock);
  waiter->done.wait_for(hold, std::chrono::milliseconds(ms), [&] { return waiter->finished; });
  if (!waiter->finished) {
    waiter->finished = true;
    waiter->result = SESSION_TIMED_OUT;
  }
  return waiter->result;
}

// ---- Connections ----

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

void CloseConn(const ConnPtr& conn)
{
  if (conn->closed)
    return;
  conn->closed = true;
  ErrorCode ignored;
  conn->socket.shutdown(tcp::socket::shutdown_both, ignored);
  conn->socket.close(ignored);
  conn->heartbeat.cancel();
  conn->writes.clear();
  conn->queuedBytes = 0;
  CloseProc onClose = std::move(conn->onClose);
  conn->onClose = nullptr;
  conn->onFrame = nullptr;
  if (onClose)
    onClose(conn);
}

// Everything queued goes out in one gathering write.
void WriteNext(const ConnPtr& conn)
{
  if (conn->closed)
    return;
  if (conn->writes.empty()) {
    conn->writing = false;
    if (conn->closeAfterFlush)
      CloseConn(conn);
    return;
  }
  conn->writing = true;
  std::vector<asio::const_buffer> batch;
  for (size_t i = 0; i < conn->writes.size() && i < WRITE_BATCH; ++i)
    batch.push_back(asio::buffer(conn->writes[i]));
  asio::async_write(conn->socket, batch, [conn, frames = batch.size()](const ErrorCode& error, size_t) {
    if (conn->closed)
      return;
    if (error) {
      CloseConn(conn);
      return;
    }
    for (size_t i = 0; i < frames; ++i) {
      conn->queuedBytes -= conn->writes.front().size();
      conn->writes.pop_front();
    }
    WriteNext(conn);
  });
}

void QueueFrame(const ConnPtr& conn, std::vector<u8> frame)
{
  if (conn->closed)
    return;
  if (conn->queuedBytes + frame.size() > CONN_WRITE_LIMIT) {
    SessionLog("ERROR : session peer reads nothing: %zu bytes wait, connection closed \n",
               conn->queuedBytes);
    CloseConn(conn);
    return;
  }
  conn->queuedBytes += frame.size();
  conn->writes.push_back(std::move(frame));
  if (!conn->writing)
    WriteNext(conn);
}

void RefuseFrame(const ConnPtr& conn, u8 kind, u32 size, const char* why)
{
  SessionLog("ERROR : session frame of kind %u with %u bytes refused: %s \n", unsigned(kind),
             unsigned(size), why);
  CloseConn(conn);
}

// Takes every whole frame at the front of the input; false once the connection closed.
bool TakeFrames(const ConnPtr& conn)
{
  size_t at = 0;
  while (conn->inputUsed - at >= 4) {
    u32 length = 0;
    std::memcpy(&length, conn->input.data() + at, 4);
    if (length < 1 || length > WIRE_FRAME_MAX) {
      SessionLog("ERROR : session frame length %u refused \n", unsigned(length));
      CloseConn(conn);
      return false;
    }
    if (conn->inputUsed - at - 4 < length)
      break;
    const u8 kind = conn->input[at + 4];
    const u8* body = conn->input.data() + at + 5;
    const u32 size = length - 1;
    at += 4 + length;
    conn->lastHeard = Clock::now();
    if (!CheckWireBody(kind, body, size)) {
      RefuseFrame(conn, kind, size, "unknown kind or wrong size");
      return false;
    }
    // A copy: the procedure may close the connection, which lets go of its own.
    const FrameProc proc = conn->onFrame;
    if (proc)
      proc(conn, kind, body, size);
    if (conn->closed)
      return false;
  }
  std::memmove(conn->input.data(), conn->input.data() + at, conn->inputUsed - at);
  conn->inputUsed -= at;
  return true;
}

void ReadNextFrame(const ConnPtr& conn)
{
  // The buffer holds at least one whole frame of the largest size.
  static_assert(INPUT_BUFFER_SIZE >= 4 + WIRE_FRAME_MAX);
  conn->socket.async_read_some(
      asio::buffer(conn->input.data() + conn->inputUsed, conn->input.size() - conn->inputUsed),
      [conn](const ErrorCode& error, size_t got) {
        if (conn->closed)
          return;
        if (error) {
          CloseConn(conn);
          return;
        }
        conn->inputUsed += got;
        if (TakeFrames(conn))
          ReadNextFrame(conn);
      });
}

// Pings joined peers; closes a connection that has been silent too long.
void StartHeartbeat(const ConnPtr& conn)
{
  const SessionTestConfig config = GetSessionTestConfig();
  conn->heartbeat.expires_after(std::chrono::milliseconds(config.heartbeatMs));
  conn->heartbeat.async_wait([conn, config](const ErrorCode& error) {
    if (error || conn->closed)
      return;
    const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - conn->lastHeard);
    if (silent.count() > static_cast<s64>(config.silenceMs)) {
      SessionLog("ERROR : session connection silent for %lld ms, closed \n",
                 static_cast<long long>(silent.count()));
      CloseConn(conn);
      return;
    }
    if (conn->joined)
      QueueFrame(conn, MakeWireFrame(WIRE_PING, nullptr, 0));
    StartHeartbeat(conn);
  });
}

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
};
using EndpointPtr = std::shared_ptr<TcpEndpoint>;

struct IoService {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  std::thread thread;
};

std::mutex gTcpLock;                          // the table and the I/O service
EndpointPtr gTcpEndpoints[SESSION_ENDPOINTS];
IoService* gIo = nullptr;
int gIoUsers = 0;

EndpointPtr GetTcpEndpoint(int slot)
{
  std::lock_guard<std::mutex> hold(gTcpLock);
  return gTcpEndpoints[slot];
}

template <class F>
void PostToIo(F&& work)
{
  asio::post(gIo->io, std::forward<F>(work));
}

// False when the game has let the queue grow past its limit (the caller cuts the source).
bool PushInbox(const EndpointPtr& endpoint, const SessionMessage& message)
{
  std::lock_guard<std::mutex> hold(endpoint->lock);
  if (endpoint->inbox.size() >= INBOX_LIMIT) {
    SessionLog("ERROR : session inbox full at %zu messages \n", endpoint->inbox.size());
    return false;
  }
  endpoint->inbox.push_back(message);
  return true;
}

void PushSystemMessage(const EndpointPtr& endpoint, u8 kind, u32 player, const char* name)
{
  SessionMessage message;
  message.kind = kind;
  message.player = player;
  CleanSessionText(name, SESSION_PLAYER_NAME_MAX, message.name);
  PushInbox(endpoint, message);
}

bool PushData(const EndpointPtr& endpoint, const u8* body)
{
  SessionMessage message;
  message.kind = SESSION_MSG_DATA;
  message.from = ReadWireU32(body, 0);
  message.to = ReadWireU32(body, 4);
  std::memcpy(&message.size, body + 8, 2);
  std::memcpy(message.data, body + 10, message.size);
  return PushInbox(endpoint, message);
}

void CheckLeaveDone(const EndpointPtr& endpoint)
{
  if (!endpoint->leaving || endpoint->leaveWaiter == nullptr)
    return;
  if (!endpoint->conns.empty() || (endpoint->hostConn != nullptr && !endpoint->hostConn->closed))
    return;
  FinishWaiter(endpoint->leaveWaiter, SESSION_OK);
}

// ---- Host ----

void BroadcastToPlayers(const EndpointPtr& endpoint, const std::vector<u8>& frame, const Conn* except)
{
  for (const ConnPtr& conn : endpoint->conns)
    if (conn->player != 0 && conn.get() != except)
      QueueFrame(conn, frame);
}

void RemoveHostPlayer(const EndpointPtr& endpoint, u32 id)
{
  bool found = false;
  for (size_t i = 0; i < endpoint->players.size(); ++i)
    if (endpoint->players[i].id == id) {
      endpoint->players.erase(endpoint->players.begin() + static_cast<long>(i));
      found = true;
      break;
    }
  if (!found)
    return;
  endpoint->desc.currentPlayers = static_cast<u8>(endpoint->players.size());
  if (endpoint->desc.hostPlayer == id)
    endpoint->desc.hostPlayer = 0;
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    std::erase(endpoint->playerIds, id);
    endpoint->descCopy = endpoint->desc;
  }
  BroadcastToPlayers(endpoint, MakeWireU32(WIRE_PLAYER_DESTROYED, id), nullptr);
  if (endpoint->desc.hostPlayer != 0)
    PushSystemMessage(endpoint, SESSION_MSG_PLAYER_DESTROYED, id, "");
}

void HostCreatePlayerFor(const EndpointPtr& endpoint, const ConnPtr& conn, const u8* body)
{
  if (!conn->joined || conn->player != 0) {
    RefuseFrame(conn, WIRE_CREATE_PLAYER, 1u + body[0], "not joined, or a second player");
    return;
  }
  if (static_cast<int>(endpoint->players.size()) >= endpoint->desc.maxPlayers) {
    QueueFrame(conn, MakeWireU32(WIRE_PLAYER_ID, 0));
    return;
  }
  char name[SESSION_PLAYER_NAME_MAX + 1];
  ReadWireName(body, 0, name);
  const u32 id = endpoint->nextPlayer++;
  conn->player = id;
  endpoint->players.push_back({id, conn});
  endpoint->desc.currentPlayers = static_cast<u8>(endpoint->players.size());
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    endpoint->playerIds.push_back(id);
    endpoint->descCopy = endpoint->desc;
  }
  // The id goes out before anything else reaches the new player.
  QueueFrame(conn, MakeWireU32(WIRE_PLAYER_ID, id));
  BroadcastToPlayers(endpoint, MakeWireName(WIRE_PLAYER_CREATED, id, name), conn.get());
  if (endpoint->desc.hostPlayer != 0)
    PushSystemMessage(endpoint, SESSION_MSG_PLAYER_CREATED, id, name);
}

bool IsHostPlayerId(const EndpointPtr& endpoint, u32 id)
{
  for (const HostPlayer& player : endpoint->players)
    if (player.id == id)
      return true;
  return false;
}

// A client's DATA: to the other clients first, then to the host's own game.
void HostRelayData(const EndpointPtr& endpoint, const ConnPtr& conn, const u8* body, u32 size)
{
  const u32 from = ReadWireU32(body, 0);
  const u32 to = ReadWireU32(body, 4);
  if (conn->player == 0 || from != conn->player) {
    RefuseFrame(conn, WIRE_DATA, size, "sender is not the connection's player");
    return;
  }
  if (to == from || (to != 0 && !IsHostPlayerId(endpoint, to))) {
    RefuseFrame(conn, WIRE_DATA, size, "no such addressee");
    return;
  }
  const std::vector<u8> frame = MakeWireFrame(WIRE_DATA, body, size);
  for (const ConnPtr& other : endpoint->conns)
    if (other != conn && other->player != 0 && (to == 0 || to == other->player))
      QueueFrame(other, frame);
  const u32 own = endpoint->desc.hostPlayer;
  if (own != 0 && (to == 0 || to == own) && !PushData(endpoint, body))
    CloseConn(conn);
}

void HostJoinFor(const EndpointPtr& endpoint, const ConnPtr& conn, const u8* body)
{
  if (conn->joined) {
    RefuseFrame(conn, WIRE_JOIN_REQ, 16, "joined already");
    return;
  }
  SessionGuid wanted;
  std::memcpy(wanted.bytes, body, 16);
  int members = 1;
  for (const ConnPtr& other : endpoint->conns)
    members += other->joined ? 1 : 0;
  const int result = CheckSessionJoin(endpoint->desc, wanted, endpoint->identity, conn->identity, members);
  if (result != SESSION_OK) {
    SessionLog("session join refused: %s \n", SessionResultName(result));
    const u8 reason = static_cast<u8>(result);
    QueueFrame(conn, MakeWireFrame(WIRE_JOIN_DENIED, &reason, 1));
    conn->closeAfterFlush = true;
    return;
  }
  conn->joined = true;
  QueueFrame(conn, MakeWireDesc(WIRE_JOIN_OK, endpoint->desc));
}

void HostFrame(const EndpointPtr& endpoint, const ConnPtr& conn, u8 kind, const u8* body, u32 size)
{
  if (kind != WIRE_HELLO && !conn->helloOk) {
    RefuseFrame(conn, kind, size, "no greeting first");
    return;
  }
  switch (kind) {
    case WIRE_HELLO: {
      bool magicOk = false;
      ReadWireHello(body, &conn->identity, &magicOk);
      if (!magicOk || conn->helloOk) {
        RefuseFrame(conn, kind, size, "bad or second greeting");
        return;
      }
      conn->helloOk = true;
      return;
    }
    case WIRE_ENUM_REQ:
      QueueFrame(conn, MakeWireDesc(WIRE_ENUM_RESP, endpoint->desc));
      conn->closeAfterFlush = !conn->joined;
      return;
    case WIRE_JOIN_REQ: HostJoinFor(endpoint, conn, body); return;
    case WIRE_CREATE_PLAYER: HostCreatePlayerFor(endpoint, conn, body); return;
    case WIRE_DESTROY_PLAYER:
      if (conn->player == 0 || ReadWireU32(body, 0) != conn->player) {
        RefuseFrame(conn, kind, size, "not the connection's player");
        return;
      }
      conn->player = 0;
      RemoveHostPlayer(endpoint, ReadWireU32(body, 0));
      return;
    case WIRE_DATA: HostRelayData(endpoint, conn, body, size); return;
    case WIRE_PING: return;
    case WIRE_BYE: CloseConn(conn); return;
    default: RefuseFrame(conn, kind, size, "not a client's frame"); return;
  }
}

void HostConnClosed(const EndpointPtr& endpoint, const ConnPtr& conn)
{
  std::erase(endpoint->conns, conn);
  if (conn->player != 0 && !endpoint->leaving) {
    const u32 id = conn->player;
    conn->player = 0;
    RemoveHostPlayer(endpoint, id);
  }
  CheckLeaveDone(endpoint);
}

void AcceptNext(const EndpointPtr& endpoint, tcp::acceptor* acceptor)
{
  ConnPtr conn = std::make_shared<Conn>(gIo->io);
  acceptor->async_accept(conn->socket, [endpoint, acceptor, conn](const ErrorCode& error) {
    if (error == asio::error::operation_aborted || endpoint->role != ROLE_HOST || endpoint->leaving)
      return;
    if (!error) {
      ErrorCode ignored;
      conn->socket.set_option(tcp::no_delay(true), ignored);
      conn->onFrame = [endpoint](const ConnPtr& c, u8 kind, const u8* body, u32 size) {
        HostFrame(endpoint, c, kind, body, size);
      };
      conn->onClose = [endpoint](const ConnPtr& c) { HostConnClosed(endpoint, c); };
      endpoint->conns.push_back(conn);
      ReadNextFrame(conn);
      StartHeartbeat(conn);
    }
    if (acceptor->is_open())
      AcceptNext(endpoint, acceptor);
  });
}

bool OpenAcceptor(const EndpointPtr& endpoint, const asio::ip::address& address, u16 port)
{
  auto acceptor = std::make_unique<tcp::acceptor>(gIo->io);
  ErrorCode error;
  const tcp::endpoint where(address, port);
  acceptor->open(where.protocol(), error);
  if (!error && address.is_v6())
    acceptor->set_option(asio::ip::v6_only(true), error);
  if (!error)
    acceptor->set_option(tcp::acceptor::reuse_address(true), error);
  if (!error)
    acceptor->bind(where, error);
  if (!error)
    acceptor->listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    SessionLog("session cannot listen on %s port %u: %s \n", address.to_string().c_str(),
               unsigned(port), error.message().c_str());
    return false;
  }
  endpoint->acceptors.push_back(std::move(acceptor));
  return true;
}

void StartHosting(const EndpointPtr& endpoint, const WaiterPtr& waiter, const std::string& name,
                  int maxPlayers, u32 flags)
{
  const SessionTestConfig config = GetSessionTestConfig();
  const asio::ip::address v4 = config.loopbackOnly ? asio::ip::address(asio::ip::address_v4::loopback())
                                                   : asio::ip::address(asio::ip::address_v4::any());
  const asio::ip::address v6 = config.loopbackOnly ? asio::ip::address(asio::ip::address_v6::loopback())
                                                   : asio::ip::address(asio::ip::address_v6::any());
  endpoint->acceptors.clear();
  u16 port = config.port;
  if (OpenAcceptor(endpoint, v4, port))
    port = endpoint->acceptors.back()->local_endpoint().port();   // port 0: both families share the one given
  if (!OpenAcceptor(endpoint, v6, port) && endpoint->acceptors.empty()) {
    FinishWaiter(waiter, SESSION_CANNOT_BIND);
    return;
  }
  if (port == 0)
    port = endpoint->acceptors.back()->local_endpoint().port();
  SessionDesc desc;
  desc.instance = MakeSessionInstance();
  desc.app = endpoint->identity.app;
  desc.flags = flags;
  desc.maxPlayers = static_cast<u8>(maxPlayers);
  std::snprintf(desc.name, sizeof desc.name, "%s", name.c_str());
  endpoint->desc = desc;
  endpoint->role = ROLE_HOST;
  endpoint->players.clear();
  endpoint->nextPlayer = 1;
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    endpoint->inSession = true;
    endpoint->hosting = true;
    endpoint->lost = false;
    endpoint->descCopy = desc;
    endpoint->port = port;
    endpoint->playerIds.clear();
  }
  for (const auto& acceptor : endpoint->acceptors)
    AcceptNext(endpoint, acceptor.get());
  FinishWaiter(waiter, SESSION_OK);
}

// ---- Client ----

void ClientLost(const EndpointPtr& endpoint)
{
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    if (endpoint->lost)
      return;
    endpoint->lost = true;
  }
  PushSystemMessage(endpoint, SESSION_MSG_SESSION_LOST, 0, "");
}

void ClientFrame(const EndpointPtr& endpoint, const ConnPtr& conn, u8 kind, const u8* body, u32 size)
{
  const bool joining = endpoint->joinWaiter != nullptr && !conn->joined;
  switch (kind) {
    case WIRE_JOIN_OK:
      if (!joining)
        break;
      ReadWireDesc(body, &endpoint->desc);
      conn->joined = true;
      endpoint->role = ROLE_CLIENT;
      {
        std::lock_guard<std::mutex> hold(endpoint->lock);
        endpoint->inSession = true;
        endpoint->lost = false;
        endpoint->descCopy = endpoint->desc;
      }
      FinishWaiter(endpoint->joinWaiter, SESSION_OK);
      endpoint->joinWaiter = nullptr;
      return;
    case WIRE_JOIN_DENIED:
      if (!joining)
        break;
      FinishWaiter(endpoint->joinWaiter, body[0]);
      endpoint->joinWaiter = nullptr;
      CloseConn(conn);
      return;
    case WIRE_PLAYER_ID:
      if (endpoint->createWaiter == nullptr)
        break;
      {
        const u32 id = ReadWireU32(body, 0);
        if (id != 0) {
          std::lock_guard<std::mutex> hold(endpoint->lock);
          endpoint->ownPlayer = id;
        }
        {
          std::lock_guard<std::mutex> hold(endpoint->createWaiter->lock);
          endpoint->createWaiter->id = id;
        }
        FinishWaiter(endpoint->createWaiter, id != 0 ? SESSION_OK : SESSION_REFUSED_FULL);
        endpoint->createWaiter = nullptr;
      }
      return;
    case WIRE_PLAYER_CREATED: {
      if (!conn->joined)
        break;
      char name[SESSION_PLAYER_NAME_MAX + 1];
      ReadWireName(body, 4, name);
      PushSystemMessage(endpoint, SESSION_MSG_PLAYER_CREATED, ReadWireU32(body, 0), name);
      return;
    }
    case WIRE_PLAYER_DESTROYED:
      if (!conn->joined)
        break;
      PushSystemMessage(endpoint, SESSION_MSG_PLAYER_DESTROYED, ReadWireU32(body, 0), "");
      return;
    case WIRE_DATA: {
      u32 own = 0;
      {
        std::lock_guard<std::mutex> hold(endpoint->lock);
        own = endpoint->ownPlayer;
      }
      if (!conn->joined || own == 0 || ReadWireU32(body, 0) == 0 || ReadWireU32(body, 0) == own)
        break;
      if (!PushData(endpoint, body))
        CloseConn(conn);
      return;
    }
    case WIRE_PING: return;
    case WIRE_SESSION_CLOSED:
      if (!conn->joined)
        break;
      ClientLost(endpoint);
      CloseConn(conn);
      return;
    default: break;
  }
  RefuseFrame(conn, kind, size, "not a host's frame here");
}

void ClientConnClosed(const EndpointPtr& endpoint, const ConnPtr& conn)
{
  if (endpoint->joinWaiter != nullptr) {
    FinishWaiter(endpoint->joinWaiter, SESSION_CANNOT_CONNECT);
    endpoint->joinWaiter = nullptr;
  }
  if (endpoint->createWaiter != nullptr) {
    FinishWaiter(endpoint->createWaiter, SESSION_GENERIC);
    endpoint->createWaiter = nullptr;
  }
  if (conn->joined && !endpoint->leaving)
    ClientLost(endpoint);
  CheckLeaveDone(endpoint);
}

const Known* FindKnown(const EndpointPtr& endpoint, const SessionGuid& instance)
{
  for (const Known& known : endpoint->known)
    if (known.instance == instance)
      return &known;
  return nullptr;
}

void StartJoin(const EndpointPtr& endpoint, const WaiterPtr& waiter, const SessionGuid& instance)
{
  const Known* known = FindKnown(endpoint, instance);
  if (known == nullptr || endpoint->role != ROLE_NONE) {
    FinishWaiter(waiter, known == nullptr ? SESSION_NO_SUCH_SESSION : SESSION_INVALID_OBJECT);
    return;
  }
  ConnPtr conn = std::make_shared<Conn>(gIo->io);
  endpoint->hostConn = conn;
  endpoint->joinWaiter = waiter;
  conn->onFrame = [endpoint](const ConnPtr& c, u8 kind, const u8* body, u32 size) {
    ClientFrame(endpoint, c, kind, body, size);
  };
  conn->onClose = [endpoint](const ConnPtr& c) { ClientConnClosed(endpoint, c); };
  conn->socket.async_connect(known->where, [endpoint, conn, instance](const ErrorCode& error) {
    if (conn->closed)
      return;
    if (error) {
      CloseConn(conn);
      return;
    }
    ErrorCode ignored;
    conn->socket.set_option(tcp::no_delay(true), ignored);
    QueueFrame(conn, MakeWireHello(endpoint->identity));
    QueueFrame(conn, MakeWireFrame(WIRE_JOIN_REQ, instance.bytes, 16));
    conn->lastHeard = Clock::now();
    ReadNextFrame(conn);
    StartHeartbeat(conn);
  });
}

// ---- Queries ----

// "host", "host:port", "[v6]", "[v6]:port", a bare IPv6 address; "" is this machine.
bool SplitHostText(const char* text, std::string* host, u16* port)
{
  const std::string all(text);
  std::string portText;
  bool portGiven = false;
  *port = GetSessionTestConfig().port;
  host->clear();
  if (all.empty())
    return true;
  if (all[0] == '[') {
    const size_t close = all.find(']');
    if (close == std::string::npos)
      return false;
    *host = all.substr(1, close - 1);
    const std::string rest = all.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':')
        return false;
      portText = rest.substr(1);
      portGiven = true;
    }
  } else if (std::count(all.begin(), all.end(), ':') == 1) {
    const size_t colon = all.find(':');
    *host = all.substr(0, colon);
    portText = all.substr(colon + 1);
    portGiven = true;
  } else {
    *host = all;   // a name, or a bare IPv6 address
  }
  if (host->empty())
    return false;
  if (!portGiven)
    return true;
  if (portText.empty() || portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int value = std::stoi(portText);
  if (value < 1 || value > 65535)
    return false;
  *port = static_cast<u16>(value);
  return true;
}

struct Query {
  EndpointPtr endpoint;
  WaiterPtr waiter;
  std::vector<ConnPtr> conns;
  std::vector<Known> known;
  int pending = 0;
  std::unique_ptr<asio::steady_timer> deadline;
};
using QueryPtr = std::shared_ptr<Query>;

void FinishQuery(const QueryPtr& query)
{
  if (IsWaiterFinished(query->waiter))
    return;
  query->endpoint->known = query->known;
  query->deadline->cancel();
  FinishWaiter(query->waiter, SESSION_OK);
  for (const ConnPtr& conn : query->conns)
    CloseConn(conn);
}

void QueryFrame(const QueryPtr& query, const ConnPtr& conn, const tcp::endpoint& where, u8 kind,
                const u8* body, u32 size)
{
  if (kind == WIRE_PING)
    return;
  if (kind != WIRE_ENUM_RESP) {
    RefuseFrame(conn, kind, size, "not an answer to a query");
    return;
  }
  SessionDesc desc;
  ReadWireDesc(body, &desc);
  bool listed = !(desc.app == query->endpoint->identity.app);
  for (const Known& known : query->known)
    listed = listed || known.instance == desc.instance;   // the same host over IPv4 and IPv6
  if (!listed) {
    query->known.push_back({desc.instance, where});
    std::lock_guard<std::mutex> hold(query->waiter->lock);
    query->waiter->found.push_back(desc);
  }
  CloseConn(conn);   // the last answer finishes the query
}

void StartQueries(const QueryPtr& query, const std::vector<tcp::endpoint>& targets)
{
  if (targets.empty()) {
    FinishQuery(query);
    return;
  }
  query->pending = static_cast<int>(targets.size());
  for (const tcp::endpoint& where : targets) {
    ConnPtr conn = std::make_shared<Conn>(gIo->io);
    query->conns.push_back(conn);
    conn->onFrame = [query, where](const ConnPtr& c, u8 kind, const u8* body, u32 size) {
      QueryFrame(query, c, where, kind, body, size);
    };
    conn->onClose = [query](const ConnPtr&) {
      if (--query->pending == 0)
        FinishQuery(query);
    };
    conn->socket.async_connect(where, [query, conn](const ErrorCode& error) {
      if (conn->closed)
        return;
      if (error) {
        CloseConn(conn);
        return;
      }
      QueueFrame(conn, MakeWireHello(query->endpoint->identity));
      QueueFrame(conn, MakeWireFrame(WIRE_ENUM_REQ, nullptr, 0));
      ReadNextFrame(conn);
    });
  }
}

void StartQuery(const EndpointPtr& endpoint, const WaiterPtr& waiter, u32 timeoutMs)
{
  QueryPtr query = std::make_shared<Query>();
  query->endpoint = endpoint;
  query->waiter = waiter;
  query->deadline = std::make_unique<asio::steady_timer>(gIo->io);
  query->deadline->expires_after(std::chrono::milliseconds(timeoutMs));
  query->deadline->async_wait([query](const ErrorCode& error) {
    if (!error)
      FinishQuery(query);
  });
  std::string host;
  u16 port = 0;
  if (!SplitHostText(endpoint->connection.host, &host, &port)) {
    SessionLog("session address \"%s\" cannot be read \n", endpoint->connection.host);
    FinishQuery(query);
    return;
  }
  if (host.empty()) {
    // This machine only: nothing is ever broadcast.
    StartQueries(query, {tcp::endpoint(asio::ip::address_v4::loopback(), port),
                         tcp::endpoint(asio::ip::address_v6::loopback(), port)});
    return;
  }
  endpoint->resolver = std::make_shared<tcp::resolver>(gIo->io);
  endpoint->resolver->async_resolve(
      host, std::to_string(port), tcp::resolver::numeric_service,
      [query, host](const ErrorCode& error, tcp::resolver::results_type results) {
        if (IsWaiterFinished(query->waiter))
          return;
        std::vector<tcp::endpoint> targets;
        if (error)
          SessionLog("session address %s does not resolve: %s \n", host.c_str(), error.message().c_str());
        else
          for (const auto& entry : results)
            targets.push_back(entry.endpoint());
        StartQueries(query, targets);
      });
}

// ---- Leaving ----

void StartLeaving(const EndpointPtr& endpoint, const WaiterPtr& waiter)
{
  endpoint->leaving = true;
  endpoint->leaveWaiter = waiter;
  for (const auto& acceptor : endpoint->acceptors) {
    ErrorCode ignored;
    acceptor->close(ignored);
  }
  const std::vector<ConnPtr> conns = endpoint->conns;
  for (const ConnPtr& conn : conns) {
    if (!conn->joined) {
      CloseConn(conn);
      continue;
    }
    QueueFrame(conn, MakeWireFrame(WIRE_SESSION_CLOSED, nullptr, 0));
    conn->closeAfterFlush = true;
    if (!conn->writing)
      CloseConn(conn);
  }
  if (endpoint->hostConn != nullptr && !endpoint->hostConn->closed) {
    QueueFrame(endpoint->hostConn, MakeWireFrame(WIRE_BYE, nullptr, 0));
    endpoint->hostConn->closeAfterFlush = true;
  }
  CheckLeaveDone(endpoint);
}

// Whatever is still open closes now; the endpoint is out of every session.
void CloseEverything(const EndpointPtr& endpoint)
{
  endpoint->leaving = true;
  for (const auto& acceptor : endpoint->acceptors) {
    ErrorCode ignored;
    acceptor->close(ignored);
  }
  const std::vector<ConnPtr> conns = endpoint->conns;
  for (const ConnPtr& conn : conns)
    CloseConn(conn);
  if (endpoint->hostConn != nullptr)
    CloseConn(endpoint->hostConn);
  if (endpoint->resolver != nullptr)
    endpoint->resolver->cancel();
  endpoint->conns.clear();
  endpoint->hostConn = nullptr;
  endpoint->acceptors.clear();
  endpoint->players.clear();
  endpoint->role = ROLE_NONE;
  endpoint->leaving = false;
  endpoint->leaveWaiter = nullptr;
  endpoint->desc = SessionDesc{};
  std::lock_guard<std::mutex> hold(endpoint->lock);
  endpoint->inSession = false;
  endpoint->hosting = false;
  endpoint->lost = false;
  endpoint->ownPlayer = 0;
  endpoint->playerIds.clear();
  endpoint->inbox.clear();
  endpoint->descCopy = SessionDesc{};
  endpoint->port = 0;
}

// Runs work on the I/O thread and waits for it (for calls that change I/O state).
template <class F>
void RunOnIoAndWait(F&& work)
{
  WaiterPtr waiter = std::make_shared<Waiter>();
  PostToIo([waiter, work = std::forward<F>(work)]() mutable {
    work();
    FinishWaiter(waiter, SESSION_OK);
  });
  WaitForWaiter(waiter, ANSWER_WAIT_MS);
}

// ---- The backend's calls ----

bool TcpOpen(int slot, const SessionIdentity& identity, const SessionConnection& connection)
{
  EndpointPtr endpoint = std::make_shared<TcpEndpoint>();
  endpoint->identity = identity;
  endpoint->connection = connection;
  std::lock_guard<std::mutex> hold(gTcpLock);
  if (gIo == nullptr) {
    gIo = new IoService;
    try {
      gIo->thread = std::thread([io = &gIo->io] { io->run(); });
    } catch (const std::system_error&) {
      delete gIo;
      gIo = nullptr;
      return false;
    }
  }
  ++gIoUsers;
  gTcpEndpoints[slot] = endpoint;
  return true;
}

int TcpLeave(int slot);

void TcpRelease(int slot)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  if (endpoint == nullptr)
    return;
  TcpLeave(slot);
  RunOnIoAndWait([endpoint] { CloseEverything(endpoint); });
  IoService* stopping = nullptr;
  {
    std::lock_guard<std::mutex> hold(gTcpLock);
    gTcpEndpoints[slot] = nullptr;
    if (--gIoUsers == 0) {
      stopping = gIo;
      gIo = nullptr;
    }
  }
  if (stopping != nullptr) {
    stopping->work.reset();
    stopping->io.stop();
    stopping->thread.join();
    delete stopping;
  }
}

int TcpHost(int slot, const char* name, int maxPlayers, u32 flags)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    if (endpoint->inSession)
      return SESSION_INVALID_OBJECT;
  }
  WaiterPtr waiter = std::make_shared<Waiter>();
  PostToIo([endpoint, waiter, name = std::string(name), maxPlayers, flags] {
    StartHosting(endpoint, waiter, name, maxPlayers, flags);
  });
  return WaitForWaiter(waiter, ANSWER_WAIT_MS);
}

int TcpEnumSessions(int slot, u32 timeoutMs, SessionDesc* out, int capacity, int* count)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  WaiterPtr waiter = std::make_shared<Waiter>();
  PostToIo([endpoint, waiter, timeoutMs] { StartQuery(endpoint, waiter, timeoutMs); });
  WaitForWaiter(waiter, timeoutMs + 500);
  std::lock_guard<std::mutex> hold(waiter->lock);
  int n = 0;
  for (const SessionDesc& desc : waiter->found)
    if (n < capacity)
      out[n++] = desc;
  *count = n;
  return SESSION_OK;
}

int TcpJoin(int slot, const SessionGuid& instance)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    if (endpoint->inSession)
      return SESSION_INVALID_OBJECT;
  }
  WaiterPtr waiter = std::make_shared<Waiter>();
  PostToIo([endpoint, waiter, instance] { StartJoin(endpoint, waiter, instance); });
  const int result = WaitForWaiter(waiter, ANSWER_WAIT_MS);
  if (result == SESSION_TIMED_OUT)
    RunOnIoAndWait([endpoint] { CloseEverything(endpoint); });
  return result;
}

int TcpGetDesc(int slot, SessionDesc* out)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  std::lock_guard<std::mutex> hold(endpoint->lock);
  if (!endpoint->inSession)
    return SESSION_INVALID_OBJECT;
  *out = endpoint->descCopy;
  return SESSION_OK;
}

int TcpCreatePlayer(int slot, const char* name, u32* id)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    if (!endpoint->inSession || endpoint->lost)
      return SESSION_INVALID_OBJECT;
    if (endpoint->ownPlayer != 0)
      return SESSION_INVALID_PARAMS;
  }
  WaiterPtr waiter = std::make_shared<Waiter>();
  PostToIo([endpoint, waiter, name = std::string(name)] {
    if (endpoint->role == ROLE_CLIENT && endpoint->hostConn != nullptr && !endpoint->hostConn->closed) {
      endpoint->createWaiter = waiter;
      QueueFrame(endpoint->hostConn, MakeWireName(WIRE_CREATE_PLAYER, 0, name.c_str()));
      return;
    }
    if (endpoint->role != ROLE_HOST) {
      FinishWaiter(waiter, SESSION_INVALID_OBJECT);
      return;
    }
    if (static_cast<int>(endpoint->players.size()) >= endpoint->desc.maxPlayers) {
      FinishWaiter(waiter, SESSION_REFUSED_FULL);
      return;
    }
    const u32 newId = endpoint->nextPlayer++;
    endpoint->players.push_back({newId, nullptr});
    endpoint->desc.hostPlayer = newId;
    endpoint->desc.currentPlayers = static_cast<u8>(endpoint->players.size());
    {
      std::lock_guard<std::mutex> hold(endpoint->lock);
      endpoint->ownPlayer = newId;
      endpoint->playerIds.push_back(newId);
      endpoint->descCopy = endpoint->desc;
    }
    BroadcastToPlayers(endpoint, MakeWireName(WIRE_PLAYER_CREATED, newId, name.c_str()), nullptr);
    {
      std::lock_guard<std::mutex> hold(waiter->lock);
      waiter->id = newId;
    }
    FinishWaiter(waiter, SESSION_OK);
  });
  const int result = WaitForWaiter(waiter, ANSWER_WAIT_MS);
  std::lock_guard<std::mutex> hold(waiter->lock);
  *id = result == SESSION_OK ? waiter->id : 0;
  return result;
}

int TcpDestroyPlayer(int slot, u32 id)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    if (!endpoint->inSession)
      return SESSION_INVALID_OBJECT;
    if (endpoint->ownPlayer != id)
      return SESSION_INVALID_PLAYER;
    endpoint->ownPlayer = 0;
  }
  RunOnIoAndWait([endpoint, id] {
    if (endpoint->role == ROLE_HOST)
      RemoveHostPlayer(endpoint, id);
    else if (endpoint->hostConn != nullptr)
      QueueFrame(endpoint->hostConn, MakeWireU32(WIRE_DESTROY_PLAYER, id));
  });
  return SESSION_OK;
}

int TcpSend(int slot, u32 from, u32 to, const u8* data, int size)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    if (!endpoint->inSession)
      return SESSION_INVALID_OBJECT;
    if (endpoint->lost)
      return SESSION_GENERIC;
    if (from != endpoint->ownPlayer)
      return SESSION_INVALID_PLAYER;
    if (endpoint->hosting && to != 0
        && std::find(endpoint->playerIds.begin(), endpoint->playerIds.end(), to) == endpoint->playerIds.end())
      return SESSION_INVALID_PLAYER;
  }
  std::vector<u8> frame = MakeWireData(from, to, data, static_cast<u16>(size));
  PostToIo([endpoint, frame = std::move(frame), to]() mutable {
    if (endpoint->role == ROLE_CLIENT && endpoint->hostConn != nullptr) {
      QueueFrame(endpoint->hostConn, std::move(frame));
      return;
    }
    for (const ConnPtr& conn : endpoint->conns)
      if (conn->player != 0 && (to == 0 || to == conn->player))
        QueueFrame(conn, frame);
  });
  return SESSION_OK;
}

int TcpReceive(int slot, SessionMessage* out)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  std::lock_guard<std::mutex> hold(endpoint->lock);
  if (endpoint->inbox.empty())
    return SESSION_NO_MESSAGES;
  *out = endpoint->inbox.front();
  endpoint->inbox.pop_front();
  return SESSION_OK;
}

int TcpLeave(int slot)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    if (!endpoint->inSession)
      return SESSION_INVALID_OBJECT;
  }
  WaiterPtr waiter = std::make_shared<Waiter>();
  PostToIo([endpoint, waiter] { StartLeaving(endpoint, waiter); });
  WaitForWaiter(waiter, GetSessionTestConfig().lingerMs);
  RunOnIoAndWait([endpoint] { CloseEverything(endpoint); });
  return SESSION_OK;
}

u16 TcpPort(int slot)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  std::lock_guard<std::mutex> hold(endpoint->lock);
  return endpoint->port;
}

void TcpDrop(int slot)
{
  EndpointPtr endpoint = GetTcpEndpoint(slot);
  RunOnIoAndWait([endpoint] {
    const std::vector<ConnPtr> conns = endpoint->conns;
    for (const ConnPtr& conn : conns)
      CloseConn(conn);
    if (endpoint->hostConn != nullptr)
      CloseConn(endpoint->hostConn);
  });
}

}  // namespace

const SessionBackend gTcpSessionBackend = {
    .open = TcpOpen,
    .release = TcpRelease,
    .host = TcpHost,
    .enumSessions = TcpEnumSessions,
    .join = TcpJoin,
    .getDesc = TcpGetDesc,
    .createPlayer = TcpCreatePlayer,
    .destroyPlayer = TcpDestroyPlayer,
    .send = TcpSend,
    .receive = TcpReceive,
    .leave = TcpLeave,
    .port = TcpPort,
    .drop = TcpDrop,
};

}  // namespace plat
