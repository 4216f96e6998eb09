// mkdata_translation_test.cpp -- mkdata refuses a translation a text file cannot hold or a
// translation line that translates nothing, naming the source file and line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

std::string ReadAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs mkdata on a copy of the kit's sources whose gui.tsv has text in place of its
// "53<TAB>End turn" entry. Returns the exit status; *log gets what mkdata printed.
int RunMkdataWithGuiEntry(const std::string& entry, std::string* log)
{
  TempFolder temp;
  const std::string data = temp.Join("data");
  std::filesystem::copy(std::string(KORVANE_SOURCE_DIR) + "/data", data, std::filesystem::copy_options::recursive);
  std::string gui = ReadAll(data + "/text/gui.tsv");
  const std::string from = "53\tEnd turn\tmain toolbar\nde\tRunde beenden\nfr\tFin du tour\n";
  const size_t at = gui.find(from);
  EXPECT_NE(at, std::string::npos) << "gui.tsv no longer holds the entry the cases replace";
  if (at == std::string::npos)
    return -1;
  gui.replace(at, from.size(), entry);
  std::ofstream(data + "/text/gui.tsv", std::ios::binary) << gui;
  const std::string command = std::string("\"") + KORVANE_BINARY_DIR + "/mkdata\" \"" + data + "\" \"" +
                              temp.Join("game") + "\" 2>\"" + temp.Join("log") + "\"";
  const int status = std::system(command.c_str());
  *log = ReadAll(temp.Join("log"));
  return status;
}

TEST(MkdataTranslations, AreRefusedWhenATextFileCannotHoldThemOrTheyTranslateNothing)
{
  struct Case {
    const char* what;
    std::string entry;
  };
  const Case cases[] = {
      {"an ellipsis, which CP1252 has but a text file splits at",
       "53\tEnd turn\tmain toolbar\nde\tRunde beenden\nfr\tFin du tour\xE2\x80\xA6\n"},
      {"a letter CP1252 lacks", "53\tEnd turn\tmain toolbar\nde\tRunde beenden \xC5\x81\nfr\tFin du tour\n"},
      {"German given twice", "53\tEnd turn\tmain toolbar\nde\tRunde beenden\nde\tZug beenden\nfr\tFin du tour\n"},
      {"a translation after a comment", "53\tEnd turn\tmain toolbar\n# the end\nde\tRunde beenden\nfr\tFin du tour\n"},
  };
  for (const Case& c : cases) {
    std::string log;
    EXPECT_NE(RunMkdataWithGuiEntry(c.entry, &log), 0) << c.what;
    EXPECT_NE(log.find("gui.tsv line "), std::string::npos) << c.what << ": " << log;
    EXPECT_NE(log.find("step texts failed"), std::string::npos) << c.what << ": " << log;
  }
}

}  // namespace
