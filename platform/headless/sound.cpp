// sound.cpp -- the headless audio output: silent, and a log of every call that took effect.
//
// A sample or the music plays until the test finishes it (FinishSample, FinishMusic), so
// status polling can be driven step by step. Movie sound is taken at once and counted.
#include <cstdio>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/headless/harness.h"
#include "platform/headless/internal.h"
#include "platform/sound.h"

namespace plat {

// Stands in for a sound device by keeping only flags and an event log. The game-side calls check
// that the output, handle or music file is usable, change a flag, then append an event through
// LogAudio; calls turned away leave no trace. Nothing but loads, plays, stops, closes and the
// harness calls moves a voice or the music between playing and done. OpenAudio has to come first,
// since samples, music and movie sound are refused while the output is closed.
constexpr u32 MAX_MUSIC_FILE_BYTES = 64u << 20;

struct HeadlessVoice {
  bool loaded = false;
  bool playing = false;
};

static bool gAudioOpen = false;
static int gAudioRate = 0;
static int gAudioChannels = 0;
static bool gMovieSoundOn = false;
static u32 gMovieSoundFrames = 0;
static bool gFailAudioOpen = false;
static HeadlessVoice gVoices[AUDIO_HANDLES];
static bool gMusicOpen = false;
static bool gMusicPlaying = false;
// Set while music is open and empty otherwise, so a music-volume event logged without music
// carries an empty name.
static std::string gMusicFile;
static std::vector<headless::AudioEvent> gAudioLog;

static void LogAudio(const char* op, int handle = -1, int value = 0, const std::string& file = {})
{
  gAudioLog.push_back(headless::AudioEvent{op, handle, value, file, TimeMs()});
}

static HeadlessVoice* GetVoicePtr(int handle)
{
  // The cast folds both range checks into one: handle -1 becomes 4294967295 and fails the
  // comparison.
  if (!gAudioOpen || static_cast<unsigned>(handle) >= AUDIO_HANDLES)
    return nullptr;
  return &gVoices[handle];
}

bool OpenAudio(int rate, int bits, int channels)
{
  // Stays in force until FailAudioOpen(false) or ResetAudio; an output that is already open is
  // unaffected.
  if (gFailAudioOpen)
    return false;
  if (rate <= 0 || (bits != 8 && bits != 16) || (channels != 1 && channels != 2))
    return false;
  gAudioOpen = true;
  gAudioRate = rate;
  gAudioChannels = channels;
  LogAudio("open", -1, rate);
  return true;
}

void CloseAudio()
{
  if (!gAudioOpen)
    return;
  // Music and movie sound end before the flag drops, so their closing events precede "close" in
  // the log.
  CloseMusic();
  device::StopMovieSound();
  for (HeadlessVoice& voice : gVoices)
    voice = HeadlessVoice{};
  gAudioOpen = false;
  LogAudio("close");
}

bool IsAudioOpen() { return gAudioOpen; }
bool IsAudioSilent() { return gAudioOpen; }
const char* AudioDescription() { return "Emulated"; }

bool LoadSample(int handle, const void* wavImage, u32 size)
{
  HeadlessVoice* voice = GetVoicePtr(handle);
  if (voice == nullptr || !IsValidWavImage(wavImage, size))
    return false;
  voice->loaded = true;
  // Loading over a playing sample silences it without a "stop" event.
  voice->playing = false;
  LogAudio("load", handle, static_cast<int>(size));
  return true;
}

void PlaySample(int handle, int loops)
{
  HeadlessVoice* voice = GetVoicePtr(handle);
  if (voice == nullptr || !voice->loaded)
    return;
  voice->playing = true;
  // The loop count is only logged; even a single play lasts until it is stopped, reloaded,
  // finished or closed.
  LogAudio("play", handle, loops);
}

void StopSample(int handle)
{
  HeadlessVoice* voice = GetVoicePtr(handle);
  if (voice == nullptr)
    return;
  voice->playing = false;
  LogAudio("stop", handle);
}

void SetSampleVolume(int handle, int volume)
{
  if (GetVoicePtr(handle) == nullptr)
    return;
  LogAudio("volume", handle, volume);
}

int GetSampleStatus(int handle)
{
  HeadlessVoice* voice = GetVoicePtr(handle);
  // A bad handle or a closed output reads as done, so a loop waiting for the sample ends.
  return voice != nullptr && voice->playing ? AUDIO_PLAYING : AUDIO_DONE;
}

// The file is read and checked as the real output would, so a missing or bad music file
// fails here too.
static bool IsValidWavFile(const char* path)
{
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr)
    return false;
  std::vector<u8> image;
  u8 buffer[65536];
  size_t got = 0;
  // The size is tested after each read, so the image exceeds the limit by at most one 65536-byte
  // buffer. A file of exactly 67108864 bytes passes; one byte more is refused below.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && image.size() <= MAX_MUSIC_FILE_BYTES)
    image.insert(image.end(), buffer, buffer + got);
  std::fclose(file);
  return image.size() <= MAX_MUSIC_FILE_BYTES
         && IsValidWavImage(image.data(), static_cast<u32>(image.size()));
}

