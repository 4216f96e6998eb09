// session_hub.cpp -- an in-process session hub with the session library's interface.
//
// Every endpoint opened while the hub is in use is a machine in this process. A send lands
// at once in each addressee's queue, so a test decides exactly when each machine sees what.
// Faults are injected on the way into an endpoint's queue: DATA may be lost, duplicated,
// put before the message ahead of it, or held back; system messages are only held back,
// so a departure still arrives after what was sent before it.
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/headless/harness.h"
#include "platform/session_backend.h"

namespace plat::headless {
namespace {

// Plays the network between endpoints with two fixed tables, one of endpoints and one of sessions,
// both guarded by a single lock. The platform calls in through the function table at the end: an
// endpoint opens, hosts or joins a session, creates its player, then sends and receives. Messages
// go through Deliver, which applies the receiver's faults and stamps the time before which
// HubReceive will not hand them out. Leaving, releasing and dropping keep both tables in step and
// queue the system messages that tell the other members.
constexpr int HUB_SESSIONS = 16;

struct HubItem {
  SessionMessage message;
  u32 due = 0;
};

struct HubEndpoint {
  bool open = false;
  SessionIdentity identity;
  // -1 when in no session. After the host ends a session its members keep the old index with lost
  // set, and the entry may already hold another session, so go through GetHubSession rather than
  // indexing directly.
  int session = -1;   // index into gHubSessions
  bool lost = false;  // the session went away under this endpoint
  // 0 means no player yet; a member without one gets no data and no news of other players.
  u32 player = 0;
  std::deque<HubItem> inbox;
  SessionHubFaults faults;
  u32 random = 1;
};

struct HubSession {
  bool used = false;
  SessionDesc desc;
  int hostSlot = -1;
  bool member[SESSION_ENDPOINTS] = {};
  // Starts at 1 because 0 means no player, and as an addressee means everyone. Ids are not reused
  // while the session lasts.
  u32 nextPlayer = 1;
};

// Taken once by the backend functions that touch the tables. The helpers that take a slot,
// endpoint or session expect it to be held already and must not call those functions, since the
// mutex is not recursive.
std::mutex gHubLock;
HubEndpoint gHubEndpoints[SESSION_ENDPOINTS];
HubSession gHubSessions[HUB_SESSIONS];

// A small generator of the hub's own, so that faults repeat from the seed.
int HubRoll(HubEndpoint& endpoint)
{
  // Wraps at 32 bits. The roll is 0 to 99 and is compared with less-than, so 0 percent never hits
  // and 100 always does. From seed 1 the state becomes 1103527590, its upper half is 16838 and the
  // roll is 38: a loss of 39 percent drops that message, 38 keeps it.
  endpoint.random = endpoint.random * 1103515245u + 12345u;
  return static_cast<int>((endpoint.random >> 16) % 100);
}

void Deliver(int slot, const SessionMessage& message)
{
  HubEndpoint& target = gHubEndpoints[slot];
  HubItem item{message, TimeMs() + target.faults.delayMs};
  // System messages return before any roll, so they do not shift the sequence of faults that the
  // seed gives the data.
  if (message.kind != SESSION_MSG_DATA) {
    target.inbox.push_back(item);
    return;
  }
  if (HubRoll(target) < target.faults.lossPercent)
    return;
  const bool twice = HubRoll(target) < target.faults.duplicatePercent;
  if (HubRoll(target) < target.faults.reorderPercent && !target.inbox.empty()
      && target.inbox.back().message.kind == SESSION_MSG_DATA) {
    // HubReceive looks only at the front item, so the overtaking message takes the due time of the
    // one it passes. With a delay of 50, a message sent at 120 would be due at 170; put ahead of
    // one due at 150, it would otherwise hold that one back for 20 ms.
    item.due = target.inbox.back().due;
    target.inbox.insert(target.inbox.end() - 1, item);
  } else {
    target.inbox.push_back(item);
  }
  // The copy goes to the end of the queue even when the first was put forward, so the receiver may
  // see new, old, new.
  if (twice)
    target.inbox.push_back(item);
}

void DeliverSystem(int slot, u8 kind, u32 player, const char* name)
{
  SessionMessage message;
  message.kind = kind;
  message.player = player;
  CleanSessionText(name, SESSION_PLAYER_NAME_MAX, message.name);
  Deliver(slot, message);
}

// Every other member that has a player.
template <class F>
void ForOtherPlayers(const HubSession& session, int slot, F&& visit)
{
  for (int other = 0; other < SESSION_ENDPOINTS; ++other)
    if (other != slot && session.member[other] && gHubEndpoints[other].player != 0)
      visit(other);
}

int CountMembers(const HubSession& session)
{
  int members = 0;
  for (bool member : session.member)
    members += member ? 1 : 0;
  return members;
}

int CountPlayers(const HubSession& session)
{
  int players = 0;
  for (int slot = 0; slot < SESSION_ENDPOINTS; ++slot)
    players += session.member[slot] && gHubEndpoints[slot].player != 0 ? 1 : 0;
  return players;
}

HubSession* GetHubSession(const HubEndpoint& endpoint)
{
  // Null both for an endpoint in no session and for one whose session was lost, so callers need a
  // single test.
  return endpoint.session < 0 || endpoint.lost ? nullptr : &gHubSessions[endpoint.session];
}

// The endpoint leaves its session: quietly (leave) or as a pulled cable would (drop).
void RemoveFromSession(int slot)
{
  HubEndpoint& endpoint = gHubEndpoints[slot];
  HubSession* session = GetHubSession(endpoint);
  if (session == nullptr)
    return;
  // A session does not outlive its host: each other member is told and marked lost, with or
  // without a player. The entry is cleared last because the loop reads its member flags, and it is
  // then free for HubHost.
  if (session->hostSlot == slot) {
    for (int other = 0; other < SESSION_ENDPOINTS; ++other)
      if (other != slot && session->member[other]) {
        DeliverSystem(other, SESSION_MSG_SESSION_LOST, 0, "");
        gHubEndpoints[other].lost = true;
        gHubEndpoints[other].player = 0;
      }
    *session = HubSession{};
  } else {
    if (endpoint.player != 0) {
      ForOtherPlayers(*session, slot,
                      [&](int other) { DeliverSystem(other, SESSION_MSG_PLAYER_DESTROYED, endpoint.player, ""); });
      // The leaver is still a member with a player here, so it is counted and taken off again: of
      // three players, 3 - 1 leaves 2.
      session->desc.currentPlayers = static_cast<u8>(CountPlayers(*session) - 1);
    }
    session->member[slot] = false;
  }
  endpoint.session = -1;
  endpoint.player = 0;
}

bool HubOpen(int slot, const SessionIdentity& identity, const SessionConnection&)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  // Starts from a blank endpoint, so faults set before opening are lost; call SetSessionHubFaults
  // after it.
  gHubEndpoints[slot] = HubEndpoint{};
  gHubEndpoints[slot].open = true;
  gHubEndpoints[slot].identity = identity;
  return true;
}

void HubRelease(int slot)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  // Must come before the endpoint is blanked, since it needs the session index and player id to
  // tell the others.
  RemoveFromSession(slot);
  gHubEndpoints[slot] = HubEndpoint{};
}

