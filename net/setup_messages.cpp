// setup_messages.cpp -- building and applying the setup page's messages, chat and a
// player's leaving.
#include "net/setup_messages.h"

#include <cstdio>
#include <cstring>

#include "game/player.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "net/game_actions.h"
#include "net/message_table.h"
#include "net/mplay_setup.h"
#include "net/net_log.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/setup_chat.h"
#include "net/transport.h"
#include "screens/chat_window.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/message_window.h"

// Carries the host's setup choices, chat lines and a player's leaving between the machines as byte
// payloads of fixed size. A Message function packs its arguments and sends them; on the other side
// the Play function of the same type checks the size, then the sender and the fields, and only
// then changes state. INC_COUNTER is the exception, since its applier stops after the size. The
// sender checks read gMessageFrom, so it must already hold the sender of the message being
// applied. Builder and applier share a size constant and byte offsets, so a change of layout has
// to be made in both.
constexpr int SET_SCENARIO_SIZE = 30;
constexpr int SET_PRESTIGE_MOD_SIZE = 5;
constexpr int TIME_LIMIT_SIZE = 2;
constexpr int EXCHANGE_PLAYERS_SIZE = 2;
// The text with its terminator takes bytes 0-99, the target screen byte 100 and the sender's slot
// byte 101.
constexpr int CHAT_SIZE = CHAT_TEXT_SIZE + 2;   // 102
constexpr int PLAYER_QUIT_SIZE = 5;
constexpr int INC_COUNTER_SIZE = 1;
constexpr s32 PRESTIGE_PERCENT_MAX = 500;
constexpr int TURN_LIMIT_MAX = 59;
constexpr int TEXT_PLAYER_QUIT = 446;

// Outside a network game the payload is dropped here, so the builders that use this need no test
// of their own; their log line is written either way.
static void SendSetupMessage(int type, int size, const u8* payload)
{
  if (gNetworkGame)
    SendGameMessage(TO_EVERYBODY, type, size, 0, false, payload);
}

// The messages only the host may send: from the host, or with no sender at all.
static bool IsHostMessage()
{
  return gMessageFrom == 0 || IsHostSender(gMessageFrom);
}

// A message that names its sender's slot must name the true one.
static bool IsSenderSlot(int slot)
{
  // The bound applies even when there is no sender to compare with, because the slot goes on to
  // name lookups and chat lines. It starts as an unsigned byte, so only the upper end needs a
  // test.
  return slot < NET_SLOTS && (gMessageFrom == 0 || GetSenderSlot(gMessageFrom) == slot);
}

// ---- SET_SCENARIO ----

void MessageSetScenario(const char* fileName)
{
  if (fileName == nullptr)
    return;
  // Zeroed first, so the bytes behind a short name go out as zeros and not as whatever the stack
  // held.
  u8 payload[SET_SCENARIO_SIZE] = {};
  std::snprintf(reinterpret_cast<char*>(payload), sizeof payload, "%s", fileName);
  NetLogPrintf(0, "SEND : SetScenario : %s \n", reinterpret_cast<char*>(payload));
  SendSetupMessage(SET_SCENARIO, sizeof payload, payload);
}

bool PlaySetScenario(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, SET_SCENARIO_SIZE))
    return false;
  if (!IsHostMessage())
    return RefuseMessage();
  char name[SET_SCENARIO_SIZE];
  std::memcpy(name, payload, sizeof name);
  // The name comes from another machine and may fill all 30 bytes; it is terminated here before
  // the log and the scenario lookup read it as a string.
  name[sizeof name - 1] = 0;
  NetLogPrintf(0, "Play : SetScenario %s \n", name);
  SelectMplayScenarioByName(name);
  return true;
}

// ---- SET_PRESTIGE_MOD ----

