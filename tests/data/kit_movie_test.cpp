// kit_movie_test.cpp -- the kit's movies decode headless to their pictures and sound; the
// intro plays at start-up and from the start menu's two movie buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/game_files.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless/harness.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/game_mode.h"
#include "shell/movie.h"
#include "tests/data/kit_folder.h"
#include "tools/mkdata/movies.h"

namespace {

// Counts over the whole audio log, so the result covers each start since that log was last
// emptied, not just the latest movie.
int MovieSoundStarts()
{
  int starts = 0;
  for (const plat::headless::AudioEvent& event : plat::headless::AudioLog())
    starts += event.op == "movie-sound-start" ? 1 : 0;
  return starts;
}

TEST(KitMovies, EachDecodesToItsPicturesAndSoundThroughThePlatform)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  plat::headless::Reset();
  ASSERT_EQ(plat::OpenDisplay(800, 600, 16), plat::DISPLAY_OK);
  std::unique_ptr<plat::Surface> screen;
  ASSERT_EQ(plat::CreateSurface(800, 600, screen), plat::DISPLAY_OK);
  ASSERT_TRUE(plat::OpenAudio(KIT_MOVIE_SOUND_RATE, 16, 1));
  ASSERT_TRUE(plat::InitMovies());
  for (const KitMovie& kit : KIT_MOVIES) {
    SCOPED_TRACE(kit.name);
    // Names the campaign can hold and the folder probe finds.
    EXPECT_TRUE(IsPlainFileName(kit.name, MOVIE_NAME_SIZE));
    // Compares the last three characters only, case included: "x.avi" passes, "x.AVI" does not.
    // The name needs at least three characters for the pointer to stay inside it.
    EXPECT_STREQ(kit.name + std::strlen(kit.name) - 3, "avi");
    const std::string path = KitProgramFolder() + "cine/" + kit.name;
    s32 width = 0;
    s32 height = 0;
    plat::Movie* movie = plat::OpenMovie(path.c_str(), &width, &height);
    ASSERT_NE(movie, nullptr) << plat::GetMovieError();
    EXPECT_EQ(width, kit.width);
    EXPECT_EQ(height, kit.height);
    ASSERT_TRUE(plat::StartMovie(movie, screen.get(), GetMovieBox(width, height)));
    // Drops what opening and starting the movie logged, so the entries checked below come from
    // playback and closing.
    plat::headless::ClearAudioLog();
    const u32 start = plat::TimeMs();
    // The cap turns a movie that never finishes into a failed check below instead of a hang.
    for (int call = 0; call < 10000 && !plat::IsMovieDone(movie); ++call) {
      plat::ServiceMovie(movie);
      // Time moves only by this call, so a wait of 0 still advances 1 ms and the loop cannot stall
      // on one instant.
      plat::headless::AdvanceClock(std::max<u32>(1, plat::GetMovieWaitMs(movie)));
    }
    EXPECT_TRUE(plat::IsMovieDone(movie));
    EXPECT_EQ(plat::GetMoviePicturesShown(movie), kit.pictures);
    EXPECT_STREQ(plat::GetMovieError(), "");
    // Rounds down to whole milliseconds: 50 pictures at 15 a second give 3333.
    const u32 lengthMs = static_cast<u32>(kit.pictures * 1000 / kit.framesPerSecond);
    EXPECT_GE(plat::TimeMs() - start, lengthMs);
    EXPECT_LT(plat::TimeMs() - start, lengthMs + 300);
    // Closed before the log is read, so a sound stop made by closing counts too.
    plat::CloseMovie(movie);
    const auto& log = plat::headless::AudioLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().op, "movie-sound-stop");
    // At a rate of 22050, a 2000 ms movie needs at least 44100 - 100 = 44000. The product is an
    // int, so length times rate must stay below 2^31.
    EXPECT_GE(log.back().value, static_cast<int>(lengthMs) * KIT_MOVIE_SOUND_RATE / 1000 - 100);
  }
  screen.reset();
  plat::CloseAudio();
  plat::CloseDisplay();
  plat::headless::Reset();
}

TEST(KitMovies, TheIntroPlaysAtStartUpAndFromBothMovieButtons)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  EXPECT_EQ(gGameMode, GM_START_MENU);
  EXPECT_EQ(MovieSoundStarts(), 1);
  // Reads the clock itself, not a difference, so it relies on start-up beginning near time zero.
  EXPECT_GE(plat::TimeMs(), 6000u) << "the whole intro played";
  // Buttons 7 and 8 of the start menu's row; Esc ends each at once.
  for (const int x : {382 + 38 * 7, 382 + 38 * 8}) {
    // Queued before the click, so the key is already waiting when the movie starts.
    plat::headless::PushKey(plat::KEY_ESCAPE);
    ClickOnKitScreen(x, 555);
    EXPECT_EQ(gGameMode, GM_START_MENU) << x;
  }
  // The log is not cleared in between: one start from start-up plus one for each button.
  EXPECT_EQ(MovieSoundStarts(), 3);
  StopProgramOnKit();
}

}  // namespace
