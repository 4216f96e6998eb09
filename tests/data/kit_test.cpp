// kit_test.cpp -- the whole data kit, built by mkdata into a temporary program folder and
// read back through the game's own loaders.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ai/ai_concentrations.h"
#include "ai/ai_turn.h"
#include "game/air_missions.h"
#include "game/archive.h"
#include "game/campaign_progress.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "game/weather.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "tests/data/kit_folder.h"

namespace {

// Compared with an equipment's startYear when the missions of a nation are gathered, so only
// bombers available from the first year count there.
constexpr int KIT_FIRST_YEAR = 100;   // the kit's first generation: 2000, stored from 1900

// The printf formats among the texts, with the conversions the screens pass them.
const std::map<std::pair<int, int>, std::string> kFormats = {
    {{TEXT_GUI, 218}, "s"},  {{TEXT_GUI, 219}, "ds"}, {{TEXT_GUI, 220}, "sdd"},
    {{TEXT_GUI, 316}, "ss"}, {{TEXT_GUI, 509}, "d"},  {{TEXT_GUI, 575}, "dd"},
    {{TEXT_GUI, 580}, "d"},  {{TEXT_GUI, 581}, "d"},  {{TEXT_GUI, 582}, "d"},
};

// The numbers written before the word "turns" in a text, as digits or as English words.
std::vector<int> TurnCountsNamedIn(const std::string& text)
{
  // The position of a word is its value, so the order must stay as it is. The match is exact and
  // in lower case, and twenty is the highest number known as a word.
  static const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
                                       "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen",
                                       "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  std::vector<int> out;
  // In "within fourteen turns" the match is at 15, the space before the number at 6, so begin is 7
  // and the word is the 8 characters "fourteen". The search goes on one character after each
  // match, so a text may name several counts.
  for (size_t at = text.find(" turns"); at != std::string::npos; at = text.find(" turns", at + 1)) {
    // A number that opens the text has no space before it: rfind then gives npos, and adding 1
    // wraps to 0, the start of the text.
    const size_t begin = text.rfind(' ', at - 1) + 1;
    const std::string word = text.substr(begin, at - begin);
    if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) {
      out.push_back(std::atoi(word.c_str()));
      continue;
    }
    // A word that is no known number, as in "several turns", adds nothing to the result.
    for (int n = 0; n < int(std::size(kWords)); ++n)
      if (word == kWords[n])
        out.push_back(n);
  }
  return out;
}

// Gives each test the kit as a running game would have it: the program folder set, the paths made,
// the global texts and the equipment table loaded through the game's own loaders. These are global
// tables, so they are filled before each test and emptied after it. Archives, scenarios and
// scenario lists are not part of this; a test that needs one opens and releases it itself.
class DataKitTest : public ::testing::Test {
protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so no test reads half-loaded tables.
  void SetUp() override
  {
    ASSERT_FALSE(Game().empty()) << "mkdata failed";
    plat::SetProgramFolder(Game().c_str());
    ASSERT_TRUE(InitGamePaths());
    ASSERT_TRUE(InitGlobalText());
    ASSERT_TRUE(LoadEquipmentFile((Game() + "ZRequip.eqp").c_str()));
  }
  // Runs even when SetUp stopped early, so these calls must also cope with tables that were never
  // filled.
  void TearDown() override
  {
    ClearEquipmentTable();
    FreeAllText();
    plat::SetProgramFolder(nullptr);
  }
  static const std::string& Game() { return KitProgramFolder(); }
};

TEST_F(DataKitTest, EveryTextIdTheScreensUseHasAText)
{
  // A lone dash counts as a text nobody wrote, except for id 414, where the dash is the text
  // itself.
  for (int id = 0; id <= 597; ++id) {
    const std::string text = TextOf(TEXT_GUI, id);
    EXPECT_FALSE(text.empty() || (text == "-" && id != 414)) << "GUI " << id;
  }
  for (int id = 0; id <= 528; ++id)
    EXPECT_STRNE(TextOf(TEXT_NAMES, id), "") << "name " << id;
  for (int id : {0, 5, 19, 26, 27, 28, 30, 43})
    EXPECT_STRNE(TextOf(TEXT_MISC, id), "") << "misc " << id;
  EXPECT_GE(gTipCount, 30);
  EXPECT_STRNE(TextOf(TEXT_EQUIPMENT, 0), "");   // the start-screen banner
  EXPECT_LE(std::strlen(TextOf(TEXT_EQUIPMENT, 0)), 47u);
}

