// movie_file.cpp -- test movies: flat pictures in two colours and a tone.
#include "tests/support/movie_file.h"

#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/movie_writer.h"

// Makes movies whose content can be worked out from the picture index alone, so a test can compare
// what it reads back with TestMoviePictureColour. The halving is integer division: of 5 pictures,
// 0 and 1 are red and 2 to 4 are blue.
TestMovieColour TestMoviePictureColour(int index, int pictures)
{
  return index < pictures / 2 ? TestMovieColour{220, 30, 30} : TestMovieColour{30, 30, 220};
}

bool WriteTestMovie(const std::string& path, s32 width, s32 height, s32 framesPerSecond,
                    int pictures, s32 soundRate)
{
  plat::MovieWriter* writer = plat::BeginMovieFile(path.c_str(), width, height, framesPerSecond, soundRate);
  if (writer == nullptr)
    return false;
  if (soundRate != 0) {
    // Multiplying before dividing keeps the length right when the rate is no multiple of the frame
    // rate: 22050 * 10 / 12 gives 18375 samples.
    const size_t count = static_cast<size_t>(soundRate) * static_cast<size_t>(pictures) / framesPerSecond;
    std::vector<s16> tone(count);
    for (size_t i = 0; i < count; ++i)
      tone[i] = static_cast<s16>(8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * double(i) / soundRate));
    plat::AddMovieSound(writer, tone.data(), tone.size());
  }
  std::vector<u16> pixels(static_cast<size_t>(width) * height);
  for (int index = 0; index < pictures; ++index) {
    const TestMovieColour colour = TestMoviePictureColour(index, pictures);
    pixels.assign(pixels.size(), plat::PackRgb(plat::PixelFormat::Rgb565, colour.r, colour.g, colour.b));
    // The last argument is the row length in bytes, two for each Rgb565 pixel.
    plat::AddMoviePicture(writer, pixels.data(), width * 2);
  }
  return plat::FinishMovieFile(writer);
}
