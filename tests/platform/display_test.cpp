// Tests of the surfaces and the blitter: rectangles, colour key, mirroring, stretching,
// fills, locks, the flipping primary, presenting, and injected faults.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/headless/harness.h"
#include "tests/support/surface_pixels.h"

using namespace plat;

namespace {

// Every test starts with an open 800 x 600, 16-bit display in the default format. A test that
// needs other options calls OpenWith again in its body, which closes this display and opens a new
// one.
struct DisplayFixture : ::testing::Test {
  void SetUp() override { OpenWith(DisplayOptions{}); }
  void TearDown() override
  {
    // An injected fault stays armed until its count is used up, so a leftover one would fail an
    // operation in the next test.
    ClearDisplayFaults();
    CloseDisplay();
    headless::Reset();
  }
  void OpenWith(const DisplayOptions& options)
  {
    headless::Reset();
    ClearDisplayFaults();
    CloseDisplay();
    // A failed ASSERT leaves only this function. When a test body calls OpenWith, the body runs on
    // after the failure.
    ASSERT_EQ(OpenDisplay(800, 600, 16, options), DISPLAY_OK);
  }
};

// A fatal ASSERT needs a function that returns void, so a failed creation is recorded by EXPECT
// and the caller gets whatever pointer CreateSurface left.
std::unique_ptr<Surface> MakeSurface(s32 w, s32 h)
{
  std::unique_ptr<Surface> surface;
  EXPECT_EQ(CreateSurface(w, h, surface), DISPLAY_OK);
  return surface;
}

u16 ReadPixel(Surface* surface, s32 x, s32 y)
{
  // Locking a one-pixel rectangle makes locked.bits point straight at the pixel, so no pitch
  // arithmetic is needed.
  const Rect one{x, y, x + 1, y + 1};
  LockedRect locked;
  if (surface->Lock(&one, locked) != DISPLAY_OK)
    return 0xDEAD;
  const u16 pixel = *reinterpret_cast<const u16*>(locked.bits);
  surface->Unlock();
  return pixel;
}

// Takes the pixels row by row without padding, and needs at least Width() * Height() of them,
// because the vector is indexed without a check.
void WritePixels(Surface* surface, const std::vector<u16>& pixels)
{
  LockedRect locked;
  ASSERT_EQ(surface->Lock(nullptr, locked), DISPLAY_OK);
  // The pitch counts bytes and may include padding, so the row offset is added to the byte pointer
  // before the cast to u16.
  for (s32 y = 0; y < surface->Height(); ++y)
    for (s32 x = 0; x < surface->Width(); ++x)
      reinterpret_cast<u16*>(locked.bits + y * locked.pitch)[x] = pixels[y * surface->Width() + x];
  surface->Unlock();
}

// A w x h surface whose pixel (x, y) is base + y * 16 + x.
std::unique_ptr<Surface> MakeNumbered(s32 w, s32 h, u16 base)
{
  // Rows are 16 apart, so the values stay distinct up to a width of 16, and a wrong pixel in a
  // failed comparison tells which column and row it came from.
  auto surface = MakeSurface(w, h);
  std::vector<u16> pixels;
  for (s32 y = 0; y < h; ++y)
    for (s32 x = 0; x < w; ++x)
      pixels.push_back(static_cast<u16>(base + y * 16 + x));
  WritePixels(surface.get(), pixels);
  return surface;
}

}  // namespace

