// sound.cpp -- InitSound, ShutdownSound and the volumes.
//
// Owns gDigitalDriver and the two volumes on the 0-127 scale. The settings keep the
// volumes in percent; both start at 100 on their own scales, so with no settings file the
// output plays at 100/127 while the settings say 100 % (deliberate).
#include "shell/sound.h"

#include <algorithm>
#include <cstring>

#include "platform/debug_log.h"
#include "platform/sound.h"
#include "shell/music.h"
#include "shell/settings.h"
#include "shell/sfx_heap.h"
#include "shell/sound_effects.h"

u8 gDigitalDriver = 0;
s32 gEffectVolume = 100;
s32 gMusicVolume = 100;

namespace {

constexpr const char* DEVICE_PREFIX = "Device: ";

// Opens the output and logs what it is. False when none could be opened.
bool OpenSoundOutput()
{
  if (!plat::OpenAudio(SOUND_RATE, SOUND_BITS, SOUND_CHANNELS))
    return false;
  const char* description = plat::AudioDescription();
  const char* after = std::strstr(description, DEVICE_PREFIX);
  DebugPrint("%s \n", after != nullptr ? after + std::strlen(DEVICE_PREFIX) : description);
  return true;
}

int PercentToVolume(int percent)
{
  return percent * SOUND_MAX_VOLUME / 100;
}

}  // namespace

u8 InitSound()
{
  // 1.-2. The output; an emulated one gets one more try, and that answer stands.
  bool open = OpenSoundOutput();
  if (open && std::strstr(plat::AudioDescription(), "Emulated") != nullptr) {
    plat::CloseAudio();
    open = OpenSoundOutput();
  }
  // 3. No output: start-up fails.
  if (!open)
    return 0;
  gDigitalDriver = 1;
  // 4. The four voices come with the output; 5. the cache and the heap.
  gSampleHandleCount = SFX_VOICES;
  ClearSfxCache();
  if (!InitSoundHeap())
    return 0;
  return 1;
}

void ShutdownSound()
{
  StopAllSoundEffects();
  CloseMusicStream();
  ClearSfxCache();
  ReleaseSoundHeap();
  gSampleHandleCount = 0;
  if (gDigitalDriver)
    plat::CloseAudio();
  gDigitalDriver = 0;
}

void SetMusicVolume(int percent)
{
  percent = std::clamp(percent, 0, 100);
  gSettings.musicVolume = static_cast<s16>(percent);
  gMusicVolume = PercentToVolume(percent);
  if (gDigitalDriver)
    plat::SetMusicVolume(gMusicVolume);
  DebugPrint("Set Music Volume = %d \n", percent);
}

void SetEffectVolume(int percent)
{
  percent = std::clamp(percent, 0, 100);
  gSettings.effectsVolume = static_cast<s16>(percent);
  if (gDigitalDriver)
    gEffectVolume = PercentToVolume(percent);
}
