// system_messages.cpp -- players joining and leaving, and the session lost.
//
// Only the host hands out slots: a newcomer gets the first free one and the whole table,
// the players' prestige, the chosen scenario and the turn limit. Any departure of a player
// who held a slot, and the loss of the session, end the game on every machine.
#include <cstdio>
#include <cstring>

#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/victory.h"
#include "net/mplay_setup.h"
#include "net/net_log.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/setup_messages.h"
#include "net/slot_messages.h"
#include "net/system_messages.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "screens/scenario_select.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/message_window.h"

constexpr int TEXT_PLAYER_LEFT = 326;     // "%s %d ": the text and the slot number from 1
constexpr int TEXT_SESSION_LOST = 327;

static void ShowSessionText(const char* format, int textId, int number)
{
  char text[MESSAGE_TEXT_SIZE];
  const char* message = TextOf(TEXT_GUI, textId);
  std::snprintf(text, sizeof text, format, message != nullptr ? message : "", number);
  ShowMessage(text);
}

void EndSessionWithText(int textId)
{
  SetGameMode(GM_START_MENU, 1);
  gSessionEnded = 1;
  ShowSessionText("%s", textId, 0);
  CloseSession();
}

// The host's welcome: a slot, then everything the setup page shows.
static void WelcomePlayer(s32 id, const char* name)
{
  const int slot = FindFreePlayerSlot();
  if (slot < NET_SLOTS)
    SetPlayerUsed(slot, id, name, gLastSentIx, 1);
  MessageSetAllPlayers();
  for (int s = 0; s < NET_SLOTS; ++s)
    if (gMultiPlayerTable[s].used)
      MessageSetPrestige(s, gPrestigePercent[s]);
  if (gScenarioSel >= 0 && gScenarioSel < gScenarioCount && gScenarioList[gScenarioSel].fileName != nullptr) {
    MessageSetScenario(gScenarioList[gScenarioSel].fileName);
    MessageTimeLimit(gTurnTimeLimit);
  }
  RefreshMplayStartButton();
  RequestRedraw(1);
}

static void PlayerLeft(s32 id)
{
  const int slot = FindPlayerSlot(id);
  if (slot >= NET_SLOTS) {
    // Someone who never held a slot cannot end everybody's game.
    DebugPrint2("ERROR : player %d left without a slot \n", id);
    return;
  }
  SetGameMode(GM_START_MENU, 1);
  gSessionEnded = 1;
  ShowSessionText("%s %d ", TEXT_PLAYER_LEFT, slot + 1);
  CloseSession();
}

void HandleSystemMessage(const u8* message, int size, s32, s32)
{
  SystemMessage system;
  if (message == nullptr || size != static_cast<int>(sizeof system)) {
    DebugPrint2("ERROR : HandleSystemMessage message of %d bytes dropped \n", size);
    return;
  }
  std::memcpy(&system, message, sizeof system);
  system.name[sizeof system.name - 1] = 0;
  switch (system.type) {
    case SYSTEM_CREATE_PLAYER:
      NetLogPrintf(0, "create player \n");
      if (gIsHost)
        WelcomePlayer(system.player, system.name);
      break;
    case SYSTEM_DESTROY_PLAYER: PlayerLeft(system.player); break;
    case SYSTEM_SESSION_LOST: EndSessionWithText(TEXT_SESSION_LOST); break;
    case SYSTEM_HOST: gIsHost = 1; break;
    default: break;
  }
}
