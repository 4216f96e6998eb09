// text_ops.h -- small operations on the text table and on the map name a scenario carries.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Non-empty entries of a text slot 0-8; 0 for another slot.
int CountTexts(int slot);
// Entry 0 of the scenario unit names (slot 7) becomes the text "dummy".
void ResetUnitNames();
// Edits the map name held in a field of size bytes (a scenario's 20-byte map name): cuts
// its extension and appends ".map"; logs "File after map extension is %s\n". False, with
// the field unchanged, when the name is not a plain file name (a separator, ':' or "..")
// or "name.map" does not fit with its terminator.
bool MakeMapFileName(char* name, size_t size);
