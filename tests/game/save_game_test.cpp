// save_game_test.cpp -- saved games on a small game made in code: the layout, the round
// trip, the tails of the three kinds, the title, and damaged files that must be refused
// without a byte of the running game changing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/army.h"
#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/dossier.h"
#include "game/game_files.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "game/weather.h"
#include "net/session.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "shell/frame_loop.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/damaged_images.h"
#include "tests/support/fixture_scenario.h"
#include "tests/support/temp_folder.h"

namespace {

// Copies raw memory, so two snapshots compare byte for byte, padding included.
std::vector<u8> BytesOf(const void* data, size_t size)
{
  const u8* bytes = static_cast<const u8*>(data);
  return std::vector<u8>(bytes, bytes + size);
}

// Feeds the text through the game's own reader, where each line becomes one entry counted from 0:
// "Old Mill" is entry 1 of the scenario slot.
void SetTexts(int slot, const std::string& text)
{
  ReadTextImage(slot, reinterpret_cast<const u8*>(text.data()), text.size());
}

// Writes the index with each text, so an entry that moved to another slot number shows as a
// difference even when its words are the same.
std::string SlotTexts(int slot)
{
  std::string all;
  for (int i = 0; i < TEXTS_PER_SLOT; ++i)
    if (gTextTable[slot][i] != nullptr)
      all += std::to_string(i) + "=" + gTextTable[slot][i] + "\n";
  return all;
}

// Everything a load replaces, with the units' sprite links blanked (a load makes them anew).
struct GameSnapshot {
  std::vector<u8> units, scenario, players, leaders, dossiers, spot, map, bridges, prestige;
  std::string texts;
  std::vector<s32> globals;

  // Copies the live tables rather than pointing at them, so a snapshot stays valid while a later
  // load overwrites the game.
  static GameSnapshot Take()
  {
    GameSnapshot s;
    s.units = BytesOf(gUnitTable, sizeof gUnitTable);
    for (size_t at = 0; at < s.units.size(); at += sizeof(Unit)) {
      // Sets both bytes of the 16-bit link, and clears the path slot, in every record, free ones
      // included. Without this a correct reload would differ from the saved game merely because
      // its sprites got other numbers.
      s.units[at + offsetof(Unit, mapObject)] = s.units[at + offsetof(Unit, mapObject) + 1] = 0xFF;
      s.units[at + offsetof(Unit, pathSlot)] = 0;
    }
    s.scenario = BytesOf(&gScenario, sizeof gScenario);
    s.players = BytesOf(gPlayerTable, sizeof gPlayerTable);
    s.leaders = BytesOf(gLeaders, sizeof gLeaders);
    s.dossiers = BytesOf(gDossiers, sizeof gDossiers);
    s.spot = BytesOf(gSpotMap, sizeof gSpotMap);
    s.map = BytesOf(&gMap, sizeof gMap);
    s.bridges = BytesOf(gBridgeState, sizeof gBridgeState);
    s.prestige = BytesOf(gPrestige, sizeof gPrestige);
    s.texts = SlotTexts(TEXT_SCENARIO) + "|" + SlotTexts(TEXT_SCEN_UNITS) + "|" + SlotTexts(TEXT_UNIT_NAMES)
              + "|" + std::string(gEmailPlayerNames[0]) + "|" + gEmailPlayerNames[1];
    s.globals = {gCurrentPlayer, gCurrentUnit, gScrollX, gScrollY, gViewSide, gCampaignActive, gTurn,
                 gWeather, gNextWeather, gWeatherSpell, gRosterPurchasePhase, gCampaignBlock,
                 gPrestigePercent[0], gPrestigePercent[1]};
    return s;
  }

