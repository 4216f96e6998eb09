// shape_writer.cpp -- encodes frames as a .s16 image (raw or run-length) and saves it.
#include "shell/shape_writer.h"

#include <cstring>

#include "platform/debug_log.h"
#include "platform/files.h"
#include "shell/shape.h"

// The low byte goes out first, so 0xF81F is stored as 1F F8 whatever the host's byte order.
static void PutU16(std::vector<u8>& out, u16 value)
{
  out.push_back(u8(value));
  out.push_back(u8(value >> 8));
}

// Runs of at most 255 equal pixels, running on across rows as the reader expects.
static void EncodeShapeRuns(const u16* pixels, size_t total, std::vector<u8>& out)
{
  size_t i = 0;
  while (i < total) {
    size_t run = 1;
    // The bound is tested before pixels[i + run] is read. The count must fit one byte, so 600
    // equal pixels become runs of 255, 255 and 90, nine bytes in all.
    while (i + run < total && run < 255 && pixels[i + run] == pixels[i])
      ++run;
    out.push_back(u8(run));
    PutU16(out, pixels[i]);
    i += run;
  }
}

// Rejecting sides below 1 here keeps a negative size from turning huge in the caller's size_t
// casts.
static bool IsShapeFrameSourceValid(const ShapeFrameSource& f)
{
  return f.pixels != nullptr && f.width > 0 && f.height > 0 && f.width <= MAX_SHAPE_SIDE
         && f.height <= MAX_SHAPE_SIDE;
}

bool WriteShapeImage(const ShapeFrameSource* frames, int count, std::vector<u8>& out)
{
  // Emptied first and filled only once every frame has encoded, so a failure never leaves a
  // partial image.
  out.clear();
  if (frames == nullptr || count < 1 || count > MAX_SHAPE_FRAMES) {
    DebugPrint("ERROR : WriteShapeImage %d frames \n", count);
    return false;
  }
  // Pixel data collects apart from the headers, which precede it in the image but need each
  // frame's encoded size.
  std::vector<u8> data;
  std::vector<ShapeFileHeader> headers(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const ShapeFrameSource& f = frames[i];
    if (!IsShapeFrameSourceValid(f)) {
      DebugPrint("ERROR : WriteShapeImage frame %d is %d x %d \n", i, f.width, f.height);
      return false;
    }
    // At 4096 x 4096, the worst run-length case is 50,331,648 bytes, which fits the u32 dataSize.
    const size_t before = data.size(), total = size_t(f.width) * size_t(f.height);
    if (f.compress) {
      EncodeShapeRuns(f.pixels, total, data);
    } else {
      for (size_t p = 0; p < total; ++p)
        PutU16(data, f.pixels[p]);
    }
    ShapeFileHeader& h = headers[size_t(i)];
    h = ShapeFileHeader{f.width, f.height, f.xOffset, f.yOffset, f.extraX, f.extraY, 0,
                        u32(data.size() - before), f.compress ? 1u : 0u, 0};
  }
  const u32 frameCount = u32(count);
  // With two frames the pixel data starts at byte 4 + 2 * 40 = 84.
  out.resize(4 + headers.size() * sizeof(ShapeFileHeader));
  std::memcpy(out.data(), &frameCount, 4);
  std::memcpy(out.data() + 4, headers.data(), headers.size() * sizeof(ShapeFileHeader));
  out.insert(out.end(), data.begin(), data.end());
  return true;
}

bool SaveShapeFile(const char* path, const ShapeFrameSource* frames, int count)
{
  std::vector<u8> image;
  // Encoding finishes before the path is touched, so a bad frame leaves an existing file as it
  // was.
  if (path == nullptr || !WriteShapeImage(frames, count, image))
    return false;
  if (!plat::ReplaceFile(path, image.data(), image.size())) {
    DebugPrint("ERROR : SaveShapeFile cannot write %s \n", path);
    return false;
  }
  return true;
}
