// kit_source.cpp -- the data kit's source reader and text-file writer.
#include "tools/mkdata/kit_source.h"

#include <algorithm>
#include <cstdlib>

#include "game/game_files.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/text.h"

// Reads, splits, checks and writes the text sources of the data kit. ReadIdTable shows the usual
// path: a file is read whole, cut into lines and fields, its English text checked, and the
// translation lines directly below gathered into the same KitText. Translations are converted from
// UTF-8 to CP1252 on the way in, so a KitText holds the bytes that WriteTextLines puts out. This
// table is indexed by the KIT_ language constants, so its rows must keep their order.
const KitLanguage kKitLanguages[KIT_LANGUAGES] = {
    {"en", "English", ".txt", LANGUAGE_ENGLISH},
    {"de", "German", ".deu", LANGUAGE_GERMAN},
    {"fr", "French", ".fra", LANGUAGE_FRENCH},
};

bool ReadKitFile(const std::string& path, std::string& out)
{
    const s64 size = plat::GetFileSize(path.c_str());
    const int file = plat::OpenFile(path.c_str(), plat::FILE_READ);
    // Size and handle are judged together, so a file that opened although its size could not be
    // had must still be closed.
    if (size < 0 || file < 0) {
        if (file >= 0)
            plat::CloseFile(file);
        DebugPrint("ERROR : mkdata cannot open %s \n", path.c_str());
        return false;
    }
    out.assign(static_cast<size_t>(size), '\0');
    const s64 got = size > 0 ? plat::ReadFile(file, out.data(), out.size()) : 0;
    plat::CloseFile(file);
    // An empty file is a success with got at 0; a short read is a failure, and out then has its
    // full size but not the full content.
    if (got != size) {
        DebugPrint("ERROR : mkdata cannot read %s \n", path.c_str());
        return false;
    }
    return true;
}

bool WriteKitFile(const std::string& path, const std::string& bytes)
{
    if (!plat::ReplaceFile(path.c_str(), bytes.data(), bytes.size())) {
        DebugPrint("ERROR : mkdata cannot write %s \n", path.c_str());
        return false;
    }
    return true;
}

// Blank lines are kept, so index + 1 is the line number in error messages. A newline at the very
// end adds no empty line, and one '\r' before a newline is dropped: "a\r\n\nb\n" gives "a", "" and
// "b".
std::vector<std::string> SplitKitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