TEST_F(DataKitTest, OnlyTheFormatTextsHoldConversions)
{
  // The conversions are compared in order as well as in kind: "sdd" means a string and then two
  // integers. A text with another order would make printf read its arguments as the wrong types.
  for (int slot : {TEXT_EQUIPMENT, TEXT_GUI, TEXT_NAMES, TEXT_MISC, TEXT_TIPS}) {
    for (int id = 0; id < TEXTS_PER_SLOT; ++id) {
      const auto format = kFormats.find({slot, id});
      const std::string expected = format == kFormats.end() ? "" : format->second;
      EXPECT_EQ(KitTextConversions(TextOf(slot, id)), expected) << "slot " << slot << " id " << id;
      // Stricter than the comparison above: a text that is no format may not hold a percent sign
      // at all, not even one that converts nothing, as in "100%".
      if (format == kFormats.end()) {
        EXPECT_EQ(std::strchr(TextOf(slot, id), '%'), nullptr) << "slot " << slot << " id " << id;
      }
    }
  }
}

TEST_F(DataKitTest, QuickSaveNamesAreSafeFileNames)
{
  for (int id : {449, 450}) {
    const std::string name = TextOf(TEXT_GUI, id);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 20u);
    // Only letters, digits and the underscore pass, which rules out spaces, dots and path
    // separators.
    for (const char c : name)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << "GUI " << id << ": " << name;
  }
}

TEST_F(DataKitTest, EveryEquipmentRecordIsValidAndNamed)
{
  // One icon name per line, with blank lines and lines starting with # skipped. If the list cannot
  // be opened the set stays empty and the icon checks below fail.
  std::set<std::string> icons;
  {
    std::ifstream list(std::string(KORVANE_SOURCE_DIR) + "/data/icons.txt");
    for (std::string line; std::getline(list, line);)
      if (!line.empty() && line[0] != '#')
        icons.insert(line);
  }
  int valid = 0;
  std::set<int> classes;
  // Starts at 1 because entry 0 is no equipment; its text is the banner of the start screen.
  for (int id = 1; id < gEquipmentCount; ++id) {
    const Equipment& e = gEquipment[id];
    if (!(e.flags & EQUIP_VALID))
      continue;
    ++valid;
    classes.insert(e.equipClass);
    // A record carries its own table index, and the two must agree.
    EXPECT_EQ(int(e.equipIndex), id);
    EXPECT_GE(e.equipClass, CLASS_INFANTRY) << id;
    EXPECT_STRNE(TextOf(TEXT_EQUIPMENT, id), "") << id;
    EXPECT_STRNE(TextOf(TEXT_EQUIPMENT, id), "-") << id;
    // strnlen stops at the size of the field, so a name that fills it without a terminator is
    // still measured within bounds. The icon is required, while the move icon below may be empty.
    const size_t iconLength = strnlen(e.iconName, EQUIP_NAME_SIZE);
    EXPECT_TRUE(iconLength >= 1 && iconLength <= 8) << id;
    EXPECT_TRUE(icons.count(e.iconName)) << "icon " << e.iconName << " not in data/icons.txt";
    EXPECT_LE(strnlen(e.moveIconName, EQUIP_NAME_SIZE), 8u) << id;
    if (e.moveIconName[0]) {
      EXPECT_TRUE(icons.count(e.moveIconName)) << "move icon " << e.moveIconName;
    }
    EXPECT_TRUE(e.startMonth >= 1 && e.startMonth <= 12) << id;
    EXPECT_GE(e.range, 1) << id;
    EXPECT_GT(e.value, 0) << id;
    // Compares two truth values, so it fails both for an aircraft that moves on the ground and for
    // a ground unit that moves by air.
    EXPECT_EQ(e.medium == MEDIUM_AIR, e.moveMode == MOVEMODE_AIR) << id;
    // A ship whose move mode cannot enter the sea never leaves its port.
    if (e.equipClass >= CLASS_UBOAT && e.moveMode < MOVE_COST_MODES) {
      // A cost of 255 marks terrain the move mode cannot enter. The bound on moveMode in the
      // condition keeps the lookup inside the cost table.
      EXPECT_NE(gMoveCostTable[TERRAIN_OCEAN][e.moveMode][0], 255) << "ship " << id;
    }
  }
  EXPECT_GT(valid, 0);
  for (int c = CLASS_INFANTRY; c < CLASS_COUNT; ++c)
    EXPECT_TRUE(classes.count(c)) << "no equipment of class " << c;
  // These must be in the list whether or not an equipment record names them.
  for (const char* fallback : {"tbd", "gp20", "i30", "gen20", "ac23us"})
    EXPECT_TRUE(icons.count(fallback)) << fallback;
}