TEST(PixelFormat, PacksUnpacksAndConvertsBothFormats)
{
  // Packing keeps the top bits of each channel: 255 becomes 31 in five bits and 63 in six. Red 31
  // shifted up by 11 gives 0xF800 in 5-6-5, and shifted up by 10 gives 0x7C00 in 5-5-5.
  EXPECT_EQ(PackRgb(PixelFormat::Rgb565, 255, 0, 0), 0xF800);
  EXPECT_EQ(PackRgb(PixelFormat::Rgb565, 0, 255, 0), 0x07E0);
  EXPECT_EQ(PackRgb(PixelFormat::Rgb565, 0, 0, 255), 0x001F);
  EXPECT_EQ(PackRgb(PixelFormat::Rgb555, 255, 0, 0), 0x7C00);
  EXPECT_EQ(PackRgb(PixelFormat::Rgb555, 0, 255, 0), 0x03E0);
  EXPECT_EQ(PackRgb(PixelFormat::Rgb555, 0, 0, 255), 0x001F);
  u8 r, g, b;
  // Unpacking shifts back up and leaves the low bits zero, so full red returns as 31 * 8 = 248,
  // not 255, and full six-bit green as 63 * 4 = 252.
  UnpackRgb(PixelFormat::Rgb565, 0xF800, &r, &g, &b);   // the five red bits alone
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{248, 0, 0}));
  UnpackRgb(PixelFormat::Rgb565, 0x07E0, &r, &g, &b);   // the six green bits alone
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 252, 0}));
  UnpackRgb(PixelFormat::Rgb555, 0x7FFF, &r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{248, 248, 248}));
  UnpackRgb(PixelFormat::Rgb555, 0x8000, &r, &g, &b);   // the unused top bit is ignored
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 0}));
  // The key is full red and full blue with no green, which is a different number in each format.
  EXPECT_EQ(ColorKeyFor(PixelFormat::Rgb565), 0xF81F);
  EXPECT_EQ(ColorKeyFor(PixelFormat::Rgb555), 0x7C1F);
  EXPECT_EQ(Convert565To555(0xF81F), 0x7C1F);   // transparent stays transparent
  EXPECT_EQ(Convert565To555(0x07E0), 0x03E0);
  EXPECT_EQ(Convert565To555(0x0020), 0x0000);   // green loses its lowest bit
  // Dropping bits in two steps must equal dropping them at once. For v = 51, 5-6-5 packs 6, 12, 6
  // as 0x3186; halving the green gives 6, 6, 6, which is 0x18C6, the same as packing straight to
  // 5-5-5.
  for (int v = 0; v < 256; v += 51)
    EXPECT_EQ(Convert565To555(PackRgb(PixelFormat::Rgb565, v, v, v)), PackRgb(PixelFormat::Rgb555, v, v, v));
}

TEST_F(DisplayFixture, OpensOnlyTheOneModeAndCreatesWithinLimits)
{
  // These calls come while the fixture's display is open. The refusals must leave it usable, as
  // the mask and the surface creation below confirm.
  EXPECT_EQ(OpenDisplay(640, 480, 16), DISPLAY_ERR_UNSUPPORTED);
  EXPECT_EQ(OpenDisplay(800, 600, 32), DISPLAY_ERR_UNSUPPORTED);
  EXPECT_EQ(GetDisplayGreenMask(), 0x07E0);
  std::unique_ptr<Surface> surface;
  // Each side is checked by itself and must lie between 1 and 4096, so a tiny area does not excuse
  // a side of 4097.
  for (auto [w, h] : std::vector<std::pair<s32, s32>>{{0, 5}, {5, 0}, {-1, 5}, {4097, 1}, {1, 4097}})
    EXPECT_EQ(CreateSurface(w, h, surface), DISPLAY_ERR_INVALID_PARAMS) << w << " x " << h;
  EXPECT_EQ(surface, nullptr);
  EXPECT_EQ(CreateSurface(4096, 1, surface), DISPLAY_OK);
  CloseDisplay();
  std::unique_ptr<Surface> late;
  EXPECT_EQ(CreateSurface(4, 4, late), DISPLAY_ERR_NO_DISPLAY);
  // Green has six bits in 5-6-5 and five in 5-5-5, so the mask must follow the format that was
  // really opened.
  OpenWith(DisplayOptions{.force555 = true});
  EXPECT_EQ(GetDisplayFormat(), PixelFormat::Rgb555);
  EXPECT_EQ(GetDisplayGreenMask(), 0x03E0);
}

