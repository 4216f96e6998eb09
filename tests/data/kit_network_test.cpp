// kit_network_test.cpp -- the kit's scenarios played to their end by scripted players on two
// and four machines of a network game over loopback TCP, each machine a korvane-sim
// process of its own in a program folder of its own (two copies of the game in one process
// would share every table of the game). Every machine must end with one shared state hash,
// also when the messages that reach each machine are lost or delivered twice, and the replay
// one of them recorded plays back to it. A recorded replay of a kit game of scripted players
// at one machine plays back through the same turn states to the same hash.
//
// Processes, not machines swapped in and out of one process: a machine's state is hundreds
// of tables, and a table left out of a swap would let two machines share what they must
// each compute.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/data/kit_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int PORT_WITHIN_MS = 60000;
constexpr int GAME_WITHIN_MS = 560000;   // under the sanitizers, four machines on one box that runs the suite

struct NetworkCase {
  std::string scenario;
  int machines;   // one for each player of the scenario
  int faultPercent;   // of the messages that reach each machine: lost, and delivered twice
};

std::ostream& operator<<(std::ostream& out, const NetworkCase& c)
{
  return out << c.scenario << " on " << c.machines;
}

// Every scenario the kit's sources hold, so a new one is covered as it is added: played
// clean and with faults.
std::vector<NetworkCase> KitNetworkCases()
{
  std::vector<std::string> names;
  const std::string folder = std::string(KORVANE_SOURCE_DIR) + "/data/scenarios/";
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".txt")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  std::vector<NetworkCase> cases;
  for (const std::string& name : names) {
    std::istringstream lines(ReadWholeFile(folder + name + ".txt"));
    int players = 0;
    for (std::string line; std::getline(lines, line);)
      players += line.rfind("player\t", 0) == 0 ? 1 : 0;
    cases.push_back({name, players, 0});
    cases.push_back({name, players, 15});
  }
  return cases;
}

std::string SimBinary()
{
  return (fs::path(KORVANE_BINARY_DIR) / "korvane-sim").string();
}

// A program folder of the kit's files: one per machine, as two copies of the game need.
std::string MakeMachineFolder(const TempFolder& under, const std::string& name)
{
  const fs::path folder = fs::path(under.Path()) / name;
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(KitProgramFolder()))
    fs::create_symlink(entry.path(), folder / entry.path().filename());
  return folder.string() + "/";
}

// The "game 1: ..." line of a result file, and its shared hash.
struct Outcome {
  std::string game;     // result, side and turn
  std::string shared;   // the shared hash
  std::vector<std::string> turnEnds;
};

Outcome ReadOutcome(const std::string& path)
{
  Outcome outcome;
  std::istringstream lines(ReadWholeFile(path));
  const std::regex game("^(game 1: [^;]*); state hash [0-9a-f]+; shared hash ([0-9a-f]+)$");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, game)) {
      outcome.game = m[1];
      outcome.shared = m[2];
    } else if (line.rfind("turn end: ", 0) == 0) {
      outcome.turnEnds.push_back(line);
    }
  }
  return outcome;
}

