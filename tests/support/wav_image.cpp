// wav_image.cpp -- small RIFF/WAVE images made in code.
#include "tests/support/wav_image.h"

#include <cstring>

// Lays out a WAV header and zeroed sample data in a byte vector. The Put functions write the
// lowest byte first whatever the machine's own order, and at() throws when an offset lies past the
// end. Tests can use them with the header's offsets to alter single fields.
void PutLe32(std::vector<u8>& image, size_t at, u32 value)
{
  for (int i = 0; i < 4; ++i)
    image.at(at + i) = static_cast<u8>(value >> (8 * i));
}

void PutLe16(std::vector<u8>& image, size_t at, u16 value)
{
  image.at(at) = static_cast<u8>(value);
  image.at(at + 1) = static_cast<u8>(value >> 8);
}

std::vector<u8> MakeWavImage(int sampleCount, int rate, int bits, int channels)
{
  // Bytes for one sample across all channels: 16 bits and 2 channels give 4, so 100 samples make
  // 400 data bytes and a 444-byte image.
  const u32 blockAlign = static_cast<u32>(channels * bits / 8);
  const u32 dataSize = static_cast<u32>(sampleCount) * blockAlign;
  std::vector<u8> image(44 + dataSize, 0);
  std::memcpy(image.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
  PutLe32(image, WAV_RIFF_SIZE_AT, 36 + dataSize);
  std::memcpy(image.data() + 8, "WAVE", 4);
  std::memcpy(image.data() + WAV_FMT_AT, "fmt ", 4);
  PutLe32(image, 16, 16);
  PutLe16(image, WAV_FORMAT_TAG_AT, 1);
  PutLe16(image, 22, static_cast<u16>(channels));
  PutLe32(image, 24, static_cast<u32>(rate));
  PutLe32(image, 28, static_cast<u32>(rate) * blockAlign);
  PutLe16(image, 32, static_cast<u16>(blockAlign));
  PutLe16(image, 34, static_cast<u16>(bits));
  std::memcpy(image.data() + WAV_DATA_AT, "data", 4);
  PutLe32(image, WAV_DATA_SIZE_AT, dataSize);
  return image;
}
