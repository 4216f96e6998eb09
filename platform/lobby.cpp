// lobby.cpp -- the lobby settings: none, unless the headless harness handed some in.
#include "platform/lobby.h"

#include <mutex>

#include "platform/device.h"

namespace plat {

static std::mutex gLobbyLock;
static LobbySettings gLobbySettings;
static bool gHaveLobbySettings = false;

bool GetLobbySettings(LobbySettings* out)
{
  std::lock_guard<std::mutex> hold(gLobbyLock);
  if (out == nullptr || !gHaveLobbySettings)
    return false;
  *out = gLobbySettings;
  return true;
}

namespace device {

void SetLobbySettings(const LobbySettings* settings)
{
  std::lock_guard<std::mutex> hold(gLobbyLock);
  gHaveLobbySettings = settings != nullptr;
  gLobbySettings = settings != nullptr ? *settings : LobbySettings{};
}

}  // namespace device

}  // namespace plat
