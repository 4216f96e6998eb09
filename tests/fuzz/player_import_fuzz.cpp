// player_import_fuzz.cpp -- the player settings import: whatever the text holds, it sets
// only the per-turn prestige and the air transports of the scenario players, and the
// current player to one of them.
#include <cstring>
#include <string>
#include <vector>

#include "game/equipment_import.h"
#include "game/player.h"
#include "game/scenario.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void SetUpPlayerImport()
{
  ClearFuzzLog();
}

// The scenario block with the fields the import may set blanked.
std::vector<u8> ScenarioWithoutImportedFields()
{
  Scenario copy = gScenario;
  for (ScenarioPlayer& player : copy.players) {
    std::memset(player.turnPrestige, 0, sizeof player.turnPrestige);
    player.airTransports = 0;
  }
  return FuzzBytesOf(&copy, sizeof copy);
}

FuzzResult RunPlayerImport(const u8* data, size_t size)
{
  ClearFuzzLog();
  ClearScenario();
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    gScenario.players[p].nations[0] = u8(1 + p);
    gScenario.players[p].prestige = 100 * (p + 1);
    gScenario.players[p].airTransports = 2;
  }
  gCurrentPlayer = 1;
  const std::vector<u8> before = ScenarioWithoutImportedFields();
  if (!SetImportImage(data, size)) {
    CheckFuzzRefusalLogged("SetImportImage");
    return FUZZ_REFUSED;
  }
  ImportPlayerLines();
  FreeImportFile();
  FuzzCheck(gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS, "the current player is no player");
  FuzzCheck(ScenarioWithoutImportedFields() == before, "the import changed more than its fields");
  return FUZZ_LOADED;
}

void PlayerImportSeeds(FuzzSeeds* out)
{
  const char* texts[] = {
      "player 0\nprestige_start 300\nprestige_bucket 1.20 2.30 5.100\nreplacement 3\r\n"
      "player 2\r\nprestige_start 50\r\nprestige_bucket 0.10 29.5\r\n",
      "prestige_start 7\nplayer 9\nreplacement 1\nplayer 3 replacement 4\n",
  };
  for (const char* text : texts)
    out->push_back(std::vector<u8>(text, text + std::strlen(text)));
}

const FuzzRegistration gPlayerImport{{"player_import", SetUpPlayerImport, RunPlayerImport, PlayerImportSeeds}};

}  // namespace
