// scenario.cpp -- the scenario block, its cells and the .scn files.
// Owns gScenario, gScenarioList and the loaded scenario's names. LoadScenario works in two
// halves: every file (the .scn, its two text files, the map) is read and checked into
// scratch, and only then is the running game changed, by a commit that cannot fail.
#include "game/air_missions.h"
#include "game/scenario.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/campaign_progress.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "game/weather.h"
#include "platform/debug_log.h"
#include "shell/cursor.h"
#include "shell/map_surface.h"

Scenario gScenario;
char gScenarioFileName[GAME_PATH_SIZE];
char gScenarioLoadFailure[SCEN_LOAD_FAILURE_SIZE];
char gScenarioDescription[SCEN_DESCRIPTION_SIZE];
u8 gScenarioJustLoaded = 0;
ScenarioListEntry gScenarioList[MAX_SCENARIO_LIST];
s16 gScenarioCount = 0;
u8 gInEditor = 0;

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

// Loading -------------------------------------------------------------------------

namespace {

constexpr int SCEN_MAX_NATION = 20;
constexpr int CURSOR_NORMAL = 0;
constexpr int SCEN_MAX_ATTACHMENT = 9;

// The checked files in scratch: LoadScenario commits them only when every part passed.
Scenario gScenarioScratch;
Unit gScenarioUnitsScratch[2][MAX_PLAYERS][MAX_UNITS];   // [group][player][record]
ScenarioTexts gScenarioTextsScratch;
MapData gScenarioMapScratch;

enum { GROUP_SCENARIO = 0, GROUP_CORE = 1 };

int GroupCount(const Scenario& block, int group, int player)
{
    const ScenarioPlayer& p = block.players[player];
    return group == GROUP_SCENARIO ? p.scenarioUnits : p.coreUnits;
}

// Cuts a file-name field so that it keeps a terminating zero.
void TerminateNameField(char (&name)[SCEN_NAME_SIZE])
{
    name[SCEN_NAME_SIZE - 1] = 0;
}

bool CheckScenarioPlayers(const Scenario& block, const char* path)
{
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        const ScenarioPlayer& p = block.players[player];
        for (u8 nation : p.nations) {
            if (nation > SCEN_MAX_NATION) {
                DebugPrint("ERROR : LoadScenario %s player %d nation %d \n", path, player, nation);
                return false;
            }
        }
        if (static_cast<unsigned>(p.coreUnits) > MAX_UNITS
            || static_cast<unsigned>(p.scenarioUnits) > MAX_UNITS || p.western > 1) {
            DebugPrint("ERROR : LoadScenario %s player %d counts %d %d side %d \n", path, player,
                       p.coreUnits, p.scenarioUnits, p.western);
            return false;
        }
    }
    return true;
}

bool CheckScenarioCells(const Scenario& block, const char* path)
{
    for (int y = 0; y < SCEN_MAX_HEIGHT; ++y) {
        for (int x = 0; x < SCEN_MAX_WIDTH; ++x) {
            const ScenarioHex& cell = block.hexes[y][x];
            if (!IsScenarioHexCellValid(cell)) {
                DebugPrint("ERROR : LoadScenario %s hex %d,%d bits %08x name %d \n", path, x, y,
                           unsigned(cell.bits), cell.nameId);
                return false;
            }
        }
    }
    return true;
}

bool CheckScenarioSettings(const Scenario& block, const char* path, bool loadMap)
{
    if (block.weather > WEATHER_SNOW || block.latitude >= WEATHER_LATITUDES
        || block.startMonth < 1 || block.startMonth > MONTHS_PER_YEAR) {
        DebugPrint("ERROR : LoadScenario %s weather %d latitude %d month %d \n", path,
                   block.weather, block.latitude, block.startMonth);
        return false;
    }
    if (loadMap && !IsPlainFileName(block.mapName, SCEN_NAME_SIZE)) {
        DebugPrint("ERROR : LoadScenario %s map name [%s] \n", path, block.mapName);
        return false;
    }
    return CheckScenarioPlayers(block, path) && CheckScenarioCells(block, path);
}

bool IsEquipmentId(int id)
{
    return static_cast<unsigned>(id) < gEquipmentCount;
}