// Every nation can embark, fly its missions and buy the classes the purchase screen offers.
TEST_F(DataKitTest, EveryNationHasAPlayableArmy)
{
  const int kBuyClasses[] = {CLASS_INFANTRY, CLASS_TANK, CLASS_RECON, CLASS_ANTITANK,
                             CLASS_ARTILLERY, CLASS_AIR_DEFENSE, CLASS_HELICOPTER};
  int fullArmies = 0;
  for (int nation = 1; nation < MAX_EQUIP_NATIONS; ++nation) {
    // Equipment ids start at 1, so 0 here means that the nation has no such transport.
    EXPECT_NE(gAirTransByNation[nation], 0) << nation;
    EXPECT_NE(gSeaTransByNation[nation], 0) << nation;
    std::set<int> buyable;
    // Distinct start years stand for tank generations: tanks of 100, 100 and 110 give two. A
    // nation with three or more counts as a full army, and at least six nations must reach that.
    std::set<int> tankYears;
    u8 missions = 0;
    bool supply = false;
    for (int id = 1; id < gEquipmentCount; ++id) {
      const Equipment& e = gEquipment[id];
      if (!(e.flags & EQUIP_VALID) || e.nation != nation)
        continue;
      if (!(e.flags & EQUIP_NO_BUY))
        buyable.insert(e.equipClass);
      if (e.equipClass == CLASS_TANK)
        tankYears.insert(e.startYear);
      // airMission is a bit mask, and the masks of several bombers add up: 0x0E from one and 0xF0
      // from another give 0xFE. The check after the loop wants bits 1 to 7 set and ignores bit 0.
      if (e.equipClass == CLASS_TAC_BOMBER && e.startYear == KIT_FIRST_YEAR)
        missions |= e.airMission;
      supply = supply || (e.flags & EQUIP_SUPPLY);
    }
    for (int c : kBuyClasses)
      EXPECT_TRUE(buyable.count(c)) << "nation " << nation << " cannot buy class " << c;
    // Strike, air-defence strike, reconnaissance, cover, patrol, transport and drop.
    EXPECT_EQ(missions & 0xFE, 0xFE) << "nation " << nation;
    EXPECT_TRUE(supply) << nation;
    fullArmies += tankYears.size() >= 3 ? 1 : 0;
  }
  EXPECT_GE(fullArmies, 6);
}

