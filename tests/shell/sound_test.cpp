// Sound effects and music on the headless output's call log: start-up, the click, the
// equipment's sounds, the cache and its eviction, the voices, the volumes, the tracks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_files.h"
#include "game/scenario.h"
#include "game/victory.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/hotspot.h"
#include "shell/music.h"
#include "shell/settings.h"
#include "shell/sfx_heap.h"
#include "shell/sound.h"
#include "shell/sound_effects.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_image.h"

using plat::headless::AudioEvent;
using plat::headless::AudioLog;

namespace {

// Drives sound effects and music through their public calls and checks the result in the headless
// audio log, the effect cache and the sound globals. Each test gets a fresh temporary program
// folder, default settings and an opened output, and the log is cleared after start-up so that
// event counts begin at zero. Tests write the wave files they need, play them, and end a sample or
// the music by hand with FinishSample and FinishMusic. The music tests build on the effect fixture
// and add a file for each track and one voice.
constexpr int CLICK = 1;   // "1.wav"

// The log's events of one kind, in order.
std::vector<AudioEvent> EventsOf(const std::string& op)
{
  // Returns copies picked from the log, so an index here counts events of this kind, not places in
  // the whole log.
  std::vector<AudioEvent> out;
  for (const AudioEvent& event : AudioLog())
    if (event.op == op)
      out.push_back(event);
  return out;
}

std::string FileNameOf(const std::string& path)
{
  // For a path without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole
  // string comes back.
  return path.substr(path.find_last_of('/') + 1);
}

// The music files opened, by name, in order.
std::vector<std::string> MusicOpened()
{
  std::vector<std::string> names;
  for (const AudioEvent& event : EventsOf("music-open"))
    names.push_back(FileNameOf(event.file));
  return names;
}

class SoundTest : public testing::Test {
protected:
  void SetUp() override
  {
    plat::headless::Reset();
    plat::SetProgramFolder(mFolder.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
    SetDefaultSettings(&gSettings);
    gEffectVolume = 100;
    gMusicVolume = 100;
    gMusicTrack = MUSIC_TRACK_NONE;
    gVoicePlaying = 0;
    PutWav("1.wav", 200);
    StartLogCapture();
    ASSERT_EQ(InitSound(), 1);
    plat::headless::ClearAudioLog();
  }
  void TearDown() override
  {
    ShutdownSound();
    StopLogCapture();
    ClearHotspotState();
    plat::headless::Reset();
  }
  // A silent wave file of samples 16-bit samples (44 + 2 x samples bytes) in the wave folder.
  void PutWav(const std::string& name, int samples)
  {
    mFolder.Put("WAVN/" + name, MakeWavImage(samples));
  }
  TempFolder mFolder;
};

TEST_F(SoundTest, StartUpTriesTheEmulatedOutputOnceMoreAndFailsOnlyWithoutOne)
{
  ShutdownSound();
  plat::headless::ClearAudioLog();
  // The first open is closed again and the output opened a second time; that second one stays in
  // use, hence open, close, open.
  ASSERT_EQ(InitSound(), 1);
  ASSERT_EQ(AudioLog().size(), 3u);
  EXPECT_EQ(AudioLog()[0].op, "open");
  EXPECT_EQ(AudioLog()[0].value, SOUND_RATE);
  EXPECT_EQ(AudioLog()[1].op, "close");
  EXPECT_EQ(AudioLog()[2].op, "open");
  EXPECT_EQ(gSampleHandleCount, SFX_VOICES);
  EXPECT_EQ(GetSoundHeapListTotal(true), SFX_HEAP_SIZE);
  ShutdownSound();
  plat::headless::FailAudioOpen(true);
  EXPECT_EQ(InitSound(), 0);
  EXPECT_EQ(PlaySfx(CLICK, 0), -1);
  EXPECT_EQ(PlayMusicStream("credit.wav"), 0);
}

void OnPressed() {}

TEST_F(SoundTest, ButtonPressPlaysTheClickOnceFromTheCache)
{
  static Hotspot list[] = {
      {.flags = HS_ACTIVE | HS_SHOWN, .left = 10, .top = 10, .right = 60, .bottom = 40, .click = OnPressed},
      {.flags = HS_END},
  };
  SetHotspotList(list);
  // The point (20, 20) lies inside the button's rectangle, 10 to 60 across and 10 to 40 down.
  ScanButtons(plat::MSG_LBUTTON_DOWN, 20, 20);
  ASSERT_EQ(EventsOf("play").size(), 1u);
  EXPECT_EQ(EventsOf("play")[0].value, 1) << "a click plays once";
  EXPECT_EQ(EventsOf("load")[0].value, 44 + 400);
  EXPECT_EQ(gSfxCache[0].id, CLICK);
  EXPECT_EQ(gSfxCache[0].usage, SFX_USAGE_LOADED);
  ScanButtons(plat::MSG_LBUTTON_UP, 20, 20);
  ScanButtons(plat::MSG_LBUTTON_DOWN, 20, 20);
  EXPECT_EQ(EventsOf("play").size(), 2u);
  EXPECT_EQ(gSfxCache[0].usage, SFX_USAGE_LOADED + 10) << "found again, not loaded again";
  EXPECT_EQ(gSfxCache[1].id, -1);
  // Effects switched off: buttons are silent too.
  gSettings.effectsOn = 0;
  // The release comes first, so that the next button-down counts as a new press and the silence is
  // due to the switch alone.
  ScanButtons(plat::MSG_LBUTTON_UP, 20, 20);
  ScanButtons(plat::MSG_LBUTTON_DOWN, 20, 20);
  EXPECT_EQ(EventsOf("play").size(), 2u);
  EXPECT_EQ(PlaySoundEffect(CLICK, 0), -1);
}

TEST_F(SoundTest, StoppingWhatNeverStartedDoesNothing)
{
  StopSoundEffect(-1);   // what a caller keeps when nothing started
  StopSoundEffect(SFX_VOICES);
  EXPECT_TRUE(AudioLog().empty());
  const int voice = PlaySfx(CLICK, 1);
  ASSERT_EQ(voice, 0);
  StopSoundEffect(voice);
  ASSERT_EQ(EventsOf("stop").size(), 1u);
  EXPECT_EQ(EventsOf("stop")[0].handle, voice);
}

TEST_F(SoundTest, LookupsBoostTheHitAndAgeTheOthers)
{
  PutWav("2.wav", 50);
  ASSERT_GE(PlaySfx(1, 0), 0);
  ASSERT_GE(PlaySfx(2, 0), 0);   // ages 1 on its way
  ASSERT_GE(PlaySfx(1, 0), 0);
  // Effect 1 starts at SFX_USAGE_LOADED, loses 1 when effect 2 is looked up and gains 10 on its
  // own hit, ending 9 above the start. That same hit takes 1 from effect 2.
  EXPECT_EQ(gSfxCache[0].usage, SFX_USAGE_LOADED - 1 + 10);
  EXPECT_EQ(gSfxCache[1].usage, SFX_USAGE_LOADED - 1);
}

TEST_F(SoundTest, FourVoicesAtMostAndAFinishedVoiceIsReused)
{
  for (int v = 0; v < SFX_VOICES; ++v)
    EXPECT_EQ(PlaySfx(CLICK, 0), v);
  EXPECT_EQ(PlaySfx(CLICK, 0), -1) << "every voice busy: skipped";
  // Frees a voice in the middle, so the next play must find the idle one rather than carry on from
  // the last number given out.
  plat::headless::FinishSample(2);
  EXPECT_EQ(PlaySfx(CLICK, 0), 2);
}

TEST_F(SoundTest, MissingBadOrHugeEffectsPlayNothing)
{
  std::vector<u8> bad = MakeWavImage(100);
  PutLe16(bad, WAV_FORMAT_TAG_AT, 85);   // not PCM
  mFolder.Put("WAVN/11.wav", bad);
  mFolder.Put("WAVN/12.wav", std::vector<u8>{});
  PutWav("13.wav", SFX_HEAP_SIZE / 2);   // 800044 bytes: more than the heap
  // The click loops, so a voice is busy during all the failures below; a failed load must neither
  // stop it nor evict its data.
  ASSERT_GE(PlaySfx(CLICK, 1), 0);
  // Four ways to fail: 10 has no file, 11 has a format tag that is refused, 12 is empty and 13
  // cannot fit even in an empty heap.
  for (int id : {10, 11, 12, 13}) {
    SCOPED_TRACE(id);
    ClearLogCapture();
    plat::headless::ClearAudioLog();
    EXPECT_EQ(PlaySfx(id, 0), -1);
    EXPECT_TRUE(LogContains(("ERROR : Could Not LoadSFX " + std::to_string(id)).c_str()));
    EXPECT_TRUE(EventsOf("play").empty());
    EXPECT_TRUE(EventsOf("stop").empty()) << "the playing click is not cut";
  }
  // The capture is cleared at the start of each round, so this line must come from the last one,
  // effect 13.
  EXPECT_TRUE(LogContains("ERROR : Chunk is too big"));
  EXPECT_EQ(gSfxCache[0].id, CLICK);
  EXPECT_EQ(gSfxCache[1].id, -1);
  // The heap holds just the click: 44 + 400 bytes and one block's overhead. Anything more would
  // mean that a failed load kept its block.
  EXPECT_EQ(GetSoundHeapListTotal(false), 44 + 400 + SFX_BLOCK_OVERHEAD);
}

TEST_F(SoundTest, EvictionSparesEffectsStillPlaying)
{
  // Three effects of 300044 bytes: two fit in the heap, the third needs room.
  for (const char* name : {"101.wav", "102.wav", "103.wav", "104.wav"})
    PutWav(name, 150000);
  // Two effects take 600088 bytes plus overhead of the 800000, leaving less than 200000, so a
  // third of the same size needs one of them gone.
  const int looped = PlaySfx(101, 1);
  const int once = PlaySfx(102, 0);
  ASSERT_GE(looped, 0);
  ASSERT_GE(once, 0);
  plat::headless::FinishSample(once);
  plat::headless::ClearAudioLog();
  const int third = PlaySfx(103, 0);
  ASSERT_GE(third, 0);
  EXPECT_TRUE(EventsOf("stop").empty()) << "the looped effect plays on";
  EXPECT_EQ(gSfxCache[0].id, 101);
  EXPECT_EQ(gSfxCache[1].id, -1) << "the finished effect made the room";
  // Both loaded effects play: nothing may go, so the fourth is refused.
  ClearLogCapture();
  EXPECT_EQ(PlaySfx(104, 0), -1);
  EXPECT_TRUE(LogContains("ERROR : Chunk is too big"));
  EXPECT_TRUE(EventsOf("stop").empty());
  EXPECT_EQ(gSfxCache[0].id, 101);
  // Slot 1 stays empty after the eviction, so effect 103 sits in another slot, which is found
  // through the voice that plays it.
  EXPECT_EQ(gSfxCache[gSampleEffect[third]].id, 103);
}

TEST_F(SoundTest, VolumesComeFromTheSettingsAndApplyOnTheScaleOf127)
{
  SetEffectVolume(50);
  EXPECT_EQ(gSettings.effectsVolume, 50);
  // 50 percent of 127 is 63.5, cut to 63. The setting keeps the percentage, while the global holds
  // the output's scale.
  EXPECT_EQ(gEffectVolume, 63);
  ASSERT_EQ(PlaySfx(CLICK, 0), 0);
  // The one volume event belongs to the play: setting the effect volume by itself sends nothing to
  // the output.
  ASSERT_EQ(EventsOf("volume").size(), 1u);
  EXPECT_EQ(EventsOf("volume")[0].value, 63);
  ClearLogCapture();
  SetMusicVolume(150);   // clamped
  EXPECT_EQ(gSettings.musicVolume, 100);
  EXPECT_EQ(gMusicVolume, 127);
  EXPECT_TRUE(LogContains("Set Music Volume = 100"));
  SetMusicVolume(-5);
  EXPECT_EQ(gMusicVolume, 0);
  // Music volume goes to the output at once, even with no music open: one event for 150 and one
  // for -5.
  ASSERT_EQ(EventsOf("music-volume").size(), 2u);
  EXPECT_EQ(EventsOf("music-volume")[1].value, 0);
}

class MusicTest : public SoundTest {
protected:
  void SetUp() override
  {
    SoundTest::SetUp();
    // Every track name gets a file, so a track that fails to open does so because a test spoiled
    // it.
    for (int t = 0; t < MUSIC_TRACKS; ++t)
      PutWav(gMusicTrackNames[t], 100);
    PutWav("voice1.wav", 100);
  }
};

TEST_F(MusicTest, CreditsPlayOnceAndNothingFollows)
{
  PlayMusicTrack(MUSIC_TRACK_CREDITS);
  EXPECT_EQ(MusicOpened(), std::vector<std::string>{"credit.wav"});
  ASSERT_EQ(EventsOf("music-play").size(), 1u);
  EXPECT_EQ(EventsOf("music-play")[0].value, 1);
  NextMusicTrack();   // still playing
  plat::headless::FinishMusic();
  for (int pass = 0; pass < 3; ++pass)
    NextMusicTrack();
  EXPECT_EQ(gMusicTrack, MUSIC_TRACK_NONE);
  EXPECT_EQ(MusicOpened().size(), 1u);
}

TEST_F(MusicTest, ScenarioMusicAlternatesTheTwoTracks)
{
  gScenario.players[0].nations[0] = 3;   // not of group 0 (nation 0 is): track 1
  PlayScenarioMusic();
  EXPECT_EQ(gMusicTrack, 1);
  for (int pass = 0; pass < 2; ++pass) {
    plat::headless::FinishMusic();
    NextMusicTrack();
    NextMusicTrack();   // the new track plays: no second step
  }
  EXPECT_EQ(MusicOpened(), (std::vector<std::string>{"wgp.wav", "cgp.wav", "wgp.wav"}));
  // A track that cannot be opened is passed over on the next pass.
  mFolder.Put("WAVN/cgp.wav", std::vector<u8>{1, 2, 3});
  // Track 1 ends and the pass moves to track 0, whose file is now three bytes. The number stays 0
  // with nothing playing, so the next pass steps on to track 1 instead of stopping the music.
  plat::headless::FinishMusic();
  NextMusicTrack();
  EXPECT_EQ(gMusicTrack, 0);
  NextMusicTrack();
  EXPECT_EQ(gMusicTrack, 1);
  EXPECT_EQ(MusicOpened().back(), "wgp.wav");
}

TEST_F(MusicTest, MusicOffKeepsTheTrackForLater)
{
  gSettings.musicOn = 0;
  PlayMusicTrack(1);
  // The track number is stored although no file is opened; RestartMusicTrack needs it once music
  // is switched on again.
  EXPECT_EQ(gMusicTrack, 1);
  NextMusicTrack();
  EXPECT_TRUE(MusicOpened().empty());
  gSettings.musicOn = 1;
  RestartMusicTrack();
  EXPECT_EQ(MusicOpened(), std::vector<std::string>{"wgp.wav"});
  PlayMusicTrack(3);   // ignored
  EXPECT_EQ(gMusicTrack, 1);
}

TEST_F(MusicTest, VoiceReplacesTheMusicAndFollowsTheEffectsSwitch)
{
  PlayMusicTrack(0);
  PlayMusicFile("voice1.wav");
  EXPECT_EQ(MusicOpened(), (std::vector<std::string>{"cgp.wav", "voice1.wav"}));
  EXPECT_EQ(EventsOf("music-stop").size(), 1u) << "the track paused";
  EXPECT_EQ(EventsOf("music-close").size(), 1u);
  EXPECT_EQ(gMusicTrack, MUSIC_TRACK_NONE);
  EXPECT_EQ(gVoicePlaying, 1);
  plat::headless::FinishMusic();
  NextMusicTrack();
  EXPECT_EQ(MusicOpened().size(), 2u) << "no track after a voice";
  // Voices go through the music stream but obey effectsOn, so with effects off the second call
  // opens nothing.
  gSettings.effectsOn = 0;
  PlayMusicFile("voice1.wav");
  EXPECT_EQ(MusicOpened().size(), 2u);
}

TEST_F(MusicTest, VoiceNamesMustStayInTheWaveFolder)
{
  // This file does exist, just outside the wave folder, so the refusal of its path cannot be put
  // down to a missing file.
  mFolder.Put("outside.wav", MakeWavImage(100));
  for (const char* name : {"../outside.wav", "sub/voice1.wav", "", "a_name_of_twenty_ch.wav"})
    EXPECT_EQ(PlayMusicStream(name), 0) << name;
  EXPECT_TRUE(MusicOpened().empty());
  EXPECT_EQ(PlayMusicStream("VOICE1.WAV"), 1) << "names match without regard to case";
}

}  // namespace
