// scenario_files.h -- the data kit's scenario step.
//
// A scenario source (data/scenarios/<name>.txt) is a list of tab-separated lines, each a
// keyword and its values; '#' starts a comment line. data/README.md lists the keywords.
// Units name their equipment as "<nation code>/<equipment name>".
#pragma once

// Builds every scenario source into <programFolder>/SCENZR/<name>.scn with its _m and _u
// texts and its description file, through the game's scenario writer. Needs the
// equipment step (names are looked up in gEquipment and text slot 0) and the map sources.
// False (logged with file and line) on any fault.
bool WriteKitScenarios(const char* dataFolder, const char* programFolder);
