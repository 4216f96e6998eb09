// transport.cpp -- sending, the receive loop and the evaluation of every game message.
//
// Owns the sequence counters, the messages kept during a send-cache wait and gMessageFrom.
// A sender's messages are applied once and in order: a duplicate is acknowledged again and
// dropped, an early one waits in the receive cache without a receipt (its sender sends it
// again if it is lost there), and each message accepted lets the cached ones that follow it
// run. A sender that holds no slot yet may only set up the slot table; its other messages
// wait the same way until a slot message names it. A player's game actions and turn end
// that arrive before his turn has come here (a message of another machine was lost and is
// on its way again) wait, in order, until it comes.
#include "net/transport.h"

#include <cstring>

#include "game/player.h"
#include "game/victory.h"
#include "net/game_actions.h"
#include "net/message_cache.h"
#include "net/message_table.h"
#include "net/net_log.h"
#include "net/player_slots.h"
#include "net/replay.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/slot_messages.h"
#include "platform/debug_log.h"
#include "shell/screen.h"

s32 gLastSentIx = 0;
s32 gLastReceivedIx[4] = {};
s32 gMessageFrom = 0;

// ---- Sending ----

s32 MessageChecksum(int size, const u8* bytes)
{
  u32 sum = 0;   // unsigned: the wrap-around is defined
  for (int i = 0; i < size && bytes != nullptr; ++i)
    sum += static_cast<u32>(static_cast<s32>(static_cast<s8>(bytes[i])));
  return static_cast<s32>(sum);
}

static bool IsUnsequencedType(int type)
{
  return type == INC_COUNTER || type == RESEND_MESSAGE || type == RECEIPT;
}

static const char* MessageName(int type)
{
  return static_cast<unsigned>(type) < MESSAGE_TYPE_COUNT ? gMessageNames[type] : "?";
}

void SendRaw(s32 to, int length, const u8* buffer)
{
  if (gSessionEndpoint == 0)
    return;
  if (DPlaySend(gMyPlayerID, to, buffer, length) != plat::SESSION_OK) {
    s16 type = 0;
    std::memcpy(&type, buffer, 2);
    DebugPrint2("******* SEND FAILED ******* msg ID = %d \n", type);
  }
}

void SendGameMessage(s32 to, int type, int size, s32 messageIx, bool keepIx, const void* payload)
{
  if (size < 0 || size > MESSAGE_PAYLOAD_MAX || (size > 0 && payload == nullptr)) {
    DebugPrint2("ERROR : SendGameMessage %s payload of %d bytes refused \n", MessageName(type), size);
    return;
  }
  const u8* bytes = static_cast<const u8*>(payload);
  // 1. The index.
  if (!keepIx)
    messageIx = IsUnsequencedType(type) ? 0 : NextMessageIndex(to, type, size, bytes);
  // 2. Header and payload.
  const MessageHeader header = {static_cast<s16>(type), static_cast<s16>(size), MessageChecksum(size, bytes),
                                messageIx, gIAm};
  u8 buffer[MESSAGE_BUFFER_SIZE];
  std::memcpy(buffer, &header, MESSAGE_HEADER_SIZE);
  if (size > 0)
    std::memcpy(buffer + MESSAGE_HEADER_SIZE, bytes, static_cast<size_t>(size));
  SendRaw(to, size + MESSAGE_HEADER_SIZE, buffer);
  // 3. The trace.
  if (static_cast<unsigned>(type) < MESSAGE_TYPE_COUNT)
    NetLogPrintf(0, "(%d)Send Message : %s(%d) I AM = %d count = %d\n", messageIx, gMessageNames[type], type,
                 int(gIAm), size);
  else
    DebugPrint2("ERROR...ERROR...ERROR \n");
  // 4. Who must answer, 5. the highest index sent.
  if (type != RECEIPT && type != RESEND_MESSAGE)
    ReserveReceipt(to, messageIx);
  if (!IsUnsequencedType(type) && messageIx > gLastSentIx)
    gLastSentIx = messageIx;
}

// ---- Checks ----

bool CheckMessageSize(int size, int expected, int line, const char* file)
{
  if (size == expected)
    return true;
  DebugPrint2("ERROR in MPLAY at %d in %s \n", line, file);
  return false;
}

int GetSenderSlot(s32 from)
{
  return FindPlayerSlot(from);
}

bool IsHostSender(s32 from)
{
  return from != 0 && from == gHostPlayerID;
}

// ---- Evaluating ----

