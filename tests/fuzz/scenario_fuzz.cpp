// scenario_fuzz.cpp -- a scenario with its text files, map and description, as the
// scenario list and a scenario start read them: a refused scenario leaves the running one
// (block, units, texts, map) as it was; an accepted one keeps every index in its table.
//
// Input: one option byte (bit 0: the first scenario of a campaign), then the .scn, its _m
// and _u texts, its map and its description text, split at FUZZ_PART_SEPARATOR. The .scn
// is USERZR/fuzz.scn; the seeds name the map "fuzz" and the description "fuzzdesc" (a
// SCENZR text file and a USERZR .ply), though a mutated name may reach the kit's maps.
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "tests/fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

const char* const kKitScenarios[] = {"signal", "valmar", "delta4"};

std::string gBaseline;       // the kit scenario every input is loaded over
bool gBaselineDirty = true;  // an accepted input replaced it

struct GameState {
  std::vector<u8> scenario, units, map, players;
  std::vector<std::string> texts;
  bool operator==(const GameState&) const = default;
};

// The unit table without the map-object links, which a load makes afresh.
std::vector<u8> UnitBytes()
{
  std::vector<u8> bytes = FuzzBytesOf(gUnitTable, sizeof gUnitTable);
  for (size_t at = offsetof(Unit, mapObject); at + 2 <= bytes.size(); at += sizeof(Unit))
    bytes[at] = bytes[at + 1] = 0xFF;
  return bytes;
}

GameState TakeState()
{
  GameState s{FuzzBytesOf(&gScenario, sizeof gScenario), UnitBytes(), FuzzBytesOf(&gMap, sizeof gMap),
              FuzzBytesOf(gPlayerTable, sizeof gPlayerTable), {}};
  for (int slot : {TEXT_SCENARIO, TEXT_SCEN_UNITS})
    for (int i = 0; i < TEXTS_PER_SLOT; ++i)
      s.texts.push_back(gTextTable[slot][i] != nullptr ? gTextTable[slot][i] : "<null>");
  return s;
}

// The kit's scenarios move out of the scenario folder, so that the list holds only the
// input; their maps stay, and so do the description texts.
void SetUpScenario()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
  const std::string& scratch = FuzzScratchFolder();
  std::error_code error;
  fs::create_directories(scratch + "base", error);
  // Every scenario of the kit, the campaign's too.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch + "SCENZR", error))
    if (entry.path().extension() == ".scn")
      names.push_back(entry.path().stem().string());
  for (const std::string& name : names)
    for (const char* suffix : {".scn", "_m.txt", "_u.txt", "_m.deu", "_u.deu", "_m.fra", "_u.fra"})
      fs::rename(scratch + "SCENZR/" + name + suffix, scratch + "base/" + name + suffix, error);
  gBaseline = scratch + "base/signal.scn";
  gBaselineDirty = true;
}

void CheckAcceptedScenario()
{
  for (int player = 0; player < MAX_PLAYERS; ++player)
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit* unit = GetUnitPtr(player, slot);
      if (!IsUnitSlotInUse(unit))
        continue;
      const bool reserveHex = unit->x == RESERVE_HEX_X && unit->y == RESERVE_HEX_Y && unit->status != US_ON_MAP;
      FuzzCheck(reserveHex || (unit->x >= 0 && unit->x < gMap.width && unit->y >= 0 && unit->y < gMap.height)
                    || unit->status != US_ON_MAP, "a unit on the map outside the map");
      FuzzCheck(unit->currentEquipment < gEquipmentCount && unit->ownEquipment < gEquipmentCount,
                "a unit of equipment outside the table");
      FuzzCheck(unit->owner == player && unit->slot == slot, "a unit in another player's slot");
      FuzzCheck(unit->status <= US_ON_MAP && unit->nation <= 20, "a unit of no status or nation");
      FuzzCheck(unit->nameId < TEXTS_PER_SLOT, "a unit name outside its slot");
    }
  for (int y = 0; y < SCEN_MAX_HEIGHT; ++y)
    for (int x = 0; x < SCEN_MAX_WIDTH; ++x)
      FuzzCheck(IsScenarioHexCellValid(gScenario.hexes[y][x]), "a hex cell out of range");
  FuzzCheck(gScenario.weather <= 3 && gScenario.startMonth >= 1 && gScenario.startMonth <= 12,
            "weather or month out of range");
  FuzzCheck(gMap.width >= 1 && gMap.width <= MAP_MAX_WIDTH && gMap.height >= 1 && gMap.height <= MAP_MAX_HEIGHT,
            "a map of no size");
  CheckFuzzTextSlot(TEXT_SCENARIO, -1);
  CheckFuzzTextSlot(TEXT_SCEN_UNITS, -1);
}

