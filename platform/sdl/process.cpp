// process.cpp -- starting another program detached, in the program folder.
//
// Forked twice so that the program is not our child (no zombie, no wait), with a pipe that
// tells the parent whether exec worked.
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/process.h"

namespace plat {

[[noreturn]] static void ExecDetached(const std::string& program, const char* folder, int reportFd)
{
  setsid();
  if (fork() != 0)
    _exit(0);   // the middle process ends at once; the program is adopted by init
  if (chdir(folder) != 0) {
    const char failed = 1;
    (void)!write(reportFd, &failed, 1);
    _exit(127);
  }
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  const char failed = 1;
  (void)!write(reportFd, &failed, 1);
  _exit(127);
}

bool StartDetachedProgram(const char* path)
{
  if (path == nullptr || path[0] == 0)
    return false;
  const std::string program = path[0] == '/' ? std::string(path) : std::string(ProgramFolder()) + path;
  const char* folder = ProgramFolder();   // read before fork: the child only execs
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0)
    return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    ExecDetached(program, folder, report[1]);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a byte when exec succeeded.
  char failed = 0;
  ssize_t got = 0;
  while ((got = read(report[0], &failed, 1)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  return got == 0;
}

}  // namespace plat
