// folders.cpp -- the program folder's sub-folders, so that saves and user scenarios can be
// written from the first start.
#include "tools/mkdata/folders.h"

#include <string>

#include "platform/debug_log.h"
#include "platform/files.h"

bool MakeProgramFolders(const char*, const char* programFolder)
{
    for (const char* folder : {"SAVE", "USERZR", "SCENZR", "WAVN", "map", "cine"}) {
        const std::string path = std::string(programFolder) + "/" + folder;
        if (!plat::MakeFolder(path.c_str())) {
            DebugPrint("ERROR : mkdata cannot create %s \n", path.c_str());
            return false;
        }
    }
    return true;
}