void MessageSetPrestige(int player, s32 percent)
{
  u8 payload[SET_PRESTIGE_MOD_SIZE];
  payload[0] = static_cast<u8>(player);
  PutS32(payload + 1, percent);
  NetLogPrintf(0, "SEND : Set Prestige player = [%d] prestige = [%d] \n", player, percent);
  SendSetupMessage(SET_PRESTIGE_MOD, sizeof payload, payload);
}

bool PlaySetPrestige(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, SET_PRESTIGE_MOD_SIZE))
    return false;
  const int player = payload[0];
  const s32 percent = GetS32(payload + 1);
  // The player number comes from an unsigned byte and needs only an upper bound, while percent is
  // a full s32: 0 and 500 pass, -1 and 501 are refused. This must stand before the store below,
  // where player is an array index.
  if (!IsHostMessage() || player >= MAX_PLAYERS || percent < 0 || percent > PRESTIGE_PERCENT_MAX)
    return RefuseMessage();
  NetLogPrintf(0, "Play : SetPrestige [%d] %d \n", player, percent);
  gPrestigePercent[player] = percent;
  RequestRedraw(1);
  return true;
}

// ---- TIME_LIMIT ----

void MessageTimeLimit(int minutes)
{
  u8 payload[TIME_LIMIT_SIZE];
  PutS16(payload, minutes);
  NetLogPrintf(0, "SEND : Time Limit Quit = [%d] \n", minutes);
  SendSetupMessage(TIME_LIMIT, sizeof payload, payload);
}

bool PlayTimeLimit(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, TIME_LIMIT_SIZE))
    return false;
  const int minutes = GetS16(payload);
  // GetS16 can give a negative number, hence the test against 0. 59 passes and 60 is refused, the
  // same range at which ChangeTurnLimit stops on the host.
  if (!IsHostMessage() || minutes < 0 || minutes > TURN_LIMIT_MAX)
    return RefuseMessage();
  NetLogPrintf(0, "Play : TimeLimit %d \n", minutes);
  gTurnTimeLimit = minutes;
  return true;
}

// ---- EXCHANGE_PLAYERS ----

void MessageSwapPlayer(int a, int b)
{
  u8 payload[EXCHANGE_PLAYERS_SIZE] = {static_cast<u8>(a), static_cast<u8>(b)};
  NetLogPrintf(0, "SEND : Swap Player [%d][%d] \n", a, b);
  SendSetupMessage(EXCHANGE_PLAYERS, sizeof payload, payload);
}

bool PlaySwapPlayer(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, EXCHANGE_PLAYERS_SIZE))
    return false;
  if (!IsHostMessage())
    return RefuseMessage();
  NetLogPrintf(0, "Play : SwapPlayer [%d][%d] \n", payload[0], payload[1]);
  // The last argument is 1 for a swap that arrived as a message; SlotClick passes 0 for one made
  // on this machine.
  SwapMultiPlayer(payload[0], payload[1], 1);
  return true;
}

// ---- CHAT ----

void MessageChat(const char* text, int sender, int screen)
{
  if (text == nullptr)
    return;
  u8 payload[CHAT_SIZE] = {};
  // The limit is CHAT_TEXT_SIZE and not the payload's size, so a long text is cut before the
  // target and sender bytes behind it.
  std::snprintf(reinterpret_cast<char*>(payload), CHAT_TEXT_SIZE, "%s", text);
  payload[CHAT_TEXT_SIZE] = static_cast<u8>(screen);
  payload[CHAT_TEXT_SIZE + 1] = static_cast<u8>(sender);
  NetLogPrintf(0, "SEND : Chat : %s \n", reinterpret_cast<char*>(payload));
  SendSetupMessage(CHAT, sizeof payload, payload);
}

