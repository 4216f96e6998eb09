// scenario.h -- the scenario block (settings, four player records, 45 x 40 hex cells),
// the .scn files and the list of scenarios offered for selection.
//
// gScenario is the image of the first 11350 bytes of the loaded .scn file. LoadScenario
// fills it with the units, texts and map; SaveScenario writes it back. Hex cells are
// reached through ScenarioCellPtr, which never fails.
#pragma once

#include <cstddef>

#include "game/game_files.h"
#include "game/unit.h"
#include "platform/types.h"

constexpr int SCEN_MAX_WIDTH = 45;
constexpr int SCEN_MAX_HEIGHT = 40;
constexpr int SCEN_SIDES = 2;
constexpr int SCEN_NATIONS = 5;           // nations per player's army
constexpr int SCEN_PRESTIGE_TURNS = 30;   // per-turn prestige, turns 1-30
constexpr int SCEN_NAME_SIZE = 20;        // map and description file names
constexpr int SCENARIO_BLOCK_SIZE = 11350;
constexpr int SCENARIO_INFO_SIZE = 410;   // settings and the four player records
constexpr int MAX_SCENARIO_LIST = 200;
constexpr int SCEN_DESCRIPTION_SIZE = 501;

// ScenarioHex::bits
enum : u32 {
    HEX_NATION_MASK = 0x1F,           // nation that owns the hex, 0-20
    HEX_OWNER_SHIFT = 5,
    HEX_OWNER_MASK = 0xE0,            // owning player + 1, 0 nobody
    HEX_SUPPLY = 0x100,
    HEX_SIDE = 0x200,                 // side of the current owner
    HEX_START_SIDE = 0x400,           // owner's side when the scenario was set up
    HEX_VICTORY = 0x20000,
    HEX_REACTION_SIDE0 = 0x80000,     // bit 19 + side: capture releases the other side's reinforcements
    HEX_TRIGGER_SIDE0 = 0x200000,     // bit 21 + side: capture draws a trigger reward for that side
    HEX_CAPTURED_BEFORE = 0x1000000,  // the first capture has paid its prestige
    HEX_AI_VICTORY = 0x2000000,       // objective for the computer opponent
    HEX_DEPLOY_SHIFT = 26,
    HEX_DEPLOY_MASK = 0x1C000000,     // deployment hex of player n - 1 when n > 0
    HEX_NAVAL_TARGET = 0x40000000,    // the computer opponent sends naval units here
};

#pragma pack(push, 1)
struct ScenarioPlayer {
    u8 nations[SCEN_NATIONS];   // nation codes; nations[0] = 0: the player slot is unused
    u8 stance;                  // computer stance: 0 defensive, 1 offensive
    u8 airTransports;
    u8 seaTransports;
    s16 coreUnits;              // units without UF_SCENARIO in the file
    s16 scenarioUnits;          // units with UF_SCENARIO in the file
    s16 maxAirPoints;
    s16 airPoints;              // set at load: base + 3d4
    u8 western;                 // 1 western, 0 eastern: the player's side
    s16 turnPrestige[SCEN_PRESTIGE_TURNS];
    u8 spareValue;              // 0-5, carried in the file, read by nothing
    u8 defaultLevel;            // editor's unit attribute page, 0-5
    u8 defaultStrength;         // editor's unit attribute page, 1-10
    s32 prestige;               // starting prestige
    s16 locationX;              // marker on the scenario selection's world picture
    s16 locationY;
    u8 reserved[9];
};
static_assert(sizeof(ScenarioPlayer) == 97);
static_assert(offsetof(ScenarioPlayer, stance) == 5);
static_assert(offsetof(ScenarioPlayer, coreUnits) == 8);
static_assert(offsetof(ScenarioPlayer, scenarioUnits) == 10);
static_assert(offsetof(ScenarioPlayer, maxAirPoints) == 12);
static_assert(offsetof(ScenarioPlayer, airPoints) == 14);
static_assert(offsetof(ScenarioPlayer, western) == 16);
static_assert(offsetof(ScenarioPlayer, turnPrestige) == 17);
static_assert(offsetof(ScenarioPlayer, spareValue) == 77);
static_assert(offsetof(ScenarioPlayer, defaultLevel) == 78);
static_assert(offsetof(ScenarioPlayer, defaultStrength) == 79);
static_assert(offsetof(ScenarioPlayer, prestige) == 80);
static_assert(offsetof(ScenarioPlayer, locationX) == 84);
static_assert(offsetof(ScenarioPlayer, locationY) == 86);

