// save_fuzz.cpp -- saved games of every kind (plain and quick saves, campaign saves, e-mail
// games): a refused file leaves the running game exactly as it was; an accepted one gives
// a game whose tables hold only ids they can look up, and that saves and loads again to
// the same file.
//
// Input: one option byte (bit 0: an e-mail game, whose four player names follow the
// file), then the saved game and, after FUZZ_PART_SEPARATOR, the campaign file a campaign
// save names (the seeds name SCENZR/fuzz.cam; without the part a copy of the kit's campaign
// stands there, since a campaign save is checked against its campaign).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/campaign_progress.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/state_hash.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

std::string gBaseline;        // the kit game every input is loaded over
bool gBaselineDirty = true;   // an accepted input replaced it

struct GameState {
  u64 hash;
  std::vector<u8> map, spots, leaders, dossiers, prestige, progress, email, title;
  std::vector<std::string> texts;
  s16 campaignBlock;
  u8 campaignActive;
  bool operator==(const GameState&) const = default;
};

GameState TakeState()
{
  GameState s{HashGameState(),
              FuzzBytesOf(&gMap, sizeof gMap),
              FuzzBytesOf(gSpotMap, sizeof gSpotMap),
              FuzzBytesOf(gLeaders, sizeof gLeaders),
              FuzzBytesOf(gDossiers, sizeof gDossiers),
              FuzzBytesOf(gPrestige, sizeof gPrestige),
              FuzzBytesOf(&gCampaignProgress, sizeof gCampaignProgress),
              FuzzBytesOf(gEmailPlayerNames, sizeof gEmailPlayerNames),
              FuzzBytesOf(gSaveTitle, sizeof gSaveTitle),
              {},
              gCampaignBlock,
              gCampaignActive};
  for (int slot : {TEXT_UNIT_NAMES, TEXT_SCENARIO, TEXT_SCEN_UNITS})
    for (int i = 0; i < TEXTS_PER_SLOT; ++i)
      s.texts.push_back(gTextTable[slot][i] != nullptr ? gTextTable[slot][i] : "<null>");
  return s;
}

std::vector<u8> KitCampaign()
{
  return ReadKitFile("SCENZR/valmarcamp.cam");
}

void SetUpSave()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
  PutFuzzFile("SCENZR/fuzz.cam", KitCampaign());
  StartFuzzKitGame("signal.scn");
  gBaseline = FuzzScratchFolder() + "SAVE/baseline.sav";
  SaveGameToFile(gBaseline.c_str(), false, false);
  gBaselineDirty = true;
}

void CheckAcceptedGame()
{
  FuzzCheck(gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS && gPlayerTable[gCurrentPlayer].inGame,
            "the current player is not in the game");
  for (int player = 0; player < MAX_PLAYERS; ++player)
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit* unit = GetUnitPtr(player, slot);
      if (!IsUnitSlotInUse(unit))
        continue;
      FuzzCheck(unit->owner == player && unit->slot == slot, "a unit in another player's slot");
      FuzzCheck(unit->status == US_RESERVE || unit->status == US_ON_MAP, "a unit of no status");
      FuzzCheck(unit->status != US_ON_MAP
                    || (unit->x >= 0 && unit->x < SCEN_MAX_WIDTH && unit->y >= 0 && unit->y < SCEN_MAX_HEIGHT),
                "a unit on the map outside the hex table");
      FuzzCheck(unit->ownEquipment < gEquipmentCount && unit->currentEquipment < gEquipmentCount
                    && unit->transportEquipment < gEquipmentCount, "a unit of equipment outside the table");
      FuzzCheck(unit->nation <= 20 && unit->nameId < TEXTS_PER_SLOT, "a unit of no nation or name");
    }
  for (int slot : {TEXT_UNIT_NAMES, TEXT_SCENARIO, TEXT_SCEN_UNITS})
    for (int i = 0; i < TEXTS_PER_SLOT; ++i)
      if (const char* text = gTextTable[slot][i])
        FuzzCheck(std::strlen(text) <= size_t(MAX_TEXT_RUN), "a saved text longer than its slot takes");
}