  // The first table that differs, or "" when none does.
  std::string DifferenceFrom(const GameSnapshot& o) const
  {
    if (units != o.units) return "units";
    if (scenario != o.scenario) return "scenario";
    if (players != o.players) return "players";
    if (leaders != o.leaders) return "leaders";
    if (dossiers != o.dossiers) return "dossiers";
    if (spot != o.spot) return "spot map";
    if (map != o.map) return "map";
    if (bridges != o.bridges) return "bridges";
    if (prestige != o.prestige) return "prestige";
    if (texts != o.texts) return "texts";
    if (globals != o.globals) return "globals";
    return "";
  }
};

// Where the variable blocks of a written save begin.
struct SaveLayout {
  size_t texts[3];
  size_t unitCount;
  size_t units;
  size_t spot;
  size_t tail;
};

// Steps over each block by the counts and lengths stored in the file. It checks no bounds, so give
// it only a save that was just written, not a damaged one.
SaveLayout WalkSave(const std::vector<u8>& file)
{
  SaveLayout layout{};
  size_t at = SAVE_HEAD_SIZE;
  for (size_t& table : layout.texts) {
    table = at;
    u16 count = 0;
    // Copied out with memcpy because texts of odd length leave the following fields at odd
    // offsets.
    std::memcpy(&count, &file[at], 2);
    at += 2;
    for (int i = 0; i < count; ++i) {
      s16 length = 0;
      std::memcpy(&length, &file[at + 2], 2);
      // An entry is a 2-byte index, a 2-byte length and the text without a terminator, so "Hill
      // Fight" takes 4 + 10 = 14 bytes.
      at += 4 + size_t(length);
    }
  }
  layout.unitCount = at;
  u16 units = 0;
  std::memcpy(&units, &file[at], 2);
  layout.units = at + 2;
  layout.spot = layout.units + units * sizeof(Unit);
  layout.tail = layout.spot + sizeof gSpotMap;
  return layout;
}

// Overwrites part of the image in place without growing it. Callers name T outright, since it sets
// how many bytes are written: a bare 5 would be an int and spill 2 bytes over the field after a
// 16-bit one.
template <typename T>
void Put(std::vector<u8>& file, size_t at, T value)
{
  std::memcpy(&file[at], &value, sizeof value);
}

// A two-player game on a 12 x 10 map: named hexes and units, a player-given name, a
// leader, dossiers, prestige, weather, a blown bridge and a spot map, on turn 3.
class SaveGameFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The empty files bring the two folders into being before InitGamePaths looks at the program
    // folder.
    temp.Put("SCENZR/keep", std::string());
    temp.Put("SAVE/keep", std::string());
    plat::SetProgramFolder(temp.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
    // These tables are globals that outlive a test, so whatever the previous one left is cleared
    // before the new game is built.
    FreeAllText();
    ClearLeaderTable();
    ClearDossiers();
    SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
    for (int id = 1; id <= 3; ++id) {
      DefineFixtureEquipment(id, {});
      // Equipment 1 and 2 belong to nation 3 and equipment 3 to nation 7, matching the nations
      // given to players 0 and 1 below.
      gEquipment[id].nation = u8(id == 3 ? 7 : 3);
    }
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    SetFixtureScenarioPlayer(0, 3);
    SetFixtureScenarioPlayer(1, 7);
    gScenario.totalTurns = 12;
    gScenario.startYear = 94;
    std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "hills");
    SetFixtureVictoryHex(4, 4, 1);
    SetFixtureHexOwner(4, 4, 1);
    // A load reads the map file as well as the save, so it has to exist under the name in
    // gScenario.mapName. It is written after the victory hex and its owner are set.
    ASSERT_TRUE(WriteMapFile(temp.Join("SCENZR/hills.map").c_str()));