TEST_F(DisplayFixture, RectangleOutsideItsSurfaceFailsAndChangesNothing)
{
  struct Case {
    Rect rect;
    bool valid;
  };
  const Case cases[] = {
      {{0, 0, 4, 3}, true},     // exactly the surface
      {{3, 2, 4, 3}, true},     // the last pixel
      {{-1, 0, 2, 2}, false},   // left of the surface
      {{0, -1, 2, 2}, false},   // above it
      {{0, 0, 5, 3}, false},    // one past the right edge
      {{0, 0, 4, 4}, false},    // one past the bottom
      {{2, 0, 2, 3}, false},    // empty
      {{3, 0, 1, 3}, false},    // inverted
      {{0, 2, 4, 1}, false},    // inverted vertically
  };
  // Right and bottom are exclusive, so {0, 0, 4, 3} covers all of a 4 x 3 surface. The two bases
  // differ, so any source pixel that leaks into the target shows up as 0x2xx.
  auto target = MakeNumbered(4, 3, 0x100);
  auto source = MakeNumbered(4, 3, 0x200);
  const std::vector<u16> before = ReadPixels(target.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << " " << c.rect.right << "," << c.rect.bottom);
    const DisplayResult expected = c.valid ? DISPLAY_OK : DISPLAY_ERR_INVALID_RECT;
    LockedRect locked;
    const DisplayResult lock = target->Lock(&c.rect, locked);
    EXPECT_EQ(lock, expected);
    // Without this unlock the next case would meet a busy surface instead of the rectangle check.
    if (lock == DISPLAY_OK)
      target->Unlock();
    if (c.valid)
      continue;   // the valid ones write; the table's point is what the others leave alone
    // The bad rectangle is tried in each role: as destination, as source, as fill area and as the
    // source of a BlitAt. A full comparison then catches a write made before the check.
    EXPECT_EQ(target->Blit(&c.rect, source.get(), nullptr, 0), DISPLAY_ERR_INVALID_RECT);
    EXPECT_EQ(target->Blit(nullptr, source.get(), &c.rect, 0), DISPLAY_ERR_INVALID_RECT);
    EXPECT_EQ(target->Fill(&c.rect, 0xFFFF), DISPLAY_ERR_INVALID_RECT);
    EXPECT_EQ(target->BlitAt(0, 0, source.get(), &c.rect, 0), DISPLAY_ERR_INVALID_RECT);
    EXPECT_EQ(ReadPixels(target.get()), before);
  }
  const Rect two{0, 0, 2, 2};
  // BlitAt refuses what does not fit instead of clipping it: x = 3 plus a width of 2 ends at 5 on
  // a surface 4 wide. With x = 0x7FFFFFFF the same sum would exceed 32 signed bits, so a plain
  // addition could not be relied on to reject it.
  EXPECT_EQ(target->BlitAt(3, 0, source.get(), &two, 0), DISPLAY_ERR_INVALID_RECT);    // runs off the right
  EXPECT_EQ(target->BlitAt(-1, 0, source.get(), &two, 0), DISPLAY_ERR_INVALID_RECT);   // starts left of it
  EXPECT_EQ(target->BlitAt(0x7FFFFFFF, 0, source.get(), &two, 0), DISPLAY_ERR_INVALID_RECT);   // no wrap-around
  EXPECT_EQ(ReadPixels(target.get()), before);
  // The source's top left 0x200, 0x201, 0x210, 0x211 lands in columns 2 and 3 of rows 1 and 2,
  // touching the right and bottom edges, which is still inside.
  EXPECT_EQ(target->BlitAt(2, 1, source.get(), &two, 0), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(target.get()),
            (std::vector<u16>{0x100, 0x101, 0x102, 0x103, 0x110, 0x111, 0x200, 0x201, 0x120, 0x121, 0x210, 0x211}));
}

TEST_F(DisplayFixture, ColourKeySkipsOnlyTheExactKeyInBothFormats)
{
  for (const bool is555 : {false, true}) {
    SCOPED_TRACE(is555 ? "5-5-5" : "5-6-5");
    OpenWith(DisplayOptions{.force555 = is555});
    // The key depends on the format, so it is asked for after the display has been reopened.
    const u16 key = ColorKeyFor(GetDisplayFormat());
    // The key and its nearest neighbours: one bit off in each channel.
    const std::vector<u16> sprite = {key, static_cast<u16>(key ^ 0x0001), static_cast<u16>(key ^ 0x0020),
                                     static_cast<u16>(key ^ 0x0400), key, 0x0000};
    auto source = MakeSurface(3, 2);
    WritePixels(source.get(), sprite);
    auto target = MakeSurface(3, 2);
    ASSERT_EQ(target->Fill(nullptr, 0x1234), DISPLAY_OK);
    // The flag asks for keying, but the key itself belongs to the source surface. Without one the
    // blit fails rather than falling back to a plain copy.
    EXPECT_EQ(target->Blit(nullptr, source.get(), nullptr, BLIT_KEY_SRC), DISPLAY_ERR_NO_COLOR_KEY);
    ASSERT_EQ(source->SetColorKey(key), DISPLAY_OK);
    EXPECT_TRUE(source->HasColorKey());
    EXPECT_EQ(target->Blit(nullptr, source.get(), nullptr, BLIT_KEY_SRC), DISPLAY_OK);
    // Pixels 0 and 4 hold the key and leave the 0x1234 background. The last pixel is 0x0000 and is
    // drawn, so black is not transparent.
    EXPECT_EQ(ReadPixels(target.get()), (std::vector<u16>{0x1234, sprite[1], sprite[2], sprite[3], 0x1234, 0x0000}));
    EXPECT_EQ(target->Blit(nullptr, source.get(), nullptr, 0), DISPLAY_OK);   // unkeyed copies the key too
    EXPECT_EQ(ReadPixels(target.get()), sprite);
  }
}

