// session.cpp -- the session library's front: handles, argument checks, names, the log.
//
// Owns the endpoint table (which backend serves each handle) and the test configuration.
// Every call checks its handle and arguments here, so a backend only ever sees a valid
// slot, a clean name and a size within SESSION_DATA_MAX.
#include "platform/session.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/device.h"
#include "platform/session_backend.h"

namespace plat {

// Indexed by handle minus one, so handle 1 is entry 0. An entry is filled after its backend has
// opened the slot and cleared before the slot is released.
static const SessionBackend* gEndpointBackend[SESSION_ENDPOINTS];   // null: slot free
// Read when an endpoint opens. Endpoints already open keep the backend stored in their own entry.
static const SessionBackend* gNextBackend = nullptr;                // null: TCP
// Atomic, so the log procedure can be swapped while another thread is logging.
static std::atomic<SessionLogProc> gSessionLogProc{nullptr};
// Guards gTestConfig, which is copied whole in both directions; without it a reader could get a
// mix of old and new fields.
static std::mutex gTestConfigLock;
static SessionTestConfig gTestConfig;

// Indexed directly by result code, so the order here must follow the numeric order of the SESSION_
// codes. A code added at the end without a name would leave a null pointer.
static const char* const kResultNames[SESSION_RESULT_COUNT] = {
    "SESSION_OK",           "SESSION_NOT_SET_UP",      "SESSION_BUFFER_TOO_SMALL",
    "SESSION_NO_MESSAGES",  "SESSION_INVALID_OBJECT",  "SESSION_INVALID_PARAMS",
    "SESSION_INVALID_PLAYER", "SESSION_GENERIC",       "SESSION_OUT_OF_MEMORY",
    "SESSION_CANNOT_BIND",  "SESSION_CANNOT_CONNECT",  "SESSION_TIMED_OUT",
    "SESSION_NO_SUCH_SESSION", "SESSION_REFUSED_FULL", "SESSION_REFUSED_APP",
    "SESSION_REFUSED_VERSION", "SESSION_REFUSED_DATA",
};

const char* SessionResultName(int result)
{
  // The cast turns a negative code into a huge value, so one comparison covers both ends: -1 gives
  // "?".
  if (static_cast<unsigned>(result) >= SESSION_RESULT_COUNT)
    return "?";
  return kResultNames[result];
}

bool operator==(const SessionGuid& a, const SessionGuid& b)
{
  return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

// ---- Shared helpers ----

void SetSessionLogProc(SessionLogProc proc)
{
  gSessionLogProc.store(proc);
}

void SessionLog(const char* format, ...)
{
  char text[512];
  va_list args;
  va_start(args, format);
  // Lines longer than 511 characters are cut, and the text stays terminated.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Loaded once, so the pointer tested against null is the same one that is called, even if it is
  // replaced in between.
  const SessionLogProc proc = gSessionLogProc.load();
  if (proc != nullptr)
    proc(text);
  else
    std::fputs(text, stderr);
}

// Copies at most max bytes, so out needs room for max + 1. Null bytes or a length of zero or less
// give an empty string. Returns the length without the terminator.
int CleanSessionText(const u8* bytes, int length, int max, char* out)
{
  int n = 0;
  for (; bytes != nullptr && n < length && n < max; ++n) {
    const u8 c = bytes[n];
    // A zero byte inside the input becomes '?' too, so the result cannot end early: 'A', 0, 'B'
    // with length 3 gives "A?B" and returns 3. Bytes from 128 up pass unchanged.
    out[n] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
  }
  out[n] = 0;
  return n;
}

int CleanSessionText(const char* text, int max, char* out)
{
  // Looks at no more than max bytes, so a long text is cut there; null counts as empty.
  const int length = text == nullptr ? 0 : static_cast<int>(strnlen(text, static_cast<size_t>(max)));
  return CleanSessionText(reinterpret_cast<const u8*>(text), length, max, out);
}

// The first mismatch decides the answer. Fullness is tested last, so a guest with the wrong
// version or data is told that even when the session is full.
int CheckSessionJoin(const SessionDesc& desc, const SessionGuid& wanted,
                     const SessionIdentity& host, const SessionIdentity& guest, int members)
{
  if (!(desc.instance == wanted))
    return SESSION_NO_SUCH_SESSION;
  if (!(host.app == guest.app))
    return SESSION_REFUSED_APP;
  if (host.version != guest.version)
    return SESSION_REFUSED_VERSION;
  if (std::memcmp(host.fingerprint, guest.fingerprint, sizeof host.fingerprint) != 0)
    return SESSION_REFUSED_DATA;
  // Counts the members before this guest joins: with maxPlayers 4, a guest passes at 3 members and
  // is refused at 4.
  if (members >= desc.maxPlayers)
    return SESSION_REFUSED_FULL;
  return SESSION_OK;
}

SessionGuid MakeSessionInstance()
{
  // Not the game's dice: an instance id must differ between runs and machines.
  std::random_device device;
  SessionGuid guid;
  for (int i = 0; i < 16; i += 4) {
    // Four 32-bit draws, at offsets 0, 4, 8 and 12, fill the 16 bytes.
    const u32 value = device();
    std::memcpy(guid.bytes + i, &value, 4);
  }
  return guid;
}

void SetSessionTestConfig(const SessionTestConfig& config)
{
  std::lock_guard<std::mutex> hold(gTestConfigLock);
  gTestConfig = config;
}

SessionTestConfig GetSessionTestConfig()
{
  // Returns a copy taken under the lock, so a later SetSessionTestConfig does not alter what the
  // caller holds.
  std::lock_guard<std::mutex> hold(gTestConfigLock);
  return gTestConfig;
}

// ---- Connections ----

int EnumSessionConnections(SessionConnectionInfo* out, int capacity)
{
  if (out == nullptr || capacity < 1)
    return 0;
  out[0] = SessionConnectionInfo{};
  std::snprintf(out[0].name, sizeof out[0].name, "TCP/IP");
  // The same default connection that OpenSessionEndpoint uses when it is given null.
  out[0].connection = SessionConnection{};
  return 1;
}

bool MakeSessionAddress(u8 provider, const char* host, SessionConnection* out)
{
  if (host == nullptr || out == nullptr || provider != SESSION_PROVIDER_TCP)
    return false;
  // Scans one byte past the limit, enough to tell a host that just fits from one that is too long.
  const size_t length = strnlen(host, SESSION_HOST_TEXT_MAX + 1);
  if (length > SESSION_HOST_TEXT_MAX)
    return false;
  *out = SessionConnection{};
  out->provider = provider;
  std::memcpy(out->host, host, length);
  // The size includes the terminator: "abc" gives 4 and an empty host gives 1, the smallest size
  // OpenSessionEndpoint accepts.
  out->hostSize = static_cast<u16>(length + 1);
  return true;
}

// ---- Endpoints ----

namespace device {
void SetSessionBackend(const SessionBackend* backend)
{
  // Just the pointer is kept, and open endpoints copy it, so the backend must outlive them.
  gNextBackend = backend;
}
}  // namespace device

// The backend of a handle, or null for 0, out of range or a free slot.
static const SessionBackend* GetEndpointBackend(int endpoint)
{
  const unsigned slot = static_cast<unsigned>(endpoint - 1);   // unsigned: 0 and too-large fail at once
  if (slot >= SESSION_ENDPOINTS)
    return nullptr;
  return gEndpointBackend[slot];
}

int OpenSessionEndpoint(const SessionIdentity& identity, const SessionConnection* connection)
{
  const SessionConnection none{};
  const SessionConnection& chosen = connection != nullptr ? *connection : none;
  // The size range is tested before it is used as an index into host; the last counted byte must
  // be the terminator.
  if (chosen.provider != SESSION_PROVIDER_TCP || chosen.hostSize < 1
      || chosen.hostSize > SESSION_HOST_TEXT_MAX + 1 || chosen.host[chosen.hostSize - 1] != 0)
    return 0;
  const SessionBackend* backend = gNextBackend != nullptr ? gNextBackend : &gTcpSessionBackend;
  for (int slot = 0; slot < SESSION_ENDPOINTS; ++slot) {
    if (gEndpointBackend[slot] != nullptr)
      continue;
    // A failed open ends the search without trying another slot, and this slot stays free because
    // its entry is not yet written.
    if (!backend->open(slot, identity, chosen))
      return 0;
    gEndpointBackend[slot] = backend;
    // Handles start at 1, which leaves 0 to mean failure.
    return slot + 1;
  }
  SessionLog("ERROR : OpenSessionEndpoint all %d endpoints in use \n", SESSION_ENDPOINTS);
  return 0;
}

void ReleaseSessionEndpoint(int endpoint)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  if (backend == nullptr)
    return;
  // Freed in the table first, so the handle already counts as closed while the backend releases
  // the slot. The next open may give out the same number again.
  gEndpointBackend[endpoint - 1] = nullptr;
  backend->release(endpoint - 1);
}

int HostSession(int endpoint, const char* name, int maxPlayers, u32 flags)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  if (backend == nullptr)
    return SESSION_NOT_SET_UP;
  if (maxPlayers < 2 || maxPlayers > SESSION_PLAYERS_MAX)
    return SESSION_INVALID_PARAMS;
  char clean[SESSION_NAME_MAX + 1];
  CleanSessionText(name, SESSION_NAME_MAX, clean);
  return backend->host(endpoint - 1, clean, maxPlayers, flags);
}

