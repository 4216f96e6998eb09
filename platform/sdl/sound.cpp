// sound.cpp -- the digital output on SDL2_mixer: four sample channels and one music stream.
//
// When no device opens (a machine without a sound card), the output is opened again on
// SDL's "dummy" driver: silent, but every call behaves, so start-up goes on.
#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/device.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace plat {

constexpr int MIXER_CHUNK_BYTES = 1024;
constexpr int MAX_VOLUME = 127;

static bool gAudioOpen = false;
static bool gAudioSilent = false;
static char gAudioDescription[64] = "";
static Mix_Chunk* gChunks[AUDIO_HANDLES] = {};
static Mix_Music* gMusic = nullptr;

static int MixerVolume(int volume)
{
  volume = volume < 0 ? 0 : volume > MAX_VOLUME ? MAX_VOLUME : volume;
  return volume * MIX_MAX_VOLUME / MAX_VOLUME;
}

static bool IsValidHandle(int handle)
{
  return gAudioOpen && static_cast<unsigned>(handle) < AUDIO_HANDLES;
}

// On the audio thread: the game's music service waits for this to start the next track.
static void OnMusicFinished()
{
  WakeMessageWait();
}

static bool OpenMixer(int rate, int bits, int channels)
{
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return false;
  const Uint16 format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  if (Mix_OpenAudio(rate, format, channels, MIXER_CHUNK_BYTES) == 0)
    return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool OpenAudio(int rate, int bits, int channels)
{
  if (gAudioOpen)
    return true;
  if (rate <= 0 || (bits != 8 && bits != 16) || (channels != 1 && channels != 2))
    return false;
  gAudioSilent = false;
  if (!OpenMixer(rate, bits, channels)) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!OpenMixer(rate, bits, channels))
      return false;
    gAudioSilent = true;
  }
  Mix_AllocateChannels(AUDIO_HANDLES);
  Mix_HookMusicFinished(OnMusicFinished);
  gAudioOpen = true;
  if (gAudioSilent)
    std::snprintf(gAudioDescription, sizeof gAudioDescription, "Emulated");
  else
    std::snprintf(gAudioDescription, sizeof gAudioDescription, "Device: %s",
                  SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  return true;
}

void CloseAudio()
{
  if (!gAudioOpen)
    return;
  device::StopMovieSound();
  CloseMusic();
  Mix_HaltChannel(-1);
  for (Mix_Chunk*& chunk : gChunks) {
    if (chunk != nullptr)
      Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gAudioOpen = false;
  gAudioSilent = false;
}

bool IsAudioOpen() { return gAudioOpen; }
bool IsAudioSilent() { return gAudioOpen && gAudioSilent; }
const char* AudioDescription() { return gAudioDescription; }

// The mixer decodes into its own chunk, so the caller's image may go at once.
bool LoadSample(int handle, const void* wavImage, u32 size)
{
  if (!IsValidHandle(handle) || !IsValidWavImage(wavImage, size))
    return false;
  SDL_RWops* source = SDL_RWFromConstMem(wavImage, static_cast<int>(size));
  Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (chunk == nullptr)
    return false;
  Mix_HaltChannel(handle);   // never free a chunk that still plays
  if (gChunks[handle] != nullptr)
    Mix_FreeChunk(gChunks[handle]);
  gChunks[handle] = chunk;
  return true;
}

void PlaySample(int handle, int loops)
{
  if (!IsValidHandle(handle) || gChunks[handle] == nullptr)
    return;
  Mix_PlayChannel(handle, gChunks[handle], loops <= 0 ? -1 : loops - 1);
}

void StopSample(int handle)
{
  if (IsValidHandle(handle))
    Mix_HaltChannel(handle);
}

void SetSampleVolume(int handle, int volume)
{
  if (IsValidHandle(handle))
    Mix_Volume(handle, MixerVolume(volume));
}

int GetSampleStatus(int handle)
{
  return IsValidHandle(handle) && Mix_Playing(handle) ? AUDIO_PLAYING : AUDIO_DONE;
}

bool OpenMusic(const char* path)
{
  if (!gAudioOpen || path == nullptr)
    return false;
  CloseMusic();
  gMusic = Mix_LoadMUS(path);
  return gMusic != nullptr;
}

void PlayMusic(int loops)
{
  if (gMusic != nullptr)
    Mix_PlayMusic(gMusic, loops <= 0 ? -1 : loops);
}

void StopMusic()
{
  if (gMusic != nullptr)
    Mix_HaltMusic();
}

void CloseMusic()
{
  if (gMusic == nullptr)
    return;
  Mix_HaltMusic();
  Mix_FreeMusic(gMusic);
  gMusic = nullptr;
}

void SetMusicVolume(int volume)
{
  if (gAudioOpen)
    Mix_VolumeMusic(MixerVolume(volume));
}

int GetMusicStatus()
{
  return gMusic != nullptr && Mix_PlayingMusic() && !Mix_PausedMusic() ? AUDIO_PLAYING : AUDIO_DONE;
}

}  // namespace plat
