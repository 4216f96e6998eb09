// reader_mutation_test.cpp -- the shell's file readers fed damaged images: shapes, the
// settings file, the language word file, and the wave files of effects and music. Each
// refuses with an "ERROR : " line and keeps what it held, or accepts only what it can use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/sound.h"
#include "shell/app_state.h"
#include "shell/language.h"
#include "shell/map_surface.h"
#include "shell/music.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/sound_effects.h"
#include "tests/shell/draw_fixture.h"
#include "tests/support/damaged_images.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_image.h"

namespace {

// Copies the raw bytes of an object so that whole structures compare as vectors. Padding counts
// too, so two objects are equal here only if their padding also matches.
std::vector<u8> BytesOf(const void* data, size_t size)
{
  const u8* bytes = static_cast<const u8*>(data);
  return std::vector<u8>(bytes, bytes + size);
}

// Shapes ----------------------------------------------------------------------------

class ShapeMutation : public DrawTest {
 protected:
  void TearDown() override
  {
    // The frames hold surfaces, so they are freed while the test display is still open.
    FreeShapes(&table_);
    CloseTestDisplay();
    StopLogCapture();
  }
  ShapeTable table_;
};

TEST_F(ShapeMutation, DamagedShapeImagesAreRefusedOrGiveFramesInBounds)
{
  OpenTestDisplay();
  StartLogCapture();
  // One frame is written with its last flag clear, the other with it set and a SHAPE_FILE_KEY
  // pixel inside, so the image holds both kinds.
  TestFrame raw(4, 3, 0x4321), coded(3, 2, 0x1111);
  coded.At(1, 0) = SHAPE_FILE_KEY;
  const ShapeFrameSource sources[2] = {{4, 3, 1, -2, 0, 0, raw.pixels.data(), false},
                                       {3, 2, 0, 0, 5, 6, coded.pixels.data(), true}};
  std::vector<u8> image;
  ASSERT_TRUE(WriteShapeImage(sources, 2, image));
  std::vector<TestFrame> kept{TestFrame(2, 2, 0x7777)};
  ASSERT_TRUE(LoadTestShapes(kept, table_));
  // Remembers the address of the held frames: a refusal must leave this very array in place, not
  // an equal copy.
  const ShapeItem* before = table_.items.get();

  // The range starts at byte 0 and spans 4 bytes, the size of two file headers and 8 bytes more.
  const std::vector<DamagedImage> variants =
      MakeDamagedImages(image, {{0, 4 + 2 * sizeof(ShapeFileHeader) + 8}}, 0x5165);
  for (const DamagedImage& v : variants) {
    ClearLogCapture();
    ShapeTable loaded;
    // Damage may still leave a usable image, so both outcomes pass: a refusal must be logged and
    // leave the fresh table empty, while an accepted image must hold only frames within the
    // limits.
    if (LoadShapesFromMemory(v.bytes.data(), v.bytes.size(), loaded) != 1) {
      EXPECT_TRUE(LogContains("ERROR : LoadShapesFromMemory")) << v.what;
      EXPECT_EQ(loaded.count, 0) << v.what;
      continue;
    }
    // Fatal, because the loop below takes its bounds from this count.
    ASSERT_TRUE(loaded.count >= 1 && loaded.count <= MAX_SHAPE_FRAMES) << v.what;
    for (int i = 0; i < loaded.count; ++i) {
      const ShapeItem* item = GetShapeItem(&loaded, i);
      ASSERT_NE(item, nullptr) << v.what;
      EXPECT_TRUE(item->width >= 1 && item->width <= MAX_SHAPE_SIDE) << v.what;
      EXPECT_TRUE(item->height >= 1 && item->height <= MAX_SHAPE_SIDE) << v.what;
      ASSERT_NE(item->surface, nullptr) << v.what;
      // The item and its surface each carry a size; if they differed, code that trusts the item's
      // size could reach outside the surface.
      EXPECT_EQ(item->surface->Width(), item->width) << v.what;
      EXPECT_EQ(item->surface->Height(), item->height) << v.what;
    }
  }
  // Into a table that holds frames: a refusal keeps them.
  for (size_t cut : {size_t(3), size_t(4 + 40), image.size() - 1}) {
    ClearLogCapture();
    EXPECT_EQ(LoadShapesFromMemory(image.data(), cut, table_), 0) << cut;
    EXPECT_TRUE(LogContains("ERROR : LoadShapesFromMemory")) << cut;
    EXPECT_EQ(table_.count, 1) << cut;
    EXPECT_EQ(table_.items.get(), before) << cut;
    EXPECT_EQ(PixelAt(table_.items[0].surface.get(), 1, 1), 0x7777) << cut;
  }
}

// The settings file and the language word file ------------------------------------

class FileMutation : public testing::Test {
 protected:
  void SetUp() override
  {
    // The folder is set before InitGamePaths so that the game's paths lead into the temporary
    // folder.
    plat::SetProgramFolder(mFolder.Path().c_str());
    InitGamePaths();
    gShowBriefingTip = 1;
    gShowHexGrid = 0;
    StartLogCapture();
  }
  void TearDown() override
  {
    StopLogCapture();
    plat::SetProgramFolder(nullptr);
  }
  TempFolder mFolder;
};

TEST_F(FileMutation, DamagedSettingsKeepTheDefaults)
{
  SetDefaultSettings(&gSettings);
  gSettings.musicVolume = 40;
  gSettings.effectsVolume = 75;
  gShowHexGrid = 1;
  ASSERT_EQ(SaveSettings(), 1);
  const std::vector<u8> image = mFolder.Get(SETTINGS_FILE_NAME);
  // The file is the Settings structure byte for byte, which lets the damage range cover all of it
  // and lets loaded settings be compared with the file directly.
  ASSERT_EQ(image.size(), sizeof(Settings));
  Settings defaults;
  SetDefaultSettings(&defaults);
  const std::vector<u8> defaultBytes = BytesOf(&defaults, sizeof defaults);

  const std::vector<DamagedImage> variants = MakeDamagedImages(image, {{0, sizeof(Settings)}}, 0x1A7);
  for (const DamagedImage& v : variants) {
    mFolder.Put(SETTINGS_FILE_NAME, v.bytes);
    ClearLogCapture();
    if (LoadSettings() == 0) {
      EXPECT_TRUE(LogContains("ERROR : LoadSettings")) << v.what;
      // A refused file must leave the defaults in full, with neither parts of the file nor the
      // settings of the variant before.
      EXPECT_EQ(BytesOf(&gSettings, sizeof gSettings), defaultBytes) << v.what;
      continue;
    }
    // Accepted settings must equal the file and also be in range, so a bad volume has to be
    // refused and not clamped: a 40 damaged into 140 would fail one check or the other.
    EXPECT_EQ(BytesOf(&gSettings, sizeof gSettings), v.bytes) << v.what;
    EXPECT_TRUE(gSettings.musicVolume >= 0 && gSettings.musicVolume <= 100) << v.what;
    EXPECT_TRUE(gSettings.effectsVolume >= 0 && gSettings.effectsVolume <= 100) << v.what;
  }
}

// Loading returns 1 whatever the file holds. Only the first six bytes decide, so damage to the
// line end still gives German, while a file cut to five bytes gives English.
TEST_F(FileMutation, AnyLanguageFileGivesOneOfTheThreeLanguages)
{
  const std::string text = "german\r\n";
  std::vector<DamagedImage> variants =
      MakeDamagedImages(std::vector<u8>(text.begin(), text.end()), {{0, text.size()}}, 0x1A9);
  variants.push_back({"a long file", std::vector<u8>(4000, 'f')});
  for (const DamagedImage& v : variants) {
    mFolder.Put(LANGUAGE_FILE_NAME, v.bytes);
    EXPECT_EQ(LoadLanguageConfigFile(), 1) << v.what;
    // The size is tested first because memcmp would otherwise read past the end of a short
    // variant.
    const bool german = v.bytes.size() >= 6 && std::memcmp(v.bytes.data(), "german", 6) == 0;
    const bool french = v.bytes.size() >= 6 && std::memcmp(v.bytes.data(), "french", 6) == 0;
    EXPECT_EQ(gLanguageId, german ? LANGUAGE_GERMAN : french ? LANGUAGE_FRENCH : LANGUAGE_ENGLISH) << v.what;
  }
  // The language is a global, so it is put back for the tests that follow.
  gLanguageId = LANGUAGE_ENGLISH;
}

// Wave files ------------------------------------------------------------------------

class WaveMutation : public testing::Test {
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
    // The undamaged effect 1, which the test below plays as its click.
    mFolder.Put("WAVN/1.wav", MakeWavImage(200));
    StartLogCapture();
    ASSERT_EQ(InitSound(), 1);
  }
  void TearDown() override
  {
    ShutdownSound();
    StopLogCapture();
    plat::headless::Reset();
    plat::SetProgramFolder(nullptr);
  }
  TempFolder mFolder;
};