// No leader, a leader with a given ability, or one with a random ability.
bool IsLeaderRequest(int request)
{
    return request == 0 || request == LEADER_REQUEST_RANDOM
           || (request >= LEADER_ABILITY_FIRST && request <= LEADER_ABILITY_LAST);
}

// One unit record of the file: every index it carries must fit its table.
bool CheckScenarioUnitRecord(const Unit& unit, int player, int index, const char* path)
{
    const char* fault = nullptr;
    // A unit picked up into the reserve stands off the map, on the reserve hex.
    const bool reserveHex = unit.x == RESERVE_HEX_X && unit.y == RESERVE_HEX_Y && unit.status != US_ON_MAP;
    if (!reserveHex
        && (static_cast<unsigned>(unit.x) >= SCEN_MAX_WIDTH || static_cast<unsigned>(unit.y) >= SCEN_MAX_HEIGHT))
        fault = "hex";
    else if (!IsEquipmentId(unit.currentEquipment) || !IsEquipmentId(unit.ownEquipment)
             || (unit.transportEquipment != 0 && !IsEquipmentId(unit.transportEquipment)))
        fault = "equipment";
    else if (unit.owner >= MAX_PLAYERS)
        fault = "owner";
    else if (unit.status > US_ON_MAP)
        fault = "status";
    else if (unit.nation > SCEN_MAX_NATION)
        fault = "nation";
    else if (unit.attachments[0] > SCEN_MAX_ATTACHMENT || unit.attachments[1] > SCEN_MAX_ATTACHMENT)
        fault = "attachment";
    else if ((unit.flags & (UF_SCENARIO_NAME | UF_PLAYER_NAME)) && unit.nameId >= TEXTS_PER_SLOT)
        fault = "name";
    else if (!IsLeaderRequest(unit.leaderRequest))
        fault = "leader request";
    if (fault == nullptr)
        return true;
    DebugPrint("ERROR : LoadScenario %s unit %d of player %d: bad %s (hex %d,%d equipment %d) \n",
               path, index, player, fault, unit.x, unit.y, unit.currentEquipment);
    return false;
}

// Decodes and checks a whole .scn image into the scratch records.
bool ReadScenarioImage(const u8* image, s64 size, const char* path, bool loadMap)
{
    if (image == nullptr || size < SCENARIO_BLOCK_SIZE) {
        DebugPrint("ERROR : LoadScenario %s is %lld bytes \n", path, static_cast<long long>(size));
        return false;
    }
    std::memcpy(&gScenarioScratch, image, sizeof gScenarioScratch);
    TerminateNameField(gScenarioScratch.mapName);
    TerminateNameField(gScenarioScratch.descriptionName);
    if (!CheckScenarioSettings(gScenarioScratch, path, loadMap))
        return false;
    s64 expected = SCENARIO_BLOCK_SIZE;
    for (int group = 0; group < 2; ++group)
        for (int player = 0; player < MAX_PLAYERS; ++player)
            expected += s64(GroupCount(gScenarioScratch, group, player)) * s64(sizeof(Unit));
    if (size != expected) {
        DebugPrint("ERROR : LoadScenario %s is %lld bytes, its unit counts need %lld \n", path,
                   static_cast<long long>(size), static_cast<long long>(expected));
        return false;
    }
    size_t offset = SCENARIO_BLOCK_SIZE;
    for (int group = 0; group < 2; ++group) {
        for (int player = 0; player < MAX_PLAYERS; ++player) {
            for (int i = 0; i < GroupCount(gScenarioScratch, group, player); ++i) {
                Unit& unit = gScenarioUnitsScratch[group][player][i];
                std::memcpy(&unit, image + offset, sizeof unit);
                offset += sizeof unit;
                if (!CheckScenarioUnitRecord(unit, player, i, path))
                    return false;
            }
        }
    }
    return true;
}

// The record stands on a deployment hex of its own player (never one off the map).
bool IsOnOwnDeploymentHex(const Unit& unit, int player)
{
    if (static_cast<unsigned>(unit.x) >= SCEN_MAX_WIDTH || static_cast<unsigned>(unit.y) >= SCEN_MAX_HEIGHT)
        return false;
    return GetHexDeployPlayer(ScenarioCellPtr(unit.x, unit.y)) == player;
}