bool PlayChat(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, CHAT_SIZE))
    return false;
  const int target = payload[CHAT_TEXT_SIZE];
  const int sender = payload[CHAT_TEXT_SIZE + 1];
  if (!IsSenderSlot(sender))
    return RefuseMessage();
  char text[CHAT_TEXT_SIZE];
  std::memcpy(text, payload, sizeof text);
  text[CHAT_TEXT_SIZE - 1] = 0;
  NetLogPrintf(0, "Play : Chat from %d : %s \n", sender, text);
  // The target in the message decides, not the screen shown here: a setup line arriving on another
  // screen is still stored, since AddSetupChatLine leaves only the drawing out. An unknown target
  // is refused.
  switch (target) {
    case CHAT_TARGET_MAIN_MAP: AddChatLine(text, sender, 1); return true;
    case CHAT_TARGET_SETUP: AddSetupChatLine(text, sender); return true;
    default: return RefuseMessage();
  }
}

// ---- PLAYER_QUIT ----

void MessagePlayerQuit(int slot, int lostConnection)
{
  u8 payload[PLAYER_QUIT_SIZE];
  payload[0] = static_cast<u8>(slot);
  PutS32(payload + 1, lostConnection ? 1 : 0);
  NetLogPrintf(0, "SEND : Player Quit = [%d] lostConnection = [%d] \n", slot, lostConnection);
  SendSetupMessage(PLAYER_QUIT, sizeof payload, payload);
}

// Takes one of two ways by the screen shown. On the setup page the session ends whatever
// lostConnection says; in a game the scenario ends with a forced result, and the session closes
// only if the quitter left it too.
bool PlayPlayerQuit(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, PLAYER_QUIT_SIZE))
    return false;
  const int slot = payload[0];
  if (!IsSenderSlot(slot))
    return RefuseMessage();
  // Any non-zero value: a value of 256 must not read as 0 when cut to a byte.
  const bool lostConnection = GetS32(payload + 1) != 0;
  NetLogPrintf(0, "Play : PlayerQuit [%d] lostConnection = [%d] \n", slot, lostConnection ? 1 : 0);
  // 1. Who left; the screen is read first, since the message window becomes the mode.
  char text[MESSAGE_TEXT_SIZE];
  // The result is tested for null below, as a null argument for %s is undefined.
  const char* left = TextOf(TEXT_GUI, TEXT_PLAYER_QUIT);
  std::snprintf(text, sizeof text, "%s %s ", NetworkPlayerName(slot), left != nullptr ? left : "");
  const bool onSetup = IsMplaySetupShown();
  if (onSetup) {
    // 2. Nothing to win on the setup page: the start menu says who left.
    gSessionEnded = 1;
    SetGameMode(GM_START_MENU, 1);
    ShowMessage(text);
  } else {
    ShowMessage(text);
    // 3. The quitter's opponents win outright.
    gSessionEnded = lostConnection ? 1 : 0;
    const int side = GetPlayerSide(slot);
    // Sides 0 and 1 are each other's opponents: a quitter on side 0 gives 1, one on side 1 gives
    // 0. A side above 1 has no single opposite, so no winning side is forced.
    gForcedResultSide = side <= 1 ? static_cast<u8>(1 - side) : RESULT_SIDE_NONE;
    gForcedResult = RESULT_BRILLIANT;
    EndScenario();
    // The forced side has to be set before EndScenario and is withdrawn after it, so it does not
    // carry over to the end of a later scenario.
    gForcedResultSide = RESULT_SIDE_NONE;
  }
  // 4. The quitter took the session with it.
  if (gSessionEnded)
    CloseSession();
  return true;
}

// ---- INC_COUNTER ----

void MessageIncCounter(int slot, s32 to)
{
  if (slot < 0 || slot > NET_SLOTS)
    return;
  u8 payload[INC_COUNTER_SIZE] = {static_cast<u8>(slot)};
  NetLogPrintf(0, "SEND : Inc Counter ");
  // Goes to the one receiver given, so SendSetupMessage, which addresses everybody, cannot be used
  // and its network test is repeated here.
  if (gNetworkGame)
    SendGameMessage(to, INC_COUNTER, sizeof payload, 0, false, payload);
}

bool PlayIncCounter(int size, const u8*, int)
{
  CheckMessageSize(size, INC_COUNTER_SIZE);
  return false;
}
