// session.cpp -- the service, hosting, listing and joining sessions, and closing them.
//
// Owns the session state (gMyPlayerID ... gSessionEnded), the names, the provider names
// and the enumeration list. The list is rebuilt whole by each enumeration; an index into it
// from outside is checked against gDPlayEnumCount.
#include "net/session.h"

#include <cstring>

#include "game/player.h"
#include "game/text_table.h"
#include "net/net_log.h"
#include "net/player_slots.h"
#include "net/session_calls.h"
#include "net/transport.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "shell/app_state.h"
#include "shell/debug_box.h"
#include "shell/screen.h"
#include "shell/yes_no_box.h"

s32 gMyPlayerID = 0;
s32 gHostPlayerID = 0;
// Stays IAM_NONE until SetPlayerUsed meets the local player's id, or CreateNewSession takes slot
// 0. A joiner therefore has a player id before it has a slot.
std::atomic<u8> gIAm{IAM_NONE};
// Works in both directions: a host's value goes out as the session's maximum in
// DPlayCreateSession, while a joiner's is overwritten from the session description in
// JoinSessionIx.
u8 gNumNetPlayers = 4;
u8 gIsHost = 0;
std::atomic<u8> gNetworkGame{0};
u8 gSessionEnded = 0;
char gSessionName[SESSION_NAME_SIZE] = "Korvane Session";
char gPlayerName[PLAYER_NAME_SIZE] = "Korvane Player";

// Holds services or sessions, never both: each enumeration starts again from entry 0, and only the
// first gDPlayEnumCount entries count.
EnumListEntry gDPlayEnumList[ENUM_LIST_SIZE];
s16 gDPlayEnumCount = 0;

const char gProviderNames[4][PROVIDER_NAME_SIZE] = {"TCP", "IPX", "Play Online", "Modem"};

constexpr u32 JOIN_BY_NAME_MS = 10000;
constexpr u32 JOIN_TRY_MS = 250;               // a refused address answers at once: do not spin

// Any fixed value, the same on every machine.
static const plat::SessionGuid kAppGuid = {{0x4b, 0x6f, 0x72, 0x76, 0x61, 0x6e, 0x65, 0x20,
                                            0x9c, 0x31, 0x5e, 0x07, 0xd2, 0x48, 0xa1, 0x6b}};

void SetAppGuid()
{
  // Only the pointer is stored, so the id must have static lifetime. DPlayCreate reads it, so this
  // has to run before the service is set up.
  gAppGuidPtr = &kAppGuid;
}

void FreeEnumList()
{
  for (EnumListEntry& entry : gDPlayEnumList)
    entry = EnumListEntry{};
  gDPlayEnumCount = 0;
}

bool OnEnumConnection(const plat::SessionConnectionInfo& connection)
{
  if (gDPlayEnumCount >= ENUM_LIST_SIZE)
    return false;   // full: the enumeration stops
  EnumListEntry& entry = gDPlayEnumList[gDPlayEnumCount++];
  // The precision bounds the read to the source array, so a name that fills it without a
  // terminating zero is not read past its end.
  std::snprintf(entry.name, sizeof entry.name, "%.*s", int(sizeof connection.name) - 1, connection.name);
  entry.connection = connection.connection;
  return true;
}

bool EnumConnectionList()
{
  gDPlayEnumCount = 0;
  DPlayCreate(nullptr);
  plat::SessionConnectionInfo connections[ENUM_LIST_SIZE];
  const int count = plat::EnumSessionConnections(connections, ENUM_LIST_SIZE);
  // The condition does the work: the loop ends after the last connection or as soon as
  // OnEnumConnection reports a full list.
  for (int i = 0; i < count && OnEnumConnection(connections[i]); ++i) {
  }
  return gDPlayEnumCount > 0;
}

