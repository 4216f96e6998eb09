// Scenario block: cell addressing and the owner fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "game/campaign_progress.h"
#include "game/scenario.h"
#include "game/unit_values.h"

// Pins the file layout of the cell block: cells start at byte 410, each takes 6 bytes, and a row
// of 45 cells takes 270. Rows follow one another, so cell (44, 39) lies at 410 + 39 * 270 + 44 * 6
// = 11204.
TEST(ScenarioCells, CellOffsetsMatchTheFileLayout)
{
    const u8* base = reinterpret_cast<const u8*>(&gScenario);
    struct Case { int x, y; ptrdiff_t offset; };
    const Case cases[] = {
        {0, 0, 410}, {1, 0, 416}, {44, 0, 410 + 44 * 6}, {0, 1, 410 + 270},
        {44, 39, 410 + 39 * 270 + 44 * 6},
        // Outside the block: cell (0, 0), never null.
        {45, 0, 410}, {0, 40, 410}, {-1, 0, 410}, {0, -1, 410},
    };
    for (const Case& c : cases) {
        // The pointer is compared as a byte distance from gScenario, so a change in the size or
        // order of the fields before the cells shows up here too.
        const u8* cell = reinterpret_cast<const u8*>(ScenarioCellPtr(c.x, c.y));
        EXPECT_EQ(cell - base, c.offset) << c.x << "," << c.y;
    }
}

// The owner is kept plus one in the three bits from bit 5 up, so a zeroed cell reads as -1,
// nobody. Player 3 is stored as 4, which makes the bits 4 << 5 = 128.
TEST(ScenarioCells, OwnerAndDeploymentFields)
{
    ScenarioHex cell{};
    EXPECT_EQ(GetHexOwner(&cell), -1);
    SetHexOwner(&cell, 3);
    EXPECT_EQ(cell.bits, 4u << 5);
    EXPECT_EQ(GetHexOwner(&cell), 3);
    // The victory flag and the deployment field are set before the owner is cleared, to prove that
    // SetHexOwner changes its own three bits alone. The deployment field is stored plus one as
    // well: 2 reads back as player 1.
    cell.bits |= HEX_VICTORY | (2u << HEX_DEPLOY_SHIFT);
    SetHexOwner(&cell, -1);
    EXPECT_EQ(GetHexOwner(&cell), -1);
    EXPECT_EQ(GetHexDeployPlayer(&cell), 1);
    EXPECT_TRUE(cell.bits & HEX_VICTORY);
    cell.bits = 7u << 5;   // 7 - 1 = 6 is no player
    EXPECT_EQ(GetHexOwner(&cell), -1);
}

// Scenario files ------------------------------------------------------------------

#include <string>
#include <vector>

#include "game/air_missions.h"
#include "game/game_files.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tests/support/fixture_scenario.h"
#include "tests/support/temp_folder.h"