int HubHost(int slot, const char* name, int maxPlayers, u32 flags)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  HubEndpoint& endpoint = gHubEndpoints[slot];
  if (endpoint.session >= 0)
    return SESSION_INVALID_OBJECT;
  for (int index = 0; index < HUB_SESSIONS; ++index) {
    HubSession& session = gHubSessions[index];
    if (session.used)
      continue;
    session = HubSession{};
    session.used = true;
    session.desc.instance = MakeSessionInstance();
    session.desc.app = endpoint.identity.app;
    session.desc.flags = flags;
    session.desc.maxPlayers = static_cast<u8>(maxPlayers);
    std::snprintf(session.desc.name, sizeof session.desc.name, "%s", name);
    session.hostSlot = slot;
    // The host is a member at once but has no player until HubCreatePlayer, so the session can
    // already be listed and joined with 0 players.
    session.member[slot] = true;
    endpoint.session = index;
    endpoint.lost = false;
    return SESSION_OK;
  }
  return SESSION_CANNOT_BIND;
}

int HubEnumSessions(int slot, u32, SessionDesc* out, int capacity, int* count)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  int n = 0;
  // Lists only sessions of the caller's own application. Those beyond capacity are left out, and
  // count is the number written.
  for (const HubSession& session : gHubSessions)
    if (session.used && session.desc.app == gHubEndpoints[slot].identity.app && n < capacity)
      out[n++] = session.desc;
  *count = n;
  return SESSION_OK;
}

