// text_files.cpp -- global text files from the kit's id tables.
#include "tools/mkdata/text_files.h"

#include <string>
#include <vector>

#include "game/text_table.h"
#include "platform/files.h"
#include "shell/debug.h"
#include "shell/language.h"
#include "tools/mkdata/kit_source.h"

namespace {

struct TextFileSource {
    const char* source;   // in <data>/text/
    const char* file;     // in the program folder
    bool noGaps;
};

const TextFileSource kTextFiles[] = {
    {"gui.tsv", "ZRGui.txt", false},
    {"names.tsv", "ZRNAME.txt", false},
    {"misc.tsv", "ZRMisc.txt", false},
    {"tips.tsv", "ZRTips.txt", true},
};

void DropTrailingEmpty(std::vector<std::string>& texts)
{
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
}

}  // namespace

bool WriteTextFiles(const char* dataFolder, const char* programFolder)
{
    for (const TextFileSource& entry : kTextFiles) {
        const std::string source = std::string(dataFolder) + "/text/" + entry.source;
        std::vector<std::string> texts;
        if (!ReadIdTable(source, TEXTS_PER_SLOT - 1, texts))
            return false;
        DropTrailingEmpty(texts);
        if (texts.empty()) {
            DebugPrint("ERROR : %s holds no text \n", source.c_str());
            return false;
        }
        if (entry.noGaps) {
            for (size_t id = 0; id < texts.size(); ++id) {
                if (texts[id].empty()) {
                    DebugPrint("ERROR : %s has no text for id %zu \n", source.c_str(), id);
                    return false;
                }
            }
        }
        if (!WriteTextLines(std::string(programFolder) + "/" + entry.file, texts))
            return false;
    }
    // The kit's texts are English: the language word says so.
    static const char kEnglish[] = "english\n";
    const std::string language = std::string(programFolder) + "/" + LANGUAGE_FILE_NAME;
    if (!plat::ReplaceFile(language.c_str(), kEnglish, sizeof kEnglish - 1)) {
        DebugPrint("ERROR : cannot write %s \n", language.c_str());
        return false;
    }
    return true;
}

const char* KitBanner(const char* dataFolder)
{
    static std::string banner;
    std::vector<std::string> texts;
    banner.clear();
    if (ReadIdTable(std::string(dataFolder) + "/text/banner.tsv", 0, texts))
        banner = texts[0];
    return banner.c_str();
}
