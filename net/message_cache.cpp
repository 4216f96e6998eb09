// message_cache.cpp -- the send cache, the receipt table and the receive cache.
//
// Owns the three tables. A sequenced message stays in the send cache until its receipt
// entry is complete (every addressee answered, or need not); ResendOverdueMessages sends it
// again to whoever still owes an answer, so a lost message or a lost receipt only delays.
#include "net/message_cache.h"

#include <cstring>

#include "net/message_table.h"
#include "net/net_log.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/transport.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "shell/modal_loop.h"
#include "shell/shutdown.h"

// Keeps sequenced messages until they are answered, and early ones until their turn.
// NextMessageIndex numbers a message and stores it, GetReceiptIndex opens the entry that lists who
// must answer, and PlayReceipt ticks the answers off and frees both entries at the last one.
// ResendOverdueMessages joins the two tables by message index, so a stored message with no receipt
// entry is not sent again. On the receiving side a message is found by sender and index together.
SendCacheEntry gSendCache[SEND_CACHE_SIZE];
u32 gSendCacheTime[SEND_CACHE_SIZE];
ReceiptEntry gReceiptTable[RECEIPT_TABLE_SIZE];
ReceiveCacheEntry gReceiveCache[RECEIVE_CACHE_SIZE];

// ---- Send cache ----

s32 NextMessageIndex(s32 to, int type, int size, const u8* payload)
{
  // Freed receipt entries keep their index and count here too, so a number is not reused while the
  // table remembers it. With gLastSentIx at 7 and an entry for 9, the new index is 10.
  s32 ix = gLastSentIx + 1;
  for (const ReceiptEntry& entry : gReceiptTable)
    if (entry.messageIx >= ix)
      ix = entry.messageIx + 1;
  StoreInSendCache(to, type, size, ix, payload);
  gLastSentIx = ix;
  return ix;
}

static bool TakeSendCacheEntry(s32 to, int type, int size, s32 messageIx, const u8* payload)
{
  for (int i = 0; i < SEND_CACHE_SIZE; ++i) {
    SendCacheEntry& entry = gSendCache[i];
    if (entry.inUse)
      continue;
    entry.inUse = 1;
    entry.to = to;
    entry.type = static_cast<s16>(type);
    entry.size = static_cast<s16>(size);
    entry.messageIx = messageIx;
    // An empty message leaves the old payload bytes in place; size tells how many are valid.
    if (size > 0)
      std::memcpy(entry.payload, payload, static_cast<size_t>(size));
    gSendCacheTime[i] = plat::TimeMs();
    NetLogPrintf(0, "We got cacheIx = %d \n", i);
    return true;
  }
  return false;
}

static bool IsSendCacheFull()
{
  for (const SendCacheEntry& entry : gSendCache)
    if (!entry.inUse)
      return false;
  return true;
}

void StoreInSendCache(s32 to, int type, int size, s32 messageIx, const u8* payload)
{
  // A message that does not fit is dropped here without a log line, though NextMessageIndex still
  // uses up its number.
  if (size < 0 || size > CACHE_MESSAGE_SIZE || (size > 0 && payload == nullptr))
    return;
  // The entry is tried before each wait, so rounds 0 to 99 can wait and the failed try of round
  // 100 ends the program: about 200 seconds in all.
  for (int wait = 0;; ++wait) {
    if (TakeSendCacheEntry(to, type, size, messageIx, payload))
      return;
    if (wait >= SEND_CACHE_WAITS) {
      DebugPrint2("ERROR We could not communicate with user \n");
      ExitError("We Can Not Get a Receipt \n");
    }
    // Receipts free entries; the session going away ends the wait too.
    const u32 start = plat::TimeMs();
    // The unsigned difference stays right when the millisecond clock wraps. The polling lets
    // receipts in, and the first freed entry ends the round early.
    while (plat::TimeMs() - start < SEND_CACHE_WAIT_MS && IsSendCacheFull() && gSessionEndpoint != 0) {
      PumpMessagesOnce();
      PollNetworkForReceipts();
    }
    if (gSessionEndpoint == 0)
      return;
  }
}