int HubJoin(int slot, const SessionGuid& instance)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  HubEndpoint& endpoint = gHubEndpoints[slot];
  // An endpoint whose session was lost may join again without leaving first.
  if (endpoint.session >= 0 && !endpoint.lost)
    return SESSION_INVALID_OBJECT;
  for (int index = 0; index < HUB_SESSIONS; ++index) {
    HubSession& session = gHubSessions[index];
    if (!session.used || !(session.desc.instance == instance))
      continue;
    // The member count, not the player count, goes into the check: machines that have joined but
    // not yet created a player are included.
    const int result = CheckSessionJoin(session.desc, instance, gHubEndpoints[session.hostSlot].identity,
                                        endpoint.identity, CountMembers(session));
    if (result != SESSION_OK)
      return result;
    session.member[slot] = true;
    endpoint.session = index;
    endpoint.lost = false;
    return SESSION_OK;
  }
  return SESSION_NO_SUCH_SESSION;
}

int HubGetDesc(int slot, SessionDesc* out)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  const HubSession* session = GetHubSession(gHubEndpoints[slot]);
  if (session == nullptr)
    return SESSION_INVALID_OBJECT;
  *out = session->desc;
  return SESSION_OK;
}

int HubCreatePlayer(int slot, const char* name, u32* id)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  HubEndpoint& endpoint = gHubEndpoints[slot];
  HubSession* session = GetHubSession(endpoint);
  if (session == nullptr)
    return SESSION_INVALID_OBJECT;
  if (endpoint.player != 0)
    return SESSION_INVALID_PARAMS;
  // Counted before the newcomer gets its id, so with maxPlayers 4 the fourth player is let in and
  // the fifth refused.
  if (CountPlayers(*session) >= session->desc.maxPlayers)
    return SESSION_REFUSED_FULL;
  endpoint.player = session->nextPlayer++;
  if (session->hostSlot == slot)
    session->desc.hostPlayer = endpoint.player;
  // Comes after the id is set, so the count includes the newcomer.
  session->desc.currentPlayers = static_cast<u8>(CountPlayers(*session));
  // The host's game hears of every newcomer, the others only of later ones: as over TCP.
  ForOtherPlayers(*session, slot,
                  [&](int other) { DeliverSystem(other, SESSION_MSG_PLAYER_CREATED, endpoint.player, name); });
  *id = endpoint.player;
  return SESSION_OK;
}

int HubDestroyPlayer(int slot, u32 id)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  HubEndpoint& endpoint = gHubEndpoints[slot];
  HubSession* session = GetHubSession(endpoint);
  if (session == nullptr)
    return SESSION_INVALID_OBJECT;
  if (endpoint.player != id)
    return SESSION_INVALID_PLAYER;
  ForOtherPlayers(*session, slot, [&](int other) { DeliverSystem(other, SESSION_MSG_PLAYER_DESTROYED, id, ""); });
  // Cleared before the recount below, which therefore needs no subtraction, unlike the one in
  // RemoveFromSession.
  endpoint.player = 0;
  if (session->hostSlot == slot)
    session->desc.hostPlayer = 0;
  session->desc.currentPlayers = static_cast<u8>(CountPlayers(*session));
  return SESSION_OK;
}

int HubSend(int slot, u32 from, u32 to, const u8* data, int size)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  HubEndpoint& endpoint = gHubEndpoints[slot];
  // Tested before GetHubSession, which would turn a lost session into the same error as never
  // having joined one.
  if (endpoint.lost)
    return SESSION_GENERIC;
  HubSession* session = GetHubSession(endpoint);
  if (session == nullptr)
    return SESSION_INVALID_OBJECT;
  if (from != endpoint.player)
    return SESSION_INVALID_PLAYER;
  SessionMessage message;
  message.kind = SESSION_MSG_DATA;
  message.from = from;
  message.to = to;
  message.size = static_cast<u16>(size);
  if (size > 0)
    std::memcpy(message.data, data, static_cast<size_t>(size));
  // A message to everyone succeeds even when nobody else has a player. One to a single id fails
  // when no other member has it, and the sender's own id counts as such.
  bool found = to == 0;
  ForOtherPlayers(*session, slot, [&](int other) {
    if (to == 0 || gHubEndpoints[other].player == to) {
      found = true;
      Deliver(other, message);
    }
  });
  return found ? SESSION_OK : SESSION_INVALID_PLAYER;
}