TEST_F(DisplayFixture, MirrorsTheGivenSourceRectangle)
{
  // 0x00 0x01 0x02 0x03
  // 0x10 0x11 0x12 0x13
  // 0x20 0x21 0x22 0x23
  auto source = MakeNumbered(4, 3, 0);
  // The rectangle leaves out column 0 and row 2, so a mirror taken over the whole source instead
  // of this part would bring in 0x00 or a value from 0x20 up.
  const Rect part{1, 0, 4, 2};   // columns 1-3 of rows 0-1
  struct Case {
    u32 flags;
    std::vector<u16> expected;
  };
  const Case cases[] = {
      {0, {0x01, 0x02, 0x03, 0x11, 0x12, 0x13}},
      {BLIT_MIRROR_LR, {0x03, 0x02, 0x01, 0x13, 0x12, 0x11}},
      {BLIT_MIRROR_UD, {0x11, 0x12, 0x13, 0x01, 0x02, 0x03}},
      {BLIT_MIRROR_LR | BLIT_MIRROR_UD, {0x13, 0x12, 0x11, 0x03, 0x02, 0x01}},
  };
  for (const Case& c : cases) {
    auto target = MakeSurface(3, 2);
    EXPECT_EQ(target->Blit(nullptr, source.get(), &part, c.flags), DISPLAY_OK);
    EXPECT_EQ(ReadPixels(target.get()), c.expected) << "flags " << c.flags;
  }
  // Mirrored and keyed together, as unit sprites facing the other way are drawn.
  ASSERT_EQ(source->SetColorKey(0x02), DISPLAY_OK);
  // The key pixel 0x02 is the middle of its row and stays there when mirrored, so the background
  // shows through between 0x03 and 0x01.
  auto target = MakeSurface(3, 2);
  ASSERT_EQ(target->Fill(nullptr, 0x7777), DISPLAY_OK);
  EXPECT_EQ(target->Blit(nullptr, source.get(), &part, BLIT_MIRROR_LR | BLIT_KEY_SRC), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(target.get()), (std::vector<u16>{0x03, 0x7777, 0x01, 0x13, 0x12, 0x11}));
}

TEST_F(DisplayFixture, WideRowsMatchAPixelByPixelCopy)
{
  // Rows long enough for the blitter's eight-pixel blocks and their leftovers.
  const u16 key = ColorKeyFor(GetDisplayFormat());
  const u32 flagSets[] = {0, BLIT_KEY_SRC, BLIT_MIRROR_LR, BLIT_MIRROR_LR | BLIT_KEY_SRC,
                          BLIT_MIRROR_UD | BLIT_KEY_SRC};
  // The widths surround the block size: 1 and 7 never fill a block, 8 and 16 fill blocks exactly,
  // 9 leaves one pixel over, and 19 is two blocks and three pixels.
  for (const s32 w : {1, 7, 8, 9, 16, 19}) {
    std::vector<u16> pixels;
    // A key at every third pixel falls on different places in successive blocks of eight: at 1, 4
    // and 7 in the first, then at 2 and 5 in the second. The other values run upwards from 0x0100
    // and never reach the key.
    for (s32 i = 0; i < w * 2; ++i)
      pixels.push_back(i % 3 == 1 ? key : static_cast<u16>(0x0100 + i));
    auto source = MakeSurface(w, 2);
    WritePixels(source.get(), pixels);
    ASSERT_EQ(source->SetColorKey(key), DISPLAY_OK);
    for (const u32 flags : flagSets) {
      // The copy lands at (2, 1) in a target three columns wider and one row taller. That leaves
      // two untouched columns on the left, one on the right and a row above, where a block written
      // too far would show.
      auto target = MakeSurface(w + 3, 3);
      ASSERT_EQ(target->Fill(nullptr, 0x7777), DISPLAY_OK);
      EXPECT_EQ(target->BlitAt(2, 1, source.get(), nullptr, flags), DISPLAY_OK);
      std::vector<u16> expected((w + 3) * 3, 0x7777);
      for (s32 y = 0; y < 2; ++y)
        for (s32 x = 0; x < w; ++x) {
          // The expected picture is built by finding the source of each target pixel. With a width
          // of 7 and a left-right mirror, target column 0 reads source column 6; an up-down mirror
          // swaps the two rows.
          const s32 sx = (flags & BLIT_MIRROR_LR) ? w - 1 - x : x;
          const s32 sy = (flags & BLIT_MIRROR_UD) ? 1 - y : y;
          const u16 p = pixels[sy * w + sx];
          // Without BLIT_KEY_SRC the key is copied like any other value, even though the source
          // has a key set.
          if (!(flags & BLIT_KEY_SRC) || p != key)
            expected[(y + 1) * (w + 3) + x + 2] = p;
        }
      EXPECT_EQ(ReadPixels(target.get()), expected) << "width " << w << " flags " << flags;
    }
  }
}

