// fixture_scenario.cpp -- scenario-level additions to the rules fixture.
#include "tests/support/fixture_scenario.h"

#include <cstdio>
#include <cstring>

#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "net/session.h"
#include "shell/shape_writer.h"

// Prepares scenario state for the rules tests and can write a complete small scenario to disk.
// SetUpScenarioFixture comes first, as it builds the map and resets the globals; the SetFixture
// helpers then edit hexes and player records in place. WriteFixtureScenarioFile uses the same
// helpers to fill those globals, saves them, and clears them again, so it replaces whatever
// scenario the caller had loaded.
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
    // The side comes from the player table, so the player must have been added before this call.
    record.western = gPlayerTable[player].side;
}

void SetFixtureHexOwner(int x, int y, int player)
{
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    SetHexOwner(cell, player);
    // The side bit is cleared first and set again only for an owner on side 1. Player -1 therefore
    // ends with it clear, and the test below keeps -1 from indexing the table.
    cell->bits &= ~u32(HEX_SIDE);
    if (player >= 0 && gPlayerTable[player].side == 1)
        cell->bits |= HEX_SIDE;
}

void SetFixtureVictoryHex(int x, int y, int startSide)
{
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    cell->bits |= HEX_VICTORY;
    // Cleared first so that marking a hex again with side 0 does not keep an earlier side 1.
    cell->bits &= ~u32(HEX_START_SIDE);
    if (startSide == 1)
        cell->bits |= HEX_START_SIDE;
}

void SetFixtureDeploymentHex(int x, int y, int player)
{
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    // Stored as player + 1, so that 0 means no player: player 0 is written as 1, and -1 clears the
    // field.
    cell->bits = (cell->bits & ~u32(HEX_DEPLOY_MASK)) | (u32(player + 1) << HEX_DEPLOY_SHIFT);
}

std::vector<u8> MakeFixtureMapTile(int width, int height)
{
    int px = 0, py = 0;
    HexToPixel(width - 1, height - 1, &px, &py);
    // The last hex's pixel position is an index, so one more is needed for the picture to contain
    // it; a 1 x 1 map still gets at least one pixel if that position is 0.
    const int w = px + 1, h = py + 1;
    std::vector<u16> pixels(size_t(w) * h, 0x4208);
    const ShapeFrameSource frame{w, h, 0, 0, 0, 0, pixels.data(), false};
    std::vector<u8> image;
    WriteShapeImage(&frame, 1, image);
    return image;
}

static void SetFixtureTexts(int slot, const std::string& text)
{
    ReadTextImage(slot, reinterpret_cast<const u8*>(text.data()), text.size());
}

void WriteFixtureScenarioFile(const TempFolder& folder, const std::string& file, const std::string& title, int day,
                              int month, int year)
{
    folder.Put("map/map0000.s16", MakeFixtureMapTile(FIXTURE_SCENARIO_WIDTH, FIXTURE_SCENARIO_HEIGHT));
    SetUpScenarioFixture(FIXTURE_SCENARIO_WIDTH, FIXTURE_SCENARIO_HEIGHT, TERRAIN_CLEAR);
    DefineFixtureEquipment(1, {});
    // Both players are added before their scenario records, which copy the side from the player
    // table.
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    SetFixtureScenarioPlayer(0, 3);
    SetFixtureScenarioPlayer(1, 8);
    PlaceFixtureUnit(0, 1, 2, 2)->flags |= UF_SCENARIO;
    PlaceFixtureUnit(1, 1, 9, 7)->flags |= UF_SCENARIO;
    gScenario.totalTurns = 12;
    gScenario.startDay = s16(day);
    gScenario.startMonth = s16(month);
    gScenario.startYear = s16(year);
    gScenario.players[0].locationX = 400;
    gScenario.players[0].locationY = 200;
    // The name has to match the hills.map file written below, without its extension.
    std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "hills");
    SetFixtureTexts(TEXT_SCENARIO, title + "\n");
    SetFixtureTexts(TEXT_SCEN_UNITS, "x\n");
    // Both files are written from the loaded globals, so the saves must come before the clearing
    // at the end.
    WriteMapFile(folder.Join("SCENZR/hills.map").c_str());
    SaveScenario(folder.Join("SCENZR/" + file).c_str(), false);
    // Nothing of the scenario stays loaded but the equipment.
    ClearUnitTable();
    ClearPlayerTable();
    ClearScenario();
}
