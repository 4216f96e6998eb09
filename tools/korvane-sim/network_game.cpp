// network_game.cpp -- one machine of a network game over loopback TCP: the host, which
// starts the scenario once every slot is taken, or a machine that joins it. Each plays its
// own player by script and applies what the others send, until the scenario is decided.
//
// The program's clock is virtual: waiting for the other processes lets a little real time
// pass and moves the virtual clock on, so that resends fall due as they would.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/victory.h"
#include "net/message_cache.h"
#include "net/player_slots.h"
#include "net/replay.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/setup_messages.h"
#include "net/transport.h"
#include "net/turn_messages.h"
#include "shell/display_surfaces.h"
#include "shell/game_mode.h"
#include "shell/yes_no_box.h"
#include "platform/clock.h"
#include "platform/headless/harness.h"
#include "platform/session.h"
#include "screens/chat_window.h"
#include "tools/korvane-sim/scripted_player.h"
#include "tools/korvane-sim/sim_game.h"

namespace {

constexpr u32 IDLE_REAL_MS = 1;
constexpr u32 IDLE_VIRTUAL_MS = 10;
constexpr int MAX_WAITING = 6;          // messages an action may leave waiting for receipts
constexpr u32 DRAIN_SECONDS = 60;       // the last messages, and every machine's "done"
constexpr const char* DONE_TEXT = "done";
constexpr u32 BOX_CHECK_MS = 50;

using Clock = std::chrono::steady_clock;
Clock::time_point gDeadline;

bool TimeLeft()
{
  return Clock::now() < gDeadline;
}

// A little real time for the other processes, and the virtual clock moves on.
void Idle()
{
  std::this_thread::sleep_for(std::chrono::milliseconds(IDLE_REAL_MS));
  plat::SleepMs(IDLE_VIRTUAL_MS);
}

int WaitingForReceipts()
{
  int count = 0;
  for (const SendCacheEntry& entry : gSendCache)
    count += entry.inUse ? 1 : 0;
  return count;
}

// Between two scripted actions: the send cache never fills while the others catch up.
void PauseForReceipts()
{
  while (WaitingForReceipts() >= MAX_WAITING && gSessionEndpoint != 0 && TimeLeft()) {
    PollNetwork();
    Idle();
  }
}

bool OpenService(const SimOptions& o, u16 port)
{
  plat::SessionTestConfig config;
  config.port = port;
  config.loopbackOnly = true;
  config.lingerMs = 2000;
  config.faultSeed = static_cast<u32>(o.seed) * 7919u + (o.hostPlayers > 0 ? 1u : 2u);
  config.lossPercent = o.lossPercent;
  config.duplicatePercent = o.duplicatePercent;
  plat::SetSessionTestConfig(config);
  SetAppGuid();
  return GetServiceProvider(0);
}

// The host: a session for every player of the scenario, then the start once all are in.
bool HostGame(const SimOptions& o, const std::string& path, const std::string& name)
{
  if (!OpenService(o, 0))
    return false;
  gNumNetPlayers = static_cast<u8>(o.hostPlayers);
  if (!CreateNewSession())
    return false;
  gNetworkGame = 1;
  if (FILE* file = std::fopen(o.portFile.c_str(), "w")) {
    std::fprintf(file, "%u\n", unsigned(plat::GetSessionPort(gSessionEndpoint)));
    std::fclose(file);
  }
  while (!CanStartMplayGame() || WaitingForReceipts() > 0) {
    if (!TimeLeft() || gSessionEndpoint == 0)
      return false;
    PollNetwork();
    Idle();
  }
  return StartMplayScenario(path.c_str(), name.c_str());
}

bool JoinGame(const SimOptions& o)
{
  if (!OpenService(o, o.joinPort))
    return false;
  gNetworkGame = 1;
  if (!JoinSessionByName(gSessionName))
    return false;
  while (gTurn < 1) {
    if (!TimeLeft() || gSessionEndpoint == 0)
      return false;
    PollNetwork();
    Idle();
  }
  return true;
}

// Until the scenario is decided: this machine's turns by script, the others' applied.
bool PlayUntilDecided(const SimOptions& o)
{
  int seenTurn = -1, seenPlayer = -1;
  while (gScenarioResult == RESULT_NONE) {
    if (!TimeLeft() || gSessionEndpoint == 0) {
      std::fprintf(stderr, "korvane-sim: the network game broke off on turn %d\n", int(gTurn));
      return false;
    }
    if (gTurn != seenTurn || gCurrentPlayer != seenPlayer) {
      seenTurn = gTurn;
      seenPlayer = gCurrentPlayer;
      ReportTurnHash(o);
    }
    if (gCurrentPlayer == gIAm) {
      PlayScriptedTurn(gIAm, PauseForReceipts);
      PauseForReceipts();
      if (gScenarioResult == RESULT_NONE)
        EndTurn(false);
      continue;
    }
    PollNetwork();
    Idle();
  }
  return true;
}

// A player who leaves ends the game for all, so each says "done" and stays until every other
// has said it too: a machine still short of a lost message gets it sent again meanwhile.
bool HasEverySlotSaidDone()
{
  for (int slot = 0; slot < NET_SLOTS; ++slot) {
    if (!gMultiPlayerTable[slot].used || slot == gIAm)
      continue;
    bool said = false;
    for (int i = 0; i < gChatIx && i < CHAT_LOG_LINES; ++i)
      said = said || (gChatLog[i].sender == slot && std::strcmp(gChatLog[i].text, DONE_TEXT) == 0);
    if (!said)
      return false;
  }
  return true;
}

void WaitUntilEveryMachineIsDone()
{
  MessageChat(DONE_TEXT, gIAm, CHAT_TARGET_MAIN_MAP);
  const Clock::time_point drain = Clock::now() + std::chrono::seconds(DRAIN_SECONDS);
  while ((!HasEverySlotSaidDone() || WaitingForReceipts() > 0) && gSessionEndpoint != 0 && Clock::now() < drain) {
    PollNetwork();
    Idle();
  }
}

// The player's hand: a box that any click closes (the notice of arrived reinforcements when
// a turn comes in over the network) gets its click. Runs as the clock moves, which the box's
// wait for input does.
void ClickOneButtonBox(void*)
{
  static bool clicked = false;
  if (gGameMode != GM_YES_NO || gYesNoTwoButtons) {
    clicked = false;
    return;
  }
  if (!clicked)
    plat::headless::PushClick(SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
  clicked = true;
}

}  // namespace

bool PlayNetworkGame(const SimOptions& o)
{
  gDeadline = Clock::now() + std::chrono::seconds(o.netSeconds);
  plat::StartPeriodicCallback(BOX_CHECK_MS, ClickOneButtonBox, nullptr);
  std::string name = o.scenario;
  if (name.size() < 4 || name.compare(name.size() - 4, 4, ".scn") != 0)
    name += ".scn";
  const std::string path = std::string(gScenDir) + name;
  const bool started = o.hostPlayers > 0 ? HostGame(o, path, name) : JoinGame(o);
  if (!started) {
    std::fprintf(stderr, "korvane-sim: the network game did not start\n");
    return false;
  }
  // This machine's replay: its own actions and those it applies.
  if (!o.record.empty() && !StartReplayRecording(o.record.c_str())) {
    std::fprintf(stderr, "korvane-sim: cannot record %s\n", o.record.c_str());
    return false;
  }
  const bool decided = PlayUntilDecided(o);
  StopReplayRecording();
  if (!decided)
    return false;
  WaitUntilEveryMachineIsDone();
  GameOutcome outcome;
  outcome.result = gScenarioResult;
  outcome.side = gResultSide;
  outcome.turn = gTurn;
  ReportOutcome(o, 0, outcome);
  CloseSession();
  return true;
}