void ClearSendCache(s32 messageIx)
{
  for (SendCacheEntry& entry : gSendCache)
    if (entry.inUse && entry.messageIx == messageIx) {
      entry.inUse = 0;
      NetLogPrintf(0, "Clear Cache at %d \n", messageIx);
    }
}

bool ResendMessage(s32 messageIx, int slot)
{
  const MultiPlayerEntry* player = GetMultiPlayerEntry(slot);
  if (player == nullptr)
    return false;
  for (int i = 0; i < SEND_CACHE_SIZE; ++i) {
    const SendCacheEntry& entry = gSendCache[i];
    if (!entry.inUse || entry.messageIx != messageIx)
      continue;
    NetLogPrintf(0, "Resend messageIx = %d to player %d \n", messageIx, slot);
    gSendCacheTime[i] = plat::TimeMs();
    // Goes to this one player even if the message was first sent to everybody, and under its old
    // index, so that the answer matches the receipt entry already waiting.
    SendGameMessage(player->playerID, entry.type, entry.size, entry.messageIx, true, entry.payload);
    return true;
  }
  return false;
}

static const ReceiptEntry* FindReceipt(s32 messageIx)
{
  for (const ReceiptEntry& entry : gReceiptTable)
    if (entry.inUse && entry.messageIx == messageIx)
      return &entry;
  return nullptr;
}

void ResendOverdueMessages()
{
  const u32 now = plat::TimeMs();
  for (int i = 0; i < SEND_CACHE_SIZE; ++i) {
    const SendCacheEntry& entry = gSendCache[i];
    if (!entry.inUse || now - gSendCacheTime[i] < RESEND_AFTER_MS)
      continue;
    // Set before the receipt is looked up, so an entry without one is looked at again only after
    // another full RESEND_AFTER_MS.
    gSendCacheTime[i] = now;
    const ReceiptEntry* receipt = FindReceipt(entry.messageIx);
    if (receipt == nullptr)
      continue;   // nobody is known to owe an answer
    const s32 messageIx = entry.messageIx;
    const ReceiptEntry owed = *receipt;   // a resend may complete and reuse the entry
    for (int slot = 0; slot < NET_SLOTS; ++slot)
      if (!owed.got[slot])
        ResendMessage(messageIx, slot);
  }
}

// ---- Receipts ----

void ReserveReceipt(s32 to, s32 messageIx)
{
  if (GetReceiptIndex(to, messageIx) == nullptr)
    DebugPrint2("ERROR : Could Not Get A Receipt Index \n");
}

// Looks for an existing entry first, so asking twice for one message does not wipe the answers
// already gathered.
ReceiptEntry* GetReceiptIndex(s32 to, s32 messageIx)
{
  NetLogPrintf(0, "Get ReceiptIndex for %d \n", messageIx);
  for (ReceiptEntry& entry : gReceiptTable)
    if (entry.inUse && entry.messageIx == messageIx) {
      NetLogPrintf(0, "We are receipt %d \n", messageIx);
      return &entry;
    }
  for (ReceiptEntry& entry : gReceiptTable) {
    if (entry.inUse)
      continue;
    entry = ReceiptEntry{};
    entry.inUse = 1;
    entry.messageIx = messageIx;
    bool nobody = true;
    for (int slot = 0; slot < NET_SLOTS; ++slot) {
      const MultiPlayerEntry& player = gMultiPlayerTable[slot];
      // With a single addressee in slot 2, got becomes {1, 1, 0, 1}. For everybody, with three
      // players in use and this machine in slot 0, it becomes {1, 0, 0, 1}: slot 3 lies past the
      // player count.
      if (to != TO_EVERYBODY)
        entry.got[slot] = player.playerID != to;
      else
        entry.got[slot] = slot == gIAm || slot >= gNumNetPlayers || !player.used;
      nobody = nobody && entry.got[slot];
    }
    // With nobody to wait for, no receipt would ever free the message, so it leaves the send cache
    // now. The entry returned is then already free for reuse.
    if (nobody) {
      entry.complete = 1;
      entry.inUse = 0;
      ClearSendCache(messageIx);
    }
    return &entry;
  }
  DebugPrint2("ERROR : No Free receipts \n");
  return nullptr;
}

