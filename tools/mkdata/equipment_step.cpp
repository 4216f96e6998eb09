// equipment_step.cpp -- ZRequip.eqp and the equipment names in every kit language from
// the kit's equipment table and its name translations.
#include "tools/mkdata/equipment_step.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "game/equipment_import.h"
#include "game/game_files.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "tools/mkdata/kit_source.h"
#include "tools/mkdata/text_files.h"

namespace {

// Turns the kit's equipment table into the game's equipment file and the name files of the other
// languages. The stages share the game's own tables, gEquipment and gTextTable: the import fills
// them, the banner replaces name 0, and the result is saved and loaded again. The translations
// come last, since they are matched by English text against the names then in the text table. A
// translation that is missing or matches nothing only gives a warning, while a faulty line stops
// the step.
bool SetBanner(const char* banner)
{
    const size_t length = std::strlen(banner);
    // calloc's zero fill supplies the terminator, as memcpy copies only the characters. The old
    // name is freed after this succeeds, so a failed allocation leaves the table as it was.
    char* copy = static_cast<char*>(std::calloc(length + 1, 1));
    if (copy == nullptr)
        return false;
    std::memcpy(copy, banner, length);
    std::free(gTextTable[TEXT_EQUIPMENT][0]);
    gTextTable[TEXT_EQUIPMENT][0] = copy;
    return true;
}

// The name translations: each English name on a line of its own, its translation lines
// after it. False (logged) on a faulty line or a name given twice.
bool ReadNameTranslations(const std::string& path, std::map<std::string, KitText>& names)
{
    std::string source;
    if (!ReadKitFile(path, source))
        return false;
    const std::vector<std::string> lines = SplitKitLines(source);
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty() || lines[n][0] == '#')
            continue;
        const std::vector<std::string> fields = SplitKitFields(lines[n]);
        // A name line has exactly one field, so a translation with no name directly above it is
        // refused here. That includes one cut off from its name by a blank or comment line.
        if (fields.size() != 1 || !IsKitText(fields[0]) || names.count(fields[0]) != 0) {
            DebugPrint("ERROR : %s line %zu: expected an English equipment name given once, or a translation after it \n",
                       path.c_str(), n + 1);
            return false;
        }
        KitText& text = names[fields[0]];
        text.text[KIT_ENGLISH] = fields[0];
        int read = 0;
        // Each call moves n onto the line it took. With a name at index 4 and translations at 5
        // and 6, n ends at 6 and the outer loop goes on with 7.
        while ((read = ReadNextTranslation(lines, &n, &text, path)) > 0) {
        }
        if (read < 0)
            return false;
    }
    return true;
}

// ZRequip.deu and ZRequip.fra beside ZRequip.txt: the banner, then each equipment name
// translated ("-" and a warning for a name without a translation).
bool WriteTranslatedNames(const char* dataFolder, const char* programFolder, const KitText& banner)
{
    std::map<std::string, KitText> names;
    if (!ReadNameTranslations(std::string(dataFolder) + "/text/equipment.tsv", names))
        return false;
    // Indexed by equipment id, which is also the line order of the written files. An id that is
    // not valid and has no translation stays empty here, and so gets its "-" without a warning.
    std::vector<KitText> texts(static_cast<size_t>(gEquipNameCount));
    std::set<std::string> used;
    for (int id = 0; id < gEquipNameCount; ++id) {
        const std::string english = TextOf(TEXT_EQUIPMENT, id);
        const auto found = names.find(english);
        if (id == 0)
            texts[0] = banner;
        else if (found != names.end())
            texts[size_t(id)] = found->second;
        else if (gEquipment[id].flags & EQUIP_VALID)
            texts[size_t(id)].text[KIT_ENGLISH] = english;   // untranslated: warned below
        used.insert(english);
    }
    for (const auto& name : names)
        if (used.count(name.first) == 0)
            DebugPrint("mkdata : WARNING text/equipment.tsv translates \"%s\", which no equipment is named \n",
                       name.first.c_str());
    // English is left out because saving the equipment file already writes its names.
    for (int language = KIT_ENGLISH + 1; language < KIT_LANGUAGES; ++language) {
        const std::string file = std::string("ZRequip") + kKitLanguages[language].extension;
        WarnUntranslated(texts, language, file);
        if (!WriteTextLines(std::string(programFolder) + "/" + file, KitTextsIn(texts, language)))
            return false;
    }
    return true;
}

}  // namespace

bool ImportKitEquipment(const char* dataFolder, const char* programFolder)
{
    std::string source;
    if (!ReadKitFile(std::string(dataFolder) + "/equipment.tsv", source))
        return false;
    if (!LoadImportImage(reinterpret_cast<const u8*>(source.data()), source.size()))
        return false;
    ImportEquipmentLines();
    FreeImportFile();
    int records = 0;
    // Id 0 is not counted: it carries the banner, so a table with nothing else in it must fail
    // below.
    for (int id = 1; id < gEquipmentCount; ++id)
        records += (gEquipment[id].flags & EQUIP_VALID) ? 1 : 0;
    const KitText banner = KitBanner(dataFolder);
    if (records == 0 || banner.text[KIT_ENGLISH].empty() || !SetBanner(banner.text[KIT_ENGLISH].c_str()))
        return false;
    const std::string path = std::string(programFolder) + "/ZRequip.eqp";
    // Loading the file again proves that it can be read, and the names translated next are those
    // the game will see.
    if (!SaveEquipmentFile(gEquipmentCount, path.c_str()) || !LoadEquipmentFile(path.c_str()))
        return false;
    if (!WriteTranslatedNames(dataFolder, programFolder, banner))
        return false;
    // The table itself, for the main edit mode's import.
    if (!SaveGameFile((std::string(programFolder) + "/" + EQUIPMENT_TABLE_FILE).c_str(), source.data(), source.size()))
        return false;
    DebugPrint("mkdata : %s with %d equipment types \n", path.c_str(), records);
    return true;
}
