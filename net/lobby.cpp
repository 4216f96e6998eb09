// lobby.cpp -- the lobby start.
//
// The lobby's settings are outside input: the player count bounds every loop over the four
// slots, so only 2-4 is taken, and the names are cut to the game's fields.
#include "net/lobby.h"

#include <cstdio>

#include "game/player.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "platform/lobby.h"

u8 gReturnToMplaySetup = 0;

namespace {

constexpr u32 LOBBY_ENUM_MS = 3000;   // a joiner looks for the prepared session this long

struct FindInstance {
  const plat::SessionGuid* wanted;
  bool found;
};

bool OnLobbySession(const plat::SessionDesc* desc, u32, u32 flags, void* context)
{
  auto* find = static_cast<FindInstance*>(context);
  if ((flags & ENUM_TIMED_OUT) || desc == nullptr)
    return false;
  if (desc->instance == *find->wanted)
    find->found = true;
  return !find->found;
}

// The lobby's session: hosted here, or found at its address and opened.
bool OpenLobbySession(const plat::LobbySettings& settings)
{
  if (settings.hosting) {
    if (settings.sessionName[0] != 0)
      std::snprintf(gSessionName, sizeof gSessionName, "%.*s", SESSION_NAME_SIZE - 1, settings.sessionName);
    return DPlayCreateSession(gSessionName) == plat::SESSION_OK;
  }
  FindInstance find{&settings.instance, false};
  DPlayEnumSessions(LOBBY_ENUM_MS, OnLobbySession, &find, 0);
  if (!find.found) {
    DebugPrint("ERROR : Failed To Connect \n");
    return false;
  }
  if (DPlayOpenSession(settings.instance) != plat::SESSION_OK) {
    DebugPrint("ERROR : Failed To Connect \n");
    return false;
  }
  if (DPlayGetSessionDesc() == plat::SESSION_OK && gHaveSessionDesc)
    gHostPlayerID = static_cast<s32>(gSessionDesc.hostPlayer);
  gHaveSessionDesc = 0;
  return true;
}

bool FailLobbyStart()
{
  DPlayClose();
  DPlayRelease();
  return false;
}

}  // namespace

bool ConnectUsingLobby()
{
  // 1.-2. Started by a lobby at all.
  DebugOutputPrintf("step 1 of lobby \n");
  plat::LobbySettings settings;
  if (!plat::GetLobbySettings(&settings)) {
    DebugOutputPrintf("not launched from a lobby \n");
    return false;
  }
  // 3. A player count the four slots can hold.
  DebugOutputPrintf("max players = %d \n", settings.maxPlayers);
  DebugOutputPrintf("current players = %d \n", settings.currentPlayers);
  if (settings.maxPlayers < 2 || settings.maxPlayers > NET_SLOTS) {
    DebugPrint("ERROR : ConnectUsingLobby session for %d players refused \n", settings.maxPlayers);
    return false;
  }
  gNumNetPlayers = static_cast<u8>(settings.maxPlayers);
  // 4. The session library on the lobby's address, and its session.
  DebugOutputPrintf("step 5, trying to connect \n");
  SetAppGuid();
  DPlayRelease();
  if (DPlayCreate(&settings.connection) != plat::SESSION_OK) {
    DebugPrint("ERROR : failed to connect using lobby \n");
    return FailLobbyStart();
  }
  ClearTransport();
  if (!OpenLobbySession(settings))
    return FailLobbyStart();
  // 5. The local player, under the lobby's name when it gave one.
  if (settings.playerName[0] != 0)
    std::snprintf(gPlayerName, sizeof gPlayerName, "%.*s", PLAYER_NAME_SIZE - 1, settings.playerName);
  if (DPlayCreatePlayer(&gMyPlayerID, gPlayerName) != plat::SESSION_OK) {
    DebugPrint("ERROR : Failed To CreatePlayer \n");
    return FailLobbyStart();
  }
  // 6. The host takes slot 0; a joiner gets its slot from the host.
  ClearMultiPlayerTable();
  if (settings.hosting) {
    DebugOutputPrintf("we are hosting \n");
    gIsHost = 1;
    gIAm = 0;
    gHostPlayerID = gMyPlayerID;
    SetPlayerUsed(0, gMyPlayerID, gPlayerName, gLastSentIx, 0);
  } else {
    DebugOutputPrintf("we are joining \n");
    gIsHost = 0;
    gIAm = IAM_NONE;
  }
  return true;
}
