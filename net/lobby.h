// lobby.h -- the lobby start: joining or hosting the session a lobby program prepared,
// before the first screen shows.
#pragma once

#include "platform/types.h"

// Set when the multiplayer setup screen is to open on its game-setup page with the session
// as it stands: a lobby start, or a network scenario that ended with the session going on.
// The setup screen clears it once it has acted on it.
extern u8 gReturnToMplaySetup;

// Runs once at start-up. True when a lobby started the program and this machine is now in
// its session with its player created: the host holds slot 0 (gIsHost), a joiner waits for
// the host to give it one. False for an ordinary start ("not launched from a lobby"), and
// for settings that cannot be used (maximum players outside 2-4, a session that cannot be
// hosted or opened), with the session library released again.
bool ConnectUsingLobby();
