// movie_art.h -- the pictures of the kit's movies: the intro and the campaign's scenes.
//
// Each scene is a short animation drawn from flat shapes over a background drawn once, so
// a movie of a hundred pictures costs little more than one. The same scene, size and
// picture number always give the same pixels.
#pragma once

#include "tools/art/canvas.h"

enum KitMovieScene : int {
  MOVIE_SCENE_INTRO,           // armour on the ridge at dawn, then the title
  MOVIE_SCENE_OPENING,         // the theatre map, where the two sides' arrows meet
  MOVIE_SCENE_VICTORY,         // a flag raised on a hill
  MOVIE_SCENE_DEFEAT,          // burning wrecks under smoke
  MOVIE_SCENE_CAMPAIGN_WON,    // a star in turning rays
  MOVIE_SCENE_CAMPAIGN_LOST,   // a lone tank as the light fails
  MOVIE_SCENE_COUNT
};

class KitMovieArt {
 public:
  KitMovieArt(KitMovieScene scene, int width, int height);
  // Picture index of pictures (0 .. pictures - 1).
  Canvas Picture(int index, int pictures) const;

 private:
  KitMovieScene scene_;
  Canvas background_;
  std::vector<int> crest_;   // the near ground's top, by column
};