bool PlayReceipt(int size, const u8* payload, int)
{
  // One byte of slot and four of index; the index starts at an odd offset, hence the memcpy below.
  if (size != 5 || payload == nullptr) {
    DebugPrint2("ERROR in PlayReceipt : Receipt Message size is bad \n");
    return false;
  }
  const u8 slot = payload[0];
  s32 messageIx = 0;
  std::memcpy(&messageIx, payload + 1, 4);
  if (slot > 3) {
    DebugPrint2("ERROR in PlayReceipt : player is greater than max players %d \n", slot);
    return false;
  }
  // A receipt speaks only for its own sender's slot.
  if (gMessageFrom != 0 && GetSenderSlot(gMessageFrom) != slot) {
    DebugPrint2("ERROR in PlayReceipt : receipt for slot %d from player %d \n", slot, gMessageFrom);
    return false;
  }
  for (ReceiptEntry& entry : gReceiptTable) {
    if (!entry.inUse || entry.messageIx != messageIx)
      continue;
    // A repeated receipt sets the same flag again. One that comes after the entry was freed
    // matches nothing, and the function still returns true.
    entry.got[slot] = 1;
    int missing = -1;
    // Counting down leaves the lowest slot still owing an answer in missing, or -1 when none does.
    for (int s = NET_SLOTS - 1; s >= 0; --s)
      if (!entry.got[s])
        missing = s;
    if (missing < 0) {
      entry.complete = 1;
      entry.inUse = 0;
      ClearSendCache(messageIx);
    } else {
      NetLogPrintf(0, "We did not get a receipt from player %d \n", missing);
    }
  }
  return true;
}

// ---- Receive cache ----

bool StoreInReceiveCache(s32 from, int type, int size, s32 messageIx, const u8* message)
{
  if (size < 0 || size > CACHE_MESSAGE_SIZE || message == nullptr)
    return false;
  // Takes the first free entry without looking for a copy of the same message; IsInReceiveCache is
  // the test for that.
  for (ReceiveCacheEntry& entry : gReceiveCache) {
    if (entry.inUse)
      continue;
    entry.inUse = 1;
    entry.from = from;
    entry.type = static_cast<s16>(type);
    entry.size = static_cast<s16>(size);
    entry.messageIx = messageIx;
    std::memcpy(entry.message, message, static_cast<size_t>(size));
    return true;
  }
  return false;
}

bool IsInReceiveCache(s32 from, s32 messageIx)
{
  // Each machine numbers its own messages, so the index alone could match another sender's
  // message.
  for (const ReceiveCacheEntry& entry : gReceiveCache)
    if (entry.inUse && entry.from == from && entry.messageIx == messageIx)
      return true;
  return false;
}

bool PlayCachedMessage(s32 from, s32 messageIx)
{
  for (ReceiveCacheEntry& entry : gReceiveCache) {
    if (!entry.inUse || entry.from != from || entry.messageIx != messageIx)
      continue;
    u8 message[CACHE_MESSAGE_SIZE];   // the entry is free again before the message runs
    const int size = entry.size;
    std::memcpy(message, entry.message, static_cast<size_t>(size));
    entry.inUse = 0;
    EvaluateGameMessage(message, size, from, 0);
    return true;
  }
  return false;
}

void ClearMessageCaches()
{
  // gLastSentIx is not touched here, so with the receipt table empty the numbering simply goes on
  // from it.
  std::memset(gSendCache, 0, sizeof gSendCache);
  std::memset(gSendCacheTime, 0, sizeof gSendCacheTime);
  std::memset(gReceiptTable, 0, sizeof gReceiptTable);
  std::memset(gReceiveCache, 0, sizeof gReceiveCache);
}
