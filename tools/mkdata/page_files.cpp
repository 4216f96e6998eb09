// page_files.cpp -- German and French text pages from the kit's translated documents.
#include "tools/mkdata/page_files.h"

#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "platform/files.h"
#include "tools/mkdata/kit_source.h"

namespace {

constexpr size_t MAX_PAGE_LINE = 1000;   // a page is read whole: a line may be a paragraph

// The shape of a page: its lines, blank or not. A translation keeps it, so the title of a
// description stays its first line and every paragraph has its own.
std::string PageShape(const std::vector<std::string>& lines)
{
    std::string shape;
    for (const std::string& line : lines)
        shape += line.find_first_not_of(' ') == std::string::npos ? '-' : 'p';
    return shape;
}

bool WritePage(const std::string& english, const std::string& translated, int language, const std::string& out)
{
    std::string source;
    std::string original;
    if (!ReadKitFile(translated, source) || !ReadKitFile(english, original))
        return false;
    const std::vector<std::string> lines = SplitKitLines(source);
    if (PageShape(lines) != PageShape(SplitKitLines(original))) {
        DebugPrint("ERROR : %s has not the lines of %s (a line for each of its lines, blank where it is blank) \n",
                   translated.c_str(), english.c_str());
        return false;
    }
    std::string page;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string text;
        if (!lines[n].empty() && !ToKitText(lines[n], language, MAX_PAGE_LINE, &text)) {
            DebugPrint("ERROR : %s line %zu: too long, not UTF-8 or has a character a text file cannot hold"
                       " (none of CP1252's 0x80-0x9F: no curly quotes, dashes, ellipsis, euro sign or oe ligature) \n",
                       translated.c_str(), n + 1);
            return false;
        }
        page += text + "\n";
    }
    return WriteKitFile(out, page);
}

}  // namespace

bool WriteKitPageTranslations(const char* dataFolder, const char* programFolder)
{
    const std::string folder = std::string(dataFolder) + "/campaign/pages/";
    const std::vector<std::string> pages = ListKitSources(folder);
    int written = 0;
    for (int language = KIT_ENGLISH + 1; language < KIT_LANGUAGES; ++language) {
        const KitLanguage& kit = kKitLanguages[language];
        const std::string translations = folder + kit.tag + "/";
        for (const std::string& name : ListKitSources(translations)) {
            bool known = false;
            for (const std::string& page : pages)
                known = known || page == name;
            if (!known)   // a page taken out, or one still to come
                DebugPrint("mkdata : WARNING %s%s.txt translates no page of %s \n", translations.c_str(), name.c_str(),
                           folder.c_str());
        }
        for (const std::string& name : pages) {
            const std::string translated = translations + name + ".txt";
            if (!plat::FileExists(translated.c_str())) {
                DebugPrint("mkdata : WARNING campaign/pages/%s.txt has no %s page \n", name.c_str(), kit.name);
                continue;
            }
            if (!WritePage(folder + name + ".txt", translated, language,
                           std::string(programFolder) + "/SCENZR/" + name + kit.extension))
                return false;
            ++written;
        }
    }
    DebugPrint("mkdata : %d translated pages \n", written);
    return true;
}
