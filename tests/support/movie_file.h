// movie_file.h -- small movies made in code for the movie tests.
#pragma once

#include <string>

#include "platform/types.h"

// The colour (8-bit channels) of every pixel of picture index of a test movie: its first
// half of pictures is red, the rest blue, so a reader can tell where playing stopped.
struct TestMovieColour {
  u8 r, g, b;
};
TestMovieColour TestMoviePictureColour(int index, int pictures);

// Writes an AVI of pictures width x height at framesPerSecond through the movie writer,
// with a steady tone at soundRate (mono) lasting as long as the pictures, or silent for 0.
bool WriteTestMovie(const std::string& path, s32 width, s32 height, s32 framesPerSecond,
                    int pictures, s32 soundRate);
