// player_slots.cpp -- the network slot table.
#include "net/player_slots.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "net/net_log.h"
#include "net/session.h"
#include "net/setup_messages.h"
#include "net/slot_messages.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "shell/app_state.h"

// Keeps the table that ties each network slot to a player's id and name; gLastReceivedIx runs
// parallel to it, indexed by the same slot number. Filling a slot and swapping two both keep gIAm,
// the local player's slot, in step and send the change on unless it came from a message. Searches
// that find nothing return NET_SLOTS, so callers must test for it before indexing.
MultiPlayerEntry gMultiPlayerTable[4];
const s32 gPlayerColours[4] = {1, 9, 6, 5};

MultiPlayerEntry* GetMultiPlayerEntry(int slot)
{
  // The cast turns a negative slot into a huge value, so one comparison rejects both -1 and
  // NET_SLOTS.
  if (static_cast<unsigned>(slot) >= NET_SLOTS)
    return nullptr;
  return &gMultiPlayerTable[slot];
}

int FindPlayerSlot(s32 id)
{
  // Id 0 stops the loop before its first pass and so matches no slot.
  for (int slot = 0; slot < NET_SLOTS && id != 0; ++slot)
    if (gMultiPlayerTable[slot].used && gMultiPlayerTable[slot].playerID == id)
      return slot;
  return NET_SLOTS;
}

void SetPlayerUsed(int slot, s32 id, const char* name, s32 messageIx, u8 fromMessage)
{
  MultiPlayerEntry* entry = GetMultiPlayerEntry(slot);
  if (entry == nullptr)
    return;
  NetLogPrintf(0, "Set player %d to used \n", slot);
  entry->used = 1;
  entry->playerID = id;
  // A null name is stored as an empty string, and a long one is cut to fit.
  std::snprintf(entry->name, sizeof entry->name, "%s", name != nullptr ? name : "");
  gLastReceivedIx[slot] = messageIx;
  if (id == gMyPlayerID) {
    gIAm = static_cast<u8>(slot);
    NetLogPrintf(0, "**** I AM PLAYER %d with ID %d my name is %s \n", slot, id, entry->name);
  }
  // A change that arrived as a message is not sent again, or each receiver would announce it anew.
  if (!fromMessage)
    MessageSetPlayer(slot, id, entry->name, gLastSentIx);
  RequestRedraw(1);
}

void SwapMultiPlayer(int a, int b, u8 fromMessage)
{
  NetLogPrintf(0, "SwapMultiPlayer %d %d messageYN = %d \n", a, b, fromMessage);
  if (static_cast<unsigned>(a) >= NET_SLOTS || static_cast<unsigned>(b) >= NET_SLOTS) {
    DebugPrint2("ERROR : SwapMultiPlayer Bad Players %d,%d \n", a, b);
    return;
  }
  if (!gMultiPlayerTable[a].used || !gMultiPlayerTable[b].used) {
    DebugPrint2("ERROR : SwapMultiPlayer Players Not Used %d,%d \n", a, b);
    return;
  }
  std::swap(gMultiPlayerTable[a], gMultiPlayerTable[b]);
  // The received index belongs to the player, not the slot, so it must move along with the entry.
  std::swap(gLastReceivedIx[a], gLastReceivedIx[b]);
  for (int slot = 0; slot < NET_SLOTS; ++slot) {
    const MultiPlayerEntry& entry = gMultiPlayerTable[slot];
    // The swap may have moved the local player, so gIAm is found again by id.
    if (entry.used && entry.playerID == gMyPlayerID)
      gIAm = static_cast<u8>(slot);
    NetLogPrintf(0, "gMultiPlayerTable[%d].playerID = %d, my ID = %d lastReceieved = %d \n", slot, entry.playerID,
                 gMyPlayerID, gLastReceivedIx[slot]);
  }
  if (!fromMessage)
    MessageSwapPlayer(a, b);
  RequestRedraw(1);
}

int FindFreePlayerSlot()
{
  // With gNumNetPlayers at 2, only slots 0 and 1 are tried; an empty slot 2 is not offered.
  for (int slot = 0; slot < gNumNetPlayers && slot < NET_SLOTS; ++slot)
    if (!gMultiPlayerTable[slot].used)
      return slot;
  return NET_SLOTS;
}

bool CanStartMplayGame()
{
  if (!gIsHost)
    return false;
  for (int slot = 0; slot < gNumNetPlayers && slot < NET_SLOTS; ++slot)
    if (!gMultiPlayerTable[slot].used)
      return false;
  return true;
}

const char* NetworkPlayerName(int slot)
{
  const MultiPlayerEntry* entry = GetMultiPlayerEntry(slot);
  return entry != nullptr && entry->used ? entry->name : "";
}

void ClearMultiPlayerTable()
{
  // Zeroing clears the used flags, which frees the slots; gIAm and gLastReceivedIx keep their
  // values.
  std::memset(gMultiPlayerTable, 0, sizeof gMultiPlayerTable);
}