// Puts one checked record into the unit table (or drops it, as the campaign rules say).
void PlaceScenarioUnit(const Unit& record, int group, int player, bool campaignStart)
{
    bool keepAsCore = false;
    if (campaignStart && IsOnOwnDeploymentHex(record, player)) {
        const Player* owner = GetPlayerPtr(player);
        if ((owner != nullptr && owner->computer) || gCampaignBlock != 0) {
            if (group == GROUP_SCENARIO)
                DebugPrint("ERROR : No unit at %d,%d \n", record.x, record.y);
            else
                DebugPrint("no unit %d,%d \n", record.x, record.y);
            return;
        }
        keepAsCore = true;
    }
    const s16 slot = AllocUnitSlot(player);
    Unit* unit = GetUnitPtr(player, slot);
    if (unit == nullptr)
        return;   // no free slot: dropped
    *unit = record;
    unit->equipmentPtr = 0;
    unit->mapObject = -1;
    unit->leader = 0;
    unit->slot = slot;
    unit->owner = u8(player);
    if (!RestoreUnitForPlay(player, slot, 0)) {
        std::memset(unit, 0, sizeof *unit);
        return;
    }
    if (keepAsCore)
        unit->flags &= ~u32(UF_SCENARIO);
    else
        unit->flags |= UF_SCENARIO;
    for (int attempt = 0; attempt < 10 && unit->leaderRequest != 0 && unit->leader == 0; ++attempt)
        CreateLeader(unit, unit->leaderRequest, 0);
}

void PlaceScenarioUnits(bool campaignStart)
{
    for (int group = 0; group < 2; ++group)
        for (int player = 0; player < MAX_PLAYERS; ++player)
            for (int i = 0; i < GroupCount(gScenario, group, player); ++i)
                PlaceScenarioUnit(gScenarioUnitsScratch[group][player][i], group, player, campaignStart);
}

// Campaign: a human player's core units keep their scenario names in slot 1, so the next
// scenario's texts cannot rename them.
void KeepCoreUnitNames()
{
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        const Player* owner = GetPlayerPtr(player);
        if (owner == nullptr || !owner->inGame || owner->computer)
            continue;
        for (int slot = 0; slot < MAX_UNITS; ++slot) {
            Unit* unit = GetUnitPtr(player, slot);
            if (!IsUnitSlotInUse(unit) || (unit->flags & UF_SCENARIO) || !(unit->flags & UF_SCENARIO_NAME))
                continue;
            unit->flags &= ~u32(UF_SCENARIO_NAME);
            const char* name = TextOf(TEXT_SCEN_UNITS, unit->nameId);
            const int entry = name[0] != 0 ? AllocText(TEXT_UNIT_NAMES, 21) : -1;
            if (entry < 0) {
                unit->nameId = unit->currentEquipment;
                continue;
            }
            std::strncpy(gTextTable[TEXT_UNIT_NAMES][entry], name, 20);
            unit->flags |= UF_PLAYER_NAME;
            unit->nameId = u16(entry);
        }
    }
}

// Players: those the scenario uses enter the game with their side and stance.
void EnterScenarioPlayers()
{
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        const ScenarioPlayer& p = gScenario.players[player];
        if (p.nations[0] != 0)
            SetPlayerEntry(player, p.western, p.stance);
        else if (Player* entry = GetPlayerPtr(player))
            *entry = Player{};   // a slot the scenario leaves empty keeps nothing of the last game
    }
}

// Every record that will stand on the map lies inside the map read for it. A unit whose
// arrival turn is still to come waits in reserve (the turn count starts at 0).
bool CheckUnitsInsideMap(const char* path, const MapData& map)
{
    for (int group = 0; group < 2; ++group)
        for (int player = 0; player < MAX_PLAYERS; ++player)
            for (int i = 0; i < GroupCount(gScenarioScratch, group, player); ++i) {
                const Unit& unit = gScenarioUnitsScratch[group][player][i];
                if (unit.status == US_ON_MAP && unit.arrivalTurn == 0
                    && (unit.x >= map.width || unit.y >= map.height)) {
                    DebugPrint("ERROR : LoadScenario %s unit %d of player %d at %d,%d is outside the %dx%d map \n",
                               path, i, player, unit.x, unit.y, map.width, map.height);
                    return false;
                }
            }
    return true;
}

