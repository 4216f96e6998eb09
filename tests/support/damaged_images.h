// damaged_images.h -- damaged variants of a valid file image, for the reader tests.
//
// The variants are fixed for a seed: cuts (every length of a short image, a sample of a
// long one), a few bytes past the end, and overwrites of 8, 16 and 32 bits with extreme
// values at every offset of the given ranges, then random bytes at random places.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

// A small xorshift generator: the same sequence on every host, unlike rand().
struct TestRandom {
  u32 state;
  u32 Next();
  int Below(int bound);   // 0 .. bound-1
};

struct DamagedImage {
  std::string what;   // "cut 17", "u16 0x7fff at 40", ...
  std::vector<u8> bytes;
};

struct DamageRange {
  size_t begin;   // the offsets [begin, end) get every overwrite
  size_t end;
};

// longCut: images above this size are cut at a sample of lengths, not at every one.
// randomCount: variants with 1-4 random bytes overwritten anywhere.
std::vector<DamagedImage> MakeDamagedImages(const std::vector<u8>& image,
                                            const std::vector<DamageRange>& fields, u32 seed,
                                            size_t longCut = 1024, int randomCount = 64);
