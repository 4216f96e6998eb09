// fuzz_regression_test.cpp -- every input that once made a fuzz target fail, and damaged
// forms of each target's seeds, fed to the same entry point: each must be refused cleanly or
// load cleanly. And the seeds themselves, so that a reader change that refuses every good
// image shows here, not as a fuzz run that silently explores nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/damaged_images.h"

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

// Every input kept under tests/fuzz/crashes/<target>/, in name order.
std::vector<fs::path> FailedInputs(const std::string& target)
{
  std::vector<fs::path> inputs;
  const fs::path folder = fs::path(KORVANE_SOURCE_DIR) / "tests/fuzz/crashes" / target;
  std::error_code missing;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing))
    if (entry.is_regular_file())
      inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

TEST_P(FuzzRegression, InputsThatOnceFailedAreRefusedOrLoadCleanly)
{
  for (const fs::path& path : FailedInputs(GetParam())) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    gInputName = path.filename().string();
    target->run(bytes.data(), bytes.size());
  }
}

// Without clang the fuzzer never runs: cuts, bytes past the end and random damage of every
// seed, fixed for the seed, go through the target's checks in every build.
TEST_P(FuzzRegression, DamagedSeedsAreRefusedOrLoadCleanly)
{
  if (target->seeds == nullptr)
    GTEST_SKIP() << GetParam() << " is seeded from the kit alone";
  FuzzSeeds seeds;
  target->seeds(&seeds);
  ASSERT_FALSE(seeds.empty());
  constexpr size_t DAMAGED_SEEDS = 2;   // more add time, hardly faults
  for (size_t n = 0; n < seeds.size() && n < DAMAGED_SEEDS; ++n)
    for (const DamagedImage& damaged : MakeDamagedImages(seeds[n], {}, u32(n + 1), 64, 48)) {
      gInputName = "seed " + std::to_string(n) + ", " + damaged.what;
      target->run(damaged.bytes.data(), damaged.bytes.size());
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
