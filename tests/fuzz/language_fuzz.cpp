// language_fuzz.cpp -- lang.cfg: any file gives one of the three languages, and the text
// files are then named in it.
#include <cstring>
#include <vector>

#include "game/game_files.h"
#include "shell/language.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void SetUpLanguage()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
}

FuzzResult RunLanguage(const u8* data, size_t size)
{
  ClearFuzzLog();
  PutFuzzFile(LANGUAGE_FILE_NAME, data, size);
  const u8 read = LoadLanguageConfigFile();
  // The size test comes first so that memcmp never reads past a short input. Only the first six
  // bytes count, and case matters: "germanic" expects German, "German" expects English.
  const bool german = size >= 6 && std::memcmp(data, "german", 6) == 0;
  const bool french = size >= 6 && std::memcmp(data, "french", 6) == 0;
  // This holds for an empty or unknown text too, which must count as read and give English.
  FuzzCheck(read == 1, "an existing language file was not read");
  FuzzCheck(gLanguageId == (german ? LANGUAGE_GERMAN : french ? LANGUAGE_FRENCH : LANGUAGE_ENGLISH),
            "the language is not the file's first word");
  char name[32];
  FuzzCheck(AddLanguageExtension("ZRGui", name, sizeof name), "no file name in the language");
  const char* extension = german ? "ZRGui.deu" : french ? "ZRGui.fra" : "ZRGui.txt";
  FuzzCheck(std::strcmp(name, extension) == 0, "a text file of another language");
  // The id is global and outlasts the run, so without this reset one input's German could carry
  // over into the next.
  gLanguageId = LANGUAGE_ENGLISH;
  return FUZZ_LOADED;
}

void LanguageSeeds(FuzzSeeds* out)
{
  if (std::vector<u8> kit = ReadKitFile(LANGUAGE_FILE_NAME); !kit.empty())
    out->push_back(kit);
  // The three texts cover both line endings and none; strlen keeps the closing null out of the
  // seed.
  for (const char* text : {"german\r\n", "french\n", "english"})
    out->push_back(std::vector<u8>(text, text + std::strlen(text)));
}

const FuzzRegistration gLanguage{{"language", SetUpLanguage, RunLanguage, LanguageSeeds}};

}  // namespace
