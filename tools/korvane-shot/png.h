// png.h -- an RGB picture written as a PNG file.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// rgb holds width * height pixels of three bytes, top row first. The file is written to a
// temporary name and renamed, so an older picture stays whole when the write fails.
bool WritePng(const std::string& path, int width, int height, const std::vector<u8>& rgb);
