// lobby_test.cpp -- the lobby start with settings handed in through the headless backend.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/player.h"
#include "net/lobby.h"
#include "net/mplay_setup.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/session_calls.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "platform/lobby.h"
#include "shell/game_mode.h"
#include "tests/net/net_fixture.h"

namespace headless = plat::headless;

namespace {

// Runs the lobby start on simulated machines in one process: settings are injected into the
// headless backend, ConnectUsingLobby reads them, and the tests check the resulting session state.
// StartFromLobby is the shared path, and it runs the connect inside On so that the globals it sets
// belong to the chosen machine. The first test hosts, carries the session's instance id over to a
// second machine and joins with it. The second feeds in settings that must be refused and checks
// that no session stays open.
class LobbyTest : public NetTest {
 protected:
  void TearDown() override
  {
    headless::InjectLobbySettings(nullptr);
    gReturnToMplaySetup = 0;
    NetTest::TearDown();
  }

  static plat::LobbySettings HostSettings(int maxPlayers, const char* player)
  {
    plat::LobbySettings settings;
    settings.hosting = true;
    settings.maxPlayers = maxPlayers;
    settings.currentPlayers = 1;
    std::snprintf(settings.sessionName, sizeof settings.sessionName, "Lobby Game");
    // A name longer than the field is cut to fit and still ends in a zero.
    std::snprintf(settings.playerName, sizeof settings.playerName, "%s", player);
    return settings;
  }

  // Machine k starts with the settings given by the lobby; the answer of the lobby start.
  bool StartFromLobby(int k, const plat::LobbySettings& settings)
  {
    headless::InjectLobbySettings(&settings);
    bool connected = false;
    On(k, [&] {
      connected = ConnectUsingLobby();
      // Set from the result inside On, so a refused start leaves machine k marked as not in a
      // network game.
      gNetworkGame = connected ? 1 : 0;
    });
    // Cleared again so that a later start on another machine cannot pick up these settings.
    headless::InjectLobbySettings(nullptr);
    return connected;
  }
};

TEST_F(LobbyTest, TheLobbysHostHoldsSlotZeroAndItsJoinerGetsTheNext)
{
  AddMachine();
  AddMachine();
  // 40 characters overrun the player table's name field, so the name is expected back as
  // MULTIPLAYER_NAME_SIZE - 1 letters, on the host here and on the joiner later.
  const std::string longName(40, 'n');
  ASSERT_TRUE(StartFromLobby(0, HostSettings(2, longName.c_str())));
  plat::SessionGuid instance{};
  On(0, [&] {
    EXPECT_EQ(gIsHost, 1);
    EXPECT_EQ(gIAm, 0);
    EXPECT_EQ(gNumNetPlayers, 2);
    EXPECT_STREQ(gSessionName, "Lobby Game");
    EXPECT_EQ(std::string(gMultiPlayerTable[0].name), std::string(MULTIPLAYER_NAME_SIZE - 1, 'n'));
    ASSERT_EQ(DPlayGetSessionDesc(), plat::SESSION_OK);
    // Kept outside the lambda because the joiner names the session by this id, not by "Lobby
    // Game".
    instance = gSessionDesc.instance;
    // Start-up then opens the game-setup page on the session as it stands.
    gReturnToMplaySetup = 1;
    SetGameMode(GM_MULTIPLAYER_SETUP, 0);
    EXPECT_EQ(GetMplayTopPage(), MPLAY_GAME_SETUP_PAGE);
    EXPECT_EQ(gReturnToMplaySetup, 0);   // once only
    EXPECT_TRUE(gMultiPlayerTable[0].used);
  });

  plat::LobbySettings join;
  join.maxPlayers = 2;
  join.instance = instance;
  std::snprintf(join.playerName, sizeof join.playerName, "Ben");
  ASSERT_TRUE(StartFromLobby(1, join));
  On(1, [] { EXPECT_EQ(gIsHost, 0); });
  // The joiner's slot and both name tables are checked only after these rounds, which let the
  // machines exchange their messages.
  RunRounds(20);
  On(1, [] {
    EXPECT_EQ(gIAm, 1);
    EXPECT_STREQ(NetworkPlayerName(0), std::string(MULTIPLAYER_NAME_SIZE - 1, 'n').c_str());
  });
  On(0, [] {
    EXPECT_STREQ(NetworkPlayerName(1), "Ben");
    EXPECT_TRUE(CanStartMplayGame());
  });
}

TEST_F(LobbyTest, WithoutUsableSettingsTheProgramStartsAsUsual)
{
  AddMachine();
  On(0, [] { EXPECT_FALSE(ConnectUsingLobby()); });   // no lobby started it
  EXPECT_TRUE(LogContains("not launched from a lobby"));

  plat::LobbySettings nobodyHosts;
  // Two is an accepted count, so this case gets past the count check and fails at the connect
  // instead.
  nobodyHosts.maxPlayers = 2;
  nobodyHosts.instance.bytes[0] = 7;
  // Each case expects its own log text, so a line left by an earlier case cannot satisfy a later
  // one. The count 260 is 256 + 4: cut to one byte it would pass as 4, so the log must show the
  // full number.
  const struct {
    const char* what;
    plat::LobbySettings settings;
    const char* logged;
  } kCases[] = {
      {"no player count", HostSettings(0, "Anna"), "session for 0 players refused"},
      {"one player", HostSettings(1, "Anna"), "session for 1 players refused"},
      {"more than four", HostSettings(5, "Anna"), "session for 5 players refused"},
      {"a far too large count", HostSettings(260, "Anna"), "session for 260 players refused"},
      {"a session nobody hosts", nobodyHosts, "Failed To Connect"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(StartFromLobby(0, c.settings));
    EXPECT_TRUE(LogContains(c.logged));
    On(0, [] {
      EXPECT_EQ(gSessionEndpoint, 0);   // nothing left open
      EXPECT_EQ(gIsHost, 0);
    });
  }
}

}  // namespace
