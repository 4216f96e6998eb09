// net_fixture.cpp -- machines that take turns in one process.
#include "tests/net/net_fixture.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "game/game_files.h"
#include "game/player.h"
#include "game/victory.h"
#include "game/text_table.h"
#include "net/message_cache.h"
#include "net/message_table.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/session.h"
#include "platform/text.h"
#include "screens/chat_window.h"
#include "shell/app_state.h"
#include "shell/display_surfaces.h"
#include "shell/dirty_rects.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/message_window.h"
#include "shell/screen.h"

// Everything of the network layer that one machine owns.
struct NetMachineState {
  // Zero means that no endpoint is open, and TearDown releases only those that differ from it.
  int endpoint = 0;
  plat::SessionDesc desc;
  u8 haveDesc = 0;
  s32 myId = 0, hostId = 0;
  u8 iAm = IAM_NONE, numPlayers = 4, isHost = 0, networkGame = 0, sessionEnded = 0;
  // JoinMachine asks for exactly this name, so a host that keeps the default can be found.
  char sessionName[SESSION_NAME_SIZE] = "Korvane Session";
  char playerName[PLAYER_NAME_SIZE] = "Korvane Player";
  EnumListEntry list[ENUM_LIST_SIZE];
  s16 listCount = 0;
  MultiPlayerEntry slots[4] = {};
  s32 lastSent = 0, lastReceived[4] = {};
  SendCacheEntry sendCache[SEND_CACHE_SIZE] = {};
  u32 sendTime[SEND_CACHE_SIZE] = {};
  ReceiptEntry receipts[RECEIPT_TABLE_SIZE] = {};
  ReceiveCacheEntry receiveCache[RECEIVE_CACHE_SIZE] = {};
  s32 gameMode = GM_NONE, lastGameMode = GM_NONE;
  char messageText[MESSAGE_TEXT_SIZE] = {};
  std::vector<std::string> chats;
  ChatLine chatLog[CHAT_LOG_LINES] = {};
  s16 chatIx = 0, chatOffset = 0;
  s32 turnLimit = 0;
  s32 prestige[4] = {100, 100, 100, 100};
};

