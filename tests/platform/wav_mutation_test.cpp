// wav_mutation_test.cpp -- the wave image check fed damaged images: it never reads past
// the image, and whatever it accepts has a PCM format and its samples inside the image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "tests/support/damaged_images.h"
#include "tests/support/wav_image.h"

namespace {

u32 Le32(const std::vector<u8>& b, size_t at)
{
  return u32(b[at]) | u32(b[at + 1]) << 8 | u32(b[at + 2]) << 16 | u32(b[at + 3]) << 24;
}

u16 Le16(const std::vector<u8>& b, size_t at)
{
  return u16(b[at] | b[at + 1] << 8);
}

// What an accepted image promises the players: within the RIFF size, a "fmt " chunk of
// PCM with 1-2 channels and 8 or 16 bits, and a "data" chunk that ends inside the image.
bool KeepsItsPromises(const std::vector<u8>& b)
{
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return false;
  const u64 end = 8 + u64(Le32(b, 4));
  if (end > b.size())
    return false;
  bool format = false;
  bool data = false;
  for (u64 at = 12; at + 8 <= end;) {
    const u64 size = Le32(b, size_t(at) + 4);
    if (at + 8 + size > end)
      return false;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      const size_t f = size_t(at) + 8;
      const u16 channels = Le16(b, f + 2);
      const u16 bits = Le16(b, f + 14);
      format = size >= 16 && Le16(b, f) == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16);
      if (!format)
        return false;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      data = format;
    }
    at += 8 + size + (size & 1);
  }
  return format && data;
}

// A stereo 8-bit image with an odd-sized chunk (and its pad byte) before the samples.
std::vector<u8> MakeImageWithListChunk()
{
  const std::vector<u8> plain = MakeWavImage(30, 11025, 8, 2);
  std::vector<u8> image(plain.begin(), plain.begin() + long(WAV_DATA_AT));
  const u8 list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  image.insert(image.end(), list, list + sizeof list);
  image.insert(image.end(), plain.begin() + long(WAV_DATA_AT), plain.end());
  PutLe32(image, WAV_RIFF_SIZE_AT, u32(image.size() - 8));
  return image;
}

TEST(WavMutation, DamagedImagesAreRefusedOrKeepTheirPromises)
{
  struct Base { const char* what; std::vector<u8> image; size_t fieldsEnd; };
  const std::vector<Base> bases = {
      {"mono 16-bit", MakeWavImage(24), WAV_DATA_SIZE_AT + 4},
      {"stereo 8-bit with a list chunk", MakeImageWithListChunk(), WAV_DATA_SIZE_AT + 4 + 12},
  };
  u32 seed = 0xAF1;
  for (const Base& base : bases) {
    ASSERT_TRUE(plat::IsValidWavImage(base.image.data(), u32(base.image.size()))) << base.what;
    int accepted = 0;
    for (const DamagedImage& v : MakeDamagedImages(base.image, {{0, base.fieldsEnd}}, seed++)) {
      // Each variant in a buffer of its own exact size: a read past it is reported.
      const std::vector<u8> bytes = v.bytes;
      if (!plat::IsValidWavImage(bytes.empty() ? nullptr : bytes.data(), u32(bytes.size())))
        continue;
      ++accepted;
      EXPECT_TRUE(KeepsItsPromises(bytes)) << base.what << ": " << v.what;
    }
    EXPECT_GT(accepted, 0) << base.what;   // harmless damage (a sample, a trailing byte) passes
  }
}

}  // namespace