bool OpenMusic(const char* path)
{
  if (!gAudioOpen || path == nullptr || !IsValidWavFile(path))
    return false;
  // The new file has already passed its check, so a failed open leaves the current music playing.
  CloseMusic();
  gMusicOpen = true;
  gMusicFile = path;
  LogAudio("music-open", -1, 0, gMusicFile);
  return true;
}

void PlayMusic(int loops)
{
  if (!gMusicOpen)
    return;
  gMusicPlaying = true;
  LogAudio("music-play", -1, loops, gMusicFile);
}

void StopMusic()
{
  if (!gMusicOpen)
    return;
  gMusicPlaying = false;
  LogAudio("music-stop", -1, 0, gMusicFile);
}

void CloseMusic()
{
  if (!gMusicOpen)
    return;
  gMusicPlaying = false;
  gMusicOpen = false;
  LogAudio("music-close", -1, 0, gMusicFile);
  // Cleared only after logging, because the event takes its file name from here.
  gMusicFile.clear();
}

void SetMusicVolume(int volume)
{
  if (!gAudioOpen)
    return;
  LogAudio("music-volume", -1, volume, gMusicFile);
}

int GetMusicStatus()
{
  // Needs no open check: playing is set only while music is open, and closing clears it.
  return gMusicPlaying ? AUDIO_PLAYING : AUDIO_DONE;
}

}  // namespace plat

namespace plat::device {

bool GetMovieSoundFormat(int* rate, int* channels)
{
  if (!gAudioOpen)
    return false;
  *rate = gAudioRate;
  *channels = gAudioChannels;
  return true;
}

bool StartMovieSound()
{
  if (!gAudioOpen)
    return false;
  gMovieSoundOn = true;
  gMovieSoundFrames = 0;
  LogAudio("movie-sound-start");
  return true;
}

u32 QueueMovieSound(const s16*, u32 frames)
{
  if (!gMovieSoundOn)
    return 0;
  gMovieSoundFrames += frames;
  // Taking every frame lets the movie player's PassSoundLeft empty its buffer in one pass; the 0
  // above tells it to stop.
  return frames;
}

void StopMovieSound()
{
  if (!gMovieSoundOn)
    return;
  gMovieSoundOn = false;
  // The value is the number of frames queued since the last start.
  LogAudio("movie-sound-stop", -1, static_cast<int>(gMovieSoundFrames));
}

}  // namespace plat::device

namespace plat::headless {

const std::vector<AudioEvent>& AudioLog()
{
  // This is the live log, so later calls add to it and ClearAudioLog empties it under the caller.
  return gAudioLog;
}

void ClearAudioLog()
{
  gAudioLog.clear();
}

void FinishSample(int handle)
{
  // Checks the range itself instead of using GetVoicePtr, so it also works with the output closed,
  // and logs nothing.
  if (static_cast<unsigned>(handle) < AUDIO_HANDLES)
    gVoices[handle].playing = false;
}

void FinishMusic()
{
  gMusicPlaying = false;
}

void FailAudioOpen(bool fail)
{
  gFailAudioOpen = fail;
}

void ResetAudio()
{
  // Flags are cleared directly, not through CloseAudio, so no closing events are made. The rate
  // and channels may stay stale, as they are read only while the output is open.
  gAudioOpen = false;
  gFailAudioOpen = false;
  gMovieSoundOn = false;
  gMovieSoundFrames = 0;
  for (HeadlessVoice& voice : gVoices)
    voice = HeadlessVoice{};
  gMusicOpen = false;
  gMusicPlaying = false;
  gMusicFile.clear();
  gAudioLog.clear();
}

}  // namespace plat::headless