// Scenario set-up after units, texts and map are in place.
void SetUpLoadedScenario(bool campaignStart)
{
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        if (player == 0 && campaignStart)
            continue;
        Player* entry = GetPlayerPtr(player);
        std::memset(entry->crewExperience, 0, sizeof entry->crewExperience);
    }
    SetStartingPrestige(campaignStart);
    BuildVictoryHexLists();
    BuildAirfieldList();
    MarkOwnedPortsSupply();
    SetHexSideBits();
    gGroundCondition = gScenario.ground;
    gWeather = gScenario.weather;
    SetCursorShape(CURSOR_NORMAL);
    gScenario.airLevel = gScenario.startAirLevel;
    RollStartingAirPoints();
    gScenarioJustLoaded = 1;
}

// The first half of LoadScenario: reads and checks every file into scratch. Nothing of the
// running game changes, whatever fails.
bool ReadScenarioFiles(const char* path, bool loadMap)
{
    // Until a later step names another file, a refusal is the .scn's own.
    if (!GetFileNamePart(path, gScenarioLoadFailure, sizeof gScenarioLoadFailure))
        gScenarioLoadFailure[0] = 0;
    // 1. The .scn: its block and unit records.
    s64 size = -1;
    u8* image = path != nullptr ? LoadGameFile(path, FOLDER_FULL_PATH, &size, nullptr, 0) : nullptr;
    if (image == nullptr && size < 0) {
        DebugPrint("ERROR : could not load %s scenario file \n", path != nullptr ? path : "");
        return false;
    }
    const bool checked = ReadScenarioImage(image, size, path, loadMap);
    std::free(image);
    if (!checked)
        return false;
    // 2. Its _m and _u texts.
    if (!LoadScenarioTextsInto(path, &gScenarioTextsScratch)) {
        DebugPrint("(%s)\n(%s)\nError in load scenario at line %d in file %s \n", path, path, __LINE__,
                   __FILE__);
        return false;
    }
    // 3. Its map, which must hold every unit that starts on it, and the map's picture:
    // without its first tile the scenario would start on a black map.
    if (!loadMap) {
        gScenarioLoadFailure[0] = 0;
        return true;
    }
    if (!LoadMapFile(gScenarioScratch.mapName, true, &gScenarioMapScratch)) {
        DebugPrint("ERROR in load scenario map = [%s] at line %d in file %s \n", gScenarioScratch.mapName,
                   __LINE__, __FILE__);
        std::snprintf(gScenarioLoadFailure, sizeof gScenarioLoadFailure, "%.30s.map", gScenarioScratch.mapName);
        return false;
    }
    char tile[SCEN_LOAD_FAILURE_SIZE];
    if (!IsMapPictureReadable(gScenarioMapScratch.picture, tile, sizeof tile)) {
        std::snprintf(gScenarioLoadFailure, sizeof gScenarioLoadFailure, "%s", tile);
        return false;
    }
    if (!CheckUnitsInsideMap(path, gScenarioMapScratch))
        return false;
    gScenarioLoadFailure[0] = 0;
    return true;
}

// The second half: the checked files replace the last scenario. Cannot fail; a unit record
// that finds no free slot or map object is dropped, as the rules say.
void CommitScenario(const char* path, bool campaignStart, bool loadMap)
{
    // 1. The last scenario's units go; the turn count starts afresh, as at start-up, so a
    // reinforcement of a later turn waits in reserve in every scenario of a session.
    ClearUnitsForScenario(gCampaignBlock != 0 && campaignStart ? 1 : 0);
    ClearMoveMap();
    gTurn = 0;
    StartWaitCursor();
    std::snprintf(gScenarioFileName, sizeof gScenarioFileName, "%s", path);
    // 2. The block and its players.
    std::memcpy(&gScenario, &gScenarioScratch, sizeof gScenario);
    gNightTurn = u8(1 - (gScenario.firstTurnDay ? 1 : 0));
    ResetAirMissionCounters();
    EnterScenarioPlayers();
    // 3. The map, before the units: they are placed inside its bounds.
    if (loadMap) {
        std::memset(gBridgeState, 0, sizeof gBridgeState);
        CommitMap(gScenarioMapScratch);
    }
    // 4. The texts, 5. the units (the scenario group, then the core group) and their names.
    CommitScenarioTexts(&gScenarioTextsScratch);
    PlaceScenarioUnits(campaignStart);
    if (campaignStart)
        KeepCoreUnitNames();
    // 6. Rules set-up.
    SetUpLoadedScenario(campaignStart);
}

}  // namespace

