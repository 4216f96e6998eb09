// isolation_test.cpp -- only the platform layer reaches the machine.
//
// Game code that included SDL or an OS header, read the wall clock or slept by itself would
// escape the headless backend: its tests would stop being repeatable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's own code: no machine headers, and time and chance only through the platform
// clock and the game's dice.
const char* const kGameFolders[] = {"game", "ai", "shell", "screens", "net", "editor"};
const char* const kGameForbidden[] = {
    "#include <SDL", "#include \"SDL", "#include <unistd.h>", "#include <sys/", "#include <dirent.h>",
    "#include <fcntl.h>", "#include <pthread.h>", "#include <windows.h>", "#include <thread>",
    "#include <asio", "#include <netinet/", "#include <arpa/", "#include <libav", "#include <libsw",
    "std::this_thread", "std::chrono", "std::time(", "time(nullptr)", "rand()",
};
// The tools may time themselves with the standard clock, but reach the machine only
// through the platform layer as well.
const char* const kToolFolders[] = {"tools"};
const char* const kToolForbidden[] = {
    "#include <SDL", "#include \"SDL", "#include <unistd.h>", "#include <sys/", "#include <dirent.h>",
    "#include <fcntl.h>", "#include <pthread.h>", "#include <windows.h>", "#include <asio",
    "#include <libav", "#include <libsw",
};

template <size_t F, size_t N>
void FindEscapes(const char* const (&folders)[F], const char* const (&forbidden)[N],
                 std::vector<std::string>& found)
{
  for (const char* folder : folders) {
    const fs::path root = fs::path(KORVANE_SOURCE_DIR) / folder;
    if (!fs::exists(root))
      continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
        continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number)
        for (const char* bad : forbidden)
          if (line.find(bad) != std::string::npos)
            found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
    }
  }
}

}  // namespace

TEST(PlatformIsolation, NoCodeOutsidePlatformReachesTheMachineDirectly)
{
  std::ostringstream report;
  std::vector<std::string> found;
  FindEscapes(kGameFolders, kGameForbidden, found);
  FindEscapes(kToolFolders, kToolForbidden, found);
  for (const std::string& line : found)
    report << line << "\n";
  EXPECT_TRUE(report.str().empty()) << report.str();
}
