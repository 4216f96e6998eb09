// korvane-sim -- plays a scenario with the headless backend: computer against computer,
// scripted human players at one machine, or one machine of a network game over loopback.
//
//   korvane-sim <program folder> <scenario> [--seed N] [--games N] [--passive-side S] [--quiet]
//               [--trace] [--fog] [--script] [--record FILE]
//   korvane-sim <program folder> <scenario> (--host N --port-file FILE | --join PORT)
//               [--loss P] [--duplicate P] [--seconds N] [--seed N] [--result FILE] [--record FILE]
//   korvane-sim <program folder> --playback FILE [--result FILE]
//   korvane-sim <program folder> --campaign FILE.cam [--seed N] [--games N] [--campaign-save N]
//               [--quiet] [--trace]
//
// <scenario> is a file name in the program's scenario folder (".scn" may be left off) or a
// path. Every side is played by the computer, except that --passive-side leaves side S
// without any action; --fog keeps the fog of war on for the computer's turns, as in a game
// against a human (computer against computer otherwise plays without it); --script has
// every player played by a script of a human's clicks instead. --record keeps the game in a
// replay file, --playback plays one back. --host and --join make this program one machine
// of a network game of scripted players on 127.0.0.1: the host listens on a free port,
// writes it to the port file and starts once N machines are in; --loss and --duplicate drop
// or repeat that share of what reaches this machine. Per game it prints the result, the
// turn it was decided on, per-turn figures of the computer (its air missions among them), a
// hash of the units, scenario block and player table, and the hash of what every machine
// holds alike, so that two runs, or two machines, can be compared. --campaign plays a
// campaign of the scenario folder from its first block to its end (campaign_run.cpp);
// --campaign-save N saves it in the purchase phase after N scenarios, plays on, then loads
// the save and plays it to the end again: both ends must be the same.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ai/ai_turn.h"
#include "game/dice.h"
#include "game/dossier.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/state_hash.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/victory.h"
#include "net/replay.h"
#include "net/session.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "shell/startup.h"
#include "tools/korvane-sim/scripted_player.h"
#include "tools/korvane-sim/sim_game.h"

namespace {

constexpr int MAX_SIM_TURNS = 200;   // a guard: every scenario ends by its turn limit first

u32 WallMs()
{
  using namespace std::chrono;
  return u32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool ParseArgs(int argc, char** argv, SimOptions* o)
{
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(a, "--seed") == 0 && hasValue)
      o->seed = s32(std::strtol(argv[++i], nullptr, 10));
    else if (std::strcmp(a, "--games") == 0 && hasValue)
      o->games = std::atoi(argv[++i]);
    else if (std::strcmp(a, "--passive-side") == 0 && hasValue)
      o->passiveSide = std::atoi(argv[++i]);
    else if (std::strcmp(a, "--quiet") == 0)
      o->quiet = true;
    else if (std::strcmp(a, "--trace") == 0)
      o->trace = true;
    else if (std::strcmp(a, "--fog") == 0)
      o->fog = true;
    else if (std::strcmp(a, "--script") == 0)
      o->script = true;
    else if (std::strcmp(a, "--host") == 0 && hasValue)
      o->hostPlayers = std::atoi(argv[++i]);
    else if (std::strcmp(a, "--join") == 0 && hasValue)
      o->joinPort = u16(std::atoi(argv[++i]));
    else if (std::strcmp(a, "--port-file") == 0 && hasValue)
      o->portFile = argv[++i];
    else if (std::strcmp(a, "--result") == 0 && hasValue)
      o->resultFile = argv[++i];
    else if (std::strcmp(a, "--record") == 0 && hasValue)
      o->record = argv[++i];
    else if (std::strcmp(a, "--campaign") == 0 && hasValue)
      o->campaign = argv[++i];
    else if (std::strcmp(a, "--campaign-save") == 0 && hasValue)
      o->campaignSave = std::atoi(argv[++i]);
    else if (std::strcmp(a, "--playback") == 0 && hasValue)
      o->playback = argv[++i];
    else if (std::strcmp(a, "--loss") == 0 && hasValue)
      o->lossPercent = std::atoi(argv[++i]);
    else if (std::strcmp(a, "--duplicate") == 0 && hasValue)
      o->duplicatePercent = std::atoi(argv[++i]);
    else if (std::strcmp(a, "--seconds") == 0 && hasValue)
      o->netSeconds = u32(std::atoi(argv[++i]));
    else if (a[0] != '-' && positional == 0 && ++positional)
      o->folder = a;
    else if (a[0] != '-' && positional == 1 && ++positional)
      o->scenario = a;
    else
      return false;
  }
  if (!o->folder.empty() && o->folder.back() != '/')
    o->folder += '/';
  if (!o->campaign.empty())
    return positional == 1 && o->games >= 1 && o->campaignSave >= 0 && o->passiveSide == -1 && !o->script
           && o->playback.empty();
  const bool network = o->hostPlayers > 0 || o->joinPort != 0;
  if (network && ((o->hostPlayers > 0) == (o->joinPort != 0) || o->hostPlayers == 1 || o->hostPlayers > 4
                  || (o->hostPlayers > 0 && o->portFile.empty())))
    return false;
  return (positional == 2 || (positional == 1 && !o->playback.empty())) && o->games >= 1 && o->passiveSide >= -1
         && o->passiveSide <= 1;
}

