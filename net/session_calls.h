// session_calls.h -- the wrappers through which the game reaches the session library.
//
// Each returns the library's result (SESSION_OK, 0, on success; callers treat anything
// else as failure); each but DPlayCreate and DPlayRelease answers SESSION_NOT_SET_UP
// without calling anything while no endpoint is open. Main thread only.
#pragma once

#include "platform/session.h"
#include "platform/types.h"

// Raised whenever a game message or the rules that run in step change: machines of
// different versions are refused at the join.
constexpr u16 NET_PROTOCOL_VERSION = 1;

extern int gSessionEndpoint;                   // the library's endpoint; 0: not set up
extern const plat::SessionGuid* gAppGuidPtr;   // the program's identity (SetAppGuid)
extern plat::SessionDesc gSessionDesc;         // what DPlayGetSessionDesc read last
extern u8 gHaveSessionDesc;                    // gSessionDesc holds a description

// System messages reach the receiver with from 0 and this record as their bytes.
enum : u32 {
  SYSTEM_CREATE_PLAYER = 1,   // player, name
  SYSTEM_DESTROY_PLAYER,      // player
  SYSTEM_SESSION_LOST,
  SYSTEM_HOST,                // this machine became the host
};
#pragma pack(push, 1)
struct SystemMessage {
  u32 type;
  s32 player;
  char name[plat::SESSION_PLAYER_NAME_MAX + 1];   // terminated
};
#pragma pack(pop)
static_assert(sizeof(SystemMessage) == 72);

// Opens an endpoint on the connection (null: TCP/IP, this machine) with the program's
// identity: application id, NET_PROTOCOL_VERSION and the data fingerprint. Never resolves
// or connects. A failure is returned as it is.
int DPlayCreate(const plat::SessionConnection* connection);
// Frees the session description and releases the endpoint; safe from inside a receive loop.
void DPlayRelease();
int DPlayClose();
int DPlayCreatePlayer(s32* id, const char* name);
int DPlayDestroyPlayer(s32 id);
// Hosts with the flags 0x44 (host migration, keep-alive), at most gNumNetPlayers players.
int DPlayCreateSession(const char* name);
int DPlayOpenSession(const plat::SessionGuid& instance);
// Calls callback for each session found, then once with no description and
// ENUM_TIMED_OUT; a callback that answers false stops the calls.
constexpr u32 ENUM_TIMED_OUT = 1;
using EnumSessionProc = bool (*)(const plat::SessionDesc* desc, u32 timeoutMs, u32 flags, void* context);
int DPlayEnumSessions(u32 timeoutMs, EnumSessionProc callback, void* context, u32 flags);
int DPlayGetSessionDesc();
// The next message into buffer (size: in its capacity, out the bytes). A system message
// gives from 0 and a SystemMessage. SESSION_BUFFER_TOO_SMALL keeps the message for the
// next call with a larger buffer.
int DPlayReceive(s32* from, s32* to, u8* buffer, s32* size);
int DPlaySend(s32 from, s32 to, const void* buffer, s32 size);
