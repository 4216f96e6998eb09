// draw_fixture.h -- a headless display for the drawing tests, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display.h"
#include "shell/shape.h"
#include "shell/shape_writer.h"

// Reads one pixel; 0xDEAD when the surface cannot be locked or (x, y) is outside it.
inline u16 PixelAt(plat::Surface* surface, int x, int y)
{
  if (x < 0 || y < 0 || x >= surface->Width() || y >= surface->Height())
    return 0xDEAD;
  plat::LockedRect locked;
  if (surface->Lock(nullptr, locked) != plat::DISPLAY_OK)
    return 0xDEAD;
  const u16 pixel = reinterpret_cast<const u16*>(locked.bits + size_t(y) * locked.pitch)[x];
  surface->Unlock();
  return pixel;
}

// Counts the pixels of rect that hold value.
inline int CountPixels(plat::Surface* surface, const plat::Rect& rect, u16 value)
{
  plat::LockedRect locked;
  if (surface->Lock(nullptr, locked) != plat::DISPLAY_OK)
    return -1;
  int n = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      n += reinterpret_cast<const u16*>(locked.bits + size_t(y) * locked.pitch)[x] == value;
  surface->Unlock();
  return n;
}

// A frame made in code: width x height pixels, all of one value unless filled otherwise.
struct TestFrame {
  s32 width, height;
  std::vector<u16> pixels;
  TestFrame(s32 w, s32 h, u16 value = 0x1234) : width(w), height(h), pixels(size_t(w) * h, value) {}
  u16& At(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// Writes the frames as one .s16 image (coded or raw) and loads it into table.
inline bool LoadTestShapes(std::vector<TestFrame>& frames, ShapeTable& table, bool compress = false)
{
  std::vector<ShapeFrameSource> sources;
  for (TestFrame& f : frames)
    sources.push_back(ShapeFrameSource{f.width, f.height, 0, 0, 0, 0, f.pixels.data(), compress});
  std::vector<u8> image;
  if (!WriteShapeImage(sources.data(), int(sources.size()), image))
    return false;
  return LoadShapesFromMemory(image.data(), image.size(), table) == 1;
}

// Opens the headless display (5-6-5, or 5-5-5) with padded rows, and starts the shape library.
class DrawTest : public ::testing::Test {
 protected:
  void OpenTestDisplay(bool force555 = false)
  {
    plat::DisplayOptions options;
    options.force555 = force555;
    options.pitchPaddingBytes = 6;   // catches code that assumes rows of width * 2
    ASSERT_EQ(plat::OpenDisplay(800, 600, 16, options), plat::DISPLAY_OK);
    format_ = force555 ? plat::PixelFormat::Rgb555 : plat::PixelFormat::Rgb565;
    ASSERT_EQ(InitShapeLib(force555 ? 1 : 0, plat::ColorKeyFor(format_)), 1);
  }
  std::unique_ptr<plat::Surface> MakeSurface(int w, int h, u16 fill = 0)
  {
    std::unique_ptr<plat::Surface> s;
    EXPECT_EQ(plat::CreateSurface(w, h, s), plat::DISPLAY_OK);
    if (s)
      s->Fill(nullptr, fill);
    return s;
  }
  void CloseTestDisplay()
  {
    if (plat::IsDisplayOpen())
      plat::CloseDisplay();
  }
  plat::PixelFormat format_ = plat::PixelFormat::Rgb565;
};

// The display and surfaces of start-up, the draw contexts, an empty dirty list, the fixed
// font (exact widths: 6 pixels a character, a 4 x 8 block at (x + 1, y + 3)).
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void FillPage(plat::Surface* page, u16 pixel) { page->Fill(nullptr, pixel); }
};
