// session_tcp_host.cpp -- the host's side: accepting, joins, players and the relay.
//
// The host relays a client's DATA to the other clients before it queues the message for its
// own game, so order holds per sender and cause comes before effect across senders. Every
// frame from a client is checked against the connection's state: greeted, joined, and the
// one player it created.
#include <cstdio>
#include <cstring>

#include "platform/session_tcp_internal.h"
#include "platform/session_wire.h"

namespace plat::tcpio {

// Runs a hosted session on the I/O thread, from listening to the relay between clients.
// StartHosting opens the acceptors and publishes the session, AcceptNext gives each new connection
// its procedures, and HostFrame takes the connection through greeting, join and player creation to
// DATA. The player list, the description and each connection's player id have to change together;
// what the caller's thread sees of them is copied to descCopy and playerIds under the lock. A
// closed connection comes back through HostConnClosed, which takes its player out with
// RemoveHostPlayer and so tells the rest by BroadcastToPlayers.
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
  // Cleared before the last test below: a hostPlayer of 0 there means that the host's own player
  // has just gone or that the host has none, and its game is told nothing.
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

static void HostCreatePlayerFor(const EndpointPtr& endpoint, const ConnPtr& conn, const u8* body)
{
  if (!conn->joined || conn->player != 0) {
    RefuseFrame(conn, WIRE_CREATE_PLAYER, 1u + body[0], "not joined, or a second player");
    return;
  }
  // A full session answers with id 0 and keeps the connection; ClientFrame turns the 0 into
  // SESSION_REFUSED_FULL. With maxPlayers 4, a request made while four players are listed gets it.
  if (static_cast<int>(endpoint->players.size()) >= endpoint->desc.maxPlayers) {
    QueueFrame(conn, MakeWireU32(WIRE_PLAYER_ID, 0));
    return;
  }
  char name[SESSION_PLAYER_NAME_MAX + 1];
  ReadWireName(body, 0, name);
  // Ids count up from 1 and are not handed on when a player leaves, which leaves 0 free to mean no
  // player or, as an addressee, everyone.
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

static bool IsHostPlayerId(const EndpointPtr& endpoint, u32 id)
{
  for (const HostPlayer& player : endpoint->players)
    if (player.id == id)
      return true;
  return false;
}

// A client's DATA: to the other clients first, then to the host's own game.
static void HostRelayData(const EndpointPtr& endpoint, const ConnPtr& conn, const u8* body, u32 size)
{
  // The body starts with the sender's id, then the addressee's, where 0 means all other players.
  const u32 from = ReadWireU32(body, 0);
  const u32 to = ReadWireU32(body, 4);
  if (conn->player == 0 || from != conn->player) {
    RefuseFrame(conn, WIRE_DATA, size, "sender is not the connection's player");
    return;
  }
  // With host player 1 and clients 2 and 3, a frame from 2 to 0 goes to 3 and the host, one to 3
  // or 1 goes only there, and one to 2 or 9 is refused.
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

static void HostJoinFor(const EndpointPtr& endpoint, const ConnPtr& conn, const u8* body)
{
  if (conn->joined) {
    RefuseFrame(conn, WIRE_JOIN_REQ, 16, "joined already");
    return;
  }
  SessionGuid wanted;
  std::memcpy(wanted.bytes, body, 16);
  // The count starts at 1 for the host itself. This connection is not joined yet, so with two
  // clients in the session members is 3.
  int members = 1;
  for (const ConnPtr& other : endpoint->conns)
    members += other->joined ? 1 : 0;
  const int result = CheckSessionJoin(endpoint->desc, wanted, endpoint->identity, conn->identity, members);
  if (result != SESSION_OK) {
    SessionLog("session join refused: %s \n", SessionResultName(result));
    const u8 reason = static_cast<u8>(result);
    QueueFrame(conn, MakeWireFrame(WIRE_JOIN_DENIED, &reason, 1));
    // Closing at once would throw the queued denial away; WriteNext closes when the queue has
    // emptied. Setting the flag after QueueFrame is early enough, since a write's handler does not
    // run inside the call that starts it.
    conn->closeAfterFlush = true;
    return;
  }
  conn->joined = true;
  QueueFrame(conn, MakeWireDesc(WIRE_JOIN_OK, endpoint->desc));
}

// Only HELLO passes before helloOk is set, so the later steps can rely on conn->identity having
// been filled in.
static void HostFrame(const EndpointPtr& endpoint, const ConnPtr& conn, u8 kind, const u8* body, u32 size)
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
      // A query's connection has done its work after one answer, while a joined client keeps its
      // connection.
      conn->closeAfterFlush = !conn->joined;
      return;
    case WIRE_JOIN_REQ: HostJoinFor(endpoint, conn, body); return;
    case WIRE_CREATE_PLAYER: HostCreatePlayerFor(endpoint, conn, body); return;
    case WIRE_DESTROY_PLAYER:
      if (conn->player == 0 || ReadWireU32(body, 0) != conn->player) {
        RefuseFrame(conn, kind, size, "not the connection's player");
        return;
      }
      // Zeroed first, so that the broadcast in RemoveHostPlayer passes over this client and its
      // close does not remove the player again.
      conn->player = 0;
      RemoveHostPlayer(endpoint, ReadWireU32(body, 0));
      return;
    case WIRE_DATA: HostRelayData(endpoint, conn, body, size); return;
    case WIRE_PING: return;
    case WIRE_BYE: CloseConn(conn); return;
    default: RefuseFrame(conn, kind, size, "not a client's frame"); return;
  }
}

static void HostConnClosed(const EndpointPtr& endpoint, const ConnPtr& conn)
{
  std::erase(endpoint->conns, conn);
  if (conn->player != 0 && !endpoint->leaving) {
    const u32 id = conn->player;
    conn->player = 0;
    RemoveHostPlayer(endpoint, id);
  }
  CheckLeaveDone(endpoint);
}

// One accept is pending per acceptor, and its handler starts the next. The acceptor is a bare
// pointer owned by endpoint->acceptors, so the handler leaves on operation_aborted before touching
// it. While hosting goes on, another accept error only skips that connection.
static void AcceptNext(const EndpointPtr& endpoint, tcp::acceptor* acceptor)
{
  ConnPtr conn = std::make_shared<Conn>(IoContext());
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

// Each step runs only while error is clear, so the first failure falls through to the log and the
// half-opened acceptor is dropped.
static bool OpenAcceptor(const EndpointPtr& endpoint, const asio::ip::address& address, u16 port)
{
  auto acceptor = std::make_unique<tcp::acceptor>(IoContext());
  ErrorCode error;
  const tcp::endpoint where(address, port);
  acceptor->open(where.protocol(), error);
  // Without v6_only the IPv6 socket could claim IPv4 as well and collide with the acceptor already
  // bound to the same port. The option has to be set before the bind.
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
  // One address family is enough; hosting fails only when neither could be opened.
  if (!OpenAcceptor(endpoint, v6, port) && endpoint->acceptors.empty()) {
    FinishWaiter(waiter, SESSION_CANNOT_BIND);
    return;
  }
  // Still 0 only when port 0 was asked for and IPv4 failed, so the number comes from the IPv6
  // acceptor.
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
  // Accepting starts after the role is set, because the handler gives up unless it is ROLE_HOST.
  for (const auto& acceptor : endpoint->acceptors)
    AcceptNext(endpoint, acceptor.get());
  FinishWaiter(waiter, SESSION_OK);
}

}  // namespace plat::tcpio
