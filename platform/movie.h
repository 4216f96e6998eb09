// movie.h -- movie files (AVI) played into a box of a surface, with their sound.
//
// Decoding runs on the caller's thread, the main one: ServiceMovie draws every picture that
// has fallen due, scaled to the box, and queues the sound a little ahead on the audio
// output, which plays it in place of the music until CloseMovie. The file is read through a
// read-only mapping and every size and time in it is checked: a damaged file is refused by
// OpenMovie or ends the movie early, and is never read past its end.
#pragma once

#include "platform/display.h"
#include "platform/types.h"

namespace plat {

constexpr s32 MOVIE_MAX_SIDE = 4096;

struct Movie;

// True when the libraries can read AVI files; else every OpenMovie fails.
bool InitMovies();

// Opens an AVI file and decodes its first picture, whose size goes to width and height.
// nullptr when the file is missing or empty, is no AVI, holds no video the libraries can
// decode, has a side of 0 or above MOVIE_MAX_SIDE, or ends before its first picture.
Movie* OpenMovie(const char* path, s32* width, s32* height);
// Why the last OpenMovie failed, or why the movie that ended last ended early; "" if neither.
const char* GetMovieError();

// Starts the movie's clock and its sound. Every picture is scaled to box, which must lie
// inside target; false (nothing starts) when it does not, or when the movie already runs.
bool StartMovie(Movie* movie, Surface* target, const Rect& box);
// Draws the pictures due by now into the box (the caller holds its draw lock) and keeps the
// sound queued ahead. Does nothing before StartMovie or once the movie is done.
void ServiceMovie(Movie* movie);
// Milliseconds until the next picture falls due; 0 when one is due or the movie is done.
u32 GetMovieWaitMs(const Movie* movie);
// Every picture was shown for its time and the sound has played out, or a damaged part of
// the file ended the movie (GetMovieError says which).
bool IsMovieDone(const Movie* movie);
s32 GetMoviePicturesShown(const Movie* movie);

// Stops the sound and frees the movie; nullptr does nothing.
void CloseMovie(Movie* movie);

}  // namespace plat