bool IsScenarioHexCellValid(const ScenarioHex& cell)
{
    const u32 owner = (cell.bits & HEX_OWNER_MASK) >> HEX_OWNER_SHIFT;
    const u32 deploy = (cell.bits & HEX_DEPLOY_MASK) >> HEX_DEPLOY_SHIFT;
    return (cell.bits & HEX_NATION_MASK) <= SCEN_MAX_NATION && owner <= MAX_PLAYERS && deploy <= MAX_PLAYERS
           && cell.nameId <= TEXTS_PER_SLOT;
}

bool LoadScenario(const char* path, bool campaignStart, bool loadMap)
{
    if (!ReadScenarioFiles(path, loadMap)) {
        FreeScenarioTexts(&gScenarioTextsScratch);
        return false;
    }
    CommitScenario(path, campaignStart, loadMap);
    return true;
}

bool CheckScenarioBlock(Scenario* block, const char* path)
{
    if (block == nullptr)
        return false;
    TerminateNameField(block->mapName);
    TerminateNameField(block->descriptionName);
    return CheckScenarioSettings(*block, path != nullptr ? path : "", true);
}

bool LoadScenarioInfo(const char* path, u8* out)
{
    s64 size = -1;
    u8* image = path != nullptr ? LoadGameFile(path, FOLDER_FULL_PATH, &size, nullptr, 0) : nullptr;
    const bool ok = image != nullptr && size >= SCENARIO_BLOCK_SIZE;
    if (ok && out != nullptr)
        std::memcpy(out, image, SCENARIO_INFO_SIZE);
    std::free(image);
    return ok && out != nullptr;
}

char* LoadScenarioDescription(const char* path, u8* inUserFolder)
{
    s64 size = -1;
    u8* image = path != nullptr ? LoadGameFile(path, FOLDER_FULL_PATH, &size, nullptr, 0) : nullptr;
    if (image == nullptr || size < SCENARIO_BLOCK_SIZE) {
        std::free(image);
        return nullptr;
    }
    char name[SCEN_NAME_SIZE];
    std::memcpy(name, image + offsetof(Scenario, descriptionName), sizeof name);
    name[SCEN_NAME_SIZE - 1] = 0;
    const u8 userFolder = image[offsetof(Scenario, descriptionInUserFolder)] != 0 ? 1 : 0;
    std::free(image);
    if (inUserFolder != nullptr)
        *inUserFolder = userFolder;
    if (name[0] == 0)
        return nullptr;   // the scenario has no description
    // The name becomes a path: it must stay inside its folder.
    if (!IsPlainFileName(name, SCEN_NAME_SIZE)) {
        DebugPrint("ERROR : LoadScenarioDescription %s name [%s] \n", path, name);
        return nullptr;
    }
    char file[GAME_PATH_SIZE];
    if (userFolder) {
        std::snprintf(file, sizeof file, "%s.ply", name);
    } else if (!AddLanguageExtension(name, file, sizeof file)) {
        return nullptr;
    }
    s64 textSize = -1;
    return reinterpret_cast<char*>(LoadGameFile(file, userFolder ? FOLDER_USER : FOLDER_SCEN,
                                                &textSize, nullptr, 0));
}

// Saving --------------------------------------------------------------------------

namespace {

bool IsEmptyText(const char* entry)
{
    return entry == nullptr || std::strcmp(entry, "FREE") == 0;
}

// Frees the unmarked texts 1..999 of a slot, then moves the others down into the gaps.
// rename(from, to) is called for every text moved.
template <typename Rename>
void CompactTextSlot(int slot, const bool (&used)[TEXTS_PER_SLOT], Rename rename)
{
    char** texts = gTextTable[slot];
    for (int i = 1; i < TEXTS_PER_SLOT; ++i) {
        if (!used[i] || IsEmptyText(texts[i])) {
            std::free(texts[i]);
            texts[i] = nullptr;
        }
    }
    int next = 1;   // lowest empty index
    for (int i = 1; i < TEXTS_PER_SLOT; ++i) {
        if (texts[i] == nullptr)
            continue;
        if (next < i) {
            texts[next] = texts[i];
            texts[i] = nullptr;
            rename(i, next);
        }
        ++next;
    }
}

template <typename Visit>
void ForEachNamedUnit(Visit visit)
{
    for (int player = 0; player < MAX_PLAYERS; ++player)
        for (int slot = 0; slot < MAX_UNITS; ++slot) {
            Unit* unit = GetUnitPtr(player, slot);
            if (IsUnitSlotInUse(unit) && (unit->flags & UF_SCENARIO_NAME))
                visit(unit);
        }
}

template <typename Visit>
void ForEachScenarioCell(Visit visit)
{
    for (int y = 0; y < SCEN_MAX_HEIGHT; ++y)
        for (int x = 0; x < SCEN_MAX_WIDTH; ++x)
            visit(&gScenario.hexes[y][x]);
}

void RecountScenarioUnits()
{
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        int core = 0;
        int scenario = 0;
        CountPlayerUnitsByKind(player, &core, &scenario);
        gScenario.players[player].coreUnits = s16(core);
        gScenario.players[player].scenarioUnits = s16(scenario);
    }
}

