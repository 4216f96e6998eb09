// art_member.h -- one drawn shape file: its member name and its frames.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "tools/art/canvas.h"

struct ArtFrame {
  Canvas canvas;
  s32 xOffset = 0, yOffset = 0;
  s32 extraX = 0, extraY = 0;
};

struct ArtShapeFile {
  std::string name;
  std::vector<ArtFrame> frames;
};

// Encodes the frames as a .s16 image; false for an empty or bad file.
bool EncodeArtShapeFile(const ArtShapeFile& file, std::vector<u8>& out);
