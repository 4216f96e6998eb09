// caught_messages.cpp -- reading the send cache for the messages an action sent.
#include "tests/support/caught_messages.h"

#include <algorithm>

#include "game/player.h"
#include "net/message_cache.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/transport.h"

// Sets up a network game with one other machine in slot 1, so that sent messages stay in
// gSendCache, and reads them back from there. A test calls StartCatchingMessages, runs the action,
// reads types or payloads, then calls StopCatchingMessages, which resets the same globals.
void StartCatchingMessages()
{
  ClearTransport();
  ClearMultiPlayerTable();
  gMultiPlayerTable[1] = {1, 2, "other"};
  gNetworkGame = 1;
  gIAm = 0;
}

void StopCatchingMessages()
{
  gNetworkGame = 0;
  gIAm = IAM_NONE;
  ClearMultiPlayerTable();
  ClearTransport();
}

namespace {

std::vector<const SendCacheEntry*> WaitingInOrder()
{
  std::vector<const SendCacheEntry*> waiting;
  for (const SendCacheEntry& entry : gSendCache)
    if (entry.inUse)
      waiting.push_back(&entry);
  // An entry's place in the cache need not match the order of sending, so the message index
  // decides.
  std::sort(waiting.begin(), waiting.end(),
            [](const SendCacheEntry* a, const SendCacheEntry* b) { return a->messageIx < b->messageIx; });
  return waiting;
}

}  // namespace

std::vector<int> CaughtMessageTypes()
{
  std::vector<int> types;
  for (const SendCacheEntry* entry : WaitingInOrder())
    types.push_back(entry->type);
  return types;
}

std::vector<u8> CaughtPayload(int type)
{
  std::vector<u8> payload;
  // Each match replaces the payload before it, so the last one sent is returned.
  for (const SendCacheEntry* entry : WaitingInOrder())
    if (entry->type == type)
      payload.assign(entry->payload, entry->payload + entry->size);
  return payload;
}
