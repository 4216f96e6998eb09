// sim_game.h -- what the simulator's ways of playing share: the options and a game's outcome.
#pragma once

#include <string>

#include "platform/types.h"

struct SimOptions {
  std::string folder;
  std::string scenario;
  s32 seed = 1;
  int games = 1;
  int passiveSide = -1;
  bool quiet = false;
  bool trace = false;      // every unit on the map at the end of each turn
  bool fog = false;        // the computer plays under the fog of war
  bool script = false;     // every player is a scripted human instead of the computer
  int hostPlayers = 0;     // host a network game for this many machines
  u16 joinPort = 0;        // join the network game at this loopback port
  std::string portFile;    // where the host writes the port it listens on
  std::string resultFile;  // where the outcome line goes too
  std::string record;      // record a replay of the game as this file
  std::string playback;    // play this replay file back instead of a game
  std::string campaign;    // play this campaign (.cam of the scenario folder) instead
  int campaignSave = 0;    // save the campaign after this many scenarios, and play the save on
  int lossPercent = 0;     // network: DATA lost on its way to this machine's game
  int duplicatePercent = 0;
  u32 netSeconds = 900;    // network: the longest a game may take
};

struct GameOutcome {
  int result = 0;
  int side = 0;
  int turn = 0;
  u64 hash = 0;
  u64 sharedHash = 0;
};

// The outcome line ("game 1: <result> ...; state hash <hex>; shared hash <hex>"), printed and
// written to the result file.
void ReportOutcome(const SimOptions& o, int game, const GameOutcome& outcome);
// The shared hash just before a turn change, as "turn end: shared hash H": printed and
// written to the result file.
void ReportTurnEnd(const SimOptions& o, u64 sharedHash);
// The shared hash at the start of a turn, as "turn T player P: shared hash H", unless quiet.
void ReportTurnHash(const SimOptions& o);
// The whole game that the options ask for; false when it could not be played.
bool PlayNetworkGame(const SimOptions& o);
bool PlayCampaigns(const SimOptions& o);
// Plays the started scenario, every player by the computer, until it is decided or its
// turns run out; out gets the result, its side, the turn and the state hash.
void PlayStartedScenario(const SimOptions& o, GameOutcome* out);
// The name of a scenario result ("brilliant victory" .. "loss", "none").
const char* ResultName(int result);
bool PlayReplayBack(const SimOptions& o);