// A file that cannot be opened gives an empty vector, which the caller's size check then reports.
std::vector<u8> ReadWhole(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every effect the interface and the equipment play, and the music, as 22050 Hz 16-bit mono.
TEST_F(DataKitTest, EverySoundTheGameNamesIsThere)
{
  // The interface's own effects are 1 to 5; equipment sounds are offset by kind. A fireSound of 7
  // is effect 2007, read from WAVN/2007.wav. The set drops sounds that several records share.
  std::set<int> effects = {1, 2, 3, 4, 5};
  for (int id = 1; id < gEquipmentCount; ++id) {
    const Equipment& e = gEquipment[id];
    if (!(e.flags & EQUIP_VALID))
      continue;
    EXPECT_TRUE(e.fireSound > 0 && e.moveSound > 0 && e.deathSound > 0) << id;
    effects.insert(2000 + e.fireSound);
    effects.insert(1000 + e.moveSound);
    effects.insert(3000 + e.deathSound);
  }
  std::vector<std::string> files;
  for (int effect : effects)
    files.push_back(std::to_string(effect));
  for (const char* track : {"cgp", "wgp", "credit"})
    files.push_back(track);
  for (const std::string& name : files) {
    const std::vector<u8> image = ReadWhole(Game() + "WAVN/" + name + ".wav");
    // An ASSERT, because the checks below read fixed header offsets up to 34. A plain WAV header
    // takes 44 bytes, so a file must be longer to hold any sound.
    ASSERT_GT(image.size(), 44u) << name;
    EXPECT_TRUE(plat::IsValidWavImage(image.data(), u32(image.size()))) << name;
    EXPECT_EQ(image[22] | image[23] << 8, 1) << name;                            // mono
    // The fields are little-endian: 22050 is 0x5622, stored as the bytes 0x22, 0x56, 0x00.
    EXPECT_EQ(image[24] | image[25] << 8 | image[26] << 16, 22050) << name;      // rate
    EXPECT_EQ(image[34], 16) << name;                                            // bits
    // Effects are named by number and music tracks by letters, so the first character tells them
    // apart and the tracks escape the size limit.
    if (std::isdigit(static_cast<unsigned char>(name[0]))) {
      EXPECT_LE(image.size(), 799987u) << name;   // an effect loads whole
    }
  }
}

// The unit shapes are the art's: once the archive holds any of them, it must hold them all.
TEST_F(DataKitTest, ArchiveHoldsEveryUnitShapeOnceTheArtExists)
{
  ASSERT_TRUE(OpenArchive((Game() + "ZRDAT.dat").c_str(), 4));
  std::ifstream list(std::string(KORVANE_SOURCE_DIR) + "/data/icons.txt");
  std::vector<std::string> missing;
  int present = 0;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    ArchiveHandle* member = OpenArchiveFile((line + ".s16").c_str());
    if (member != nullptr) {
      ++present;
      CloseArchiveFile(member);
    } else {
      missing.push_back(line);
    }
  }
  CloseArchive();
  // With no shape present the archive was built without the art, and the test passes. The message
  // reads missing[0] only when the check fails, and then the list has an entry.
  if (present > 0) {
    EXPECT_TRUE(missing.empty()) << missing.size() << " unit shapes missing, first " << missing[0];
  }
}

// What a scenario must turn out to be once loaded: its number of players and the size of its map
// in hexes.
struct KitScenario {
    const char* file;
    int players;
    int width;
    int height;
};

// The scenario tests below all run over this table. The list test also counts its two-player rows,
// seven here, and expects exactly one scenario for four players, so a new row can change what that
// test must expect.
const KitScenario kScenarios[] = {
    {"signal.scn", 2, 20, 16},
    {"valmar.scn", 2, 45, 40},
    {"delta4.scn", 4, 34, 28},
    {"c1ridge.scn", 2, 20, 16},
    {"c2north.scn", 2, 45, 40},
    {"c2marlen.scn", 2, 45, 40},
    {"c3varda.scn", 2, 45, 40},
    {"c4pass.scn", 2, 45, 40},
};

bool IsWater(int terrain) { return terrain == TERRAIN_OCEAN || terrain == TERRAIN_LAKE; }

// A kit scenario as a single game starts it.
void LoadKitScenario(const char* file, char (&path)[GAME_PATH_SIZE])
{
    // Several scenarios are loaded one after another in the same process, so whatever the last one
    // left in the turn, campaign, result and prestige globals is set back first.
    gTurn = 1;
    gCampaignActive = 0;
    gCampaignBlock = 0;
    gForcedResultSide = RESULT_SIDE_NONE;
    for (s32& percent : gPrestigePercent)
        percent = 100;
    // Without this, units of the scenario before could be counted as units of this one.
    ClearUnitTable();
    ASSERT_TRUE(MakeScenPath(file, path));
    ASSERT_TRUE(LoadScenario(path, false, true));
}

bool IsShip(const Unit* unit)
{
    // Relies on the ship classes being numbered without a gap from CLASS_UBOAT to
    // CLASS_LIGHT_CRUISER. Ships still in reserve do not count.
    const int c = GetOwnEquipmentClass(unit);
    return unit->status == US_ON_MAP && c >= CLASS_UBOAT && c <= CLASS_LIGHT_CRUISER;
}