    SetTexts(TEXT_SCENARIO, "Hill Fight\nOld Mill\nKest\n");
    SetTexts(TEXT_SCEN_UNITS, "1st Guards\n2nd Rifles\n");
    ScenarioCellPtr(4, 4)->nameId = 2;
    AddUnit(0, 1, 2, 2);
    Unit* named = AddUnit(0, 2, 3, 5);
    // With this flag nameId is an index into the scenario's unit names, so 1 gives "2nd Rifles".
    named->flags |= UF_SCENARIO_NAME;
    named->nameId = 1;
    Unit* renamed = AddUnit(0, 1, 1, 1);
    // The player-given name lives in its own text slot; 21 leaves room for the 11 letters and the
    // terminator. The unit finds it through the entry number AllocText returned.
    const int entry = AllocText(TEXT_UNIT_NAMES, 21);
    std::strcpy(gTextTable[TEXT_UNIT_NAMES][entry], "Iron Wolves");
    renamed->flags |= UF_PLAYER_NAME;
    renamed->nameId = u16(entry);
    renamed->experience = 230;
    renamed->level = 2;
    renamed->visibility = 3;
    // A unit in reserve stands on a special hex and not on the map, so the save is tested with a
    // position that is no real map hex.
    Unit* reserve = AddUnit(0, 1, RESERVE_HEX_X, RESERVE_HEX_Y);
    reserve->status = US_RESERVE;
    Unit* leader = AddUnit(1, 3, 8, 4);
    // The number stored in the unit is one more than the index in the leader table: leader 2 goes
    // with gLeaders[1][1].
    leader->leader = 2;
    gLeaders[1][1] = Leader{LEADER_IN_USE, {}, 17, 20, 1};
    AddUnit(1, 3, 9, 6)->strength = 4;

    gCurrentPlayer = 0;
    gCurrentUnit = 0;
    gTurn = 3;
    gViewSide = 0;
    gScrollX = 40;
    gScrollY = 80;
    gWeather = WEATHER_RAIN;
    gNextWeather = WEATHER_RAIN;
    gWeatherSpell = 2;
    gPrestige[0] = 450;
    gPrestige[1] = 120;
    // The values from here on are chosen to be unlike a cleared table, so a field that the save or
    // the load skips shows up as a difference.
    gPrestigePercent[1] = 150;
    gBridgeState[3] = 1;
    gSpotMap[4][5].spot[1] = 9;
    SetDossierLeaderName(0, "Halvard Storm");
    gDossiers[1].kills[2] = 5;
    std::snprintf(gSaveTitle, sizeof gSaveTitle, "Turn three, before the river");
    std::memset(gEmailPlayerNames, 0, sizeof gEmailPlayerNames);
    // Started last so that messages from building the game do not count as messages of a load.
    StartLogCapture();
  }
  // A campaign load leaves gCampaignActive at 1, which would leak into the next test. The program
  // folder is reset here while temp still exists, since members are destroyed after TearDown.
  void TearDown() override
  {
    StopLogCapture();
    FreeAllText();
    gCampaignActive = 0;
    plat::SetProgramFolder(nullptr);
  }

  // Gives the unit the nation of its equipment and the equipment id as nameId. Units with a name
  // of their own get flag and nameId replaced by the caller afterwards.
  Unit* AddUnit(int player, int equipment, int x, int y)
  {
    Unit* unit = PlaceFixtureUnit(player, equipment, x, y);
    unit->nation = gEquipment[equipment].nation;
    unit->nameId = u16(equipment);
    unit->facing = 3;
    return unit;
  }

  // Writes the running game and returns the full path. A failed save marks the test as failed but
  // does not stop it, and the path comes back all the same.
  std::string Save(const std::string& name, bool campaign = false, bool email = false)
  {
    const std::string path = temp.Join("SAVE/" + name);
    EXPECT_TRUE(SaveGameToFile(path.c_str(), campaign, email));
    return path;
  }

  TempFolder temp;
};

