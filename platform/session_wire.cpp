// session_wire.cpp -- building and checking the session library's frames.
#include "platform/session_wire.h"

#include <cstring>

#include "platform/session_backend.h"

namespace plat {

// Turns session messages into byte frames and validates and decodes the bodies that arrive. The
// builders append fields in wire order to a temporary vector, then hand it to MakeWireFrame, which
// puts the length and kind in front. On receipt CheckWireBody has to accept a body first, because
// the readers index fixed offsets with no size checks of their own. Builder and reader offsets
// must change together with the size constants.
constexpr u32 WIRE_HELLO_SIZE = 38;
// 16 + 16 + 4 + 1 + 1 + 4 + 1; the last of these bytes, at offset 42, holds the name's length.
constexpr u32 WIRE_DESC_SIZE = 43;   // without the name

static void PutU32(std::vector<u8>& out, u32 value)
{
  // Shifting sends the low byte first whatever the host's order: 0x01020304 goes out as 04 03 02
  // 01.
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<u8>(value >> (8 * i)));
}

static void PutU16(std::vector<u8>& out, u16 value)
{
  out.push_back(static_cast<u8>(value));
  out.push_back(static_cast<u8>(value >> 8));
}

static void PutBytes(std::vector<u8>& out, const void* bytes, size_t size)
{
  const u8* p = static_cast<const u8*>(bytes);
  out.insert(out.end(), p, p + size);
}

u32 ReadWireU32(const u8* body, u32 offset)
{
  u32 value = 0;
  // Copied rather than cast because fields can sit at unaligned offsets, such as 38 in a desc.
  std::memcpy(&value, body + offset, 4);
  return value;
}

static u16 ReadU16(const u8* body, u32 offset)
{
  u16 value = 0;
  std::memcpy(&value, body + offset, 2);
  return value;
}

bool CheckWireBody(u8 kind, const u8* body, u32 size)
{
  // A null body passes only with size 0, so the cases below can index it once they have tested
  // size.
  if (body == nullptr && size > 0)
    return false;
  switch (kind) {
    case WIRE_HELLO: return size == WIRE_HELLO_SIZE;
    case WIRE_ENUM_REQ:
    case WIRE_PING:
    case WIRE_BYE:
    case WIRE_SESSION_CLOSED: return size == 0;
    case WIRE_ENUM_RESP:
    // The minimum is tested first so that the length byte exists before it is read; a 5-byte name
    // needs exactly 48 bytes.
    case WIRE_JOIN_OK: return size >= WIRE_DESC_SIZE && size == WIRE_DESC_SIZE + body[WIRE_DESC_SIZE - 1];
    case WIRE_JOIN_REQ: return size == 16;
    case WIRE_JOIN_DENIED:
      return size == 1 && body[0] >= SESSION_NO_SUCH_SESSION && body[0] < SESSION_RESULT_COUNT;
    case WIRE_CREATE_PLAYER:
      return size >= 1 && body[0] <= SESSION_PLAYER_NAME_MAX && size == 1u + body[0];
    case WIRE_PLAYER_ID:
    case WIRE_PLAYER_DESTROYED:
    case WIRE_DESTROY_PLAYER: return size == 4;
    case WIRE_PLAYER_CREATED:
      return size >= 5 && body[4] <= SESSION_PLAYER_NAME_MAX && size == 5u + body[4];
    case WIRE_DATA:
      // The count at offset 8 follows two u32 ids; 1000 data bytes make a body of 1010.
      return size >= 10 && ReadU16(body, 8) <= SESSION_DATA_MAX && size == 10u + ReadU16(body, 8);
    default: return false;
  }
}

std::vector<u8> MakeWireFrame(u8 kind, const u8* body, u32 size)
{
  std::vector<u8> frame;
  frame.reserve(5 + size);
  // The length counts the kind byte but not itself: a 16-byte body gives 17 and a frame of 21
  // bytes.
  PutU32(frame, size + 1);
  frame.push_back(kind);
  if (size > 0)
    PutBytes(frame, body, size);
  return frame;
}

std::vector<u8> MakeWireHello(const SessionIdentity& identity)
{
  std::vector<u8> body;
  PutBytes(body, WIRE_MAGIC, 4);
  PutU16(body, identity.version);
  PutBytes(body, identity.app.bytes, 16);
  PutBytes(body, identity.fingerprint, 16);
  return MakeWireFrame(WIRE_HELLO, body.data(), static_cast<u32>(body.size()));
}

std::vector<u8> MakeWireDesc(u8 kind, const SessionDesc& desc)
{
  std::vector<u8> body;
  PutBytes(body, desc.instance.bytes, 16);
  PutBytes(body, desc.app.bytes, 16);
  PutU32(body, desc.flags);
  body.push_back(desc.maxPlayers);
  body.push_back(desc.currentPlayers);
  PutU32(body, desc.hostPlayer);
  const size_t length = strnlen(desc.name, SESSION_NAME_MAX);
  body.push_back(static_cast<u8>(length));
  PutBytes(body, desc.name, length);
  return MakeWireFrame(kind, body.data(), static_cast<u32>(body.size()));
}

std::vector<u8> MakeWireU32(u8 kind, u32 value)
{
  std::vector<u8> body;
  PutU32(body, value);
  return MakeWireFrame(kind, body.data(), 4);
}

std::vector<u8> MakeWireName(u8 kind, u32 id, const char* name)
{
  std::vector<u8> body;
  if (kind == WIRE_PLAYER_CREATED)
    PutU32(body, id);
  // A null name goes out as length 0, and a longer one is cut at the limit CheckWireBody enforces.
  const size_t length = name == nullptr ? 0 : strnlen(name, SESSION_PLAYER_NAME_MAX);
  body.push_back(static_cast<u8>(length));
  PutBytes(body, name, length);
  return MakeWireFrame(kind, body.data(), static_cast<u32>(body.size()));
}

std::vector<u8> MakeWireData(u32 from, u32 to, const u8* data, u16 size)
{
  std::vector<u8> body;
  body.reserve(10 + size);
  PutU32(body, from);
  PutU32(body, to);
  PutU16(body, size);
  PutBytes(body, data, size);
  return MakeWireFrame(WIRE_DATA, body.data(), static_cast<u32>(body.size()));
}

// The other fields are filled even when the magic differs, so the caller must test magicOk before
// using them.
void ReadWireHello(const u8* body, SessionIdentity* out, bool* magicOk)
{
  *magicOk = std::memcmp(body, WIRE_MAGIC, 4) == 0;
  out->version = ReadU16(body, 4);
  std::memcpy(out->app.bytes, body + 6, 16);
  std::memcpy(out->fingerprint, body + 22, 16);
}

void ReadWireDesc(const u8* body, SessionDesc* out)
{
  *out = SessionDesc{};
  std::memcpy(out->instance.bytes, body, 16);
  std::memcpy(out->app.bytes, body + 16, 16);
  out->flags = ReadWireU32(body, 32);
  out->maxPlayers = body[36];
  out->currentPlayers = body[37];
  out->hostPlayer = ReadWireU32(body, 38);
  CleanSessionText(body + WIRE_DESC_SIZE, body[WIRE_DESC_SIZE - 1], SESSION_NAME_MAX, out->name);
}

// The length byte is at offset and the name starts right after it, at 5 for PLAYER_CREATED.
void ReadWireName(const u8* body, u32 offset, char* out)
{
  CleanSessionText(body + offset + 1, body[offset], SESSION_PLAYER_NAME_MAX, out);
}

}  // namespace plat
