// session_tcp.cpp -- the session library over TCP: the I/O thread, the endpoint table,
// leaving, and the backend's calls (session_tcp_internal.h tells how the files share it).
#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/session_tcp_internal.h"
#include "platform/session_wire.h"

namespace plat {
namespace tcpio {

namespace {

// Carries sessions over TCP by splitting each endpoint between the caller's thread and one I/O
// thread shared by the whole process. Backend calls check the locked, game-visible state, post the
// real work to the I/O thread and, where an answer is needed, sleep on a waiter until it is
// finished or time runs out. Connections, players and the role are changed on the I/O thread; what
// the game reads (inbox, descCopy, ownPlayer) is copied across under the endpoint's lock. The
// first open starts the thread, and releasing the last endpoint stops it.
struct IoService {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  std::thread thread;
};

std::mutex gTcpLock;                          // the table and the I/O service
EndpointPtr gTcpEndpoints[SESSION_ENDPOINTS];
IoService* gIo = nullptr;
// Counts open endpoints: TcpOpen raises it, TcpRelease lowers it, and at zero the I/O service is
// torn down.
int gIoUsers = 0;

// Hands out a shared pointer, so work already posted keeps the endpoint alive even after
// TcpRelease has emptied the slot.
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


}  // namespace

// Usable only while an endpoint is open, since gIo is null before the first open and after the
// last release.
asio::io_context& IoContext()
{
  return gIo->io;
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

// The name is cut and cleaned here, so callers may pass null for messages that carry none.
void PushSystemMessage(const EndpointPtr& endpoint, u8 kind, u32 player, const char* name)
{
  SessionMessage message;
  message.kind = kind;
  message.player = player;
  CleanSessionText(name, SESSION_PLAYER_NAME_MAX, message.name);
  PushInbox(endpoint, message);
}

// The test faults' own generator, so that they repeat from the seed.
static int FaultRoll(TcpEndpoint& endpoint)
{
  // A linear congruential step; the roll comes from the upper bits, as the low bits of such a
  // generator repeat quickly. From state 1 the next state is 1103527590, whose upper half is
  // 16838, so the roll is 38: lost at lossPercent 39, kept at 38.
  endpoint.faultRandom = endpoint.faultRandom * 1103515245u + 12345u;
  return static_cast<int>((endpoint.faultRandom >> 16) % 100);
}

// Unpacks a DATA body: sender at byte 0, receiver at 4, size at 8, the payload from 10. False
// means the inbox was full; a message dropped by the loss fault still answers true, so that the
// caller does not cut the connection for it.
bool PushData(const EndpointPtr& endpoint, const u8* body)
{
  SessionMessage message;
  message.kind = SESSION_MSG_DATA;
  message.from = ReadWireU32(body, 0);
  message.to = ReadWireU32(body, 4);
  std::memcpy(&message.size, body + 8, 2);
  std::memcpy(message.data, body + 10, message.size);
  if (endpoint->lossPercent > 0 && FaultRoll(*endpoint) < endpoint->lossPercent)
    return true;
  // A duplicate is queued here and the original below, so both copies sit next to each other in
  // the inbox. No roll is drawn for a fault set to 0, which keeps the sequence of the other one
  // unchanged.
  if (endpoint->duplicatePercent > 0 && FaultRoll(*endpoint) < endpoint->duplicatePercent && !PushInbox(endpoint, message))
    return false;
  return PushInbox(endpoint, message);
}

// Wakes the thread waiting in TcpLeave once no client connection is left and the one to the host
// is gone or closed. StartLeaving calls it too, for an endpoint that had nothing to close.
void CheckLeaveDone(const EndpointPtr& endpoint)
{
  if (!endpoint->leaving || endpoint->leaveWaiter == nullptr)
    return;
  if (!endpoint->conns.empty() || (endpoint->hostConn != nullptr && !endpoint->hostConn->closed))
    return;
  FinishWaiter(endpoint->leaveWaiter, SESSION_OK);
}


namespace {

// ---- Leaving ----

void StartLeaving(const EndpointPtr& endpoint, const WaiterPtr& waiter)
{
  endpoint->leaving = true;
  endpoint->leaveWaiter = waiter;
  for (const auto& acceptor : endpoint->acceptors) {
    ErrorCode ignored;
    acceptor->close(ignored);
  }
  // Walks a copy, because closing a connection may take it out of endpoint->conns during the loop.
  const std::vector<ConnPtr> conns = endpoint->conns;
  for (const ConnPtr& conn : conns) {
    if (!conn->joined) {
      CloseConn(conn);
      continue;
    }
    QueueFrame(conn, MakeWireFrame(WIRE_SESSION_CLOSED, nullptr, 0));
    // Set after the farewell frame is queued, so that the connection closes behind it and not
    // before. With no write under way there is nothing to wait for, and it closes at once.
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
  // Taken only after the connections are closed: PushInbox takes this same lock, so a message
  // pushed while closing would otherwise deadlock. Any such message is then wiped with the inbox.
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
  // Set before the I/O thread can see the endpoint.
  const SessionTestConfig config = GetSessionTestConfig();
  endpoint->lossPercent = config.lossPercent;
  endpoint->duplicatePercent = config.duplicatePercent;
  endpoint->faultRandom = config.faultSeed + static_cast<u32>(slot);
  std::lock_guard<std::mutex> hold(gTcpLock);
  if (gIo == nullptr) {
    gIo = new IoService;
    try {
      // The thread captures the address of the io_context itself, not gIo, which TcpRelease sets
      // to null while the thread is still running. The work guard keeps run() from returning when
      // nothing is pending.
      gIo->thread = std::thread([io = &gIo->io] { io->run(); });
    } catch (const std::system_error&) {
      // The count and the table are still untouched here, so a later open can simply try again.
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
  // Needed even after TcpLeave, which returns early for an endpoint in no session and would leave
  // a running address lookup uncancelled.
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
  // Done outside gTcpLock so that joining does not hold up the table. The join must come before
  // the delete: the thread uses the io_context until run() returns, and destroying a joinable
  // std::thread ends the process.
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
  // The name is copied into a string because the posted work can outlive this call if the wait
  // times out.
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
  // Waits half a second longer than the query itself, 2000 ms for a 1500 ms query, so that the
  // query's own time-out can come first. The result is ignored: whatever was found by then is the
  // answer, possibly an empty list.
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
  // Clears the half-made join, so that the endpoint is free for another attempt.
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
    // A client cannot number its own player: it asks the host and parks the waiter in createWaiter
    // until the answer arrives.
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
    // Ids only count upwards, so that of a destroyed player is not given out again. The host's own
    // player is stored with a null connection.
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
      // The id must be in place before FinishWaiter, since the caller reads it as soon as it
      // wakes.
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
    // Cleared at once on the caller's thread, so that TcpSend refuses this id from now on without
    // waiting for the I/O thread.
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
    // Only a host checks the receiver here; a client's message goes to the host whatever its
    // receiver.
    if (endpoint->hosting && to != 0
        && std::find(endpoint->playerIds.begin(), endpoint->playerIds.end(), to) == endpoint->playerIds.end())
      return SESSION_INVALID_PLAYER;
  }
  // The frame is built before posting, so data need not outlive the call. SESSION_OK means handed
  // over, not delivered; order holds because a single thread runs the posted work in turn.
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

// Does not ask whether the session still stands, so messages queued before a loss can still be
// read.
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
  // Gives the farewell frames up to lingerMs to go out; whatever the outcome, the next line closes
  // the rest.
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
  // Closes without a farewell frame and leaves role, players and inbox as they are, unlike
  // CloseEverything.
  RunOnIoAndWait([endpoint] {
    const std::vector<ConnPtr> conns = endpoint->conns;
    for (const ConnPtr& conn : conns)
      CloseConn(conn);
    if (endpoint->hostConn != nullptr)
      CloseConn(endpoint->hostConn);
  });
}

}  // namespace

}  // namespace tcpio

using namespace tcpio;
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