struct ScenarioHex {
    u32 bits;     // HEX_ bits
    u16 nameId;   // hex name: text index + 1 in slot 5, 0 = no name
};
static_assert(sizeof(ScenarioHex) == 6);
static_assert(offsetof(ScenarioHex, nameId) == 4);

struct Scenario {
    u8 hidden;                     // 1: not offered in the scenario list
    u8 totalTurns;
    u8 reserved1[2];
    s16 titleId;                   // slot-5 text of the title (normally 0)
    u8 weather;                    // at start: 0 fair, 1 cloudy, 2 rain, 3 snow
    u8 latitude;                   // climate zone 0-4
    s16 startDay;
    s16 startMonth;
    s16 startYear;                 // two digits
    u8 turnLimits[3];              // brilliant, normal, minor victory
    u8 victoryCounts[3];           // victory hexes for brilliant, normal, minor victory
    u8 firstTurnDay;               // 1: the first turn is a day turn
    u8 ground;                     // ground condition at start, 0 or 1
    ScenarioPlayer players[MAX_PLAYERS];
    ScenarioHex hexes[SCEN_MAX_HEIGHT][SCEN_MAX_WIDTH];   // [row y][column x]
    char mapName[SCEN_NAME_SIZE];
    u8 startAirLevel;
    u8 airCost[SCEN_SIDES];
    u8 reserved2[4];
    u8 triggerEndTurn[SCEN_SIDES];  // turn at which the trigger hexes stop counting
    s16 triggerPrestige[SCEN_SIDES];
    u8 offensive[SCEN_SIDES];       // 1: the side must take all its victory hexes
    u8 airLevel;                    // current air level, set from startAirLevel at load
    u8 reserved3[83];
    char descriptionName[SCEN_NAME_SIZE];   // base name of the description file
    u8 descriptionInUserFolder;     // 1: "<name>.ply" in the user folder; 0: a text file
};
#pragma pack(pop)
static_assert(sizeof(Scenario) == SCENARIO_BLOCK_SIZE);
static_assert(offsetof(Scenario, titleId) == 4);
static_assert(offsetof(Scenario, weather) == 6);
static_assert(offsetof(Scenario, latitude) == 7);
static_assert(offsetof(Scenario, startDay) == 8);
static_assert(offsetof(Scenario, startMonth) == 10);
static_assert(offsetof(Scenario, startYear) == 12);
static_assert(offsetof(Scenario, turnLimits) == 14);
static_assert(offsetof(Scenario, victoryCounts) == 17);
static_assert(offsetof(Scenario, firstTurnDay) == 20);
static_assert(offsetof(Scenario, ground) == 21);
static_assert(offsetof(Scenario, players) == 22);
static_assert(offsetof(Scenario, hexes) == SCENARIO_INFO_SIZE);
static_assert(offsetof(Scenario, mapName) == 11210);
static_assert(offsetof(Scenario, startAirLevel) == 11230);
static_assert(offsetof(Scenario, airCost) == 11231);
static_assert(offsetof(Scenario, triggerEndTurn) == 11237);
static_assert(offsetof(Scenario, triggerPrestige) == 11239);
static_assert(offsetof(Scenario, offensive) == 11243);
static_assert(offsetof(Scenario, airLevel) == 11245);
static_assert(offsetof(Scenario, descriptionName) == 11329);
static_assert(offsetof(Scenario, descriptionInUserFolder) == 11349);

// One entry of the scenario selection list. A memory record that owns heap strings.
struct ScenarioListEntry {
    char* title;              // heap
    char* fileName;           // heap, without folder
    char* description;        // heap, the whole description file (may be null)
    ScenarioPlayer players[MAX_PLAYERS];
    u8 descriptionInUserFolder;
};

extern Scenario gScenario;
extern char gScenarioFileName[GAME_PATH_SIZE];              // path of the loaded scenario
extern char gScenarioDescription[SCEN_DESCRIPTION_SIZE];    // text of a .ply description
extern u8 gScenarioJustLoaded;   // set by LoadScenario, cleared by the editor's settings dialog
extern ScenarioListEntry gScenarioList[MAX_SCENARIO_LIST];
extern s16 gScenarioCount;
// Set by the enter routines of the editor's list, settings, players and player-editor pages
// and kept across the screens they open (purchase, deployment, save); cleared when the
// editor is left and by the start menu. The rules, placement and the purchase and save
// screens read it.
extern u8 gInEditor;

