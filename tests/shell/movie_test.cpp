// movie_test.cpp -- the intro at start-up and PlayMovie: where it plays, what stops it,
// what ends the program, and files that are missing or damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/display_surfaces.h"
#include "shell/game_mode.h"
#include "shell/movie.h"
#include "shell/music.h"
#include "shell/startup.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/movie_file.h"
#include "tests/support/wav_image.h"

namespace {

// 64 x 48, 12 pictures at 10 a second, with a tone: 1.2 seconds.
constexpr s32 kWidth = 64;
constexpr s32 kHeight = 48;
constexpr int kPictures = 12;
// 12 pictures at 10 a second make 1200 ms. The tests read a sound stop at or after this time as a
// movie that ran to its end, and one under 100 ms as a movie cut short.
constexpr u32 kMovieMs = 1200;

class MovieTest : public ProgramTest {
protected:
    // The fatal asserts end only this helper, not the test that calls it, so a failed write shows
    // up again as later failures in that test.
    void PutIntro()
    {
        PutGoodProgramFolder();
        ASSERT_TRUE(plat::MakeFolder(mFolder.Join("cine").c_str()));
        ASSERT_TRUE(WriteTestMovie(mFolder.Join("cine/intro.avi"), kWidth, kHeight, 10, kPictures, 22050));
    }
    // The audio log's movie-sound stop: when it came and how many sample frames were queued.
    const plat::headless::AudioEvent* MovieSoundStop()
    {
        // Gives the first stop in the log, or null when no movie sound was stopped. The pointer
        // refers to an entry of the log, so read it before the log is cleared.
        for (const plat::headless::AudioEvent& event : plat::headless::AudioLog())
            if (event.op == "movie-sound-stop")
                return &event;
        return nullptr;
    }
    // Each case of a table starts the program afresh.
    void Restart()
    {
        // Runs the fixture's own pair by hand in the middle of a test. mFolder is a member and
        // outlives this, so files written for one case are still there for the next.
        TearDown();
        SetUp();
    }
    void ExpectBackAtTheStartMenu()
    {
        EXPECT_EQ(gGameMode, GM_START_MENU);
        EXPECT_EQ(gMovie, nullptr);
        EXPECT_EQ(gMoviePlaying, 0);
    }
};

// A snapshot of the screen shown while the intro plays, taken by a clock callback.
std::vector<u16> gShownAt300;

// Keeps the first frame it finds. An empty frame leaves the vector empty, so the next tick tries
// again, and once one is held the later ticks change nothing.
void TakeSnapshot(void*)
{
    if (gShownAt300.empty())
        gShownAt300 = plat::headless::LastPresentedFrame();
}

u16 PixelOf(const std::vector<u16>& frame, int x, int y)
{
    // Rows lie one after another with no padding: (400, 300) is entry 300 * 800 + 400 = 240400.
    return frame[static_cast<size_t>(y) * SCREEN_WIDTH + x];
}

TEST_F(MovieTest, TheIntroPlaysCentredOverBlackWithItsSoundThenTheStartMenu)
{
    // The intro plays inside DoInit, which returns only after it, so the picture on screen has to
    // be caught by a callback that is set up before the call.
    PutIntro();
    gShownAt300.clear();
    plat::headless::KeepPresentedFrames(true);
    const u32 snapshot = plat::StartPeriodicCallback(300, TakeSnapshot, nullptr);
    int exitCode = 0;
    ASSERT_EQ(RunDoInit(&exitCode), 1);
    plat::StopPeriodicCallback(snapshot);
    ExpectBackAtTheStartMenu();
    EXPECT_TRUE(LogContains("Play Movie intro.avi"));
    EXPECT_FALSE(LogContains("ERROR : PlayQuickTimeMovie"));
    const plat::headless::AudioEvent* stop = MovieSoundStop();
    ASSERT_NE(stop, nullptr);
    EXPECT_GE(stop->time, kMovieMs);
    // 1.2 seconds at 22050 a second are 26460 sample frames; the check allows 100 fewer.
    EXPECT_GE(stop->value, 22050 * 12 / 10 - 100);

    ASSERT_EQ(gShownAt300.size(), size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
    const u16 red = plat::PackRgb(plat::PixelFormat::Rgb565, 220, 30, 30);
    // The 64 x 48 picture starts at (368, 276) and its last pixel is (431, 323).
    const int left = 400 - kWidth / 2;
    const int top = 300 - kHeight / 2;
    // Ranges are used because 5-6-5 pixels drop the low bits, so 220, 30, 30 does not come back
    // exactly. The packed red above serves only the failure message.
    auto isRed = [&](int x, int y) {
        u8 r, g, b;
        plat::UnpackRgb(plat::PixelFormat::Rgb565, PixelOf(gShownAt300, x, y), &r, &g, &b);
        return r > 180 && g < 70 && b < 70;
    };
    EXPECT_TRUE(isRed(left, top));
    EXPECT_TRUE(isRed(left + kWidth - 1, top + kHeight - 1));
    EXPECT_TRUE(isRed(400, 300)) << std::hex << PixelOf(gShownAt300, 400, 300) << " want about " << red;
    // The first four points lie one pixel outside each edge, so a box that is off by one fails
    // here; the last two are opposite corners of the screen.
    for (const auto& [x, y] : {std::pair{left - 1, top}, {left + kWidth, top}, {left, top - 1},
                               {left, top + kHeight}, {0, 0}, {799, 599}})
        EXPECT_EQ(PixelOf(gShownAt300, x, y), 0) << x << "," << y;
}

TEST_F(MovieTest, EscOrAButtonReleaseStopsItAndOtherInputIsSwallowed)
{
    struct Case {
        const char* what;
        void (*push)();
        bool stops;
    };
    // The click and the lone press differ in the release, which pins the stop to the button going
    // up and not to its going down.
    const Case cases[] = {
        {"Esc", [] { plat::headless::PushKey(plat::KEY_ESCAPE); }, true},
        {"left click", [] { plat::headless::PushClick(100, 100); }, true},
        {"right release", [] { plat::headless::PushMouseButton(plat::MSG_RBUTTON_UP, 5, 5); }, true},
        {"left press alone", [] { plat::headless::PushMouseButton(plat::MSG_LBUTTON_DOWN, 5, 5); }, false},
        {"another key", [] { plat::headless::PushKey('A', 0, 'a'); }, false},
        {"F11", [] { plat::headless::PushKey(plat::KEY_F11); }, false},
    };
    for (const Case& test : cases) {
        PutIntro();
        // The input is queued before start-up, so it is already waiting when the movie begins;
        // that is why a stopping input must show within 100 ms.
        test.push();
        int exitCode = 0;
        ASSERT_EQ(RunDoInit(&exitCode), 1) << test.what;
        // RunDoInit sets -1 and replaces it only when a ProgramExit is caught, so -1 proves that
        // the input did not end the program.
        EXPECT_EQ(exitCode, -1) << test.what;
        ExpectBackAtTheStartMenu();
        const plat::headless::AudioEvent* stop = MovieSoundStop();
        ASSERT_NE(stop, nullptr) << test.what;
        if (test.stops)
            EXPECT_LT(stop->time, 100u) << test.what;
        else
            EXPECT_GE(stop->time, kMovieMs) << test.what;
        Restart();
    }
}

// The exit hook throws ProgramExit, which leaves the movie and DoInit together and is caught in
// RunDoInit.
TEST_F(MovieTest, F12TheQuitKeyAndClosingTheWindowEndTheProgramFromTheMovie)
{
    const std::vector<std::pair<const char*, void (*)()>> cases = {
        {"F12", [] { plat::headless::PushKey(plat::KEY_F12); }},
        {"Ctrl+Q", [] { plat::headless::PushKey('Q', plat::MOD_CTRL); }},
        {"close", [] { plat::headless::PushClose(); }},
    };
    for (const auto& [what, push] : cases) {
        PutIntro();
        push();
        int exitCode = -1;
        // A return of 0 could also come from DoInit itself; the exit code of 0 tells that the
        // process exit was really reached.
        EXPECT_EQ(RunDoInit(&exitCode), 0) << what;
        EXPECT_EQ(exitCode, 0) << what;
        // The movie must be closed and its sound stopped although control leaves by an exception
        // and not by the normal return.
        EXPECT_EQ(gMovie, nullptr) << what;
        ASSERT_NE(MovieSoundStop(), nullptr) << what;
        EXPECT_TRUE(mFolder.Has("korvane.int")) << what << ": the settings were saved";
        Restart();
    }
}

TEST_F(MovieTest, AMissingDamagedOrBadlyNamedMovieIsLoggedAndTheGameGoesOn)
{
    // Empty bytes mean that no file is written. That case has to stay first, since Restart keeps
    // the folder and an earlier case's intro.avi would still be found.
    const std::vector<std::pair<const char*, std::vector<u8>>> files = {
        {"missing", {}},
        {"random bytes", std::vector<u8>(5000, 0xA7)},
        {"text", std::vector<u8>{'R', 'I', 'F', 'F', 'x', 'y'}},
    };
    for (const auto& [what, bytes] : files) {
        PutGoodProgramFolder();
        if (!bytes.empty())
            mFolder.Put("cine/intro.avi", bytes);
        int exitCode = 0;
        ASSERT_EQ(RunDoInit(&exitCode), 1) << what;
        ExpectBackAtTheStartMenu();
        EXPECT_TRUE(LogContains("could not open movie")) << what;
        EXPECT_TRUE(LogContains("ERROR : PlayQuickTimeMovie")) << what;
        EXPECT_EQ(MovieSoundStop(), nullptr) << what;
        Restart();
    }

    // Replaces the last damaged file with a good movie. The queued Esc cuts the intro short, so
    // PlayMovie can then be called directly in a running program.
    PutIntro();
    plat::headless::PushKey(plat::KEY_ESCAPE);
    int exitCode = 0;
    ASSERT_EQ(RunDoInit(&exitCode), 1);
    ClearLogCapture();
    // Two names carry a folder part and the third is 20 characters long. A refused name still
    // returns 1, so only the log tells it from a movie that played.
    for (const char* name : {"../intro.avi", "cine/intro.avi", "a_name_of_twenty_chr"}) {
        EXPECT_EQ(PlayMovie(name), 1);
        EXPECT_TRUE(LogContains("ERROR : PlayMovie bad movie name")) << name;
        ExpectBackAtTheStartMenu();
    }
    // The name is matched without regard to case.
    plat::headless::PushKey(plat::KEY_ESCAPE);
    ClearLogCapture();
    EXPECT_EQ(PlayMovie("INTRO.AVI"), 1);
    EXPECT_FALSE(LogContains("could not open movie"));
}

// The second player: any key or a left press stops it, other input does not; it plays in
// its own mode and gives the screen back to the mode before.
TEST_F(MovieTest, TheSecondPlayerStopsAtAKeyOrALeftPressAndGivesTheModeBack)
{
    PutIntro();
    plat::headless::PushKey(plat::KEY_ESCAPE);
    int exitCode = 0;
    ASSERT_EQ(RunDoInit(&exitCode), 1);
    const std::string path = mFolder.Join("cine/intro.avi");
    struct Case {
        const char* what;
        void (*push)();
        bool stops;
    };
    const Case cases[] = {
        {"a key", [] { plat::headless::PushKey('A', 0, 'a'); }, true},
        {"left press", [] { plat::headless::PushMouseButton(plat::MSG_LBUTTON_DOWN, 5, 5); }, true},
        {"nothing", [] {}, false},
        {"right release", [] { plat::headless::PushMouseButton(plat::MSG_RBUTTON_UP, 5, 5); }, false},
    };
    for (const auto& [what, push, stops] : cases) {
        // The program is not restarted between these cases and its clock runs on. Clearing the log
        // makes its first entry belong to this run, and the stop is timed from that entry.
        plat::headless::ClearAudioLog();
        push();
        PlayMovieStream(path.c_str());
        ExpectBackAtTheStartMenu();
        EXPECT_EQ(gStreamPlaying, 0) << what;
        const plat::headless::AudioEvent* stop = MovieSoundStop();
        ASSERT_NE(stop, nullptr) << what;
        if (stops)
            EXPECT_LT(stop->time - plat::headless::AudioLog().front().time, 100u) << what;
        else
            EXPECT_GE(stop->time - plat::headless::AudioLog().front().time, kMovieMs) << what;
    }
    ClearLogCapture();
    PlayMovieStream(mFolder.Join("cine/missing.avi").c_str());
    EXPECT_TRUE(LogContains("ERROR : Could not open this movie"));
    ExpectBackAtTheStartMenu();
}

TEST_F(MovieTest, TheMusicPausesForTheMovieAndComesBackAfterIt)
{
    PutIntro();
    mFolder.Put("WAVN/credit.wav", MakeWavImage(22050));
    mFolder.Put("WAVN/cgp.wav", MakeWavImage(22050));
    mFolder.Put("WAVN/wgp.wav", MakeWavImage(22050));
    int exitCode = 0;
    ASSERT_EQ(RunDoInit(&exitCode), 1);
    PlayMusicTrack(0);
    ASSERT_TRUE(IsMusicStreamPlaying());
    // Drops the events of start-up and of the track's start, so that the list below holds only
    // what PlayMovie caused.
    plat::headless::ClearAudioLog();
    plat::headless::PushKey(plat::KEY_ESCAPE);
    PlayMovie("intro.avi");
    std::vector<std::string> ops;
    for (const plat::headless::AudioEvent& event : plat::headless::AudioLog())
        ops.push_back(event.op);
    const std::vector<std::string> paused = {"music-stop", "movie-sound-start", "movie-sound-stop"};
    // The exact list also shows that the music stops before the movie's sound starts, and that
    // PlayMovie does not start the music again itself.
    EXPECT_EQ(ops, paused);
    NextMusicTrack();   // the frame loop's next pass: the paused track counts as ended
    EXPECT_TRUE(IsMusicStreamPlaying());
    EXPECT_EQ(gMusicTrack, 1);
}

TEST(MovieBox, CentresAndShrinksToTheScreen)
{
    struct Case {
        s32 width, height;
        plat::Rect box;
    };
    // Right and bottom are exclusive. The boxes start at 400 - width / 2 and 300 - height / 2 with
    // halves rounded down, so 799 gives 400 - 399 = 1. 4096 x 1 shrinks to 800 wide, where the
    // height would round to 0 but stays at 1.
    const Case cases[] = {
        {640, 480, {80, 60, 720, 540}},
        {800, 600, {0, 0, 800, 600}},
        {799, 599, {1, 1, 800, 600}},
        {1, 1, {400, 300, 401, 301}},
        {1600, 600, {0, 150, 800, 450}},    // wider than the screen: shrunk to its width
        {400, 1200, {300, 0, 500, 600}},    // taller: shrunk to its height
        {4096, 1, {0, 300, 800, 301}},
    };
    for (const Case& test : cases) {
        const plat::Rect box = GetMovieBox(test.width, test.height);
        EXPECT_EQ(box.left, test.box.left) << test.width << " x " << test.height;
        EXPECT_EQ(box.top, test.box.top) << test.width << " x " << test.height;
        EXPECT_EQ(box.right, test.box.right) << test.width << " x " << test.height;
        EXPECT_EQ(box.bottom, test.box.bottom) << test.width << " x " << test.height;
    }
}

}  // namespace
