// session_wire.h -- the frames the session library sends over TCP.
//
// A frame is a u32 length L (the bytes after it: 1 to WIRE_FRAME_MAX), a u8 kind, then the
// kind's body, little-endian throughout. A receiver checks L and the body's size against
// the kind before it reads a field; anything else closes the connection.
//
//   kind             direction        body                                         size
//   HELLO            client -> host   magic "KVS1", u16 version, app, fingerprint   38
//   ENUM_REQ         client -> host   -                                              0
//   ENUM_RESP        host -> client   desc (below)                                   43 + n
//   JOIN_REQ         client -> host   instance                                       16
//   JOIN_OK          host -> client   desc                                           43 + n
//   JOIN_DENIED      host -> client   u8 SessionResult                               1
//   CREATE_PLAYER    client -> host   u8 n <= 63, name                               1 + n
//   PLAYER_ID        host -> client   u32 id (0: refused, the session is full)       4
//   PLAYER_CREATED   host -> client   u32 id, u8 n <= 63, name                       5 + n
//   PLAYER_DESTROYED host -> client   u32 id                                         4
//   DESTROY_PLAYER   client -> host   u32 id                                         4
//   DATA             both             u32 from, u32 to, u16 n <= 1000, bytes         10 + n
//   PING             both             -                                              0
//   BYE              client -> host   -                                              0
//   SESSION_CLOSED   host -> client   -                                              0
//
//   desc: instance (16), app (16), u32 flags, u8 max, u8 current, u32 host player,
//         u8 n, name (n bytes).
#pragma once

#include <vector>

#include "platform/session.h"

namespace plat {

constexpr u32 WIRE_FRAME_MAX = 2048;
constexpr u8 WIRE_MAGIC[4] = {'K', 'V', 'S', '1'};

enum WireKind : u8 {
  WIRE_HELLO = 1,
  WIRE_ENUM_REQ,
  WIRE_ENUM_RESP,
  WIRE_JOIN_REQ,
  WIRE_JOIN_OK,
  WIRE_JOIN_DENIED,
  WIRE_CREATE_PLAYER,
  WIRE_PLAYER_ID,
  WIRE_PLAYER_CREATED,
  WIRE_PLAYER_DESTROYED,
  WIRE_DESTROY_PLAYER,
  WIRE_DATA,
  WIRE_PING,
  WIRE_BYE,
  WIRE_SESSION_CLOSED,
  WIRE_KIND_END
};

// True when size is the right body size for the kind (an unknown kind is never right).
bool CheckWireBody(u8 kind, const u8* body, u32 size);

// Whole frames, length field included.
std::vector<u8> MakeWireFrame(u8 kind, const u8* body, u32 size);
std::vector<u8> MakeWireHello(const SessionIdentity& identity);
std::vector<u8> MakeWireDesc(u8 kind, const SessionDesc& desc);   // ENUM_RESP or JOIN_OK
std::vector<u8> MakeWireU32(u8 kind, u32 value);                   // PLAYER_ID, ..._DESTROYED
std::vector<u8> MakeWireName(u8 kind, u32 id, const char* name);   // CREATE_PLAYER (no id), PLAYER_CREATED
std::vector<u8> MakeWireData(u32 from, u32 to, const u8* data, u16 size);

// Readers of a body that CheckWireBody accepted.
void ReadWireHello(const u8* body, SessionIdentity* out, bool* magicOk);
void ReadWireDesc(const u8* body, SessionDesc* out);   // the name cleaned
u32 ReadWireU32(const u8* body, u32 offset);
// CREATE_PLAYER (offset 0) or PLAYER_CREATED (offset 4): the cleaned name.
void ReadWireName(const u8* body, u32 offset, char* out);

}  // namespace plat
