// text_files.cpp -- global text files from the kit's id tables, in every kit language.
#include "tools/mkdata/text_files.h"

#include <string>
#include <vector>

#include "game/text_table.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "shell/language.h"
#include "tools/mkdata/kit_source.h"

namespace {

// Turns the id tables in the data folder's text directory into one text file per kit language,
// then writes the language file that selects English. Each table is read, trimmed at its end,
// checked and written before the next is opened, so a failure stops the step but leaves the files
// already written in place. English is the reference: it decides how long a table is and where it
// has gaps.
struct TextFileSource {
    const char* source;   // in <data>/text/
    const char* file;     // base name in the program folder
    bool noGaps;
    bool properNames;     // a text without a translation is the same in every language
};

const TextFileSource kTextFiles[] = {
    {"gui.tsv", "ZRGui", false, false},
    {"names.tsv", "ZRNAME", false, true},
    {"misc.tsv", "ZRMisc", false, false},
    {"tips.tsv", "ZRTips", true, false},
};

// Looks at English only, so a translation on a trailing id without English is dropped too. With
// English at ids 0 and 2 of 0-4, three entries remain and id 1 stays as a gap.
void DropTrailingEmpty(std::vector<KitText>& texts)
{
    while (!texts.empty() && texts.back().text[KIT_ENGLISH].empty())
        texts.pop_back();
}

bool WriteTextFile(const TextFileSource& entry, const std::vector<KitText>& texts, const char* programFolder)
{
    for (int language = 0; language < KIT_LANGUAGES; ++language) {
        std::vector<std::string> lines = KitTextsIn(texts, language);
        const std::string file = std::string(entry.file) + kKitLanguages[language].extension;
        if (entry.properNames) {
            // Indexes both lists by id, so it needs KitTextsIn to return a line for each entry of
            // texts.
            for (size_t id = 0; id < texts.size(); ++id)
                if (lines[id].empty())
                    lines[id] = texts[id].text[KIT_ENGLISH];
        } else if (language != KIT_ENGLISH) {
            WarnUntranslated(texts, language, file);   // each shows as "-", which the kit test names
        }
        if (!WriteTextLines(std::string(programFolder) + "/" + file, lines))
            return false;
    }
    return true;
}

}  // namespace

bool WriteTextFiles(const char* dataFolder, const char* programFolder)
{
    for (const TextFileSource& entry : kTextFiles) {
        const std::string source = std::string(dataFolder) + "/text/" + entry.source;
        std::vector<KitText> texts;
        if (!ReadIdTable(source, TEXTS_PER_SLOT - 1, texts))
            return false;
        // Must come before the gap check, or blank ids after the last text would count as gaps.
        DropTrailingEmpty(texts);
        if (texts.empty()) {
            DebugPrint("ERROR : %s holds no text \n", source.c_str());
            return false;
        }
        if (entry.noGaps) {
            for (size_t id = 0; id < texts.size(); ++id) {
                if (texts[id].text[KIT_ENGLISH].empty()) {
                    DebugPrint("ERROR : %s has no text for id %zu \n", source.c_str(), id);
                    return false;
                }
            }
        }
        if (!WriteTextFile(entry, texts, programFolder))
            return false;
    }
    // The kit starts in English; "german" or "french" in this file switch the game over.
    static const char kEnglish[] = "english\n";
    const std::string language = std::string(programFolder) + "/" + LANGUAGE_FILE_NAME;
    // The size leaves out the terminating null, so 8 bytes are written.
    if (!plat::ReplaceFile(language.c_str(), kEnglish, sizeof kEnglish - 1)) {
        DebugPrint("ERROR : cannot write %s \n", language.c_str());
        return false;
    }
    return true;
}

KitText KitBanner(const char* dataFolder)
{
    std::vector<KitText> texts;
    // Reading texts[0] relies on a successful read leaving at least one entry.
    if (ReadIdTable(std::string(dataFolder) + "/text/banner.tsv", 0, texts))
        return texts[0];
    return KitText();
}
