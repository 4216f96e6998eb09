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

const char* const kCodeFolders[] = {"game", "ai", "shell", "screens", "net", "editor", "tools"};

const char* const kForbidden[] = {
    "#include <SDL", "#include \"SDL", "#include <unistd.h>", "#include <sys/", "#include <dirent.h>",
    "#include <fcntl.h>", "#include <pthread.h>", "#include <windows.h>", "#include <thread>",
    "std::this_thread", "std::chrono", "std::time(", "time(nullptr)", "rand()",
};

std::vector<std::string> FindEscapes()
{
  std::vector<std::string> found;
  for (const char* folder : kCodeFolders) {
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
        for (const char* bad : kForbidden)
          if (line.find(bad) != std::string::npos)
            found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
    }
  }
  return found;
}

}  // namespace

TEST(PlatformIsolation, NoCodeOutsidePlatformReachesTheMachineDirectly)
{
  std::ostringstream report;
  for (const std::string& line : FindEscapes())
    report << line << "\n";
  EXPECT_TRUE(report.str().empty()) << report.str();
}
