// folders.h -- the data kit's first step: the folders of the program folder.
#pragma once

// Creates SAVE, USERZR, SCENZR, WAVN, map and cine in the program folder. False when one
// cannot be made.
bool MakeProgramFolders(const char* dataFolder, const char* programFolder);