TEST_F(SaveGameFiles, LayoutMatchesTheFileFormat)
{
  // Save returns a full path while temp.Get wants one inside the folder, hence the substr.
  const std::vector<u8> file = temp.Get(Save("layout.sav").substr(temp.Path().size()));
  ASSERT_GT(file.size(), size_t(SAVE_HEAD_SIZE));
  EXPECT_EQ(file[50], 0);
  EXPECT_EQ(file[51], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&file[52]), "Turn three, before the river");
  EXPECT_EQ(file[302], 0);                                                       // current player
  EXPECT_EQ(std::memcmp(&file[306], gPlayerTable, sizeof gPlayerTable), 0);
  EXPECT_EQ(std::memcmp(&file[530], &gScenario, sizeof gScenario), 0);
  // Only the low byte of each number is checked, which is enough because the fixture's values are
  // all below 256.
  EXPECT_EQ(file[11880], 40);                                                    // scroll x
  EXPECT_EQ(file[11886], 3);                                                     // turn
  EXPECT_EQ(file[11888], WEATHER_RAIN);
  EXPECT_EQ(file[11922 + 3], 1);                                                 // blown bridge
  EXPECT_EQ(std::memcmp(&file[11966], gLeaders, sizeof gLeaders), 0);
  EXPECT_EQ(std::memcmp(&file[12686], gDossiers, sizeof gDossiers), 0);
  // The rest of the head must be zero. ASSERT stops at the first bad byte, where EXPECT could
  // print thousands of failures.
  for (size_t at = 17423; at < size_t(SAVE_HEAD_SIZE); ++at)
    ASSERT_EQ(file[at], 0) << at;
  // Text tables: slot 5 first, its entries as index, length, bytes.
  EXPECT_EQ(file[27422], 3);
  EXPECT_EQ(file[27424], 0);
  EXPECT_EQ(file[27426], 10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[27428]), 10), "Hill Fight");
  const SaveLayout layout = WalkSave(file);
  // Four units of player 0, the reserve among them, and two of player 1; free slots of the unit
  // table are not written.
  EXPECT_EQ(file[layout.unitCount], 6);
  EXPECT_EQ(layout.tail, file.size());   // a plain save has no tail
  // The sprite link is never written.
  s16 mapObject = 0;
  std::memcpy(&mapObject, &file[layout.units + offsetof(Unit, mapObject)], 2);
  EXPECT_EQ(mapObject, -1);
}

TEST_F(SaveGameFiles, LoadedGameEqualsTheSavedOneAndSavesTheSameBytes)
{
  // Taken before saving, so the comparison after the load would also catch a save that alters the
  // running game.
  const GameSnapshot saved = GameSnapshot::Take();
  const std::string first = Save("first.sav");

  // The running game changes in every table the file holds.
  gUnitTable[0][1].strength = 1;
  gUnitTable[1][0].status = US_FREE;
  SetTexts(TEXT_SCEN_UNITS, "Other\n");
  // Frees "Iron Wolves", so the load has to allocate the name again and not just find it still
  // there.
  FreeText(TEXT_UNIT_NAMES, 0);
  gLeaders[1][1].ability = 30;
  gTurn = 9;
  gScrollX = 0;
  gWeather = WEATHER_FAIR;
  gPrestige[0] = 1;
  gBridgeState[3] = 0;
  gSpotMap[4][5].spot[1] = 0;
  gDossiers[0].commanderName[0] = 'X';
  // A second victory hex that the load must wipe out: gVictoryHexCount[0] has to come back as 1.
  ScenarioCellPtr(1, 1)->bits |= HEX_VICTORY;
  // The snapshot does not hold this flag, so it is checked on its own after the load.
  gFogOfWar = 0;   // as a game of computers only left it

  ClearLogCapture();
  ASSERT_TRUE(LoadGameFromFile(first.c_str(), false));
  EXPECT_FALSE(LogContains("LoadGame"));
  EXPECT_EQ(GameSnapshot::Take().DifferenceFrom(saved), "");
  EXPECT_STREQ(GetUnitName(&gUnitTable[0][2]), "Iron Wolves");
  EXPECT_STREQ(GetUnitName(&gUnitTable[0][1]), "2nd Rifles");
  EXPECT_EQ(gIAm, 0);                  // the one human player
  EXPECT_EQ(gFogOfWar, 1);             // who plays under the fog of war
  // The file holds -1 for the sprite, so a valid number here shows that the load made a new one.
  EXPECT_GE(gUnitTable[0][0].mapObject, 0);
  EXPECT_EQ(gVictoryHexCount[0], 1);   // the victory lists are rebuilt

  const std::string second = Save("second.sav");
  // Saving again compares the whole files, a second check that does not rely on which globals
  // GameSnapshot happens to list.
  EXPECT_EQ(temp.Get("SAVE/first.sav"), temp.Get("SAVE/second.sav"));
  (void)second;
}

