// A whole headless run: start-up plays the credits once, the clock thread runs and is
// joined at the end, and shutdown closes the output.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/harness.h"
#include "shell/music.h"
#include "shell/startup.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/wav_image.h"

namespace {

class SoundStartupTest : public ProgramTest {};

TEST_F(SoundStartupTest, AWholeRunPlaysTheCreditsAndClosesTheOutput)
{
  PutGoodProgramFolder();
  mFolder.Put("WAVN/credit.wav", MakeWavImage(100));
  gMusicTrack = MUSIC_TRACK_NONE;
  plat::headless::PushKey('Q', plat::MOD_CTRL);
  EXPECT_EQ(ExitCodeOf([] { RunGame(); }), 0);
  int credits = 0;
  for (const plat::headless::AudioEvent& event : plat::headless::AudioLog())
    if (event.op == "music-open" && event.file.ends_with("credit.wav"))
      ++credits;
  EXPECT_EQ(credits, 1);
  EXPECT_EQ(gMusicTrack, MUSIC_TRACK_CREDITS);
  ASSERT_FALSE(plat::headless::AudioLog().empty());
  EXPECT_EQ(plat::headless::AudioLog().back().op, "close");
}

}  // namespace
