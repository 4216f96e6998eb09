// png.cpp -- PNG encoding through zlib: each row takes the filter whose output sums
// smallest, which keeps the flat panels and gradients of the screens small.
#include "tools/korvane-shot/png.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// PNG wants the highest byte first, so the shifts run 24, 16, 8, 0: 640 (0x280) goes out as 00 00
// 02 80 on any host.
void PutU32(std::vector<u8>* out, u32 value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    out->push_back(u8(value >> shift));
}

void PutChunk(std::vector<u8>* out, const char type[4], const std::vector<u8>& data)
{
  PutU32(out, u32(data.size()));
  // Taken after the length is written, because the checksum covers the type and the data but not
  // the length.
  const size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  const uLong crc = crc32(0, out->data() + start, uInt(out->size() - start));
  PutU32(out, u32(crc));
}

int Paeth(int a, int b, int c)
{
  // With a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is returned. Ties
  // go to a, then b, then c; a decoder repeats this choice, so the order must stay.
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc)
    return a;
  return pb <= pc ? b : c;
}

// One row filtered each way; the kind with the smallest sum of signed bytes wins.
void FilterRow(const u8* row, const u8* above, size_t bytes, std::vector<u8>* out)
{
  std::vector<u8> best, trial(bytes + 1);
  long bestSum = -1;
  for (int kind = 0; kind <= 4; ++kind) {
    trial[0] = u8(kind);
    long sum = 0;
    for (size_t i = 0; i < bytes; ++i) {
      // Three bytes back is the same channel of the pixel to the left. Neighbours outside the
      // picture count as 0.
      const int a = i >= 3 ? row[i - 3] : 0;
      const int b = above != nullptr ? above[i] : 0;
      const int c = i >= 3 && above != nullptr ? above[i - 3] : 0;
      int predicted = 0;
      switch (kind) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = Paeth(a, b, c); break;
        default: break;
      }
      // The difference wraps modulo 256 and a decoder's addition wraps it back: 5 - 10 is stored
      // as 251 and adds 5 to the sum.
      const u8 value = u8(row[i] - predicted);
      trial[i + 1] = value;
      sum += value < 128 ? value : 256 - value;
    }
    // -1 means no filter tried yet; on equal sums the lower kind stays.
    if (bestSum < 0 || sum < bestSum) {
      bestSum = sum;
      best = trial;
    }
  }
  out->insert(out->end(), best.begin(), best.end());
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<u8>& rgb)
{
  const size_t rowBytes = size_t(width) * 3;
  // FilterRow reads whole rows without a bounds check and relies on this exact size.
  if (width <= 0 || height <= 0 || rgb.size() != rowBytes * size_t(height))
    return false;
  std::vector<u8> filtered;
  filtered.reserve((rowBytes + 1) * size_t(height));
  for (int y = 0; y < height; ++y)
    FilterRow(&rgb[rowBytes * size_t(y)], y > 0 ? &rgb[rowBytes * size_t(y - 1)] : nullptr, rowBytes, &filtered);
  uLongf packedSize = compressBound(uLong(filtered.size()));
  std::vector<u8> packed(packedSize);
  if (compress2(packed.data(), &packedSize, filtered.data(), uLong(filtered.size()), 9) != Z_OK)
    return false;
  // compress2 has replaced the worst-case bound in packedSize with the length actually used.
  packed.resize(packedSize);

  static const u8 SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<u8> file(SIGNATURE, SIGNATURE + 8);
  std::vector<u8> header;
  PutU32(&header, u32(width));
  PutU32(&header, u32(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, filters, no interlace
  PutChunk(&file, "IHDR", header);
  PutChunk(&file, "IDAT", packed);
  PutChunk(&file, "IEND", {});

  const std::string temporary = path + ".part";
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr)
    return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first so that the file is closed even after a short write, and its result counts
  // because buffered bytes may fail only there. Renaming last leaves an earlier picture at path
  // untouched when writing fails.
  if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
