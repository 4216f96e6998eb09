// turn_messages.cpp -- the start of a network game and the end of a turn.
#include "net/turn_messages.h"

#include <cstring>

#include "game/dice.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/victory.h"
#include "net/game_actions.h"
#include "net/message_table.h"
#include "net/net_log.h"
#include "net/replay.h"
#include "net/session.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "screens/chat_window.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/modal_loop.h"
#include "shell/text_entry.h"

constexpr int START_PLAYERS_SIZE = static_cast<int>(sizeof gPlayerTable);   // 224
constexpr int SET_SEED_SIZE = 4;
constexpr int END_OF_TURN_SIZE = DICE_BLOCK_SIZE;
static_assert(START_PLAYERS_SIZE == 224);

// A text entry that a message closes ends as if Esc had been pressed.
static void CancelOpenTextEntry()
{
  if (gGameMode != GM_TEXT_ENTRY)
    return;
  gEntryCancelled = 1;
  RestoreLastGameMode();
  gLastGameMode = gModalReturnMode;
}

// ---- The host's start ----

bool StartMplayScenario(const char* path, const char* fileName)
{
  if (path == nullptr || fileName == nullptr || std::strlen(fileName) > START_NAME_MAX) {
    DebugPrint("ERROR : StartMplayScenario [%s] is no scenario name a START can carry \n",
               fileName != nullptr ? fileName : "");
    return false;
  }
  // 1. A fresh seed, the scenario.
  const s32 seed = ClockSeed();
  SetSeed(seed);
  if (!LoadScenario(path, false, true))
    return false;
  // 2. Every player of the scenario is a human at its slot's machine. The table is set up
  // before START carries it, so that every machine starts from the same one.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const ScenarioPlayer& record = gScenario.players[p];
    gPlayerTable[p].computer = 0;
    if (record.nations[0] == 0)
      gPlayerTable[p].inGame = 0;
    else
      SetPlayerEntry(p, record.western, record.stance);
  }
  // 3. The others follow; 4. turn 1.
  MessageSaveSeed(seed);
  SendStartMplayGame(fileName);
  PlayScenarioMusic();
  StartFirstTurn(true, 1);
  return true;
}

// ---- SET_SEED ----

void MessageSaveSeed(s32 seed)
{
  u8 payload[SET_SEED_SIZE];
  PutS32(payload, seed);
  NetLogPrintf(0, "SEND : Save Seed %d \n", seed);
  RecordMessage(SET_SEED, sizeof payload, payload);
  if (gNetworkGame)
    SendGameMessage(TO_EVERYBODY, SET_SEED, sizeof payload, 0, false, payload);
}

bool PlaySetSeed(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, SET_SEED_SIZE))
    return false;
  if (gMessageFrom != 0 && !IsHostSender(gMessageFrom))
    return RefuseMessage();
  const s32 seed = GetS32(payload);
  NetLogPrintf(0, "Play : SetSeed %d \n", seed);
  SetSeed(seed);
  return true;
}

// ---- START ----

void SendStartMplayGame(const char* fileName)
{
  if (!gNetworkGame || fileName == nullptr)
    return;
  const size_t length = std::strlen(fileName);
  u8 payload[MESSAGE_PAYLOAD_MAX];
  if (length == 0 || START_PLAYERS_SIZE + length > sizeof payload)
    return;
  std::memcpy(payload, gPlayerTable, START_PLAYERS_SIZE);
  std::memcpy(payload + START_PLAYERS_SIZE, fileName, length);
  const int size = START_PLAYERS_SIZE + static_cast<int>(length);
  NetLogPrintf(0, "Start MPLay Game size = %d, gPlayerTable = %d \n", size, START_PLAYERS_SIZE);
  SendGameMessage(TO_EVERYBODY, START, size, 0, false, payload);
}

// Every flag a flag, a side for each player in the game, the unused byte 0.
static bool CheckStartPlayers(const Player* players)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const Player& player = players[p];
    if (player.inGame > 1 || player.done > 1 || player.computer > 1 || player.unused != 0
        || (player.inGame && player.side > 1))
      return false;
  }
  return true;
}

// The first 19 characters, printable, as a plain file name.
static bool TakeStartName(const u8* bytes, int length, char* out)
{
  const int n = length < START_NAME_MAX ? length : START_NAME_MAX;
  for (int i = 0; i < n; ++i) {
    if (bytes[i] < 0x20 || bytes[i] > 0x7E)
      return false;
    out[i] = static_cast<char>(bytes[i]);
  }
  out[n] = 0;
  return std::strcmp(out, ".") != 0 && IsPlainFileName(out, START_NAME_MAX + 1);
}

bool PlayStartMsg(int size, const u8* payload, int show)
{
  if (payload == nullptr || size <= START_PLAYERS_SIZE || size > MESSAGE_PAYLOAD_MAX)
    return RefuseMessage();
  Player players[MAX_PLAYERS];
  std::memcpy(players, payload, sizeof players);
  char name[START_NAME_MAX + 1];
  if ((gMessageFrom != 0 && !IsHostSender(gMessageFrom)) || !CheckStartPlayers(players)
      || !TakeStartName(payload + START_PLAYERS_SIZE, size - START_PLAYERS_SIZE, name))
    return RefuseMessage();
  NetLogPrintf(0, "Play : Start %s \n", name);
  // 1. The scenario, from the scenario folder or else the user folder.
  char path[GAME_PATH_SIZE];
  if (!(MakeScenPath(name, path) && LoadScenario(path, false, true))
      && !(MakeUserPath(name, path) && LoadScenario(path, false, true))) {
    DebugPrint2("ERROR : PlayStartMsg could not load %s \n", name);
    return false;
  }
  // 2. The play begins on the host's player table.
  CancelOpenTextEntry();
  PlayScenarioMusic();
  std::memcpy(gPlayerTable, players, sizeof players);
  StartFirstTurn(show != 0, 1);
  return true;
}

// ---- END_OF_TURN ----

void MessageEndTurn()
{
  if (!gNetworkGame)
    return;
  u8 payload[END_OF_TURN_SIZE];
  PutDiceBlock(payload);
  NetLogPrintf(0, "SEND : EndTurn \n");
  SendGameMessage(TO_EVERYBODY, END_OF_TURN, sizeof payload, 0, false, payload);
}

bool PlayEndTurn(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, END_OF_TURN_SIZE))
    return false;
  if (!IsActingPlayerSender())
    return RefuseMessage();
  NetLogPrintf(0, "Play : EndTurn \n");
  // 1.-2. The sender's dice of the change.
  gChatEntryPending = 0;
  TakeDiceBlock(payload);
  gDicePlayback = 1;
  gDiceRecord = 0;
  // 3. An open chat entry is put aside with its text; any other entry is cancelled.
  if (gChatWindowOpen) {
    gChatUnread = 0;
    ToggleChatWindow();
    gChatEntryPending = 1;
  } else {
    CancelOpenTextEntry();
  }
  // 4. The same change here.
  EndTurn(true);
  gDicePlayback = 0;
  return true;
}
