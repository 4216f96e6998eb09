// delivery_test.cpp -- game messages between two and four machines arrive once each and in
// each sender's order, whatever the hub does to them on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/message_cache.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "tests/net/net_fixture.h"

namespace {

using plat::headless::SessionHubFaults;

// Each case names the log line that shows its fault was met and mended.
struct FaultCase {
  const char* what;
  SessionHubFaults faults;
  const char* mended;
};

const FaultCase kFaultCases[] = {
    {"clean", {}, nullptr},
    {"loss", {.seed = 3, .lossPercent = 30}, "Resend messageIx"},
    {"duplication", {.seed = 5, .duplicatePercent = 40}, "We have already got this message"},
    {"reordering", {.seed = 7, .reorderPercent = 40}, "is early"},
    {"delay", {.seed = 9, .delayMs = 150}, nullptr},
    {"all at once", {.seed = 11, .lossPercent = 20, .duplicatePercent = 20, .reorderPercent = 20, .delayMs = 60},
     "Resend messageIx"},
};

class DeliveryTest : public NetTest {
 protected:
  // Messages machine k keeps for receipts.
  int Waiting(int k)
  {
    int count = 0;
    On(k, [&] {
      for (const SendCacheEntry& entry : gSendCache)
        count += entry.inUse ? 1 : 0;
    });
    return count;
  }
  bool AnyWaiting()
  {
    for (int k = 0; k < MachineCount(); ++k)
      if (Waiting(k) > 0)
        return true;
    return false;
  }

  // Every machine sends count chats, a few at a time, under the faults; then every machine
  // must hold every other's chats once each and in order, and no send cache a message.
  void CheckDelivery(int players, const FaultCase& test)
  {
    const SessionHubFaults& faults = test.faults;
    const char* what = test.what;
    StartSession(players);
    for (int k = 0; k < players; ++k) {
      SessionHubFaults seeded = faults;
      seeded.seed += static_cast<u32>(k);
      plat::headless::SetSessionHubFaults(Endpoint(k), seeded);
    }
    constexpr int COUNT = 24;
    for (int i = 0; i < COUNT; i += 2) {
      for (int k = 0; k < players; ++k) {
        // A full send cache would wait for receipts that only the other machines' turns
        // can bring: keep well below its 20 entries.
        for (int round = 0; round < 2000 && Waiting(k) >= 8; ++round)
          RunRounds(1, 50);
        // Two at a time, so that the hub has a pair to swap.
        SendChat(k, std::to_string(k) + ":" + std::to_string(i));
        SendChat(k, std::to_string(k) + ":" + std::to_string(i + 1));
      }
      RunRounds(2);
    }
    for (int round = 0; round < 2000 && AnyWaiting(); ++round)
      RunRounds(1, 50);
    RunRounds(10);
    for (int k = 0; k < players; ++k) {
      std::vector<std::string> expected, got;
      for (int i = 0; i < COUNT; ++i)
        for (int sender = 0; sender < players; ++sender)
          if (sender != k)
            expected.push_back(std::to_string(sender) + ":" + std::to_string(i));
      // Per sender, the order must hold; across senders any interleaving is fine.
      for (int sender = 0; sender < players; ++sender) {
        std::vector<std::string> want, have;
        const std::string prefix = std::to_string(sender) + ":";
        for (const std::string& s : expected)
          if (s.rfind(prefix, 0) == 0)
            want.push_back(s);
        for (const std::string& s : Chats(k))
          if (s.rfind(prefix, 0) == 0)
            have.push_back(s);
        EXPECT_EQ(have, want) << what << ": machine " << k << " from " << sender;
      }
      if (test.mended != nullptr) {
        EXPECT_TRUE(LogContains(test.mended)) << what;
      }
      On(k, [&] {
        for (const SendCacheEntry& entry : gSendCache)
          EXPECT_FALSE(entry.inUse) << what << ": machine " << k << " still waits for " << entry.messageIx;
        EXPECT_EQ(gSessionEnded, 0);
      });
    }
  }
};

TEST_F(DeliveryTest, TwoMachinesUnderEachFault)
{
  for (const FaultCase& test : kFaultCases) {
    SCOPED_TRACE(test.what);
    CheckDelivery(2, test);
    TearDown();
    SetUp();
  }
}

TEST_F(DeliveryTest, FourMachinesUnderEachFault)
{
  for (const FaultCase& test : kFaultCases) {
    SCOPED_TRACE(test.what);
    CheckDelivery(4, test);
    TearDown();
    SetUp();
  }
}

TEST_F(DeliveryTest, JoiningGivesEverySlotAndContinuesTheHostsNumbering)
{
  StartSession(4);
  for (int k = 0; k < 4; ++k)
    On(k, [&] {
      EXPECT_EQ(gIAm, k);
      EXPECT_EQ(gNumNetPlayers, 4);
      EXPECT_EQ(gIsHost, k == 0 ? 1 : 0);
      for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(gMultiPlayerTable[slot].used) << "machine " << k << " slot " << slot;
      EXPECT_STREQ(NetworkPlayerName(0), "Korvane Player");
    });
  On(0, [] { EXPECT_TRUE(CanStartMplayGame()); });
  On(1, [] { EXPECT_FALSE(CanStartMplayGame()); });
  // The last to join sends at once; everybody takes its first message in sequence.
  SendChat(3, "hello");
  RunRounds(5);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(Chats(k), std::vector<std::string>{"hello"}) << "machine " << k;
}

TEST_F(DeliveryTest, TwoMachinesOverLoopbackTcp)
{
  UseLoopbackTcp();
  StartSession(2);
  On(1, [] { EXPECT_EQ(gIAm, 1); });
  for (int i = 0; i < 10; ++i) {
    SendChat(0, "h" + std::to_string(i));
    SendChat(1, "c" + std::to_string(i));
  }
  for (int round = 0; round < 500 && (Chats(0).size() < 10 || Chats(1).size() < 10 || AnyWaiting()); ++round)
    RunRounds(1);
  std::vector<std::string> fromHost, fromClient;
  for (int i = 0; i < 10; ++i) {
    fromHost.push_back("h" + std::to_string(i));
    fromClient.push_back("c" + std::to_string(i));
  }
  EXPECT_EQ(Chats(1), fromHost);
  EXPECT_EQ(Chats(0), fromClient);
  EXPECT_FALSE(AnyWaiting());
}

}  // namespace