bool GetServiceProvider(int index)
{
  if (index < 0 || index > 3)
    return false;
  NetLogPrintf(0, "GetServiceProvider 1 \n");
  DPlayRelease();
  FreeEnumList();
  EnumConnectionList();
  NetLogPrintf(0, "GetServiceProvider 2 \n");
  bool chosen = false;
  for (int i = 0; i < gDPlayEnumCount; ++i) {
    NetLogPrintf(0, "checking %s vs %s \n", gDPlayEnumList[i].name, gProviderNames[index]);
    // A substring test: a service whose name merely contains "TCP" matches index 0.
    if (std::strstr(gDPlayEnumList[i].name, gProviderNames[index]) == nullptr)
      continue;
    NetLogPrintf(0, "GetServiceProvider 3 \n");
    DPlayRelease();
    // The connection lives inside the list entry, so FreeEnumList has to wait until DPlayCreate
    // has used it.
    if (DPlayCreate(&gDPlayEnumList[i].connection) == plat::SESSION_OK) {
      NetLogPrintf(0, "GetServiceProvider 4 \n");
      chosen = true;
    } else {
      DebugPrint("ERROR : Failure in GetServiceProvider %d %s \n", index, gDPlayEnumList[i].name);
    }
    break;   // no later entry is tried
  }
  NetLogPrintf(0, "GetServiceProvider 5 \n");
  FreeEnumList();
  return chosen;
}

bool BuildTcpAddress(const char* host, plat::SessionConnection* out, s32* size)
{
  // size is written only on success; after a false it keeps the caller's value.
  if (out == nullptr || size == nullptr || !plat::MakeSessionAddress(plat::SESSION_PROVIDER_TCP, host, out))
    return false;
  *size = out->hostSize;
  return true;
}

bool OnEnumSession(const plat::SessionDesc* desc, u32, u32 flags, void*)
{
  if ((flags & ENUM_TIMED_OUT) || desc == nullptr || desc->name[0] == 0)
    return false;
  if (gDPlayEnumCount >= ENUM_LIST_SIZE)
    return false;   // the eleventh is never stored
  EnumListEntry& entry = gDPlayEnumList[gDPlayEnumCount++];
  std::snprintf(entry.name, sizeof entry.name, "%s", desc->name);   // the library cut and cleaned it
  entry.guid = desc->instance;
  return true;
}

// Letters compared without regard to case (ASCII only: names are cleaned to printable bytes).
static int CompareNamesNoCase(const char* a, const char* b)
{
  for (;; ++a, ++b) {
    // Adding 32 turns 'A' (65) into 'a' (97). The cast to u8 keeps bytes above 127 from comparing
    // as negative.
    const int ca = *a >= 'A' && *a <= 'Z' ? *a + 32 : static_cast<u8>(*a);
    const int cb = *b >= 'A' && *b <= 'Z' ? *b + 32 : static_cast<u8>(*b);
    // The terminating zero takes part in the comparison, so a name sorts before its own
    // extensions: "Bob" against "bobby" gives 0 - 98, which is negative.
    if (ca != cb || ca == 0)
      return ca - cb;
  }
}

void SortEnumList()
{
  // Bubble sort: each pass moves the greatest remaining name to the end, so the next pass can be
  // one pair shorter. Three entries take two passes, of two pairs and then one. Equal names are
  // not exchanged and keep the order in which they were found.
  for (int pass = 0; pass + 1 < gDPlayEnumCount; ++pass)
    for (int i = 0; i + 1 < gDPlayEnumCount - pass; ++i)
      if (CompareNamesNoCase(gDPlayEnumList[i].name, gDPlayEnumList[i + 1].name) > 0) {
        const EnumListEntry swap = gDPlayEnumList[i];
        gDPlayEnumList[i] = gDPlayEnumList[i + 1];
        gDPlayEnumList[i + 1] = swap;
      }
}

bool RefreshSessions()
{
  FreeEnumList();
  // The result is not needed: if the call fails, the callback never runs, the count stays 0 and
  // the function returns false.
  DPlayEnumSessions(0, OnEnumSession, nullptr, 0);
  if (gDPlayEnumCount == 0)
    return false;
  SortEnumList();
  return true;
}