// The tail follows the kind: campaign saves add the block and progress, e-mail games the
// names; the loader reads the tail its kind names and nothing else.
TEST_F(SaveGameFiles, EachKindCarriesItsTail)
{
  gCampaign = MakeTestCampaign(5);
  ASSERT_TRUE(SaveCampaignFile(temp.Join("SCENZR/war.cam").c_str()));
  // Emptied after it is written, so the 5 blocks seen after the campaign load can only have come
  // from war.cam.
  gCampaign = Campaign{};
  gCampaignBlock = 4;
  std::snprintf(gCampaignProgress.camFileName, sizeof gCampaignProgress.camFileName, "war.cam");
  gCampaignProgress.visited[2] = 1;
  std::snprintf(gEmailPlayerNames[0], EMAIL_NAME_SIZE, "Anna");
  std::snprintf(gEmailPlayerNames[1], EMAIL_NAME_SIZE, "Boris");
  const std::string plain = Save("plain.sav");
  const std::string campaign = Save("camp.csv", true);
  const std::string email = Save("mail.eml", false, true);
  // The kinds differ only in the tail: 2 bytes of block number plus 16247 of progress for a
  // campaign, 84 bytes for the e-mail names.
  EXPECT_EQ(plat::GetFileSize(campaign.c_str()), plat::GetFileSize(plain.c_str()) + 2 + 16247);
  EXPECT_EQ(plat::GetFileSize(email.c_str()), plat::GetFileSize(plain.c_str()) + 84);

  struct Case {
    const char* what;
    const std::string& path;
    bool email;
    bool loads;
  };
  // Read with the wrong kind, a plain save ends before the names and an e-mail save has 84 bytes
  // left over; both must be refused. The campaign row stays last because the checks after the loop
  // look at what it loaded.
  const Case cases[] = {
      {"plain", plain, false, true},
      {"plain read as e-mail", plain, true, false},
      {"e-mail read as plain", email, false, false},
      {"e-mail", email, true, true},
      {"campaign", campaign, false, true},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so the values checked after the loop were brought in by the last load
    // and not left by the code above.
    gCampaignActive = 0;
    gCampaignBlock = 0;
    gCampaignProgress = CampaignProgress{};
    std::memset(gEmailPlayerNames, 0, sizeof gEmailPlayerNames);
    ClearLogCapture();
    EXPECT_EQ(LoadGameFromFile(c.path.c_str(), c.email), c.loads) << c.what;
    if (!c.loads) {
      EXPECT_TRUE(LogContains("ERROR : In LoadGame at 5")) << c.what;
    }
  }
  // The last case loaded the campaign save.
  EXPECT_EQ(gCampaignActive, 1);
  EXPECT_EQ(gCampaignBlock, 4);
  EXPECT_EQ(gCampaignProgress.visited[2], 1);
  EXPECT_STREQ(gCampaignProgress.camFileName, "war.cam");
  EXPECT_EQ(int(gCampaign.blockCount), 5);   // and its campaign file

  // Turns off the campaign that the last row switched on before an e-mail game is loaded.
  gCampaignActive = 0;
  ASSERT_TRUE(LoadGameFromFile(email.c_str(), true));
  EXPECT_STREQ(gEmailPlayerNames[1], "Boris");

  // A campaign save needs its campaign file, whole, and a block of that campaign.
  gCampaign = MakeTestCampaign(4);
  ASSERT_TRUE(SaveCampaignFile(temp.Join("SCENZR/war.cam").c_str()));
  // A file too short, one of 31944 zero bytes, and a whole campaign of 4 blocks. The last fails
  // because the save stands at block 4 and blocks count from 0, so 3 is its highest. The list is
  // built before the loop overwrites war.cam, so the third entry is still the good file.
  for (const std::vector<u8>& cam : {std::vector<u8>(100, 0), std::vector<u8>(31944, 0), temp.Get("SCENZR/war.cam")}) {
    temp.Put("SCENZR/war.cam", cam);
    gCampaignActive = 0;
    // Seven blocks match none of the files, so finding 7 afterwards proves the refused load left
    // the campaign alone.
    gCampaign = MakeTestCampaign(7);
    ClearLogCapture();
    EXPECT_FALSE(LoadGameFromFile(campaign.c_str(), false));
    EXPECT_TRUE(LogContains("ERROR : LoadGame"));
    EXPECT_EQ(gCampaignActive, 0);
    EXPECT_EQ(int(gCampaign.blockCount), 7);
  }
}

