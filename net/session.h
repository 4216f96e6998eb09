// session.h -- network sessions: the service, hosting, listing and joining sessions, the
// local player, and closing it all again.
//
// The session state below lives for the whole run and belongs to the main thread; the
// clock thread reads gNetworkGame and gIAm, hence atomic.
#pragma once

#include <atomic>

#include "platform/session.h"
#include "platform/types.h"

constexpr int NET_SLOTS = 4;            // network slots; slot i is player i of the game
constexpr int SESSION_NAME_SIZE = 21;   // the setup screen types 20 characters
constexpr int PLAYER_NAME_SIZE = 30;    // it types 12; the default is longer
constexpr int TEXT_SESSION_NOT_OPENED = 461;   // GUI text: the session could not be opened

extern s32 gMyPlayerID;       // the local player's id in the session
extern s32 gHostPlayerID;     // the host's player id, from the session description
extern std::atomic<u8> gIAm;  // the local network slot 0-3; IAM_NONE none
extern u8 gNumNetPlayers;     // players of the session (2-4; initial 4)
extern u8 gIsHost;            // this machine hosts the session
extern std::atomic<u8> gNetworkGame;   // the setup page or a network game runs; builders test it
extern u8 gSessionEnded;      // a player left or the session was lost
extern char gSessionName[SESSION_NAME_SIZE];   // "Korvane Session" until the player types one
extern char gPlayerName[PLAYER_NAME_SIZE];     // "Korvane Player" until the player types one

// The list of the last enumeration: the services, or the sessions found.
constexpr int ENUM_LIST_SIZE = 10;
struct EnumListEntry {
  char name[plat::SESSION_NAME_MAX + 1];
  plat::SessionConnection connection;   // services
  plat::SessionGuid guid;               // sessions: the instance id
};
extern EnumListEntry gDPlayEnumList[ENUM_LIST_SIZE];
extern s16 gDPlayEnumCount;

constexpr int PROVIDER_NAME_SIZE = 20;
extern const char gProviderNames[4][PROVIDER_NAME_SIZE];   // "TCP", "IPX", "Play Online", "Modem"

// The program's application id, the same on every machine.
void SetAppGuid();

// Sets up the session library on the first service whose name contains gProviderNames
// [index] (case-sensitive). False for an index above 3 (nothing changes) and when no
// service matches. Only TCP/IP is offered, so 1 (IPX) always fails.
bool GetServiceProvider(int index);
// A TCP/IP connection for the typed address; size is the address element's bytes (the
// text and its terminating zero). False for a null or over-long address.
bool BuildTcpAddress(const char* host, plat::SessionConnection* out, s32* size);

// Lists the sessions at the connection's address in gDPlayEnumList, sorted by name without
// regard to case; true when there is any.
bool RefreshSessions();
// Joins the first listed session whose name equals name exactly, refreshing the list for
// up to 10000 ms (a try at most every 250 ms).
bool JoinSessionByName(const char* name);
// Joins list entry i and creates the local player (gPlayerName); the host gives the slot
// later. A failure to open shows GUI text 461; a description whose maximum is not 2-4 is
// refused the same way.
bool JoinSessionIx(int i);
// Hosts gSessionName for gNumNetPlayers players and takes slot 0.
bool CreateNewSession();
// Destroys the local player, leaves the session and releases the library.
void CloseSession();

void FreeEnumList();
bool EnumConnectionList();
void SortEnumList();
bool OnEnumConnection(const plat::SessionConnectionInfo& connection);
bool OnEnumSession(const plat::SessionDesc* desc, u32 timeoutMs, u32 flags, void* context);
