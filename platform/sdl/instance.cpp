// instance.cpp -- one game per program folder: a lock file in the folder is the lock.
//
// The lock is an flock on INSTANCE_LOCK_FILE in the program folder, held while the process
// runs; the kernel drops it when the process ends, however it ends. Each running copy also
// listens on an abstract UNIX socket named after its folder (device and inode, so two
// spellings of one folder meet), through which a second start from that folder asks it to
// raise its window. Copies in two folders (two network players on one machine) never meet.
// A folder where the lock file cannot be made (read-only) is locked by the socket alone.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/device.h"
#include "platform/files.h"
#include "platform/sdl/internal.h"
#include "platform/window.h"

namespace plat::sdl {

static int gInstanceSocket = -1;
static int gInstanceLockFile = -1;

// Abstract names start with a zero byte and are not zero-terminated.
static socklen_t MakeInstanceAddress(const char* name, const struct stat& folder, sockaddr_un* address)
{
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  const int length = std::snprintf(address->sun_path + 1, sizeof address->sun_path - 1, "korvane-%s-%llx-%llx",
                                   name, static_cast<unsigned long long>(folder.st_dev),
                                   static_cast<unsigned long long>(folder.st_ino));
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

// The folder's lock file, locked; -1 when another process holds it (*taken) or when the
// file cannot be made.
static int LockProgramFolder(bool* taken)
{
  *taken = false;
  const std::string path = std::string(ProgramFolder()) + INSTANCE_LOCK_FILE;
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (file < 0)
    return -1;
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    *taken = errno == EWOULDBLOCK;
    close(file);
    return -1;
  }
  return file;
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
  if (gInstanceSocket >= 0 || gInstanceLockFile >= 0)
    return true;
  struct stat folder;
  if (stat(ProgramFolder(), &folder) != 0)
    return true;   // no folder to lock: let this one run
  sockaddr_un address;
  const socklen_t length = MakeInstanceAddress(name, folder, &address);
  bool taken = false;
  const int lockFile = LockProgramFolder(&taken);
  if (taken) {
    AskRunningInstanceToRaise(address, length);
    return false;
  }
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (server >= 0 && bind(server, reinterpret_cast<const sockaddr*>(&address), length) == 0
      && listen(server, 4) == 0) {
    gInstanceSocket = server;
    gInstanceLockFile = lockFile;
    return true;
  }
  // The name is taken by a copy that could not make the lock file (a read-only folder).
  const bool running = server >= 0 && errno == EADDRINUSE;
  if (server >= 0)
    close(server);
  if (!running) {
    gInstanceLockFile = lockFile;
    return true;   // no way to listen: the lock file alone holds
  }
  if (lockFile >= 0)
    close(lockFile);
  AskRunningInstanceToRaise(address, length);
  return false;
}

}  // namespace plat::device
