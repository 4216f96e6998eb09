// screen_capture_test.cpp -- F11 captures: file names, size, header and pixel conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/headless/harness.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"
#include "shell/frame_loop.h"
#include "shell/screen_capture.h"
#include "tests/shell/program_fixture.h"

namespace {

// Copies the bytes because header fields sit at offsets such as 2 and 10, which are not aligned
// for a u32. The value comes out right on a little-endian machine.
u32 GetU32(const std::vector<u8>& file, size_t at)
{
    u32 value = 0;
    std::memcpy(&value, file.data() + at, 4);
    return value;
}

// The capture's three bytes (blue, green, red) for screen pixel (x, y).
const u8* CapturedPixel(const std::vector<u8>& file, int x, int y)
{
    return file.data() + CAPTURE_HEADER_SIZE + (static_cast<size_t>(599 - y) * 800 + x) * 3;
}

void PutBackPixel(int x, int y, u16 pixel)
{
    // The back surface is shared, so it is filled under the draw lock. The rectangle's right and
    // bottom are exclusive, which makes it one pixel.
    std::lock_guard<std::recursive_mutex> hold(gDrawLock);
    plat::Rect rect{x, y, x + 1, y + 1};
    gBackSurface->Fill(&rect, pixel);
}

class CaptureTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // This folder has no intro movie, so start-up goes on without one.
        PutGoodProgramFolder();
        int exitCode = 0;
        ASSERT_EQ(RunDoInit(&exitCode), 1);
    }
};

}  // namespace

TEST_F(CaptureTest, F11WritesNumberedBottomUpBitmaps)
{
    PutBackPixel(0, 0, 0xF800);       // red only (5-6-5)
    PutBackPixel(799, 599, 0x07E0);   // green only
    plat::headless::PushKey(plat::KEY_F11);
    int exitCode = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(FrameLoopPass(&exitCode));
    const std::vector<u8> file = mFolder.Get("screen0.bmp");
    // 800 * 600 * 3 = 1440000 bytes of pixels after a 54-byte header.
    ASSERT_EQ(file.size(), 1440054u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(GetU32(file, 2), 1440054u);
    EXPECT_EQ(GetU32(file, 10), 54u);
    EXPECT_EQ(GetU32(file, 14), 40u);
    EXPECT_EQ(GetU32(file, 18), 800u);
    // A positive height marks the rows as stored bottom up.
    EXPECT_EQ(GetU32(file, 22), 600u);
    EXPECT_EQ(file[28], 24);
    const u8* red = CapturedPixel(file, 0, 0);
    EXPECT_EQ(red[0], 0);
    EXPECT_EQ(red[1], 0);
    // Full red is 31 in five bits, shifted up by 3 to 248; full green is 63 in six bits, shifted
    // up by 2 to 252.
    EXPECT_EQ(red[2], 248);
    const u8* green = CapturedPixel(file, 799, 599);
    EXPECT_EQ(green[0], 0);
    EXPECT_EQ(green[1], 252);
    EXPECT_EQ(green[2], 0);
    // The first bytes after the header are screen row 599.
    EXPECT_EQ(file.data() + 54 + 799 * 3, green);

    CaptureScreenToBmp();
    EXPECT_TRUE(mFolder.Has("screen1.bmp"));
}

TEST(CaptureImage, Converts555Pixels)
{
    std::vector<u16> frame(800 * 600, 0);
    frame[0] = 0x7C00;   // red only (5-5-5)
    frame[1] = 0x03E0;   // green only
    std::vector<u8> file(CAPTURE_FILE_SIZE);
    // 1600 is the length of a row in bytes, 800 pixels of two bytes.
    WriteCaptureImage(reinterpret_cast<const u8*>(frame.data()), 1600, true, file);
    const u8* row0 = file.data() + CAPTURE_HEADER_SIZE + static_cast<size_t>(599) * 800 * 3;
    EXPECT_EQ(row0[2], 248);
    EXPECT_EQ(row0[1], 0);
    // Green has five bits here, so it gives 248; read as 5-6-5, 0x03E0 would be only 31 of 63.
    EXPECT_EQ(row0[4], 248);
    EXPECT_EQ(row0[5], 0);
}