TEST_F(DisplayFixture, StretchesByNearestNeighbour)
{
  auto source = MakeNumbered(2, 2, 0);   // 0x00 0x01 / 0x10 0x11
  auto big = MakeSurface(4, 4);
  // There is no separate stretch call: a Blit whose rectangles differ in size scales. Here each
  // source pixel fills a 2 x 2 square.
  EXPECT_EQ(big->Blit(nullptr, source.get(), nullptr, 0), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(big.get()), (std::vector<u16>{0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x01,
                                                      0x10, 0x10, 0x11, 0x11, 0x10, 0x10, 0x11, 0x11}));
  auto wide = MakeNumbered(4, 2, 0);
  auto small = MakeSurface(2, 1);
  // Halving samples source columns 0 and 2 of row 0 and blends nothing, hence 0x00 and 0x02.
  EXPECT_EQ(small->Blit(nullptr, wide.get(), nullptr, 0), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(small.get()), (std::vector<u16>{0x00, 0x02}));
  // The mirror applies to the source column, not to the finished row: samples 0 and 2 become 3 - 0
  // = 3 and 3 - 2 = 1. Reversing the unmirrored result would give 0x02, 0x00 instead.
  EXPECT_EQ(small->Blit(nullptr, wide.get(), nullptr, BLIT_MIRROR_LR), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(small.get()), (std::vector<u16>{0x03, 0x01}));
  // Into part of the destination: the rest stays.
  ASSERT_EQ(big->Fill(nullptr, 0x5555), DISPLAY_OK);
  // A single source pixel, 0x11, is stretched over the four pixels of the lower right corner.
  const Rect corner{2, 2, 4, 4};
  const Rect one{1, 1, 2, 2};
  EXPECT_EQ(big->Blit(&corner, source.get(), &one, 0), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(big.get()), (std::vector<u16>{0x5555, 0x5555, 0x5555, 0x5555, 0x5555, 0x5555, 0x5555, 0x5555,
                                                      0x5555, 0x5555, 0x11, 0x11, 0x5555, 0x5555, 0x11, 0x11}));
}

TEST_F(DisplayFixture, FillsTheRectangleOnly)
{
  auto surface = MakeSurface(3, 3);
  // This covers columns 1 and 2 of row 1. The zeros expected elsewhere also show that a new
  // surface starts out cleared.
  const Rect middle{1, 1, 3, 2};
  EXPECT_EQ(surface->Fill(&middle, 0xABCD), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(surface.get()), (std::vector<u16>{0, 0, 0, 0, 0xABCD, 0xABCD, 0, 0, 0}));
  EXPECT_EQ(surface->Fill(nullptr, 0x0F0F), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(surface.get()), std::vector<u16>(9, 0x0F0F));
}

TEST_F(DisplayFixture, SameSurfaceCopyBehavesAsThroughATemporary)
{
  // Overlapping moves in all four directions, plain and mirrored.
  struct Case {
    Rect dst, src;
    u32 flags;
    std::vector<u16> expected;
  };
  // A copy that reads pixels it has already overwritten fails here. Moving right by one from left
  // to right would smear 0x00 along the row, and an in-place mirror would lose half of the row
  // before reading it.
  const Case cases[] = {
      {{1, 0, 4, 1}, {0, 0, 3, 1}, 0, {0x00, 0x00, 0x01, 0x02, 0x10, 0x11, 0x12, 0x13}},   // right by one
      {{0, 0, 3, 1}, {1, 0, 4, 1}, 0, {0x01, 0x02, 0x03, 0x03, 0x10, 0x11, 0x12, 0x13}},   // left by one
      {{0, 1, 4, 2}, {0, 0, 4, 1}, 0, {0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x02, 0x03}},   // down
      {{0, 0, 4, 1}, {0, 0, 4, 1}, BLIT_MIRROR_LR, {0x03, 0x02, 0x01, 0x00, 0x10, 0x11, 0x12, 0x13}},   // in place
      {{0, 0, 4, 2}, {0, 0, 4, 2}, BLIT_MIRROR_UD, {0x10, 0x11, 0x12, 0x13, 0x00, 0x01, 0x02, 0x03}},
  };
  for (const Case& c : cases) {
    // Each case overwrites part of its surface, so each begins with a newly numbered one.
    auto surface = MakeNumbered(4, 2, 0);
    EXPECT_EQ(surface->Blit(&c.dst, surface.get(), &c.src, c.flags), DISPLAY_OK);
    EXPECT_EQ(ReadPixels(surface.get()), c.expected) << "dst left " << c.dst.left << " flags " << c.flags;
  }
}

