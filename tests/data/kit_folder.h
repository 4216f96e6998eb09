// kit_folder.h -- the data kit built once per test process by mkdata into a temporary
// program folder.
#pragma once

#include <string>

// The program folder (ending in '/'), or "" when mkdata failed. Built on the first call,
// removed when the process ends.
const std::string& KitProgramFolder();