TEST_F(SaveGameFiles, TitleIsReadFromTheFileAndKeepsItsTerminator)
{
  std::memset(gSaveTitle, 'T', sizeof gSaveTitle);   // 250 characters: no room for the end
  const std::string path = Save("long.sav");
  // Cleared first, so a match with the returned title shows that ReadSaveTitle fills gSaveTitle
  // too.
  std::memset(gSaveTitle, 0, sizeof gSaveTitle);
  char* title = ReadSaveTitle(path.c_str());
  ASSERT_NE(title, nullptr);
  // One of the 250 characters gives way to the terminator, leaving 249.
  EXPECT_EQ(std::strlen(title), size_t(SAVE_TITLE_SIZE - 1));
  EXPECT_STREQ(gSaveTitle, title);
  // The returned title is the caller's own copy and is released with free, not delete.
  std::free(title);

  EXPECT_EQ(ReadSaveTitle(temp.Join("SAVE/none.sav").c_str()), nullptr);
  // The title ends at byte 302, so a file of 100 bytes cannot hold it.
  temp.Put("SAVE/short.sav", std::vector<u8>(100, 'x'));
  EXPECT_EQ(ReadSaveTitle(temp.Join("SAVE/short.sav").c_str()), nullptr);
}

// Damaged files: each is refused with its log line and the running game is untouched.
TEST_F(SaveGameFiles, DamagedSavesAreRefusedAndTheGameStaysAsItWas)
{
  const std::vector<u8> good = temp.Get(Save("good.sav").substr(temp.Path().size()));
  const SaveLayout at = WalkSave(good);
  // Shows that the undamaged file loads, and makes the baseline the state a load leaves behind.
  ASSERT_TRUE(LoadGameFromFile(temp.Join("SAVE/good.sav").c_str(), false));
  const GameSnapshot before = GameSnapshot::Take();

  struct Variant {
    std::string what;
    std::vector<u8> bytes;
  };
  std::vector<Variant> variants;
  // Cut at every block boundary, and a byte either side and in the middle of each block.
  const size_t bounds[] = {0, 52, 302, 306, 530, 11880, 11922, 11966, 12686, 17422, 17423, size_t(SAVE_HEAD_SIZE),
                           at.texts[1], at.texts[2], at.unitCount, at.units, at.units + sizeof(Unit), at.spot,
                           at.tail - 1};
  // Cuts that reach the full size are skipped, as at.tail - 1 + 1 would be: nothing is missing
  // there and the load would rightly succeed.
  for (size_t bound : bounds)
    for (size_t cut : {bound, bound + 1, bound + 33})
      if (cut < good.size())
        variants.push_back({"cut to " + std::to_string(cut), {good.begin(), good.begin() + long(cut)}});
  // Starts from a fresh copy of the good file each time, so every variant has exactly one fault
  // and a refusal can be traced to it.
  auto patched = [&](const std::string& what, auto&& edit) {
    std::vector<u8> bytes = good;
    edit(bytes);
    variants.push_back({what, bytes});
  };
  const size_t unit0 = at.units;
  patched("current player 5", [](auto& b) { Put<s16>(b, 302, 5); });
  // Within the range of player numbers, but the fixture only adds players 0 and 1.
  patched("current player not in game", [](auto& b) { Put<s16>(b, 302, 2); });
  patched("current unit 100", [](auto& b) { Put<s16>(b, 304, 100); });
  patched("player side 2", [](auto& b) { b[306 + offsetof(Player, side)] = 2; });
  patched("scenario nation 21", [](auto& b) { b[530 + offsetof(Scenario, players)] = 21; });
  // Nine bytes are the 8 characters and the terminator. The name is used to build a path, so it
  // must not lead out of the scenario folder.
  patched("map name outside the folder", [](auto& b) { std::memcpy(&b[530 + 11210], "../hills", 9); });
  patched("scroll past the map surface", [](auto& b) { Put<s16>(b, 11880, 4000); });
  patched("view side 3", [](auto& b) { b[11884] = 3; });
  patched("turn 0", [](auto& b) { Put<s16>(b, 11886, 0); });
  patched("weather 7", [](auto& b) { Put<s32>(b, 11888, 7); });
  patched("prestige 65000", [](auto& b) { Put<u16>(b, 11898, 65000); });
  // Leader records are 12 bytes, 15 to a player: 15 * 12 skips player 0, + 12 skips one record,
  // and + 8 is the name field of gLeaders[1][1], the leader in use.
  patched("leader name 1000", [](auto& b) { Put<s16>(b, 11966 + 15 * 12 + 12 + 8, 1000); });
  patched("text count 1001", [&](auto& b) { Put<u16>(b, at.texts[0], 1001); });
  patched("text index 1000", [&](auto& b) { Put<s16>(b, at.texts[0] + 2, 1000); });
  // The first entry takes 14 bytes after the 2-byte count, so this is the index of "Old Mill",
  // changed from 1 to 0 to collide with "Hill Fight".
  patched("text index repeated", [&](auto& b) { Put<s16>(b, at.texts[0] + 2 + 14, 0); });
  patched("text length 300", [&](auto& b) { Put<s16>(b, at.texts[0] + 4, 300); });
  patched("text length -1", [&](auto& b) { Put<s16>(b, at.texts[1] + 4, -1); });
  patched("unit count 401", [&](auto& b) { Put<u16>(b, at.unitCount, 401); });
  // Only six records follow, so a seventh would be read out of the spot map.
  patched("unit count one more", [&](auto& b) { Put<u16>(b, at.unitCount, 7); });
  patched("unit owner 4", [&](auto& b) { b[unit0 + offsetof(Unit, owner)] = 4; });
  patched("unit status free", [&](auto& b) { b[unit0 + offsetof(Unit, status)] = US_FREE; });
  patched("unit equipment 999", [&](auto& b) { Put<u16>(b, unit0 + offsetof(Unit, ownEquipment), 999); });
  patched("unit nation 30", [&](auto& b) { b[unit0 + offsetof(Unit, nation)] = 30; });
  patched("unit outside the hex table", [&](auto& b) { Put<s16>(b, unit0 + offsetof(Unit, x), 45); });
  // Aimed at the second record because that unit carries UF_SCENARIO_NAME, which makes its nameId
  // an index into the texts.
  patched("unit name 1000", [&](auto& b) { Put<u16>(b, unit0 + sizeof(Unit) + offsetof(Unit, nameId), 1000); });
  // The file must end exactly where its tail does; extra bytes are refused like missing ones.
  patched("a byte past the end", [](auto& b) { b.push_back(0); });
  variants.push_back({"zero length", {}});

  for (const Variant& v : variants) {
    temp.Put("SAVE/bad.sav", v.bytes);
    ClearLogCapture();
    EXPECT_FALSE(LoadGameFromFile(temp.Join("SAVE/bad.sav").c_str(), false)) << v.what;
    EXPECT_TRUE(LogContains("ERROR : In LoadGame at")) << v.what;
    // Every variant is compared with the same baseline and nothing is restored in between, so once
    // a bad load changes something, the variants after it report it too.
    EXPECT_EQ(GameSnapshot::Take().DifferenceFrom(before), "") << v.what;
  }

  // The files it needs: a missing map refuses the save as well.
  temp.Put("SCENZR/hills.map", std::vector<u8>(10, 0));
  ClearLogCapture();
  EXPECT_FALSE(LoadGameFromFile(temp.Join("SAVE/good.sav").c_str(), false));
  EXPECT_TRUE(LogContains("ERROR : In LoadGame at 5"));
  EXPECT_EQ(GameSnapshot::Take().DifferenceFrom(before), "");
  EXPECT_FALSE(LoadGameFromFile(temp.Join("SAVE/none.sav").c_str(), false));
  EXPECT_TRUE(LogContains("ERROR : Could not open file"));
}