TEST_F(DisplayFixture, LockIsExclusiveAndKeepsThePaddedPitch)
{
  OpenWith(DisplayOptions{.pitchPaddingBytes = 6});
  auto surface = MakeSurface(5, 4);
  auto other = MakeSurface(5, 4);
  LockedRect whole;
  ASSERT_EQ(surface->Lock(nullptr, whole), DISPLAY_OK);
  // Five pixels of two bytes and 6 bytes of padding make 16 bytes, so code that computes the pitch
  // from the width goes wrong here.
  EXPECT_EQ(whole.pitch, 5 * 2 + 6);
  LockedRect again;
  EXPECT_EQ(surface->Lock(nullptr, again), DISPLAY_ERR_SURFACE_BUSY);
  // A lock blocks the surface in both roles, as the target of a blit and as its source.
  EXPECT_EQ(surface->Blit(nullptr, other.get(), nullptr, 0), DISPLAY_ERR_SURFACE_BUSY);
  EXPECT_EQ(other->Blit(nullptr, surface.get(), nullptr, 0), DISPLAY_ERR_SURFACE_BUSY);
  EXPECT_EQ(surface->Fill(nullptr, 1), DISPLAY_ERR_SURFACE_BUSY);
  // The refused second lock was not counted: one Unlock frees the surface, and a further one
  // reports that nothing is locked.
  EXPECT_EQ(surface->Unlock(), DISPLAY_OK);
  EXPECT_EQ(surface->Unlock(), DISPLAY_ERR_NOT_LOCKED);
  // A part lock points at the part's first pixel and steps rows by the pitch.
  const Rect part{2, 1, 4, 3};
  LockedRect locked;
  ASSERT_EQ(surface->Lock(&part, locked), DISPLAY_OK);
  // The row step is the whole surface's pitch, not the width of the part. The first value goes to
  // index 1 * 5 + 2 = 7 of the surface and the next row starts at 12.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      reinterpret_cast<u16*>(locked.bits + y * locked.pitch)[x] = static_cast<u16>(0x100 + y * 16 + x);
  ASSERT_EQ(surface->Unlock(), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(surface.get()), (std::vector<u16>{0, 0, 0, 0, 0, 0, 0, 0x100, 0x101, 0, 0, 0, 0x110, 0x111, 0,
                                                          0, 0, 0, 0, 0}));
}

TEST_F(DisplayFixture, FlipSwapsPagesKeepsIdentitiesAndPresents)
{
  // Keeping must be on before the flip, since the test reads the presented frame afterwards.
  headless::KeepPresentedFrames(true);
  std::unique_ptr<Surface> primary;
  ASSERT_EQ(CreatePrimarySurface(primary), DISPLAY_OK);
  EXPECT_EQ(GetPrimarySurface(), primary.get());
  std::unique_ptr<Surface> second;
  EXPECT_NE(CreatePrimarySurface(second), DISPLAY_OK);   // one flipping chain
  // Only the primary hands out its back buffer, and only the primary can flip. The back buffer has
  // no further one behind it.
  Surface* back = primary->BackBuffer();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->BackBuffer(), nullptr);
  EXPECT_EQ(back->Flip(), DISPLAY_ERR_NOT_FLIPPABLE);
  EXPECT_EQ(primary->Width(), 800);
  EXPECT_EQ(primary->Height(), 600);

  const Rect marker{10, 20, 11, 21};
  ASSERT_EQ(back->Fill(&marker, 0xAAAA), DISPLAY_OK);
  const u64 presents = GetPresentCount();
  ASSERT_EQ(primary->Flip(), DISPLAY_OK);
  // A flip exchanges the pixels behind the two Surface objects, not the objects, so a caller may
  // hold on to the back pointer across flips.
  EXPECT_EQ(primary->BackBuffer(), back);
  EXPECT_EQ(GetPresentCount(), presents + 1);
  ASSERT_EQ(headless::LastPresentedFrame().size(), 800u * 600u);
  EXPECT_EQ(headless::LastPresentedFrame()[20 * 800 + 10], 0xAAAA);
  EXPECT_EQ(ReadPixel(primary.get(), 10, 20), 0xAAAA);
  // Drawing code cannot count on the back buffer holding the last frame after a flip. It holds the
  // older page, here still zero.
  EXPECT_EQ(ReadPixel(back, 10, 20), 0x0000);   // the page shown before

  ASSERT_EQ(back->Fill(&marker, 0xBBBB), DISPLAY_OK);
  ASSERT_EQ(primary->Flip(), DISPLAY_OK);
  EXPECT_EQ(ReadPixel(primary.get(), 10, 20), 0xBBBB);
  EXPECT_EQ(ReadPixel(back, 10, 20), 0xAAAA);   // found back after two flips
  // Destroying the primary must also clear the global pointer, or GetPrimarySurface would return a
  // dangling one.
  primary.reset();
  EXPECT_EQ(GetPrimarySurface(), nullptr);
}

