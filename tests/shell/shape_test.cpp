// shape_test.cpp -- .s16 images through writer and reader, refusals, key, clip and blend.
#include <cstring>

#include "platform/debug_log.h"
#include "tests/support/temp_folder.h"
#include "tests/shell/draw_fixture.h"

namespace {

// Builds frames in memory, writes them as shape images, loads them into table_ and compares the
// resulting surfaces, or what is blitted and blended from them onto dest_, with expected pixels.
// The display has to be opened before loading, because its 5-6-5 or 5-5-5 format decides how the
// pixels are stored. Tests that switch format therefore free the table and reset any destination
// before closing the display and opening the next one. The run decoder is also tested alone,
// without a display.
class ShapeTest : public DrawTest {
 protected:
  // Surfaces are released before the display closes. Tests that already freed the table rely on a
  // second FreeShapes being harmless.
  void TearDown() override
  {
    FreeShapes(&table_);
    dest_.reset();
    CloseTestDisplay();
    StopLogCapture();
  }
  ShapeTable table_;
  std::unique_ptr<plat::Surface> dest_;
};

// Frames with every kind of pixel: a gradient, the key, full green and a long flat run.
std::vector<TestFrame> MakeVariedFrames()
{
  std::vector<TestFrame> frames;
  frames.emplace_back(7, 5);
  // One step in x adds 1 to red, 2 to green and 1 to blue; one step in y adds 2 to red. The
  // largest value, 0x7186 at (6, 4), still fits 16 bits.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      frames[0].At(x, y) = u16(x * 0x0841 + y * 0x1000);
  frames[0].At(3, 2) = SHAPE_FILE_KEY;
  frames[0].At(4, 2) = 0x07E0;
  frames.emplace_back(300, 2, 0xF81F);   // runs longer than 255 pixels
  // A different last pixel shows whether the decoder is still in step after the long runs. A run
  // count is one byte, so a flat row of 300 needs at least two runs, for example 255 + 45.
  frames[1].At(299, 1) = 0xFFFF;
  frames.emplace_back(1, 1, 0x0001);
  return frames;
}

struct RoundTripCase {
  bool compress;
  bool is555;
};

TEST_F(ShapeTest, WrittenFilesLoadBackToTheSamePixels)
{
  for (const RoundTripCase c : {RoundTripCase{false, false}, RoundTripCase{true, false},
                                RoundTripCase{false, true}, RoundTripCase{true, true}}) {
    SCOPED_TRACE(testing::Message() << "compress " << c.compress << " 555 " << c.is555);
    OpenTestDisplay(c.is555);
    std::vector<TestFrame> frames = MakeVariedFrames();
    std::vector<ShapeFrameSource> sources;
    // The x offsets come out as -3, -2 and -1, which checks that the sign survives the file.
    for (size_t i = 0; i < frames.size(); ++i)
      sources.push_back(ShapeFrameSource{frames[i].width, frames[i].height, int(i) - 3, 4, 20, 30,
                                         frames[i].pixels.data(), c.compress});
    std::vector<u8> image;
    ASSERT_TRUE(WriteShapeImage(sources.data(), int(sources.size()), image));
    const std::vector<u8> imageBefore = image;
    ASSERT_EQ(LoadShapesFromMemory(image.data(), image.size(), table_), 1);
    EXPECT_EQ(image, imageBefore);   // the image is never converted in place
    ASSERT_EQ(table_.count, 3);
    for (int i = 0; i < 3; ++i) {
      const ShapeItem* item = GetShapeItem(&table_, i);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->xOffset, i - 3);
      EXPECT_EQ(item->yOffset, 4);
      EXPECT_EQ(item->extraX, 20);
      EXPECT_EQ(item->extraY, 30);
      EXPECT_EQ(item->surface->ColorKey(), plat::ColorKeyFor(format_));
      TestFrame& f = frames[size_t(i)];
      int wrong = 0;
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
          // The file holds 5-6-5 pixels, so on a 5-5-5 display the loaded surface must hold the
          // converted value.
          const u16 want = c.is555 ? plat::Convert565To555(f.At(x, y)) : f.At(x, y);
          // Mismatches are counted so that a bad frame gives one failure instead of hundreds.
          wrong += PixelAt(item->surface.get(), x, y) != want;
        }
      EXPECT_EQ(wrong, 0) << "frame " << i;
    }
    // Literal values check the conversion without relying on Convert565To555: full green 0x07E0
    // loses its lowest bit and moves down to 0x03E0.
    if (c.is555) {
      EXPECT_EQ(PixelAt(table_.items[0].surface.get(), 3, 2), 0x7C1F);
      EXPECT_EQ(PixelAt(table_.items[0].surface.get(), 4, 2), 0x03E0);
    }
    FreeShapes(&table_);
    CloseTestDisplay();
  }
}

