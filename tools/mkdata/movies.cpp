// movies.cpp -- the kit's movies: each scene's pictures and sound, encoded as an AVI.
#include "tools/mkdata/movies.h"

#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/movie_writer.h"
#include "tools/mkdata/sounds.h"

// Once the writer exists, every path runs through FinishMovieFile; a failure only clears written,
// which ends the picture loop.
static bool WriteKitMovie(const std::string& folder, const KitMovie& movie)
{
    const std::string path = folder + movie.name;
    plat::MovieWriter* writer = plat::BeginMovieFile(path.c_str(), movie.width, movie.height,
                                                     movie.framesPerSecond, KIT_MOVIE_SOUND_RATE);
    if (writer == nullptr)
        return false;
    const std::vector<s16> sound =
        MakeKitMovieSound(movie.scene, double(movie.pictures) / double(movie.framesPerSecond));
    bool written = plat::AddMovieSound(writer, sound.data(), sound.size());
    const KitMovieArt art(movie.scene, movie.width, movie.height);
    for (int index = 0; index < movie.pictures && written; ++index) {
        const Canvas picture = art.Picture(index, movie.pictures);
        // The last argument is the length of a row in bytes, two for each pixel: 1280 for a width
        // of 640.
        written = plat::AddMoviePicture(writer, picture.Pixels(), picture.Width() * 2);
    }
    // FinishMovieFile stands first because && would skip it after a failed write.
    return plat::FinishMovieFile(writer) && written;
}

// The data folder is not used, but the parameter stays so that the function fits mkdata's step
// table.
bool WriteKitMovies(const char*, const char* programFolder)
{
    const std::string folder = std::string(programFolder) + "/cine/";
    if (!plat::MakeFolder(folder.c_str()))
        return false;
    for (const KitMovie& movie : KIT_MOVIES) {
        if (!WriteKitMovie(folder, movie)) {
            DebugPrint("ERROR : mkdata cannot write the movie %s \n", movie.name);
            return false;
        }
    }
    DebugPrint("mkdata : %zu movies \n", std::size(KIT_MOVIES));
    return true;
}