TEST_F(DisplayFixture, PresentsWritesIntoThePrimaryAndFlipsFromOtherThreads)
{
  headless::KeepPresentedFrames(true);
  std::unique_ptr<Surface> primary;
  ASSERT_EQ(CreatePrimarySurface(primary), DISPLAY_OK);
  auto sprite = MakeSurface(2, 2);
  ASSERT_EQ(sprite->Fill(nullptr, 0x4321), DISPLAY_OK);
  const u64 start = GetPresentCount();
  PresentIfDirty();
  EXPECT_EQ(GetPresentCount(), start);   // nothing written yet

  // This fill comes back later: the helper thread's flip brings this page to the front, where
  // 0x1111 is then expected.
  ASSERT_EQ(primary->BackBuffer()->Fill(nullptr, 0x1111), DISPLAY_OK);
  PresentIfDirty();
  EXPECT_EQ(GetPresentCount(), start);   // the back buffer is not shown

  ASSERT_EQ(primary->BlitAt(5, 5, sprite.get(), nullptr, 0), DISPLAY_OK);   // a partial frame
  const Rect strip{100, 200, 300, 201};
  ASSERT_EQ(primary->Fill(&strip, 0x2222), DISPLAY_OK);
  PresentIfDirty();
  EXPECT_EQ(GetPresentCount(), start + 1);
  EXPECT_EQ(headless::LastPresentedFrame()[5 * 800 + 5], 0x4321);
  // Only what was written goes to the window.
  ASSERT_EQ(headless::LastPresentedChanges().size(), 2u);
  // The changes come in the order of writing, with exclusive edges: the 2 x 2 sprite at (5, 5)
  // ends at 7, and the strip's right edge is 300.
  EXPECT_EQ(headless::LastPresentedChanges()[0].left, 5);
  EXPECT_EQ(headless::LastPresentedChanges()[0].bottom, 7);
  EXPECT_EQ(headless::LastPresentedChanges()[1].right, 300);
  PresentIfDirty();
  EXPECT_EQ(GetPresentCount(), start + 1);   // once per change
  // A program about to sleep shows what it drew first.
  ASSERT_EQ(primary->Fill(&strip, 0x3333), DISPLAY_OK);
  // WaitMessage presents pending changes by itself, with no PresentIfDirty before it.
  WaitMessage(5);
  EXPECT_EQ(GetPresentCount(), start + 2);
  EXPECT_EQ(headless::LastPresentedFrame()[200 * 800 + 100], 0x3333);

  LockedRect locked;
  ASSERT_EQ(primary->Lock(nullptr, locked), DISPLAY_OK);
  reinterpret_cast<u16*>(locked.bits)[0] = 0x0F0F;
  ASSERT_EQ(primary->Unlock(), DISPLAY_OK);
  PresentIfDirty();
  EXPECT_EQ(GetPresentCount(), start + 3);
  EXPECT_EQ(headless::LastPresentedFrame()[0], 0x0F0F);
  EXPECT_TRUE(headless::LastPresentedChanges().empty());   // a lock may have changed any pixel

  // A flip on a helper thread only swaps; the main thread presents at its next chance.
  DisplayResult flipped = DISPLAY_ERR_GENERIC;
  std::thread helper([&] {
    flipped = primary->Flip();
    PresentIfDirty();   // not the main thread: does nothing
  });
  helper.join();
  EXPECT_EQ(flipped, DISPLAY_OK);
  EXPECT_EQ(GetPresentCount(), start + 3);
  // The helper's flip left the frame pending rather than losing it, so this first call on the main
  // thread shows it.
  PresentIfDirty();
  EXPECT_EQ(GetPresentCount(), start + 4);
  EXPECT_EQ(headless::LastPresentedFrame()[0], 0x1111);
  // A partial present updates only its part of the frame kept.
  ASSERT_EQ(primary->BlitAt(5, 5, sprite.get(), nullptr, 0), DISPLAY_OK);
  PresentIfDirty();
  EXPECT_EQ(headless::LastPresentedFrame()[5 * 800 + 5], 0x4321);
  EXPECT_EQ(headless::LastPresentedFrame()[0], 0x1111);
}