// At least one field comes back, even for an empty line, so callers may read fields[0] unchecked.
// Neighbouring tabs give empty fields: "a\t\tb" gives "a", "" and "b".
std::vector<std::string> SplitKitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool IsKitText(const std::string& text)
{
    if (text.empty() || text.size() > 255 || text == "FREE")
        return false;
    // Only printable ASCII passes. A byte above 0x7F fails whether char is signed (negative, so
    // below 0x20) or unsigned (above 0x7E).
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

namespace {

constexpr char NO_BREAK_SPACE = '\xA0';

// French sets a space before : ; ! ? and the closing quote, and after the opening one; it
// is a no-break space, so that no wrapped line starts with the sign.
void KeepFrenchSignsWithTheirWords(std::string& cp1252)
{
    for (size_t i = 0; i < cp1252.size(); ++i) {
        if (cp1252[i] != ' ')
            continue;
        const char next = i + 1 < cp1252.size() ? cp1252[i + 1] : 0;
        const char before = i > 0 ? cp1252[i - 1] : 0;
        // 0xAB and 0xBB are the opening and closing guillemets in CP1252. One byte replaces one
        // byte, so the length checked before this call still holds.
        if (next == ':' || next == ';' || next == '!' || next == '?' || next == '\xBB' || before == '\xAB')
            cp1252[i] = NO_BREAK_SPACE;
    }
}

}  // namespace

bool ToKitText(const std::string& utf8, int language, size_t maxLength, std::string* out)
{
    // Room for the terminator and one character too many, so that a text over the limit can be
    // told from one that just fits: a limit of 255 gives 257 bytes.
    std::vector<char> converted(maxLength + 2);
    bool valid = plat::Cp1252FromUtf8(utf8, converted.data(), converted.size());
    std::string cp1252(converted.data());
    // The limit counts converted bytes: an accented letter that takes two bytes in UTF-8 counts as
    // one.
    valid = valid && !cp1252.empty() && cp1252.size() <= maxLength;
    for (const char c : cp1252)
        valid = valid && IsTextChar(static_cast<u8>(c));
    if (!valid)
        return false;
    if (language == KIT_FRENCH)
        KeepFrenchSignsWithTheirWords(cp1252);
    *out = cp1252;
    return true;
}

// Gives -1 when the first field is no translation tag. English is not searched, so "en" is no tag,
// while any line whose first field is exactly "de" or "fr" is taken for a translation.
int TranslationLanguage(const std::vector<std::string>& fields)
{
    for (int language = KIT_ENGLISH + 1; language < KIT_LANGUAGES; ++language)
        if (fields[0] == kKitLanguages[language].tag)
            return language;
    return -1;
}

bool AddTranslation(const std::vector<std::string>& fields, KitText* text, std::string* error, size_t maxLength)
{
    const int language = TranslationLanguage(fields);
    if (language < 0 || fields.size() != 2) {
        *error = "a translation line is a language tag and a text";
        return false;
    }
    if (text == nullptr) {
        *error = "a translation line follows the line of the text it translates";
        return false;
    }
    std::string& into = text->text[language];
    // An empty slot means not given yet, which is how a second text for the same language is
    // noticed.
    if (!into.empty()) {
        *error = std::string(kKitLanguages[language].name) + " text given twice";
        return false;
    }
    // "=" takes over the English text unchanged, so the English must be stored before its
    // translations are read.
    if (fields[1] == "=") {
        into = text->text[KIT_ENGLISH];
        return true;
    }
    // The conversion may already have stored "FREE" in the slot, so the slot is emptied again on
    // failure.
    if (!ToKitText(fields[1], language, maxLength, &into) || into == "FREE") {
        into.clear();
        *error = std::string(kKitLanguages[language].name) +
                 " text is empty, too long, \"FREE\", not UTF-8 or has a character a text file cannot hold"
                 " (none of CP1252's 0x80-0x9F: no curly quotes, dashes, ellipsis, euro sign or oe ligature)";
        return false;
    }
    return true;
}

// Looks only at the line after *n. Returns 1 when it was a translation and was stored, 0 when it
// was not or the lines have ended (*n unchanged), and -1 after logging a fault.
int ReadNextTranslation(const std::vector<std::string>& lines, size_t* n, KitText* text, const std::string& path,
                        size_t maxLength)
{
    if (*n + 1 >= lines.size())
        return 0;
    const std::vector<std::string> fields = SplitKitFields(lines[*n + 1]);
    if (TranslationLanguage(fields) < 0)
        return 0;
    // Moved before the line is parsed, so that the error below gives the translation's own line
    // number.
    ++*n;
    std::string error;
    if (!AddTranslation(fields, text, &error, maxLength)) {
        DebugPrint("ERROR : %s line %zu: %s \n", path.c_str(), *n + 1, error.c_str());
        return -1;
    }
    return 1;
}

const std::string& KitTextIn(const KitText& text, int language)
{
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    return language >= 0 && language < KIT_LANGUAGES ? text.text[language] : kNone;
}

std::vector<std::string> KitTextsIn(const std::vector<KitText>& texts, int language)
{
    std::vector<std::string> out;
    for (const KitText& text : texts)
        out.push_back(KitTextIn(text, language));
    return out;
}

int WarnUntranslated(const std::vector<KitText>& texts, int language, const std::string& what)
{
    int missing = 0;
    for (size_t id = 0; id < texts.size(); ++id) {
        // Ids without an English text are gaps in the table, not missing translations.
        if (texts[id].text[KIT_ENGLISH].empty() || !KitTextIn(texts[id], language).empty())
            continue;
        DebugPrint("mkdata : WARNING %s id %zu (\"%s\") has no %s text \n", what.c_str(), id,
                   texts[id].text[KIT_ENGLISH].c_str(), kKitLanguages[language].name);
        ++missing;
    }
    return missing;
}

bool ReadIdTable(const std::string& path, int maxId, std::vector<KitText>& texts)
{
    std::string source;
    if (!ReadKitFile(path, source))
        return false;
    texts.assign(static_cast<size_t>(maxId) + 1, KitText());
    const std::vector<std::string> lines = SplitKitLines(source);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = SplitKitFields(line);
        char* end = nullptr;
        const long id = fields[0].empty() ? -1 : std::strtol(fields[0].c_str(), &end, 10);
        // The whole field must be a number: "12x" leaves end at 'x', and a stray "de" line stops
        // at 'd'. For an empty field end is still null, but id is then -1 and the test is settled
        // before end is read.
        if (fields.size() < 2 || fields.size() > 3 || id < 0 || id > maxId || *end != '\0') {
            DebugPrint("ERROR : %s line %zu: expected id<TAB>text<TAB>where, id 0-%d, or a translation after it \n",
                       path.c_str(), n + 1, maxId);
            return false;
        }
        KitText& text = texts[static_cast<size_t>(id)];
        // A non-empty English text marks the id as used; this works because IsKitText lets no
        // empty text in.
        if (!text.text[KIT_ENGLISH].empty()) {
            DebugPrint("ERROR : %s line %zu: id %ld given twice \n", path.c_str(), n + 1, id);
            return false;
        }
        if (!IsKitText(fields[1])) {
            DebugPrint("ERROR : %s line %zu: text of id %ld is empty, too long, \"FREE\" or not printable \n",
                       path.c_str(), n + 1, id);
            return false;
        }
        text.text[KIT_ENGLISH] = fields[1];
        int read = 0;
        while ((read = ReadNextTranslation(lines, &n, &text, path)) > 0) {
        }
        if (read < 0)
            return false;
    }
    return true;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& texts)
{
    std::string bytes;
    for (const std::string& text : texts) {
        // An empty text still takes a line; leaving it out would move every later text up by one
        // id.
        bytes += text.empty() ? std::string("-") : text;
        bytes += '\n';
    }
    return WriteKitFile(path, bytes);
}

std::vector<std::string> ListKitSources(const std::string& folder)
{
    std::vector<std::string> found;
    plat::ListFolder(folder.c_str(), "*.txt", [](const char* name, bool isFolder, void* user) {
        if (!isFolder) {
            std::string base(name);
            // Cuts the four characters of ".txt", which the pattern makes sure are there; callers
            // add the extension again.
            static_cast<std::vector<std::string>*>(user)->push_back(base.substr(0, base.size() - 4));
        }
        return true;
    }, &found);
    // Sorted so that the order of work does not depend on how the system lists a folder.
    std::sort(found.begin(), found.end());
    return found;
}
