// movie_test.cpp -- movies written and played back through the platform layer, headless:
// pictures into their box on time, with their sound; damaged files refused or ended early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless/harness.h"
#include "platform/movie.h"
#include "platform/movie_writer.h"
#include "platform/sound.h"
#include "tests/support/damaged_images.h"
#include "tests/support/movie_file.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace plat;

// Writes small movies, then opens and plays them through the headless platform on a virtual clock.
// The fixture opens the display, a surface to draw on and the sound, and closes them in the
// reverse order. PlayUntil alternates between serving a movie and moving the clock on. The tests
// then read pixels from the surface, the count of pictures shown, the error text and the sound
// log. Damaged files may either be refused with an error or play until they end, but they may not
// go on for ever.
constexpr s32 kWidth = 64;
constexpr s32 kHeight = 48;
constexpr s32 kFramesPerSecond = 10;
// Twelve pictures at ten a second last 1.2 seconds, the figure the timing and sound checks below
// rest on.
constexpr int kPictures = 12;
constexpr s32 kSoundRate = 22050;
// This bounds PlayUntil, so a movie that never ends fails an IsMovieDone check instead of hanging
// the test run.
constexpr int kMaxServiceCalls = 20000;

struct MovieFixture : testing::Test {
  void SetUp() override { OpenScreen(false); }
  void TearDown() override
  {
    // The surface is released by hand before its display closes. Left to the member's destructor,
    // that would happen after TearDown.
    target.reset();
    CloseAudio();
    CloseDisplay();
    headless::Reset();
  }
  // Begins with the same closing steps as TearDown, so a test can call it again in mid-test to
  // change the pixel format. The options are set after the reset and before OpenDisplay, so that
  // they are in place when the display opens.
  void OpenScreen(bool force555)
  {
    target.reset();
    CloseAudio();
    CloseDisplay();
    headless::Reset();
    DisplayOptions options;
    options.force555 = force555;
    headless::SetDisplayOptions(options);
    ASSERT_EQ(OpenDisplay(800, 600, 16), DISPLAY_OK);
    ASSERT_EQ(CreateSurface(800, 600, target), DISPLAY_OK);
    ASSERT_TRUE(OpenAudio(kSoundRate, 16, 1));
    ASSERT_TRUE(InitMovies());
  }
  std::string MakeMovie(const char* name, int pictures = kPictures, s32 soundRate = kSoundRate)
  {
    const std::string path = folder.Join(name);
    EXPECT_TRUE(WriteTestMovie(path, kWidth, kHeight, kFramesPerSecond, pictures, soundRate));
    return path;
  }
  // Serves the movie on the virtual clock until it is done or the clock reaches untilMs.
  void PlayUntil(Movie* movie, u32 untilMs = 0xFFFFFFFFu)
  {
    // The time is checked before each serving, so the clock may end past untilMs by part of the
    // last wait, but nothing is served at or after untilMs.
    for (int call = 0; call < kMaxServiceCalls && !IsMovieDone(movie) && TimeMs() < untilMs; ++call) {
      ServiceMovie(movie);
      if (!IsMovieDone(movie))
        headless::AdvanceClock(std::max<u32>(1, GetMovieWaitMs(movie)));
    }
  }
  TestMovieColour PixelAt(s32 x, s32 y)
  {
    // The locked rectangle is a single pixel, so locked.bits points straight at it and no pitch
    // arithmetic is needed. Unpacking goes through the surface's own format, which lets the same
    // check work for 5-5-5 and 5-6-5.
    const Rect one{x, y, x + 1, y + 1};
    LockedRect locked;
    EXPECT_EQ(target->Lock(&one, locked), DISPLAY_OK);
    u16 pixel = 0;
    std::memcpy(&pixel, locked.bits, sizeof pixel);
    target->Unlock();
    TestMovieColour colour{};
    UnpackRgb(target->Format(), pixel, &colour.r, &colour.g, &colour.b);
    return colour;
  }
  void ExpectColour(s32 x, s32 y, TestMovieColour want, const char* where)
  {
    const TestMovieColour got = PixelAt(x, y);
    // The tolerance leaves room for colour lost on the way to 16 bits, where one step of a 5-bit
    // channel is already about 8 of 255.
    EXPECT_NEAR(got.r, want.r, 24) << where << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 24) << where << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 24) << where << " at " << x << "," << y;
  }
  // Returns the value of the first "movie-sound-stop" event in the log, or -1 when there is none,
  // which fails the lower bound in the test that uses it.
  int MovieSoundFramesLogged()
  {
    for (const headless::AudioEvent& event : headless::AudioLog())
      if (event.op == "movie-sound-stop")
        return event.value;
    return -1;
  }

  TempFolder folder;
  std::unique_ptr<Surface> target;
};