bool JoinSessionByName(const char* name)
{
  if (name == nullptr)
    return false;
  const u32 start = plat::TimeMs();
  // The unsigned difference stays right when the millisecond counter wraps. The limit is tested
  // only between tries, so a slow enumeration can run past 10000 ms.
  while (plat::TimeMs() - start < JOIN_BY_NAME_MS) {
    const u32 tryStart = plat::TimeMs();
    RefreshSessions();
    for (int i = 0; i < gDPlayEnumCount; ++i)
      if (std::strcmp(gDPlayEnumList[i].name, name) == 0) {
        NetLogPrintf(0, "JoinSessionIx index = %d session = %s \n", i, gDPlayEnumList[i].name);
        // The first match decides: its result is returned even when the join fails, and no further
        // try is made.
        return JoinSessionIx(i);
      }
    const u32 spent = plat::TimeMs() - tryStart;
    // A try that took 100 ms sleeps the other 150; one that took 250 ms or more is followed at
    // once by the next.
    if (spent < JOIN_TRY_MS)
      plat::SleepMs(JOIN_TRY_MS - spent);
  }
  return false;
}

static void ShowSessionNotOpened()
{
  AskYesNo(TextOf(TEXT_GUI, TEXT_SESSION_NOT_OPENED), 0);
  RequestRedraw(1);
}

bool JoinSessionIx(int i)
{
  if (i < 0 || i >= gDPlayEnumCount)
    return false;
  // The guid comes from the current list, so i must belong to the latest enumeration; a refresh
  // can move a session to another index.
  const int opened = DPlayOpenSession(gDPlayEnumList[i].guid);
  if (opened != plat::SESSION_OK) {
    DebugPrint2("ERROR : JoinSessionIx %s \n", plat::SessionResultName(opened));
    ShowSessionNotOpened();
    return false;
  }
  if (DPlayGetSessionDesc() != plat::SESSION_OK || !gHaveSessionDesc) {
    NetLogPrintf(0, "Join Session Ix failed \n");
    return false;
  }
  NetLogPrintf(0, "MAX PLAYERS = %d \n ", gSessionDesc.maxPlayers);
  // The count bounds every loop over the four slots: a host's word is not enough.
  if (gSessionDesc.maxPlayers < 2 || gSessionDesc.maxPlayers > NET_SLOTS) {
    DebugPrint("ERROR : JoinSessionIx session for %d players refused \n", gSessionDesc.maxPlayers);
    // Leaving needs the endpoint that DPlayRelease gives up, so the close comes first. After this
    // a service has to be set up again before another join.
    DPlayClose();
    DPlayRelease();
    ShowSessionNotOpened();
    return false;
  }
  // Copied only after the range check, since loops over the slot table run up to this count.
  gNumNetPlayers = gSessionDesc.maxPlayers;
  gHostPlayerID = static_cast<s32>(gSessionDesc.hostPlayer);
  // The description is used up here; the next reader has to fetch a fresh one with
  // DPlayGetSessionDesc.
  gHaveSessionDesc = 0;
  if (DPlayCreatePlayer(&gMyPlayerID, gPlayerName) != plat::SESSION_OK) {
    DebugMessageBox("DPlayCreatePlayer failed \n");
    return false;
  }
  gIsHost = 0;
  return true;
}

bool CreateNewSession()
{
  FlipToGDI();
  // Needs an endpoint from an earlier GetServiceProvider; without one the wrapper answers
  // SESSION_NOT_SET_UP and nothing is hosted.
  if (DPlayCreateSession(gSessionName) != plat::SESSION_OK)
    return false;
  if (DPlayCreatePlayer(&gMyPlayerID, gPlayerName) != plat::SESSION_OK)
    return false;
  gIAm = 0;
  gHostPlayerID = gMyPlayerID;
  // The host fills its own slot, as no one else will assign it. The last argument 0 marks this as
  // a local change, so SET_PLAYER goes out, and gLastSentIx lets the slot's expected message
  // number continue from what this machine has already sent.
  SetPlayerUsed(0, gMyPlayerID, gPlayerName, gLastSentIx, 0);
  gIsHost = 1;
  return true;
}

void CloseSession()
{
  // With gIAm at IAM_NONE there is no entry, and only the session and the library are let go.
  MultiPlayerEntry* own = GetMultiPlayerEntry(gIAm);
  if (own != nullptr && own->playerID != 0) {
    DPlayDestroyPlayer(own->playerID);
    // Cleared so that a second CloseSession does not destroy the same player again.
    own->playerID = 0;
  }
  DPlayClose();
  DPlayRelease();
}
