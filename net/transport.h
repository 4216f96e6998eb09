// transport.h -- the game message transport: the header, the checksum, sending with a
// sequence number, the receive loop and the evaluation of what arrives.
//
// Every machine numbers its sequenced messages (gLastSentIx) and keeps each one in the send
// cache until every addressee has sent a RECEIPT; a message not acknowledged in time is
// sent again with its number. A receiver applies each sender's messages once and in order:
// a duplicate is acknowledged again and dropped, an early one waits in the receive cache
// until the gap before it closes, and a game action of a player whose turn has not come here
// yet waits for it. Every message is checked against its size before a field
// is read; a malformed one is dropped with a log line and changes nothing. Main thread only.
#pragma once

#include <cstddef>

#include "platform/types.h"

#pragma pack(push, 1)
struct MessageHeader {
  s16 type;        // MessageType 0-30
  s16 size;        // payload bytes
  s32 checksum;    // MessageChecksum of the payload
  s32 messageIx;   // the sender's sequence number; 0 for INC_COUNTER, RESEND_MESSAGE, RECEIPT
  u8 sender;       // the sender's network slot (gIAm)
};
#pragma pack(pop)
static_assert(sizeof(MessageHeader) == 13);
static_assert(offsetof(MessageHeader, checksum) == 4 && offsetof(MessageHeader, messageIx) == 8
              && offsetof(MessageHeader, sender) == 12);

constexpr int MESSAGE_HEADER_SIZE = 13;
constexpr int MESSAGE_BUFFER_SIZE = 1000;   // a whole message, header included
constexpr int MESSAGE_PAYLOAD_MAX = MESSAGE_BUFFER_SIZE - MESSAGE_HEADER_SIZE;   // 987
constexpr int RECEIVE_BUFFER_SIZE = 2000;
constexpr s32 TO_EVERYBODY = 0;
constexpr u32 RESEND_AFTER_MS = 2000;       // an unacknowledged message goes out again

extern s32 gLastSentIx;          // the highest messageIx this machine has sent
extern s32 gLastReceivedIx[4];   // per slot, the last messageIx accepted in order

// The one send path of every message builder. to is a player id, TO_EVERYBODY for all.
// Unless keepIx, a sequenced type takes the next index and waits in the send cache for its
// receipts. A payload over MESSAGE_PAYLOAD_MAX bytes is refused with a log line.
void SendGameMessage(s32 to, int type, int size, s32 messageIx, bool keepIx, const void* payload);
// The payload's bytes summed as signed bytes, wrapping at 32 bits; 0 for none.
s32 MessageChecksum(int size, const u8* bytes);
// Sends length bytes with guaranteed delivery; nothing while the session library is not set
// up; a failure is only logged.
void SendRaw(s32 to, int length, const u8* buffer);

// Drains and applies what arrived, then sends again what waited too long for a receipt.
// Called by the frame loop, the text entry and the yes/no box.
void PollNetwork();
// The send-cache wait: receipts are applied, everything else is kept in arrival order for
// the next PollNetwork, so that no game message runs in the middle of another.
void PollNetworkForReceipts();

// A received game message of size bytes (header included) from the player id from.
void EvaluateGameMessage(const u8* message, int size, s32 from, s32 to);
// A session system message (from 0): a player joined or left, the session was lost.
void HandleSystemMessage(const u8* message, int size, s32 from, s32 to);

// size == expected, or false with "ERROR in MPLAY at %d in %s \n" naming the caller.
bool CheckMessageSize(int size, int expected, int line = __builtin_LINE(), const char* file = __builtin_FILE());
// True when from is the session host's player (the messages only the host may send).
bool IsHostSender(s32 from);
// The slot of the player id from, or 4 when no slot holds it.
int GetSenderSlot(s32 from);
// The player id of the message an applier is running for (0 outside one): the appliers'
// sender checks read it.
extern s32 gMessageFrom;

// A new session starts clean: counters 0, caches and the kept messages empty.
void ClearTransport();
