// batch_tools.h -- fix-ups run over every scenario file of the scenario folder, and the unit
// report of the loaded scenario. Main thread only.
//
// A batch tool loads each file into the game's own tables and saves it back in place, so it
// asks first: the scenario being edited is lost, and the editor starts afresh afterwards.
#pragma once

// Infantry (class 1) of China, Mongolia and North Korea at strength 10 gets maximum
// strength 10. The number of files saved, -1 when the question was answered No.
int FixInfantryStrength();
// Every unit on the map of every player in the game: entrenchment recomputed from nothing.
int ResetEntrenchments();

// "report.txt" in the program folder: per player, every unit in use in slot order with its
// name, equipment, hex and strength. False (nothing written) when the file cannot be made.
bool WriteUnitReport();