TEST_F(DisplayFixture, InjectedFaultsFailTheirOperationsThenClear)
{
  auto a = MakeSurface(4, 4);
  auto b = MakeSurface(4, 4);
  // The count covers the next two blits whatever their flags, and the third one works again.
  InjectDisplayFault(DisplayOp::Blit, DISPLAY_ERR_STILL_DRAWING, 2);
  EXPECT_EQ(a->Blit(nullptr, b.get(), nullptr, BLIT_NO_WAIT), DISPLAY_ERR_STILL_DRAWING);
  EXPECT_EQ(a->Blit(nullptr, b.get(), nullptr, 0), DISPLAY_ERR_STILL_DRAWING);
  EXPECT_EQ(a->Blit(nullptr, b.get(), nullptr, 0), DISPLAY_OK);

  // The fault is tied to one surface, so locking a neither fails nor uses up the count. Only the
  // first lock of b does.
  InjectDisplayFault(DisplayOp::Lock, DISPLAY_ERR_GENERIC, 1, b.get());   // only b
  LockedRect locked;
  ASSERT_EQ(a->Lock(nullptr, locked), DISPLAY_OK);
  a->Unlock();
  EXPECT_EQ(b->Lock(nullptr, locked), DISPLAY_ERR_GENERIC);
  ASSERT_EQ(b->Lock(nullptr, locked), DISPLAY_OK);
  b->Unlock();

  // With no count given, a fault is used up by one failure.
  InjectDisplayFault(DisplayOp::Create, DISPLAY_ERR_OUT_OF_MEMORY);
  std::unique_ptr<Surface> c;
  EXPECT_EQ(CreateSurface(4, 4, c), DISPLAY_ERR_OUT_OF_MEMORY);
  EXPECT_EQ(c, nullptr);
  // Five flips are set to fail, but clearing drops them all, so the first flip below succeeds.
  InjectDisplayFault(DisplayOp::Flip, DISPLAY_ERR_STILL_DRAWING, 5);
  ClearDisplayFaults();
  std::unique_ptr<Surface> primary;
  ASSERT_EQ(CreatePrimarySurface(primary), DISPLAY_OK);
  EXPECT_EQ(primary->Flip(), DISPLAY_OK);
}

TEST_F(DisplayFixture, LostSurfacesRefuseEverythingUntilRestored)
{
  std::unique_ptr<Surface> primary;
  ASSERT_EQ(CreatePrimarySurface(primary), DISPLAY_OK);
  Surface* back = primary->BackBuffer();
  auto shape = MakeSurface(4, 4);
  ASSERT_EQ(shape->Fill(nullptr, 0x2222), DISPLAY_OK);
  // The loss reaches the primary, its back buffer and plain surfaces alike. It also blocks calls
  // that write no pixels, such as SetColorKey.
  LoseAllSurfaces();
  LockedRect locked;
  for (Surface* s : {primary.get(), back, shape.get()})
    EXPECT_TRUE(s->IsLost());
  EXPECT_EQ(shape->Lock(nullptr, locked), DISPLAY_ERR_SURFACE_LOST);
  EXPECT_EQ(shape->Fill(nullptr, 1), DISPLAY_ERR_SURFACE_LOST);
  EXPECT_EQ(shape->SetColorKey(1), DISPLAY_ERR_SURFACE_LOST);
  EXPECT_EQ(back->Blit(nullptr, back, nullptr, 0), DISPLAY_ERR_SURFACE_LOST);
  EXPECT_EQ(primary->Flip(), DISPLAY_ERR_SURFACE_LOST);

  InjectDisplayFault(DisplayOp::Restore, DISPLAY_ERR_GENERIC);
  // A failed Restore leaves the surface lost, so a caller can simply try again.
  EXPECT_EQ(primary->Restore(), DISPLAY_ERR_GENERIC);
  EXPECT_TRUE(primary->IsLost());
  EXPECT_EQ(primary->Restore(), DISPLAY_OK);
  EXPECT_FALSE(primary->IsLost());
  EXPECT_FALSE(back->IsLost());   // restored with its primary
  EXPECT_EQ(primary->Flip(), DISPLAY_OK);
  // Every other surface stays lost until its own Restore.
  EXPECT_EQ(back->BlitAt(0, 0, shape.get(), nullptr, 0), DISPLAY_ERR_SURFACE_LOST);
  EXPECT_EQ(shape->Restore(), DISPLAY_OK);
  EXPECT_EQ(back->BlitAt(0, 0, shape.get(), nullptr, 0), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(shape.get())[0], 0x2222);   // memory survives a loss
  std::unique_ptr<Surface> fresh;
  ASSERT_EQ(CreateSurface(2, 2, fresh), DISPLAY_OK);
  // The loss marks the surfaces that existed at the time, so one created later starts out usable.
  EXPECT_FALSE(fresh->IsLost());
}

TEST_F(DisplayFixture, HarnessOptionsReplaceTheCallersOptions)
{
  // This is set before OpenDisplay, which reads it there. The call passes default options, yet the
  // display opens as 5-5-5, so tests can force a format on code that opens the display itself.
  headless::SetDisplayOptions(DisplayOptions{.force555 = true});
  ASSERT_EQ(OpenDisplay(800, 600, 16, DisplayOptions{}), DISPLAY_OK);
  EXPECT_EQ(GetDisplayFormat(), PixelFormat::Rgb555);
  auto surface = MakeSurface(2, 2);
  EXPECT_EQ(surface->Format(), PixelFormat::Rgb555);
}
