// game_messages_fuzz.cpp -- every game message applier, and the transport that feeds them,
// on a kit game in a network game of three machines: a payload is refused (logged, and
// nothing of the game changes) or applied, and the game's tables then hold only ids they
// can look up; whole messages with their headers may also wait or be dropped.
//
// Input: a mode byte (RunGameMessages), then messages one after another. A type is taken
// modulo the 31 types, a sender modulo 3 (0 the host, whose player's turn it is; 1 the
// third machine; 2 a sender who holds no slot), a size is cut to what is left.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/dice.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/state_hash.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/victory.h"
#include "net/game_actions.h"
#include "net/message_table.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/setup_messages.h"
#include "net/slot_messages.h"
#include "net/transport.h"
#include "net/turn_messages.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "screens/chat_window.h"
#include "shell/game_mode.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/caught_messages.h"

namespace {

constexpr s32 HOST_ID = 11;    // slot 0, the current player's machine and the host
constexpr s32 MY_ID = 22;      // slot 1, this machine
constexpr s32 THIRD_ID = 33;   // slot 2
constexpr s32 STRANGER_ID = 44;
constexpr int MESSAGES_PER_INPUT = 64;
constexpr int MESSAGE_HEAD_SIZE = 4;   // the input's own: type, sender, u16 size

std::string gBaseline;
s32 gStartMode = 0;
bool gBaselineDirty = true;
std::vector<std::vector<u8>> gRecordedActions;   // type byte, then the payload
std::vector<std::vector<u8>> gSetupMessages;     // the same, of the setup page's builders

struct Snapshot {
  u64 hash;
  std::vector<u8> dice, undo, slots, percent;
  s32 limit;
  s16 chats;
  s32 mode;
  bool operator==(const Snapshot&) const = default;
};

Snapshot TakeSnapshot()
{
  return {HashGameState(),
          FuzzBytesOf(gDiceTable, sizeof gDiceTable),
          FuzzBytesOf(&gUndoState, sizeof gUndoState),
          FuzzBytesOf(gMultiPlayerTable, sizeof gMultiPlayerTable),
          FuzzBytesOf(gPrestigePercent, sizeof gPrestigePercent),
          gTurnTimeLimit,
          gChatIx,
          gGameMode.load()};
}

void EnterNetworkGame()
{
  ClearTransport();
  ClearMultiPlayerTable();
  gMultiPlayerTable[0] = {1, HOST_ID, "host"};
  gMultiPlayerTable[1] = {1, MY_ID, "me"};
  gMultiPlayerTable[2] = {1, THIRD_ID, "third"};
  gHostPlayerID = HOST_ID;
  gMyPlayerID = MY_ID;
  gIAm = 1;
  gNumNetPlayers = 3;
  gIsHost = 0;
  gNetworkGame = 1;
  gSessionEnded = 0;
  // An endpoint in no session: what is sent goes nowhere, and what waited in the receive
  // cache plays once its turn comes, as with a live session.
  if (gSessionEndpoint == 0)
    DPlayCreate(nullptr);
  gChatIx = 0;
  gTurnTimeLimit = 0;
  for (s32& percent : gPrestigePercent)
    percent = 100;
  for (int p = 0; p < MAX_PLAYERS; ++p)
    gPlayerTable[p].computer = 0;
}

// The records of the recording that follow its first image, up to its first turn change:
// the current player's actions, as his machine sent them. The game is left at the image.
std::vector<std::vector<u8>> RecordedActions(const std::vector<u8>& replay)
{
  std::vector<std::vector<u8>> actions;
  size_t used = 0;
  if (replay.size() <= size_t(MESSAGE_HEADER_SIZE)
      || !LoadGameImage(replay.data() + MESSAGE_HEADER_SIZE, replay.size() - MESSAGE_HEADER_SIZE, false, &used))
    return actions;
  for (size_t at = MESSAGE_HEADER_SIZE + used; at + MESSAGE_HEADER_SIZE <= replay.size();) {
    MessageHeader header;
    std::memcpy(&header, replay.data() + at, MESSAGE_HEADER_SIZE);
    at += MESSAGE_HEADER_SIZE;
    if (header.type == END_OF_TURN || header.size < 0 || at + size_t(header.size) > replay.size())
      break;
    actions.emplace_back(replay.data() + at, replay.data() + at + header.size);
    actions.back().insert(actions.back().begin(), u8(header.type));
    at += size_t(header.size);
  }
  return actions;
}

// What the setup page's and the turn's builders send, caught on their way out.
std::vector<std::vector<u8>> SetupMessages()
{
  StartCatchingMessages();
  EnterNetworkGame();
  MessageSetPrestige(1, 150);
  MessageTimeLimit(5);
  MessageChat("fuzz", 0, CHAT_TARGET_MAIN_MAP);
  MessageSetScenario("signal.scn");
  MessageSaveSeed(1234);
  MessageEndTurn();
  MessageSetPlayer(2, THIRD_ID, "third", 0);
  MessageSetAllPlayers();
  MessageSwapPlayer(1, 2);
  SendStartMplayGame("signal.scn");
  MessagePlayerQuit(0, 0);
  std::vector<std::vector<u8>> messages;
  for (const int type : CaughtMessageTypes()) {
    std::vector<u8> message = CaughtPayload(type);
    message.insert(message.begin(), u8(type));
    messages.push_back(std::move(message));
  }
  StopCatchingMessages();
  // A receipt travels without a sequence number, so it waits in no cache.
  messages.push_back({u8(RECEIPT), 0, 1, 0, 0, 0});
  return messages;
}

// A move of a unit of the current player's to a hex it reaches, caught on its way out:
// a recorded computer turn moves without a message of its own.
std::vector<std::vector<u8>> MoveMessages()
{
  std::vector<std::vector<u8>> moves;
  for (int slot = 0; slot < MAX_UNITS && moves.size() < 2; ++slot) {
    for (int d = 0; d < 25; ++d) {
      Unit* unit = GetUnitPtr(gCurrentPlayer, slot);
      if (!IsUnitSlotInUse(unit) || unit->status != US_ON_MAP)
        break;
      StartCatchingMessages();
      EnterNetworkGame();
      gIAm = 0;   // the current player's machine
      const bool moved = MoveUnitComplete(unit, unit->x + d % 5 - 2, unit->y + d / 5 - 2, true, false);
      std::vector<u8> message = CaughtPayload(MOVE_UNIT);
      StopCatchingMessages();
      LoadGameFromFile(gBaseline.c_str(), false);
      if (moved && !message.empty()) {
        message.insert(message.begin(), u8(MOVE_UNIT));
        moves.push_back(std::move(message));
        break;
      }
    }
  }
  return moves;
}

// The game every input starts from is the start of a recorded computer turn, so that the
// recorded actions, sent as the acting player's machine sent them, play that turn again.
void SetUpGameMessages()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
  // No input ever comes: the animations' waits add up over many inputs, and the fuzzer's
  // own time limit tells a hang.
  plat::headless::SetIdleLimit(1 << 30);
  gRecordedActions = RecordedActions(RecordFuzzKitTurns("signal.scn", 1));
  gBaseline = FuzzScratchFolder() + "SAVE/baseline.sav";
  SaveGameToFile(gBaseline.c_str(), false, false);
  gSetupMessages = SetupMessages();
  for (std::vector<u8>& move : MoveMessages())
    gRecordedActions.push_back(std::move(move));
  gStartMode = gGameMode;
  gBaselineDirty = true;
}

