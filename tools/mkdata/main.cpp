// main.cpp -- mkdata <data folder> <program folder>: builds the program folder from the
// data kit's sources, one step after another; the first failing step ends it with 1.
#include <cstdio>

#include "platform/files.h"
#include "tools/mkdata/campaign_files.h"
#include "tools/mkdata/pack_archive.h"
#include "tools/mkdata/scenario_files.h"
#include "tools/mkdata/sounds.h"
#include "tools/mkdata/equipment_step.h"
#include "tools/mkdata/folders.h"
#include "tools/mkdata/map_files.h"
#include "tools/mkdata/movies.h"
#include "tools/mkdata/page_files.h"
#include "tools/mkdata/text_files.h"

namespace {

struct MkdataStep {
    const char* name;
    bool (*run)(const char* dataFolder, const char* programFolder);
};

// The texts come before the slow art, so that a faulty text source fails at once.
const MkdataStep kSteps[] = {
    {"folders", MakeProgramFolders},
    {"texts", WriteTextFiles},
    {"translated pages", WriteKitPageTranslations},
    {"archive", PackArchive},
    {"equipment", ImportKitEquipment},
    {"maps", WriteKitMaps},
    {"scenarios", WriteKitScenarios},
    {"sounds", WriteKitSounds},
    {"movies", WriteKitMovies},
    {"campaigns", WriteKitCampaigns},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdata <data folder> <program folder>\n");
        return 2;
    }
    const char* dataFolder = argv[1];
    const char* programFolder = argv[2];
    if (!plat::MakeFolder(programFolder)) {
        std::fprintf(stderr, "mkdata: cannot create %s\n", programFolder);
        return 1;
    }
    for (const MkdataStep& step : kSteps) {
        if (!step.run(dataFolder, programFolder)) {
            std::fprintf(stderr, "mkdata: step %s failed\n", step.name);
            return 1;
        }
    }
    return 0;
}
