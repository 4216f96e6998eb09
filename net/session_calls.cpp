// session_calls.cpp -- the wrappers over the session library.
//
// Owns the endpoint handle and the last session description. The library's own log lines
// go to the network log.
#include "net/session_calls.h"

#include <cstring>

#include "net/data_fingerprint.h"
#include "net/session.h"
#include "platform/debug_log.h"

// 0 means no endpoint. DPlayCreate sets it, DPlayRelease clears it, and the other wrappers test it
// first and answer SESSION_NOT_SET_UP.
int gSessionEndpoint = 0;
const plat::SessionGuid* gAppGuidPtr = nullptr;
plat::SessionDesc gSessionDesc;
// 1 only while gSessionDesc holds the result of a successful fetch; test it before reading the
// description.
u8 gHaveSessionDesc = 0;

// A message that did not fit the caller's buffer, for the next DPlayReceive.
static plat::SessionMessage gHeldReceive;
// gHeldReceive is meaningful only while this is 1.
static u8 gHoldingReceive = 0;

constexpr u32 SESSION_FLAGS = 0x44;   // host migration, keep-alive

static void LogSessionLine(const char* text)
{
  DebugPrint2("%s", text);
}

int DPlayCreate(const plat::SessionConnection* connection)
{
  plat::SetSessionLogProc(LogSessionLine);
  plat::SessionIdentity identity;
  if (gAppGuidPtr != nullptr)
    identity.app = *gAppGuidPtr;
  identity.version = NET_PROTOCOL_VERSION;
  ComputeDataFingerprint(identity.fingerprint);
  // At most one endpoint exists at a time: setting up a new one gives up the old, together with
  // any message still held from it.
  if (gSessionEndpoint != 0)
    plat::ReleaseSessionEndpoint(gSessionEndpoint);
  gSessionEndpoint = plat::OpenSessionEndpoint(identity, connection);
  gHoldingReceive = 0;
  return gSessionEndpoint != 0 ? plat::SESSION_OK : plat::SESSION_GENERIC;
}

void DPlayRelease()
{
  // Makes repeated calls harmless, which GetServiceProvider relies on when it releases before each
  // set-up.
  if (gSessionEndpoint == 0)
    return;
  gHaveSessionDesc = 0;
  gHoldingReceive = 0;
  const int endpoint = gSessionEndpoint;
  gSessionEndpoint = 0;   // first: a receive loop that called us stops at its next turn
  plat::ReleaseSessionEndpoint(endpoint);
}

int DPlayClose()
{
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  // Leaves the session but keeps the endpoint; DPlayRelease must still follow to give that up.
  return plat::LeaveSession(gSessionEndpoint);
}

int DPlayCreatePlayer(s32* id, const char* name)
{
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  u32 player = 0;
  const int result = plat::CreateSessionPlayer(gSessionEndpoint, name, &player);
  // Written whatever the result, so after a failure the caller's former id is gone. Test the
  // result, not the id.
  if (id != nullptr)
    *id = static_cast<s32>(player);
  return result;
}

int DPlayDestroyPlayer(s32 id)
{
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  return plat::DestroySessionPlayer(gSessionEndpoint, static_cast<u32>(id));
}

int DPlayCreateSession(const char* name)
{
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  // gNumNetPlayers must be final by now: joiners read it back as maxPlayers and refuse anything
  // outside 2-4.
  return plat::HostSession(gSessionEndpoint, name, gNumNetPlayers, SESSION_FLAGS);
}

int DPlayOpenSession(const plat::SessionGuid& instance)
{
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  DebugPrint2("trying to open the session \n");
  return plat::JoinSession(gSessionEndpoint, instance);
}

