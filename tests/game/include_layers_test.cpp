// include_layers_test.cpp -- the layers read downward: the rules and the computer opponent
// include no screen or editor header, and only the platform layer includes SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// "folder/file: header" for every include of a source or header under root/folder whose
// header matches banned.
std::vector<std::string> BannedIncludes(const std::string& root, const std::vector<std::string>& folders,
                                        const std::regex& banned)
{
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  std::vector<std::string> found;
  for (const std::string& folder : folders) {
    const fs::path base = fs::path(root) / folder;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(base)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
        continue;
      std::ifstream in(entry.path());
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, match, include))
          continue;
        const std::string header = match[1].str();
        if (std::regex_search(header, banned))
          found.push_back(fs::relative(entry.path(), root).string() + ": " + header);
      }
    }
  }
  return found;
}

std::string Listed(const std::vector<std::string>& lines)
{
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

const std::regex SCREEN_OR_EDITOR(R"(^(\.\./)*(screens|editor)/)");
const std::regex SDL_HEADER(R"(^SDL)");

}  // namespace

TEST(IncludeLayers, GameAndAiIncludeNoScreenOrEditorHeader)
{
  const std::vector<std::string> found = BannedIncludes(KORVANE_SOURCE_DIR, {"game", "ai"}, SCREEN_OR_EDITOR);
  EXPECT_TRUE(found.empty()) << "a rule reaches a screen through game/screen_hooks.h instead:\n" << Listed(found);
}

TEST(IncludeLayers, OnlyThePlatformIncludesSdl)
{
  const std::vector<std::string> found = BannedIncludes(
      KORVANE_SOURCE_DIR, {"game", "ai", "shell", "screens", "net", "editor", "tools"}, SDL_HEADER);
  EXPECT_TRUE(found.empty()) << Listed(found);
}

// The scan itself: it finds a banned include in a nested file, in either spelling, and
// passes the allowed ones.
TEST(IncludeLayers, ScanFindsABannedIncludeAndPassesTheOthers)
{
  TempFolder tree;
  tree.Put("game/rules.cpp", "#include \"game/unit.h\"\n#include \"shell/screen.h\"\n#include <vector>\n");
  tree.Put("game/deep/more.h", "#pragma once\n  #  include \"screens/main_map.h\"\n");
  tree.Put("ai/plan.cpp", "#include <SDL2/SDL.h>\n#include \"../editor/editor_pages.h\"\n");
  tree.Put("ai/notes.txt", "#include \"editor/editor_pages.h\"\n");
  const std::string root = tree.Path();

  std::vector<std::string> layers = BannedIncludes(root, {"game", "ai"}, SCREEN_OR_EDITOR);
  std::sort(layers.begin(), layers.end());
  EXPECT_EQ(layers, (std::vector<std::string>{"ai/plan.cpp: ../editor/editor_pages.h",
                                              "game/deep/more.h: screens/main_map.h"}));
  EXPECT_EQ(BannedIncludes(root, {"game", "ai"}, SDL_HEADER), (std::vector<std::string>{"ai/plan.cpp: SDL2/SDL.h"}));
}
