// libfuzzer_main.cpp -- libFuzzer's entry points for the one target linked beside it.
//
// With KORVANE_FUZZ_WRITE_SEEDS=<folder> the program writes the target's seeds built in
// code into that folder (seed-<n>) and exits, so that scripts/fuzz can start its corpus
// from them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzz_target.h"

namespace {

const FuzzTarget* gTarget = nullptr;

void WriteSeeds(const std::string& folder)
{
  FuzzSeeds seeds;
  if (gTarget->seeds != nullptr)
    gTarget->seeds(&seeds);
  for (size_t n = 0; n < seeds.size(); ++n) {
    const std::string path = folder + "/seed-" + std::to_string(n);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      std::exit(1);
    }
    std::fwrite(seeds[n].data(), 1, seeds[n].size(), file);
    std::fclose(file);
  }
  std::printf("%s: %zu seeds\n", gTarget->name, seeds.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  if (FuzzTargets().size() != 1) {
    std::fprintf(stderr, "a fuzz program links exactly one target, not %zu\n", FuzzTargets().size());
    std::exit(1);
  }
  gTarget = &FuzzTargets()[0];
  if (gTarget->setUp != nullptr)
    gTarget->setUp();
  if (const char* folder = std::getenv("KORVANE_FUZZ_WRITE_SEEDS"); folder != nullptr) {
    WriteSeeds(folder);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
  gTarget->run(data, size);
  return 0;
}
