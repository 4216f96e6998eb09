// instance.cpp -- one game per user: a listening abstract UNIX socket is the lock.
//
// The socket name holds the user id, so two users on one machine do not block each other,
// and the kernel drops it when the process ends, however it ends. A second process that
// finds the name taken connects once, which asks the first to raise its window.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/device.h"
#include "platform/sdl/internal.h"
#include "platform/window.h"

namespace plat::sdl {

static int gInstanceSocket = -1;

// Abstract names start with a zero byte and are not zero-terminated.
static socklen_t MakeInstanceAddress(const char* name, sockaddr_un* address)
{
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  const int length = std::snprintf(address->sun_path + 1, sizeof address->sun_path - 1,
                                   "korvane-%s-%u", name, static_cast<unsigned>(getuid()));
  const size_t used = length < 0 ? 0 : std::min<size_t>(length, sizeof address->sun_path - 2);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + used);
}

static void AskRunningInstanceToRaise(const sockaddr_un& address, socklen_t length)
{
  const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (client < 0)
    return;
  if (connect(client, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
    const char request = 'R';
    (void)!write(client, &request, 1);
  }
  close(client);
}

void PollInstanceRequests()
{
  if (gInstanceSocket < 0)
    return;
  for (;;) {
    const int client = accept4(gInstanceSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
      return;
    close(client);
    RaiseMainWindow();
  }
}

}  // namespace plat::sdl

namespace plat::device {

using namespace plat::sdl;

bool AcquireInstanceLock(const char* name)
{
  if (gInstanceSocket >= 0)
    return true;
  sockaddr_un address;
  const socklen_t length = MakeInstanceAddress(name, &address);
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (server < 0)
    return true;   // no way to check: let this one run
  if (bind(server, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(server, 4) == 0) {
    gInstanceSocket = server;
    return true;
  }
  const bool taken = errno == EADDRINUSE;
  close(server);
  if (!taken)
    return true;
  AskRunningInstanceToRaise(address, length);
  return false;
}

}  // namespace plat::device