int HubReceive(int slot, SessionMessage* out)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  HubEndpoint& endpoint = gHubEndpoints[slot];
  // The signed difference stays right when the 32-bit clock wraps: at 4294967291 a message due at
  // 5 gives -10 and waits.
  if (endpoint.inbox.empty() || static_cast<s32>(TimeMs() - endpoint.inbox.front().due) < 0)
    return SESSION_NO_MESSAGES;
  *out = endpoint.inbox.front().message;
  endpoint.inbox.pop_front();
  return SESSION_OK;
}

int HubLeave(int slot)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  HubEndpoint& endpoint = gHubEndpoints[slot];
  if (endpoint.session < 0) {
    endpoint.lost = false;
    return SESSION_INVALID_OBJECT;
  }
  RemoveFromSession(slot);
  // RemoveFromSession does nothing for a lost endpoint, so its state is cleared here for both
  // cases. Unread messages are discarded too.
  endpoint.lost = false;
  endpoint.session = -1;
  endpoint.inbox.clear();
  return SESSION_OK;
}

u16 HubPort(int)
{
  return 0;
}

// As a pulled cable: the host loses every client, a client loses the session.
void HubDrop(int slot)
{
  std::lock_guard<std::mutex> hold(gHubLock);
  HubEndpoint& endpoint = gHubEndpoints[slot];
  HubSession* session = GetHubSession(endpoint);
  if (session == nullptr)
    return;
  if (session->hostSlot != slot) {
    RemoveFromSession(slot);
    // Set after the removal, which needs the endpoint still attached. From then on HubSend answers
    // SESSION_GENERIC until the endpoint joins, hosts or leaves.
    endpoint.lost = true;
    DeliverSystem(slot, SESSION_MSG_SESSION_LOST, 0, "");
    return;
  }
  // Unlike a host that leaves, a dropped host keeps its session open with itself as the only
  // member. It hears of each lost player only if it has a player of its own.
  for (int other = 0; other < SESSION_ENDPOINTS; ++other) {
    if (other == slot || !session->member[other])
      continue;
    if (gHubEndpoints[other].player != 0 && endpoint.player != 0)
      DeliverSystem(slot, SESSION_MSG_PLAYER_DESTROYED, gHubEndpoints[other].player, "");
    DeliverSystem(other, SESSION_MSG_SESSION_LOST, 0, "");
    gHubEndpoints[other].lost = true;
    gHubEndpoints[other].player = 0;
    session->member[other] = false;
  }
  session->desc.currentPlayers = static_cast<u8>(CountPlayers(*session));
}

const SessionBackend gHubSessionBackend = {
    .open = HubOpen,
    .release = HubRelease,
    .host = HubHost,
    .enumSessions = HubEnumSessions,
    .join = HubJoin,
    .getDesc = HubGetDesc,
    .createPlayer = HubCreatePlayer,
    .destroyPlayer = HubDestroyPlayer,
    .send = HubSend,
    .receive = HubReceive,
    .leave = HubLeave,
    .port = HubPort,
    .drop = HubDrop,
};

}  // namespace

void UseSessionHub(bool use)
{
  // Only switches the table of functions; the hub's endpoints and sessions are not cleared here.
  device::SetSessionBackend(use ? &gHubSessionBackend : nullptr);
}

void SetSessionHubFaults(int endpoint, const SessionHubFaults& faults)
{
  // Endpoints are numbered from 1. The unsigned cast turns 0 into a huge slot number, so one
  // comparison rejects both ends of the range.
  const unsigned slot = static_cast<unsigned>(endpoint - 1);
  if (slot >= SESSION_ENDPOINTS)
    return;
  std::lock_guard<std::mutex> hold(gHubLock);
  gHubEndpoints[slot].faults = faults;
  // Restarts the rolls, so setting the same faults again repeats the same sequence.
  gHubEndpoints[slot].random = faults.seed;
}

}  // namespace plat::headless
