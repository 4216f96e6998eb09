// damaged_images.cpp -- the fixed table of damaged variants.
#include "tests/support/damaged_images.h"

#include <cstdio>

// Makes a repeatable list of damaged copies of a valid file image. MakeDamagedImages adds cuts,
// then longer copies, then field overwrites, then random damage, each with a text that tells a
// failing test which variant it was. TestRandom supplies the random choices from a single state,
// so the same arguments give the same list.
u32 TestRandom::Next()
{
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

int TestRandom::Below(int bound)
{
  // A bound of 0 or less returns 0 without advancing the generator.
  return bound > 0 ? static_cast<int>(Next() % static_cast<u32>(bound)) : 0;
}

namespace {

std::string Describe(const char* format, unsigned a, unsigned b = 0)
{
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

void AddCut(std::vector<DamagedImage>& out, const std::vector<u8>& image, size_t length)
{
  out.push_back({Describe("cut to %u bytes", unsigned(length)),
                 std::vector<u8>(image.begin(), image.begin() + static_cast<long>(length))});
}

}  // namespace

std::vector<DamagedImage> MakeDamagedImages(const std::vector<u8>& image,
                                            const std::vector<DamageRange>& fields, u32 seed,
                                            size_t longCut, int randomCount)
{
  std::vector<DamagedImage> out;
  // Xorshift never leaves state 0, so seed 0 is replaced by 1. Cuts and random damage draw from
  // this one generator, and an added draw changes the random variants after it.
  TestRandom random{seed != 0 ? seed : 1};
  const size_t size = image.size();
  // Cuts.
  if (size <= longCut) {
    // Stops at size - 1, because the full length would be the undamaged image.
    for (size_t length = 0; length < size; ++length)
      AddCut(out, image, length);
  } else {
    for (size_t length = 0; length < 64; ++length)
      AddCut(out, image, length);
    for (size_t length = size - 64; length < size; ++length)
      AddCut(out, image, length);
    // Samples the middle, lengths 64 to size - 65, between the two runs above; a length may come
    // up twice. The default longCut keeps size above 1024 here, so the subtractions cannot wrap.
    for (int i = 0; i < 64; ++i)
      AddCut(out, image, 64 + static_cast<size_t>(random.Below(static_cast<int>(size - 128))));
  }
  // Bytes past the end.
  for (size_t extra : {size_t(1), size_t(4)}) {
    std::vector<u8> longer = image;
    longer.resize(size + extra, 0x5A);
    out.push_back({Describe("%u bytes past the end", unsigned(extra)), longer});
  }
  // Field overwrites with extreme values.
  static const u32 kValues[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 1};
  for (const DamageRange& range : fields) {
    for (size_t at = range.begin; at < range.end && at < size; ++at) {
      for (int width : {1, 2, 4}) {
        // Near the end of the image only the narrower widths still fit.
        if (at + size_t(width) > size)
          continue;
        for (u32 value : kValues) {
          // The narrow forms of each extreme: 0xFF / 0x7F / 0x80, 0xFFFF / 0x7FFF / 0x8000.
          const int shift = 32 - 8 * width;
          // The two sign-edge values are shifted down, as a mask would lose their top bit: for 16
          // bits 0x7FFFFFFF becomes 0x7FFF, not 0xFFFF. Width 4 skips the mask because shifting a
          // 32-bit 1 by 32 is undefined.
          const u32 narrow = (value == 0x7FFFFFFFu || value == 0x80000000u) ? value >> shift
                             : (width == 4 ? value : value & ((1u << (8 * width)) - 1));
          std::vector<u8> bytes = image;
          // Written low byte first: 0x7FFF at offset 40 puts FF at 40 and 7F at 41.
          for (int i = 0; i < width; ++i)
            bytes[at + size_t(i)] = static_cast<u8>(narrow >> (8 * i));
          // An overwrite that changes nothing leaves a valid image, which is no damaged variant.
          if (bytes == image)
            continue;
          out.push_back({Describe("%u-bit 0x%x", unsigned(8 * width), narrow) + Describe(" at %u", unsigned(at)),
                         std::move(bytes)});
        }
      }
    }
  }
  // Random damage anywhere.
  for (int i = 0; i < randomCount && size > 0; ++i) {
    std::vector<u8> bytes = image;
    const int hits = 1 + random.Below(4);
    for (int h = 0; h < hits; ++h)
      bytes[static_cast<size_t>(random.Below(static_cast<int>(size)))] = static_cast<u8>(random.Next());
    out.push_back({Describe("random damage %u", unsigned(i)), std::move(bytes)});
  }
  return out;
}