// Each scenario loads with its map and texts, both sides have targets, nobody has won at
// the start, and every player's units stand where their kind can.
TEST_F(DataKitTest, EveryScenarioLoadsAndIsOpenAtTheStart)
{
    for (const KitScenario& kit : kScenarios) {
        SCOPED_TRACE(kit.file);
        char path[GAME_PATH_SIZE];
        LoadKitScenario(kit.file, path);
        // An ASSERT that fails in the helper returns from the helper only. This check ends the
        // test before it reads a scenario that did not load.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(int(gMap.width), kit.width);
        EXPECT_EQ(int(gMap.height), kit.height);
        EXPECT_STRNE(TextOf(TEXT_SCENARIO, 0), "");
        // A modern war: the briefing shows a year of this century.
        EXPECT_GE(GetDisplayedYear(gScenario.startYear), 2000);
        // Starts at 1 so that the 0 expected below can only come from the loader.
        u8 inUserFolder = 1;
        char* description = LoadScenarioDescription(path, &inUserFolder);
        EXPECT_NE(description, nullptr);
        EXPECT_EQ(inUserFolder, 0);
        // "within fourteen turns": what the description promises is what the scenario has.
        if (description != nullptr)
            for (int turns : TurnCountsNamedIn(description))
                EXPECT_EQ(turns, int(gScenario.totalTurns)) << description;
        // The caller owns the description. free accepts null, so a failed load needs no case of
        // its own.
        std::free(description);

        int players = 0;
        for (int player = 0; player < MAX_PLAYERS; ++player) {
            const ScenarioPlayer& record = gScenario.players[player];
            // A first nation of 0 marks a player entry the scenario does not use.
            if (record.nations[0] == 0)
                continue;
            ++players;
            EXPECT_GT(int(record.prestige), 0);
            // The army's value is charged at the start: something is left to spend.
            EXPECT_GT(int(gPrestige[player]), 0) << "player " << player;
            EXPECT_GT(int(record.maxAirPoints), 0);
            int onMap = 0;
            int reserves = 0;
            for (int slot = 0; slot < MAX_UNITS; ++slot) {
                const Unit* unit = GetUnitPtr(player, slot);
                if (!IsUnitSlotInUse(unit))
                    continue;
                const Equipment& type = gEquipment[unit->ownEquipment];
                EXPECT_EQ(type.nation, record.nations[0]);
                EXPECT_TRUE(unit->flags & UF_SCENARIO);
                // A reserve has no hex yet, so the position checks are skipped for it. It must
                // arrive by the last turn, or it would never enter the game.
                if (unit->status == US_RESERVE) {
                    ++reserves;
                    EXPECT_LE(unit->arrivalTurn, gScenario.totalTurns);
                    continue;
                }
                ++onMap;
                // An ASSERT, because the coordinates index the hex array on the next line, row
                // first.
                ASSERT_TRUE(unit->x >= 0 && unit->x < gMap.width && unit->y >= 0 && unit->y < gMap.height);
                const int terrain = gMap.hexes[unit->y][unit->x].terrain;
                // The air transport is numbered among the classes from CLASS_UBOAT up, so it has
                // to be excluded by name.
                const bool naval = type.equipClass >= CLASS_UBOAT && type.equipClass != CLASS_AIRTRANS;
                // The comparison works both ways: a land unit on water fails, and so does a ship
                // on any hex that is not ocean or lake, a port included.
                if (type.medium == MEDIUM_SURFACE) {
                    EXPECT_EQ(IsWater(terrain), naval) << TextOf(TEXT_EQUIPMENT, unit->ownEquipment);
                }
            }
            EXPECT_GT(onMap, 3) << "player " << player;
            EXPECT_GT(reserves, 0) << "player " << player;
            // One hex in which the player may deploy is enough.
            bool deploys = false;
            for (int y = 0; y < gMap.height; ++y)
                for (int x = 0; x < gMap.width; ++x)
                    deploys = deploys || GetHexDeployPlayer(ScenarioCellPtr(x, y)) == player;
            EXPECT_TRUE(deploys) << "player " << player;
        }
        EXPECT_EQ(players, kit.players);
        for (int side = 0; side < 2; ++side) {
            EXPECT_GT(gVictoryHexCount[side], 0) << "side " << side;
            EXPECT_EQ(CountVictoryHexes(side), 0) << "side " << side;
        }
        EXPECT_EQ(CheckVictory(), RESULT_NONE);
    }
    ClearUnitTable();
}