// Cells ---------------------------------------------------------------------

// The cell of (x, y); the cell of (0, 0) for a hex outside 0-44 x 0-39 (never null).
ScenarioHex* ScenarioCellPtr(int x, int y);

// Owning player 0-3 of a cell, or -1 for nobody (owner field 0 or above 4).
inline int GetHexOwner(const ScenarioHex* cell)
{
    const int owner = int((cell->bits & HEX_OWNER_MASK) >> HEX_OWNER_SHIFT);
    return (owner >= 1 && owner <= MAX_PLAYERS) ? owner - 1 : -1;
}

// Player 0-3 whose deployment hex the cell is, or -1.
inline int GetHexDeployPlayer(const ScenarioHex* cell)
{
    const int n = int((cell->bits & HEX_DEPLOY_MASK) >> HEX_DEPLOY_SHIFT);
    return (n >= 1 && n <= MAX_PLAYERS) ? n - 1 : -1;
}

// Sets the owner field (player 0-3, -1 nobody); other bits unchanged.
inline void SetHexOwner(ScenarioHex* cell, int player)
{
    const u32 field = (player >= 0 && player < MAX_PLAYERS) ? u32(player + 1) : 0;
    cell->bits = (cell->bits & ~u32(HEX_OWNER_MASK)) | (field << HEX_OWNER_SHIFT);
}

// The block --------------------------------------------------------------------

// Zeroes gScenario (tests, a new scenario in the editor).
void ClearScenario();

// Scenario files --------------------------------------------------------------

// Loads a .scn file with its units, its _m and _u texts and (with loadMap) its map.
// campaignStart keeps units on their own human player's deployment hexes as core units
// (first scenario of a campaign). Every file is read and checked before the game changes:
// a missing or bad .scn, text file or map, a map picture without its first tile, or a unit
// on the map outside the map, is refused with an "ERROR" line and leaves gScenario, the
// units, the texts and gMap as they were.
// On success the turn count is 0 (StartFirstTurn makes it 1). False on any failure;
// callers then do not start play.
bool LoadScenario(const char* path, bool campaignStart, bool loadMap);
// After a refused LoadScenario: the name of the file it could not use (the .scn, its map
// or the map picture's first tile), for the player's message; "" after a success.
constexpr int SCEN_LOAD_FAILURE_SIZE = 64;
extern char gScenarioLoadFailure[SCEN_LOAD_FAILURE_SIZE];

// A cell's fields within what a scenario file may hold: nation, owner, deployment player
// and hex name id.
bool IsScenarioHexCellValid(const ScenarioHex& cell);

// Checks a scenario block that came from a file (a saved game's copy): date, weather,
// nations, unit counts, sides, hex fields and a plain map name, with both name fields cut
// to keep their terminators. Logs the fault ("ERROR : LoadScenario ...") and gives false.
bool CheckScenarioBlock(Scenario* block, const char* path);

// Reads the first 410 bytes of a .scn into out (settings and the player records).
bool LoadScenarioInfo(const char* path, u8* out);

// The whole description file of a .scn (heap, std::free by the caller), or null;
// *inUserFolder gets the file's .ply flag.
char* LoadScenarioDescription(const char* path, u8* inUserFolder);

// Writes gScenario, the units in use and the texts as path (temporary file, then rename);
// with writeDescription also "<description name>.ply" in the user folder. Compacts the
// scenario texts first and recounts the units into the player records. What a load sets
// afresh is written as a scenario starts: no current air points, the current air level at
// the starting one, no map objects and nothing seen of the units.
bool SaveScenario(const char* path, bool writeDescription);

// Frees unused slot-5 and slot-7 texts and moves the others down to consecutive indices,
// renaming the hex cells and the units that use them.
void CompactScenarioTexts();

// Fills gScenarioList from the scenario folder, then the user folder (at most 200),
// sorted by title. playerCount 0 accepts any number of players.
void BuildScenarioList(int playerCount);
void FreeScenarioList();
