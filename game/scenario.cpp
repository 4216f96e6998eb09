// scenario.cpp -- the scenario block, its cells and the .scn files.
// Owns gScenario, gScenarioList and the loaded scenario's names. LoadScenario checks the
// whole file in a scratch copy before anything of the running game changes.
#include "game/scenario.h"

#include <cstring>

Scenario gScenario;
char gScenarioFileName[1024];
char gScenarioDescription[SCEN_DESCRIPTION_SIZE];
u8 gScenarioJustLoaded = 0;
ScenarioListEntry gScenarioList[MAX_SCENARIO_LIST];
s16 gScenarioCount = 0;

ScenarioHex* ScenarioCellPtr(int x, int y)
{
    // Compared unsigned: negative hexes fall back to (0, 0) like too-large ones.
    if (static_cast<unsigned>(x) >= SCEN_MAX_WIDTH || static_cast<unsigned>(y) >= SCEN_MAX_HEIGHT)
        return &gScenario.hexes[0][0];
    return &gScenario.hexes[y][x];
}

void ClearScenario()
{
    std::memset(&gScenario, 0, sizeof gScenario);
}
