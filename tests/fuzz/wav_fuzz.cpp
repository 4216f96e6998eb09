// wav_fuzz.cpp -- wave files as effects and as music, through the real audio backend (the
// fuzz program links the SDL one, on its dummy driver): the image check never reads past
// the image; an effect the check or the mixer refuses plays nothing, logs, and neither
// evicts nor cuts the effect that plays; music opens only from a file the check accepts.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "shell/music.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/sound_effects.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/wav_image.h"

namespace {

constexpr int CLICK = 1;    // the kit's click, playing while the input is tried
constexpr int EFFECT = 20;  // the input as an effect

void SetUpWav()
{
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ClearFuzzLog();
  UseFuzzProgramFolder();
  PutFuzzFile("WAVN/1.wav", MakeWavImage(200));
  SetDefaultSettings(&gSettings);
  gEffectVolume = 100;
  gMusicVolume = 100;
  gMusicTrack = MUSIC_TRACK_NONE;
  gVoicePlaying = 0;
  ShutdownSound();
  InitSound();
}

FuzzResult RunWav(const u8* data, size_t size)
{
  ClearFuzzLog();
  // An exact copy: a read past the image is reported.
  const std::vector<u8> image(data, data + size);
  const bool valid = plat::IsValidWavImage(image.empty() ? nullptr : image.data(), u32(image.size()));
  ClearSfxCache();
  StopAllSoundEffects();
  const int click = PlaySfx(CLICK, 1);
  FuzzCheck(click >= 0, "the click does not play");
  PutFuzzFile("WAVN/20.wav", image);
  const int voice = PlaySfx(EFFECT, 0);
  FuzzCheck(voice < 0 || valid, "an effect the check refuses plays");
  if (voice < 0) {
    CheckFuzzRefusalLogged("PlaySfx");
    FuzzCheck(gSfxCache[0].id == CLICK, "a refused effect evicted the one that plays");
    FuzzCheck(plat::GetSampleStatus(click) == plat::AUDIO_PLAYING, "a refused effect cut the one that plays");
  }
  StopAllSoundEffects();
  PutFuzzFile("WAVN/voice9.wav", image);
  ClearFuzzLog();
  const u8 opened = PlayMusicStream("voice9.wav");
  FuzzCheck(opened == 0 || valid, "music opened from a file the check refuses");
  if (opened == 0 && valid)
    CheckFuzzRefusalLogged("PlayMusicStream");
  CloseMusicStream();
  return valid ? FUZZ_LOADED : FUZZ_REFUSED;
}

// The kit's shorter effects, and the reader tests' small images.
void WavSeeds(FuzzSeeds* out)
{
  for (const char* name : {"WAVN/1.wav", "WAVN/2001.wav", "WAVN/3002.wav", "WAVN/2.wav"})
    if (std::vector<u8> wav = ReadKitFile(name); !wav.empty())
      out->push_back(wav);
  out->push_back(MakeWavImage(24));
  out->push_back(MakeWavImage(30, 11025, 8, 2));
}

const FuzzRegistration gWav{{"wav", SetUpWav, RunWav, WavSeeds}};

}  // namespace