static void PlayWaitingMessages();

// The header of a message whose every length agrees; false (logged) otherwise.
static bool ReadMessageHeader(const u8* message, int size, s32 from, MessageHeader* header)
{
  if (message == nullptr || size < MESSAGE_HEADER_SIZE || size > MESSAGE_BUFFER_SIZE) {
    DebugPrint2("ERROR : EvaluateGameMessage message of %d bytes from %d dropped \n", size, from);
    return false;
  }
  std::memcpy(header, message, MESSAGE_HEADER_SIZE);
  if (header->size < 0 || header->size > MESSAGE_PAYLOAD_MAX || size != MESSAGE_HEADER_SIZE + header->size) {
    DebugPrint2("ERROR : EvaluateGameMessage size %d in a message of %d bytes from %d dropped \n", header->size,
                size, from);
    return false;
  }
  const s32 checksum = MessageChecksum(header->size, message + MESSAGE_HEADER_SIZE);
  if (checksum != header->checksum) {
    DebugPrint2("***** ERROR recieve message checksum fails %d %d vs %d \n", header->type, checksum,
                header->checksum);
    return false;
  }
  return true;
}

// Keeps a message for later without a receipt; false (logged) when there is no room.
static bool KeepForLater(const u8* message, int size, s32 from, const MessageHeader& header)
{
  if (IsInReceiveCache(from, header.messageIx))
    return true;
  if (StoreInReceiveCache(from, header.type, size, header.messageIx, message))
    return true;
  DebugPrint2("we did not send a receipt, because we could not store message \n");
  return false;
}

// Step 4: false when the message is not to be applied now.
static bool SequenceMessage(const u8* message, int size, s32 from, const MessageHeader& header)
{
  const int slot = GetSenderSlot(from);
  if (slot >= NET_SLOTS) {
    if (header.type == SET_PLAYER || header.type == SET_ALL_PLAYERS)
      return true;
    DebugPrint2("message %d from player %d, who holds no slot, waits \n", header.type, from);
    KeepForLater(message, size, from, header);
    return false;
  }
  const s32 last = gLastReceivedIx[slot];
  if (header.messageIx <= last) {
    // Acknowledged again: the first receipt may be what was lost.
    DebugPrint2("We have already got this message %d from player %d vs %d \n", header.messageIx, slot, last);
    MessageReceipt(gIAm, header.messageIx, from);
    return false;
  }
  const s64 ahead = s64(header.messageIx) - last;
  if (ahead > SEND_CACHE_SIZE) {
    // A sender keeps at most SEND_CACHE_SIZE messages we have not acknowledged, so nothing
    // further ahead is on its way: asking for every index between would never end.
    DebugPrint2("ERROR : message %d from player %d is %lld ahead of %lld, dropped \n", header.messageIx, slot,
                static_cast<long long>(ahead), static_cast<long long>(last) + 1);
    return false;
  }
  if (header.messageIx > last + 1) {
    NetLogPrintf(0, "message %d from player %d is early: %d expected \n", header.messageIx, slot, last + 1);
    if (!KeepForLater(message, size, from, header))
      return false;
    for (s32 wanted = last + 1; wanted < header.messageIx; ++wanted)
      if (!IsInReceiveCache(from, wanted)) {
        NetLogPrintf(0, "We want %d because we have gotten to %d \n", wanted, last);
        MessageResend(wanted, from);
      }
    return false;
  }
  gLastReceivedIx[slot] = header.messageIx;
  NetLogPrintf(0, "last received from player %d is %d \n", slot, header.messageIx);
  return true;
}

// Step 6: the applier. Whatever the action sets off happens on every machine: nothing of it
// is sent again; a game action taken is recorded with this machine's own.
static void ApplyGameMessage(const MessageHeader& header, const u8* message, s32 from)
{
  const MessageApplier applier =
      static_cast<unsigned>(header.type) < MESSAGE_TYPE_COUNT ? gMessageAppliers[header.type] : nullptr;
  if (applier == nullptr)
    return;
  const s32 outer = gMessageFrom;
  gMessageFrom = from;
  MuteGameActions();
  const bool applied = applier(header.size, message + MESSAGE_HEADER_SIZE, 1);
  UnmuteGameActions();
  gMessageFrom = outer;
  if (applied && IsGameActionType(header.type))
    RecordMessage(header.type, header.size, message + MESSAGE_HEADER_SIZE);
}

