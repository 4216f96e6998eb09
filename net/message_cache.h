// message_cache.h -- the transport's three tables: the send cache (sequenced messages
// waiting for receipts), the receipt table (who has acknowledged each) and the receive
// cache (messages that arrived ahead of their turn).
//
// An entry is used while inUse is set; each table holds 20. Main thread only.
#pragma once

#include "platform/types.h"

constexpr int SEND_CACHE_SIZE = 20;
constexpr int RECEIPT_TABLE_SIZE = 20;
constexpr int RECEIVE_CACHE_SIZE = 20;
constexpr int CACHE_MESSAGE_SIZE = 2000;
constexpr int SEND_CACHE_WAITS = 100;      // waits for a free entry before the program ends
constexpr u32 SEND_CACHE_WAIT_MS = 2000;

struct SendCacheEntry {
  s32 inUse;
  s32 to;          // player id, 0 everybody
  s16 type;
  s16 size;
  s32 messageIx;
  u8 payload[CACHE_MESSAGE_SIZE];
};
static_assert(sizeof(SendCacheEntry) == 2016);

struct ReceiptEntry {
  s32 inUse;
  s32 complete;
  s32 got[4];      // slot s acknowledged, or need not
  s32 messageIx;
};
static_assert(sizeof(ReceiptEntry) == 28);

struct ReceiveCacheEntry {
  s32 inUse;
  s32 from;        // player id
  s16 type;
  s16 size;        // of the whole message as received
  s32 messageIx;
  u8 message[CACHE_MESSAGE_SIZE];   // header and payload
};
static_assert(sizeof(ReceiveCacheEntry) == 2016);

extern SendCacheEntry gSendCache[SEND_CACHE_SIZE];
extern u32 gSendCacheTime[SEND_CACHE_SIZE];   // when each entry last went out
extern ReceiptEntry gReceiptTable[RECEIPT_TABLE_SIZE];
extern ReceiveCacheEntry gReceiveCache[RECEIVE_CACHE_SIZE];

// gLastSentIx + 1, raised past every index the receipt table has seen; stores the message
// in the send cache and makes it gLastSentIx.
s32 NextMessageIndex(s32 to, int type, int size, const u8* payload);
// Takes the first free entry; while all 20 wait, polls for receipts in 2000 ms rounds and
// ends the program after the 100th ("We Can Not Get a Receipt").
void StoreInSendCache(s32 to, int type, int size, s32 messageIx, const u8* payload);
void ClearSendCache(s32 messageIx);
// Sends the cached message again to slot 0-3's player with its own index; false for
// another slot or an index the cache does not hold.
bool ResendMessage(s32 messageIx, int slot);
// Every cached message older than RESEND_AFTER_MS goes again to the slots still owing a
// receipt.
void ResendOverdueMessages();

void ReserveReceipt(s32 to, s32 messageIx);
// The entry of messageIx, or a new one with the slots that need not answer marked; null
// when the table is full.
ReceiptEntry* GetReceiptIndex(s32 to, s32 messageIx);
// The RECEIPT applier: {u8 slot, i32 messageIx}.
bool PlayReceipt(int size, const u8* payload, int show);

// An early message waits here; false when the cache is full.
bool StoreInReceiveCache(s32 from, int type, int size, s32 messageIx, const u8* message);
bool IsInReceiveCache(s32 from, s32 messageIx);
// Runs the cached message through EvaluateGameMessage and frees its entry; false when
// the cache does not hold it.
bool PlayCachedMessage(s32 from, s32 messageIx);

// Every table empty.
void ClearMessageCaches();