TEST(ShapeRuns, ZeroRunsOverflowAndShortData)
{
  // {count, pixel lo, pixel hi} runs: 0 x A, 2 x B, 5 x C into a 2 x 2 frame.
  const u8 overflow[] = {0, 0xAA, 0xAA, 2, 0xBB, 0xBB, 5, 0xCC, 0xCC};
  u16 out[4];
  // The zero run adds nothing, the B run fills two pixels, and the run of five C is cut to the two
  // that remain. Too many pixels is not an error.
  ASSERT_TRUE(DecodeShapeRLE(overflow, sizeof overflow, 2, 2, out));
  EXPECT_EQ(out[0], 0xBBBB);
  EXPECT_EQ(out[1], 0xBBBB);
  EXPECT_EQ(out[2], 0xCCCC);
  EXPECT_EQ(out[3], 0xCCCC);
  // Pixels are stored low byte first, so 0x1F, 0xF8 is 0xF81F. One of four pixels is covered; out
  // still holds 0xCCCC from the call above, so the zeros must be written by the decoder.
  const u8 shortRuns[] = {1, 0x1F, 0xF8};
  ASSERT_TRUE(DecodeShapeRLE(shortRuns, sizeof shortRuns, 2, 2, out));
  EXPECT_EQ(out[0], 0xF81F);
  EXPECT_EQ(out[1], 0);   // black, not transparent
  EXPECT_EQ(out[3], 0);
  // A run cut off by the end of the data is refused unless the frame is already full.
  const u8 cutRun[] = {1, 0x11, 0x11, 3};
  EXPECT_FALSE(DecodeShapeRLE(cutRun, sizeof cutRun, 2, 2, out));
  // The first run fills the 2 x 2 frame, so the stray count after it does not matter.
  const u8 fullThenCut[] = {4, 0x11, 0x11, 3};
  EXPECT_TRUE(DecodeShapeRLE(fullThenCut, sizeof fullThenCut, 2, 2, out));
}

// Damages applied to a good two-frame image (raw 4 x 3, then coded 2 x 2).
enum Damage { NO_FRAMES, TOO_MANY_FRAMES, HEADERS_CUT, WIDTH_ZERO, HEIGHT_NEGATIVE, TOO_WIDE,
              RAW_DATA_SHORT, DATA_PAST_IMAGE, RUN_PAST_DATA, IMAGE_TOO_SHORT, TOO_MANY_PIXELS };

std::vector<u8> MakeDamagedImage(Damage damage)
{
  TestFrame raw(4, 3, 0x4321), coded(2, 2, 0x1111);
  const ShapeFrameSource sources[2] = {{4, 3, 0, 0, 0, 0, raw.pixels.data(), false},
                                       {2, 2, 0, 0, 0, 0, coded.pixels.data(), true}};
  std::vector<u8> image;
  WriteShapeImage(sources, 2, image);
  // The image starts with a 4-byte frame count followed by 40-byte headers, so header 1 is at byte
  // 44. Within a header the cases below patch width at +0, height at +4 and data length at +28.
  auto header = [&image](int i) { return image.data() + 4 + 40 * i; };
  auto put32 = [](u8* at, s32 v) { std::memcpy(at, &v, 4); };
  switch (damage) {
    case NO_FRAMES: put32(image.data(), 0); break;
    case TOO_MANY_FRAMES: put32(image.data(), 1001); break;
    // Leaves 64 bytes: the count, the first header and half of the second.
    case HEADERS_CUT: image.resize(4 + 40 + 20); break;
    case WIDTH_ZERO: put32(header(0), 0); break;
    case HEIGHT_NEGATIVE: put32(header(1) + 4, -2); break;
    case TOO_WIDE: put32(header(0), 5000); break;
    // A raw 4 x 3 frame needs 24 bytes; the header now claims 22.
    case RAW_DATA_SHORT: put32(header(0) + 28, 4 * 3 * 2 - 2); break;
    case DATA_PAST_IMAGE: put32(header(1) + 28, 4000); break;
    case RUN_PAST_DATA:   // the coded frame's one run loses its last byte
      // A run takes 3 bytes. Shortening both the stated length and the image keeps them in
      // agreement, so the fault shows up when the run is decoded, not in the bounds check.
      put32(header(1) + 28, 2);
      image.pop_back();
      break;
    case IMAGE_TOO_SHORT: image.resize(3); break;
    case TOO_MANY_PIXELS:   // a few coded bytes may not ask for more surface than any file holds
      // This has to be the coded frame: its missing pixels would simply be filled with black,
      // whereas a raw frame this large would already be refused for short data.
      put32(header(1), MAX_SHAPE_SIDE);
      put32(header(1) + 4, MAX_SHAPE_SIDE);
      break;
  }
  return image;
}