int DPlayEnumSessions(u32 timeoutMs, EnumSessionProc callback, void* context, u32)
{
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  constexpr int FOUND_MAX = 32;   // more than the list keeps, so that its own limit is what stops it
  // Static, so the 32 descriptions stay off the stack. The next enumeration overwrites them, so a
  // callback must copy what it wants to keep, as OnEnumSession does.
  static plat::SessionDesc found[FOUND_MAX];
  int count = 0;
  const int result = plat::EnumSessions(gSessionEndpoint, timeoutMs, found, FOUND_MAX, &count);
  if (result != plat::SESSION_OK || callback == nullptr)
    return result;
  // A false from the callback ends the walk and still counts as success. With 12 sessions found,
  // all of them named, OnEnumSession stores ten and refuses the eleventh, and the twelfth is never
  // offered.
  for (int i = 0; i < count; ++i)
    if (!callback(&found[i], timeoutMs, 0, context))
      return plat::SESSION_OK;
  // The closing call has no description, only ENUM_TIMED_OUT, so a callback has to test for null
  // before reading. It is skipped when the callback stopped the walk itself.
  callback(nullptr, timeoutMs, ENUM_TIMED_OUT, context);
  return plat::SESSION_OK;
}

int DPlayGetSessionDesc()
{
  // Dropped before anything can fail, so an old description never passes for the current one.
  gHaveSessionDesc = 0;
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  const int result = plat::GetSessionDesc(gSessionEndpoint, &gSessionDesc);
  gHaveSessionDesc = result == plat::SESSION_OK ? 1 : 0;
  return result;
}

// The message's bytes and addresses as the receiver sees them.
static s32 CopyReceived(const plat::SessionMessage& message, s32* from, s32* to, u8* buffer)
{
  if (message.kind == plat::SESSION_MSG_DATA) {
    *from = static_cast<s32>(message.from);
    *to = static_cast<s32>(message.to);
    // No size check here: DPlayReceive has already compared the buffer with the size needed.
    std::memcpy(buffer, message.data, message.size);
    return message.size;
  }
  // Everything but player data is rebuilt as a SystemMessage. Its sender and addressee are both 0,
  // which is how the receiver tells it from a player's message.
  SystemMessage system{};
  switch (message.kind) {
    case plat::SESSION_MSG_PLAYER_CREATED: system.type = SYSTEM_CREATE_PLAYER; break;
    case plat::SESSION_MSG_PLAYER_DESTROYED: system.type = SYSTEM_DESTROY_PLAYER; break;
    case plat::SESSION_MSG_SESSION_LOST: system.type = SYSTEM_SESSION_LOST; break;
    default: system.type = SYSTEM_HOST; break;
  }
  system.player = static_cast<s32>(message.player);
  std::memcpy(system.name, message.name, sizeof system.name);
  // The copied name may fill the field, so the last byte is forced to zero.
  system.name[sizeof system.name - 1] = 0;
  *from = 0;
  *to = 0;
  std::memcpy(buffer, &system, sizeof system);
  return static_cast<s32>(sizeof system);
}

int DPlayReceive(s32* from, s32* to, u8* buffer, s32* size)
{
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  if (from == nullptr || to == nullptr || buffer == nullptr || size == nullptr)
    return plat::SESSION_INVALID_PARAMS;
  // A message left over from a call with too small a buffer is delivered before the library is
  // asked for another, which keeps the order of arrival.
  if (!gHoldingReceive) {
    const int result = plat::ReceiveSessionMessage(gSessionEndpoint, &gHeldReceive);
    if (result != plat::SESSION_OK)
      return result;
    gHoldingReceive = 1;
  }
  const s32 needed = gHeldReceive.kind == plat::SESSION_MSG_DATA ? gHeldReceive.size
                                                                  : static_cast<s32>(sizeof(SystemMessage));
  // size is the buffer's capacity on entry and the message's length on return. With a capacity of
  // 100 and a message of 300 bytes, it becomes 300 and the message stays held, so the caller can
  // retry with a larger buffer and lose nothing.
  if (*size < needed) {
    *size = needed;
    return plat::SESSION_BUFFER_TOO_SMALL;
  }
  gHoldingReceive = 0;
  *size = CopyReceived(gHeldReceive, from, to, buffer);
  return plat::SESSION_OK;
}

int DPlaySend(s32 from, s32 to, const void* buffer, s32 size)
{
  if (gSessionEndpoint == 0)
    return plat::SESSION_NOT_SET_UP;
  return plat::SendSessionData(gSessionEndpoint, static_cast<u32>(from), static_cast<u32>(to), buffer, size);
}
