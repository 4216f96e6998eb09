// placeholder_equipment.h -- the data kit's stand-in for the equipment database.
#pragma once

// Writes an empty ZRequip.eqp (and its names file) into the program folder, so that the
// program starts, until the kit imports data/equipment.tsv. False when it cannot write.
bool WritePlaceholderEquipment(const char* dataFolder, const char* programFolder);