TEST_F(ShapeTest, DamagedImagesAreRefusedAndTheTableKept)
{
  OpenTestDisplay();
  std::vector<TestFrame> good{TestFrame(3, 3, 0x7777)};
  ASSERT_TRUE(LoadTestShapes(good, table_));
  // Keeping the array's address lets the loop prove that a refused load leaves the old items in
  // place, not an equal copy.
  const ShapeItem* before = table_.items.get();
  for (Damage d : {NO_FRAMES, TOO_MANY_FRAMES, HEADERS_CUT, WIDTH_ZERO, HEIGHT_NEGATIVE, TOO_WIDE,
                   RAW_DATA_SHORT, DATA_PAST_IMAGE, RUN_PAST_DATA, IMAGE_TOO_SHORT, TOO_MANY_PIXELS}) {
    SCOPED_TRACE(testing::Message() << "damage " << int(d));
    StartLogCapture();
    const std::vector<u8> image = MakeDamagedImage(d);
    EXPECT_EQ(LoadShapesFromMemory(image.data(), image.size(), table_), 0);
    EXPECT_TRUE(LogContains("ERROR : LoadShapesFromMemory"));
    EXPECT_EQ(table_.count, 1);
    EXPECT_EQ(table_.items.get(), before);
    EXPECT_EQ(PixelAt(table_.items[0].surface.get(), 2, 2), 0x7777);
    StopLogCapture();
  }
  FreeShapes(&table_);
  FreeShapes(&table_);   // a second free does no harm
  EXPECT_EQ(table_.count, 0);
  EXPECT_EQ(GetShapeItem(&table_, 0), nullptr);
}

TEST_F(ShapeTest, ColourKeyIsExactInBothFormats)
{
  for (bool is555 : {false, true}) {
    SCOPED_TRACE(is555 ? "5-5-5" : "5-6-5");
    OpenTestDisplay(is555);
    std::vector<TestFrame> frames{TestFrame(3, 1)};
    frames[0].At(0, 0) = SHAPE_FILE_KEY;
    // Blue has five bits in both formats, so this one-step difference is not lost in conversion,
    // as a step in green's lowest bit would be.
    frames[0].At(1, 0) = SHAPE_FILE_KEY - 1;   // one step off the key: drawn
    frames[0].At(2, 0) = 0x0000;
    ASSERT_TRUE(LoadTestShapes(frames, table_));
    // The background differs from the three source pixels, so an untouched pixel can be told from
    // a drawn black one.
    dest_ = MakeSurface(10, 10, 0x5555);
    const DrawContext context{0, 0, 9, 9, dest_.get()};
    ASSERT_EQ(BltShapeClipped(&context, &table_, 0, 2, 2, plat::BLIT_KEY_SRC), 1);
    const u16 near = is555 ? plat::Convert565To555(SHAPE_FILE_KEY - 1) : u16(SHAPE_FILE_KEY - 1);
    EXPECT_EQ(PixelAt(dest_.get(), 2, 2), 0x5555);
    EXPECT_EQ(PixelAt(dest_.get(), 3, 2), near);
    EXPECT_EQ(PixelAt(dest_.get(), 4, 2), 0x0000);
    FreeShapes(&table_);
    dest_.reset();
    CloseTestDisplay();
  }
}