namespace {

// Returns a copy, so a snapshot taken before a load can still be compared after the globals have
// changed.
std::vector<u8> BytesOf(const void* data, size_t size)
{
    const u8* bytes = static_cast<const u8*>(data);
    return std::vector<u8>(bytes, bytes + size);
}

// A scenario file's bytes with the units' map-object links blanked.
std::vector<u8> WithoutMapObjects(std::vector<u8> file)
{
    // Unit records follow the scenario block without a gap, so stepping by sizeof(Unit) from the
    // first link reaches the link of each record. The bound keeps a cut-off last record from being
    // written past its end.
    for (size_t at = SCENARIO_BLOCK_SIZE + offsetof(Unit, mapObject); at + 2 <= file.size(); at += sizeof(Unit))
        file[at] = file[at + 1] = 0xFF;
    return file;
}

// A block image without the players' current air points, which loading rolls afresh.
std::vector<u8> WithoutAirPoints(std::vector<u8> block)
{
    for (int p = 0; p < MAX_PLAYERS; ++p) {
        // The offset is built up as the player array, then the player's record, then the field in
        // it. An image that ends before a field is left as it is at that point.
        const size_t at = offsetof(Scenario, players) + p * sizeof(ScenarioPlayer) + offsetof(ScenarioPlayer, airPoints);
        if (at + 2 <= block.size())
            block[at] = block[at + 1] = 0;
    }
    return block;
}

// The table's bytes without the map-object links, which loading makes afresh.
std::vector<u8> UnitTableBytes()
{
    // The links are blanked in the copy only; gUnitTable keeps its own.
    std::vector<u8> bytes = BytesOf(gUnitTable, sizeof gUnitTable);
    for (size_t at = offsetof(Unit, mapObject); at + 2 <= bytes.size(); at += sizeof(Unit))
        bytes[at] = bytes[at + 1] = 0xFF;
    return bytes;
}

std::string AsText(const std::vector<u8>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Goes through the same text reader as a file image: one entry per line, the first line being
// entry 0.
void SetTexts(int slot, const std::string& text)
{
    ReadTextImage(slot, reinterpret_cast<const u8*>(text.data()), text.size());
}

// A two-player scenario: player 0 (human, side 0) and player 1 (computer, side 1), three
// equipment types, units of both players, named hexes and units, a victory hex.
class ScenarioFiles : public ::testing::Test {
protected:
    // Each test starts from this state and saves its own files from it. A failed ASSERT here skips
    // the test body, but TearDown still runs.
    void SetUp() override
    {
        // A file in each of the two folders makes sure that both exist before InitGamePaths looks
        // at the program folder.
        temp.Put("SCENZR/keep", std::string());
        temp.Put("USERZR/keep", std::string());
        plat::SetProgramFolder(temp.Path().c_str());
        ASSERT_TRUE(InitGamePaths());
        FreeAllText();
        SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
        for (int id = 1; id <= 3; ++id)
            DefineFixtureEquipment(id, {});
        AddFixturePlayer(0, 0);
        AddFixturePlayer(1, 1, true);
        // The second argument becomes the player's first nation, which AddUnit copies into his
        // units: 3 for player 0 and 7 for player 1.
        SetFixtureScenarioPlayer(0, 3);
        SetFixtureScenarioPlayer(1, 7);
        gScenario.totalTurns = 12;
        gScenario.startDay = 4;
        gScenario.startYear = 94;
        gScenario.startAirLevel = gScenario.airLevel = 2;
        gScenario.players[0].prestige = 800;
        std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "hills");
        SetFixtureVictoryHex(4, 4, 1);
        SetFixtureHexOwner(4, 4, 1);
        StartLogCapture();
    }
    // Runs before the member temp is destroyed, so the program folder is reset while the temporary
    // folder object still exists.
    void TearDown() override
    {
        StopLogCapture();
        FreeScenarioList();
        FreeAllText();
        plat::SetProgramFolder(nullptr);
    }

    // Puts a unit in the unit table and returns a pointer into it, so later changes through the
    // pointer are what SaveScenario writes. With scenarioUnit false the unit lacks UF_SCENARIO and
    // counts as a core unit.
    Unit* AddUnit(int player, int equipment, int x, int y, bool scenarioUnit = true)
    {
        Unit* unit = PlaceFixtureUnit(player, equipment, x, y);
        unit->nation = gScenario.players[player].nations[0];
        // As loading makes it: the nation of its equipment, and its equipment's name.
        gEquipment[equipment].nation = unit->nation;
        unit->nameId = u16(equipment);
        if (scenarioUnit)
            unit->flags |= UF_SCENARIO;
        return unit;
    }

    std::string ScenPath(const std::string& name) const { return temp.Join("SCENZR/" + name); }

    TempFolder temp;
};

}  // namespace

// Saves, clears, loads and saves again. The first comparison shows that loading restores what was
// written, the second that a load followed by a save adds no changes of its own.
TEST_F(ScenarioFiles, WrittenScenarioLoadsBackIdenticalWithItsTexts)
{
    SetTexts(TEXT_SCENARIO, "Battle of the Ridge\nOld Mill\nNorth Ford\n");
    SetTexts(TEXT_SCEN_UNITS, "First Guards\nRiver Rats\n");
    // A hex stores its text index plus one, so 2 means entry 1 and 0 is left for a hex without a
    // name.
    ScenarioCellPtr(2, 3)->nameId = 2;   // "Old Mill"
    ScenarioCellPtr(8, 1)->nameId = 3;
    Unit* guards = AddUnit(0, 1, 2, 3);
    // With UF_SCENARIO_NAME set, nameId is a direct index into the unit texts, without the plus
    // one of the hexes: 0 is "First Guards". Without the flag it stays the equipment's name set by
    // AddUnit.
    guards->flags |= UF_SCENARIO_NAME;
    guards->nameId = 0;
    AddUnit(0, 2, 3, 3)->experience = 250;
    AddUnit(1, 3, 8, 1)->flags |= UF_SCENARIO_NAME;
    GetUnitPtr(1, 0)->nameId = 1;
    const std::string path = ScenPath("ridge.scn");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    const std::vector<u8> written = temp.Get("SCENZR/ridge.scn");
    // Fatal on a mismatch, because the block comparison below takes iterators SCENARIO_BLOCK_SIZE
    // bytes into this vector.
    ASSERT_EQ(written.size(), size_t(SCENARIO_BLOCK_SIZE + 3 * sizeof(Unit)));
    // Taken after the save, not before, since saving may renumber name ids in memory as well as in
    // the file.
    const std::vector<u8> units = UnitTableBytes();

    // Load into cleared tables.
    ClearUnitTable();
    ClearScenario();
    FreeAllText();
    // The second argument loads the file as part of a campaign and the third also loads the
    // scenario's map. Both are off, so this test needs no map file.
    ASSERT_TRUE(LoadScenario(path.c_str(), false, false));
    EXPECT_EQ(UnitTableBytes(), units);
    EXPECT_EQ(WithoutAirPoints(BytesOf(&gScenario, SCENARIO_BLOCK_SIZE)),
              WithoutAirPoints(std::vector<u8>(written.begin(), written.begin() + SCENARIO_BLOCK_SIZE)));
    // The players in the game start with their base air points (0 here) and 3d4.
    EXPECT_GE(gScenario.players[0].airPoints, 3);
    // Three four-sided dice give 3 to 12, hence the two bounds instead of an exact value.
    EXPECT_LE(gScenario.players[0].airPoints, 12);
    // Player 2 is not in the game, so he gets no roll.
    EXPECT_EQ(gScenario.players[2].airPoints, 0);
    EXPECT_STREQ(TextOf(TEXT_SCENARIO, 0), "Battle of the Ridge");
    EXPECT_STREQ(TextOf(TEXT_SCENARIO, ScenarioCellPtr(2, 3)->nameId - 1), "Old Mill");
    EXPECT_STREQ(TextOf(TEXT_SCEN_UNITS, GetUnitPtr(1, 0)->nameId), "River Rats");
    EXPECT_STREQ(gScenarioFileName, path.c_str());
    EXPECT_TRUE(IsPlayerInGame(0) && IsPlayerInGame(1));
    EXPECT_FALSE(IsPlayerInGame(2));
    EXPECT_EQ(gVictoryHexCount[0], 1);
    EXPECT_EQ(gPrestige[0], 800);

    // Written again, the files are byte for byte the same, but for the map-object links
    // that loading made afresh.
    const std::vector<u8> mText = temp.Get("SCENZR/ridge_m.txt");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    EXPECT_EQ(WithoutAirPoints(WithoutMapObjects(temp.Get("SCENZR/ridge.scn"))),
              WithoutAirPoints(WithoutMapObjects(written)));
    // The text file must be stable too: all of its entries are in use, so the second save has
    // nothing to drop.
    EXPECT_EQ(temp.Get("SCENZR/ridge_m.txt"), mText);
}

