// korvane-sim -- plays a scenario computer against computer with the headless backend.
//
//   korvane-sim <program folder> <scenario> [--seed N] [--games N] [--passive-side S] [--quiet]
//               [--trace] [--fog]
//
// <scenario> is a file name in the program's scenario folder (".scn" may be left off) or a
// path. Every side is played by the computer, except that --passive-side leaves side S
// without any action; --fog keeps the fog of war on for the computer's turns, as in a game
// against a human (computer against computer otherwise plays without it). Per game it prints
// the result, the turn it was decided on, per-turn figures of the computer (its air
// missions among them) and a hash of the units, scenario block and player table, so
// that two runs with one seed can be compared.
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
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "shell/pending.h"
#include "shell/startup.h"

namespace {

constexpr int MAX_SIM_TURNS = 200;   // a guard: every scenario ends by its turn limit first

struct Options {
  std::string folder;
  std::string scenario;
  s32 seed = 1;
  int games = 1;
  int passiveSide = -1;
  bool quiet = false;
  bool trace = false;   // every unit on the map at the end of each turn
  bool fog = false;     // the computer plays under the fog of war
};

u32 WallMs()
{
  using namespace std::chrono;
  return u32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool ParseArgs(int argc, char** argv, Options* o)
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
    else if (a[0] != '-' && positional == 0 && ++positional)
      o->folder = a;
    else if (a[0] != '-' && positional == 1 && ++positional)
      o->scenario = a;
    else
      return false;
  }
  if (!o->folder.empty() && o->folder.back() != '/')
    o->folder += '/';
  return positional == 2 && o->games >= 1 && o->passiveSide >= -1 && o->passiveSide <= 1;
}

std::string ScenarioPath(const std::string& name)
{
  std::string path = name.find('/') != std::string::npos ? name : std::string(gScenDir) + name;
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".scn") != 0)
    path += ".scn";
  return path;
}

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

// Every player in the scenario is a computer player.
void SetUpPlayers()
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& record = gScenario.players[p];
    if (record.nations[0] == 0) {
      gPlayerTable[p].inGame = 0;
      continue;
    }
    SetPlayerEntry(p, record.western, record.stance);
    gPlayerTable[p].computer = 1;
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

struct GameOutcome {
  int result;
  int side;
  int turn;
  u64 hash;
};

bool PlayGame(const Options& o, int game, GameOutcome* out)
{
  const std::string path = ScenarioPath(o.scenario);
  SetSeed(o.seed + game);
  if (!LoadScenario(path.c_str(), false, true)) {
    std::fprintf(stderr, "korvane-sim: cannot load %s\n", path.c_str());
    return false;
  }
  ClearDossiers();
  SetUpPlayers();
  StartFirstTurn(true, 0);
  if (!o.quiet)
    std::printf("game %d seed %d: %s\n", game + 1, o.seed + game, path.c_str());
  AiStats turnStats{};
  int statsTurn = gTurn;
  auto flushTurn = [&](int turn) {
    if (!o.quiet)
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
    const int player = gCurrentPlayer;
    if (player < 0)
      break;
    SetGameMode(GM_MAIN_MAP, 1);
    if (o.fog)
      gFogOfWar = 1;   // each turn change switches it off for a game without humans
    if (GetPlayerSide(player) != o.passiveSide)
      RunComputerTurn(player);
    if (gScenarioResult != RESULT_NONE)
      break;
    if (NextPlayer(0) == -1 && !NewTurn(true, 0))
      break;
  }
  flushTurn(statsTurn);
  if (gScenarioResult == RESULT_NONE)
    CheckVictory();
  out->result = gScenarioResult;
  out->side = gResultSide;
  out->turn = gTurn;
  out->hash = HashGameState();
  const bool timedOut = gTurn > gScenario.totalTurns;
  std::printf("game %d: %s for side %d on turn %d%s; state hash %016llx\n", game + 1, ResultName(out->result),
              out->side, out->turn, timedOut ? " (the turn limit passed)" : "",
              static_cast<unsigned long long>(out->hash));
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  Options o;
  if (!ParseArgs(argc, argv, &o)) {
    std::fprintf(stderr,
                 "usage: korvane-sim <program folder> <scenario> [--seed N] [--games N] [--passive-side S] [--quiet] [--trace] [--fog]\n");
    return 2;
  }
  plat::headless::Reset();
  plat::headless::SetIdleLimit(1 << 30);
  plat::SetProgramFolder(o.folder.c_str());
  if (!DoInit())
    return 1;   // it said why on stderr; a later failure ends inside it, also with 1
  gAiTimer = WallMs;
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
