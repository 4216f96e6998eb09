// session_tcp_client.cpp -- queries of a typed address, and the client's side of a session.
//
// A query asks the address (this machine's loopback addresses when it is empty), keeps each
// answering session's endpoint for a join and never broadcasts. A client trusts the host's
// relay but still takes only the frames its state expects.
#include <algorithm>
#include <cstring>

#include "platform/session_tcp_internal.h"
#include "platform/session_wire.h"

namespace plat::tcpio {

// Runs a client's queries, its join and the frames of its host connection, all on the I/O thread.
// StartQuery turns the typed address into targets, StartQueries opens one short connection to
// each, and FinishQuery stores the answers in endpoint->known. StartJoin looks only there, so a
// query has to find a session before it can be joined. ClientFrame then turns the host's frames
// into waiter results and inbox messages, and ClientConnClosed settles whatever still waits when
// the connection ends. ClientLost tests and sets its flag under the lock, so the game hears of a
// loss once though two paths lead to it.
static void ClientLost(const EndpointPtr& endpoint)
{
  {
    std::lock_guard<std::mutex> hold(endpoint->lock);
    if (endpoint->lost)
      return;
    endpoint->lost = true;
  }
  PushSystemMessage(endpoint, SESSION_MSG_SESSION_LOST, 0, "");
}

// Leaving the switch by break means the frame does not fit the current state, and RefuseFrame then
// closes the connection. Body offsets are read without a size test because TakeFrames has already
// run CheckWireBody.
static void ClientFrame(const EndpointPtr& endpoint, const ConnPtr& conn, u8 kind, const u8* body, u32 size)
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
        // The session state is published before FinishWaiter wakes the caller, so a successful
        // join already shows inSession and the description.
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
      // The byte is the result code HostJoinFor put into the frame. It has to reach the waiter
      // before CloseConn, since ClientConnClosed would otherwise finish the join with
      // SESSION_CANNOT_CONNECT.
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
          // The id goes in before FinishWaiter wakes the caller, and this scope ends first because
          // FinishWaiter takes the same lock.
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
      // DATA counts only for a joined client with a player, and its sender must be another player.
      // With own player 3, a frame from 2 is taken, while one from 0 or 3 is refused.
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

// CloseConn runs this as the close procedure, so a failed connect, a refused frame and a silent
// host all end here. A join or player creation still waiting gets its error now instead of running
// into its timeout.
static void ClientConnClosed(const EndpointPtr& endpoint, const ConnPtr& conn)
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

static const Known* FindKnown(const EndpointPtr& endpoint, const SessionGuid& instance)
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
  ConnPtr conn = std::make_shared<Conn>(IoContext());
  // Both are set before connecting, so a failed connect can go through CloseConn and
  // ClientConnClosed to answer the waiter.
  endpoint->hostConn = conn;
  endpoint->joinWaiter = waiter;
  // The endpoint holds the connection and these procedures hold the endpoint; the circle is broken
  // when CloseConn clears them.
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
    // The greeting must come first, because HostFrame refuses every other kind of frame until it
    // has one.
    QueueFrame(conn, MakeWireHello(endpoint->identity));
    QueueFrame(conn, MakeWireFrame(WIRE_JOIN_REQ, instance.bytes, 16));
    // Restarted here so that the time spent connecting does not count as silence from the host.
    conn->lastHeard = Clock::now();
    ReadNextFrame(conn);
    StartHeartbeat(conn);
  });
}

// ---- Queries ----

// "host", "host:port", "[v6]", "[v6]:port", a bare IPv6 address; "" is this machine.
static bool SplitHostText(const char* text, std::string* host, u16* port)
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
    // Exactly one colon separates a port; "::1" has two and is taken whole below.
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
  // Five digits at most keep std::stoi from throwing; 70000 gets past this test and is stopped by
  // the range test after it. "host:" fails here on its empty port.
  if (portText.empty() || portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int value = std::stoi(portText);
  if (value < 1 || value > 65535)
    return false;
  *port = static_cast<u16>(value);
  return true;
}

// The callbacks of one query share this through QueryPtr. Pending counts connections not yet
// closed, and answers collect in known so that endpoint->known keeps its old list until the query
// finishes.
struct Query {
  EndpointPtr endpoint;
  WaiterPtr waiter;
  std::vector<ConnPtr> conns;
  std::vector<Known> known;
  int pending = 0;
  std::unique_ptr<asio::steady_timer> deadline;
};
using QueryPtr = std::shared_ptr<Query>;

// Reached from the deadline, the last close, an unreadable address or an empty target list, each
// with SESSION_OK and whatever was found. The waiter is finished before the loop because closing a
// connection counts pending down and may call this again; that call then returns at the top.
static void FinishQuery(const QueryPtr& query)
{
  if (IsWaiterFinished(query->waiter))
    return;
  // This replaces the list, so a session that did not answer the latest query can no longer be
  // joined.
  query->endpoint->known = query->known;
  query->deadline->cancel();
  FinishWaiter(query->waiter, SESSION_OK);
  for (const ConnPtr& conn : query->conns)
    CloseConn(conn);
}

static void QueryFrame(const QueryPtr& query, const ConnPtr& conn, const tcp::endpoint& where, u8 kind,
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
  // A session of another application starts as listed, so it is neither reported nor remembered.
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

static void StartQueries(const QueryPtr& query, const std::vector<tcp::endpoint>& targets)
{
  if (targets.empty()) {
    FinishQuery(query);
    return;
  }
  // Each close takes one off, whatever its cause. With the two loopback targets, one failed
  // connect and one answer go 2, 1, 0, and the query ends ahead of its deadline.
  query->pending = static_cast<int>(targets.size());
  for (const tcp::endpoint& where : targets) {
    ConnPtr conn = std::make_shared<Conn>(IoContext());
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
  query->deadline = std::make_unique<asio::steady_timer>(IoContext());
  // The clock starts before the name is resolved, so the timeout covers resolving, connecting and
  // answering together.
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
  endpoint->resolver = std::make_shared<tcp::resolver>(IoContext());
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
        // After a failed lookup the list is empty, and StartQueries ends the query with nothing
        // found.
        StartQueries(query, targets);
      });
}

}  // namespace plat::tcpio
