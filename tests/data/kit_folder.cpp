// kit_folder.cpp -- runs the built mkdata on the source tree's data folder.
#include "tests/data/kit_folder.h"

#include <cstdlib>

#include "tests/support/temp_folder.h"

const std::string& KitProgramFolder()
{
    static TempFolder folder;
    static std::string program;
    static bool built = false;
    if (!built) {
        built = true;
        const std::string target = folder.Path() + "game/";
        const std::string command = std::string("\"") + KORVANE_BINARY_DIR + "/mkdata\" \"" +
                                    KORVANE_SOURCE_DIR + "/data\" \"" + target + "\"";
        if (std::system(command.c_str()) == 0)
            program = target;
    }
    return program;
}
