// session_backend.h -- what session.cpp asks of a session backend (TCP, or the headless
// hub), and the helpers the backends share. Only the platform layer includes this header.
//
// session.cpp checks every handle and argument and cleans every name before it calls a
// backend; a backend gets the endpoint's slot (handle - 1), always below SESSION_ENDPOINTS.
#pragma once

#include "platform/session.h"

namespace plat {

struct SessionBackend {
  bool (*open)(int slot, const SessionIdentity& identity, const SessionConnection& connection);
  void (*release)(int slot);
  int (*host)(int slot, const char* name, int maxPlayers, u32 flags);
  int (*enumSessions)(int slot, u32 timeoutMs, SessionDesc* out, int capacity, int* count);
  int (*join)(int slot, const SessionGuid& instance);
  int (*getDesc)(int slot, SessionDesc* out);
  int (*createPlayer)(int slot, const char* name, u32* id);
  int (*destroyPlayer)(int slot, u32 id);
  int (*send)(int slot, u32 from, u32 to, const u8* data, int size);
  int (*receive)(int slot, SessionMessage* out);
  int (*leave)(int slot);
  u16 (*port)(int slot);
  void (*drop)(int slot);
};

extern const SessionBackend gTcpSessionBackend;   // session_tcp.cpp

// Writes "ERROR : ..." and other lines to the installed log sink. Any thread.
void SessionLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Copies at most max characters of text into out (max + 1 bytes), each byte below 32 or
// equal to 127 replaced by '?'; a null text gives "". Returns the length written.
int CleanSessionText(const char* text, int max, char* out);
int CleanSessionText(const u8* bytes, int length, int max, char* out);

// The join checks a host makes, in the order it makes them: SESSION_OK or the refusal.
int CheckSessionJoin(const SessionDesc& desc, const SessionGuid& wanted,
                     const SessionIdentity& host, const SessionIdentity& guest, int members);

// A fresh instance id from the machine's random device.
SessionGuid MakeSessionInstance();

}  // namespace plat
