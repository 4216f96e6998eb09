// fixture_scenario.cpp -- scenario-level additions to the rules fixture.
#include "tests/support/fixture_scenario.h"

#include <cstring>

#include "game/dice.h"
#include "game/player.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "shell/pending.h"

void SetUpScenarioFixture(int width, int height, int terrain)
{
    SetUpMoveFixture(width, height, terrain);
    gScenario.totalTurns = 30;
    gScenario.startMonth = 6;
    gTurn = 1;
    gCampaignActive = 0;
    gCampaignBlock = 0;
    gScenarioResult = RESULT_NONE;
    gResultSide = RESULT_SIDE_NONE;
    gForcedResultSide = RESULT_SIDE_NONE;
    gForcedResult = RESULT_NONE;
    for (s32& percent : gPrestigePercent)
        percent = 100;
    std::memset(gPrestige, 0, sizeof gPrestige);
    gVictoryHexCount[0] = gVictoryHexCount[1] = 0;
    gAirfieldCount = 0;
    gDiceRecord = 0;
    gDicePlayback = 0;
    gNetworkGame = 0;
}

void SetFixtureScenarioPlayer(int player, int nation)
{
    ScenarioPlayer& record = gScenario.players[player];
    record.nations[0] = u8(nation);
    record.western = gPlayerTable[player].side;
}

void SetFixtureHexOwner(int x, int y, int player)
{
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    SetHexOwner(cell, player);
    cell->bits &= ~u32(HEX_SIDE);
    if (player >= 0 && gPlayerTable[player].side == 1)
        cell->bits |= HEX_SIDE;
}

void SetFixtureVictoryHex(int x, int y, int startSide)
{
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    cell->bits |= HEX_VICTORY;
    cell->bits &= ~u32(HEX_START_SIDE);
    if (startSide == 1)
        cell->bits |= HEX_START_SIDE;
}

void SetFixtureDeploymentHex(int x, int y, int player)
{
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    cell->bits = (cell->bits & ~u32(HEX_DEPLOY_MASK)) | (u32(player + 1) << HEX_DEPLOY_SHIFT);
}
