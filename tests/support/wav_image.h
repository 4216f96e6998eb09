// wav_image.h -- small RIFF/WAVE images made in code, for sound tests.
#pragma once

#include <vector>

#include "platform/types.h"

// A PCM image of sampleCount silent samples: "RIFF", "WAVE", a 16-byte "fmt " and "data".
std::vector<u8> MakeWavImage(int sampleCount, int rate = 22050, int bits = 16, int channels = 1);
// Offsets into MakeWavImage's layout.
constexpr size_t WAV_RIFF_SIZE_AT = 4;
constexpr size_t WAV_FMT_AT = 12;
constexpr size_t WAV_FORMAT_TAG_AT = 20;
constexpr size_t WAV_DATA_AT = 36;
constexpr size_t WAV_DATA_SIZE_AT = 40;
void PutLe32(std::vector<u8>& image, size_t at, u32 value);
void PutLe16(std::vector<u8>& image, size_t at, u16 value);
