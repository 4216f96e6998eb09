// sdl_smoke_test.cpp -- the SDL backend end to end on SDL's dummy video driver.
//
// One test, since SDL is set up once per process: the window opens and activates, a frame
// presents whole and in parts, waits end on a posted message or a timer, a window timer
// and a periodic callback run on the real clock, the audio opens
// (the silent output where there is no sound card), a movie plays with its sound on the
// mixer's thread and gives the music back, and a second process from the same program
// folder is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/movie.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "tests/support/movie_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_image.h"

namespace {

using namespace plat;

// Forked before this process takes the lock, so the children hold nothing of it: a second
// process in this program folder is refused, one in another folder runs beside it.
void ExpectOneCopyPerProgramFolder(const std::string& name)
{
  TempFolder mine, other;
  struct Case {
    const TempFolder* folder;
    int exitCode;   // 0 refused, 1 running
  };
  const Case cases[] = {{&mine, 0}, {&other, 1}};
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (const Case& c : cases) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      char byte = 0;
      (void)!read(go[0], &byte, 1);
      SetProgramFolder(c.folder->Path().c_str());
      _exit(AcquireSingleInstance(name.c_str()) ? 1 : 0);
    }
    children.push_back(child);
  }
  SetProgramFolder(mine.Path().c_str());
  EXPECT_TRUE(AcquireSingleInstance(name.c_str()));
  EXPECT_TRUE(mine.Has(INSTANCE_LOCK_FILE));
  (void)!write(go[1], "xx", 2);
  for (size_t i = 0; i < children.size(); ++i) {
    int status = -1;
    waitpid(children[i], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == cases[i].exitCode)
        << (cases[i].exitCode == 0 ? "the second process in the folder was not refused"
                                   : "the process in another folder was refused");
  }
  close(go[0]);
  close(go[1]);
  SetProgramFolder(nullptr);
}

Message WaitForMessageOfType(u32 type, u32 withinMs)
{
  const u32 start = TimeMs();
  Message m;
  while (TimeMs() - start < withinMs)
    if (PeekMessage(m) && m.type == type)
      return m;
  ADD_FAILURE() << "no message of type " << type;
  return Message{};
}

void CountCall(void* user)
{
  ++*static_cast<std::atomic<int>*>(user);
}

// Four pictures at 10 a second with a tone, on the real clock; then the music stream plays.
void ExpectMoviePlaysAndGivesTheMusicBack()
{
  TempFolder folder;
  ASSERT_TRUE(WriteTestMovie(folder.Join("short.avi"), 64, 48, 10, 4, 22050));
  ASSERT_EQ(OpenDisplay(800, 600, 16), DISPLAY_OK);
  std::unique_ptr<Surface> target;
  ASSERT_EQ(CreateSurface(800, 600, target), DISPLAY_OK);
  ASSERT_TRUE(InitMovies());
  s32 width = 0;
  s32 height = 0;
  Movie* movie = OpenMovie(folder.Join("short.avi").c_str(), &width, &height);
  ASSERT_NE(movie, nullptr) << GetMovieError();
  ASSERT_TRUE(StartMovie(movie, target.get(), Rect{0, 0, width, height}));
  const u32 start = TimeMs();
  while (!IsMovieDone(movie) && TimeMs() - start < 5000) {
    ServiceMovie(movie);
    SleepMs(std::min(GetMovieWaitMs(movie), 10u) + 1);
  }
  EXPECT_TRUE(IsMovieDone(movie));
  EXPECT_EQ(GetMoviePicturesShown(movie), 4);
  EXPECT_GE(TimeMs() - start, 400u);
  CloseMovie(movie);
  target.reset();
  CloseDisplay();

  folder.Put("music.wav", MakeWavImage(22050));
  ASSERT_TRUE(OpenMusic(folder.Join("music.wav").c_str()));
  PlayMusic(1);
  EXPECT_EQ(GetMusicStatus(), AUDIO_PLAYING);
  CloseMusic();
}

u32 MsWaited(u32 timeoutMs)
{
  const u32 start = TimeMs();
  WaitMessage(timeoutMs);
  return TimeMs() - start;
}

// A wait sleeps its time out, unless a helper thread posts or a window timer falls due.
void ExpectWaitsEndOnTheirCauses()
{
  ClearMessageQueue();
  EXPECT_GE(MsWaited(60), 55u);
  std::thread poster([] {
    SleepMs(30);
    Message hello;
    hello.type = MSG_CHAR;
    hello.key = 'h';
    PostMessage(hello);
  });
  EXPECT_LT(MsWaited(5000), 2000u);
  poster.join();
  EXPECT_EQ(WaitForMessageOfType(MSG_CHAR, 1000).key, u32('h'));
  ASSERT_TRUE(SetWindowTimer(4, 30));
  EXPECT_LT(MsWaited(5000), 2000u);
  KillWindowTimer(4);
  Message queued;
  queued.type = MSG_CHAR;
  PostMessage(queued);
  EXPECT_LT(MsWaited(5000), 50u);   // a message waits already
  ClearMessageQueue();
}

TEST(SdlBackend, WindowClockAudioAndInstance)
{
  ExpectOneCopyPerProgramFolder("sdl-smoke");

  ASSERT_TRUE(OpenMainWindow("Korvane smoke", 800, 600, true));
  ShowMainWindow();
  EXPECT_EQ(WaitForMessageOfType(MSG_ACTIVATE, 1000).key, 1u);
  EXPECT_EQ(ShowSystemCursor(false), -1);
  const std::vector<u16> frame(800 * 600, 0xF800);
  device::PresentFrame(frame.data(), 800 * 2, 800, 600, PixelFormat::Rgb565, nullptr, 0);
  const Rect changed[] = {{10, 10, 20, 20}, {790, 590, 800, 600}};
  device::PresentFrame(frame.data(), 800 * 2, 800, 600, PixelFormat::Rgb565, changed, 2);
  ExpectWaitsEndOnTheirCauses();

  const u32 before = TimeMs();
  ASSERT_TRUE(SetWindowTimer(3, 20));
  EXPECT_EQ(WaitForMessageOfType(MSG_TIMER, 2000).key, 3u);
  EXPECT_GE(TimeMs() - before, 20u);
  KillWindowTimer(3);

  std::atomic<int> calls{0};
  const u32 periodic = StartPeriodicCallback(10, CountCall, &calls);
  ASSERT_NE(periodic, 0u);
  SleepMs(200);
  StopPeriodicCallback(periodic);
  const int seen = calls.load();
  EXPECT_GE(seen, 2);
  SleepMs(50);
  EXPECT_LE(calls.load(), seen + 1);   // at most the call under way when it stopped

  ASSERT_TRUE(OpenAudio(22050, 16, 1));
  const std::vector<u8> wav = MakeWavImage(2205);
  ASSERT_TRUE(LoadSample(0, wav.data(), static_cast<u32>(wav.size())));
  PlaySample(0, 1);
  StopSample(0);
  StopSample(-1);
  EXPECT_EQ(GetSampleStatus(0), AUDIO_DONE);
  ExpectMoviePlaysAndGivesTheMusicBack();
  CloseAudio();

  CloseMainWindow();
  EXPECT_EQ(WaitForMessageOfType(MSG_DESTROY, 1000).type, MSG_DESTROY);
}

}  // namespace
