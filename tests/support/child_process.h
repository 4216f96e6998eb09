// child_process.h -- programs started by a test as processes of their own: a virtual X
// server, the game, a second copy of the test binary. Every wait is bounded.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// Starts program with args (argv[1]...) and these variables added to the environment;
// stdout goes nowhere, stderr to stderrPath ("" for nowhere). The process id, -1 on failure.
pid_t StartChildProcess(const std::string& program, const std::vector<std::string>& args,
                        const std::vector<std::pair<std::string, std::string>>& env,
                        const std::string& stderrPath);
// Waits at most ms for the child to end: true with its wait status in *status. A child still
// running after that is left running (false).
bool WaitForChildExit(pid_t child, int ms, int* status);
// Ends a child that outlived its test, and reaps it.
void KillChildProcess(pid_t child);
// Waits at most ms until the file holds text; false when it never did.
bool WaitForFileText(const std::string& path, const std::string& text, int ms);
// The whole file as text ("" when missing).
std::string ReadWholeFile(const std::string& path);

// A virtual X server of the test's own: Xvfb picks a free display number itself and listens
// on no TCP port. Killed by Kill() or at the end of the object's life.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  bool IsRunning() const { return mPid > 0; }
  std::string DisplayName() const;   // ":N"
  // The display goes away under its clients.
  void Kill();

 private:
  pid_t mPid = -1;
  int mDisplay = -1;
};
