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

// A copy of the kit's sources in a temporary folder, and mkdata run on it.
struct KitCopy {
  TempFolder temp;
  std::string data = temp.Join("data");
  KitCopy() { std::filesystem::copy(std::string(KORVANE_SOURCE_DIR) + "/data", data, std::filesystem::copy_options::recursive); }
  void Put(const std::string& name, const std::string& text) const { temp.Put("data/" + name, text); }
  // The exit status; *log gets what mkdata printed.
  int Run(std::string* log) const
  {
    const std::string command = std::string("\"") + KORVANE_BINARY_DIR + "/mkdata\" \"" + data + "\" \"" +
                                temp.Join("game") + "\" 2>\"" + temp.Join("log") + "\"";
    const int status = std::system(command.c_str());
    *log = ReadAll(temp.Join("log"));
    return status;
  }
};

// Runs mkdata on a copy of the kit's sources whose gui.tsv has text in place of its
// "53<TAB>End turn" entry. Returns the exit status; *log gets what mkdata printed.
int RunMkdataWithGuiEntry(const std::string& entry, std::string* log)
{
  KitCopy kit;
  const std::string& data = kit.data;
  std::string gui = ReadAll(data + "/text/gui.tsv");
  const std::string from = "53\tEnd turn\tmain toolbar\nde\tRunde beenden\nfr\tFin du tour\n";
  const size_t at = gui.find(from);
  EXPECT_NE(at, std::string::npos) << "gui.tsv no longer holds the entry the cases replace";
  if (at == std::string::npos)
    return -1;
  gui.replace(at, from.size(), entry);
  kit.Put("text/gui.tsv", gui);
  return kit.Run(log);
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

// A text page's translations are documents beside it: converted line by line, blank lines
// kept; one with other paragraphs than the English page, or a character a text file cannot
// hold, is refused.
TEST(MkdataTranslations, TextPagesAreWrittenInEachLanguageOrRefused)
{
  const std::string english = "Across the river.\n\nTake the town: then hold it.\n";
  {
    KitCopy kit;
    kit.Put("campaign/pages/tpage.txt", english);
    kit.Put("campaign/pages/de/tpage.txt", "\xC3\x9C" "ber den Fluss.\n\nNehmen Sie die Stadt: dann halten.\n");
    kit.Put("campaign/pages/fr/tpage.txt", "Au-del\xC3\xA0 du fleuve.\n\nPrenez la ville : tenez-la.\n");
    std::string log;
    ASSERT_EQ(kit.Run(&log), 0) << log;
    EXPECT_EQ(ReadAll(kit.temp.Join("game/SCENZR/tpage.deu")), "\xDC" "ber den Fluss.\n\nNehmen Sie die Stadt: dann halten.\n");
    EXPECT_EQ(ReadAll(kit.temp.Join("game/SCENZR/tpage.fra")), "Au-del\xE0 du fleuve.\n\nPrenez la ville\xA0: tenez-la.\n");
  }
  struct Case {
    const char* what;
    std::string page;
  };
  const Case cases[] = {
      {"a paragraph short", "\xC3\x9C" "ber den Fluss.\n"},
      {"a dash a text file splits at", "\xC3\x9C" "ber den Fluss \xE2\x80\x93 schnell.\n\nNehmen Sie die Stadt.\n"},
  };
  for (const Case& c : cases) {
    KitCopy kit;
    kit.Put("campaign/pages/tpage.txt", english);
    kit.Put("campaign/pages/de/tpage.txt", c.page);
    std::string log;
    EXPECT_NE(kit.Run(&log), 0) << c.what;
    EXPECT_NE(log.find("de/tpage.txt"), std::string::npos) << c.what << ": " << log;
    EXPECT_NE(log.find("step translated pages failed"), std::string::npos) << c.what << ": " << log;
  }
}
