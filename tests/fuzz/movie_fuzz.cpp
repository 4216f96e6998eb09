// movie_fuzz.cpp -- movie files through the platform layer, played headless to their end
// on the virtual clock: a file is refused with a reason, or plays into its box and ends,
// early when a part of it is damaged, without reading past the file.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/movie_file.h"

namespace {

constexpr int MAX_SERVICE_CALLS = 400;   // a movie of the kit needs about 200
constexpr u32 MAX_PLAY_MS = 120000;      // virtual: the longest movie the game shows is shorter

std::unique_ptr<plat::Surface> gScreen;

void SetUpMovie()
{
  ClearFuzzLog();
  if (!plat::IsDisplayOpen())
    plat::OpenDisplay(800, 600, 16);
  plat::CreateSurface(320, 240, gScreen);
  if (!plat::IsAudioOpen())
    plat::OpenAudio(22050, 16, 1);
  plat::InitMovies();
}

FuzzResult RunMovie(const u8* data, size_t size)
{
  PutFuzzFile("cine/fuzz.avi", data, size);
  const std::string path = FuzzScratchFolder() + "cine/fuzz.avi";
  s32 width = 0, height = 0;
  plat::Movie* movie = plat::OpenMovie(path.c_str(), &width, &height);
  if (movie == nullptr) {
    FuzzCheck(plat::GetMovieError()[0] != 0, "a refused movie gives no reason");
    return FUZZ_REFUSED;
  }
  FuzzCheck(width >= 1 && width <= plat::MOVIE_MAX_SIDE && height >= 1 && height <= plat::MOVIE_MAX_SIDE,
            "a movie of a size outside its bounds");
  const plat::Rect box{10, 20, 10 + 160, 20 + 120};
  FuzzCheck(plat::StartMovie(movie, gScreen.get(), box), "a movie that opened does not start");
  const u32 start = plat::TimeMs();
  for (int call = 0; call < MAX_SERVICE_CALLS && !plat::IsMovieDone(movie); ++call) {
    plat::ServiceMovie(movie);
    if (plat::TimeMs() - start > MAX_PLAY_MS)
      break;
    plat::SleepMs(std::max<u32>(1, std::min<u32>(plat::GetMovieWaitMs(movie), 1000)));
  }
  plat::CloseMovie(movie);
  return FUZZ_LOADED;
}

// A small movie with sound and one without, as the movie tests write them, and the
// kit's shortest movie.
void MovieSeeds(FuzzSeeds* out)
{
  const std::string path = FuzzScratchFolder() + "seed.avi";
  for (s32 rate : {22050, 0}) {
    if (!WriteTestMovie(path, 32, 24, 10, 6, rate))
      continue;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<u8> bytes;
    u8 buffer[4096];
    for (size_t got; file != nullptr && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + got);
    if (file != nullptr)
      std::fclose(file);
    out->push_back(bytes);
  }
  if (std::vector<u8> kit = ReadKitFile("cine/camp_win.avi"); !kit.empty())
    out->push_back(kit);
}

const FuzzRegistration gMovie{{"movie", SetUpMovie, RunMovie, MovieSeeds}};

}  // namespace
