// movie.h -- movies: the intro and the campaign's movies, played full screen in GM_MOVIE.
//
// PlayMovie pauses the music, switches to GM_MOVIE and plays a file of the movie folder
// centred on the screen over black until it ends or Esc or a mouse button's release stops
// it (F12, the quit key and closing the window end the program); then it puts the mode back
// and redraws. A missing or damaged file is logged, and the game goes on as if the movie
// had ended. The frame loop does not run meanwhile. Main thread only.
#pragma once

#include "platform/display.h"
#include "platform/movie.h"
#include "platform/types.h"
#include "platform/window.h"

constexpr int MOVIE_NAME_SIZE = 20;   // campaign files hold movie names in char[20]

extern s32 gQuickTimeReady;    // the movie player can be used
extern plat::Movie* gMovie;    // the movie playing, null none
extern s32 gMoviePlaying;      // the play loop runs
extern s32 gStreamPlaying;     // the second player's loop runs

// Start-up: 1 when movies can play; else every PlayMovie only switches modes and redraws.
u8 InitQuickTime();
// Plays name (a plain file name of the movie folder, matched without regard to case) and
// returns when it has ended or was stopped. Always 1.
u8 PlayMovie(const char* name);
// The play loop over a path; returns at once without the player.
void PlayQuickTimeMovie(const char* path);
// The second player, which no screen starts: plays path over black in GM_MOVIE_STREAM until
// it ends or a key or a left press stops it, then goes back to the mode before. A file it
// cannot open is logged and nothing changes.
void PlayMovieStream(const char* path);
// Shutdown: ends the play loop and frees the movie with its sound.
void StopMovie();

// Where a movie of width x height plays: centred on (400,300), and scaled down, keeping its
// shape, when it is larger than the screen.
plat::Rect GetMovieBox(s32 width, s32 height);

// The enter routine of both movie modes: one record over the whole screen keeps clicks from
// reaching the screen underneath.
void InitMovieScreen();
// The message procedures of GM_MOVIE and GM_MOVIE_STREAM.
void MovieProc(const plat::Message& message);
void MovieStreamProc(const plat::Message& message);