void CheckGameTables()
{
  FuzzCheck(gCurrentPlayer >= -1 && gCurrentPlayer < MAX_PLAYERS, "the current player is no player");
  for (int player = 0; player < MAX_PLAYERS; ++player)
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit* unit = GetUnitPtr(player, slot);
      if (!IsUnitSlotInUse(unit))
        continue;
      FuzzCheck(unit->owner == player && unit->slot == slot, "a unit in another player's slot");
      FuzzCheck(unit->status == US_RESERVE || unit->status == US_ON_MAP, "a unit of no status");
      FuzzCheck(unit->status != US_ON_MAP || (unit->x >= 0 && unit->x < gMap.width && unit->y >= 0
                                             && unit->y < gMap.height), "a unit on the map outside the map");
      FuzzCheck(unit->ownEquipment < gEquipmentCount && unit->currentEquipment < gEquipmentCount,
                "a unit of equipment outside the table");
    }
  for (int slot = 0; slot < NET_SLOTS; ++slot)
    FuzzCheck(gMultiPlayerTable[slot].name[sizeof gMultiPlayerTable[slot].name - 1] == 0,
              "a slot's name without its end");
  for (int line = 0; line < gChatIx && line < CHAT_LOG_LINES; ++line)
    FuzzCheck(std::memchr(gChatLog[line].text, 0, CHAT_TEXT_SIZE) != nullptr && gChatLog[line].sender < CHAT_SENDERS,
              "a chat line without its end or of no sender");
  FuzzCheck(gChatIx >= 0 && gChatIx <= CHAT_LOG_LINES, "more chat lines than the log holds");
}