TEST_F(WaveMutation, DamagedEffectsAndMusicPlayNothingAndCutNothing)
{
  const std::vector<u8> image = MakeWavImage(40);
  // The range ends just after the 4-byte data size, so it covers the header and leaves out the
  // samples.
  const std::vector<DamagedImage> variants = MakeDamagedImages(image, {{0, WAV_DATA_SIZE_AT + 4}}, 0x3A7, 1024, 32);
  constexpr int CLICK = 1;
  constexpr int EFFECT = 20;
  for (const DamagedImage& v : variants) {
    // Some variants are still valid wave files. The platform's own check decides which, and
    // effects and music must both agree with it.
    const bool valid = plat::IsValidWavImage(v.bytes.data(), u32(v.bytes.size()));
    // An effect: the playing click is neither evicted nor cut by a refused one.
    ClearSfxCache();
    StopAllSoundEffects();
    ASSERT_GE(PlaySfx(CLICK, 1), 0) << v.what;
    mFolder.Put("WAVN/20.wav", v.bytes);
    // Cleared after the click has started, so a stop found below can only come from loading the
    // refused effect.
    plat::headless::ClearAudioLog();
    ClearLogCapture();
    const int voice = PlaySfx(EFFECT, 0);
    EXPECT_EQ(voice >= 0, valid) << v.what;
    if (voice < 0) {
      EXPECT_TRUE(LogContains("ERROR : Could Not LoadSFX 20")) << v.what;
      EXPECT_EQ(gSfxCache[0].id, CLICK) << v.what;
      for (const plat::headless::AudioEvent& event : plat::headless::AudioLog())
        EXPECT_NE(event.op, "stop") << v.what;
    }
    // Music: only a valid image reaches the output.
    mFolder.Put("WAVN/voice9.wav", v.bytes);
    ClearLogCapture();
    const u8 opened = PlayMusicStream("voice9.wav");
    EXPECT_EQ(opened == 1, valid) << v.what;
    if (opened == 0) {
      EXPECT_TRUE(LogContains("ERROR : PlayMusicStream voice9.wav is not a wave file")) << v.what;
    }
    // Closes the stream before the next round writes voice9.wav again.
    CloseMusicStream();
  }
  ClearSfxCache();
}

}  // namespace