int EnumSessions(int endpoint, u32 timeoutMs, SessionDesc* out, int capacity, int* count)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  // Cleared before the checks, so a caller that ignores the result still sees no sessions.
  if (count != nullptr)
    *count = 0;
  if (backend == nullptr)
    return SESSION_NOT_SET_UP;
  if (out == nullptr || count == nullptr || capacity < 0)
    return SESSION_INVALID_PARAMS;
  return backend->enumSessions(endpoint - 1, timeoutMs == 0 ? SESSION_DEFAULT_ENUM_MS : timeoutMs,
                               out, capacity, count);
}

int JoinSession(int endpoint, const SessionGuid& instance)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  return backend == nullptr ? SESSION_NOT_SET_UP : backend->join(endpoint - 1, instance);
}

int GetSessionDesc(int endpoint, SessionDesc* out)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  if (backend == nullptr)
    return SESSION_NOT_SET_UP;
  if (out == nullptr)
    return SESSION_INVALID_PARAMS;
  return backend->getDesc(endpoint - 1, out);
}

int CreateSessionPlayer(int endpoint, const char* name, u32* id)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  if (backend == nullptr)
    return SESSION_NOT_SET_UP;
  if (id == nullptr)
    return SESSION_INVALID_PARAMS;
  *id = 0;
  char clean[SESSION_PLAYER_NAME_MAX + 1];
  // A null name becomes an empty one here, so the backend receives a terminated string in either
  // case.
  CleanSessionText(name, SESSION_PLAYER_NAME_MAX, clean);
  return backend->createPlayer(endpoint - 1, clean, id);
}

