// sound_test.cpp -- the WAV image check and the headless audio output.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/headless/harness.h"
#include "platform/sound.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_image.h"

namespace {

using namespace plat;

// Checks WAV images, good and damaged, against IsValidWavImage, then drives the audio calls
// against the headless output. That output ends nothing by itself: a sample or the music stays
// playing until the test finishes it. Accepted open, load, volume, play and music calls land in a
// log that the tests compare entry by entry. Loading a sample needs a successful OpenAudio first.
TEST(WavImage, RefusesBrokenImages)
{
  struct Case {
    std::string what;
    std::vector<u8> image;
    bool valid;
  };
  std::vector<Case> cases;
  cases.push_back({"16-bit mono", MakeWavImage(100), true});
  cases.push_back({"8-bit stereo", MakeWavImage(10, 11025, 8, 2), true});
  cases.push_back({"no samples", MakeWavImage(0), true});
  {
    std::vector<u8> image = MakeWavImage(100);
    // The cut falls inside the fmt fields, so the chunk's stated size reaches past the 30 bytes
    // left.
    image.resize(30);
    cases.push_back({"truncated inside fmt", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    image.resize(8);
    cases.push_back({"shorter than a header", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    std::memcpy(image.data() + 8, "AVI ", 4);
    cases.push_back({"not WAVE", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    std::memcpy(image.data() + WAV_DATA_AT, "junk", 4);
    cases.push_back({"no data chunk", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    std::memcpy(image.data() + WAV_FMT_AT, "fmtx", 4);
    cases.push_back({"no fmt chunk", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    PutLe16(image, WAV_FORMAT_TAG_AT, 2);
    cases.push_back({"compressed, not PCM", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    // 100 samples of 16 bits fill 200 bytes, so 201 is the smallest size that runs past the end.
    PutLe32(image, WAV_DATA_SIZE_AT, 201);
    cases.push_back({"data size past the end", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    // A 32-bit sum of offset and size wraps here: 44 + 0xFFFFFFF0 gives 28, which looks well
    // inside the image. The end has to be worked out without wrapping.
    PutLe32(image, WAV_DATA_SIZE_AT, 0xFFFFFFF0u);
    cases.push_back({"data size that wraps", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    // The RIFF size leaves out its own 8 header bytes, so the whole image size claims 8 bytes too
    // many.
    PutLe32(image, WAV_RIFF_SIZE_AT, static_cast<u32>(image.size()));
    cases.push_back({"RIFF size past the end", image, false});
  }
  {
    std::vector<u8> image = MakeWavImage(100);
    image.push_back(0);   // trailing byte outside the RIFF chunk
    cases.push_back({"bytes after the RIFF chunk", image, true});
  }
  // Rates past what a sound card plays overflow the mixer's conversion or blow a file up.
  for (const auto& [rate, valid] : {std::pair{3999u, false}, {4000u, true}, {384000u, true}, {384001u, false},
                                    {888285969u, false}})
    cases.push_back({"a rate of " + std::to_string(rate), MakeWavImage(100, int(rate)), valid});
  for (const Case& c : cases)
    EXPECT_EQ(IsValidWavImage(c.image.data(), static_cast<u32>(c.image.size())), c.valid) << c.what;
  // A null image is refused even when the size given with it is not zero.
  EXPECT_FALSE(IsValidWavImage(nullptr, 100));
}

class HeadlessAudio : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
  // FailAudioOpen stays on past the end of its test, so Reset has to clear it for whatever runs
  // next.
  void TearDown() override { headless::Reset(); }
};

TEST_F(HeadlessAudio, OpensSilentlyAndLogsSampleCalls)
{
  ASSERT_TRUE(OpenAudio(22050, 16, 1));
  EXPECT_TRUE(IsAudioSilent());
  EXPECT_STREQ(AudioDescription(), "Emulated");
  const std::vector<u8> wav = MakeWavImage(50);
  ASSERT_TRUE(LoadSample(2, wav.data(), static_cast<u32>(wav.size())));
  SetSampleVolume(2, 100);
  PlaySample(2, 1);
  EXPECT_EQ(GetSampleStatus(2), AUDIO_PLAYING);
  headless::FinishSample(2);
  EXPECT_EQ(GetSampleStatus(2), AUDIO_DONE);
  StopSample(-1);   // nothing was started: does nothing
  StopSample(4);
  const auto& log = headless::AudioLog();
  // Finishing a sample, asking for its status and stopping idle handles leave no entry.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].op, "open");
  EXPECT_EQ(log[0].value, 22050);
  EXPECT_EQ(log[1].op, "load");
  EXPECT_EQ(log[1].handle, 2);
  EXPECT_EQ(log[2].op, "volume");
  EXPECT_EQ(log[2].value, 100);
  EXPECT_EQ(log[3].op, "play");
  EXPECT_EQ(log[3].value, 1);
}

TEST_F(HeadlessAudio, RefusesBadSamplesAndHandles)
{
  ASSERT_TRUE(OpenAudio(22050, 16, 1));
  // Drops the open entry, so the empty log at the end speaks only of the refused calls.
  headless::ClearAudioLog();
  std::vector<u8> wav = MakeWavImage(50);
  PutLe32(wav, WAV_DATA_SIZE_AT, 5000);
  EXPECT_FALSE(LoadSample(0, wav.data(), static_cast<u32>(wav.size())));
  const std::vector<u8> good = MakeWavImage(50);
  // AUDIO_HANDLES is the first handle past the range; the image itself is good.
  EXPECT_FALSE(LoadSample(AUDIO_HANDLES, good.data(), static_cast<u32>(good.size())));
  PlaySample(0, 1);   // nothing loaded: nothing starts
  EXPECT_EQ(GetSampleStatus(0), AUDIO_DONE);
  EXPECT_TRUE(headless::AudioLog().empty());
}

TEST_F(HeadlessAudio, FailedOpenLeavesEverythingSilentAndOff)
{
  headless::FailAudioOpen(true);
  EXPECT_FALSE(OpenAudio(22050, 16, 1));
  EXPECT_FALSE(IsAudioOpen());
  // The image is valid, so the refusal comes from the closed output.
  const std::vector<u8> wav = MakeWavImage(10);
  EXPECT_FALSE(LoadSample(0, wav.data(), static_cast<u32>(wav.size())));
}

TEST_F(HeadlessAudio, MusicPlaysFromAValidFileUntilFinished)
{
  TempFolder folder;
  folder.Put("theme.wav", MakeWavImage(200));
  folder.Put("broken.wav", std::string("RIFF...."));
  ASSERT_TRUE(OpenAudio(22050, 16, 1));
  EXPECT_FALSE(OpenMusic(folder.Join("missing.wav").c_str()));
  EXPECT_FALSE(OpenMusic(folder.Join("broken.wav").c_str()));
  ASSERT_TRUE(OpenMusic(folder.Join("theme.wav").c_str()));
  PlayMusic(0);
  EXPECT_EQ(GetMusicStatus(), AUDIO_PLAYING);
  headless::FinishMusic();
  EXPECT_EQ(GetMusicStatus(), AUDIO_DONE);
  CloseMusic();
  const auto& log = headless::AudioLog();
  // The entries are the audio open and three music calls; the two refused files and FinishMusic
  // add none.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1].op, "music-open");
  EXPECT_EQ(log[1].file, folder.Join("theme.wav"));
  EXPECT_EQ(log[2].op, "music-play");
  EXPECT_EQ(log[3].op, "music-close");
}

}  // namespace