constexpr TestMovieColour kBlack{0, 0, 0};

// Keeps the first length bytes. A length past the end gives the whole image.
std::vector<u8> Cut(const std::vector<u8>& image, size_t length)
{
  return std::vector<u8>(image.begin(), image.begin() + static_cast<long>(std::min(length, image.size())));
}

TEST_F(MovieFixture, PlaysEveryPictureIntoItsBoxOnTimeWithItsSound)
{
  const std::string path = MakeMovie("tone.avi");
  s32 width = 0;
  s32 height = 0;
  Movie* movie = OpenMovie(path.c_str(), &width, &height);
  ASSERT_NE(movie, nullptr) << GetMovieError();
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  // The box has the movie's own size, but its right edge at 824 lies 24 pixels beyond the
  // 800-pixel surface. The refusal must leave the movie usable, since the same one is started
  // again below.
  EXPECT_FALSE(StartMovie(movie, target.get(), Rect{760, 0, 824, 48})) << "a box past the edge";
  const Rect box{100, 50, 100 + kWidth, 50 + kHeight};
  ASSERT_TRUE(StartMovie(movie, target.get(), box));

  // Part way through, the first half's colour shows, and only inside the box.
  PlayUntil(movie, 300);
  EXPECT_FALSE(IsMovieDone(movie));
  EXPECT_GT(GetMoviePicturesShown(movie), 1);
  EXPECT_LT(GetMoviePicturesShown(movie), kPictures / 2);
  // Right and bottom are exclusive: the pixel at right - 1, bottom - 1 belongs to the picture, and
  // those at right or bottom must still be black.
  ExpectColour(box.left, box.top, TestMoviePictureColour(0, kPictures), "first pictures");
  ExpectColour(box.right - 1, box.bottom - 1, TestMoviePictureColour(0, kPictures), "first pictures");
  ExpectColour(box.left - 1, box.top, kBlack, "left of the box");
  ExpectColour(box.right, box.bottom - 1, kBlack, "right of the box");
  ExpectColour(box.left, box.bottom, kBlack, "below the box");

  PlayUntil(movie);
  ASSERT_TRUE(IsMovieDone(movie));
  EXPECT_EQ(GetMoviePicturesShown(movie), kPictures);
  EXPECT_STREQ(GetMovieError(), "");
  // The last picture stays up for its own tenth of a second.
  EXPECT_GE(TimeMs(), 1200u);
  EXPECT_LT(TimeMs(), 1400u);
  ExpectColour(box.left + 10, box.top + 10, TestMoviePictureColour(kPictures - 1, kPictures), "last picture");
  CloseMovie(movie);
  // 1.2 seconds of tone, give or take the encoder's last padded frame.
  const int expected = kSoundRate * kPictures / kFramesPerSecond;
  // Expected is 22050 * 12 / 10 = 26460 sound frames, so counts from 26360 to 28764 pass.
  EXPECT_GE(MovieSoundFramesLogged(), expected - 100);
  EXPECT_LE(MovieSoundFramesLogged(), expected + 2 * 1152);
}