// A 4 x 3 frame whose column c holds pixel 0x100 + c.
std::vector<TestFrame> MakeColumnFrame()
{
  // The pixel value names its source column, so a cut or mirrored blit reveals which columns it
  // took.
  std::vector<TestFrame> frames{TestFrame(4, 3)};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      frames[0].At(x, y) = u16(0x100 + x);
  return frames;
}

struct ClipCase {
  int x, y;
  bool mirror;
  int ok;
  int firstColumn;     // screen column of the leftmost pixel drawn
  u16 firstPixel;      // its value
  int columns, rows;   // pixels drawn across and down
};

TEST_F(ShapeTest, ClippedBlitsDrawTheVisiblePart)
{
  OpenTestDisplay();
  std::vector<TestFrame> frames = MakeColumnFrame();
  ASSERT_TRUE(LoadTestShapes(frames, table_));
  // Context (10, 10)-(19, 19) on a 40 x 40 surface.
  const ClipCase cases[] = {
      {2, 2, false, 1, 12, 0x100, 4, 3},     // wholly inside
      {-4, 0, false, 0, 0, 0, 0, 0},         // exactly its width to the left: nothing
      {-3, 0, false, 1, 10, 0x103, 1, 3},    // one column
      {-2, 0, true, 1, 10, 0x101, 2, 3},     // mirrored and cut: the picture's own columns
      {8, 0, false, 1, 18, 0x100, 2, 3},     // cut at x1
      {0, 8, false, 1, 10, 0x100, 4, 2},     // cut at y1
      {0, -2, false, 1, 10, 0x100, 4, 1},    // cut at the top
      {10, 0, false, 0, 0, 0, 0, 0},         // wholly right: nothing
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " mirror " << c.mirror);
    dest_ = MakeSurface(40, 40, 0x0EEE);
    const DrawContext context{10, 10, 19, 19, dest_.get()};
    const u32 flags = plat::BLIT_KEY_SRC | (c.mirror ? u32(plat::BLIT_MIRROR_LR) : 0u);
    EXPECT_EQ(BltShapeClipped(&context, &table_, 0, c.x, c.y, flags), c.ok);
    // No source pixel equals the 0x0EEE background, so whatever is not background was drawn,
    // including anything outside the context.
    const int drawn = 40 * 40 - CountPixels(dest_.get(), plat::Rect{0, 0, 40, 40}, 0x0EEE);
    EXPECT_EQ(drawn, c.columns * c.rows);
    if (c.ok) {
      // The first visible row is the context's top when y is negative: y = -2 gives row 10, y = 8
      // gives row 18.
      EXPECT_EQ(PixelAt(dest_.get(), c.firstColumn, std::max(10, 10 + c.y)), c.firstPixel);
    }
  }
  EXPECT_EQ(BltShapeClipped(nullptr, &table_, 0, 0, 0, 0), 0);
  const DrawContext context{0, 0, 39, 39, dest_.get()};
  EXPECT_EQ(BltShapeClipped(&context, &table_, -1, 0, 0, 0), 0);
  // The table holds one frame, so 1 is the first index past its end.
  EXPECT_EQ(BltShapeClipped(&context, &table_, 1, 0, 0, 0), 0);
}

