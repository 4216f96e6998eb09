// screen_capture.cpp -- the BMP screen capture and its per-run counter.
#include "shell/screen_capture.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/debug_log.h"
#include "platform/display.h"
#include "platform/files.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"

// Encodes the back buffer as a BMP image in memory, then writes it out under the next number.
// CaptureScreenToBmp locks the surface, hands its pixels to WriteCaptureImage and builds the file
// name after unlocking. The counter advances once a frame is encoded, even if the write then
// fails, but a failed surface lock leaves it alone.
static s16 gCaptureCounter = 0;

// The fields sit at offsets such as 2 and 10, so memcpy avoids misaligned stores; the bytes keep
// the machine's order, which must be little-endian as BMP requires.
static void PutCaptureU16(u8* at, u16 value) { std::memcpy(at, &value, 2); }
static void PutCaptureU32(u8* at, u32 value) { std::memcpy(at, &value, 4); }

void WriteCaptureImage(const u8* pixels, s32 pitch, bool format555, std::span<u8> out)
{
    u8* file = out.data();
    std::memset(file, 0, CAPTURE_HEADER_SIZE);
    file[0] = 'B';
    file[1] = 'M';
    PutCaptureU32(file + 2, CAPTURE_FILE_SIZE);
    PutCaptureU32(file + 10, CAPTURE_HEADER_SIZE);
    // The 40-byte info header starts at 14 and ends at 54, where the pixels begin.
    PutCaptureU32(file + 14, 40);
    PutCaptureU32(file + 18, SCREEN_WIDTH);
    PutCaptureU32(file + 22, SCREEN_HEIGHT);   // positive: the last screen row comes first
    PutCaptureU16(file + 26, 1);
    PutCaptureU16(file + 28, 24);
    // 800 x 3 is a multiple of 4: the rows need no padding.
    u8* to = file + CAPTURE_HEADER_SIZE;
    for (int y = SCREEN_HEIGHT - 1; y >= 0; --y) {
        const u8* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            u16 p;
            // Channels go out blue, green, red. Shifting fills the low bits with zeros, so full
            // five-bit 31 becomes 248 and six-bit green 63 becomes 252.
            std::memcpy(&p, row + x * 2, 2);
            *to++ = static_cast<u8>((p & 0x1F) << 3);
            if (format555) {
                *to++ = static_cast<u8>(((p >> 5) & 0x1F) << 3);
                *to++ = static_cast<u8>(((p >> 10) & 0x1F) << 3);
            } else {
                *to++ = static_cast<u8>(((p >> 5) & 0x3F) << 2);
                *to++ = static_cast<u8>((p >> 11) << 3);
            }
        }
    }
}

void CaptureScreenToBmp()
{
    std::vector<u8> image(CAPTURE_FILE_SIZE);
    {
        // Only the copy out of the back buffer holds the lock; the file is written after.
        std::lock_guard<std::recursive_mutex> hold(gDrawLock);
        plat::LockedRect locked;
        if (gBackSurface == nullptr || gBackSurface->Lock(nullptr, locked) != plat::DISPLAY_OK) {
            DebugPrint("ERROR : capture screen failed \n");
            return;
        }
        WriteCaptureImage(locked.bits, locked.pitch, gPixelFormat555 != 0, image);
        gBackSurface->Unlock();
    }
    char name[32];
    std::snprintf(name, sizeof name, "screen%d.bmp", gCaptureCounter);
    ++gCaptureCounter;
    char path[1024];
    std::snprintf(path, sizeof path, "%s%s", plat::ProgramFolder(), name);
    if (!plat::ReplaceFile(path, image.data(), image.size()))
        DebugPrint("could not create %s %s \n", path, "(write failed)");
}

void ClearCaptureCounter()
{
    gCaptureCounter = 0;
}
