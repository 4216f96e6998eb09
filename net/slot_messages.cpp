// slot_messages.cpp -- building and applying the slot-table and transport messages.
//
// Payloads are read field by field with memcpy at their offsets; nothing from a payload
// reaches a table before every field has been checked.
#include "net/slot_messages.h"

#include <cstdio>
#include <cstring>

#include "net/message_table.h"
#include "net/net_log.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/system_messages.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "shell/app_state.h"

// Keeps the slot tables and message counters of the machines in step. MessageSetPlayer announces
// one slot and MessageSetAllPlayers the whole table with the last message index of each player;
// their appliers check the payload before they write gMultiPlayerTable, gNumNetPlayers and the
// counters. PlaySetAllPlayers finds this machine's slot by gMyPlayerID, which must therefore be
// set before a table is applied. MessageResend and MessageReceipt name a single message by its
// index and go to one receiver.
constexpr int SET_PLAYER_SIZE = 40;
// Three s32 fields take bytes 0-11 and the name the 30 bytes from 12. SET_PLAYER has its name at
// offset 10 of 40, which leaves the same 30.
constexpr int SLOT_RECORD_SIZE = 42;                           // {active, id, last index, name}
constexpr int SET_ALL_PLAYERS_SIZE = 2 + 4 * SLOT_RECORD_SIZE;  // 170
constexpr s32 RESEND_INDEX_LIMIT = 32;

static void PutS32(u8* out, s32 value)
{
  // Fields lie at offsets such as 2 and 6, where access through an s32 pointer could be
  // misaligned. The bytes keep this machine's order, so both ends must have the same one.
  std::memcpy(out, &value, 4);
}

static s32 GetS32(const u8* in)
{
  s32 value = 0;
  std::memcpy(&value, in, 4);
  return value;
}

void MessageSetPlayer(int slot, s32 id, const char* name, s32 messageIx)
{
  if (!gNetworkGame || name == nullptr)
    return;
  u8 payload[SET_PLAYER_SIZE] = {};
  payload[0] = static_cast<u8>(slot);
  payload[1] = gNumNetPlayers;
  PutS32(payload + 2, id);
  PutS32(payload + 6, messageIx);
  std::snprintf(reinterpret_cast<char*>(payload + 10), MULTIPLAYER_NAME_SIZE, "%s", name);
  NetLogPrintf(0, "SEND : MessageSetPlayer player = %d, playerID = %d , numPlayersInGame= %d \n", slot, id,
               gNumNetPlayers);
  SendGameMessage(TO_EVERYBODY, SET_PLAYER, SET_PLAYER_SIZE, messageIx, true, payload);
}

bool PlaySetPlayer(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, SET_PLAYER_SIZE))
    return false;
  const int slot = payload[0];
  const int count = payload[1];
  const s32 id = GetS32(payload + 2);
  // A player announced by another machine means at least two in the session, so a count of 1 is
  // refused. Id 0 stands for no player, the value ResetMultiplayerState gives gMyPlayerID.
  if (slot > 3 || count < 2 || count > NET_SLOTS || id == 0) {
    DebugPrint2("ERROR in MPLAY at %d in %s \n", __LINE__, __FILE__);
    return false;
  }
  char name[MULTIPLAYER_NAME_SIZE];
  std::memcpy(name, payload + 10, sizeof name);
  name[sizeof name - 1] = 0;
  NetLogPrintf(0, "Play : SetPlayer[%d] \n", slot);
  SetPlayerUsed(slot, id, name, GetS32(payload + 6), 1);
  // Taken from the message and not counted up, so applying the same announcement twice does not
  // raise the number.
  gNumNetPlayers = static_cast<u8>(count);
  return true;
}

void MessageSetAllPlayers()
{
  if (!gNetworkGame)
    return;
  // The zeros matter: a slot skipped in the loop goes out with active 0, which the receiver reads
  // as unused.
  u8 payload[SET_ALL_PLAYERS_SIZE] = {};
  // Only the low 16 bits fit here, and the receiver merely logs them; the counters it applies
  // travel as full s32 values in the records.
  const s16 low = static_cast<s16>(gLastSentIx);
  std::memcpy(payload, &low, 2);
  for (int slot = 0; slot < NET_SLOTS; ++slot) {
    const MultiPlayerEntry& entry = gMultiPlayerTable[slot];
    if (!entry.used)
      continue;
    u8* record = payload + 2 + slot * SLOT_RECORD_SIZE;
    s32 last = gLastReceivedIx[slot];
    // With 7 messages sent so far, this machine's own record says 8. The receivers store 8 as the
    // last index from this slot, which takes in the table itself.
    if (entry.playerID == gMyPlayerID)
      last = gLastSentIx + 1;   // the index this very message carries
    else
      NetLogPrintf(0, "Last receieved from %d is %d \n", slot, last);
    PutS32(record, 1);
    PutS32(record + 4, entry.playerID);
    PutS32(record + 8, last);
    std::memcpy(record + 12, entry.name, MULTIPLAYER_NAME_SIZE);
    record[12 + MULTIPLAYER_NAME_SIZE - 1] = 0;
  }
  NetLogPrintf(0, "SEND : MessageSetAllPlayers \n");
  SendGameMessage(TO_EVERYBODY, SET_ALL_PLAYERS, SET_ALL_PLAYERS_SIZE, 0, false, payload);
}

