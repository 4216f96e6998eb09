// sound.cpp -- the WAV image check shared by both audio backends.
//
// A sample image comes from the data kit or a user's file, so it is walked chunk by chunk
// and every size is checked against the image before anything is read.
#include <cstring>

#include "platform/sound.h"

namespace plat {

constexpr u16 WAV_FORMAT_PCM = 1;
constexpr u32 WAV_FMT_MIN_SIZE = 16;
// Rates a sound card plays. Outside them the mixer's conversion to the output rate either
// overflows its sizes or grows a short file a thousandfold.
constexpr u32 WAV_RATE_MIN = 4000;
constexpr u32 WAV_RATE_MAX = 384000;

static u32 ReadLe32(const u8* p)
{
  return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}

static u16 ReadLe16(const u8* p)
{
  return static_cast<u16>(p[0] | p[1] << 8);
}

static bool IsValidWavFormat(const u8* fmt, u32 size)
{
  if (size < WAV_FMT_MIN_SIZE)
    return false;
  const u16 tag = ReadLe16(fmt);
  const u16 channels = ReadLe16(fmt + 2);
  const u32 rate = ReadLe32(fmt + 4);
  const u16 blockAlign = ReadLe16(fmt + 12);
  const u16 bits = ReadLe16(fmt + 14);
  if (tag != WAV_FORMAT_PCM || (channels != 1 && channels != 2) || (bits != 8 && bits != 16))
    return false;
  return rate >= WAV_RATE_MIN && rate <= WAV_RATE_MAX && blockAlign == channels * (bits / 8);
}

bool IsValidWavImage(const void* image, u32 size)
{
  const u8* bytes = static_cast<const u8*>(image);
  if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0
      || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return false;
  const u32 riffSize = ReadLe32(bytes + 4);
  if (riffSize < 4 || riffSize > size - 8)
    return false;
  const u32 end = 8 + riffSize;
  bool hasFormat = false;
  bool hasData = false;
  u32 at = 12;
  while (end - at >= 8) {
    const u8* chunk = bytes + at;
    const u32 chunkSize = ReadLe32(chunk + 4);
    if (chunkSize > end - at - 8)
      return false;   // the chunk runs past the image
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!IsValidWavFormat(chunk + 8, chunkSize))
        return false;
      hasFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!hasFormat)
        return false;   // samples before their format cannot be read
      hasData = true;
    }
    // Chunks are padded to even sizes; the pad of the last one may be missing.
    const u32 step = 8 + chunkSize + (chunkSize & 1);
    if (step > end - at)
      break;
    at += step;
  }
  return hasFormat && hasData;
}

}  // namespace plat