TEST_F(MovieFixture, ScalesPicturesToTheBoxInEitherPixelFormat)
{
  struct Case {
    bool force555;
    Rect box;
  };
  // The movie is 64 x 48. The first box halves it to 32 x 24; the other two, such as 800 - 672 by
  // 600 - 504, double it to 128 x 96.
  const Case cases[] = {
      {false, Rect{0, 0, 32, 24}},          // shrunk, at the surface's corner
      {false, Rect{672, 504, 800, 600}},    // stretched, at the opposite corner
      {true, Rect{300, 200, 428, 296}},
  };
  for (const Case& test : cases) {
    OpenScreen(test.force555);
    const std::string path = MakeMovie("scaled.avi", 2, 0);
    s32 width = 0;
    s32 height = 0;
    Movie* movie = OpenMovie(path.c_str(), &width, &height);
    ASSERT_NE(movie, nullptr) << GetMovieError();
    ASSERT_TRUE(StartMovie(movie, target.get(), test.box));
    // At ten pictures a second the second picture is due at 100 ms, and nothing is served from 50
    // ms on.
    PlayUntil(movie, 50);   // the first picture only
    const Rect& b = test.box;
    const TestMovieColour red = TestMoviePictureColour(0, 2);
    ExpectColour(b.left, b.top, red, test.force555 ? "5-5-5" : "5-6-5");
    ExpectColour(b.right - 1, b.bottom - 1, red, test.force555 ? "5-5-5" : "5-6-5");
    // A box touching the surface's edge has no pixel beyond it to read, so the outside checks are
    // skipped there.
    if (b.left > 0)
      ExpectColour(b.left - 1, b.top, kBlack, "outside");
    if (b.bottom < 600)
      ExpectColour(b.left, b.bottom, kBlack, "outside");
    CloseMovie(movie);
  }
}

TEST_F(MovieFixture, WriterGivesTheSameBytesEveryTimeAndRefusesBadShapes)
{
  const std::string first = MakeMovie("first.avi");
  const std::string second = MakeMovie("second.avi");
  const std::vector<u8> a = folder.Get("first.avi");
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, folder.Get("second.avi"));

  struct Shape {
    s32 width, height, framesPerSecond, soundRate;
  };
  // Each row spoils one thing: an odd width, sides too small, a width too large, no picture rate,
  // and a sound rate that is not supported.
  const Shape bad[] = {{63, 48, 10, 0}, {8, 8, 10, 0}, {5000, 48, 10, 0}, {64, 48, 0, 0}, {64, 48, 10, 12345}};
  for (const Shape& shape : bad)
    EXPECT_EQ(BeginMovieFile(folder.Join("bad.avi").c_str(), shape.width, shape.height,
                             shape.framesPerSecond, shape.soundRate),
              nullptr)
        << shape.width << " x " << shape.height;
  // A movie without pictures is no movie: nothing is written.
  MovieWriter* empty = BeginMovieFile(folder.Join("empty.avi").c_str(), 64, 48, 10, kSoundRate);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(FinishMovieFile(empty));
  EXPECT_FALSE(folder.Has("empty.avi"));
}

TEST_F(MovieFixture, RefusesFilesThatAreNoMovie)
{
  MakeMovie("good.avi");
  const std::vector<u8> good = folder.Get("good.avi");
  TestRandom random{2024};
  std::vector<u8> noise(4096);
  for (u8& byte : noise)
    byte = static_cast<u8>(random.Next());
  // Overwrites bytes in a copy without changing its length, so the case differs from the good
  // movie in nothing but the tag. In a RIFF file the form type stands at offset 8 and the first
  // list's tag at 12.
  auto changed = [&good](size_t at, const char* bytes) {
    std::vector<u8> image = good;
    std::memcpy(image.data() + at, bytes, std::strlen(bytes));
    return image;
  };
  struct Case {
    const char* what;
    std::vector<u8> image;
  };
  // The cuts are fixed offsets into the movie that MakeMovie writes. If the writer's header sizes
  // change, these numbers may no longer cut where their labels say.
  const Case cases[] = {
      {"empty", {}},
      {"random bytes", noise},
      {"not RIFF", changed(0, "RIFX")},
      {"not AVI", changed(8, "WAVE")},
      {"no header list", changed(12, "JUNK")},
      {"cut inside the main header", Cut(good, 100)},
      {"cut inside the sound's header", Cut(good, 4400)},
      {"cut before the first picture", Cut(good, 9900)},
  };
  for (const Case& test : cases) {
    folder.Put("bad.avi", test.image);
    // Starting from -1 shows that a refused file leaves the caller's width untouched.
    s32 width = -1;
    s32 height = -1;
    Movie* movie = OpenMovie(folder.Join("bad.avi").c_str(), &width, &height);
    EXPECT_EQ(movie, nullptr) << test.what;
    EXPECT_STRNE(GetMovieError(), "") << test.what;
    EXPECT_EQ(width, -1) << test.what;
    CloseMovie(movie);
  }
  s32 width = 0;
  s32 height = 0;
  EXPECT_EQ(OpenMovie(folder.Join("missing.avi").c_str(), &width, &height), nullptr);
  EXPECT_STRNE(GetMovieError(), "");
}