// Every entry well formed: active 0 or 1, an active id not 0 and used once. True when one
// of them is this machine's.
static bool CheckSlotRecords(const u8* payload, bool* mine)
{
  *mine = false;
  for (int slot = 0; slot < NET_SLOTS; ++slot) {
    const u8* record = payload + 2 + slot * SLOT_RECORD_SIZE;
    const s32 active = GetS32(record);
    const s32 id = GetS32(record + 4);
    if (active != 0 && active != 1)
      return false;
    if (!active)
      continue;
    if (id == 0)
      return false;
    // Compares with the active records before this one, so each pair is met once. Two slots with
    // the same id would leave a player without a definite slot.
    for (int other = 0; other < slot; ++other) {
      const u8* earlier = payload + 2 + other * SLOT_RECORD_SIZE;
      if (GetS32(earlier) == 1 && GetS32(earlier + 4) == id)
        return false;
    }
    *mine = *mine || id == gMyPlayerID;
  }
  return true;
}

// A slot of the session's player count that the table leaves free.
static bool HasFreeSlot(const u8* payload)
{
  // With a count of 3 and only slots 0 and 1 active, slot 2 is free and the answer is true. The
  // second bound keeps a larger count from reading past the last record.
  for (int slot = 0; slot < gNumNetPlayers && slot < NET_SLOTS; ++slot)
    if (!GetS32(payload + 2 + slot * SLOT_RECORD_SIZE))
      return true;
  return false;
}

// A counter of a slot that keeps its player never moves back: a message of that player
// still on its way would otherwise count as one already seen.
static s32 TakeCounter(int slot, s32 id, s32 current, s32 given)
{
  // A player kept at 12 stays at 12 when given 10 and moves to 15 when given 15. With another id,
  // or a slot unused until now, 10 is taken although it is lower, since the old counter was not
  // this player's.
  const MultiPlayerEntry& entry = gMultiPlayerTable[slot];
  return entry.used && entry.playerID == id && current > given ? current : given;
}

bool PlaySetAllPlayers(int size, const u8* payload, int)
{
  if (!CheckMessageSize(size, SET_ALL_PLAYERS_SIZE))
    return false;
  s16 low = 0;
  std::memcpy(&low, payload, 2);
  NetLogPrintf(0, "The MESSAGEINDEx = %d \n", low);
  bool mine = false;
  if (!IsHostSender(gMessageFrom) || !CheckSlotRecords(payload, &mine)) {
    DebugPrint2("ERROR in MPLAY at %d in %s \n", __LINE__, __FILE__);
    return false;
  }
  // An early table is told from a refusal by three things together: this machine is not in it, has
  // no slot yet, and a slot is still free. If the last two do not both hold, the block below ends
  // the session.
  if (!mine && FindPlayerSlot(gMyPlayerID) >= NET_SLOTS && HasFreeSlot(payload)) {
    // Sent before the host took this machine in (another's arrival came first); the table
    // that answers its own arrival follows.
    NetLogPrintf(0, "A table from before this machine joined: waiting for the next \n");
    return false;
  }
  if (!mine) {
    DebugPrint2("ERROR : PlaySetAllPlayers the host gave this machine no slot \n");
    EndSessionWithText(TEXT_SESSION_NOT_OPENED);
    return false;
  }
  // Counted anew from the active records. HasFreeSlot above still needs the old count, so this
  // reset must not move up.
  gNumNetPlayers = 0;
  for (int slot = 0; slot < NET_SLOTS; ++slot) {
    const u8* record = payload + 2 + slot * SLOT_RECORD_SIZE;
    if (!GetS32(record)) {
      NetLogPrintf(0, "Player %d NOT USED \n", slot);
      continue;
    }
    const s32 id = GetS32(record + 4);
    const s32 last = GetS32(record + 8);
    MultiPlayerEntry& entry = gMultiPlayerTable[slot];
    if (id == gMyPlayerID) {
      // In this machine's own record the index is what the host last received from it, so it
      // belongs to gLastSentIx; the other records feed gLastReceivedIx.
      gLastSentIx = TakeCounter(slot, id, gLastSentIx, last);
      NetLogPrintf(0, "We are %d and messageIndex = %d \n", slot, gLastSentIx);
      gIAm = static_cast<u8>(slot);
    } else {
      gLastReceivedIx[slot] = TakeCounter(slot, id, gLastReceivedIx[slot], last);
      NetLogPrintf(0, "PLAYER %d is active. Last received message is %d \n", slot, gLastReceivedIx[slot]);
    }
    // The entry is overwritten only after TakeCounter has compared its old id. The other way round
    // the ids would match each time, and a new player could inherit the counter of the one before.
    entry.used = 1;
    entry.playerID = id;
    std::memcpy(entry.name, record + 12, MULTIPLAYER_NAME_SIZE);
    entry.name[MULTIPLAYER_NAME_SIZE - 1] = 0;
    ++gNumNetPlayers;
  }
  RequestRedraw(1);
  return true;
}

void MessageResend(s32 messageIx, s32 to)
{
  // Only indices 0-31 can be asked for; any other value sends nothing.
  if (!gNetworkGame || messageIx < 0 || messageIx >= RESEND_INDEX_LIMIT)
    return;
  u8 payload[5];
  PutS32(payload, messageIx);
  // Names the slot that asks. Here the index comes first and the slot last, the reverse of
  // MessageReceipt, though both payloads are five bytes long.
  payload[4] = gIAm;
  NetLogPrintf(0, "SEND : Resend messageIx = %d \n", messageIx);
  SendGameMessage(to, RESEND_MESSAGE, sizeof payload, 0, false, payload);
}

void MessageReceipt(int slot, s32 messageIx, s32 to)
{
  if (!gNetworkGame)
    return;
  u8 payload[5];
  payload[0] = static_cast<u8>(slot);
  PutS32(payload + 1, messageIx);
  NetLogPrintf(0, "SEND : Receipt = [%d] from player %d \n", messageIx, slot);
  SendGameMessage(to, RECEIPT, sizeof payload, 0, false, payload);
}
