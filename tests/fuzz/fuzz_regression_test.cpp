// fuzz_regression_test.cpp -- every input that once made a fuzz target fail, fed again to
// the same entry point: it must be refused cleanly or load cleanly. And each target's own
// seeds, so that a reader change that refuses every good image shows here, not as a fuzz
// run that silently explores nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/debug.h"
#include "tests/fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

std::string gInputName;

void RecordBrokenPromise(const char* what)
{
  ADD_FAILURE() << gInputName << ": " << what;
}

std::vector<std::string> TargetNames()
{
  std::vector<std::string> names;
  for (const FuzzTarget& target : FuzzTargets())
    names.push_back(target.name);
  std::sort(names.begin(), names.end());
  return names;
}

class FuzzRegression : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override
  {
    target = FindFuzzTarget(GetParam());
    ASSERT_NE(target, nullptr);
    SetFuzzFailureHandler(RecordBrokenPromise);
    if (target->setUp != nullptr)
      target->setUp();
  }
  void TearDown() override
  {
    SetFuzzFailureHandler(nullptr);
    StopLogCapture();
  }
  const FuzzTarget* target = nullptr;
};

TEST_P(FuzzRegression, InputsThatOnceFailedAreRefusedOrLoadCleanly)
{
  const fs::path folder = fs::path(KORVANE_SOURCE_DIR) / "tests/fuzz/crashes" / GetParam();
  if (!fs::is_directory(folder))
    GTEST_SKIP() << "no input of " << GetParam() << " ever failed";
  std::vector<fs::path> inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    gInputName = path.filename().string();
    target->run(bytes.data(), bytes.size());
  }
}

TEST_P(FuzzRegression, SeedsBuiltInCodeLoad)
{
  if (target->seeds == nullptr)
    GTEST_SKIP() << GetParam() << " is seeded from the kit alone";
  FuzzSeeds seeds;
  target->seeds(&seeds);
  ASSERT_FALSE(seeds.empty());
  for (size_t n = 0; n < seeds.size(); ++n) {
    gInputName = "seed " + std::to_string(n);
    EXPECT_EQ(target->run(seeds[n].data(), seeds[n].size()), FUZZ_LOADED) << gInputName;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
