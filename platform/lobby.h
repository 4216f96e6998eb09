// lobby.h -- the lobby start: the session that a lobby program prepared before it started
// this one.
//
// No lobby service exists on Linux, so the SDL backend always answers "not launched from a
// lobby"; the headless backend lets tests hand settings in (harness.h).
#pragma once

#include "platform/session.h"
#include "platform/types.h"

namespace plat {

// What a lobby prepared. Everything here is outside input: the game checks it.
struct LobbySettings {
  bool hosting = false;                               // this machine creates the session
  int maxPlayers = 0;                                 // as the lobby gave it, unchecked
  int currentPlayers = 0;
  char sessionName[SESSION_NAME_MAX + 1] = {};
  SessionGuid instance = {};                          // joining: the session to open
  SessionConnection connection;                       // where that session is asked for
  char playerName[SESSION_PLAYER_NAME_MAX + 1] = {};  // empty: none given
};

// The settings when a lobby started the program; false (out untouched) otherwise.
bool GetLobbySettings(LobbySettings* out);

}  // namespace plat