namespace {

// Set only while On runs its work, so that RecordChat knows whose list to add to; null at other
// times.
NetMachineState* gCurrentMachine = nullptr;

// Handles the same globals as SaveMachine, and the two lists must stay in step. A global named in
// only one of them would carry over from the machine that ran before, or lose its changes when the
// turn ends.
void LoadMachine(const NetMachineState& m)
{
  gSessionEndpoint = m.endpoint;
  gSessionDesc = m.desc;
  gHaveSessionDesc = m.haveDesc;
  gMyPlayerID = m.myId;
  gHostPlayerID = m.hostId;
  gIAm = m.iAm;
  gNumNetPlayers = m.numPlayers;
  gIsHost = m.isHost;
  gNetworkGame = m.networkGame;
  gSessionEnded = m.sessionEnded;
  // The byte count comes from the global, so each array field must be at least as large as the
  // global it mirrors.
  std::memcpy(gSessionName, m.sessionName, sizeof gSessionName);
  std::memcpy(gPlayerName, m.playerName, sizeof gPlayerName);
  for (int i = 0; i < ENUM_LIST_SIZE; ++i)
    gDPlayEnumList[i] = m.list[i];
  gDPlayEnumCount = m.listCount;
  std::memcpy(gMultiPlayerTable, m.slots, sizeof gMultiPlayerTable);
  gLastSentIx = m.lastSent;
  std::memcpy(gLastReceivedIx, m.lastReceived, sizeof gLastReceivedIx);
  std::memcpy(gSendCache, m.sendCache, sizeof gSendCache);
  std::memcpy(gSendCacheTime, m.sendTime, sizeof gSendCacheTime);
  std::memcpy(gReceiptTable, m.receipts, sizeof gReceiptTable);
  std::memcpy(gReceiveCache, m.receiveCache, sizeof gReceiveCache);
  gGameMode = m.gameMode;
  gLastGameMode = m.lastGameMode;
  std::memcpy(gMessageText, m.messageText, sizeof gMessageText);
  std::memcpy(gChatLog, m.chatLog, sizeof gChatLog);
  gChatIx = m.chatIx;
  gChatOffset = m.chatOffset;
  gTurnTimeLimit = m.turnLimit;
  std::memcpy(gPrestigePercent, m.prestige, sizeof gPrestigePercent);
}

// The chats field has no global behind it and is not copied here: RecordChat writes straight into
// the machine's record.
void SaveMachine(NetMachineState& m)
{
  m.endpoint = gSessionEndpoint;
  m.desc = gSessionDesc;
  m.haveDesc = gHaveSessionDesc;
  m.myId = gMyPlayerID;
  m.hostId = gHostPlayerID;
  m.iAm = gIAm;
  m.numPlayers = gNumNetPlayers;
  m.isHost = gIsHost;
  m.networkGame = gNetworkGame;
  m.sessionEnded = gSessionEnded;
  std::memcpy(m.sessionName, gSessionName, sizeof gSessionName);
  std::memcpy(m.playerName, gPlayerName, sizeof gPlayerName);
  for (int i = 0; i < ENUM_LIST_SIZE; ++i)
    m.list[i] = gDPlayEnumList[i];
  m.listCount = gDPlayEnumCount;
  std::memcpy(m.slots, gMultiPlayerTable, sizeof gMultiPlayerTable);
  m.lastSent = gLastSentIx;
  std::memcpy(m.lastReceived, gLastReceivedIx, sizeof gLastReceivedIx);
  std::memcpy(m.sendCache, gSendCache, sizeof gSendCache);
  std::memcpy(m.sendTime, gSendCacheTime, sizeof gSendCacheTime);
  std::memcpy(m.receipts, gReceiptTable, sizeof gReceiptTable);
  std::memcpy(m.receiveCache, gReceiveCache, sizeof gReceiveCache);
  m.gameMode = gGameMode;
  m.lastGameMode = gLastGameMode;
  std::memcpy(m.messageText, gMessageText, sizeof gMessageText);
  std::memcpy(m.chatLog, gChatLog, sizeof gChatLog);
  m.chatIx = gChatIx;
  m.chatOffset = gChatOffset;
  m.turnLimit = gTurnTimeLimit;
  std::memcpy(m.prestige, gPrestigePercent, sizeof gPrestigePercent);
}

// SendChat sends no terminator, so the string is built from size rather than by looking for a zero
// byte.
bool RecordChat(int size, const u8* payload, int)
{
  if (gCurrentMachine != nullptr)
    gCurrentMachine->chats.emplace_back(reinterpret_cast<const char*>(payload), static_cast<size_t>(size));
  return true;
}

// Text numbers are positions in this list, counted from 0. The filler lines keep 326, 327 and 461
// in their places, and the session tests look for the words put there.
void LoadNetTexts()
{
  std::vector<std::string> lines(600, "-");
  lines[326] = "A player has left the game:";
  lines[327] = "The connection to the session was lost.";
  lines[461] = "The session could not be opened.";
  std::string image;
  for (const std::string& line : lines)
    image += line + "\n";
  ReadTextImage(TEXT_GUI, reinterpret_cast<const u8*>(image.data()), image.size());
}

// Filled by SetUp before it installs the recorder; both ApplyChats and TearDown put it back into
// the table.
MessageApplier gSavedChatApplier = nullptr;

}  // namespace

NetTest::NetTest() = default;
NetTest::~NetTest() = default;

void NetTest::SetUp()
{
  plat::headless::Reset();
  ASSERT_EQ(CreateDisplaySurfaces(), plat::DISPLAY_OK);
  ASSERT_EQ(SetupDrawContexts(), 1);
  plat::OpenGameFont(true);
  ClearDirtyRects();
  ClearHotspotState();
  gAppActive = 1;
  // The files go in before the folder is made the program folder and InitGamePaths runs.
  mFolder.Put("SCENZR/keep", std::string());
  mFolder.Put("USERZR/keep", std::string());
  mFolder.Put("ZRequip.eqp", std::string("equipment"));
  plat::SetProgramFolder(mFolder.Path().c_str());
  ASSERT_TRUE(InitGamePaths());
  FreeAllText();
  LoadNetTexts();
  plat::headless::UseSessionHub(true);
  gSavedChatApplier = gMessageAppliers[CHAT];
  gMessageAppliers[CHAT] = RecordChat;
  StartLogCapture();
}

void NetTest::TearDown()
{
  // The endpoint numbers are held in the machine records, so they are released before the records
  // are cleared.
  for (int k = 0; k < MachineCount(); ++k)
    if (mMachines[k]->endpoint != 0)
      plat::ReleaseSessionEndpoint(mMachines[k]->endpoint);
  mMachines.clear();
  // A default record puts the network globals back to their starting values, so nothing of the
  // last machine that ran reaches the next test.
  LoadMachine(NetMachineState{});
  ClearTransport();
  gCurrentMachine = nullptr;
  StopLogCapture();
  gMessageAppliers[CHAT] = gSavedChatApplier;
  plat::headless::UseSessionHub(false);
  plat::SetSessionTestConfig(plat::SessionTestConfig{});
  mTcp = false;
  FreeAllText();
  ClearHotspotState();
  ReleaseDisplaySurfaces();
  plat::CloseGameFont();
  plat::SetProgramFolder(nullptr);
  gGameMode = GM_NONE;
  gLastGameMode = GM_NONE;
  gRedrawScreen = 2;
  gRedrawAll = 1;
  gAppActive = 0;
}

