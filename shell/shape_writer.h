// shape_writer.h -- writes .s16 shape images: the data kit's art and the tests' fixtures.
//
// Needs no display: pixels are given and written as 5-6-5, 0xF81F transparent.
#pragma once

#include <vector>

#include "platform/types.h"

// One frame to write: width * height pixels, row by row from the top.
struct ShapeFrameSource {
  s32 width = 0, height = 0;
  s32 xOffset = 0, yOffset = 0;
  s32 extraX = 0, extraY = 0;
  const u16* pixels = nullptr;
  bool compress = false;   // run-length code the frame
};

// Encodes count frames (1-1000, each side 1-4096) as a whole .s16 image into out.
// False, with out emptied, for a bad count or frame.
bool WriteShapeImage(const ShapeFrameSource* frames, int count, std::vector<u8>& out);
// Writes the image to path through a temporary file; false when encoding or writing failed.
bool SaveShapeFile(const char* path, const ShapeFrameSource* frames, int count);