// A player acts and ends his turn only in his turn. One of his messages that arrives while
// the turn is still another's here was sent after a message of another machine that this
// machine has not had yet (lost on its way, and sent again): it waits for his turn.
static bool IsTurnBoundType(int type)
{
  return IsGameActionType(type) || type == END_OF_TURN;
}

static bool MustWaitForTurn(const MessageHeader& header, s32 from)
{
  return IsTurnBoundType(header.type) && gCurrentPlayer >= 0 && gScenarioResult == RESULT_NONE
         && GetSenderSlot(from) != gCurrentPlayer;
}

static void KeepForTurn(const u8* message, int size, s32 from, const MessageHeader& header);
static void PlayMessagesWhoseTurnCame();

void EvaluateGameMessage(const u8* message, int size, s32 from, s32)
{
  MessageHeader header;
  if (!ReadMessageHeader(message, size, from, &header))
    return;
  const bool known = static_cast<unsigned>(header.type) < MESSAGE_TYPE_COUNT;
  if (known)
    NetLogPrintf(0, "(%d) PLAY : EvaluateGameMessage %s(%d) I am %d view = %d \n", header.messageIx,
                 gMessageNames[header.type], header.type, int(gIAm), gViewPlayer);
  else
    DebugPrint2("we got a confusing message %d \n", header.type);
  // 3.-5. Transport messages are neither sequenced nor acknowledged; the rest are both,
  // SET_ALL_PLAYERS after its applier so that the receipt carries the new slot.
  const bool transport = header.type == RECEIPT || header.type == RESEND_MESSAGE;
  if (!transport && !SequenceMessage(message, size, from, header))
    return;
  if (!transport && header.type != SET_ALL_PLAYERS)
    MessageReceipt(gIAm, header.messageIx, from);
  // 6. The applier, now or in the sender's turn.
  if (MustWaitForTurn(header, from))
    KeepForTurn(message, size, from, header);
  else
    ApplyGameMessage(header, message, from);
  // A table that left this machine out gets no receipt: there is no slot to answer for.
  if (header.type == SET_ALL_PLAYERS && FindPlayerSlot(gMyPlayerID) < NET_SLOTS)
    MessageReceipt(gIAm, header.messageIx, from);
  // 7. The screen, 8. whatever waited for this message.
  gRedrawAll = 1;
  if (!transport) {
    PlayMessagesWhoseTurnCame();
    PlayWaitingMessages();
  }
}

// ---- Messages waiting for their sender's turn ----

struct TurnHeldMessage {
  s32 from;
  MessageHeader header;
  u8 bytes[MESSAGE_BUFFER_SIZE];
};
constexpr int TURN_HELD_MESSAGES = 64;
static TurnHeldMessage gTurnHeld[TURN_HELD_MESSAGES];
static int gTurnHeldCount = 0;

static void KeepForTurn(const u8* message, int size, s32 from, const MessageHeader& header)
{
  if (gTurnHeldCount == TURN_HELD_MESSAGES) {
    DebugPrint2("ERROR : message %d from player %d dropped: too many wait for their turn \n", header.messageIx,
                GetSenderSlot(from));
    return;
  }
  NetLogPrintf(0, "message %d from player %d waits for its turn \n", header.messageIx, GetSenderSlot(from));
  TurnHeldMessage& held = gTurnHeld[gTurnHeldCount++];
  held.from = from;
  held.header = header;
  std::memcpy(held.bytes, message, static_cast<size_t>(size));
}

// In arrival order, each kept message whose sender's turn has come, until none has.
static void PlayMessagesWhoseTurnCame()
{
  static bool playing = false;   // a message played from here calls back: the outer loop goes on
  if (playing)
    return;
  playing = true;
  for (int i = 0; i < gTurnHeldCount;) {
    if (MustWaitForTurn(gTurnHeld[i].header, gTurnHeld[i].from)) {
      ++i;
      continue;
    }
    static TurnHeldMessage taken;
    taken = gTurnHeld[i];
    std::memmove(&gTurnHeld[i], &gTurnHeld[i + 1], sizeof gTurnHeld[0] * size_t(gTurnHeldCount - i - 1));
    --gTurnHeldCount;
    ApplyGameMessage(taken.header, taken.bytes, taken.from);
    i = 0;   // the turn may have changed: look again from the first
  }
  playing = false;
}