// The file's head, the first fields of the main header and of each stream's header, and the
// heads of the picture list and the index.
std::vector<DamageRange> MovieHeaderRanges(const std::vector<u8>& image)
{
  struct Field {
    const char* tag;
    size_t bytes;
  };
  const Field fields[] = {{"avih", 24}, {"strh", 24}, {"strf", 24}, {"movi", 12}, {"idx1", 12}};
  std::vector<DamageRange> ranges{{0, 16}};
  for (const Field& field : fields) {
    size_t at = 0;
    // The second search starts just behind the first hit. A tag that occurs once runs off the end
    // of the image and leaves the loop with one range.
    for (int found = 0; found < 2; ++found) {   // the picture stream's, then the sound's
      while (at + 4 <= image.size() && std::memcmp(image.data() + at, field.tag, 4) != 0)
        ++at;
      if (at + 4 > image.size())
        break;
      // Ranges are half-open and clipped to the image: a tag at offset 100 with 24 bytes gives 100
      // to 124.
      ranges.push_back({at, std::min(image.size(), at + field.bytes)});
      at += 4;
    }
  }
  return ranges;
}

TEST_F(MovieFixture, DamagedFilesAreRefusedOrEndWithoutHanging)
{
  MakeMovie("good.avi");
  const std::vector<u8> good = folder.Get("good.avi");
  const std::vector<DamagedImage> damaged = MakeDamagedImages(good, MovieHeaderRanges(good), 77, 1024, 64);
  ASSERT_GT(damaged.size(), 500u);
  int played = 0;
  for (const DamagedImage& variant : damaged) {
    folder.Put("bad.avi", variant.bytes);
    s32 width = 0;
    s32 height = 0;
    Movie* movie = OpenMovie(folder.Join("bad.avi").c_str(), &width, &height);
    if (movie == nullptr) {
      EXPECT_STRNE(GetMovieError(), "") << variant.what;
      continue;
    }
    // Counts the variants that opened. Were all of them refused, the playback half of this test
    // would never run, and the check after the loop catches that.
    ++played;
    EXPECT_TRUE(width > 0 && height > 0 && width <= MOVIE_MAX_SIDE && height <= MOVIE_MAX_SIDE) << variant.what;
    ASSERT_TRUE(StartMovie(movie, target.get(), Rect{0, 0, kWidth, kHeight})) << variant.what;
    // No time limit is given, so this returns when the movie is done or the call limit is used up.
    // The next check tells the two apart.
    PlayUntil(movie);
    EXPECT_TRUE(IsMovieDone(movie)) << variant.what;
    CloseMovie(movie);
  }
  EXPECT_GT(played, 0) << "some damage only shortens the movie";
}

TEST_F(MovieFixture, PicturesThatGrowFarPastTheAnnouncedSizeEndTheMovie)
{
  // A kit movie whose stream, damaged by the fuzzer, grows its pictures mid-way toward
  // 4096 x 4096: the decoder refuses the first one far past 480 x 360.
  const std::string path = std::string(KORVANE_SOURCE_DIR) + "/tests/fuzz/crashes/movie/pictures-grow-mid-stream";
  s32 width = 0;
  s32 height = 0;
  Movie* movie = OpenMovie(path.c_str(), &width, &height);
  ASSERT_NE(movie, nullptr) << GetMovieError();
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 360);
  ASSERT_TRUE(StartMovie(movie, target.get(), Rect{0, 0, 160, 120}));
  PlayUntil(movie);
  EXPECT_TRUE(IsMovieDone(movie));
  // IsMovieDone is also true after a normal ending, so the error text is what shows that the movie
  // ended on the oversized picture.
  EXPECT_NE(std::string(GetMovieError()).find("a picture cannot be decoded"), std::string::npos) << GetMovieError();
  CloseMovie(movie);
}

}  // namespace
