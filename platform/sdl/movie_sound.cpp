// movie_sound.cpp -- a movie's sound on the mixer's output, in place of the music.
//
// The main thread writes into a ring that the mixer's audio thread reads. One writer and one
// reader: each index is atomic and moved only by its own side, so no lock is needed. The ring
// exists only between StartMovieSound and StopMovieSound; hooking and unhooking the music
// take the mixer's own lock, so the audio thread never sees it half made.
#include <atomic>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/device.h"

namespace plat::device {

namespace {

constexpr u32 RING_SECONDS = 2;

std::vector<s16> gRing;           // a power of two samples long
u32 gRingMask = 0;
u32 gChannels = 0;
std::atomic<u32> gRingRead{0};    // moved by the audio thread
std::atomic<u32> gRingWrite{0};   // moved by the main thread
bool gMovieSoundOn = false;

void MixMovieSound(void*, Uint8* stream, int length)
{
  s16* out = reinterpret_cast<s16*>(stream);
  const u32 wanted = static_cast<u32>(length) / sizeof(s16);
  const u32 read = gRingRead.load(std::memory_order_relaxed);
  const u32 available = gRingWrite.load(std::memory_order_acquire) - read;
  const u32 count = available < wanted ? available : wanted;
  for (u32 i = 0; i < count; ++i)
    out[i] = gRing[(read + i) & gRingMask];
  std::memset(out + count, 0, (wanted - count) * sizeof(s16));   // running dry plays silence
  gRingRead.store(read + count, std::memory_order_release);
}

}  // namespace

bool GetMovieSoundFormat(int* rate, int* channels)
{
  int frequency = 0;
  Uint16 format = 0;
  int outChannels = 0;
  if (Mix_QuerySpec(&frequency, &format, &outChannels) == 0 || format != AUDIO_S16SYS)
    return false;
  *rate = frequency;
  *channels = outChannels;
  return true;
}

bool StartMovieSound()
{
  int rate = 0;
  int channels = 0;
  if (gMovieSoundOn || !GetMovieSoundFormat(&rate, &channels) || rate <= 0 || channels <= 0)
    return false;
  u32 size = 1;
  while (size < RING_SECONDS * static_cast<u32>(rate) * static_cast<u32>(channels))
    size <<= 1;
  gRing.assign(size, 0);
  gRingMask = size - 1;
  gRingRead.store(0);
  gRingWrite.store(0);
  gChannels = static_cast<u32>(channels);
  Mix_HookMusic(MixMovieSound, nullptr);
  gMovieSoundOn = true;
  return true;
}

u32 QueueMovieSound(const s16* samples, u32 frames)
{
  if (!gMovieSoundOn || samples == nullptr)
    return 0;
  const u32 write = gRingWrite.load(std::memory_order_relaxed);
  const u32 room = static_cast<u32>(gRing.size()) - (write - gRingRead.load(std::memory_order_acquire));
  const u32 taken = frames < room / gChannels ? frames : room / gChannels;
  const u32 count = taken * gChannels;
  for (u32 i = 0; i < count; ++i)
    gRing[(write + i) & gRingMask] = samples[i];
  gRingWrite.store(write + count, std::memory_order_release);
  return taken;
}

void StopMovieSound()
{
  if (!gMovieSoundOn)
    return;
  Mix_HookMusic(nullptr, nullptr);   // returns once the audio thread has left the hook
  gMovieSoundOn = false;
  gRing.clear();
  gRingMask = 0;
}

}  // namespace plat::device
