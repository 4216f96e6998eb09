// equipment_step.cpp -- ZRequip.eqp and ZRequip.txt from the kit's equipment table.
#include "tools/mkdata/equipment_step.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "game/equipment_import.h"
#include "game/text_table.h"
#include "shell/debug.h"
#include "tools/mkdata/kit_source.h"
#include "tools/mkdata/text_files.h"

namespace {

// Comment lines become blank lines, which the import passes over.
std::string BlankComments(const std::string& source)
{
    std::string out;
    for (const std::string& line : SplitKitLines(source)) {
        if (line.empty() || line[0] != '#')
            out += line;
        out += '\n';
    }
    return out;
}

bool SetBanner(const char* banner)
{
    const size_t length = std::strlen(banner);
    char* copy = static_cast<char*>(std::calloc(length + 1, 1));
    if (copy == nullptr)
        return false;
    std::memcpy(copy, banner, length);
    std::free(gTextTable[TEXT_EQUIPMENT][0]);
    gTextTable[TEXT_EQUIPMENT][0] = copy;
    return true;
}

}  // namespace

bool ImportKitEquipment(const char* dataFolder, const char* programFolder)
{
    std::string source;
    if (!ReadKitFile(std::string(dataFolder) + "/equipment.tsv", source))
        return false;
    const std::string image = BlankComments(source);
    if (!LoadImportImage(reinterpret_cast<const u8*>(image.data()), image.size()))
        return false;
    ImportEquipmentLines();
    FreeImportFile();
    int records = 0;
    for (int id = 1; id < gEquipmentCount; ++id)
        records += (gEquipment[id].flags & EQUIP_VALID) ? 1 : 0;
    if (records == 0 || !SetBanner(KitBanner(dataFolder)))
        return false;
    const std::string path = std::string(programFolder) + "/ZRequip.eqp";
    if (!SaveEquipmentFile(gEquipmentCount, path.c_str()) || !LoadEquipmentFile(path.c_str()))
        return false;
    DebugPrint("mkdata : %s with %d equipment types \n", path.c_str(), records);
    return true;
}