class KitNetwork : public ::testing::TestWithParam<NetworkCase> {
 protected:
  void SetUp() override
  {
    if (!fs::exists(SimBinary()))
      GTEST_SKIP() << "no korvane-sim in this build";
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  }
  void TearDown() override
  {
    for (pid_t child : mChildren)
      KillChildProcess(child);
  }
  pid_t Start(const std::vector<std::string>& args, const std::string& log)
  {
    const pid_t child = StartChildProcess(SimBinary(), args, {}, log);
    mChildren.push_back(child);
    return child;
  }
  // The process ended within ms with exit code 0.
  bool EndsWell(pid_t child, int ms)
  {
    int status = 0;
    if (!WaitForChildExit(child, ms, &status))
      return false;
    std::erase(mChildren, child);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  TempFolder mFolder;
  std::vector<pid_t> mChildren;
};

TEST_P(KitNetwork, EveryMachineEndsTheScenarioWithOneState)
{
  const NetworkCase& c = GetParam();
  const std::string portFile = mFolder.Join("port.txt");
  const std::string replay = mFolder.Join("machine.rpy"), played = mFolder.Join("played.txt");
  std::vector<std::string> results, logs;
  std::vector<pid_t> machines;
  for (int k = 0; k < c.machines; ++k) {
    results.push_back(mFolder.Join("result" + std::to_string(k) + ".txt"));
    logs.push_back(mFolder.Join("log" + std::to_string(k) + ".txt"));
    const std::string folder = MakeMachineFolder(mFolder, "machine" + std::to_string(k));
    std::vector<std::string> args = {folder, c.scenario, "--seed", "3", "--quiet", "--result", results[k],
                                     "--loss", std::to_string(c.faultPercent), "--duplicate",
                                     std::to_string(c.faultPercent)};
    if (k == 0) {
      args.insert(args.end(), {"--host", std::to_string(c.machines), "--port-file", portFile});
    } else {
      ASSERT_TRUE(k > 1 || WaitForFileText(portFile, "\n", PORT_WITHIN_MS)) << ReadWholeFile(logs[0]);
      std::string port = ReadWholeFile(portFile);
      port.pop_back();
      args.insert(args.end(), {"--join", port});
    }
    if (k == c.machines - 1)
      args.insert(args.end(), {"--record", replay});
    machines.push_back(Start(args, logs[k]));
  }
  for (int k = 0; k < c.machines; ++k)
    EXPECT_TRUE(EndsWell(machines[k], GAME_WITHIN_MS)) << "machine " << k;
  const Outcome host = ReadOutcome(results[0]);
  ASSERT_FALSE(host.shared.empty()) << ReadWholeFile(results[0]);
  for (int k = 1; k < c.machines; ++k) {
    const Outcome machine = ReadOutcome(results[k]);
    EXPECT_EQ(machine.game, host.game) << "machine " << k;
    EXPECT_EQ(machine.shared, host.shared) << "machine " << k;
  }
  // The last machine's replay, its own actions and those it applied, plays back to the end.
  ASSERT_TRUE(EndsWell(Start({MakeMachineFolder(mFolder, "playback"), "--playback", replay, "--result", played},
                             logs[0] + ".playback"),
                       GAME_WITHIN_MS));
  EXPECT_EQ(ReadOutcome(played).shared, host.shared);
  // The faults were met, and mended: lost messages went again, duplicates were dropped.
  if (c.faultPercent > 0) {
    std::string all;
    for (const std::string& log : logs)
      all += ReadWholeFile(log);
    EXPECT_NE(all.find("Resend messageIx"), std::string::npos);
    EXPECT_NE(all.find("We have already got this message"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(KitScenarios, KitNetwork, ::testing::ValuesIn(KitNetworkCases()),
                         [](const ::testing::TestParamInfo<NetworkCase>& info) {
                           return info.param.scenario + "On" + std::to_string(info.param.machines)
                                  + (info.param.faultPercent > 0 ? "WithLossAndDuplication" : "");
                         });

// A game of scripted players recorded as a replay plays back through the same state before
// every turn change, and ends where the game ended.
TEST_F(KitNetwork, ARecordedKitGamePlaysBackToTheSameState)
{
  const std::string folder = MakeMachineFolder(mFolder, "replay");
  const std::string replay = mFolder.Join("signal.rpy");
  const std::string recorded = mFolder.Join("recorded.txt"), played = mFolder.Join("played.txt");
  const std::string log = mFolder.Join("log.txt");
  ASSERT_TRUE(EndsWell(Start({folder, "signal", "--script", "--seed", "3", "--quiet", "--record", replay, "--result",
                              recorded}, log),
                       GAME_WITHIN_MS))
      << ReadWholeFile(log);
  ASSERT_TRUE(EndsWell(Start({folder, "--playback", replay, "--result", played}, log), GAME_WITHIN_MS))
      << ReadWholeFile(log);
  const Outcome game = ReadOutcome(recorded);
  const Outcome playback = ReadOutcome(played);
  ASSERT_FALSE(game.shared.empty());
  EXPECT_GT(game.turnEnds.size(), 4u);
  EXPECT_EQ(playback.turnEnds, game.turnEnds);
  EXPECT_EQ(playback.game, game.game);
  EXPECT_EQ(playback.shared, game.shared);
}

}  // namespace