// What the scenario list reads of the file: its players, title and description.
void ReadForTheList(const std::string& path)
{
  u8 info[SCENARIO_INFO_SIZE];
  LoadScenarioInfo(path.c_str(), info);
  char title[256];
  if (LoadScenarioTitle(path.c_str(), title, sizeof title))
    FuzzCheck(std::strlen(title) <= MAX_TEXT_RUN, "a title longer than a text");
  u8 userFolder = 0;
  std::free(LoadScenarioDescription(path.c_str(), &userFolder));
  BuildScenarioList(0);
  FuzzCheck(gScenarioCount >= 0 && gScenarioCount <= 1, "the list holds what the folder does not");
  FreeScenarioList();
  gScenarioCount = 0;
}

FuzzResult RunScenario(const u8* data, size_t size)
{
  ClearFuzzLog();
  if (size == 0)
    return FUZZ_REFUSED;
  if (gBaselineDirty) {
    FuzzCheck(LoadScenario(gBaseline.c_str(), false, true), "the kit scenario does not load");
    gBaselineDirty = false;
  }
  const bool campaignStart = (data[0] & 1) != 0;
  const std::vector<std::vector<u8>> parts = SplitFuzzParts(data + 1, size - 1, 5);
  const char* const files[] = {"USERZR/fuzz.scn", "USERZR/fuzz_m.txt", "USERZR/fuzz_u.txt", "SCENZR/fuzz.map",
                               "SCENZR/fuzzdesc.txt"};
  for (size_t i = 0; i < 5; ++i)
    if (i < parts.size())
      PutFuzzFile(files[i], parts[i]);
    else
      RemoveFuzzFile(files[i]);
  if (parts.size() > 4)
    PutFuzzFile("USERZR/fuzzdesc.ply", parts[4]);
  const std::string path = FuzzScratchFolder() + files[0];
  ReadForTheList(path);
  ClearFuzzLog();
  const GameState before = TakeState();
  if (!LoadScenario(path.c_str(), campaignStart, true)) {
    CheckFuzzRefusalLogged("LoadScenario");
    FuzzCheck(TakeState() == before, "a refused scenario changed the running game");
    return FUZZ_REFUSED;
  }
  gBaselineDirty = true;
  CheckAcceptedScenario();
  return FUZZ_LOADED;
}

// Each kit scenario with its own texts, map and description, renamed as the input's.
void ScenarioSeeds(FuzzSeeds* out)
{
  for (const char* name : kKitScenarios) {
    std::vector<u8> scn = ReadKitFile(std::string("SCENZR/") + name + ".scn");
    if (scn.size() < SCENARIO_BLOCK_SIZE)
      continue;
    Scenario block;
    std::memcpy(&block, scn.data(), sizeof block);
    char mapFile[SCEN_NAME_SIZE + 4];
    std::snprintf(mapFile, sizeof mapFile, "%s", block.mapName);
    StripExtension(mapFile);
    const std::vector<u8> map = ReadKitFile(std::string("SCENZR/") + mapFile + ".map");
    const std::vector<u8> desc = ReadKitFile(std::string("SCENZR/") + block.descriptionName + ".txt");
    std::snprintf(block.mapName, sizeof block.mapName, "fuzz");
    std::snprintf(block.descriptionName, sizeof block.descriptionName, "fuzzdesc");
    std::memcpy(scn.data(), &block, sizeof block);
    std::vector<u8> seed = {u8(out->size() % 2)};   // one of them a campaign start
    const std::vector<u8> parts = JoinFuzzParts({scn, ReadKitFile(std::string("SCENZR/") + name + "_m.txt"),
                                                 ReadKitFile(std::string("SCENZR/") + name + "_u.txt"), map, desc});
    seed.insert(seed.end(), parts.begin(), parts.end());
    out->push_back(seed);
  }
}

const FuzzRegistration gScenarioTarget{{"scenario", SetUpScenario, RunScenario, ScenarioSeeds}};

}  // namespace