// The number is the index in mMachines: with two machines present the new one is 2. Each record is
// allocated on its own, so references to the older ones stay valid when the vector grows.
int NetTest::AddMachine()
{
  mMachines.push_back(std::make_unique<NetMachineState>());
  return MachineCount() - 1;
}

// Calls must not be nested. An inner call leaves its own machine's state in the globals, and the
// outer one would then save that state as its own. A failed ASSERT inside work returns from work
// alone, so the state is still saved.
void NetTest::On(int k, const std::function<void()>& work)
{
  NetMachineState& machine = *mMachines.at(static_cast<size_t>(k));
  LoadMachine(machine);
  gCurrentMachine = &machine;
  work();
  SaveMachine(machine);
  gCurrentMachine = nullptr;
}

// A failed ASSERT leaves only the lambda, so joined stays false and the caller sees the same
// answer as for a refused join.
bool NetTest::JoinMachine(int k)
{
  bool joined = false;
  On(k, [&] {
    SetAppGuid();
    ASSERT_TRUE(GetServiceProvider(0));
    gNetworkGame = 1;
    joined = JoinSessionByName("Korvane Session");
  });
  return joined;
}

// Call this before any machine is set up. Port 0 lets the system choose a free port, which
// StartSession passes on to the joiners once the host has it.
void NetTest::UseLoopbackTcp()
{
  mTcp = true;
  plat::headless::UseSessionHub(false);
  plat::SessionTestConfig config;
  config.port = 0;
  config.loopbackOnly = true;
  config.lingerMs = 300;
  plat::SetSessionTestConfig(config);
}

void NetTest::HostMachine(int players)
{
  if (MachineCount() == 0)
    AddMachine();
  On(0, [&] {
    SetAppGuid();
    ASSERT_TRUE(GetServiceProvider(0));
    // Set before the session is created, because joiners take their player count from the session.
    gNumNetPlayers = static_cast<u8>(players);
    ASSERT_TRUE(CreateNewSession());
    gNetworkGame = 1;
  });
}

void NetTest::StartSession(int players)
{
  // Machines left from an earlier session in the same test are used again; only the shortfall is
  // added.
  while (MachineCount() < players)
    AddMachine();
  HostMachine(players);
  if (mTcp) {
    // The chosen port is known only after hosting. The current settings are read back first, so
    // that the loopback and linger values survive.
    plat::SessionTestConfig config = plat::GetSessionTestConfig();
    config.port = plat::GetSessionPort(Endpoint(0));
    plat::SetSessionTestConfig(config);
  }
  // Machines join one at a time with rounds between, so that slots are given out in machine order;
  // the wait below expects machine k in slot k.
  for (int k = 1; k < players; ++k) {
    ASSERT_TRUE(JoinMachine(k)) << "machine " << k;
    RunRounds(3);
  }
  // Settled: every machine holds its slot (over TCP that takes real time).
  for (int round = 0; round < 2000; ++round) {
    bool settled = true;
    for (int k = 0; k < players; ++k)
      On(k, [&] { settled = settled && gIAm == k; });
    if (settled)
      break;
    // At the default step the whole wait is at most 2000 x 20 ms, or 40 seconds of the test clock.
    RunRounds(1);
  }
  // Gives messages and receipts still under way time to arrive before the test begins.
  RunRounds(10);
}

// The clock moves once, after the last machine has polled, so all machines see the same time
// within a round.
void NetTest::RunRounds(int rounds, u32 stepMs)
{
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < MachineCount(); ++k)
      On(k, [] { PollNetwork(); });
    plat::headless::AdvanceClock(stepMs);
    if (mTcp)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void NetTest::SendChat(int k, const std::string& text)
{
  On(k, [&] { SendGameMessage(TO_EVERYBODY, CHAT, static_cast<int>(text.size()), 0, false, text.data()); });
}

// The applier table is shared by all machines, so this switches every one of them, and Chats gains
// no further texts.
void NetTest::ApplyChats()
{
  gMessageAppliers[CHAT] = gSavedChatApplier;
}

const std::vector<std::string>& NetTest::Chats(int k) const
{
  return mMachines.at(static_cast<size_t>(k))->chats;
}

// Reads the saved record, not the global: an endpoint opened inside On shows here only after that
// call has ended.
int NetTest::Endpoint(int k) const
{
  return mMachines.at(static_cast<size_t>(k))->endpoint;
}