int DestroySessionPlayer(int endpoint, u32 id)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  if (backend == nullptr)
    return SESSION_NOT_SET_UP;
  if (id == 0)
    return SESSION_INVALID_PLAYER;
  return backend->destroyPlayer(endpoint - 1, id);
}

int SendSessionData(int endpoint, u32 from, u32 to, const void* data, int size)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  if (backend == nullptr)
    return SESSION_NOT_SET_UP;
  // An empty message may come with null data; a null pointer with a size above zero is refused.
  if (size < 0 || size > SESSION_DATA_MAX || (data == nullptr && size > 0))
    return SESSION_INVALID_PARAMS;
  // Sender 0 and sending to oneself are refused here, while a target of 0 goes on to the backend.
  if (from == 0 || from == to)
    return SESSION_INVALID_PLAYER;
  return backend->send(endpoint - 1, from, to, static_cast<const u8*>(data), size);
}

int ReceiveSessionMessage(int endpoint, SessionMessage* out)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  if (backend == nullptr)
    return SESSION_NOT_SET_UP;
  if (out == nullptr)
    return SESSION_INVALID_PARAMS;
  return backend->receive(endpoint - 1, out);
}

int LeaveSession(int endpoint)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  return backend == nullptr ? SESSION_NOT_SET_UP : backend->leave(endpoint - 1);
}

u16 GetSessionPort(int endpoint)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  // With no backend behind the handle the port is 0, as there is no result code to return.
  return backend == nullptr ? 0 : backend->port(endpoint - 1);
}

void DropSessionConnections(int endpoint)
{
  const SessionBackend* backend = GetEndpointBackend(endpoint);
  if (backend != nullptr)
    backend->drop(endpoint - 1);
}

}  // namespace plat