// The computer sends ships only toward marked naval hexes: a computer player with ships on
// the map finds one among its targets, so its ships get attack orders on the first turn.
TEST_F(DataKitTest, EveryComputerPlayersShipsAreSentToANavalTarget)
{
    int ships = 0;
    for (const KitScenario& kit : kScenarios) {
        SCOPED_TRACE(kit.file);
        char path[GAME_PATH_SIZE];
        LoadKitScenario(kit.file, path);
        if (HasFatalFailure())
            return;
        for (int player = 0; player < MAX_PLAYERS; ++player) {
            if (!IsPlayerInGame(player))
                continue;
            // Set for the player being planned before the three planning steps run, and put back
            // to -1 after the last player so that later tests find no computer player set.
            gAiPlayer = s16(player);
            AnalyseConcentrations(player);
            PlanAttackTargets(player);
            PlanAttackOrders(player);
            for (int slot = 0; slot < MAX_UNITS; ++slot) {
                const Unit* unit = GetUnitPtr(player, slot);
                if (!IsShip(unit))
                    continue;
                ++ships;
                EXPECT_EQ(int(unit->aiOrder), int(AI_ORDER_ATTACK))
                    << "player " << player << " " << TextOf(TEXT_EQUIPMENT, unit->ownEquipment);
            }
        }
        gAiPlayer = -1;
    }
    // Keeps the test from passing without having checked anything, should no scenario have a ship
    // on the map.
    EXPECT_GT(ships, 0);
    ClearUnitTable();
}

// The air menu never opens with nothing to buy: before the start's roll of three four-sided
// dice, which adds at least 3, each player has the points of the cheapest mission its air
// force flies.
TEST_F(DataKitTest, EveryPlayerCanBuyAnAirMissionWhateverTheDice)
{
    constexpr int LEAST_ROLL = 3;
    constexpr int kMenuMissions[] = {MISSION_RECON, MISSION_AD_STRIKE, MISSION_STRIKE, MISSION_AIR_COVER};
    for (const KitScenario& kit : kScenarios) {
        SCOPED_TRACE(kit.file);
        char path[GAME_PATH_SIZE];
        LoadKitScenario(kit.file, path);
        if (HasFatalFailure())
            return;
        for (int player = 0; player < MAX_PLAYERS; ++player) {
            if (!IsPlayerInGame(player))
                continue;
            // 0 means that no mission has been found yet, so the first one flown is taken whatever
            // it costs. With costs of 12, 8 and 10 the value goes 12, 8, 8. Still 0 after the
            // loop, it shows that the player has no mission aircraft.
            int cheapest = 0;
            for (int type : kMenuMissions)
                if (FindMissionAircraftType(player, type) != NO_MISSION_AIRCRAFT
                    && (cheapest == 0 || gAirMissionCost[type] < cheapest))
                    cheapest = gAirMissionCost[type];
            ASSERT_GT(cheapest, 0) << "player " << player << " has no mission aircraft";
            // If the cheapest mission costs 10, the player needs 7 base points, since three dice
            // showing 1 each add 3.
            EXPECT_GE(GetBaseAirPoints(player) + LEAST_ROLL, cheapest) << "player " << player;
        }
    }
    ClearUnitTable();
}

TEST_F(DataKitTest, ScenarioListOffersTheKitByPlayerCount)
{
    int twoPlayer = 0;
    for (const KitScenario& kit : kScenarios)
        twoPlayer += kit.players == 2 ? 1 : 0;
    BuildScenarioList(2);
    EXPECT_EQ(gScenarioCount, twoPlayer);
    // The list is global, so it is released before it is built again for another player count.
    FreeScenarioList();
    BuildScenarioList(4);
    // An ASSERT, because the next lines read entry 0.
    ASSERT_EQ(gScenarioCount, 1);
    EXPECT_STREQ(gScenarioList[0].fileName, "delta4.scn");
    EXPECT_NE(gScenarioList[0].description, nullptr);
    FreeScenarioList();
}

}  // namespace