// One message straight to its applier: refused without a trace, or applied to sound tables.
bool ApplyDirectly(int type, s32 from, const std::vector<u8>& payload)
{
  const MessageApplier applier = gMessageAppliers[type];
  if (applier == nullptr)
    return false;
  const Snapshot before = TakeSnapshot();
  ClearFuzzLog();
  gMessageFrom = from;
  MuteGameActions();
  const bool applied = applier(int(payload.size()), payload.data(), 1);
  UnmuteGameActions();
  gMessageFrom = 0;
  if (applied) {
    gBaselineDirty = true;
    CheckGameTables();
  } else if (type == SET_ALL_PLAYERS && LogContains("gave this machine no slot")) {
    gBaselineDirty = true;   // a table without this machine ends its session on purpose
  } else {
    FuzzCheck(TakeSnapshot() == before, "a refused message changed the game");
    // INC_COUNTER is never acted on: dropping it is no refusal.
    if (type != INC_COUNTER)
      CheckFuzzRefusalLogged(gMessageNames[type]);
  }
  return applied;
}

// One whole message as it arrives, header and all, through the transport: it may be
// applied, kept for later, played from the cache or dropped; the tables stay sound. True
// when the sender's sequence moved on.
bool ReceiveWhole(std::vector<u8>* message, s32 from, bool keepChecksum)
{
  // The checksum is the input's own unless asked for: the fuzzer need not find sums.
  s16 payloadSize = 0;
  if (!keepChecksum && message->size() >= size_t(MESSAGE_HEADER_SIZE)) {
    std::memcpy(&payloadSize, message->data() + 2, 2);
    if (payloadSize >= 0 && MESSAGE_HEADER_SIZE + size_t(payloadSize) <= message->size()) {
      const s32 sum = MessageChecksum(payloadSize, message->data() + MESSAGE_HEADER_SIZE);
      std::memcpy(message->data() + 4, &sum, 4);
    }
  }
  s32 before[NET_SLOTS];
  std::memcpy(before, gLastReceivedIx, sizeof before);
  gBaselineDirty = true;
  EvaluateGameMessage(message->data(), int(message->size()), from, MY_ID);
  CheckGameTables();
  return std::memcmp(before, gLastReceivedIx, sizeof before) != 0;
}