std::string ScenarioPath(const std::string& name)
{
  std::string path = name.find('/') != std::string::npos ? name : std::string(gScenDir) + name;
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".scn") != 0)
    path += ".scn";
  return path;
}

}  // namespace

const char* ResultName(int result)
{
  switch (result) {
    case RESULT_BRILLIANT: return "brilliant victory";
    case RESULT_VICTORY: return "victory";
    case RESULT_MINOR: return "minor victory";
    case RESULT_LOSS: return "loss";
    default: return "none";
  }
}

namespace {

// Every player in the scenario is a computer player, or with --script a human whose turns a
// script plays at this machine.
void SetUpPlayers(bool script)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& record = gScenario.players[p];
    if (record.nations[0] == 0) {
      gPlayerTable[p].inGame = 0;
      continue;
    }
    SetPlayerEntry(p, record.western, record.stance);
    gPlayerTable[p].computer = script ? 0 : 1;
  }
  gIAm = IAM_NONE;
}

void TraceUnits()
{
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int s = 0; s < MAX_UNITS; ++s) {
      const Unit& u = gUnitTable[p][s];
      if (u.status != US_FREE)
        std::printf("    [%d][%2d] %-16s %s (%2d,%2d) slot %d str %2d ammo %2d order %d -> (%d,%d)\n", p, s, GetUnitName(&u),
                    u.status == US_ON_MAP ? "map    " : "reserve", u.x, u.y, GetEquipmentSlot(&u), u.strength, u.ammo, u.aiOrder,
                    u.aiTargetX, u.aiTargetY);
    }
}

void NoPause() {}

// One player's turn, then the turn passes on; false when the scenario is over.
bool PlayTurn(const SimOptions& o, int player)
{
  if (o.script) {
    PlayScriptedTurn(player, NoPause);
  } else {
    SetGameMode(GM_MAIN_MAP, 1);
    if (o.fog)
      gFogOfWar = 1;   // each turn change switches it off for a game without humans
    if (GetPlayerSide(player) != o.passiveSide)
      RunComputerTurn(player);
  }
  if (gScenarioResult != RESULT_NONE)
    return false;
  // The state the replay's END_OF_TURN record of this change will follow.
  if (!o.record.empty())
    ReportTurnEnd(o, HashSharedGameState());
  if (o.script) {
    EndTurn(false);
    return gScenarioResult == RESULT_NONE;
  }
  return NextPlayer(0) != -1 || NewTurn(true, 0);
}

bool PlayGame(const SimOptions& o, int game, GameOutcome* out)
{
  const std::string path = ScenarioPath(o.scenario);
  SetSeed(o.seed + game);
  if (!LoadScenario(path.c_str(), false, true)) {
    std::fprintf(stderr, "korvane-sim: cannot load %s\n", path.c_str());
    return false;
  }
  ClearDossiers();
  SetUpPlayers(o.script);
  StartFirstTurn(true, 0);
  if (!o.record.empty() && !StartReplayRecording(o.record.c_str())) {
    std::fprintf(stderr, "korvane-sim: cannot record %s\n", o.record.c_str());
    return false;
  }
  if (!o.quiet)
    std::printf("game %d seed %d: %s\n", game + 1, o.seed + game, path.c_str());
  PlayStartedScenario(o, out);
  StopReplayRecording();
  ReportOutcome(o, game, *out);
  out->hash = HashGameState();
  return true;
}

}  // namespace

