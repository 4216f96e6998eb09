// movie_writer.h -- writes AVI movie files (MPEG-4 pictures, MPEG audio sound) for the data
// kit and the tests. The same pictures and sound always give the same bytes.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace plat {

struct MovieWriter;

// A movie of width x height pictures (even sides, 16-4096) at framesPerSecond (1-60), with
// mono sound at soundRate (22050, 44100 or 48000), or silent for 0. nullptr on a bad size,
// rate or library failure. Nothing is written until FinishMovieFile.
MovieWriter* BeginMovieFile(const char* path, s32 width, s32 height, s32 framesPerSecond, s32 soundRate);
// The next picture: width x height 5-6-5 pixels, rows pitchBytes apart.
bool AddMoviePicture(MovieWriter* writer, const u16* pixels, s32 pitchBytes);
// More 16-bit mono samples; any number, at any time before FinishMovieFile.
bool AddMovieSound(MovieWriter* writer, const s16* samples, size_t count);
// Finishes the file and frees the writer. The file replaces path only when every step
// worked; false otherwise (path is then left as it was).
bool FinishMovieFile(MovieWriter* writer);

}  // namespace plat
