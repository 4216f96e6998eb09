// placeholder_equipment.cpp -- an empty equipment database through the game's own writer.
#include "tools/mkdata/placeholder_equipment.h"

#include <string>

#include "game/equipment.h"

bool WritePlaceholderEquipment(const char*, const char* programFolder)
{
    ClearEquipmentTable();
    const std::string path = std::string(programFolder) + "/ZRequip.eqp";
    return SaveEquipmentFile(0, path.c_str());
}