void PlayStartedScenario(const SimOptions& o, GameOutcome* out)
{
  AiStats turnStats{};
  int statsTurn = gTurn;
  auto flushTurn = [&](int turn) {
    if (!o.quiet && !o.script)
      std::printf("  turn %2d: actions %5d predictions %6d moves %4d attacks %4d plan %5u ms actions %6u ms"
                  " air: recon %d ad-strikes %d strikes %d support %d\n",
                  turn, gAiStats.actions - turnStats.actions, gAiStats.predictions - turnStats.predictions,
                  gAiStats.moves - turnStats.moves, gAiStats.attacks - turnStats.attacks,
                  gAiStats.planMs - turnStats.planMs, gAiStats.actionMs - turnStats.actionMs,
                  gAiStats.reconMissions - turnStats.reconMissions,
                  gAiStats.airDefenceStrikes - turnStats.airDefenceStrikes,
                  gAiStats.unitStrikes - turnStats.unitStrikes, gAiStats.supportStrikes - turnStats.supportStrikes);
    turnStats = gAiStats;
    if (o.trace)
      TraceUnits();
  };
  for (int steps = 0; gScenarioResult == RESULT_NONE && steps < MAX_SIM_TURNS * MAX_PLAYERS; ++steps) {
    if (gTurn != statsTurn) {
      flushTurn(statsTurn);
      statsTurn = gTurn;
    }
    if (gCurrentPlayer < 0 || !PlayTurn(o, gCurrentPlayer))
      break;
  }
  flushTurn(statsTurn);
  if (gScenarioResult == RESULT_NONE)
    CheckVictory();
  out->result = gScenarioResult;
  out->side = gResultSide;
  out->turn = gTurn;
  out->hash = HashGameState();
}

// A line for whoever reads the output, and for the result file.
static void ReportLine(const SimOptions& o, const char* line)
{
  std::printf("%s\n", line);
  std::fflush(stdout);
  if (o.resultFile.empty())
    return;
  if (FILE* file = std::fopen(o.resultFile.c_str(), "a")) {
    std::fprintf(file, "%s\n", line);
    std::fclose(file);
  }
}

void ReportTurnEnd(const SimOptions& o, u64 sharedHash)
{
  char line[80];
  std::snprintf(line, sizeof line, "turn end: shared hash %016llx", static_cast<unsigned long long>(sharedHash));
  ReportLine(o, line);
}

void ReportOutcome(const SimOptions& o, int game, const GameOutcome& outcome)
{
  const bool timedOut = outcome.turn > gScenario.totalTurns;
  char line[300];
  std::snprintf(line, sizeof line, "game %d: %s for side %d on turn %d%s; state hash %016llx; shared hash %016llx",
                game + 1, ResultName(outcome.result), outcome.side, outcome.turn,
                timedOut ? " (the turn limit passed)" : "", static_cast<unsigned long long>(HashGameState()),
                static_cast<unsigned long long>(HashSharedGameState()));
  ReportLine(o, line);
}

void ReportTurnHash(const SimOptions& o)
{
  if (!o.quiet)
    std::printf("turn %d player %d: shared hash %016llx\n", int(gTurn), int(gCurrentPlayer),
                static_cast<unsigned long long>(HashSharedGameState()));
}

int main(int argc, char** argv)
{
  SimOptions o;
  if (!ParseArgs(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: korvane-sim <program folder> <scenario> [--seed N] [--games N] [--passive-side S] [--quiet]"
                 " [--trace] [--fog] [--script] [--record FILE]\n"
                 "       korvane-sim <program folder> <scenario> (--host N --port-file FILE | --join PORT) [--loss P]"
                 " [--duplicate P] [--seconds N] [--seed N] [--result FILE] [--record FILE]\n"
                 "       korvane-sim <program folder> --playback FILE [--result FILE]\n"
                 "       korvane-sim <program folder> --campaign FILE.cam [--seed N] [--games N] [--campaign-save N]"
                 " [--quiet] [--trace]\n");
    return 2;
  }
  plat::headless::Reset();
  plat::headless::SetIdleLimit(1 << 30);
  plat::SetProgramFolder(o.folder.c_str());
  if (!DoInit())
    return 1;   // it said why on stderr; a later failure ends inside it, also with 1
  gAiTimer = WallMs;
  if (!o.playback.empty())
    return PlayReplayBack(o) ? 0 : 1;
  if (!o.campaign.empty())
    return PlayCampaigns(o) ? 0 : 1;
  if (o.hostPlayers > 0 || o.joinPort != 0) {
    SetSeed(o.seed);
    return PlayNetworkGame(o) ? 0 : 1;
  }
  int activeWins = 0;
  int played = 0;
  for (int g = 0; g < o.games; ++g) {
    ResetAiStats();
    GameOutcome outcome{};
    if (!PlayGame(o, g, &outcome))
      return 1;
    ++played;
    if (o.passiveSide >= 0 && outcome.result <= RESULT_MINOR && outcome.side == 1 - o.passiveSide)
      ++activeWins;
  }
  if (o.passiveSide >= 0)
    std::printf("side %d won %d of %d games against a passive side %d\n", 1 - o.passiveSide, activeWins, played,
                o.passiveSide);
  return 0;
}