TEST_F(ScenarioFiles, EveryUnitOfAStandaloneScenarioIsAScenarioUnit)
{
    SetTexts(TEXT_SCENARIO, "Core\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    AddUnit(0, 1, 1, 1, false);   // a core unit goes to the file's second group
    AddUnit(0, 2, 2, 1);
    const std::string path = ScenPath("core.scn");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    // The group counts follow UF_SCENARIO: one unit without the flag and one with it.
    EXPECT_EQ(int(gScenario.players[0].coreUnits), 1);
    EXPECT_EQ(int(gScenario.players[0].scenarioUnits), 1);
    ClearUnitTable();
    ASSERT_TRUE(LoadScenario(path.c_str(), false, false));
    // Scenario group first: the core unit comes second.
    EXPECT_EQ(int(GetUnitPtr(0, 0)->currentEquipment), 2);
    EXPECT_EQ(int(GetUnitPtr(0, 1)->currentEquipment), 1);
    EXPECT_TRUE(GetUnitPtr(0, 0)->flags & UF_SCENARIO);
    // This is the unit saved without the flag; a load outside a campaign sets it.
    EXPECT_TRUE(GetUnitPtr(0, 1)->flags & UF_SCENARIO);
}

// Loads one file twice as a campaign scenario, changing only gCampaignBlock, to show how the
// position in the campaign decides the fate of units that stand on deployment hexes.
TEST_F(ScenarioFiles, CampaignStartKeepsUnitsOnTheHumansDeploymentHexes)
{
    SetTexts(TEXT_SCENARIO, "Campaign\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    SetFixtureDeploymentHex(1, 1, 0);
    SetFixtureDeploymentHex(9, 9, 1);
    AddUnit(0, 1, 1, 1);   // human, on his own deployment hex
    AddUnit(0, 2, 5, 5);   // human, elsewhere
    AddUnit(1, 3, 9, 9);   // computer, on its own deployment hex
    const std::string path = ScenPath("camp.scn");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));

    ClearUnitTable();
    // Block 0 stands for the start of the campaign: the human's unit on his own deployment hex is
    // kept and joins his core.
    gCampaignBlock = 0;
    ASSERT_TRUE(LoadScenario(path.c_str(), true, false));
    EXPECT_FALSE(GetUnitPtr(0, 0)->flags & UF_SCENARIO);   // becomes a core unit
    EXPECT_TRUE(GetUnitPtr(0, 1)->flags & UF_SCENARIO);
    // The computer's unit on its own deployment hex is dropped, and the log names the hex where it
    // stood.
    EXPECT_FALSE(IsUnitSlotInUse(GetUnitPtr(1, 0)));
    EXPECT_TRUE(LogContains("ERROR : No unit at 9,9"));

    // In a later scenario of the campaign the human's unit is dropped as well.
    ClearUnitTable();
    // With a block other than 0 the human's unit at (1, 1) goes too, so the unit with equipment 2
    // moves up from slot 1 to slot 0.
    gCampaignBlock = 3;
    ASSERT_TRUE(LoadScenario(path.c_str(), true, false));
    EXPECT_EQ(int(GetUnitPtr(0, 0)->currentEquipment), 2);
    EXPECT_FALSE(IsUnitSlotInUse(GetUnitPtr(0, 1)));
    // Put back because the variable is global and outlives this test.
    gCampaignBlock = 0;
}

