// kit_source.h -- reading the data kit's plain-text sources and writing text files.
#pragma once

#include <string>
#include <vector>

#include "game/text_table.h"
#include "platform/types.h"

// The kit's languages: English, then the two mkdata writes beside it.
enum : int { KIT_ENGLISH, KIT_GERMAN, KIT_FRENCH, KIT_LANGUAGES };
struct KitLanguage {
    const char* tag;         // starts a translation line in the sources
    const char* name;        // for the log
    const char* extension;   // of the text files written in the language
    s32 languageId;          // gLanguageId of the language
};
extern const KitLanguage kKitLanguages[KIT_LANGUAGES];

// One text in the kit's languages: English as written, the translations in CP1252. An
// empty translation was not given.
struct KitText {
    std::string text[KIT_LANGUAGES];
};

// Reads a whole file into out. False (logged) when it cannot be read.
bool ReadKitFile(const std::string& path, std::string& out);

// Writes bytes to path (replaced only when fully written). False (logged) on failure.
bool WriteKitFile(const std::string& path, const std::string& bytes);

// The names, without ".txt", of the source files in folder, sorted.
std::vector<std::string> ListKitSources(const std::string& folder);

// The lines of a source file without their line ends ("\r\n" or "\n").
std::vector<std::string> SplitKitLines(const std::string& text);

// The fields of a line split at each tab.
std::vector<std::string> SplitKitFields(const std::string& line);

// True when text is a valid text of a text file: 1-255 characters, each printable ASCII
// (so no tab, no line end), and not the release marker "FREE".
bool IsKitText(const std::string& text);

// *out := a translated text (UTF-8) in CP1252: 1 to maxLength characters that a text file
// keeps together (not 0x80-0x9F, which the game's text files read as separators: no
// typographic quotes or dashes, no euro sign, no oe ligature). French gets a no-break space
// before : ; ! ? and the closing quote and after the opening one, so no line starts with
// them. False when the text is empty, too long, not UTF-8 or holds another character.
bool ToKitText(const std::string& utf8, int language, size_t maxLength, std::string* out);

// A translation line gives the text of the line before it in German ("de<TAB>text") or
// French ("fr<TAB>text"); the text "=" keeps the English one. Sources are UTF-8.
// The language of a translation line, or -1 when the fields are no such line.
int TranslationLanguage(const std::vector<std::string>& fields);
// Stores the translation line's text (converted to CP1252) in text. False with *error set
// when there is no text to translate (text null), the language is given twice or the
// text is not one ToKitText takes, or "FREE".
bool AddTranslation(const std::vector<std::string>& fields, KitText* text, std::string* error,
                    size_t maxLength = MAX_TEXT_RUN);
// Reads the translation line at lines[*n + 1], if there is one, into text and moves *n
// onto it; repeat until it returns 0. 1 when a line was read, -1 (logged with file and
// line) when it is faulty.
int ReadNextTranslation(const std::vector<std::string>& lines, size_t* n, KitText* text, const std::string& path,
                        size_t maxLength = MAX_TEXT_RUN);

// The text of language, or "" when it has none.
const std::string& KitTextIn(const KitText& text, int language);
// The texts of one language.
std::vector<std::string> KitTextsIn(const std::vector<KitText>& texts, int language);

// Reads an id table: lines "id<TAB>text<TAB>where it shows", each followed by its
// translation lines; blank lines and lines that start with '#' are skipped. texts[id]
// holds each text; ids without a line stay empty. Ids must be 0 .. maxId, each given
// once, and every text valid (IsKitText). False (logged with file and line) on any fault.
bool ReadIdTable(const std::string& path, int maxId, std::vector<KitText>& texts);

// Logs, as a warning, every text with an English text but none in language. Returns the count.
int WarnUntranslated(const std::vector<KitText>& texts, int language, const std::string& what);

// Writes texts as a text file, one a line, so that the text of index i is the i-th
// non-empty line: an empty entry is written as "-" to keep the ids after it.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& texts);
