// child_process.cpp -- child processes and the virtual X server of the process tests.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Starts programs with fork and exec, polls for their exit or for text in a file, and keeps an
// Xvfb server running for the life of an object. StartChildProcess and the XvfbServer constructor
// both fork and hand the child to ExecChild, which sets up descriptors and environment and never
// returns. KillChildProcess ends and reaps a child, for tests and for the server alike.
constexpr int POLL_STEP_MS = 20;

[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& env,
                            const std::string& stderrPath, int keepFd)
{
  const int nothing = open("/dev/null", O_RDWR);
  dup2(nothing, STDIN_FILENO);
  dup2(nothing, STDOUT_FILENO);
  const int err = stderrPath.empty() ? nothing : open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(err, STDERR_FILENO);
  // The program is told to use descriptor 3, so the kept one is copied there; one that is already
  // 3 needs no copy.
  if (keepFd >= 0 && keepFd != 3) {
    dup2(keepFd, 3);
  }
  for (const auto& [name, value] : env)
    setenv(name.c_str(), value.c_str(), 1);
  // The pointers refer to the caller's strings, which live until exec replaces the process. execvp
  // needs the closing null pointer to find the end of the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execvp(program.c_str(), argv.data());
  // Reached only when exec fails. _exit skips the exit handlers and stdio buffers inherited from
  // the test process, which exit would run and flush a second time.
  _exit(127);
}

}  // namespace

pid_t StartChildProcess(const std::string& program, const std::vector<std::string>& args,
                        const std::vector<std::pair<std::string, std::string>>& env,
                        const std::string& stderrPath)
{
  const pid_t child = fork();
  if (child == 0)
    ExecChild(program, args, env, stderrPath, -1);
  return child;
}

bool WaitForChildExit(pid_t child, int ms, int* status)
{
  // The first check comes before any sleep, so ms = 0 still looks once; ms = 50 checks after about
  // 0, 20 and 40 ms.
  for (int waited = 0; waited <= ms; waited += POLL_STEP_MS) {
    if (waitpid(child, status, WNOHANG) == child)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(POLL_STEP_MS));
  }
  return false;
}

void KillChildProcess(pid_t child)
{
  // kill with 0 or -1 would signal a whole process group or every process it may reach, so the pid
  // of a failed start must stop here.
  if (child <= 0)
    return;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

std::string ReadWholeFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitForFileText(const std::string& path, const std::string& text, int ms)
{
  // A missing file reads as empty, so the wait also covers the time before the child creates it.
  for (int waited = 0; waited <= ms; waited += POLL_STEP_MS) {
    if (ReadWholeFile(path).find(text) != std::string::npos)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(POLL_STEP_MS));
  }
  return false;
}

XvfbServer::XvfbServer()
{
  int ready[2];
  if (pipe(ready) != 0)
    return;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // -displayfd: Xvfb takes the first free display and writes its number to fd 3 once it
    // accepts clients.
    ExecChild("Xvfb", {"-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24"}, {}, "",
              ready[1]);
  }
  // The parent must drop its own write end, or the read below would not see end of file when the
  // child dies early.
  close(ready[1]);
  if (child < 0) {
    close(ready[0]);
    return;
  }
  mPid = child;
  std::string number;
  // The 10 seconds apply to each byte, not to the whole number. A timeout, end of file or the
  // newline ends the loop.
  pollfd wait{ready[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(ready[0]);
  if (number.empty()) {
    Kill();
    return;
  }
  mDisplay = std::atoi(number.c_str());
}

XvfbServer::~XvfbServer()
{
  Kill();
}

std::string XvfbServer::DisplayName() const
{
  return ":" + std::to_string(mDisplay);
}

void XvfbServer::Kill()
{
  KillChildProcess(mPid);
  // With the pid back at -1, IsRunning turns false and a second Kill, such as the destructor's,
  // does nothing.
  mPid = -1;
}