// Random damage anywhere in the variable blocks: refused untouched, or loaded in range.
TEST_F(SaveGameFiles, RandomlyDamagedSavesNeverLoadOutOfRange)
{
  const std::vector<u8> good = temp.Get(Save("good.sav").substr(temp.Path().size()));
  const SaveLayout at = WalkSave(good);
  ASSERT_TRUE(LoadGameFromFile(temp.Join("SAVE/good.sav").c_str(), false));
  // The ranges cover the current player and unit, the start of the first text table, and the unit
  // count with the first bytes of the unit records.
  const std::vector<DamagedImage> variants =
      MakeDamagedImages(good, {{300, 310}, {at.texts[0], at.texts[0] + 24}, {at.unitCount, at.units + 70}},
                        0x5A7E, 1024, 48);
  for (const DamagedImage& v : variants) {
    temp.Put("SAVE/bad.sav", v.bytes);
    // Taken anew for each variant, because a damaged file that still loads replaces the running
    // game.
    const GameSnapshot before = GameSnapshot::Take();
    ClearLogCapture();
    // Both outcomes are allowed, since a changed byte may still be a legal value. A refusal must
    // leave the game as it was; a load must pass the range checks below.
    if (!LoadGameFromFile(temp.Join("SAVE/bad.sav").c_str(), false)) {
      EXPECT_TRUE(LogContains("ERROR : ")) << v.what;
      EXPECT_EQ(GameSnapshot::Take().DifferenceFrom(before), "") << v.what;
      continue;
    }
    for (int p = 0; p < MAX_PLAYERS; ++p)
      for (int s = 0; s < MAX_UNITS; ++s) {
        const Unit& u = gUnitTable[p][s];
        if (u.status == US_FREE)
          continue;
        const int equipment = u.currentEquipment;
        // This number indexes the equipment table, so one past its end would make later code read
        // outside it.
        ASSERT_LT(equipment, int(gEquipmentCount)) << v.what;
        ASSERT_EQ(u.owner, p) << v.what;
        // Only units on the map are held to its size; a reserve keeps its special hex.
        if (u.status == US_ON_MAP) {
          ASSERT_TRUE(u.x < gMapWidth && u.y < gMapHeight) << v.what;
        }
      }
    ASSERT_TRUE(gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS) << v.what;
  }
}

}  // namespace
