// movies.h -- the data kit's movie step: the intro and the campaign's movies in cine/.
#pragma once

#include "platform/types.h"
#include "tools/art/movie_art.h"

// One movie of the kit. The campaign's script names the movies by these file names.
struct KitMovie {
    const char* name;   // plain file name, under 20 characters, ending in "avi"
    KitMovieScene scene;
    s32 width, height;
    s32 framesPerSecond;
    int pictures;
};

inline constexpr KitMovie KIT_MOVIES[] = {
    {"intro.avi", MOVIE_SCENE_INTRO, 640, 480, 10, 60},            // start-up and the start menu
    {"camp_open.avi", MOVIE_SCENE_OPENING, 480, 360, 10, 30},      // a block's opening movie
    {"camp_win.avi", MOVIE_SCENE_VICTORY, 480, 360, 10, 30},       // an outcome's victory movie
    {"camp_loss.avi", MOVIE_SCENE_DEFEAT, 480, 360, 10, 30},       // the lost outcome's movie
    {"camp_won.avi", MOVIE_SCENE_CAMPAIGN_WON, 480, 360, 10, 30},  // game over, campaign won
    {"camp_lost.avi", MOVIE_SCENE_CAMPAIGN_LOST, 480, 360, 10, 30},   // game over, campaign lost
};
constexpr s32 KIT_MOVIE_SOUND_RATE = 22050;

// Writes <programFolder>/cine/<name> for every kit movie, pictures and sound made here and
// encoded by the platform's movie writer. False (logged) when one cannot be written.
bool WriteKitMovies(const char* dataFolder, const char* programFolder);
