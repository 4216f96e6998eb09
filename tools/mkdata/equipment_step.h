// equipment_step.h -- the data kit's equipment step.
#pragma once

// Imports <dataFolder>/equipment.tsv (lines starting with '#' are comments) through the
// game's equipment import, names equipment 0 with the kit's banner, and saves
// ZRequip.eqp with ZRequip.txt in the program folder; then loads them back through the
// game's loader; the table goes beside them as EQUIPMENT_TABLE_FILE, where the main edit
// mode's import finds it. False (logged) when the table does not import or load cleanly.
bool ImportKitEquipment(const char* dataFolder, const char* programFolder);
