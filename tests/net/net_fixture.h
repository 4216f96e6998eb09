// net_fixture.h -- several machines of a network game in one process, over the session hub.
//
// The game keeps its network state in globals, one machine's worth. Each machine here keeps
// its own copy of all of it (the chat log, the turn limit and the prestige percentages
// included); On(k, ...) puts machine k's copy in the globals, runs the code and takes the
// copy back, so the machines take turns like processes on one core. CHAT messages are
// applied by a recorder that keeps each machine's texts in arrival order, unless a test
// asks for the game's own applier (ApplyChats).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/harness.h"
#include "tests/support/temp_folder.h"

struct NetMachineState;

class NetTest : public ::testing::Test {
 protected:
  NetTest();
  ~NetTest() override;
  void SetUp() override;
  void TearDown() override;

  // Runs work as machine k.
  void On(int k, const std::function<void()>& work);
  // A fresh machine (nothing set up); returns its number.
  int AddMachine();
  // Machine 0 (added when missing) sets up TCP/IP over the hub and hosts "Korvane Session"
  // for players; it is on the game-setup page (gNetworkGame set).
  void HostMachine(int players);
  // Machine 0 hosts "Korvane Session" for players; machines 1 .. players-1 join by name and
  // the session settles. Every machine is on the game-setup page (gNetworkGame set).
  void StartSession(int players);
  // Machine k sets up TCP/IP over the hub and joins by name; the answer of the join.
  bool JoinMachine(int k);
  // Machines set up from now on talk TCP over loopback (127.0.0.1 and ::1, a free port);
  // a machine that joins asks this machine, at the port the host got.
  void UseLoopbackTcp();
  // Every machine polls once, then the clock moves stepMs on; rounds times. Over TCP each
  // round also lets a little real time pass for the I/O thread.
  void RunRounds(int rounds, u32 stepMs = 20);
  // Machine k sends a CHAT with the text to everybody.
  void SendChat(int k, const std::string& text);
  // From now on CHAT messages reach each machine's chat log as in the game.
  void ApplyChats();
  // The CHAT texts machine k applied, in order.
  const std::vector<std::string>& Chats(int k) const;
  int Endpoint(int k) const;
  int MachineCount() const { return static_cast<int>(mMachines.size()); }

  TempFolder mFolder;

 private:
  std::vector<std::unique_ptr<NetMachineState>> mMachines;
  bool mTcp = false;
};
