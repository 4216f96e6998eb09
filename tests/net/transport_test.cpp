// transport_test.cpp -- the checksum, malformed and hostile messages, sequencing, receipts
// and the send-cache wait.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "net/message_cache.h"
#include "net/message_table.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/slot_messages.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "platform/session.h"
#include "tests/net/net_fixture.h"

namespace {

// A whole message with a header that agrees with its payload.
std::vector<u8> MakeMessage(int type, const std::vector<u8>& payload, s32 messageIx, u8 sender)
{
  MessageHeader header = {static_cast<s16>(type), static_cast<s16>(payload.size()),
                          MessageChecksum(static_cast<int>(payload.size()), payload.data()), messageIx, sender};
  std::vector<u8> message(MESSAGE_HEADER_SIZE);
  std::memcpy(message.data(), &header, MESSAGE_HEADER_SIZE);
  message.insert(message.end(), payload.begin(), payload.end());
  return message;
}

std::vector<u8> Text(const std::string& text)
{
  return std::vector<u8>(text.begin(), text.end());
}

void PutS32(std::vector<u8>& bytes, size_t offset, s32 value)
{
  std::memcpy(bytes.data() + offset, &value, 4);
}

TEST(MessageChecksum, SumsSignedBytesAndWraps)
{
  const u8 abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(MessageChecksum(3, abc), 294);
  const u8 negative[] = {0xFF, 0x80, 0x01};
  EXPECT_EQ(MessageChecksum(3, negative), -1 - 128 + 1);
  EXPECT_EQ(MessageChecksum(0, nullptr), 0);
  // 17 million bytes of 127 pass 2^31: the sum wraps as 32-bit addition does.
  const std::vector<u8> many(17000000, 0x7F);
  const u32 wrapped = static_cast<u32>(17000000ull * 127ull);
  EXPECT_EQ(MessageChecksum(static_cast<int>(many.size()), many.data()), static_cast<s32>(wrapped));
}

class TransportTest : public NetTest {
 protected:
  s32 PlayerId(int k)
  {
    s32 id = 0;
    On(k, [&] { id = gMyPlayerID; });
    return id;
  }
  s32 LastFrom(int k, int slot)
  {
    s32 last = 0;
    On(k, [&] { last = gLastReceivedIx[slot]; });
    return last;
  }
  // How many game messages of the type machine k's library holds for it now; every
  // waiting message is taken and thrown away.
  int Pending(int k, int type)
  {
    int count = 0;
    plat::SessionMessage message;
    while (plat::ReceiveSessionMessage(Endpoint(k), &message) == plat::SESSION_OK) {
      s16 got = -1;
      if (message.kind == plat::SESSION_MSG_DATA && message.size >= MESSAGE_HEADER_SIZE)
        std::memcpy(&got, message.data, 2);
      count += got == type ? 1 : 0;
    }
    return count;
  }
};

TEST_F(TransportTest, MalformedAndHostileMessagesAreRefusedAndChangeNothing)
{
  StartSession(3);
  const s32 host = PlayerId(0);
  const s32 client = PlayerId(2);
  std::vector<u8> table(170, 0);   // SET_ALL_PLAYERS naming machine 1 and a copy of its id
  PutS32(table, 2, 1);
  PutS32(table, 6, PlayerId(1));
  PutS32(table, 2 + 42, 1);
  PutS32(table, 6 + 42, PlayerId(1));
  std::vector<u8> validTable(170, 0);
  for (int slot = 0; slot < 3; ++slot) {
    PutS32(validTable, 2 + 42 * slot, 1);
    PutS32(validTable, 6 + 42 * slot, PlayerId(slot));
  }
  std::vector<u8> receipt(5, 0);
  receipt[0] = 2;   // claims to speak for slot 2
  std::vector<u8> badSlotPlayer(40, 0);
  badSlotPlayer[0] = 7;
  badSlotPlayer[1] = 2;
  PutS32(badSlotPlayer, 2, 55);
  struct Case {
    const char* what;
    std::function<std::vector<u8>(s32 next)> bytes;   // next: the index machine 1 expects of from
    s32 from;
    const char* logged;
  };
  const Case cases[] = {
      {"short", [](s32) { return std::vector<u8>(5, 0); }, host, "message of 5 bytes"},
      {"long", [](s32 next) { return MakeMessage(CHAT, std::vector<u8>(988, 'x'), next, 0); }, host,
       "message of 1001 bytes"},
      {"bad checksum",
       [](s32 next) {
         std::vector<u8> m = MakeMessage(CHAT, Text("hello"), next, 0);
         m.back() ^= 1;
         return m;
       },
       host, "checksum fails"},
      {"size past its bytes",
       [](s32 next) {
         std::vector<u8> m = MakeMessage(CHAT, Text("hello"), next, 0);
         m[2] = 10;
         return m;
       },
       host, "size 10 in a message of 18 bytes"},
      {"negative size",
       [](s32 next) {
         std::vector<u8> m = MakeMessage(CHAT, Text("hello"), next, 0);
         m[2] = 0xFF;
         m[3] = 0xFF;
         return m;
       },
       host, "size -1 in a message"},
      {"unknown type", [](s32 next) { return MakeMessage(31, Text("?"), next, 0); }, host, "confusing message 31"},
      {"negative type", [](s32 next) { return MakeMessage(-1, Text("?"), next, 0); }, host, "confusing message -1"},
      {"slot table from a client", [&](s32 next) { return MakeMessage(SET_ALL_PLAYERS, validTable, next, 2); }, client,
       "ERROR in MPLAY"},
      {"slot table with one id twice", [&](s32 next) { return MakeMessage(SET_ALL_PLAYERS, table, next, 0); },
       host, "ERROR in MPLAY"},
      {"slot out of range", [&](s32 next) { return MakeMessage(SET_PLAYER, badSlotPlayer, next, 0); }, host,
       "ERROR in MPLAY"},
      {"receipt for another's slot", [&](s32) { return MakeMessage(RECEIPT, receipt, 0, 0); }, host,
       "receipt for slot 2"},
      {"an index no sender can be at", [](s32) { return MakeMessage(CHAT, Text("later"), 0x7FFFFFFF, 0); }, host,
       "ahead of"},
      {"an index past what a sender keeps", [](s32 next) { return MakeMessage(CHAT, Text("later"), next + 20, 0); },
       host, "ahead of"},
  };
  const s32 hostBefore = LastFrom(1, 0);
  const s32 clientBefore = LastFrom(1, 2);
  for (const Case& test : cases) {
    ClearLogCapture();
    On(1, [&] {
      MultiPlayerEntry slots[4];
      std::memcpy(slots, gMultiPlayerTable, sizeof slots);
      const u8 iAm = gIAm;
      const std::vector<u8> bytes = test.bytes(gLastReceivedIx[GetSenderSlot(test.from)] + 1);
      EvaluateGameMessage(bytes.data(), static_cast<int>(bytes.size()), test.from, 0);
      EXPECT_EQ(std::memcmp(slots, gMultiPlayerTable, sizeof slots), 0) << test.what;
      EXPECT_EQ(gIAm, iAm) << test.what;
    });
    EXPECT_TRUE(LogContains(test.logged)) << test.what;
    EXPECT_FALSE(LogContains("We want")) << test.what;
    EXPECT_TRUE(Chats(1).empty()) << test.what;
  }
  // Whole messages are taken in sequence before their type or fields are judged; the rest
  // never got that far.
  EXPECT_EQ(LastFrom(1, 0), hostBefore + 4);
  EXPECT_EQ(LastFrom(1, 2), clientBefore + 1);
  On(1, [] {
    ClearLogCapture();
    const SystemMessage system{};
    HandleSystemMessage(reinterpret_cast<const u8*>(&system), 10, 0, 0);
    EXPECT_TRUE(LogContains("HandleSystemMessage message of 10 bytes"));
    EXPECT_EQ(gSessionEnded, 0);
  });
}

TEST_F(TransportTest, DuplicatesRunOnceAndEarlyMessagesWaitForTheGap)
{
  StartSession(2);
  const s32 host = PlayerId(0);
  s32 next = LastFrom(1, 0) + 1;
  const std::vector<u8> first = MakeMessage(CHAT, Text("first"), next, 0);
  const std::vector<u8> second = MakeMessage(CHAT, Text("second"), next + 1, 0);
  const std::vector<u8> third = MakeMessage(CHAT, Text("third"), next + 2, 0);
  Pending(0, RECEIPT);
  On(1, [&] {
    EvaluateGameMessage(third.data(), int(third.size()), host, 0);    // two ahead
    EvaluateGameMessage(second.data(), int(second.size()), host, 0);  // one ahead
    EXPECT_TRUE(IsInReceiveCache(host, next + 1));
    EXPECT_TRUE(IsInReceiveCache(host, next + 2));
  });
  EXPECT_TRUE(Chats(1).empty());
  // No receipt for a message not applied yet; the missing one is asked for.
  On(1, [&] {
    ClearLogCapture();
    const std::vector<u8> again = MakeMessage(CHAT, Text("third"), next + 2, 0);
    EvaluateGameMessage(again.data(), int(again.size()), host, 0);   // waits once only
  });
  EXPECT_EQ(Pending(0, RECEIPT), 0);
  EXPECT_TRUE(LogContains("We want"));
  On(1, [&] {
    EvaluateGameMessage(first.data(), int(first.size()), host, 0);    // the gap closes
    EvaluateGameMessage(first.data(), int(first.size()), host, 0);    // and comes again
  });
  EXPECT_EQ(Chats(1), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(LastFrom(1, 0), next + 2);
  EXPECT_TRUE(LogContains("We have already got this message"));
  EXPECT_EQ(Pending(0, RECEIPT), 4);   // three receipts, and one more for the duplicate
}

TEST_F(TransportTest, ReceiptsAreNeitherSequencedNorAnswered)
{
  StartSession(2);
  const s32 before = LastFrom(1, 0);
  Pending(0, RECEIPT);
  On(0, [] { MessageReceipt(gIAm, 99, gMultiPlayerTable[1].playerID); });
  On(1, [] { PollNetwork(); });
  EXPECT_EQ(LastFrom(1, 0), before);
  EXPECT_EQ(Pending(0, RECEIPT), 0);
}

TEST_F(TransportTest, AMessageToEverybodyWaitsForEachOtherPlayerOnly)
{
  HostMachine(2);
  On(0, [] {
    const std::string alone = "alone";
    SendGameMessage(TO_EVERYBODY, CHAT, int(alone.size()), 0, false, alone.data());
    for (const SendCacheEntry& entry : gSendCache)
      EXPECT_FALSE(entry.inUse);   // nobody else: complete at once
  });
  AddMachine();
  ASSERT_TRUE(JoinMachine(1));
  RunRounds(5);
  SendChat(0, "to both");
  s32 ix = 0;
  On(0, [&] {
    ix = gLastSentIx;
    const ReceiptEntry* entry = GetReceiptIndex(TO_EVERYBODY, ix);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->got[0], 1);   // the sender
    EXPECT_EQ(entry->got[1], 0);   // the one other player
    EXPECT_EQ(entry->got[2], 1);
    EXPECT_EQ(entry->got[3], 1);
  });
  RunRounds(2);
  On(0, [&] {
    for (const SendCacheEntry& entry : gSendCache)
      EXPECT_FALSE(entry.inUse && entry.messageIx == ix);
  });
}

TEST_F(TransportTest, AFullSendCacheWaitsForAReceiptAndKeepsWhatElseArrives)
{
  StartSession(2);
  s32 firstIx = 0;
  for (int i = 0; i < SEND_CACHE_SIZE; ++i)
    SendChat(0, "m" + std::to_string(i));
  On(0, [&] {
    firstIx = gLastSentIx - SEND_CACHE_SIZE + 1;
    for (const SendCacheEntry& entry : gSendCache)
      EXPECT_TRUE(entry.inUse);
  });
  // Machine 1 has not run: only the chat it sent and one receipt wait for machine 0.
  SendChat(1, "during the wait");
  On(1, [&] { MessageReceipt(gIAm, firstIx, gMultiPlayerTable[0].playerID); });
  SendChat(0, "twenty-first");
  On(0, [&] {
    int used = 0;
    for (const SendCacheEntry& entry : gSendCache)
      used += entry.inUse ? 1 : 0;
    EXPECT_EQ(used, SEND_CACHE_SIZE);
  });
  EXPECT_TRUE(Chats(0).empty());   // kept, not applied inside the send
  RunRounds(20);
  EXPECT_EQ(Chats(0), std::vector<std::string>{"during the wait"});
  EXPECT_EQ(Chats(1).size(), static_cast<size_t>(SEND_CACHE_SIZE + 1));
  EXPECT_EQ(Chats(1).back(), "twenty-first");
}

// A table that leaves a machine out: a newcomer without a slot passes over one with room
// left (it was sent before the host took the newcomer in) and takes no part in its receipts;
// a full one turns it away, and one that drops a machine holding a slot ends it there.
TEST_F(TransportTest, ATableLeavingAMachineOutEndsItOnlyWhenFullOrWhenItHeldASlot)
{
  HostMachine(3);
  AddMachine();
  AddMachine();
  ASSERT_TRUE(JoinMachine(1));
  RunRounds(5);
  ASSERT_TRUE(JoinMachine(2));   // the host has not taken it in yet
  const s32 host = PlayerId(0);
  const auto table = [&](const std::vector<s32>& ids, s32 messageIx) {
    std::vector<u8> payload(170, 0);
    for (size_t slot = 0; slot < ids.size(); ++slot) {
      PutS32(payload, 2 + 42 * slot, 1);
      PutS32(payload, 6 + 42 * slot, ids[slot]);
    }
    return MakeMessage(SET_ALL_PLAYERS, payload, messageIx, 0);
  };
  struct Case {
    const char* what;
    int machine;
    std::vector<s32> ids;
    bool ends;
    const char* logged;
  };
  const Case cases[] = {
      {"newcomer, room left", 2, {host, 4242}, false, "waiting for the next"},
      {"newcomer, full", 2, {host, 4242, 4343}, true, "gave this machine no slot"},
      {"holding a slot, room left", 1, {host, 4242}, true, "gave this machine no slot"},
  };
  for (const Case& test : cases) {
    ClearLogCapture();
    Pending(0, RECEIPT);
    On(test.machine, [&] {
      const u8 iAm = gIAm;
      const int hostSlot = GetSenderSlot(host);
      const std::vector<u8> message = table(test.ids, hostSlot < NET_SLOTS ? gLastReceivedIx[hostSlot] + 1 : 1);
      EvaluateGameMessage(message.data(), int(message.size()), host, 0);
      EXPECT_EQ(gSessionEnded, test.ends ? 1 : 0) << test.what;
      EXPECT_EQ(gSessionEndpoint == 0, test.ends) << test.what;
      if (!test.ends) {
        EXPECT_EQ(gIAm, iAm) << test.what;
        EXPECT_EQ(FindPlayerSlot(4242), NET_SLOTS) << test.what;
      }
    });
    EXPECT_TRUE(LogContains(test.logged)) << test.what;
    if (!test.ends) {
      EXPECT_EQ(Pending(0, RECEIPT), 0) << test.what;
    }
  }
}

TEST_F(TransportTest, ASenderWithoutASlotWaitsUntilItIsNamed)
{
  StartSession(3);
  // A player the three-player table does not hold sends to machine 1: the message waits.
  const s32 stranger = 4242;
  const std::vector<u8> chat = MakeMessage(CHAT, Text("early bird"), 1, 3);
  On(1, [&] { EvaluateGameMessage(chat.data(), int(chat.size()), stranger, 0); });
  EXPECT_TRUE(Chats(1).empty());
  EXPECT_TRUE(LogContains("holds no slot"));
  // The host names it in slot 3; the waiting message runs in its turn.
  On(1, [&] {
    std::vector<u8> slotMessage(40, 0);
    slotMessage[0] = 3;
    slotMessage[1] = 4;
    PutS32(slotMessage, 2, stranger);
    const std::vector<u8> named = MakeMessage(SET_PLAYER, slotMessage, gLastReceivedIx[0] + 1, 0);
    EvaluateGameMessage(named.data(), int(named.size()), gMultiPlayerTable[0].playerID, 0);
    EXPECT_EQ(GetSenderSlot(stranger), 3);
  });
  EXPECT_EQ(Chats(1), std::vector<std::string>{"early bird"});
}

}  // namespace
