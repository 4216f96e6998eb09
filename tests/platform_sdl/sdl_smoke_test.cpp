// sdl_smoke_test.cpp -- the SDL backend end to end on SDL's dummy video driver.
//
// One test, since SDL is set up once per process: the window opens and activates, a frame
// presents, a window timer and a periodic callback run on the real clock, the audio opens
// (the silent output where there is no sound card), and a second process is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "tests/support/wav_image.h"

namespace {

using namespace plat;

// Forked before this process takes the lock, so the child holds nothing of it.
void ExpectSecondInstanceRefused(const std::string& name)
{
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char byte = 0;
    (void)!read(go[0], &byte, 1);
    _exit(AcquireSingleInstance(name.c_str()) ? 1 : 0);
  }
  EXPECT_TRUE(AcquireSingleInstance(name.c_str()));
  (void)!write(go[1], "x", 1);
  int status = -1;
  waitpid(child, &status, 0);
  close(go[0]);
  close(go[1]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process was not refused";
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

TEST(SdlBackend, WindowClockAudioAndInstance)
{
  ExpectSecondInstanceRefused("sdl-smoke-" + std::to_string(getpid()));

  ASSERT_TRUE(OpenMainWindow("Korvane smoke", 800, 600, true));
  ShowMainWindow();
  EXPECT_EQ(WaitForMessageOfType(MSG_ACTIVATE, 1000).key, 1u);
  EXPECT_EQ(ShowSystemCursor(false), -1);
  const std::vector<u16> frame(800 * 600, 0xF800);
  device::PresentFrame(frame.data(), 800 * 2, 800, 600, PixelFormat::Rgb565);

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
  CloseAudio();

  CloseMainWindow();
  EXPECT_EQ(WaitForMessageOfType(MSG_DESTROY, 1000).type, MSG_DESTROY);
}

}  // namespace