// The first byte chooses how the messages arrive: 0 straight to the appliers (then each
// message is a type byte, a sender byte and a u16 payload size), 1 whole through the
// transport (then a sender byte, bit 7 keeping the input's checksum, and a u16 size).
FuzzResult RunGameMessages(const u8* data, size_t size)
{
  ClearFuzzLog();
  if (size == 0)
    return FUZZ_REFUSED;
  if (gBaselineDirty) {
    FuzzCheck(LoadGameFromFile(gBaseline.c_str(), false), "the kit game does not load");
    gBaselineDirty = false;
  }
  EnterNetworkGame();
  const bool whole = (data[0] & 1) != 0;
  const s32 senders[] = {HOST_ID, THIRD_ID, STRANGER_ID};
  bool any = false;
  size_t at = 1;
  for (int n = 0; n < MESSAGES_PER_INPUT && at + (whole ? 3 : MESSAGE_HEAD_SIZE) <= size; ++n) {
    if (whole) {
      const s32 from = senders[(data[at] & 0x7F) % 3];
      const bool keepChecksum = (data[at] & 0x80) != 0;
      const size_t length = std::min<size_t>({size_t(data[at + 1] | data[at + 2] << 8), size - at - 3,
                                              size_t(RECEIVE_BUFFER_SIZE)});
      at += 3;
      // The message in a buffer of its own size, so that a read past it is reported.
      std::vector<u8> message(data + at, data + at + length);
      at += length;
      any = ReceiveWhole(&message, from, keepChecksum) || any;
    } else {
      const int type = data[at] % MESSAGE_TYPE_COUNT;
      const s32 from = senders[data[at + 1] % 3];
      const size_t length = std::min<size_t>({size_t(data[at + 2] | data[at + 3] << 8), size - at - MESSAGE_HEAD_SIZE,
                                              size_t(MESSAGE_PAYLOAD_MAX)});
      at += MESSAGE_HEAD_SIZE;
      const std::vector<u8> payload(data + at, data + at + length);
      at += length;
      any = ApplyDirectly(type, from, payload) || any;
    }
  }
  ClearTransport();
  gNetworkGame = 0;
  // A message may leave for another screen; the next input starts where this one did,
  // without building that screen again.
  gGameMode = gStartMode;
  return any ? FUZZ_LOADED : FUZZ_REFUSED;
}

// One message in the input's form, straight or whole from the host with its sequence number.
void AppendMessage(std::vector<u8>* out, const std::vector<u8>& message, bool whole, s32 messageIx)
{
  const u8* payload = message.data() + 1;
  const size_t size = message.size() - 1;
  if (!whole) {
    const u8 head[MESSAGE_HEAD_SIZE] = {message[0], 0, u8(size & 0xFF), u8(size >> 8)};
    out->insert(out->end(), head, head + MESSAGE_HEAD_SIZE);
    out->insert(out->end(), payload, payload + size);
    return;
  }
  const int type = message[0];
  const bool unsequenced = type == INC_COUNTER || type == RESEND_MESSAGE || type == RECEIPT;
  const MessageHeader header = {s16(type), s16(size), MessageChecksum(int(size), payload), unsequenced ? 0 : messageIx,
                                0};
  const size_t length = MESSAGE_HEADER_SIZE + size;
  const u8 head[3] = {0, u8(length & 0xFF), u8(length >> 8)};
  out->insert(out->end(), head, head + 3);
  const u8* bytes = reinterpret_cast<const u8*>(&header);
  out->insert(out->end(), bytes, bytes + MESSAGE_HEADER_SIZE);
  out->insert(out->end(), payload, payload + size);
}

// In both forms: each recorded action alone and the recorded turn as one input; each setup
// message alone.
void GameMessageSeeds(FuzzSeeds* out)
{
  for (const bool whole : {false, true}) {
    std::vector<u8> turn{u8(whole)};
    s32 messageIx = 1;
    for (const std::vector<u8>& action : gRecordedActions) {
      std::vector<u8> alone{u8(whole)};
      AppendMessage(&alone, action, whole, 1);
      out->push_back(alone);
      AppendMessage(&turn, action, whole, messageIx++);
    }
    if (turn.size() > 1)
      out->push_back(turn);
    for (const std::vector<u8>& message : gSetupMessages) {
      if (whole && message[0] == RECEIPT)
        continue;   // it moves no sequence on
      std::vector<u8> alone{u8(whole)};
      AppendMessage(&alone, message, whole, 1);
      out->push_back(alone);
    }
  }
}

const FuzzRegistration gGameMessages{{"game_messages", SetUpGameMessages, RunGameMessages, GameMessageSeeds}};

}  // namespace