TEST_F(ShapeTest, BlendsMixChannelsAndClampPercent)
{
  OpenTestDisplay();
  std::vector<TestFrame> frames{TestFrame(2, 1, 0xFFFF)};
  frames[0].At(1, 0) = SHAPE_FILE_KEY;
  ASSERT_TRUE(LoadTestShapes(frames, table_));
  // Over black the result is the source scaled, rounded down per channel: 31 * 60 / 100 = 18 and
  // 63 * 60 / 100 = 37.
  struct BlendCase { int percent; u16 want; } cases[] = {
      {60, u16((18 << 11) | (37 << 5) | 18)},
      {100, 0xFFFF},
      {0, 0x0000},
      {150, 0xFFFF},   // clamped to 100
      {-20, 0x0000},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.percent);
    dest_ = MakeSurface(8, 8, 0x0000);
    const DrawContext context{0, 0, 7, 7, dest_.get()};
    ASSERT_EQ(BlendShapeClipped(&context, &table_, 0, 1, 1, c.percent), 1);
    EXPECT_EQ(PixelAt(dest_.get(), 1, 1), c.want);
    EXPECT_EQ(PixelAt(dest_.get(), 2, 1), 0x0000);   // key pixel left alone
  }
  // A context reaching past its surface blends only what lies on the surface.
  dest_ = MakeSurface(8, 8, 0x0000);
  const DrawContext tooBig{0, 0, 99, 99, dest_.get()};
  EXPECT_EQ(BlendShapeClipped(&tooBig, &table_, 0, 7, 7, 100), 1);
  EXPECT_EQ(PixelAt(dest_.get(), 7, 7), 0xFFFF);
}

TEST_F(ShapeTest, ShapeFilesOnDiskLoadThroughTheirSize)
{
  OpenTestDisplay();
  TempFolder folder;
  TestFrame frame(5, 4, 0x0F0F);
  // The last pixel differs from the rest, so it comes out right only if the runs before it decode
  // to exactly 19 pixels.
  frame.At(4, 3) = 0xABCD;
  const ShapeFrameSource source{5, 4, 0, 0, 0, 0, frame.pixels.data(), true};
  const std::string path = folder.Join("map0100.s16");
  ASSERT_TRUE(SaveShapeFile(path.c_str(), &source, 1));
  ASSERT_EQ(ReadShapeFile(path.c_str(), table_), 1);
  EXPECT_EQ(PixelAt(table_.items[0].surface.get(), 4, 3), 0xABCD);
  FreeShapes(&table_);
  // A file cut short is refused like a damaged member.
  std::vector<u8> bytes = folder.Get("map0100.s16");
  // The last run loses a byte while the frame is still one pixel short, so it cannot be completed.
  bytes.resize(bytes.size() - 1);
  folder.Put("short.s16", bytes);
  StartLogCapture();
  EXPECT_EQ(ReadShapeFile(folder.Join("short.s16").c_str(), table_), 0);
  EXPECT_TRUE(LogContains("ERROR : LoadShapesFromMemory"));
  EXPECT_EQ(ReadShapeFile(folder.Join("missing.s16").c_str(), table_), 0);
  EXPECT_EQ(table_.count, 0);
}

TEST_F(ShapeTest, BlendOnFiveFiveFiveKeepsEachChannelInItsBits)
{
  OpenTestDisplay(true);
  std::vector<TestFrame> frames{TestFrame(1, 1, 0xFFFF)};
  ASSERT_TRUE(LoadTestShapes(frames, table_));
  dest_ = MakeSurface(4, 4, 0x0000);
  const DrawContext context{0, 0, 3, 3, dest_.get()};
  ASSERT_EQ(BlendShapeClipped(&context, &table_, 0, 0, 0, 60), 1);
  // White has 31 in each 5-5-5 channel, so 60 percent gives 18 three times; green is scaled from
  // 31 here, not from 63.
  EXPECT_EQ(PixelAt(dest_.get(), 0, 0), u16((18 << 10) | (18 << 5) | 18));
  const plat::Rect rect{0, 0, 1, 1};
  EXPECT_EQ(BlendShape555(dest_.get(), &table_, 0, rect, rect, 50), 1);
  // The table is loaded again after the switch because its surfaces belong to the old pixel
  // format.
  FreeShapes(&table_);
  dest_.reset();
  CloseTestDisplay();
  OpenTestDisplay(false);
  ASSERT_TRUE(LoadTestShapes(frames, table_));
  dest_ = MakeSurface(4, 4, 0x0000);
  EXPECT_EQ(BlendShape555(dest_.get(), &table_, 0, rect, rect, 50), 0);   // only on 5-5-5
  // The format matches and a 2 x 2 area fits the 4 x 4 destination, so the refusal comes from the
  // 1 x 1 frame: this call rejects an oversized rectangle instead of clipping it.
  EXPECT_EQ(BlendShape565(dest_.get(), &table_, 0, rect, plat::Rect{0, 0, 2, 2}, 50), 0);   // past the frame
}

}  // namespace