// Each case spoils one thing in an otherwise good file. A load must check the file before it
// replaces anything, so both tables have to be byte for byte the same after each refusal.
TEST_F(ScenarioFiles, BadFilesAreRefusedAndChangeNothing)
{
    SetTexts(TEXT_SCENARIO, "Good\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    AddUnit(0, 1, 1, 1);
    AddUnit(1, 2, 6, 6);
    const std::string good = ScenPath("good.scn");
    ASSERT_TRUE(SaveScenario(good.c_str(), false));
    const std::vector<u8> image = temp.Get("SCENZR/good.scn");
    // Loading the good file first makes the state to be preserved one that a load produced, so
    // differences between saving and loading cannot blur the comparison.
    ASSERT_TRUE(LoadScenario(good.c_str(), false, false));

    // With one unit a player, the first record after the block is player 0's and the second is
    // player 1's.
    const size_t unit0 = SCENARIO_BLOCK_SIZE;                  // player 0's unit
    const size_t unit1 = SCENARIO_BLOCK_SIZE + sizeof(Unit);   // player 1's unit
    // A cut of 0 or more shortens the file to that many bytes, and -1 leaves its length alone. The
    // bytes are then written over the image at offset.
    struct Case { const char* what; size_t offset; std::vector<u8> bytes; int cut; };
    // Two-byte values have the low byte first: {0xE8, 0x03} is 1000 and {0xFF, 0xFF} is -1. Many
    // values lie just past a limit: column 45 after 44, equipment 4 when three types are defined,
    // month 13. The hex owner case patches cell (7, 0), where a stored 5 would mean player 4.
    const std::vector<Case> cases = {
        {"short block", 0, {}, int(image.size()) - 100},
        {"missing unit record", 0, {}, int(image.size()) - 1},
        {"trailing bytes", image.size(), {0, 0, 0}, -1},
        {"unit outside the map", unit0 + offsetof(Unit, x), {45, 0}, -1},
        {"negative hex", unit1 + offsetof(Unit, y), {0xFF, 0xFF}, -1},
        {"equipment beyond the database", unit1 + offsetof(Unit, currentEquipment), {4, 0}, -1},
        {"own equipment beyond the database", unit0 + offsetof(Unit, ownEquipment), {0xE8, 0x03}, -1},
        {"owner above 3", unit0 + offsetof(Unit, owner), {4}, -1},
        {"attachment above 9", unit0 + offsetof(Unit, attachments), {10}, -1},
        {"leader request 200", unit0 + offsetof(Unit, leaderRequest), {200}, -1},
        {"leader request 8", unit1 + offsetof(Unit, leaderRequest), {8}, -1},
        {"unit on the map at the reserve hex", unit0 + offsetof(Unit, x), {45, 0, 40, 0}, -1},
        {"unit count above capacity", offsetof(Scenario, players) + offsetof(ScenarioPlayer, coreUnits), {101, 0}, -1},
        {"negative unit count", offsetof(Scenario, players) + offsetof(ScenarioPlayer, scenarioUnits), {0xFF, 0xFF}, -1},
        {"nation above 20", offsetof(Scenario, players) + 97, {21}, -1},
        {"hex owner field 5", offsetof(Scenario, hexes) + 6 * 7, {5 << 5}, -1},
        {"hex name beyond the texts", offsetof(Scenario, hexes) + 4, {0xE9, 0x03}, -1},
        {"latitude", offsetof(Scenario, latitude), {5}, -1},
        {"month", offsetof(Scenario, startMonth), {13, 0}, -1},
    };
    const std::vector<u8> scenarioBefore = BytesOf(&gScenario, sizeof gScenario);
    const std::vector<u8> unitsBefore = UnitTableBytes();
    for (const Case& c : cases) {
        std::vector<u8> bad = image;
        if (c.cut >= 0)
            bad.resize(size_t(c.cut));
        // Lets a case write past the end: "trailing bytes" starts at image.size() and makes the
        // file three bytes longer. The shortened cases have no bytes and offset 0, so they are not
        // grown again.
        if (c.offset + c.bytes.size() > bad.size())
            bad.resize(c.offset + c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + long(c.offset));
        temp.Put("SCENZR/bad.scn", bad);
        // Both text files are present and valid, so a refusal can only come from the .scn file.
        temp.Put("SCENZR/bad_m.txt", std::string("Bad\n"));
        temp.Put("SCENZR/bad_u.txt", std::string("x\n"));
        // Without this the message of an earlier case would satisfy the log check of the next.
        ClearLogCapture();
        EXPECT_FALSE(LoadScenario(ScenPath("bad.scn").c_str(), false, false)) << c.what;
        EXPECT_TRUE(LogContains("ERROR : LoadScenario")) << c.what;
        EXPECT_EQ(BytesOf(&gScenario, sizeof gScenario), scenarioBefore) << c.what;
        EXPECT_EQ(UnitTableBytes(), unitsBefore) << c.what;
    }
    ClearLogCapture();
    EXPECT_FALSE(LoadScenario(ScenPath("missing.scn").c_str(), false, false));
    EXPECT_TRUE(LogContains("ERROR : could not load"));
}

// A save drops the texts that nothing refers to and renumbers the references to match, in the file
// and in memory.
TEST_F(ScenarioFiles, SavingCompactsHexAndUnitNames)
{
    SetTexts(TEXT_SCENARIO, "Title\nA\nB\nC\nD\nE\nF\nG\nH\nI\n");
    SetTexts(TEXT_SCEN_UNITS, "u0\nu1\nu2\nu3\n");
    // Hex names use ids 1, 5 and 9 (stored + 1).
    ScenarioCellPtr(1, 1)->nameId = 2;
    ScenarioCellPtr(2, 2)->nameId = 6;
    ScenarioCellPtr(3, 3)->nameId = 10;
    ScenarioCellPtr(4, 3)->nameId = 10;
    Unit* unit = AddUnit(0, 1, 1, 1);
    unit->flags |= UF_SCENARIO_NAME;
    unit->nameId = 3;
    ASSERT_TRUE(SaveScenario(ScenPath("names.scn").c_str(), false));
    // Entries 1, 5 and 9 are in use and become 1, 2 and 3 in their old order; the title stays at
    // 0.
    EXPECT_EQ(AsText(temp.Get("SCENZR/names_m.txt")), "Title\nA\nE\nI\n");
    // Entry 0 stays although no unit uses it, so u3 moves from 3 to 1 and not to 0.
    EXPECT_EQ(AsText(temp.Get("SCENZR/names_u.txt")), "u0\nu3\n");
    // The stored ids go from 2, 6 and 10 to 2, 3 and 4, which is the new index plus one each time.
    EXPECT_EQ(int(ScenarioCellPtr(1, 1)->nameId), 2);
    EXPECT_EQ(int(ScenarioCellPtr(2, 2)->nameId), 3);
    EXPECT_EQ(int(ScenarioCellPtr(3, 3)->nameId), 4);
    // Two hexes that shared a name still share it after the renumbering.
    EXPECT_EQ(int(ScenarioCellPtr(4, 3)->nameId), 4);
    EXPECT_EQ(int(unit->nameId), 1);

    // A title kept at another index survives, and moves down with the names.
    SetTexts(TEXT_SCENARIO, "Old title\nA\nB\nNew title\n");
    // titleId is a plain index, without the plus one of the hex names: 3 is "New title".
    gScenario.titleId = 3;
    ScenarioCellPtr(2, 2)->nameId = 0;
    ScenarioCellPtr(3, 3)->nameId = 0;
    ScenarioCellPtr(4, 3)->nameId = 0;
    // Only cell (1, 1) still has a name, stored as 2 for entry 1, "A". "B" is therefore dropped
    // and the title moves from 3 to 2.
    CompactScenarioTexts();
    EXPECT_EQ(int(gScenario.titleId), 2);
    EXPECT_STREQ(TextOf(TEXT_SCENARIO, 2), "New title");
    EXPECT_STREQ(TextOf(TEXT_SCENARIO, 1), "A");
    // The entry that the title moved out of must read as empty, not as a second copy.
    EXPECT_STREQ(TextOf(TEXT_SCENARIO, 3), "");
}

// Writes five files that differ in title, hidden flag, player count and folder, then builds the
// list without and with a player count.
TEST_F(ScenarioFiles, ListFiltersHiddenAndPlayerCountsAndSortsByTitle)
{
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    struct Made { const char* file; const char* title; u8 hidden; int players; };
    const Made made[] = {
        {"SCENZR/b.scn", "bravo", 0, 2},
        {"SCENZR/a.scn", "Charlie", 0, 2},
        {"SCENZR/three.scn", "Alpha three", 0, 3},
        {"SCENZR/hidden.scn", "Hidden here", 1, 2},
        {"USERZR/mine.scn", "Delta mine", 1, 2},
    };
    for (const Made& m : made) {
        SetTexts(TEXT_SCENARIO, std::string(m.title) + "\n");
        gScenario.hidden = m.hidden;
        // A nation in the third player's first slot is what makes this a three-player scenario; 0
        // leaves it at two.
        gScenario.players[2].nations[0] = m.players == 3 ? 5 : 0;
        ASSERT_TRUE(SaveScenario(temp.Join(m.file).c_str(), false)) << m.file;
    }
    gScenario.players[2].nations[0] = 0;

    // A count of 0 means no filter on players. The hidden scenario in SCENZR is left out while the
    // hidden one in USERZR is listed, and "bravo" before "Charlie" shows that the sort ignores
    // case.
    BuildScenarioList(0);
    std::vector<std::string> titles;
    for (int i = 0; i < gScenarioCount; ++i)
        titles.emplace_back(gScenarioList[i].title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Alpha three", "bravo", "Charlie", "Delta mine"}));

    // "Alpha three" fails the count and the mismatch is logged. "Delta mine" has two players but
    // is not listed either once a count is asked for.
    BuildScenarioList(2);
    titles.clear();
    for (int i = 0; i < gScenarioCount; ++i)
        titles.emplace_back(gScenarioList[i].title);
    EXPECT_EQ(titles, (std::vector<std::string>{"bravo", "Charlie"}));
    EXPECT_TRUE(LogContains("Error: numPlayers = 2, totalPlayers = 3"));
    EXPECT_STREQ(gScenarioList[0].fileName, "b.scn");
    // The list entry carries the player data from the file: 3 is the nation that SetUp gave player
    // 0.
    EXPECT_EQ(gScenarioList[0].players[0].nations[0], 3);
}

TEST_F(ScenarioFiles, DescriptionFromTheUserFolder)
{
    SetTexts(TEXT_SCENARIO, "Described\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    std::snprintf(gScenario.descriptionName, sizeof gScenario.descriptionName, "notes");
    gScenario.descriptionInUserFolder = 1;
    std::snprintf(gScenarioDescription, sizeof gScenarioDescription, "Hold the bridge.");
    const std::string path = ScenPath("desc.scn");
    // The second argument makes the save write the description as well, here to the user folder
    // because of descriptionInUserFolder.
    ASSERT_TRUE(SaveScenario(path.c_str(), true));
    // The description file has a fixed size, however short the text is.
    EXPECT_EQ(temp.Get("USERZR/notes.ply").size(), size_t(SCEN_DESCRIPTION_SIZE));
    u8 userFolder = 0;
    char* text = LoadScenarioDescription(path.c_str(), &userFolder);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "Hold the bridge.");
    EXPECT_EQ(userFolder, 1);
    // The caller owns the returned buffer and releases it with free.
    std::free(text);

    // A name that would leave its folder is refused.
    std::snprintf(gScenario.descriptionName, sizeof gScenario.descriptionName, "../x");
    EXPECT_FALSE(SaveScenario(path.c_str(), true));
    EXPECT_EQ(LoadScenarioDescription(path.c_str(), &userFolder), nullptr);
}

TEST_F(ScenarioFiles, LoadsItsMapAndRefusesUnitsOutsideIt)
{
    SetTexts(TEXT_SCENARIO, "Hills\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    ASSERT_TRUE(WriteMapFile(temp.Join("SCENZR/hills.map").c_str()));
    // Column 11, row 9 is the last cell of a 12 x 10 map, so this unit just fits.
    Unit* unit = AddUnit(0, 1, 11, 9);   // the map is 12 x 10
    const std::string path = ScenPath("hills.scn");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    // A wrong width is set on purpose, so the 12 checked after the load must have come from the
    // map file.
    gMapWidth = 1;
    ASSERT_TRUE(LoadScenario(path.c_str(), false, true));
    EXPECT_EQ(int(gMapWidth), 12);

    unit = GetUnitPtr(0, 0);
    unit->x = 3;
    ASSERT_TRUE(WriteMapFile(temp.Join("SCENZR/hills.map").c_str()));   // still 12 x 10
    // WriteMapFile takes the size from the current globals, so this writes a 3 x 10 map. Its
    // columns are 0 to 2, which puts the unit at column 3 one step outside.
    gMapWidth = 3;
    ASSERT_TRUE(WriteMapFile(temp.Join("SCENZR/narrow.map").c_str()));
    // Here the map name carries its extension, while SetUp's "hills" does not; both forms find
    // their file.
    std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "narrow.map");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    ClearLogCapture();
    // The save above succeeded with the same unit and map name, so it is the load that checks
    // positions against the map.
    EXPECT_FALSE(LoadScenario(path.c_str(), false, true));
    EXPECT_TRUE(LogContains("is outside the 3x10 map"));
}

TEST_F(ScenarioFiles, ListStopsAtItsCapacity)
{
    SetTexts(TEXT_SCENARIO, "Same\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    ASSERT_TRUE(SaveScenario(ScenPath("s000.scn").c_str(), false));
    const std::vector<u8> image = temp.Get("SCENZR/s000.scn");
    // Together with s000 this makes MAX_SCENARIO_LIST + 6 files, more than the list holds.
    for (int i = 1; i <= MAX_SCENARIO_LIST + 5; ++i) {
        char name[32];
        // Odd numbers go to SCENZR and even ones to USERZR, so the limit is tested on the two
        // folders together.
        std::snprintf(name, sizeof name, "%s/s%03d", i % 2 ? "SCENZR" : "USERZR", i);
        temp.Put(std::string(name) + ".scn", image);
        temp.Put(std::string(name) + "_m.txt", std::string("Same\n"));
        temp.Put(std::string(name) + "_u.txt", std::string("x\n"));
    }
    BuildScenarioList(0);
    EXPECT_EQ(gScenarioCount, MAX_SCENARIO_LIST);
    // A full list must still have a file name in each of its entries.
    for (int i = 0; i < gScenarioCount; ++i)
        ASSERT_NE(gScenarioList[i].fileName, nullptr) << i;
}

namespace {

// Every table a scenario load replaces, as bytes (texts of slots 5 and 7 as lines).
std::vector<u8> LoadedGameBytes()
{
    std::vector<u8> bytes = BytesOf(&gScenario, sizeof gScenario);
    const std::vector<u8> units = UnitTableBytes();
    bytes.insert(bytes.end(), units.begin(), units.end());
    const std::vector<u8> map = BytesOf(&gMap, sizeof gMap);
    bytes.insert(bytes.end(), map.begin(), map.end());
    for (int slot : {TEXT_SCENARIO, TEXT_SCEN_UNITS})
        for (int i = 0; i < TEXTS_PER_SLOT; ++i) {
            // The line end after each entry keeps the borders between texts visible: "ab" followed
            // by an empty entry gives other bytes than "a" followed by "b".
            const std::string text = std::string(TextOf(slot, i)) + "\n";
            bytes.insert(bytes.end(), text.begin(), text.end());
        }
    return bytes;
}

}  // namespace

// The .scn file is good in each case and only a text or map file is missing or bad. The game in
// progress must survive whole, so nothing may be replaced until all the files have been read and
// checked.
TEST_F(ScenarioFiles, AMissingOrBadCompanionFileChangesNothing)
{
    // The scenario being played: 12 x 10, its texts, one unit a player.
    SetTexts(TEXT_SCENARIO, "Hills\nOld Mill\n");
    SetTexts(TEXT_SCEN_UNITS, "Hill Guards\n");
    AddUnit(0, 1, 2, 3);
    AddUnit(1, 2, 8, 1);
    ASSERT_TRUE(WriteMapFile(temp.Join("SCENZR/hills.map").c_str()));
    ASSERT_TRUE(SaveScenario(ScenPath("hills.scn").c_str(), false));

    // The next one: other texts, units and a 15 x 12 map.
    ClearUnitTable();
    SetTexts(TEXT_SCENARIO, "Plain\n");
    SetTexts(TEXT_SCEN_UNITS, "Plain Rifles\n");
    gScenario.totalTurns = 20;
    std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "plain");
    // Column 14, row 11 is the last cell of the 15 x 12 map, so the unit falls outside as soon as
    // the map gets narrower.
    AddUnit(0, 3, 14, 11);
    gMapWidth = 15;
    gMapHeight = 12;
    ASSERT_TRUE(WriteMapFile(temp.Join("SCENZR/plain.map").c_str()));
    ASSERT_TRUE(SaveScenario(ScenPath("plain.scn").c_str(), false));
    const std::vector<u8> plainMap = temp.Get("SCENZR/plain.map");
    const std::vector<u8> mText = temp.Get("SCENZR/plain_m.txt");
    const std::vector<u8> uText = temp.Get("SCENZR/plain_u.txt");

    // Makes the first scenario the current one again; it is the state that each failed load must
    // leave behind.
    ASSERT_TRUE(LoadScenario(ScenPath("hills.scn").c_str(), false, true));
    const std::vector<u8> before = LoadedGameBytes();

    std::vector<u8> smallMap = plainMap;
    // Only the width changes, so the map becomes 12 x 12, as the expected message says, and its
    // last column is 11.
    smallMap[offsetof(MapData, width)] = 12;   // the unit at column 14 lies outside it
    struct Case { const char* what; const char* file; std::vector<u8> bytes; const char* log; };
    // A case without bytes removes the file; the others overwrite it.
    const Case cases[] = {
        {"missing _m text", "SCENZR/plain_m.txt", {}, "ERROR : LoadScenarioText"},
        {"missing _u text", "SCENZR/plain_u.txt", {}, "ERROR : LoadScenarioText"},
        {"missing map", "SCENZR/plain.map", {}, "ERROR in load scenario map = [plain]"},
        {"damaged map", "SCENZR/plain.map", {1, 2, 3}, "ERROR : ReadMapImage"},
        {"unit outside the map", "SCENZR/plain.map", smallMap, "is outside the 12x12 map"},
    };
    for (const Case& c : cases) {
        // All three files are restored first, so each case has exactly one bad file whatever the
        // case before it did.
        temp.Put("SCENZR/plain.map", plainMap);
        temp.Put("SCENZR/plain_m.txt", mText);
        temp.Put("SCENZR/plain_u.txt", uText);
        if (c.bytes.empty())
            std::remove(temp.Join(c.file).c_str());
        else
            temp.Put(c.file, c.bytes);
        ClearLogCapture();
        EXPECT_FALSE(LoadScenario(ScenPath("plain.scn").c_str(), false, true)) << c.what;
        EXPECT_TRUE(LogContains(c.log)) << c.what;
        EXPECT_TRUE(LoadedGameBytes() == before) << c.what;
        // 12 belongs to the scenario in play and 20 to the refused one, so this tells the two
        // apart at a glance.
        EXPECT_EQ(gScenario.totalTurns, 12) << c.what;
    }

    // With every file in place the next scenario replaces the first.
    temp.Put("SCENZR/plain.map", plainMap);
    temp.Put("SCENZR/plain_m.txt", mText);
    temp.Put("SCENZR/plain_u.txt", uText);
    ASSERT_TRUE(LoadScenario(ScenPath("plain.scn").c_str(), false, true));
    EXPECT_EQ(gScenario.totalTurns, 20);
    EXPECT_EQ(int(gMapWidth), 15);
    EXPECT_STREQ(TextOf(TEXT_SCENARIO, 0), "Plain");
    EXPECT_EQ(int(GetUnitPtr(0, 0)->currentEquipment), 3);
    // The new scenario has no unit for player 1, so the one from the first scenario must be gone.
    EXPECT_FALSE(IsUnitSlotInUse(GetUnitPtr(1, 0)));
}

TEST_F(ScenarioFiles, ASecondScenarioOfASessionStartsItsTurnCountAfresh)
{
    SetTexts(TEXT_SCENARIO, "Later\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    AddUnit(0, 1, 2, 2);
    AddUnit(0, 2, 3, 3)->arrivalTurn = 4;   // on the map in the file, due on turn 4
    const std::string path = ScenPath("later.scn");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    // The turn has to be reset before unit arrivals are judged: measured against a leftover 9, a
    // unit due on turn 4 would count as already arrived.
    gTurn = 9;   // where the last scenario of the session ended
    ASSERT_TRUE(LoadScenario(path.c_str(), false, false));
    EXPECT_EQ(int(gTurn), 0);
    EXPECT_EQ(GetUnitPtr(0, 0)->status, US_ON_MAP);
    // Its record has a place on the map, but turn 4 is still ahead at turn 0, so the load puts it
    // in the reserve.
    EXPECT_EQ(GetUnitPtr(0, 1)->status, US_RESERVE);
}

// What the last game left in the player table: a fourth player the new scenario has no
// place for, and an air mission ordered but not flown when it ended.
TEST_F(ScenarioFiles, ASecondScenarioOfASessionKeepsNothingOfTheLastGamesPlayers)
{
    SetTexts(TEXT_SCENARIO, "Later\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    AddUnit(0, 1, 2, 2);
    const std::string path = ScenPath("later.scn");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    SetPlayerEntry(3, 1, 1);
    gPlayerTable[3].computer = 1;
    gPlayerTable[3].crewExperience[MISSION_STRIKE] = 40;
    // Player 0 takes part in the new scenario too, so his entry has to be cleared of old orders
    // and not just filled in again.
    gPlayerTable[0].missionsOrdered[MISSION_RECON] = 2;
    ASSERT_TRUE(LoadScenario(path.c_str(), false, false));
    const Player empty{};
    // Compares the whole record, so a field that loading leaves untouched for an absent player
    // also fails the test.
    EXPECT_EQ(std::memcmp(&gPlayerTable[3], &empty, sizeof empty), 0);
    EXPECT_EQ(int(gPlayerTable[0].missionsOrdered[MISSION_RECON]), 0);
    EXPECT_TRUE(IsPlayerInGame(0) && IsPlayerInGame(1));
}

// The reserve hex (45, 40) lies outside the 45 x 40 cells. The loader refuses it for a unit that
// is on the map, but must accept it for one in the reserve, or a scenario saved after a pick-up
// could not be loaded.
TEST_F(ScenarioFiles, AUnitPickedUpIntoTheReserveSavesAndLoadsAgain)
{
    SetTexts(TEXT_SCENARIO, "Reserve\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    AddUnit(0, 1, 2, 2);
    Unit* picked = AddUnit(0, 2, 3, 3);
    // The current player is set to the owner of the unit that is about to be picked up.
    gCurrentPlayer = 0;
    ASSERT_TRUE(PickUpUnit(picked, true));
    ASSERT_EQ(int(picked->x), RESERVE_HEX_X);
    const std::string path = ScenPath("reserve.scn");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    ClearUnitTable();
    ASSERT_TRUE(LoadScenario(path.c_str(), false, false));
    const Unit* loaded = GetUnitPtr(0, 1);
    EXPECT_EQ(loaded->status, US_RESERVE);
    EXPECT_EQ(int(loaded->x), RESERVE_HEX_X);
    EXPECT_EQ(int(loaded->y), RESERVE_HEX_Y);
    // The unit that was not picked up keeps its place, so the reserve status belongs to the one
    // record only.
    EXPECT_EQ(GetUnitPtr(0, 0)->status, US_ON_MAP);
}

// Patches the request byte in a saved file and loads it. Requests 9 and 43 must give exactly that
// ability, while the random request may give one from LEADER_ABILITY_FIRST to LEADER_ABILITY_LAST.
TEST_F(ScenarioFiles, LeaderRequestsGiveTheirLeaders)
{
    SetTexts(TEXT_SCENARIO, "Leaders\n");
    SetTexts(TEXT_SCEN_UNITS, "x\n");
    AddUnit(0, 1, 2, 2);   // a tank: it may have a leader
    const std::string path = ScenPath("leaders.scn");
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
    std::vector<u8> image = temp.Get("SCENZR/leaders.scn");
    struct Case { u8 request; int low, high; };
    for (const Case c : {Case{9, 9, 9}, Case{43, 43, 43}, Case{LEADER_REQUEST_RANDOM, LEADER_ABILITY_FIRST, LEADER_ABILITY_LAST}}) {
        // The scenario's only unit is the first record after the block, so no further record
        // offset is needed.
        image[SCENARIO_BLOCK_SIZE + offsetof(Unit, leaderRequest)] = c.request;
        temp.Put("SCENZR/leaders.scn", image);
        // Removes the leader made by the previous case, so the one found below comes from this
        // load.
        ClearLeaderTable();
        ASSERT_TRUE(LoadScenario(path.c_str(), false, false)) << int(c.request);
        const Leader* leader = GetUnitLeader(GetUnitPtr(0, 0));
        ASSERT_NE(leader, nullptr) << int(c.request);
        EXPECT_GE(int(leader->ability), c.low) << int(c.request);
        EXPECT_LE(int(leader->ability), c.high) << int(c.request);
    }
}