// Runs every cached message whose turn has come, until none has.
static void PlayWaitingMessages()
{
  static bool playing = false;   // a message played from here calls back: the outer loop goes on
  if (playing)
    return;
  playing = true;
  for (bool progress = true; progress && gSessionEndpoint != 0;) {
    progress = false;
    for (const ReceiveCacheEntry& entry : gReceiveCache) {
      if (!entry.inUse)
        continue;
      const int slot = GetSenderSlot(entry.from);
      if (slot < NET_SLOTS && entry.messageIx <= gLastReceivedIx[slot] + 1) {
        progress = PlayCachedMessage(entry.from, entry.messageIx);
        break;
      }
    }
  }
  playing = false;
}

// ---- Receiving ----

// Messages taken during a send-cache wait, in arrival order.
struct HeldMessage {
  s32 from, to, size;
  u8 bytes[MESSAGE_BUFFER_SIZE];
};
constexpr int HELD_MESSAGES = 32;
static HeldMessage gHeld[HELD_MESSAGES];
static int gHeldFirst = 0;
static int gHeldCount = 0;

void ClearTransport()
{
  gTurnHeldCount = 0;
  gLastSentIx = 0;
  std::memset(gLastReceivedIx, 0, sizeof gLastReceivedIx);
  ClearMessageCaches();
  gHeldFirst = 0;
  gHeldCount = 0;
}

static void DispatchReceived(const u8* bytes, int size, s32 from, s32 to)
{
  if (from == 0)
    HandleSystemMessage(bytes, size, from, to);
  else
    EvaluateGameMessage(bytes, size, from, to);
}

static bool IsReceipt(const u8* bytes, int size, s32 from)
{
  s16 type = -1;
  if (from != 0 && size >= MESSAGE_HEADER_SIZE)
    std::memcpy(&type, bytes, 2);
  return type == RECEIPT;
}

static void LogReceiveFailure(int result)
{
  switch (result) {
    case plat::SESSION_BUFFER_TOO_SMALL: DebugPrint2("buffer is too small \n"); break;
    case plat::SESSION_GENERIC: DebugPrint2("generic error \n"); break;
    case plat::SESSION_INVALID_OBJECT: DebugPrint2("invalid object \n"); break;
    case plat::SESSION_INVALID_PARAMS: DebugPrint2("invalid params \n"); break;
    case plat::SESSION_INVALID_PLAYER: DebugPrint2("invalid player \n"); break;
    default: break;
  }
}

// Takes what the library holds; with receiptsOnly everything but receipts is kept.
static void ReceiveMessages(bool receiptsOnly)
{
  u8 buffer[RECEIVE_BUFFER_SIZE];   // one per call: a nested poll must not overwrite an outer one
  while (gSessionEndpoint != 0) {
    if (receiptsOnly && gHeldCount == HELD_MESSAGES)
      return;   // the rest stays in the library's queue, still in order
    s32 from = 0, to = 0, size = sizeof buffer;
    const int result = DPlayReceive(&from, &to, buffer, &size);
    if (result == plat::SESSION_NO_MESSAGES)
      return;
    if (result != plat::SESSION_OK) {
      LogReceiveFailure(result);
      return;
    }
    // Receipts only ever mark entries, so they may overtake what is kept.
    if (receiptsOnly && !IsReceipt(buffer, size, from) && size <= MESSAGE_BUFFER_SIZE) {
      HeldMessage& held = gHeld[(gHeldFirst + gHeldCount++) % HELD_MESSAGES];
      held = HeldMessage{from, to, size, {}};
      std::memcpy(held.bytes, buffer, static_cast<size_t>(size));
      continue;
    }
    DispatchReceived(buffer, size, from, to);
  }
}

static bool gWaitingForReceipts = false;

void PollNetworkForReceipts()
{
  const bool outer = gWaitingForReceipts;
  gWaitingForReceipts = true;
  ReceiveMessages(true);
  ResendOverdueMessages();
  gWaitingForReceipts = outer;
}

void PollNetwork()
{
  if (gSessionEndpoint == 0)
    return;
  // 1. What a send-cache wait kept, 2. what has arrived since, 3. what waits for a receipt.
  while (gHeldCount > 0 && !gWaitingForReceipts && gSessionEndpoint != 0) {
    HeldMessage held = gHeld[gHeldFirst];
    gHeldFirst = (gHeldFirst + 1) % HELD_MESSAGES;
    --gHeldCount;
    DispatchReceived(held.bytes, held.size, held.from, held.to);
  }
  ReceiveMessages(gWaitingForReceipts);
  ResendOverdueMessages();
}