// Writes the units of one kind, player by player, in slot order.
bool WriteScenarioUnits(int file, bool scenarioUnits)
{
    for (int player = 0; player < MAX_PLAYERS; ++player) {
        const ScenarioPlayer& p = gScenario.players[player];
        if ((scenarioUnits ? p.scenarioUnits : p.coreUnits) == 0)
            continue;
        for (int slot = 0; slot < MAX_UNITS; ++slot) {
            const Unit* unit = GetUnitPtr(player, slot);
            if (!IsUnitSlotInUse(unit) || ((unit->flags & UF_SCENARIO) != 0) != scenarioUnits)
                continue;
            // The map object and what the other side sees are made again when the file
            // loads: the file holds neither, so a scenario saved unchanged stays the same.
            Unit record = *unit;
            record.equipmentPtr = 0;
            record.mapObject = -1;
            record.visibility = 0;
            if (!WriteGameFile(file, &record, sizeof record))
                return false;
        }
    }
    return true;
}

}  // namespace

void CompactScenarioTexts()
{
    static bool used[TEXTS_PER_SLOT];

    // 1. Unit names (slot 7).
    std::memset(used, 0, sizeof used);
    ForEachNamedUnit([](Unit* unit) {
        if (unit->nameId < TEXTS_PER_SLOT)
            used[unit->nameId] = true;
    });
    CompactTextSlot(TEXT_SCEN_UNITS, used, [](int from, int to) {
        ForEachNamedUnit([=](Unit* unit) {
            if (unit->nameId == from)
                unit->nameId = u16(to);
        });
    });

    // 2. Hex names (slot 5, stored as index + 1), and the title wherever it stands: the
    // title may live at another index than 0, and must not be freed as an unused name.
    std::memset(used, 0, sizeof used);
    ForEachScenarioCell([](ScenarioHex* cell) {
        if (cell->nameId >= 1 && cell->nameId <= TEXTS_PER_SLOT)
            used[cell->nameId - 1] = true;
    });
    if (static_cast<unsigned>(gScenario.titleId) < TEXTS_PER_SLOT)
        used[gScenario.titleId] = true;
    CompactTextSlot(TEXT_SCENARIO, used, [](int from, int to) {
        ForEachScenarioCell([=](ScenarioHex* cell) {
            if (cell->nameId == from + 1)
                cell->nameId = u16(to + 1);
        });
        if (gScenario.titleId == from)
            gScenario.titleId = s16(to);
    });
}

bool SaveScenario(const char* path, bool writeDescription)
{
    // 1. Texts without gaps, so the file lines match the ids.
    CompactScenarioTexts();
    const int file = path != nullptr ? CreateGameFile(path) : -1;
    if (file < 0)
        return false;

    // 2. The block with fresh counts, then the scenario units, then the core units.
    RecountScenarioUnits();
    // The current air points and air level are rolled and set when the file loads.
    static Scenario image;
    image = gScenario;
    for (ScenarioPlayer& player : image.players)
        player.airPoints = 0;
    image.airLevel = image.startAirLevel;
    if (!WriteGameFile(file, &image, sizeof image) || !WriteScenarioUnits(file, true)
        || !WriteScenarioUnits(file, false)) {
        AbandonGameFile(file);
        return false;
    }
    if (!CommitGameFile(file))
        return false;

    // 3. Texts and description beside it.
    if (!SaveScenarioText(path))
        return false;
    if (!writeDescription)
        return true;
    char name[SCEN_NAME_SIZE];
    std::memcpy(name, gScenario.descriptionName, sizeof name);
    name[SCEN_NAME_SIZE - 1] = 0;
    char plyName[GAME_PATH_SIZE];
    char plyPath[GAME_PATH_SIZE];
    if (!IsPlainFileName(name, SCEN_NAME_SIZE)
        || std::snprintf(plyName, sizeof plyName, "%s.ply", name) >= int(sizeof plyName)
        || !MakeUserPath(plyName, plyPath)) {
        DebugPrint("ERROR : SaveScenario description name [%s] \n", name);
        return false;
    }
    return WritePlyFile(plyPath);
}