FuzzResult RunSave(const u8* data, size_t size)
{
  ClearFuzzLog();
  if (size == 0)
    return FUZZ_REFUSED;
  if (gBaselineDirty) {
    FuzzCheck(LoadGameFromFile(gBaseline.c_str(), false), "the kit game does not load");
    gBaselineDirty = false;
  }
  const bool email = (data[0] & 1) != 0;
  const std::vector<std::vector<u8>> parts = SplitFuzzParts(data + 1, size - 1, 2);
  PutFuzzFile("SAVE/fuzz.sav", parts[0]);
  PutFuzzFile("SCENZR/fuzz.cam", parts.size() > 1 ? parts[1] : KitCampaign());
  const std::string path = FuzzScratchFolder() + "SAVE/fuzz.sav";
  std::free(ReadSaveTitle(path.c_str()));
  ClearFuzzLog();
  const GameState before = TakeState();
  if (!LoadGameFromFile(path.c_str(), email)) {
    CheckFuzzRefusalLogged("LoadGameFromFile");
    FuzzCheck(TakeState() == before, "a refused saved game changed the running game");
    return FUZZ_REFUSED;
  }
  gBaselineDirty = true;
  CheckAcceptedGame();
  // Saved again and loaded, it saves to the same file.
  const std::string once = FuzzScratchFolder() + "SAVE/once.sav";
  const std::string twice = FuzzScratchFolder() + "SAVE/twice.sav";
  FuzzCheck(SaveGameToFile(once.c_str(), gCampaignActive != 0, email), "a loaded game cannot be saved");
  FuzzCheck(LoadGameFromFile(once.c_str(), email), "a loaded game saved again does not load");
  FuzzCheck(SaveGameToFile(twice.c_str(), gCampaignActive != 0, email), "a reloaded game cannot be saved");
  FuzzCheck(ReadFuzzFile("SAVE/once.sav") == ReadFuzzFile("SAVE/twice.sav"),
            "a saved game changes each time it is loaded and saved");
  return FUZZ_LOADED;
}

std::vector<u8> SeedOf(bool email, const std::vector<u8>& save)
{
  std::vector<u8> seed = {u8(email ? 1 : 0)};
  seed.insert(seed.end(), save.begin(), save.end());
  return seed;
}

// A game of each kit scenario at its first turn as a plain save, one as an e-mail game and
// one as a campaign save.
void SaveSeeds(FuzzSeeds* out)
{
  for (const char* scenario : {"signal.scn", "valmar.scn", "delta4.scn"}) {
    StartFuzzKitGame(scenario);
    const std::string path = FuzzScratchFolder() + "SAVE/seed.sav";
    if (SaveGameToFile(path.c_str(), false, false))
      out->push_back(SeedOf(false, ReadFuzzFile("SAVE/seed.sav")));
  }
  std::snprintf(gEmailPlayerNames[0], EMAIL_NAME_SIZE, "anna");
  std::snprintf(gEmailPlayerNames[1], EMAIL_NAME_SIZE, "jean");
  const std::string path = FuzzScratchFolder() + "SAVE/seed.eml";
  if (SaveGameToFile(path.c_str(), false, true))
    out->push_back(SeedOf(true, ReadFuzzFile("SAVE/seed.eml")));
  gCampaignActive = 1;
  gCampaignBlock = 0;
  std::snprintf(gCampaignProgress.camFileName, CAMPAIGN_FILE_NAME_SIZE, "fuzz.cam");
  const std::string quick = FuzzScratchFolder() + "SAVE/seed.csv";
  if (SaveGameToFile(quick.c_str(), true, false))
    out->push_back(SeedOf(false, ReadFuzzFile("SAVE/seed.csv")));
  gCampaignActive = 0;
  std::memset(&gCampaignProgress, 0, sizeof gCampaignProgress);
  std::memset(gEmailPlayerNames, 0, sizeof gEmailPlayerNames);
  gBaselineDirty = true;
}

const FuzzRegistration gSave{{"save", SetUpSave, RunSave, SaveSeeds}};

}  // namespace
