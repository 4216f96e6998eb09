// player_slots.h -- the network slot table: which session player holds each of the four
// slots (slot i is player i of the game), and the operations that fill and test it.
//
// Main thread only. A slot number from outside reaches the table through
// GetMultiPlayerEntry, which refuses anything but 0-3.
#pragma once

#include "platform/types.h"

constexpr int MULTIPLAYER_NAME_SIZE = 30;

#pragma pack(push, 1)
struct MultiPlayerEntry {
  u8 used;
  s32 playerID;                       // the session library's player id; 0 none
  char name[MULTIPLAYER_NAME_SIZE];   // terminated
};
#pragma pack(pop)
static_assert(sizeof(MultiPlayerEntry) == 35);

extern MultiPlayerEntry gMultiPlayerTable[4];
extern const s32 gPlayerColours[4];   // text colour of each slot's player: 1, 9, 6, 5

// The entry of slot 0-3, else null.
MultiPlayerEntry* GetMultiPlayerEntry(int slot);
// The slot whose player id is id (0 never matches); 4 when none.
int FindPlayerSlot(s32 id);

// The slot becomes used with the name (cut to 29 characters) and id, and slot's expected
// next message continues from messageIx; when id is gMyPlayerID, gIAm becomes slot. Unless
// fromMessage, SET_PLAYER goes out. A slot above 3 does nothing.
void SetPlayerUsed(int slot, s32 id, const char* name, s32 messageIx, u8 fromMessage);
// Exchanges two used slots with their players' message counters; gIAm follows the local
// player. Unless fromMessage, EXCHANGE_PLAYERS goes out. Slots above 3 or a free slot: logged,
// nothing changes.
void SwapMultiPlayer(int a, int b, u8 fromMessage);
// The first slot below gNumNetPlayers not in use; 4 when none is free.
int FindFreePlayerSlot();
// True only on the host when every slot below gNumNetPlayers is used.
bool CanStartMplayGame();
// The name of slot 0-3 (the chat's sender), "" for any other or an unused slot.
const char* NetworkPlayerName(int slot);
// All four slots free.
void ClearMultiPlayerTable();