// The scenario list ---------------------------------------------------------------

namespace {

FileListEntry gScenarioFiles[MAX_SCENARIO_LIST];

char* CopyHeapText(const char* text)
{
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

int CountScenarioPlayers(const ScenarioPlayer* players)
{
    int count = 0;
    for (int player = 0; player < MAX_PLAYERS; ++player)
        if (players[player].nations[0] != 0)
            ++count;
    return count;
}

// Compares without regard to case (ASCII letters only, as file titles are).
int CompareTitles(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const int ca = std::tolower(static_cast<unsigned char>(*a));
        const int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

void FreeScenarioListEntry(ScenarioListEntry& entry)
{
    std::free(entry.title);
    std::free(entry.fileName);
    std::free(entry.description);
    entry.title = entry.fileName = entry.description = nullptr;
}

// Adds one .scn file of folder to the list when the filter accepts it.
void AddScenarioListEntry(const char* folder, const char* fileName, bool userFolder, int playerCount)
{
    char path[GAME_PATH_SIZE];
    if (std::snprintf(path, sizeof path, "%s%s", folder, fileName) >= int(sizeof path))
        return;
    static u8 info[SCENARIO_INFO_SIZE];
    if (!LoadScenarioInfo(path, info)) {
        DebugPrint("ERROR : Failed to load scenario description for %s \n", path);
        return;
    }
    const u8 hidden = info[offsetof(Scenario, hidden)];
    ScenarioListEntry& entry = gScenarioList[gScenarioCount];
    std::memcpy(entry.players, info + offsetof(Scenario, players), sizeof entry.players);
    const int total = CountScenarioPlayers(entry.players);
    if (playerCount != 0 && total != playerCount) {
        DebugPrint("Error: numPlayers = %d, totalPlayers = %d\n", playerCount, total);
        return;
    }
    if ((playerCount != 0 && hidden) || (hidden && !userFolder))
        return;
    char title[256];
    if (!LoadScenarioTitle(path, title, sizeof title))
        return;
    entry.fileName = CopyHeapText(fileName);
    entry.title = CopyHeapText(title);
    if (entry.title == nullptr || entry.fileName == nullptr) {
        FreeScenarioListEntry(entry);
        return;
    }
    entry.description = LoadScenarioDescription(path, &entry.descriptionInUserFolder);
    ++gScenarioCount;
}

}  // namespace

void BuildScenarioList(int playerCount)
{
    FreeScenarioList();
    gScenarioCount = 0;
    const char* folders[2] = {gScenDir, gUserDir};
    for (int f = 0; f < 2; ++f) {
        const int room = MAX_SCENARIO_LIST - gScenarioCount;
        if (room <= 0)
            break;   // the list is full: the remaining files are not offered
        const int count = ListFiles(gScenarioFiles, room, folders[f], "*.scn", false);
        if (count == 0)
            DebugPrint("ERROR : No *.scn files in directory %s!\n", folders[f]);
        for (int i = 0; i < count && gScenarioCount < MAX_SCENARIO_LIST; ++i)
            AddScenarioListEntry(folders[f], gScenarioFiles[i].name, f == 1, playerCount);
        FreeFileList(gScenarioFiles, count);
    }
    // Stable: equal titles keep their order.
    std::stable_sort(gScenarioList, gScenarioList + gScenarioCount,
                     [](const ScenarioListEntry& a, const ScenarioListEntry& b) {
                         return CompareTitles(a.title, b.title) < 0;
                     });
}

void FreeScenarioList()
{
    for (ScenarioListEntry& entry : gScenarioList)
        FreeScenarioListEntry(entry);
}
